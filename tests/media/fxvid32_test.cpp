// The video control on real AVI, MOV and MPEG files: facts in milliseconds
// and frames, showing and seeking, the end-of-play event, stop and pause,
// frame capture into the private temporary folder, and files that fail.

#include "media/video/fxvid32.h"
#include "platform/media/gst_runtime.h"
#include "platform/media/media_player.h"
#include "platform/media/temp_folder.h"
#include "tests/media/media_fixtures.h"
#include "tests/media/notify_window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr UINT kControlId = 151;

struct VideoCase {
    const char* name;
    QString (*file)();
    long type;
    int frames;
    int frameTolerance;
    int lengthMs;
    int msTolerance;
    bool exactSeek;
};

// Lengths are exact for all three: frames exactly, milliseconds within 1 for
// rounding (an MPEG program stream is measured from its frames, not from its
// clock references, which stop short). A seek shows exactly the frame asked
// for in AVI and MOV; in MPEG it may show a later key frame, except at the
// start.
const VideoCase kVideos[] = {
    {"Avi20FramesExact", fixtures::Avi, 0, fixtures::kAviFrames, 0, fixtures::kAviMs, 1, true},
    {"Mov20FramesExact", fixtures::Mov, 1, fixtures::kAviFrames, 0, fixtures::kAviMs, 1, true},
    {"Mpeg25FramesExact", fixtures::Mpeg, 2, fixtures::kMpegFrames, 0, fixtures::kMpegMs, 1, false},
};

class VideoFiles : public ::testing::TestWithParam<VideoCase> {
protected:
    void SetUp() override
    {
        video.Create(QString(), 0, QRect(0, 0, fixtures::kVideoWidth, fixtures::kVideoHeight), nullptr,
                     kControlId, &owner);
    }
    void Load(long timeFormat, long command)
    {
        const VideoCase& c = GetParam();
        if (c.type == 2)
            video.SetDeviceType(QStringLiteral("MPEGVIDEO"));
        video.SetVideoType(c.type);
        video.SetFileName(c.file());
        video.SetTimeFormat(timeFormat);
        video.SetCommand(command);
    }
    QImage Capture()
    {
        video.SetCaptureFileName(QStringLiteral("video_temp.bmp"));
        video.SetCaptureFrame(TRUE);
        if (video.GetCaptureError() != 0)
            return QImage();
        const QString path = media::TempFilePath(QStringLiteral("video_temp.bmp"));
        QImage image(path);
        QFile::remove(path);
        return image;
    }

    NotifyWindow owner;
    CFxvid32 video;
};

TEST_P(VideoFiles, FactsInMillisecondsThenInFrames)
{
    const VideoCase& c = GetParam();
    // As the catalogue reads a video's facts.
    video.SetDisplayMode(VIDEO_DISPLAY_QUERY);
    Load(1, VIDEO_CMD_OPEN_QUERY);
    ASSERT_EQ(video.GetError(), 0);
    EXPECT_NEAR(double(video.GetLength()), c.lengthMs, c.msTolerance);
    video.SetCommand(VIDEO_CMD_CLOSE);
    EXPECT_EQ(video.GetLength(), 0);
    video.SetTimeFormat(0);
    video.SetCommand(VIDEO_CMD_OPEN_QUERY);
    ASSERT_EQ(video.GetError(), 0);
    EXPECT_NEAR(double(video.GetLength()), c.frames, c.frameTolerance);
    EXPECT_EQ(video.GetVideoWidth(), fixtures::kVideoWidth);
    EXPECT_EQ(video.GetVideoHeight(), fixtures::kVideoHeight);
    // The file stays open for a capture of its first frame: the same frame
    // a control opened for showing captures.
    const QImage frame = Capture();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.size(), QSize(fixtures::kVideoWidth, fixtures::kVideoHeight));
    EXPECT_EQ(frame.convertToFormat(QImage::Format_RGB888), fixtures::DecodedFrame(c.file(), 0));
    // It plays after such a capture.
    video.SetCommand(VIDEO_CMD_PLAY);
    EXPECT_EQ(video.GetError(), 0);
    video.SetCommand(VIDEO_CMD_STOP);
    video.SetCommand(VIDEO_CMD_CLOSE);
    video.SetFileName(QString());
}

