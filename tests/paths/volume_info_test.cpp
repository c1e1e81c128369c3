// Labels and serial numbers of real filesystem images read through
// libblkid, the udev links and the blkid cache, and the serial string.

#include "fileview/paths/mount_table.h"
#include "fileview/paths/volume_info.h"
#include "tests/paths/volume_images.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(VolumeInfo, SerialStringIsSignedDecimal)
{
    struct Case {
        const char* code;
        DWORD serial;
        const char* text;
    };
    for (const Case& c : {
             Case{"F", 43981, "F-43981"},
             Case{"F", 0x8000ABCDu, "F--2147439667"},
             Case{"R", 0xFFFFFFFFu, "R--1"},
             Case{"C", 0, "C-0"},
             Case{"", 7, "-7"},
         }) {
        EXPECT_EQ(FormatVolumeSerial(QString::fromUtf8(c.code), c.serial), QString::fromUtf8(c.text));
    }
}

// UUIDs as blkid writes them, with the type blkid or the mount table
// names: the serial another system registered for the same volume.
TEST(VolumeInfo, SerialIsTheFilesystemsOwn32BitSerial)
{
    struct Case {
        const char* uuid;
        const char* type;
        DWORD serial;
    };
    for (const Case& c : {
             Case{"8000-ABCD", "vfat", 0x8000ABCDu}, // FAT: its own serial
             Case{"0000-abcd", "vfat", 0xABCDu},
             Case{"64A1-77F0", "exfat", 0x64A177F0u},
             Case{"3f2504e0-4f89-11d3-9a0c-0305e82c3301", "ext4", 0x3F2504E0u},
             // NTFS: the low half of the 64-bit serial, by blkid's name,
             // the kernel drivers' and ntfs-3g's mount type.
             Case{"1C2A4B6D8E0F1234", "ntfs", 0x8E0F1234u},
             Case{"1C2A4B6D8E0F1234", "ntfs3", 0x8E0F1234u},
             Case{"1c2a4b6d8e0f1234", "fuseblk", 0x8E0F1234u},
             Case{"00000000FFFFFFFF", "ntfs", 0xFFFFFFFFu},
             // Other sixteen-digit UUIDs, and other filesystems on FUSE.
             Case{"1C2A4B6D8E0F1234", "hfsplus", 0x1C2A4B6Du},
             Case{"64A1-77F0", "fuseblk", 0x64A177F0u},
             Case{"1C2A4B6D8E0F1234", "", 0x1C2A4B6Du},
             Case{"", "ntfs", 0},
             Case{"zz", "vfat", 0},
         }) {
        EXPECT_EQ(SerialFromUuid(QString::fromUtf8(c.uuid), QString::fromUtf8(c.type)), c.serial)
            << c.uuid << " " << c.type;
    }
}

TEST(VolumeInfo, ReadsLabelAndSerialFromTheFilesystem)
{
    const QString dir = testenv::MakeDir(QStringLiteral("volinfo-probe"));
    ASSERT_TRUE(WriteFatImage(dir + QStringLiteral("/stick.img"), 0x8000ABCD, QStringLiteral("HOLIDAY")));
    ASSERT_TRUE(WriteFatImage(dir + QStringLiteral("/plain.img"), 0xABCD, QString()));

    const VolumeIdentity stick = ReadVolumeIdentity(dir + QStringLiteral("/stick.img"));
    EXPECT_EQ(stick.strLabel, QStringLiteral("HOLIDAY"));
    EXPECT_EQ(stick.strUuid, QStringLiteral("8000-ABCD"));
    EXPECT_EQ(stick.dwSerial, 0x8000ABCDu);

    const VolumeIdentity plain = ReadVolumeIdentity(dir + QStringLiteral("/plain.img"));
    EXPECT_EQ(plain.strLabel, QString());
    EXPECT_EQ(plain.dwSerial, 0xABCDu);

    ASSERT_TRUE(WriteNtfsImage(dir + QStringLiteral("/windows.img"), 0x1C2A4B6D8E0F1234u, QStringLiteral("データ")));
    const VolumeIdentity windows = ReadVolumeIdentity(dir + QStringLiteral("/windows.img"));
    EXPECT_EQ(windows.strType, QStringLiteral("ntfs"));
    EXPECT_EQ(windows.strLabel, QStringLiteral("データ"));
    EXPECT_EQ(windows.strUuid, QStringLiteral("1C2A4B6D8E0F1234"));
    EXPECT_EQ(windows.dwSerial, 0x8E0F1234u);

    // Nothing readable: no label, serial 0. Sources that are no file are
    // never opened (a relative "tmpfs" would name a file in the current folder).
    for (const QString& source : {dir + QStringLiteral("/missing.img"), QStringLiteral("tmpfs"),
                                  QStringLiteral("server:/export"), dir}) {
        const VolumeIdentity none = ReadVolumeIdentity(source, dir + QStringLiteral("/no-links"));
        EXPECT_EQ(none.strLabel, QString()) << source.toStdString();
        EXPECT_EQ(none.dwSerial, 0u) << source.toStdString();
    }
}

