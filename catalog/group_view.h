#pragma once
// The group pane under the group header: the group tree tab and the drive
// tree tab of the file viewer. Choosing a tab switches the whole catalogue
// window between catalogue mode and file-viewer mode. The two trees come
// with the pane's own work; for now it keeps the chosen tab and tells its
// frame of each change, and keeps the folder and the group it was last
// asked to select.

#include "platform/docview/docview.h"

#include <QMap>
#include <QString>
#include <QWidget>

struct PathComboItem;

class CGroupView2 : public QWidget, public CView {
public:
    explicit CGroupView2(QWidget* parent = nullptr) : QWidget(parent) {}

    // Select the drive tab (file-viewer mode) or the group tab (catalogue
    // mode) and run the tab-change handling.
    void ShowDriveTab() { SelectTab(kDriveTab); }
    void ShowGroupTab() { SelectTab(kGroupTab); }
    // kGroupTab or kDriveTab.
    int GetCurSel() const { return m_nTab; }

    static constexpr int kGroupTab = 0;
    static constexpr int kDriveTab = 1;

    // The drive tree selects the folder of a folder-combo entry, which then
    // is the current folder.
    void SelectPathItem(const PathComboItem* pItem);
    // The folder selected in the drive tree, "" while none was.
    QString GetCurrentFolder() const { return m_strCurrentFolder; }
    // The group tree selects the group of that name.
    void SelectGroupByName(const QString& strName) { m_strSelectedGroup = strName; }
    QString GetSelectedGroupName() const { return m_strSelectedGroup; }
    // The drive tree's name and volume serial string of a drive root (a
    // mount point), "" for a root that holds no drive. Each drive is read
    // once, the first time it is asked for, and kept.
    QString GetDriveVolumeName(const QString& strRoot);
    QString GetDriveVolumeSerial(const QString& strRoot);

private:
    void SelectTab(int nTab);
    void ReadDrive(const QString& strRoot);

    int m_nTab = kGroupTab;
    QString m_strCurrentFolder;
    QString m_strSelectedGroup;
    QMap<QString, QString> m_mapVolumeName;   // root -> volume name
    QMap<QString, QString> m_mapVolumeSerial; // root -> volume serial string
};