TEST_P(VideoFiles, OpenShowsTheFirstFrameAndSeekShowsAnother)
{
    Load(0, VIDEO_CMD_OPEN);
    ASSERT_EQ(video.GetError(), 0);
    EXPECT_EQ(video.GetPosition(), 0);
    const QImage first = Capture();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(fixtures::kVideoWidth, fixtures::kVideoHeight));
    EXPECT_EQ(first.convertToFormat(QImage::Format_RGB888), fixtures::DecodedFrame(GetParam().file(), 0));
    EXPECT_EQ(first.depth(), 32); // QImage reads 24-bit bitmaps as RGB32
    EXPECT_FALSE(first.hasAlphaChannel());

    video.SetSeekTo(7);
    video.SetCommand(VIDEO_CMD_SEEK);
    EXPECT_EQ(video.GetPosition(), 7);
    const QImage seventh = Capture();
    ASSERT_FALSE(seventh.isNull());
    EXPECT_NE(seventh, first); // the ball has moved
    if (GetParam().exactSeek) {
        EXPECT_EQ(seventh.convertToFormat(QImage::Format_RGB888), fixtures::DecodedFrame(GetParam().file(), 7));
    }

    video.SetSeekTo(0);
    video.SetCommand(VIDEO_CMD_SEEK);
    EXPECT_EQ(video.GetPosition(), 0);
    EXPECT_EQ(Capture(), first);

    // What the control paints is the frame it shows.
    QImage painted(video.size(), QImage::Format_RGB32);
    video.render(&painted);
    for (const QPoint p : {QPoint(10, 10), QPoint(80, 60), QPoint(150, 110)})
        EXPECT_EQ(painted.pixel(p), first.pixel(p)) << p.x() << "," << p.y();
}

TEST_P(VideoFiles, PlayingToTheEndFiresTheEventOnce)
{
    Load(0, VIDEO_CMD_OPEN);
    ASSERT_EQ(video.GetError(), 0);
    video.SetPlayFrom(0);
    video.SetCommand(VIDEO_CMD_PLAY);
    ASSERT_TRUE(ServeUntil([&] { return !owner.received.empty(); }));
    ServeFor(300);
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0].message, WM_FXVID_EVENT);
    EXPECT_EQ(owner.received[0].wParam, WPARAM(kControlId));
    EXPECT_EQ(owner.received[0].lParam, FXVID_EVENT_PLAY_ENDED);
    // After the end: stop, close and open again stands at the start.
    video.SetCommand(VIDEO_CMD_STOP);
    video.SetCommand(VIDEO_CMD_CLOSE);
    video.SetCommand(VIDEO_CMD_OPEN);
    EXPECT_EQ(video.GetError(), 0);
    EXPECT_EQ(video.GetPosition(), 0);
}

INSTANTIATE_TEST_SUITE_P(Media, VideoFiles, ::testing::ValuesIn(kVideos),
                         [](const auto& info) { return std::string(info.param.name); });

class VideoControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        video.Create(QString(), 0, QRect(0, 0, 160, 120), nullptr, kControlId, &owner);
        video.SetVideoType(0);
        video.SetTimeFormat(0);
    }
    NotifyWindow owner;
    CFxvid32 video;
};

TEST_F(VideoControl, StopEndsPlayWithoutTheEvent)
{
    video.SetFileName(fixtures::Avi());
    video.SetCommand(VIDEO_CMD_OPEN);
    ASSERT_EQ(video.GetError(), 0);
    video.SetPlayFrom(0);
    video.SetCommand(VIDEO_CMD_PLAY);
    ASSERT_TRUE(ServeUntil([&] { return video.GetPosition() >= 3; }));
    video.SetCommand(VIDEO_CMD_STOP);
    const long stoppedAt = video.GetPosition();
    EXPECT_LT(stoppedAt, fixtures::kAviFrames);
    ServeFor(fixtures::kAviMs + 300);
    EXPECT_TRUE(owner.received.empty());
    EXPECT_EQ(video.GetPosition(), stoppedAt);
}

TEST_F(VideoControl, PauseHoldsThePositionAndResumePlaysToTheEnd)
{
    video.SetFileName(fixtures::Avi());
    video.SetCommand(VIDEO_CMD_OPEN);
    ASSERT_EQ(video.GetError(), 0);
    video.SetPlayFrom(10);
    video.SetCommand(VIDEO_CMD_PLAY);
    EXPECT_GE(video.GetPosition(), 10);
    ASSERT_TRUE(ServeUntil([&] { return video.GetPosition() >= 13; }));
    video.SetCommand(VIDEO_CMD_PAUSE);
    const long pausedAt = video.GetPosition();
    ServeFor(400);
    EXPECT_EQ(video.GetPosition(), pausedAt);
    EXPECT_TRUE(owner.received.empty());
    video.SetCommand(VIDEO_CMD_RESUME);
    ASSERT_TRUE(ServeUntil([&] { return !owner.received.empty(); }));
    ServeFor(200);
    EXPECT_EQ(owner.Count(WM_FXVID_EVENT), 1);
}

TEST_F(VideoControl, AfterTheEndASeekShowsAFrameAndDoesNotPlayOn)
{
    video.SetFileName(fixtures::Avi());
    video.SetCommand(VIDEO_CMD_OPEN);
    ASSERT_EQ(video.GetError(), 0);
    video.SetPlayFrom(15);
    video.SetCommand(VIDEO_CMD_PLAY);
    ASSERT_TRUE(ServeUntil([&] { return !owner.received.empty(); }));
    video.SetSeekTo(5);
    video.SetCommand(VIDEO_CMD_SEEK);
    EXPECT_EQ(video.GetPosition(), 5);
    ServeFor(500);
    EXPECT_EQ(video.GetPosition(), 5);
    EXPECT_EQ(owner.Count(WM_FXVID_EVENT), 1);
}

