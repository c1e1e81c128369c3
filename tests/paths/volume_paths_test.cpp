// Finding a record's file again when its volume moved, and the volume texts
// written at registration, against installed tables of mounts and real
// files and filesystem images.

#include "fileview/paths/mount_table.h"
#include "fileview/paths/registration_volumes.h"
#include "fileview/paths/volume_paths.h"
#include "platform/msg/wnd.h"
#include "res/messages.h"
#include "tests/paths/volume_images.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// The catalogue window's side of the two questions, answered from a drive
// tree given by the test; it records what it was asked.
class DriveTreeFrame : public CWnd {
public:
    QMap<QString, QString> serialOfRoot; // UM_GET_VOLUME_SERIAL
    QMap<QString, QString> rootOfSerial; // UM_FIND_VOLUME_DRIVE
    QStringList asked;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const QString text = ParamText(LPARAM(wParam));
        if (message == UM_GET_VOLUME_SERIAL) {
            asked << QStringLiteral("serial ") + text;
            m_strAnswer = serialOfRoot.value(text);
            return TextParam(m_strAnswer);
        }
        if (message == UM_FIND_VOLUME_DRIVE) {
            asked << QStringLiteral("find ") + text;
            m_strAnswer = rootOfSerial.value(text);
            return TextParam(m_strAnswer);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    QString m_strAnswer;
};

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class VolumePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = testenv::MakeDir(QStringLiteral("volpaths"));
        ASSERT_TRUE(WriteFatImage(base + QStringLiteral("/holiday.img"), 0x8000ABCD, QStringLiteral("HOLIDAY")));
        ASSERT_TRUE(WriteFatImage(base + QStringLiteral("/other.img"), 43981, QString()));
        Install(base + QStringLiteral("/holiday.img"));
    }
    void TearDown() override { CMountTable::SetCurrent(nullptr); }

    // "/" a fixed disk; base/mnt/new a fixed disk; base/stick a removable
    // medium whose filesystem is the given image.
    void Install(const QString& stickImage)
    {
        const CMountTable table({
            {"/", "ext4", "/dev/nonexistent-root"},
            {base + QStringLiteral("/mnt/new"), "ext4", "/dev/nonexistent-sdc1"},
            {base + QStringLiteral("/stick"), "vfat", stickImage, true, false},
        });
        CMountTable::SetCurrent(&table);
    }

    QString base;
    DriveTreeFrame frame;
};

TEST_F(VolumePaths, FixedDiskStillInPlaceKeepsThePath)
{
    const QString path = base + QStringLiteral("/photos/sea.jpg");
    frame.serialOfRoot.insert(QStringLiteral("/"), QStringLiteral("F-43981"));
    CVolumePathResolver resolver(&frame);
    EXPECT_EQ(resolver.ResolveVolumePath(path, QStringLiteral("F-43981")), path);
    EXPECT_EQ(frame.asked, QStringList{QStringLiteral("serial /")});
}

TEST_F(VolumePaths, VolumeMovedToAnotherMountPointIsFoundAgain)
{
    // The file was registered under base/mnt/old; that volume is now mounted
    // at base/mnt/new.
    const QString stored = base + QStringLiteral("/mnt/old/photos/sea.jpg");
    const QString moved = base + QStringLiteral("/mnt/new/photos/sea.jpg");
    Touch(moved);
    frame.serialOfRoot.insert(QStringLiteral("/"), QStringLiteral("F-1"));
    frame.rootOfSerial.insert(QStringLiteral("F--2"), base + QStringLiteral("/mnt/new"));

    CVolumePathResolver resolver(&frame);
    EXPECT_EQ(resolver.ResolveVolumePath(stored, QStringLiteral("F--2")), moved);
    EXPECT_EQ(frame.asked, (QStringList{QStringLiteral("serial /"), QStringLiteral("find F--2")}));

    // The volume is there but the file is not: the stored path stands.
    const QString lost = base + QStringLiteral("/mnt/old/photos/lost.jpg");
    EXPECT_EQ(resolver.ResolveVolumePath(lost, QStringLiteral("F--2")), lost);
    // No drive carries the volume now: the stored path stands.
    EXPECT_EQ(resolver.ResolveVolumePath(stored, QStringLiteral("F-99")), stored);
}

