#pragma once
// The mounted filesystems that count as drives, and the drive each path
// lies on. A drive's root is its mount point; the root of a path is the
// longest mount point that holds it. Kernel and virtual filesystems (proc,
// sysfs, cgroup, devpts, ...) and anything mounted inside them are not
// drives and never roots.
//
// The table is read from /proc/self/mountinfo each time it is asked for, so
// media mounted or removed meanwhile are seen; tests install their own
// table with SetCurrent().

#include <QList>
#include <QString>

struct MountEntry {
    QString strMountPoint;          // "/media/usb"
    QString strFsType;              // "vfat", "nfs4", "tmpfs", ...
    QString strSource;              // "/dev/sdb1", "server:/export", ...
    bool bRemovableDevice = false;  // the block device reports removable media
    bool bOpticalDevice = false;    // the block device is an optical drive
};

class CMountTable {
public:
    CMountTable() = default;
    // Keeps the drives among the entries, in order (a later entry on the
    // same mount point covers an earlier one).
    explicit CMountTable(const QList<MountEntry>& entries);

    // Parses the text of a mountinfo file. With bProbeDevices the device
    // flags are read from sysfs.
    static CMountTable FromMountInfo(const QByteArray& text, bool bProbeDevices);
    // The table of this process (or the one installed with SetCurrent).
    static CMountTable Current();
    // Installs a table that Current() returns from now on; null goes back
    // to the system's table.
    static void SetCurrent(const CMountTable* pTable);

    const QList<MountEntry>& Entries() const { return m_entries; }
    // The drive whose mount point is the longest prefix of the path (whole
    // components only); null when no drive holds it.
    const MountEntry* FindRoot(const QString& strPath) const;
    // The drive mounted exactly at strRoot; null when none.
    const MountEntry* FindMount(const QString& strRoot) const;

    static bool IsPseudoFileSystem(const QString& strFsType);

private:
    QList<MountEntry> m_entries;
};

// The drive code of a drive: "R" removable, "F" fixed, "N" remote,
// "C" CD-ROM (optical), "M" RAM disk, "" any other kind.
QString GetDriveCode(const MountEntry& mount);

// The root of the drive that holds the path now ("" when none), and its
// drive code ("" when none).
QString GetPathRoot(const QString& strPath);
QString GetRootDriveCode(const QString& strRoot);

// TRUE when strPath equals strRoot or lies below it.
bool IsPathUnderRoot(const QString& strPath, const QString& strRoot);

// Of the items, the one whose root (rootOf(item)) holds the path with the
// longest match, whole components only; of two equal roots the later one
// (mounted on top). The path is taken as written. -1 when none holds it.
template <class Item, class RootOf>
qsizetype FindLongestRoot(const QString& strPath, const QList<Item>& items, RootOf rootOf)
{
    qsizetype nBest = -1;
    qsizetype nBestLength = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& strRoot = rootOf(items[i]);
        if (IsPathUnderRoot(strPath, strRoot) && strRoot.size() >= nBestLength) {
            nBest = i;
            nBestLength = strRoot.size();
        }
    }
    return nBest;
}
