// Pictures, sounds and videos are read only from regular files: a FIFO, a
// folder or a device with such a name is never opened for reading (opening
// a FIFO waits for a writer, so the registration run would hang).

#include "data/field_items.h"
#include "data/sound_length.h"
#include "data/thumbnail_maker.h"
#include "data/video_facts.h"
#include "media/video/fxvid32.h"
#include "platform/imaging/imaging.h"
#include "platform/media/media_facts.h"
#include "tests/support/fifo_watch.h"
#include "tests/support/ui_recorder.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

using testfifo::OpenedForReadingDuring;

// Hands a FIFO to each reader in the table and checks two things: nobody opened it for reading,
// and the reader reported failure. Both are needed, since a reader could refuse the path after
// opening it, or leave it alone and still claim success.
TEST(NotRegularFiles, NoReaderOpensAFifo)
{
    UiRecorder ui;
    CFxvid32 video;
    video.Create(QString(), 0, QRect(0, 0, 160, 120), nullptr, 1);
    imaging::ImgBitmap bitmap;
    // The maker and the video are declared before the table because its lambdas capture them by
    // reference.
    CThumbnailMaker maker(&bitmap, 64);

    struct Case {
        const char* reader;
        const char* name;
        std::function<bool(const QString&)> fails; // true when the reader refused the path
    };
    // The extensions fit the readers, so that a refusal comes from the kind of file and not from
    // an unsuitable name. The expected failure differs: picture loading reports a missing file,
    // while video and sound calls return false, and two of those cases also check for a play time
    // of -1.
    const Case cases[] = {
        {"thumbnail", "fifo.jpg",
         [&](const QString& p) {
             thumbfix::PendingRow row(RECTYPE_IMAGE);
             QByteArray thumb;
             return !maker.MakeThumbnail(p, &row.Set(), &thumb);
         }},
        {"picture information", "fifo.png",
         [](const QString& p) {
             imaging::ImgFileInfo info;
             return imaging::ImgGetFileInfo(p, &info) == imaging::IMG_ERR_FILE_NOT_FOUND;
         }},
        {"picture", "fifo.bmp",
         [](const QString& p) {
             imaging::ImgBitmap b;
             return imaging::ImgLoadFile(p, &b, 24) == imaging::IMG_ERR_FILE_NOT_FOUND;
         }},
        {"PhotoCD resolutions", "fifo.pcd",
         [](const QString& p) {
             std::array<bool, 6> held{};
             return imaging::ImgGetPhotoCDResolutions(p, &held) != imaging::IMG_SUCCESS;
         }},
        {"video facts", "fifo.avi",
         [&](const QString& p) {
             thumbfix::PendingRow row(RECTYPE_VIDEO);
             return !ReadVideoInfo(&video, p, &row.Set()) && row.Set().m_PlayTime == -1;
         }},
        {"sound length", "fifo.wav",
         [](const QString& p) {
             thumbfix::PendingRow row(RECTYPE_SOUND);
             return !GetSoundLength(p, &row.Set()) && row.Set().m_PlayTime == -1;
         }},
        {"MIDI length", "fifo.mid",
         [](const QString& p) {
             thumbfix::PendingRow row(RECTYPE_SOUND);
             return !GetSoundLength(p, &row.Set());
         }},
        {"media facts", "fifo.mpg", [](const QString& p) { return !media::DiscoverFile(p).ok; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        const QString fifo = thumbfix::PathFor(QString::fromLatin1(c.name));
        ASSERT_TRUE(testfifo::MakeFifo(fifo));
        // Starts as false, so a reader that was not run at all fails the check below.
        bool refused = false;
        EXPECT_FALSE(OpenedForReadingDuring(fifo, [&] { refused = c.fails(fifo); }));
        EXPECT_TRUE(refused);
        // Removed so that the next run can create a FIFO under the same name.
        QFile::remove(fifo);
    }
    // A folder with a picture's name is no picture either.
    const QString folder = thumbfix::PathFor(QStringLiteral("folder.jpg"));
    // mkpath also succeeds when the folder is left over from an earlier run.
    ASSERT_TRUE(QDir().mkpath(folder));
    imaging::ImgFileInfo info;
    // The folder exists, yet the answer is "not found": for the picture readers, a path that is no
    // regular file counts as missing.
    EXPECT_EQ(imaging::ImgGetFileInfo(folder, &info), imaging::IMG_ERR_FILE_NOT_FOUND);
    QByteArray thumb;
    EXPECT_FALSE(maker.MakeThumbnail(folder, nullptr, &thumb));
}

} // namespace
