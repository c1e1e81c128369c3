#pragma once
// The data pane: the right-hand column of the detail window, a tab strip
// over the four record pages (General, Text, Number, Date). It keeps the
// record's modified flag, asks before another record is shown or the
// window closes, and writes the edits of every page, the comment and a
// captured video frame into table Main in one edit of the document's Main
// set (SaveRecord).
//
// Saving acts on the frame's record by its [ID]. The edits stay pending
// until an update has succeeded: a save that fails (the engine refuses a
// value, or the record was deleted meanwhile, which the user is told)
// keeps every edit and the modified flag, so nothing is lost.

#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QWidget>

#include <array>

class CDateDataView;
class CDetailCommentView;
class CDetailInfoView;
class CDetailView;
class CGeneralView;
class CLumarionDoc;
class CNumDataView;
class CPaneCloseButton;
class CPaneTabCtrl;
class CRecordPage;
class CTextDataView;

class CDetailDataView : public QWidget, public CView {
public:
    explicit CDetailDataView(QWidget* pParent = nullptr);
    ~CDetailDataView() override;

    // The other panes it saves with; then every page shows the record.
    void OnInitialUpdate() override;

    // Writes the pending changes; TRUE when the record was written.
    BOOL SaveRecord();
    // Before another record: TRUE to go on; FALSE when the user cancelled
    // or the save failed (the window keeps its record and its edits).
    BOOL SaveModified();
    // Before the window closes: Yes saves, No drops the edits. FALSE when
    // the save failed: the edits and the modified flag are still there.
    BOOL SaveModifiedOnClose();
    // Every page and tab shows the frame's record.
    void UpdatePages();

    void AddGroup(const QString& strName, const QString& strSelected);
    void DeleteGroup(const QString& strName, const QString& strSelected);
    void RenameGroup(const QString& strNewName, const QString& strOldName);

    CGeneralView* GetGeneralView() const { return m_pGeneralView; }
    CTextDataView* GetTextView() const { return m_pTextView; }
    CNumDataView* GetNumView() const { return m_pNumView; }
    CDateDataView* GetDateView() const { return m_pDateView; }
    CPaneTabCtrl* GetTabCtrl() const { return m_pTab; }
    // Shows page nPage (0 General .. 3 Date), as the tab strip does.
    void ShowPage(int nPage);

    BOOL m_bModified = FALSE;
    CDetailCommentView* m_pCommentView = nullptr;
    CDetailView* m_pDetailView = nullptr;
    CDetailInfoView* m_pInfoView = nullptr;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    std::array<CRecordPage*, 4> Pages() const;
    CLumarionDoc* Document() const;

    CPaneCloseButton* m_pClose;
    CPaneTabCtrl* m_pTab;
    CGeneralView* m_pGeneralView;
    CTextDataView* m_pTextView;
    CNumDataView* m_pNumView;
    CDateDataView* m_pDateView;
};
