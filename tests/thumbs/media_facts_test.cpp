// Media facts of new rows: video play time, frame count and a captured
// frame (never written to the current folder), the icon thumbnail of a
// video that cannot be opened, sound lengths, and CD track files.

#include "data/field_items.h"
#include "data/sound_length.h"
#include "data/thumbnail_maker.h"
#include "data/video_facts.h"
#include "media/video/fxvid32.h"
#include "platform/media/cd_time.h"
#include "tests/media/media_fixtures.h"
#include "tests/media/test_cd_source.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using thumbfix::BlobFormat;

// Frame counts are exact; play times within 1 ms of rounding.
constexpr int kFrameTolerance = 0;
// Allows for play times being rounded to whole milliseconds.
constexpr int kMsTolerance = 1;

// Each test gets its own newly created control, so a video left open by one test cannot make
// another pass.
class VideoFacts : public ::testing::Test {
protected:
    void SetUp() override
    {
        video.Create(QString(), 0, QRect(0, 0, 160, 120), nullptr, 1);
    }

    CFxvid32 video;
    imaging::ImgBitmap bitmap;
    // Holds a pointer to bitmap, so bitmap must stay declared above it and thereby outlive it.
    CThumbnailMaker maker{&bitmap, 64};
};

TEST_F(VideoFacts, PlayTimeAndFrameCount)
{
    struct Case {
        const char* name;
        QString path;
        long playTime;
        long frames;
    };
    // The MOV is expected to have the same length and frame count as the AVI.
    const Case cases[] = {
        {"AVI", fixtures::Avi(), fixtures::kAviMs, fixtures::kAviFrames},
        {"MOV", fixtures::Mov(), fixtures::kAviMs, fixtures::kAviFrames},
        {"MPEG", fixtures::Mpeg(), fixtures::kMpegMs, fixtures::kMpegFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        thumbfix::PendingRow row(RECTYPE_VIDEO);
        ASSERT_TRUE(ReadVideoInfo(&video, c.path, &row.Set()));
        EXPECT_NEAR(row.Set().m_PlayTime, c.playTime, kMsTolerance);
        EXPECT_NEAR(row.Set().m_FrameNum, c.frames, kFrameTolerance);
        EXPECT_EQ(video.GetVideoWidth(), fixtures::kVideoWidth); // left open for the capture
        // ReadVideoInfo leaves the file open on success, so it is closed here before the next case
        // starts.
        video.SetCommand(VIDEO_CMD_CLOSE);
    }
}

TEST_F(VideoFacts, FilesTheControlCannotOpen)
{
    const QString avi = fixtures::Avi();
    // The copy holds a real AVI's bytes under another extension, so a refusal can come only from
    // the name, not from the content.
    const QString mkv = thumbfix::PathFor(QStringLiteral("clip.mkv"));
    // QFile::copy does not overwrite, so a leftover from an earlier run would make it fail.
    QFile::remove(mkv);
    ASSERT_TRUE(QFile::copy(avi, mkv));
    struct Case {
        const char* name;
        QString path;
        long facts; // both PlayTime and FrameNum afterwards
    };
    const Case cases[] = {
        {"no media", fixtures::Garbage(QStringLiteral("noise.avi")), -1},
        {"no file", fixtures::Missing(QStringLiteral("gone.mov")), -1},
        {"not a video extension", mkv, 77}, // the row is not touched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        thumbfix::PendingRow row(RECTYPE_VIDEO);
        // 77 is neither a result nor the failure value. Afterwards -1 shows that the reader
        // recorded a failure, and 77 that it left the row alone.
        row.Set().m_PlayTime = 77;
        row.Set().m_FrameNum = 77;
        EXPECT_FALSE(ReadVideoInfo(&video, c.path, &row.Set()));
        EXPECT_EQ(row.Set().m_PlayTime, c.facts);
        EXPECT_EQ(row.Set().m_FrameNum, c.facts);
    }
}

TEST_F(VideoFacts, FrameGrabNeverWritesToTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    // Starts empty, so whatever the capture drops into the current folder shows up in the listing
    // below.
    const QString here = testenv::MakeDir(QStringLiteral("current-folder"));
    ASSERT_TRUE(QDir::setCurrent(here));

    thumbfix::PendingRow row(RECTYPE_VIDEO);
    // The grab works on the video this call leaves open, so the order matters.
    ASSERT_TRUE(ReadVideoInfo(&video, fixtures::Avi(), &row.Set()));
    QByteArray thumb;
    ASSERT_TRUE(GrabVideoFrame(&video, maker, &row.Set(), &thumb));
    EXPECT_EQ(thumbfix::FormatOf(thumb), BlobFormat::Jpeg);
    // The thumbnail keeps the video's own frame size.
    EXPECT_EQ(thumbfix::LoadedSize(thumb), QSize(fixtures::kVideoWidth, fixtures::kVideoHeight));
    EXPECT_EQ(row.Set().m_Binary.m_data, thumb);
    EXPECT_EQ(row.Set().m_Width, fixtures::kVideoWidth); // the frame's size
    EXPECT_EQ(row.Set().m_Height, fixtures::kVideoHeight);

    // Hidden files are listed too, so a temporary file with a leading dot is also caught.
    EXPECT_TRUE(QDir(here).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(VideoCaptureFile())); // deleted after use
    // The capture file must lie elsewhere, and its path must be absolute, or it would follow the
    // current folder.
    EXPECT_NE(QFileInfo(VideoCaptureFile()).absolutePath(), QFileInfo(here).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(VideoCaptureFile()).isAbsolute());
    EXPECT_EQ(QDir::currentPath(), here); // nobody moved the current folder
    // The current folder belongs to the whole process, so a later test would otherwise inherit
    // this one.
    QDir::setCurrent(before);
}

// The control exists but has opened nothing. The grab must fail without a blob and without leaving
// a capture file behind.
TEST_F(VideoFacts, FrameGrabWithoutAnOpenVideoFails)
{
    thumbfix::PendingRow row(RECTYPE_VIDEO);
    QByteArray thumb;
    EXPECT_FALSE(GrabVideoFrame(&video, maker, &row.Set(), &thumb));
    EXPECT_TRUE(thumb.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(VideoCaptureFile()));
}

TEST_F(VideoFacts, RegistrationStepsOfAVideoRow)
{
    {
        SCOPED_TRACE("a video: facts and a captured frame; the control is closed afterwards");
        thumbfix::PendingRow row(RECTYPE_VIDEO);
        QByteArray thumb;
        ASSERT_TRUE(ReadVideoFactsAndThumbnail(&video, maker, fixtures::Mov(), &row.Set(), &thumb));
        EXPECT_EQ(row.Set().m_FrameNum, fixtures::kAviFrames);
        EXPECT_EQ(thumbfix::FormatOf(thumb), BlobFormat::Jpeg);
        EXPECT_EQ(row.Set().m_Width, fixtures::kVideoWidth);
        // A width and length of 0 show that the control was closed, unlike after ReadVideoInfo
        // alone.
        EXPECT_EQ(video.GetVideoWidth(), 0);
        EXPECT_EQ(video.GetLength(), 0);
    }
    {
        SCOPED_TRACE("a video the control cannot open: the icon of its type");
        // Records message boxes, because a broken video must not interrupt the user with one.
        UiRecorder ui;
        thumbfix::PendingRow row(RECTYPE_VIDEO);
        QByteArray thumb;
        // Succeeds although the video cannot be read: the facts become -1, and a 32 x 32 type icon
        // takes the place of the frame.
        ASSERT_TRUE(ReadVideoFactsAndThumbnail(&video, maker, fixtures::Garbage(QStringLiteral("broken.avi")),
                                               &row.Set(), &thumb));
        EXPECT_EQ(row.Set().m_PlayTime, -1);
        EXPECT_EQ(row.Set().m_FrameNum, -1);
        EXPECT_EQ(thumbfix::FormatOf(thumb), BlobFormat::Bmp);
        EXPECT_EQ(thumbfix::LoadedSize(thumb), QSize(32, 32));
        EXPECT_EQ(row.Set().m_Binary.m_data, thumb);
        EXPECT_EQ(video.GetVideoWidth(), 0); // never marked open
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
}

TEST(SoundLength, WaveAndMidiFiles)
{
    struct Case {
        const char* name;
        QString path;
        long playTime;
        long tolerance;
    };
    // Failed cases have a tolerance of 0, since their play time must be exactly -1. MIDI gets 20
    // ms and wave 2 ms.
    const Case cases[] = {
        {"wave", fixtures::Wav(), fixtures::kWavMs, 2},
        {"MIDI", fixtures::Midi(), fixtures::kMidiMs, 20},
        {"no sound", fixtures::Garbage(QStringLiteral("noise.wav")), -1, 0},
        {"no MIDI", fixtures::Garbage(QStringLiteral("noise.mid")), -1, 0},
        {"no file", fixtures::Missing(QStringLiteral("gone.midi")), -1, 0},
        {"another extension", fixtures::Wav() + QStringLiteral(".ogg"), -1, 0},
    };
    UiRecorder ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        thumbfix::PendingRow row(RECTYPE_SOUND);
        EXPECT_EQ(GetSoundLength(c.path, &row.Set()), c.playTime >= 0 ? TRUE : FALSE);
        EXPECT_NEAR(row.Set().m_PlayTime, c.playTime, c.tolerance);
    }
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST(SoundLength, CdTrackFilesByTheDigitsAfterTrack)
{
    // Track n lasts n minutes, n seconds and a few frames; lengths are read
    // in whole seconds.
    std::vector<std::int64_t> disc;
    // A CD second has 75 frames, so the extra 30 are 0.4 seconds, which must be dropped and not
    // rounded into the result. Track 3 lasts 3:03 and 30 frames and must read as 183000 ms.
    for (int n = 1; n <= 12; ++n)
        disc.push_back(media::CdFrames(n, n, 30));
    testcd::InsertDisc(disc);
    struct Case {
        const char* name;
        int track; // -1: no length
    };
    // The number is the run of digits right after "Track", wherever that word stands in the name:
    // "Track1x" gives 1 and "My Track05" gives 5. "Track" is case-sensitive, but the extension is
    // not. Track 0 does not exist, and 13 is past the disc's twelve tracks.
    const Case cases[] = {
        {"Track12.cda", 12},     {"Track03.cda", 3},   {"Track3.cda", 3},   {"Track07 (live).cda", 7},
        {"My Track05.CDA", 5},   {"Track1x.cda", 1},   {"Song.cda", -1},    {"Track.cda", -1},
        {"track05.cda", -1},     {"Trackxx.cda", -1},  {"Track13.cda", -1}, {"Track00.cda", -1},
    };
    UiRecorder ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        thumbfix::PendingRow row(RECTYPE_SOUND);
        // The test creates no such files; the length comes from the name and the inserted disc.
        const QString path = QStringLiteral("/media/cdrom/") + QLatin1String(c.name);
        EXPECT_EQ(GetSoundLength(path, &row.Set()), c.track > 0 ? TRUE : FALSE);
        EXPECT_EQ(row.Set().m_PlayTime, c.track > 0 ? c.track * 60000L + c.track * 1000L : -1L);
    }
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A track file while no disc can be read.
    testcd::InsertDisc({});
    // Track 1 was readable on the previous disc's layout, so the empty disc is what makes this
    // fail.
    thumbfix::PendingRow row(RECTYPE_SOUND);
    EXPECT_FALSE(GetSoundLength(QStringLiteral("/media/cdrom/Track01.cda"), &row.Set()));
    EXPECT_EQ(row.Set().m_PlayTime, -1);
}

} // namespace
