#pragma once
// The "Infomation" tab of the detail window: facts about the record's file
// read from the disk each time a record is shown. Two pairs of a header and
// a one-row list: the general facts (name, place, size, times, attributes)
// and the facts of the file's kind, as the file information view shows
// them (fileview/file_info_rows.h), the kind being the record's: its Type,
// or a shortcut for a program record whose extension is not "EXE"; a video
// record's play time, frames and size are its own stored facts. The column
// widths of each kind are kept while the window lives; a file that is gone
// shows only the not-found message.
//
// The view scrolls its four controls itself: sideways by 5 pixels a line
// and 20 a page over the width of the wider header, and, when the view is
// lower than the controls, up and down by 2 a line and 10 a page.

#include "app/list_column_layout.h"
#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QAbstractScrollArea>
#include <QString>

#include <map>

class CInfoListCtrl;
class CPairedHeaderCtrl;
struct DetailRecord;

// The kind the tab shows for a record.
int InfoKindOf(const DetailRecord& record);

class CDetailInfoView : public QAbstractScrollArea, public CView {
public:
    explicit CDetailInfoView(QWidget* pParent = nullptr);
    ~CDetailInfoView() override;

    void OnInitialUpdate() override;
    // Rebuilds both rows for the record's file.
    void UpdateInfo();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the view shows now (for the window's other parts and tests).
    int GetShownKind() const { return m_nShownKind; }
    const QString& GetErrorText() const { return m_strError; }
    CInfoListCtrl* GetGeneralList() const { return m_pGeneralList; }
    CInfoListCtrl* GetKindList() const { return m_pKindList; }
    CPairedHeaderCtrl* GetGeneralHeader() const { return m_pGeneralHeader; }
    CPairedHeaderCtrl* GetKindHeader() const { return m_pKindHeader; }
    // A kind's layout (its widths as the user left them).
    const CListColumnLayout& GetKindLayout(int nKind) const { return m_layouts.at(nKind); }

    const DetailRecord* m_pRecord = nullptr;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void InitLayouts();
    // Rebuilds the kind columns from the kind's layout when it is not shown.
    void ShowKindColumns(int nKind);
    void ShowControls(bool bShow);
    static void SetRow(CInfoListCtrl* pList, const QStringList& values, const std::vector<WORD>& formats);
    void LayoutControls();
    void UpdateScrollRanges();
    void OnHeaderWidthChanged(const struct NMHEADER* pHeader);

    CPairedHeaderCtrl* m_pGeneralHeader;
    CInfoListCtrl* m_pGeneralList;
    CPairedHeaderCtrl* m_pKindHeader;
    CInfoListCtrl* m_pKindList;
    CListColumnLayout m_layoutGeneral;
    std::map<int, CListColumnLayout> m_layouts;
    int m_nShownKind = 0;
    QString m_strError;
};
