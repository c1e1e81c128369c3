#pragma once
// The "Comment" tab of the detail window: an editor for the record's
// [Comment]. Its edits stay here until the data pane saves the record; an
// emptied comment is saved as Null. Delete cuts the selection, Ctrl+C
// copies, Ctrl+V pastes (table 285).

#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QPlainTextEdit>
#include <QString>

class CMainSet;
struct DetailRecord;

class CDetailCommentView : public QPlainTextEdit, public CView {
public:
    explicit CDetailCommentView(QWidget* pParent = nullptr);

    // The frame's record, then LoadRecord.
    void OnInitialUpdate() override;
    // Shows the record's comment; nothing pending afterwards.
    void LoadRecord();
    // Writes the pending comment into the row being edited when there is
    // one: TRUE then.
    BOOL SaveChanges(CMainSet* pSet);
    // After the row was written: nothing pending.
    void ClearChanges();

    BOOL m_bModified = FALSE;
    QString m_strPending;
    const DetailRecord* m_pRecord = nullptr;

private:
    void OnTextChanged();

    bool m_bLoading = false;
};
