/*
 * Builds a table of mounts from mountinfo text and answers which mount holds a path and what drive
 * code it has. The text is split into entries, unescaped and optionally probed through sysfs; the
 * constructor then drops kernel filesystems and whatever is mounted inside them. Current() returns
 * a copy, either of an installed table or of a cached one that is rebuilt when the mountinfo text
 * changes. Lookups return pointers into the table they were called on, so that table must outlive
 * them.
 */
#include "fileview/paths/mount_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace {

// Filesystems that expose kernel state or stand for other mounts; no user
// files live on them.
const char* const kPseudoTypes[] = {
    "proc",        "sysfs",      "cgroup",     "cgroup2",         "devpts",
    "devtmpfs",    "mqueue",     "securityfs", "debugfs",         "tracefs",
    "pstore",      "bpf",        "configfs",   "fusectl",         "hugetlbfs",
    "autofs",      "binfmt_misc", "efivarfs",  "selinuxfs",       "rpc_pipefs",
    "nsfs",        "nfsd",       "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs",
};

const char* const kRemoteTypes[] = {
    "nfs",       "nfs4",          "cifs",      "smb3",         "smbfs",     "ncpfs",
    "afs",       "9p",            "ceph",      "glusterfs",    "lustre",    "gpfs",
    "davfs",     "fuse.sshfs",    "fuse.rclone", "fuse.s3fs",  "fuse.glusterfs",
    "fuse.curlftpfs", "fuse.davfs2",
};

// A listed type counts as a disk even when its source is no /dev/ path, as with a zfs pool name.
const char* const kDiskTypes[] = {
    "ext2",  "ext3",    "ext4",   "xfs",     "btrfs",   "f2fs",     "jfs",
    "reiserfs", "reiser4", "vfat", "msdos",  "exfat",   "ntfs",     "ntfs3",
    "fuseblk", "hfs",   "hfsplus", "zfs",    "overlay", "squashfs", "bcachefs",
    "nilfs2", "ufs",    "minix",  "erofs",
};

template <size_t N>
bool IsOneOf(const QString& strType, const char* const (&types)[N])
{
    for (const char* szType : types) {
        if (strType == QLatin1String(szType))
            return true;
    }
    return false;
}

// mountinfo writes blanks, tabs, newlines and backslashes as \ooo.
QString Unescape(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash and read as octal, otherwise it is kept as it
        // stands. "My\040Disk" becomes "My Disk": octal 040 is 32, a blank. The work is on bytes,
        // so multi-byte characters are whole again before decoding.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

// An unreadable file gives an empty array, so the caller's tests against "1" and "5" are false.
// Trimming removes the newline sysfs puts after a value.
QByteArray ReadSmallFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll().trimmed();
}

// Reads from sysfs whether the block device behind a mount is removable or
// an optical drive. Partitions take the flags of their disk.
void ProbeDevice(MountEntry& mount, const QByteArray& majorMinor)
{
    QString strDir = QStringLiteral("/sys/dev/block/") + QString::fromLatin1(majorMinor);
    // Some filesystems, btrfs among them, report a device number with no block device entry; the
    // source device's name is used then. Its links are resolved first, since /dev/mapper names
    // differ from those in sysfs.
    if (!QFileInfo::exists(strDir)) {
        if (!mount.strSource.startsWith(QLatin1String("/dev/")))
            return;
        const QString strDevice = QFileInfo(mount.strSource).canonicalFilePath();
        if (strDevice.isEmpty())
            return;
        strDir = QStringLiteral("/sys/class/block/") + QFileInfo(strDevice).fileName();
    }
    QString strDisk = QFileInfo(strDir).canonicalFilePath();
    if (strDisk.isEmpty())
        return;
    // A partition's directory lies inside its disk's, so .../sdb/sdb1 becomes .../sdb, where the
    // flags are.
    if (QFileInfo::exists(strDisk + QStringLiteral("/partition")))
        strDisk = QFileInfo(strDisk).path();
    mount.bRemovableDevice = ReadSmallFile(strDisk + QStringLiteral("/removable")) == "1";
    mount.bOpticalDevice = QFileInfo(strDisk).fileName().startsWith(QLatin1String("sr")) ||
                           ReadSmallFile(strDisk + QStringLiteral("/device/type")) == "5";
}

QString NormalisePath(const QString& strPath)
{
    // The canonical path is empty when nothing exists there; the path is then only tidied as text.
    const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
    return strCanonical.isEmpty() ? QDir::cleanPath(strPath) : strCanonical;
}

QMutex g_overrideMutex;
// Being optional, it tells an installed empty table from none installed. Guarded by
// g_overrideMutex.
std::optional<CMountTable> g_override;

} // namespace

bool IsPathUnderRoot(const QString& strPath, const QString& strRoot)
{
    if (strRoot.isEmpty() || !strPath.startsWith(strRoot))
        return false;
    // The match must end at a whole component: "/media/usb2" is not under "/media/usb", as its
    // character 10 is "2". The size test comes first so that at() stays inside the string.
    return strPath.size() == strRoot.size() || strRoot.endsWith(QLatin1Char('/')) ||
           strPath.at(strRoot.size()) == QLatin1Char('/');
}

bool CMountTable::IsPseudoFileSystem(const QString& strFsType)
{
    return IsOneOf(strFsType, kPseudoTypes);
}