TEST(VolumeInfo, UnreadableDevicesFallBackToUdevLinksThenTheBlkidCache)
{
    // Devices that hold no filesystem the probe recognises stand in for
    // devices the user may not open.
    const QString dir = testenv::MakeDir(QStringLiteral("volinfo-links"));
    for (const char* dev : {"sdz1", "sdz2", "sdz3"}) {
        QFile file(dir + QLatin1Char('/') + QLatin1String(dev));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString links = testenv::MakeDir(QStringLiteral("volinfo-links/disk"));
    testenv::MakeDir(QStringLiteral("volinfo-links/disk/by-uuid"));
    testenv::MakeDir(QStringLiteral("volinfo-links/disk/by-label"));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/sdz1"), links + QStringLiteral("/by-uuid/ABCD-1234")));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/sdz1"), links + QStringLiteral("/by-label/My\\x20Photos")));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("/sdz2"), links + QStringLiteral("/by-uuid/F234-0001")));

    const QString cache = dir + QStringLiteral("/blkid.tab");
    QFile tab(cache);
    ASSERT_TRUE(tab.open(QIODevice::WriteOnly));
    const QByteArray tabText = QStringLiteral("<device DEVNO=\"0x0833\" TIME=\"1700000000.1\" LABEL=\"OLD DISK\" "
                                              "UUID=\"9abc-def0\" TYPE=\"vfat\">%1/sdz3</device>\n")
                                   .arg(dir)
                                   .toUtf8();
    tab.write(tabText);
    tab.close();

    const VolumeIdentity linked = ReadVolumeIdentity(dir + QStringLiteral("/sdz1"), links, cache);
    EXPECT_EQ(linked.strLabel, QStringLiteral("My Photos"));
    EXPECT_EQ(linked.dwSerial, 0xABCD1234u);

    const VolumeIdentity unlabelled = ReadVolumeIdentity(dir + QStringLiteral("/sdz2"), links, cache);
    EXPECT_EQ(unlabelled.strLabel, QString());
    EXPECT_EQ(FormatVolumeSerial(QStringLiteral("R"), unlabelled.dwSerial), QStringLiteral("R--231473151"));

    const VolumeIdentity cached = ReadVolumeIdentity(dir + QStringLiteral("/sdz3"), links, cache);
    EXPECT_EQ(cached.strLabel, QStringLiteral("OLD DISK"));
    EXPECT_EQ(cached.dwSerial, 0x9ABCDEF0u);

    // The cache was only read.
    ASSERT_TRUE(tab.open(QIODevice::ReadOnly));
    EXPECT_EQ(tab.readAll(), tabText);
}

TEST(VolumeInfo, ReadVolumeInfoOfAMountedRoot)
{
    const QString dir = testenv::MakeDir(QStringLiteral("volinfo-mounted"));
    ASSERT_TRUE(WriteFatImage(dir + QStringLiteral("/a.img"), 0x8000ABCD, QStringLiteral("HOLIDAY")));
    ASSERT_TRUE(WriteFatImage(dir + QStringLiteral("/b.img"), 43981, QString()));
    ASSERT_TRUE(WriteNtfsImage(dir + QStringLiteral("/c.img"), 0x0123456789ABCDEFu, QString()));
    const CMountTable table({
        {"/", "ext4", "/dev/nonexistent-root"},
        {"/media/u/stick", "vfat", dir + QStringLiteral("/a.img")},
        {"/media/u/SPARE", "vfat", dir + QStringLiteral("/b.img")},
        {"/media/u/WIN", "fuseblk", dir + QStringLiteral("/c.img")},
    });
    CMountTable::SetCurrent(&table);

    EXPECT_EQ(ReadVolumeInfo(QStringLiteral("/media/u/stick"), QStringLiteral("R"), TRUE), QStringLiteral("HOLIDAY"));
    EXPECT_EQ(ReadVolumeInfo(QStringLiteral("/media/u/stick"), QStringLiteral("R"), FALSE),
              QStringLiteral("R--2147439667"));
    // No label: the mount point's last component names the volume.
    EXPECT_EQ(ReadVolumeInfo(QStringLiteral("/media/u/SPARE"), QStringLiteral("F"), TRUE), QStringLiteral("SPARE"));
    EXPECT_EQ(ReadVolumeInfo(QStringLiteral("/media/u/SPARE"), QStringLiteral("F"), FALSE), QStringLiteral("F-43981"));
    // NTFS as Windows numbers it: 0x89ABCDEF.
    EXPECT_EQ(ReadVolumeInfo(QStringLiteral("/media/u/WIN"), QStringLiteral("R"), FALSE),
              QStringLiteral("R--1985229329"));
    // Nothing mounted there (the medium was taken out): serial 0.
    EXPECT_EQ(ReadVolumeInfo(QStringLiteral("/media/u/gone"), QStringLiteral("C"), FALSE), QStringLiteral("C-0"));
    EXPECT_EQ(ReadVolumeInfo(QStringLiteral("/"), QStringLiteral("F"), FALSE), QStringLiteral("F-0"));

    CMountTable::SetCurrent(nullptr);
}

} // namespace