TEST_F(VolumePaths, PathsOnNoKnownVolumeAreLeftAsTheyAre)
{
    frame.rootOfSerial.insert(QString(), base + QStringLiteral("/mnt/new"));
    frame.rootOfSerial.insert(QStringLiteral("F-5"), base + QStringLiteral("/mnt/new"));
    Touch(base + QStringLiteral("/mnt/new/a.jpg"));
    CVolumePathResolver resolver(&frame);

    // Stored without a volume (no drive held it): nothing to compare or move.
    EXPECT_EQ(resolver.ResolveVolumePath(QStringLiteral("a.jpg"), QString()), QStringLiteral("a.jpg"));
    EXPECT_FALSE(frame.asked.contains(QStringLiteral("find ")));
    // A path that is not absolute is never moved, whatever the drive tree says.
    EXPECT_EQ(resolver.ResolveVolumePath(QStringLiteral("a.jpg"), QStringLiteral("F-5")), QStringLiteral("a.jpg"));
    EXPECT_TRUE(frame.asked.contains(QStringLiteral("find F-5")));

    // No window to ask: every answer is empty, the path stands.
    CVolumePathResolver alone(nullptr);
    const QString path = base + QStringLiteral("/mnt/old/a.jpg");
    EXPECT_EQ(alone.ResolveVolumePath(path, QStringLiteral("F-5")), path);
}

TEST_F(VolumePaths, RemovableMediaAreReadThemselves)
{
    const QString path = base + QStringLiteral("/stick/dcim/sea.jpg");
    CVolumePathResolver resolver(&frame);

    // The medium in the drive carries the stored serial: the drive tree is not asked.
    EXPECT_EQ(resolver.GetCurrentVolumeSerial(path, QStringLiteral("R")), QStringLiteral("R--2147439667"));
    EXPECT_EQ(resolver.ResolveVolumePath(path, QStringLiteral("R--2147439667")), path);
    EXPECT_TRUE(frame.asked.isEmpty());

    // Another medium now: the drive tree is asked where the volume went.
    Install(base + QStringLiteral("/other.img"));
    EXPECT_EQ(resolver.ResolveVolumePath(path, QStringLiteral("R--2147439667")), path);
    EXPECT_EQ(frame.asked, QStringList{QStringLiteral("find R--2147439667")});

    // ... and when it names the mount point that now holds it, the file opens there.
    const QString elsewhere = base + QStringLiteral("/mnt/new/dcim/sea.jpg");
    Touch(elsewhere);
    frame.rootOfSerial.insert(QStringLiteral("R--2147439667"), base + QStringLiteral("/mnt/new/"));
    EXPECT_EQ(resolver.ResolveVolumePath(path, QStringLiteral("R--2147439667")), elsewhere);
}

// The main record view knows the stored string of the row it stands on.
class RowResolver : public CVolumePathResolver {
public:
    using CVolumePathResolver::CVolumePathResolver;
    QString strRowSerial;
    QString QueryDriveVolumeSerial(const QString&) override { return strRowSerial; }
};

TEST_F(VolumePaths, AWindowMayAnswerTheDriveQuestionItself)
{
    frame.serialOfRoot.insert(QStringLiteral("/"), QStringLiteral("F-1"));
    frame.rootOfSerial.insert(QStringLiteral("F-2"), base + QStringLiteral("/mnt/new"));
    const QString stored = base + QStringLiteral("/mnt/old/b.jpg");
    Touch(base + QStringLiteral("/mnt/new/b.jpg"));

    RowResolver row(&frame);
    row.strRowSerial = QStringLiteral("F-2");
    EXPECT_EQ(row.ResolveVolumePath(stored, QStringLiteral("F-2")), stored);
    EXPECT_TRUE(frame.asked.isEmpty());
    // Removable media are still compared with the medium itself.
    row.strRowSerial = QStringLiteral("R-7");
    EXPECT_EQ(row.GetCurrentVolumeSerial(base + QStringLiteral("/stick/x"), QStringLiteral("R")),
              QStringLiteral("R--2147439667"));
}

