#pragma once
// The group pane under the group header: the group tree tab and the drive
// tree tab of the file viewer. Choosing a tab switches the whole catalogue
// window between catalogue mode and file-viewer mode. The group tree comes
// with the pane's own work; for now the pane keeps the chosen tab, tells
// its frame of each change and keeps the group it was last asked to
// select. The drive tree (CDriveView) is made with the pane, hidden until
// its tab is shown; its current folder and volume caches answer for the
// pane.

#include "platform/docview/docview.h"

#include <QString>
#include <QWidget>

class CDriveView;
struct PathComboItem;

class CGroupView2 : public QWidget, public CView {
public:
    explicit CGroupView2(QWidget* parent = nullptr);
    ~CGroupView2() override;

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
    // The group tree selects the group of that name.
    void SelectGroupByName(const QString& strName) { m_strSelectedGroup = strName; }
    QString GetSelectedGroupName() const { return m_strSelectedGroup; }
    // The drive tree's cached name and volume serial string of a drive root
    // (a mount point), "" for a root that holds no drive; the root of the
    // drive whose cached serial string is strSerial, "" for none.
    QString GetDriveVolumeName(const QString& strRoot) const;
    QString GetDriveVolumeSerial(const QString& strRoot) const;
    QString FindDriveByVolumeSerial(const QString& strSerial) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SelectTab(int nTab);

    int m_nTab = kGroupTab;
    QString m_strSelectedGroup;
    CDriveView* m_pDriveView;
};
