// The pool that prepares a run's files ahead: every file once, handed over
// in list order with its facts and thumbnail, never more than the window
// ahead of the file registered next, and nothing handed over after a stop.

#include "data/register_preparer.h"

#include "data/field_items.h"
#include "data/thumbnail_rules.h"
#include "fileview/paths/shell_assoc.h"
#include "tests/register/register_fixtures.h"
#include "tests/support/test_env.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <ctime>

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

TEST(RegisterPreparer, FilesGivenBackLeaveTheFilesAheadIntact)
{
    // More files than a batch of files given back, with a small window, so
    // that the workers take batches while they still prepare the rest.
    const QStringList paths = MakePhotos(QStringLiteral("prep-giveback"), 90);
    CRegisterPreparer preparer(paths, 64, 3, 8);
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        std::optional<PreparedFile> file = preparer.TakeNext(paths[i]);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->strPath, paths[i]);
        EXPECT_EQ(file->fileInfo.width, 200 + i);
        EXPECT_EQ(thumbfix::LoadedSize(file->thumbnail), thumbs::ThumbnailSize(200 + i, 150));
        preparer.GiveBack(std::move(*file));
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

// With the prepared pictures at their limit of bytes, no file is started
// however large the window: a file changes after the first ones were
// prepared and is read as it is when its turn comes.
TEST(RegisterPreparer, NoFileIsStartedWhileThePreparedOnesHoldTheirLimit)
{
    const QStringList paths = MakePhotos(QStringLiteral("prep-bytes"), 6);
    CRegisterPreparer preparer(paths, 64, 2, 100, 1);
    // The first file alone fills the limit: the second is prepared only when
    // its worker started it before the first was done, so waiting for it
    // could wait for ever on a busy machine.
    preparer.WaitUntilPrepared(0);
    QThread::msleep(300);
    regfix::WriteJpeg(paths[2], 66, 44, 98);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(preparer.TakeNext(paths[i]).has_value());
    std::optional<PreparedFile> file = preparer.TakeNext(paths[2]);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->fileInfo.width, 66);
    for (int i = 3; i < paths.size(); ++i)
        EXPECT_TRUE(preparer.TakeNext(paths[i]).has_value());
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

// The window fills while the files are not taken, its workers go to sleep,
// and they are woken again as it empties: over and over, every file is
// handed over, in order.
TEST(RegisterPreparer, AWindowThatFillsAndEmptiesAgainHandsOverEveryFile)
{
    const QString folder = testenv::MakeDir(QStringLiteral("prep-refill"));
    QStringList paths;
    for (int i = 0; i < 60; ++i) {
        paths << folder + QStringLiteral("/t%1.txt").arg(i, 2, 10, QLatin1Char('0'));
        regfix::WriteText(paths.last(), QByteArray::number(i));
    }
    CRegisterPreparer preparer(paths, 64, 3, 5);
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 7 == 0)
            QThread::msleep(20); // the window fills meanwhile
        std::optional<PreparedFile> file = preparer.TakeNext(paths[i]);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->strPath, paths[i]);
        EXPECT_EQ(file->nFileLength, QByteArray::number(i).size());
    }
}

