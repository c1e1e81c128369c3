// The table of drives: what counts as a drive, the root of a path, and the
// drive code of each kind of mount.

#include "fileview/paths/mount_table.h"

#include <gtest/gtest.h>

namespace {

QStringList MountPoints(const CMountTable& table)
{
    QStringList points;
    for (const MountEntry& mount : table.Entries())
        points << mount.strMountPoint;
    return points;
}

const QByteArray kMountInfo =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "23 28 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
    "24 28 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw,size=100k\n"
    "26 24 0:24 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
    "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
    "32 23 0:29 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "40 28 0:40 / /run rw,nosuid shared:5 - tmpfs tmpfs rw\n"
    "41 28 8:17 / /media/u/My\\040Stick rw,nosuid shared:7 master:2 - vfat /dev/sdb1 rw\n"
    "42 28 0:41 / /mnt/share rw - nfs4 server:/export rw\n"
    "43 28 11:0 / /media/cdrom ro - iso9660 /dev/sr0 ro\n"
    "44 28 0:42 / /proc/sys/fs/binfmt_misc rw - binfmt_misc binfmt_misc rw\n"
    "garbage line\n";

TEST(MountTable, ReadsMountInfoAndLeavesOutSystemFilesystems)
{
    const CMountTable table = CMountTable::FromMountInfo(kMountInfo, false);
    // proc, sysfs, devtmpfs, cgroup, binfmt_misc are no drives, and neither
    // is anything mounted inside them (/dev/shm, /sys/fs/cgroup).
    EXPECT_EQ(MountPoints(table), (QStringList{"/", "/run", "/media/u/My Stick", "/mnt/share", "/media/cdrom"}));
    const MountEntry* pStick = table.FindMount(QStringLiteral("/media/u/My Stick"));
    ASSERT_NE(pStick, nullptr);
    EXPECT_EQ(pStick->strFsType, QStringLiteral("vfat"));
    EXPECT_EQ(pStick->strSource, QStringLiteral("/dev/sdb1"));
    EXPECT_EQ(table.FindMount(QStringLiteral("/proc")), nullptr);
}

TEST(MountTable, RootIsTheLongestMountPointHoldingThePath)
{
    const CMountTable table({
        {"/", "ext4", "/dev/sda2"},
        {"/media/usb", "vfat", "/dev/sdb1"},
        {"/media/usb/inner", "ext4", "/dev/sdc1"},
        {"/proc", "proc", "proc"},
        {"/mnt/twice", "ext4", "/dev/sdd1"},
        {"/mnt/twice", "xfs", "/dev/sde1"}, // mounted over the first
    });
    struct Case {
        const char* path;
        const char* root;
    };
    for (const Case& c : {
             Case{"/media/usb/a.jpg", "/media/usb"},
             Case{"/media/usb", "/media/usb"},
             Case{"/media/usb/inner/deep/a.jpg", "/media/usb/inner"},
             // Whole components only: /media/usb2 is not inside /media/usb.
             Case{"/media/usb2/a.jpg", "/"},
             Case{"/media/usb/../x/a.jpg", "/"},
             // A path inside a system filesystem lies on the drive under it.
             Case{"/proc/cpuinfo", "/"},
             Case{"/home/u/a.jpg", "/"},
         }) {
        const MountEntry* pRoot = table.FindRoot(QString::fromUtf8(c.path));
        ASSERT_NE(pRoot, nullptr) << c.path;
        EXPECT_EQ(pRoot->strMountPoint, QString::fromUtf8(c.root)) << c.path;
    }
    EXPECT_EQ(table.FindRoot(QStringLiteral("/mnt/twice/a"))->strFsType, QStringLiteral("xfs"));
    // Relative paths lie on no drive.
    EXPECT_EQ(table.FindRoot(QStringLiteral("media/usb/a.jpg")), nullptr);
    EXPECT_EQ(table.FindRoot(QString()), nullptr);

    // Without a root filesystem, paths elsewhere lie on no drive.
    const CMountTable mediaOnly({{"/media/usb", "vfat", "/dev/sdb1"}});
    EXPECT_EQ(mediaOnly.FindRoot(QStringLiteral("/home/u/a.jpg")), nullptr);
}

TEST(MountTable, DriveCodeByFilesystemAndDevice)
{
    struct Case {
        MountEntry mount;
        const char* code;
    };
    const Case cases[] = {
        {{"/", "ext4", "/dev/nvme0n1p2"}, "F"},
        {{"/home", "btrfs", "/dev/sda3"}, "F"},
        {{"/data", "zfs", "tank/data"}, "F"},
        // Removable by the device's flag, or by being mounted as media.
        {{"/mnt/stick", "vfat", "/dev/sdb1", true, false}, "R"},
        {{"/media/u/DISK", "exfat", "/dev/sdc1"}, "R"},
        {{"/run/media/u/DISK", "ntfs3", "/dev/sdc2"}, "R"},
        // Optical by filesystem or by device.
        {{"/media/cdrom", "iso9660", "/dev/sr0"}, "C"},
        {{"/mnt/dvd", "udf", "/dev/loop3"}, "C"},
        {{"/mnt/disc", "ext2", "/dev/sr1", false, true}, "C"},
        // Remote.
        {{"/mnt/nfs", "nfs4", "server:/export"}, "N"},
        {{"/mnt/smb", "cifs", "//server/share"}, "N"},
        {{"/home/u/remote", "fuse.sshfs", "u@host:"}, "N"},
        // RAM.
        {{"/tmp", "tmpfs", "tmpfs"}, "M"},
        {{"/mnt/ram", "ramfs", "none"}, "M"},
        // Anything else has no code.
        {{"/mnt/odd", "fuse.unknownfs", "thing"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDriveCode(c.mount), QString::fromUtf8(c.code)) << c.mount.strMountPoint.toStdString();
}

TEST(MountTable, InstalledTableServesThePathHelpers)
{
    const CMountTable table({{"/", "ext4", "/dev/sda1"}, {"/media/usb", "vfat", "/dev/sdb1"}});
    CMountTable::SetCurrent(&table);
    EXPECT_EQ(GetPathRoot(QStringLiteral("/media/usb/a/b.jpg")), QStringLiteral("/media/usb"));
    EXPECT_EQ(GetRootDriveCode(QStringLiteral("/media/usb")), QStringLiteral("R"));
    EXPECT_EQ(GetRootDriveCode(QStringLiteral("/")), QStringLiteral("F"));
    EXPECT_EQ(GetRootDriveCode(QStringLiteral("/nowhere")), QString());
    CMountTable::SetCurrent(nullptr);

    // The system's own table always has a root for "/".
    EXPECT_FALSE(GetPathRoot(QStringLiteral("/")).isEmpty());
}

} // namespace
