#pragma once
// The drive tree of the file viewer: one item per drive (the mounted
// filesystems of the five drive types, in the order of their mount points,
// named as the folder combo names them) and the folders below, filled as
// the user opens items. Selecting an item makes its folder the file
// viewer's folder: the tree posts UM_FOLDER_SELECTED to its frame.
//
// Invariants:
//   - an item's path is its drive's root, or its parent's path and its own
//     name (FolderPath); items keep it in PathRole, so no name is ever
//     parsed back;
//   - a closed item has no folder children: it has one placeholder child
//     (which only makes it openable) or none. Opening reads the folder
//     again, so folders made meanwhile appear; closing drops the sub-tree;
//   - the caches of volume names and serial strings are built once, when
//     the tree is filled, and keep the mount order (the order in which a
//     stored serial string is looked up). Removable and optical media are
//     never read: they hold "R-0" and "C-0".
//
// Interface thread only.

#include "platform/docview/docview.h"

#include <QList>
#include <QString>
#include <QTreeWidget>

struct PathComboItem;

class CDriveView : public QTreeWidget, public CView {
public:
    // Item data: the folder's path; whether the item is a placeholder.
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int PlaceholderRole = Qt::UserRole + 1;
    // Images of bitmap 101.
    enum { IMAGE_FIXED, IMAGE_REMOVABLE, IMAGE_CDROM, IMAGE_FOLDER, IMAGE_OPEN_FOLDER, IMAGE_RAMDISK };

    explicit CDriveView(QWidget* parent = nullptr);
    ~CDriveView() override;

    // Adds the drives of the current mount table (CMountTable::Current).
    void FillDrives();
    // The first catalogue window of a run opens its first fixed drive; tests
    // start each case as a new run.
    static void ResetFirstFixedDriveChoice();

    // Selects the item of a folder-combo entry: a drive entry's drive (by
    // its exact root), or the ancestor of the current item at the entry's
    // depth.
    void SelectPathItem(const PathComboItem* pItem);
    // The root whose cached serial string equals strSerial exactly, the
    // first in mount order; "" when none.
    QString FindDriveByVolumeSerial(const QString& strSerial) const;
    // The cached volume name and serial string of a root; "" for a root the
    // tree does not hold.
    QString GetVolumeName(const QString& strRoot) const;
    QString GetVolumeSerial(const QString& strRoot) const;

    // The path of an item.
    static QString GetItemPath(const QTreeWidgetItem* pItem);

    // The path of the selected item.
    QString m_strCurrentFolder;

protected:
    virtual void OnFolderSelected(const QString& strPath);

private:
    struct DriveCache {
        QString strRoot;
        QString strVolumeName;
        QString strVolumeSerial;
    };

    void AddDrive(const QString& strRoot, int nType, const QString& strDisplayName);
    // Adds a placeholder child when the folder holds a sub-folder; whether
    // one was added.
    bool AddPlaceholderIfSubfolders(QTreeWidgetItem* pItem, const QString& strPath);
    void AddPlaceholder(QTreeWidgetItem* pItem);
    QTreeWidgetItem* AddFolder(QTreeWidgetItem* pParent, const QString& strName);
    void OnItemExpanding(QTreeWidgetItem* pItem);
    void OnItemCollapsing(QTreeWidgetItem* pItem);
    void OnSelChanged();

    QList<QPixmap> m_imageList;
    QList<DriveCache> m_caches;
    bool m_bRefilling = false;
};