// The pool starts with fewer workers than it may have and grows only while
// files are waited for: files prepared before they are taken leave it as it
// started; a taker that finds its file not ready yet adds workers, never
// more than asked for.
TEST(RegisterPreparer, ThePoolGrowsOnlyWhileFilesAreWaitedFor)
{
    const QString folder = testenv::MakeDir(QStringLiteral("prep-grow"));
    QStringList texts;
    for (int i = 0; i < 4; ++i) {
        texts << folder + QStringLiteral("/g%1.txt").arg(i);
        regfix::WriteText(texts.last(), "text\n");
    }
    CRegisterPreparer ahead(texts, 64, 6, 4);
    const int nFirst = ahead.ThreadCount();
    EXPECT_GE(nFirst, 1);
    EXPECT_LT(nFirst, 6);
    for (int i = 0; i < texts.size(); ++i) {
        while (!ahead.IsPrepared(i))
            QThread::msleep(1);
    }
    for (const QString& path : texts)
        ASSERT_TRUE(ahead.TakeNext(path).has_value());
    EXPECT_EQ(ahead.ThreadCount(), nFirst);

    const QStringList photos = MakePhotos(QStringLiteral("prep-grow-photos"), 24);
    // A window of six keeps the workers at most six files ahead: however
    // long this thread is held up, the taker soon asks for a file still
    // being prepared.
    CRegisterPreparer waited(photos, 64, 6, 6);
    EXPECT_EQ(waited.ThreadCount(), nFirst);
    for (const QString& path : photos)
        ASSERT_TRUE(waited.TakeNext(path).has_value());
    EXPECT_GT(waited.ThreadCount(), nFirst);
    EXPECT_LE(waited.ThreadCount(), 6);
}

// Each file's type name and program are those the desktop gives for its
// extension, however many files share it; extensions that differ only in
// case are looked up each on its own (".C" and ".c" are different types).
TEST(RegisterPreparer, TypeNamesAndProgramsAreThoseOfEachFilesExtension)
{
    const QString folder = testenv::MakeDir(QStringLiteral("prep-types"));
    QStringList paths;
    for (const char* name : {"a.c", "b.C", "c.c", "d.jpg", "e.txt", "f.JPG", "g.txt", "noextension"}) {
        paths << folder + QLatin1Char('/') + QLatin1String(name);
        regfix::WriteText(paths.last(), "text\n");
    }
    CRegisterPreparer preparer(paths, 64, 3, 4);
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        std::optional<PreparedFile> file = preparer.TakeNext(path);
        ASSERT_TRUE(file.has_value());
        const QString ext = QStringLiteral(".") + QFileInfo(path).suffix();
        EXPECT_EQ(file->strTypeName, GetFileTypeName(ext));
        EXPECT_EQ(file->strAssociatedApp, FindAssociatedApp(ext));
    }
    EXPECT_NE(GetFileTypeName(".txt"), QString());
    EXPECT_EQ(FindAssociatedApp(".txt"), regfix::ViewerProgram());
}

// A time zone for the life of the object.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone) : m_old(qgetenv("TZ")), m_bHadOld(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        if (m_bHadOld)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_bHadOld;
};

// The dates of a file are its local dates, at either end of a day and on
// both sides of a change of summer time, as the desktop shows them (in a
// zone where local and universal dates differ around midnight).
TEST(RegisterPreparer, DatesAreTheLocalDatesOfTheFileTimes)
{
    const TimeZoneGuard zone("Europe/Berlin");
    const QString folder = testenv::MakeDir(QStringLiteral("prep-dates"));
    const QDateTime times[] = {
        QDateTime(QDate(2004, 10, 30), QTime(23, 59, 50)), QDateTime(QDate(2004, 10, 31), QTime(0, 0, 5)),
        QDateTime(QDate(2004, 3, 28), QTime(12, 0, 0)),    QDateTime(QDate(1969, 12, 31), QTime(23, 30, 0)),
        QDateTime(QDate(2038, 1, 20), QTime(0, 0, 1)),
    };
    QStringList paths;
    for (const QDateTime& when : times) {
        paths << folder + QStringLiteral("/d%1.txt").arg(paths.size());
        regfix::WriteText(paths.last(), "dated\n");
        QFile file(paths.last());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    CRegisterPreparer preparer(paths, 64, 2, 3);
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        std::optional<PreparedFile> file = preparer.TakeNext(paths[i]);
        ASSERT_TRUE(file.has_value());
        const QFileInfo info(paths[i]);
        EXPECT_EQ(file->modified, times[i].date());
        EXPECT_EQ(file->modified, info.lastModified().date());
        EXPECT_EQ(file->created, info.birthTime().isValid() ? info.birthTime().date() : times[i].date());
    }
}

} // namespace
