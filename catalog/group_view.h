#pragma once
// The group pane under the group header: the group tree tab and the drive
// tree tab of the file viewer, under a band with a close button. Choosing a
// tab switches the whole catalogue window between catalogue mode and
// file-viewer mode.
//
// The group tree (group_tree_ctrl.h) is filled when the view is first
// updated and whenever a catalogue opens, and emptied when it closes. The
// new-group and delete-group commands and the forwards from the frame act
// only while the tree is shown. The drive tree (CDriveView) is made with
// the pane, hidden until its tab is shown; its current folder and volume
// caches answer for the pane.
//
// Interface thread only.

#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class CCmdUI;
class CDriveView;
class CGroupTreeCtrl;
class CLumarionDoc;
class QTabBar;
class QToolButton;
struct PathComboItem;

class CGroupView2 : public QWidget, public CView {
public:
    explicit CGroupView2(QWidget* parent = nullptr);
    ~CGroupView2() override;

    CLumarionDoc* GetDocument() const;

    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Select the drive tab (file-viewer mode) or the group tab (catalogue
    // mode) and run the tab-change handling.
    void ShowDriveTab() { SelectTab(kDriveTab); }
    void ShowGroupTab() { SelectTab(kGroupTab); }
    // kGroupTab or kDriveTab.
    int GetCurSel() const { return m_nTab; }

    static constexpr int kGroupTab = 0;
    static constexpr int kDriveTab = 1;

    CDriveView* GetDriveView() const { return m_pDriveView; }
    // The drive tree selects the folder of a folder-combo entry, which then
    // is the current folder.
    void SelectPathItem(const PathComboItem* pItem);
    // The folder selected in the drive tree, "" while none was.
    QString GetCurrentFolder() const;
    // The drive tree's cached name and volume serial string of a drive root
    // (a mount point), "" for a root that holds no drive; the root of the
    // drive whose cached serial string is strSerial, "" for none.
    QString GetDriveVolumeName(const QString& strRoot) const;
    QString GetDriveVolumeSerial(const QString& strRoot) const;
    QString FindDriveByVolumeSerial(const QString& strSerial) const;

    // Forwards to the group tree, while it is shown.
    BOOL HighlightDropTarget(int x, int y);
    int DropRecords(int x, int y);
    // The root of the group tree, while it is shown: TRUE when that sent
    // the empty filter.
    BOOL SelectAllGroups();
    void SelectGroupByName(const QString& strName);
    // The current group's label ("" without a tree).
    QString GetSelectedGroupName() const;

    CGroupTreeCtrl* GetGroupTree() const { return m_pGroupTree; }
    QTabBar* GetTabCtrl() const { return m_pTab; }

protected:
    void OnSize(int cx, int cy);
    void OnGroupNew();
    void OnGroupDelete();
    void OnUpdateGroupDelete(CCmdUI* pCmdUI);

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SelectTab(int nTab);
    // The tree exists and is shown.
    bool IsTreeShown() const;

    QTabBar* m_pTab = nullptr;                 // 140
    CGroupTreeCtrl* m_pGroupTree = nullptr;    // 141
    CDriveView* m_pDriveView = nullptr;
    QToolButton* m_pCloseButton = nullptr;     // 184
    int m_nTab = kGroupTab;
};