TEST(FindPathOnRoot, DropsLeadingComponentsOneAtATime)
{
    const QString base = testenv::MakeDir(QStringLiteral("findonroot"));
    Touch(base + QStringLiteral("/new/x/y.jpg"));
    Touch(base + QStringLiteral("/new/z.jpg"));
    EXPECT_EQ(FindPathOnRoot(QStringLiteral("/media/a/x/y.jpg"), base + QStringLiteral("/new")),
              base + QStringLiteral("/new/x/y.jpg"));
    EXPECT_EQ(FindPathOnRoot(QStringLiteral("/media/a/x/z.jpg"), base + QStringLiteral("/new")),
              base + QStringLiteral("/new/z.jpg"));
    EXPECT_EQ(FindPathOnRoot(QStringLiteral("/media/a/q.jpg"), base + QStringLiteral("/new")),
              QStringLiteral("/media/a/q.jpg"));
}

TEST_F(VolumePaths, RegistrationReadsMediaOncePerRunAndAsksTheDriveTreeForDisks)
{
    QStringList treeAsked;
    CRegistrationVolumes volumes(
        [&](const QString& root) {
            treeAsked << QStringLiteral("name ") + root;
            return root == QLatin1String("/") ? QStringLiteral("System") : QString();
        },
        [&](const QString& root) {
            treeAsked << QStringLiteral("serial ") + root;
            return root == QLatin1String("/") ? QStringLiteral("F-43981") : QString();
        });

    const QString onStick = base + QStringLiteral("/stick/dcim/sea.jpg");
    EXPECT_EQ(volumes.GetPathVolumeName(onStick), QStringLiteral("HOLIDAY"));
    EXPECT_EQ(volumes.GetPathVolumeSerial(onStick), QStringLiteral("R--2147439667"));
    EXPECT_EQ(volumes.m_mapDriveCode.value(base + QStringLiteral("/stick")), QStringLiteral("R"));
    EXPECT_TRUE(treeAsked.isEmpty());

    // The medium is swapped during the run: the caches still answer.
    Install(base + QStringLiteral("/other.img"));
    EXPECT_EQ(volumes.GetPathVolumeSerial(onStick), QStringLiteral("R--2147439667"));
    // A new run reads the medium again; without a label the mount point names it.
    volumes.ResetCaches();
    EXPECT_EQ(volumes.GetPathVolumeSerial(onStick), QStringLiteral("R-43981"));
    EXPECT_EQ(volumes.GetPathVolumeName(onStick), QStringLiteral("stick"));

    // Fixed disks take the drive tree's texts.
    EXPECT_EQ(volumes.GetPathVolumeSerial(base + QStringLiteral("/photos/a.jpg")), QStringLiteral("F-43981"));
    EXPECT_EQ(volumes.GetPathVolumeName(base + QStringLiteral("/photos/a.jpg")), QStringLiteral("System"));
    EXPECT_EQ(volumes.GetPathVolumeSerial(base + QStringLiteral("/mnt/new/a.jpg")), QString());
    EXPECT_EQ(treeAsked, (QStringList{QStringLiteral("serial /"), QStringLiteral("name /"),
                                      QStringLiteral("serial ") + base + QStringLiteral("/mnt/new")}));

    // A path on no drive gets empty texts.
    EXPECT_EQ(volumes.GetPathVolumeSerial(QStringLiteral("sea.jpg")), QString());
    EXPECT_EQ(volumes.GetPathVolumeName(QString()), QString());
}

} // namespace
