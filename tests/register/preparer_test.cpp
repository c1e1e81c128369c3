// The pool that prepares a run's files ahead: every file once, handed over
// in list order with its facts and thumbnail, never more than the window
// ahead of the file registered next, and nothing handed over after a stop.

#include "data/register_preparer.h"

#include "data/field_items.h"
#include "tests/register/register_fixtures.h"
#include "tests/support/test_env.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QStringList MakePhotos(const QString& name, int count)
{
    const QString folder = testenv::MakeDir(name);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/f%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        regfix::WriteJpeg(path, 200 + i, 150, unsigned(i));
        paths << path;
    }
    return paths;
}

TEST(RegisterPreparer, HandsEveryFileOverInListOrderWithItsThumbnail)
{
    const QStringList paths = MakePhotos(QStringLiteral("prep-order"), 24);
    CRegisterPreparer preparer(paths, 64, 4, 6);
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 3 == 0)
            preparer.WaitUntilPrepared(i);
        std::optional<PreparedFile> file = preparer.TakeNext(paths[i]);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->strPath, paths[i]);
        EXPECT_TRUE(file->bStatusRead);
        EXPECT_EQ(file->nType, RECTYPE_IMAGE);
        EXPECT_EQ(file->fileInfo.width, 200 + i);
        EXPECT_EQ(file->nFileLength, QFileInfo(paths[i]).size());
        EXPECT_EQ(file->nThumbnailResult, imaging::IMG_SUCCESS);
        EXPECT_EQ(thumbfix::FormatOf(file->thumbnail), thumbfix::BlobFormat::Jpeg);
        EXPECT_EQ(thumbfix::LoadedSize(file->thumbnail), QSize(200 + i, 150));
    }
}

TEST(RegisterPreparer, AnotherFileThanTheNextIsNotHandedOver)
{
    const QStringList paths = MakePhotos(QStringLiteral("prep-other"), 3);
    CRegisterPreparer preparer(paths, 64, 2, 2);
    EXPECT_FALSE(preparer.TakeNext(paths[1]).has_value());
    EXPECT_FALSE(preparer.TakeNext(QStringLiteral("/nowhere.jpg")).has_value());
    // The window did not move: the first file is still the next.
    ASSERT_TRUE(preparer.TakeNext(paths[0]).has_value());
    ASSERT_TRUE(preparer.TakeNext(paths[1]).has_value());
}

TEST(RegisterPreparer, FilesBeyondTheWindowAreNotReadYet)
{
    const QStringList paths = MakePhotos(QStringLiteral("prep-window"), 12);
    CRegisterPreparer preparer(paths, 64, 4, 3);
    // Every worker has had time for much more than the window.
    preparer.WaitUntilPrepared(2);
    QThread::msleep(300);
    // A file past the window changes now: it is read when its turn comes.
    regfix::WriteJpeg(paths[8], 77, 55, 99);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(preparer.TakeNext(paths[i]).has_value());
    std::optional<PreparedFile> file = preparer.TakeNext(paths[8]);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->fileInfo.width, 77);
    EXPECT_EQ(thumbfix::LoadedSize(file->thumbnail), QSize(77, 55));
}

TEST(RegisterPreparer, NothingIsHandedOverAfterAStop)
{
    const QStringList paths = MakePhotos(QStringLiteral("prep-stop"), 6);
    CRegisterPreparer preparer(paths, 64, 2, 4);
    ASSERT_TRUE(preparer.TakeNext(paths[0]).has_value());
    preparer.WaitUntilPrepared(1);
    preparer.Stop();
    EXPECT_FALSE(preparer.TakeNext(paths[1]).has_value());
    // A worker waiting for a file is let go at once.
    preparer.WaitUntilPrepared(5);
}

TEST(RegisterPreparer, FilesWithoutStatusAndFoldersArePreparedAsSuch)
{
    const QString folder = testenv::MakeDir(QStringLiteral("prep-kinds"));
    const QString gone = folder + QStringLiteral("/gone.jpg");
    const QString broken = folder + QStringLiteral("/broken.png");
    regfix::WriteBrokenPicture(broken);
    const QStringList paths = {gone, folder, broken};
    CRegisterPreparer preparer(paths, 64);
    std::optional<PreparedFile> file = preparer.TakeNext(gone);
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->bStatusRead);
    file = preparer.TakeNext(folder);
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->bStatusRead);
    file = preparer.TakeNext(broken);
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->bStatusRead);
    EXPECT_EQ(file->nType, RECTYPE_IMAGE);
    EXPECT_LT(file->nThumbnailResult, 0);
    EXPECT_TRUE(file->thumbnail.isEmpty());
}

} // namespace