CMountTable::CMountTable(const QList<MountEntry>& entries)
{
    // Collected in a separate pass, because a mount may be listed before the kernel filesystem
    // that holds it. One mounted on "/" is not collected: everything lies below it, so the table
    // would end up empty.
    QStringList pseudoPoints;
    for (const MountEntry& mount : entries) {
        if (IsPseudoFileSystem(mount.strFsType) && mount.strMountPoint != QLatin1String("/"))
            pseudoPoints.append(mount.strMountPoint);
    }
    for (const MountEntry& mount : entries) {
        if (!mount.strMountPoint.startsWith(QLatin1Char('/')) || IsPseudoFileSystem(mount.strFsType))
            continue;
        // A mount inside /proc, /sys or /dev belongs to the system, not the user.
        bool bInsidePseudo = false;
        for (const QString& strPoint : pseudoPoints)
            bInsidePseudo = bInsidePseudo || IsPathUnderRoot(mount.strMountPoint, strPoint);
        if (!bInsidePseudo)
            m_entries.append(mount);
    }
}

CMountTable CMountTable::FromMountInfo(const QByteArray& text, bool bProbeDevices)
{
    QList<MountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const qsizetype nDash = fields.indexOf("-");
        // The dash sits at index 6 without optional fields and one further for each of them: in
        // "36 35 8:17 / /media/usb rw shared:1 - vfat /dev/sdb1 rw" it is at 7, type at 8, source
        // at 9. A missing dash gives -1 and the line is skipped, as is the empty piece after the
        // last newline.
        if (fields.size() < 7 || nDash < 6 || nDash + 2 >= fields.size())
            continue;
        MountEntry mount;
        mount.strMountPoint = Unescape(fields[4]);
        mount.strFsType = Unescape(fields[nDash + 1]);
        mount.strSource = Unescape(fields[nDash + 2]);
        if (bProbeDevices && !IsPseudoFileSystem(mount.strFsType))
            ProbeDevice(mount, fields[2]);
        entries.append(mount);
    }
    return CMountTable(entries);
}

CMountTable CMountTable::Current()
{
    {
        QMutexLocker lock(&g_overrideMutex);
        if (g_override)
            return *g_override;
    }
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return CMountTable();
    const QByteArray text = file.readAll();
    // Views resolve many paths in a row: the devices are probed again only
    // when something was mounted or unmounted.
    static QMutex s_cacheMutex;
    static QByteArray s_cachedText;
    static CMountTable s_cachedTable;
    QMutexLocker lock(&s_cacheMutex);
    // The lock is held while probing, so threads arriving together wait for one rebuild. The text
    // is stored after the table, so it never vouches for a table that was not built.
    if (text != s_cachedText) {
        s_cachedTable = FromMountInfo(text, true);
        s_cachedText = text;
    }
    return s_cachedTable;
}

void CMountTable::SetCurrent(const CMountTable* pTable)
{
    QMutexLocker lock(&g_overrideMutex);
    if (pTable)
        g_override = *pTable;
    else
        g_override.reset();
}

const MountEntry* CMountTable::FindRoot(const QString& strPath) const
{
    if (!strPath.startsWith(QLatin1Char('/')))
        return nullptr;
    const qsizetype nFound = FindLongestRoot(NormalisePath(strPath), m_entries,
                                             [](const MountEntry& mount) -> const QString& { return mount.strMountPoint; });
    return nFound < 0 ? nullptr : &m_entries[nFound];
}

const MountEntry* CMountTable::FindMount(const QString& strRoot) const
{
    const MountEntry* pFound = nullptr;
    for (const MountEntry& mount : m_entries) {
        // The search runs on after a match, so the last mount on a point, the one on top, wins.
        if (mount.strMountPoint == strRoot)
            pFound = &mount;
    }
    return pFound;
}

QString GetDriveCode(const MountEntry& mount)
{
    const QString& strType = mount.strFsType;
    if (strType == QLatin1String("tmpfs") || strType == QLatin1String("ramfs"))
        return QStringLiteral("M");
    if (IsOneOf(strType, kRemoteTypes))
        return QStringLiteral("N");
    // Optical drives are tested before removable ones because they usually report removable media
    // too and would otherwise come out as "R".
    if (strType == QLatin1String("iso9660") || strType == QLatin1String("udf") || mount.bOpticalDevice)
        return QStringLiteral("C");
    const bool bMediaMount = mount.strMountPoint.startsWith(QLatin1String("/media/")) ||
                             mount.strMountPoint.startsWith(QLatin1String("/run/media/"));
    const bool bDisk = IsOneOf(strType, kDiskTypes) || mount.strSource.startsWith(QLatin1String("/dev/"));
    if (bDisk && (mount.bRemovableDevice || bMediaMount))
        return QStringLiteral("R");
    if (bDisk)
        return QStringLiteral("F");
    return QString();
}

QString GetPathRoot(const QString& strPath)
{
    // Held in a local, since pMount points into it.
    const CMountTable table = CMountTable::Current();
    const MountEntry* pMount = table.FindRoot(strPath);
    return pMount ? pMount->strMountPoint : QString();
}

QString GetRootDriveCode(const QString& strRoot)
{
    const CMountTable table = CMountTable::Current();
    const MountEntry* pMount = table.FindMount(strRoot);
    return pMount ? GetDriveCode(*pMount) : QString();
}