TEST_F(VideoControl, OpenAndPlayInOneCommandThenMillisecondPositions)
{
    video.SetTimeFormat(1);
    video.SetFileName(fixtures::Mov());
    video.SetVideoType(1);
    video.SetCommand(VIDEO_CMD_OPEN_PLAY);
    ASSERT_EQ(video.GetError(), 0);
    ASSERT_TRUE(ServeUntil([&] { return video.GetPosition() >= 500; }));
    // Rewind from the current position, as the matrix does. It plays on
    // while the command runs, which may take long on a busy machine.
    const long before = video.GetPosition();
    QElapsedTimer played;
    played.start();
    video.SetPlayFrom(before - 400);
    video.SetCommand(VIDEO_CMD_PLAY);
    EXPECT_LT(video.GetPosition(), before - 200 + played.elapsed());
    ASSERT_TRUE(ServeUntil([&] { return !owner.received.empty(); }));
    ServeFor(200);
    EXPECT_EQ(owner.Count(WM_FXVID_EVENT), 1);
    video.SetCommand(VIDEO_CMD_STOP);
    video.SetCommand(VIDEO_CMD_CLOSE);
    video.SetFileName(QString());
}

TEST_F(VideoControl, FilesThatDoNotOpenReportAnErrorAndNeverPlay)
{
    const QString files[] = {
        fixtures::Missing(QStringLiteral("gone.avi")),
        fixtures::Garbage(QStringLiteral("noise.avi")),
        fixtures::Garbage(QStringLiteral("noise.mpg")),
        fixtures::Wav(), // sound only: nothing to show
    };
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        video.SetFileName(file);
        for (long command : {long(VIDEO_CMD_OPEN_QUERY), long(VIDEO_CMD_OPEN), long(VIDEO_CMD_OPEN_PLAY)}) {
            video.SetCommand(command);
            EXPECT_NE(video.GetError(), 0) << command;
            EXPECT_EQ(video.GetLength(), 0);
            EXPECT_EQ(video.GetVideoWidth(), 0);
            EXPECT_EQ(video.GetVideoHeight(), 0);
        }
        video.SetCommand(VIDEO_CMD_PLAY);
        EXPECT_EQ(video.GetPosition(), 0);
        video.SetCaptureFileName(QStringLiteral("video_temp.bmp"));
        video.SetCaptureFrame(TRUE);
        EXPECT_NE(video.GetCaptureError(), 0);
        ServeFor(200);
        EXPECT_TRUE(owner.received.empty());
    }
    // A good file opens again after the failures.
    video.SetFileName(fixtures::Avi());
    video.SetCommand(VIDEO_CMD_OPEN);
    EXPECT_EQ(video.GetError(), 0);
}

TEST_F(VideoControl, TheCaptureFileGoesToThePrivateTemporaryFolder)
{
    video.SetFileName(fixtures::Avi());
    video.SetCommand(VIDEO_CMD_OPEN);
    ASSERT_EQ(video.GetError(), 0);
    const QString inCurrentFolder = QDir::current().filePath(QStringLiteral("video_temp.bmp"));
    QFile::remove(inCurrentFolder);
    const QString current = QDir::currentPath();
    video.SetCaptureFileName(QStringLiteral("video_temp.bmp"));
    video.SetCaptureFrame(TRUE);
    ASSERT_EQ(video.GetCaptureError(), 0);
    const QString path = media::TempFilePath(QStringLiteral("video_temp.bmp"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(media::TempFolder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(inCurrentFolder));
    EXPECT_EQ(QDir::currentPath(), current);
    // A Windows bitmap of 24 bits a pixel.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(quint8(header[28]) | (quint8(header[29]) << 8), 24);
    file.close();
    QFile::remove(path);
}

// The first picture decoded without a player: the video's first frame, and
// nothing (soon, not at the deadline) from files that have no picture.
TEST(FirstVideoFrame, FirstFrameOfAVideoNothingElsewhere)
{
    for (QString (*file)() : {fixtures::Avi, fixtures::Mov, fixtures::Mpeg}) {
        SCOPED_TRACE(file().toStdString());
        const QImage frame = media::FirstVideoFrame(media::FileUri(file()));
        ASSERT_FALSE(frame.isNull());
        EXPECT_EQ(frame, fixtures::DecodedFrame(file(), 0));
    }
    const QString noPicture[] = {fixtures::Wav(), fixtures::Garbage(QStringLiteral("first.avi")),
                                 fixtures::Missing(QStringLiteral("first.avi"))};
    for (const QString& file : noPicture) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(media::FirstVideoFrame(media::FileUri(file), 60000).isNull());
    }
}

} // namespace
