// The drives a user picks folders from: which mounts count, their types,
// their order and the names they are shown with.

#include "fileview/paths/drive_list.h"
#include "tests/paths/volume_images.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

namespace {

// The mounts go in unsorted, and ListDrives must return them by mount point. Nine entries give six
// drives: proc and the unknown filesystem drop out, and the two mounts on /srv/data become one
// entry.
TEST(DriveList, DrivesOfTheFiveTypesInMountPointOrder)
{
    const QString dir = testenv::MakeDir(QStringLiteral("drivelist"));
    // Only this source can be read for a label, so the stick is shown as HOLIDAY. The other
    // sources yield none, and their names fall back to the last part of the mount point.
    ASSERT_TRUE(WriteFatImage(dir + QStringLiteral("/stick.img"), 0x1234ABCD, QStringLiteral("HOLIDAY")));
    const CMountTable table({
        {"/srv/data", "xfs", "/dev/nonexistent-c1"},
        {"/media/u/stick", "vfat", dir + QStringLiteral("/stick.img"), true},
        {"/", "ext4", "/dev/nonexistent-root"},
        {"/mnt/share", "cifs", "//server/share"},
        {"/media/cdrom", "iso9660", "/dev/nonexistent-sr0"},
        {"/run/user/1000", "tmpfs", "tmpfs"},
        {"/mnt/odd", "squashfs-unknown", "somewhere"}, // of no drive type
        {"/proc", "proc", "proc"},
        {"/srv/data", "ext4", "/dev/nonexistent-c2"}, // mounted over the first
    });
    struct Expected {
        const char* root;
        int nType;
        const char* name;
    };
    const Expected expected[] = {
        {"/", DRIVE_FIXED, "/"},
        {"/media/cdrom", DRIVE_CDROM, "cdrom (/media/cdrom)"},
        {"/media/u/stick", DRIVE_REMOVABLE, "HOLIDAY (/media/u/stick)"},
        {"/mnt/share", DRIVE_REMOTE, "share (/mnt/share)"},
        {"/run/user/1000", DRIVE_RAMDISK, "1000 (/run/user/1000)"},
        {"/srv/data", DRIVE_FIXED, "data (/srv/data)"},
    };
    const QList<DriveEntry> drives = ListDrives(table);
    // Has to stop the test on a mismatch, because the loop below indexes expected by the size of
    // drives.
    ASSERT_EQ(drives.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < drives.size(); ++i) {
        SCOPED_TRACE(expected[i].root);
        EXPECT_EQ(drives[i].strRoot, QString::fromUtf8(expected[i].root));
        EXPECT_EQ(drives[i].nType, expected[i].nType);
        EXPECT_EQ(drives[i].strDisplayName, QString::fromUtf8(expected[i].name));
    }
}

TEST(DriveList, DriveTypesOfTheCodes)
{
    // Codes are matched by case, so "f" is unknown although "F" is a fixed disk. The empty code is
    // what a mount of no drive type has.
    const std::pair<const char*, int> codes[] = {
        {"R", DRIVE_REMOVABLE}, {"F", DRIVE_FIXED}, {"N", DRIVE_REMOTE},
        {"C", DRIVE_CDROM},     {"M", DRIVE_RAMDISK}, {"", DRIVE_UNKNOWN}, {"f", DRIVE_UNKNOWN},
    };
    for (const auto& [code, nType] : codes)
        EXPECT_EQ(DriveTypeOfCode(QString::fromLatin1(code)), nType) << code;
}

TEST(DriveList, LongestRootIsFoundAsWritten)
{
    // The order matters, since the answer is an index. With /mnt/twice listed twice the later one
    // wins, giving 4 and not 3, as a later mount covers an earlier one.
    const QList<QString> roots = {"/", "/media/usb", "/media/usb/inner", "/mnt/twice", "/mnt/twice"};
    // The written return type keeps this a reference to the list's own string; a deduced one would
    // return a copy.
    auto rootOf = [](const QString& root) -> const QString& { return root; };
    // A root matches whole path components only, so /media/usbstick falls back to "/" at 0 and not
    // to /media/usb at 1. A relative path lies under no root, not even "/", and gives -1.
    const std::pair<const char*, qsizetype> cases[] = {
        {"/media/usb/inner/a", 2}, {"/media/usb", 1},    {"/media/usbstick", 0},
        {"/mnt/twice/x", 4},       {"relative/path", -1}, {"/", 0},
    };
    for (const auto& [path, nIndex] : cases)
        EXPECT_EQ(FindLongestRoot(QString::fromLatin1(path), roots, rootOf), nIndex) << path;
}

} // namespace
