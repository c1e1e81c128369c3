// The media view with videos and sounds, played for real: each played to
// its end with the state table and the slider checked, Play/Stop/Pause in
// every state, seeking and stepping, broken and missing files reported and
// never shown as playing (nor a loaded medium whose play fails), media
// shorter than one slider step, CD tracks by the digits after "Track", and
// the slider's steps.

#include "media/slider_ctrl.h"
#include "media/video/fxvid32.h"
#include "tests/media/media_fixtures.h"
#include "tests/media/notify_window.h"
#include "tests/media/test_cd_source.h"
#include "tests/mediaview/media_view_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include "platform/media/cd_time.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace mediaview;

namespace {

const QString kNoteVideo = QStringLiteral(
    "ﾌｧｲﾙﾌｫｰﾏｯﾄが認識できないか、ｼｽﾃﾑに動画ｵﾌﾟｼｮﾝがｲﾝｽﾄｰﾙされていないため再生できません");
const QString kNoteSound = QStringLiteral(
    "ﾌｧｲﾙﾌｫｰﾏｯﾄが認識できないか、ｼｽﾃﾑに音声ｵﾌﾟｼｮﾝがｲﾝｽﾄｰﾙされていないため再生できません");
const QString kNoteSoundMissing = QStringLiteral("音声ﾌｧｲﾙが見つからないため再生できません");
const QString kNoteThumbnail = QStringLiteral("ｵﾘｼﾞﾅﾙﾌｧｲﾙが見つからなかったため、ｲﾝﾃﾞｯｸｽ画像を表示します");

// A file made once by a pipeline, in this program's own folder.
QString Made(const QString& name, const QString& pipeline)
{
    static const QString dir = testenv::MakeDir("mediaview-media");
    const QString path = QDir(dir).filePath(name);
    if (!QFileInfo::exists(path)) {
        QString error;
        EXPECT_TRUE(fixtures::RunPipeline(pipeline.arg(path), &error)) << error.toStdString();
    }
    return path;
}

// 50 ms of a tone: shorter than one step of the slider.
QString ShortWav()
{
    return Made("blip.wav", "audiotestsrc num-buffers=1 samplesperbuffer=2205 "
                            "! audio/x-raw,format=S16LE,rate=44100,channels=1 ! wavenc ! filesink location=\"%1\"");
}

// A video of one frame.
QString OneFrameAvi()
{
    return Made("one.avi", "videotestsrc num-buffers=1 ! video/x-raw,format=I420,width=64,height=48,framerate=10/1 "
                           "! jpegenc ! avimux ! filesink location=\"%1\"");
}

Record SoundRecord(const QString& path, long playTime)
{
    Record r;
    r.type = 2;
    r.path = path;
    r.frameNum = 0;
    r.playTime = playTime;
    r.thumbnail = ThumbnailBlob(32, 32);
    return r;
}

Record VideoRecord(const QString& path, bool facts, QByteArray thumbnail = {})
{
    Record r;
    r.type = 3;
    r.path = path;
    r.width = facts ? fixtures::kVideoWidth : 0;
    r.height = facts ? fixtures::kVideoHeight : 0;
    r.frameNum = facts ? fixtures::kAviFrames : -1;
    r.playTime = facts ? fixtures::kAviMs : -1;
    r.thumbnail = thumbnail;
    return r;
}

// The most steps of 100 ms (the slider's for sound, the test video's
// frames) that a play started at `started` can have reached by now, with two
// to spare. Media run on the wall clock and a busy machine may hand this
// thread back late, so a fixed bound would fail a correct restart there.
int StepsPlayedAtMost(const QElapsedTimer& started)
{
    return int(started.elapsed() / 100) + 2;
}

class DetailMedia : public ::testing::Test {
protected:
    CDetailView& ShowRecord(const Record& record, QSize size = QSize(400, 300))
    {
        catalog = std::make_unique<Catalog>(std::vector<Record>{record});
        CDetailView& view = frame.MakeView(size);
        Show(frame, *catalog, 0);
        return view;
    }

    UiRecorder ui;
    TestFrame frame;
    std::unique_ptr<Catalog> catalog;
};

TEST_F(DetailMedia, SoundPlaysToItsEndAndReturnsTheSliderToZero)
{
    for (const bool facts : {true, false}) {
        SCOPED_TRACE(facts);
        ui.Clear();
        frame.soundStopped = 0;
        CDetailView& view = ShowRecord(SoundRecord(fixtures::Wav(), facts ? fixtures::kWavMs : -1));
        ASSERT_TRUE(view.m_bSoundLoaded);
        EXPECT_EQ(view.m_slider->GetRangeMax(), fixtures::kWavMs / 100 - 1);
        EXPECT_EQ(frame.windowTitle(), QStringLiteral("tone.wav"));

        view.PlaySound();
        EXPECT_TRUE(view.IsSoundPlaying());
        EXPECT_FALSE(view.IsSoundPaused());
        EXPECT_EQ(view.m_nTimer, 1u);
        // The slider follows the sound, its selection the part played.
        ASSERT_TRUE(ServeUntil([&] { return view.m_slider->GetPos() >= 5; }));
        EXPECT_EQ(view.m_slider->GetSelEnd(), view.m_slider->GetPos());
        if (facts)
            Screenshot(*view.viewport(), "sound_playing");
        QElapsedTimer atEnd;
        ASSERT_TRUE(ServeUntil([&] {
            if (!atEnd.isValid() && view.m_slider->GetPos() == view.m_slider->GetRangeMax())
                atEnd.start();
            return frame.soundStopped > 0;
        }));
        // The slider stood at its end for a moment before it went back.
        ASSERT_TRUE(atEnd.isValid());
        EXPECT_GE(atEnd.elapsed(), 150);
        EXPECT_FALSE(view.IsSoundPlaying());
        EXPECT_EQ(view.m_slider->GetPos(), 0);
        EXPECT_EQ(view.m_slider->GetSelEnd(), 0);
        EXPECT_EQ(view.m_nTimer, 1000u);
        ServeFor(300);
        EXPECT_EQ(frame.soundStopped, 1);

        // Played again, it starts from the beginning.
        QElapsedTimer again;
        again.start();
        view.PlaySound();
        ASSERT_TRUE(view.IsSoundPlaying());
        ServeFor(250);
        EXPECT_LE(view.m_slider->GetPos(), StepsPlayedAtMost(again));
        view.StopSound();
        EXPECT_TRUE(ui.beeps.empty());
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
}

TEST_F(DetailMedia, MidiPlaysToItsEnd)
{
    CDetailView& view = ShowRecord(SoundRecord(fixtures::Midi(), fixtures::kMidiMs));
    ASSERT_TRUE(view.m_bSoundLoaded);
    EXPECT_EQ(view.m_slider->GetRangeMax(), fixtures::kMidiMs / 100 - 1);
    view.PlaySound();
    ASSERT_TRUE(view.IsSoundPlaying());
    ASSERT_TRUE(ServeUntil([&] { return frame.soundStopped > 0; }));
    EXPECT_FALSE(view.IsSoundPlaying());
    EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(DetailMedia, SoundStateTable)
{
    CDetailView& view = ShowRecord(SoundRecord(fixtures::Wav(), fixtures::kWavMs));
    // Stop and Pause do nothing while stopped.
    view.StopSound();
    view.PauseSound();
    EXPECT_FALSE(view.IsSoundPlaying());
    EXPECT_FALSE(view.IsSoundPaused());

    view.PlaySound();
    ASSERT_TRUE(ServeUntil([&] { return view.m_slider->GetPos() >= 4; }));
    view.PauseSound();
    EXPECT_TRUE(view.IsSoundPlaying());
    EXPECT_TRUE(view.IsSoundPaused());
    EXPECT_EQ(view.m_nTimer, 1000u);
    const int nPausedAt = view.m_slider->GetPos();
    ServeFor(400);
    EXPECT_EQ(view.m_slider->GetPos(), nPausedAt);

    // Play while paused resumes where it stood.
    view.PlaySound();
    EXPECT_FALSE(view.IsSoundPaused());
    ServeFor(250);
    EXPECT_GE(view.m_slider->GetPos(), nPausedAt);

    // Pause, then Pause again: resumes too.
    view.PauseSound();
    EXPECT_TRUE(view.IsSoundPaused());
    view.PauseSound();
    EXPECT_FALSE(view.IsSoundPaused());
    EXPECT_EQ(view.m_nTimer, 1u);

    // Play while playing starts again from the beginning.
    ASSERT_TRUE(ServeUntil([&] { return view.m_slider->GetPos() >= 8; }));
    QElapsedTimer again;
    again.start();
    view.PlaySound();
    ServeFor(250);
    EXPECT_LE(view.m_slider->GetPos(), StepsPlayedAtMost(again));

    view.StopSound();
    EXPECT_FALSE(view.IsSoundPlaying());
    EXPECT_EQ(view.m_slider->GetPos(), 0);
    EXPECT_EQ(view.m_nTimer, 1000u);
    ServeFor(300);
    EXPECT_EQ(view.m_slider->GetPos(), 0);
    EXPECT_EQ(frame.soundStopped, 0);
    EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(DetailMedia, SoundSeeksAndStepsWithTheSlider)
{
    CDetailView& view = ShowRecord(SoundRecord(fixtures::Wav(), fixtures::kWavMs));
    view.PlaySound();
    view.PauseSound();
    // Stepping moves by the slider's line and sets the start there.
    const int nLine = view.m_slider->GetLineSize();
    view.m_slider->SetPos(6);
    view.StepForwardSound();
    EXPECT_EQ(view.m_slider->GetPos(), 6 + nLine);
    EXPECT_EQ(view.m_mci.m_mciPlay.dwFrom, DWORD((6 + nLine) * 100));
    view.StepBackSound();
    view.StepBackSound();
    EXPECT_EQ(view.m_slider->GetPos(), std::max(0, 6 - nLine));
    view.PlaySound(); // resumes from the slider's place
    ServeFor(250);
    EXPECT_GE(view.m_slider->GetPos(), std::max(0, 6 - nLine));
    view.StopSound();
    // Back never goes below 0, forward never past the end.
    view.m_slider->SetPos(0);
    view.StepBackSound();
    EXPECT_EQ(view.m_slider->GetPos(), 0);
    view.m_slider->SetPos(view.m_slider->GetRangeMax());
    view.StepForwardSound();
    EXPECT_EQ(view.m_slider->GetPos(), view.m_slider->GetRangeMax());
}

TEST_F(DetailMedia, VideoPlaysToItsEndAndStandsAtItsFirstFrameAgain)
{
    for (const bool facts : {true, false}) {
        SCOPED_TRACE(facts);
        frame.videoStopped = 0;
        CDetailView& view = ShowRecord(VideoRecord(fixtures::Avi(), facts));
        ASSERT_TRUE(view.m_bVideoLoaded);
        EXPECT_TRUE(view.m_video->isVisible());
        EXPECT_EQ(view.m_nVideoWidth, fixtures::kVideoWidth);
        EXPECT_EQ(view.m_slider->GetRangeMax(), fixtures::kAviFrames - 1);
        // Centred over the control strip, at its own size.
        EXPECT_EQ(view.m_video->geometry(), QRect((400 - 160) / 2, (275 - 120) / 2, 160, 120));
        EXPECT_EQ(frame.windowTitle(), QStringLiteral("ball.avi"));

        view.PlayVideo();
        EXPECT_TRUE(view.IsVideoPlaying());
        ASSERT_TRUE(ServeUntil([&] { return view.m_slider->GetPos() >= 5; }));
        EXPECT_EQ(view.m_slider->GetSelEnd(), view.m_slider->GetPos());
        if (facts)
            Screenshot(frame, "video_playing");
        ASSERT_TRUE(ServeUntil([&] { return frame.videoStopped > 0; }));
        EXPECT_FALSE(view.IsVideoPlaying());
        EXPECT_EQ(view.m_slider->GetPos(), 0);
        EXPECT_EQ(view.m_nTimer, 1000u);
        EXPECT_EQ(view.m_video->GetPosition(), 0);
        EXPECT_EQ(view.m_video->GetError(), 0);
        // And it plays again from its start.
        view.PlayVideo();
        EXPECT_TRUE(view.IsVideoPlaying());
        view.StopVideo();
        EXPECT_TRUE(ui.beeps.empty());
    }
}

TEST_F(DetailMedia, VideoStateTableAndSeeking)
{
    CDetailView& view = ShowRecord(VideoRecord(fixtures::Avi(), true));
    view.StopVideo();
    view.PauseVideo();
    EXPECT_FALSE(view.IsVideoPlaying());

    view.PlayVideo();
    ASSERT_TRUE(ServeUntil([&] { return view.m_slider->GetPos() >= 3; }));
    view.PauseVideo();
    EXPECT_TRUE(view.IsVideoPaused());
    const long nPausedAt = view.m_video->GetPosition();
    ServeFor(300);
    EXPECT_EQ(view.m_video->GetPosition(), nPausedAt);
    view.PlayVideo(); // resumes
    EXPECT_FALSE(view.IsVideoPaused());
    ServeFor(250);
    EXPECT_GE(view.m_video->GetPosition(), nPausedAt);

    // Play while playing restarts.
    QElapsedTimer again;
    again.start();
    view.PlayVideo();
    EXPECT_LE(view.m_video->GetPosition(), StepsPlayedAtMost(again));

    // Stop rewinds; Play then starts from the first frame, even after a
    // seek while playing.
    view.m_slider->SetPos(15);
    view.StepBackVideo();
    view.StopVideo();
    EXPECT_FALSE(view.IsVideoPlaying());
    EXPECT_EQ(view.m_slider->GetPos(), 0);
    again.restart();
    view.PlayVideo();
    EXPECT_LE(view.m_video->GetPosition(), StepsPlayedAtMost(again));
    view.StopVideo();

    // A seek while stopped shows that frame and plays from it.
    const int nLine = view.m_slider->GetLineSize();
    view.m_slider->SetPos(10);
    view.StepForwardVideo();
    EXPECT_EQ(view.m_video->GetPosition(), 10 + nLine);
    view.PlayVideo();
    EXPECT_GE(view.m_video->GetPosition(), 10 + nLine);
    view.StopVideo();
    EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(DetailMedia, VideoKeepsItsSizeWhereItFitsAndShrinksWhereNot)
{
    struct Case {
        QSize view;
        QRect video;
    };
    // The area is the view less the 25-pixel strip; 160 x 120 video.
    const Case cases[] = {
        {{400, 300}, {120, 77, 160, 120}},
        {{200, 300}, {20, 77, 160, 120}},
        {{120, 200}, {0, 42, 120, 90}},  // too wide: the width limits
        {{120, 100}, {10, 0, 100, 75}},  // then still too high: the height limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.width());
        CDetailView& view = ShowRecord(VideoRecord(fixtures::Avi(), true), c.view);
        ASSERT_TRUE(view.m_bVideoLoaded);
        EXPECT_EQ(view.m_video->geometry(), c.video);
        // Resizing lays it out again.
        frame.resize(c.view + QSize(100, 100));
        view.resize(c.view + QSize(100, 100));
        QApplication::processEvents();
        EXPECT_TRUE(view.viewport()->rect().contains(view.m_video->geometry()));
    }
}

TEST_F(DetailMedia, BrokenAndMissingMediaAreReportedAndNeverPlay)
{
    struct Case {
        const char* what;
        Record record;
        QString note;
        bool card;
    };
    const QByteArray thumb = ThumbnailBlob(64, 48);
    const Case cases[] = {
        {"video, no facts, broken", VideoRecord(fixtures::Garbage("broken.avi"), false), kNoteVideo, true},
        {"video, facts, missing", VideoRecord(fixtures::Missing("gone.avi"), true, thumb), kNoteThumbnail, false},
        {"video, facts, broken", VideoRecord(fixtures::Garbage("broken2.mpg"), true, thumb), kNoteThumbnail, false},
        {"video, other kind of file", VideoRecord(fixtures::Wav(), false), kNoteVideo, true},
        {"sound, no facts, broken", SoundRecord(fixtures::Garbage("broken.wav"), -1), kNoteSound, true},
        {"sound, facts, broken", SoundRecord(fixtures::Garbage("broken.mid"), 1000), kNoteSound, true},
        {"sound, facts, missing", SoundRecord(fixtures::Missing("gone.wav"), 1000), kNoteSoundMissing, true},
        {"sound, other kind of file", SoundRecord(fixtures::Avi(), 1000), kNoteSound, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        CDetailView& view = ShowRecord(c.record);
        EXPECT_EQ(ui.beeps.size(), 1u);
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_TRUE(frame.windowTitle().endsWith(QStringLiteral(" (") + c.note + ")"))
            << frame.windowTitle().toStdString();
        EXPECT_FALSE(view.m_bVideoLoaded);
        EXPECT_FALSE(view.m_bSoundLoaded);
        EXPECT_FALSE(view.m_video->isVisible());
        ASSERT_TRUE(view.m_bitmap.allocated);
        EXPECT_EQ(view.m_bitmap.width, c.card ? 128 : 64);
        if (c.card && c.record.type == 3)
            Screenshot(*view.viewport(), "video_broken_card");
        view.PlayVideo();
        view.PlaySound();
        EXPECT_FALSE(view.IsVideoPlaying());
        EXPECT_FALSE(view.IsSoundPlaying());
        EXPECT_EQ(ui.beeps.size(), 3u);
    }
}

TEST_F(DetailMedia, APlayThatFailsOnALoadedMediumBeepsAndNeverShowsAsPlaying)
{
    const QString dir = testenv::MakeDir("play-fails");
    // A copy of a good file, spoilt once the view has loaded it.
    auto copyOf = [&](const QString& source, const QString& name) {
        const QString path = dir + "/" + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(source, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    };
    struct Case {
        const char* what;
        bool video;
        std::function<Record()> record;
        std::function<void(CDetailView&)> spoil;
    };
    const Case cases[] = {
        {"video whose file went away while it played, then stopped", true,
         [&] { return VideoRecord(copyOf(fixtures::Avi(), "gone.avi"), true); },
         [&](CDetailView& view) {
             view.PlayVideo();
             EXPECT_TRUE(view.IsVideoPlaying());
             EXPECT_TRUE(QFile::remove(dir + "/gone.avi"));
             view.StopVideo(); // opens the file again, which is not there
         }},
        {"sound whose file was emptied after it was loaded", false,
         [&] { return SoundRecord(copyOf(fixtures::Wav(), "emptied.wav"), fixtures::kWavMs); },
         [&](CDetailView&) { EXPECT_TRUE(QFile::resize(dir + "/emptied.wav", 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDetailView& view = ShowRecord(c.record());
        c.spoil(view);
        ASSERT_TRUE(c.video ? view.m_bVideoLoaded : view.m_bSoundLoaded);
        ui.Clear();
        c.video ? view.PlayVideo() : view.PlaySound();
        EXPECT_EQ(ui.beeps.size(), 1u);
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_FALSE(view.IsVideoPlaying() || view.IsSoundPlaying());
        EXPECT_FALSE(view.IsVideoPaused() || view.IsSoundPaused());
        EXPECT_EQ(view.m_nTimer, 1000u);
        EXPECT_EQ(view.m_slider->GetPos(), 0);
        // Nor does it start later, or tell the frame of an end.
        ServeFor(300);
        EXPECT_FALSE(view.IsVideoPlaying() || view.IsSoundPlaying());
        EXPECT_EQ(frame.videoStopped + frame.soundStopped, 0);
    }
}

TEST_F(DetailMedia, MediaShorterThanOneStepNeverStayPlaying)
{
    {
        CDetailView& view = ShowRecord(SoundRecord(ShortWav(), 50));
        ASSERT_TRUE(view.m_bSoundLoaded);
        EXPECT_EQ(view.m_slider->GetRangeMax(), 0);
        view.PlaySound();
        ASSERT_TRUE(ServeUntil([&] { return frame.soundStopped > 0; }));
        EXPECT_FALSE(view.IsSoundPlaying());
        EXPECT_EQ(view.m_nTimer, 1000u);
    }
    {
        Record r = VideoRecord(OneFrameAvi(), false);
        CDetailView& view = ShowRecord(r);
        ASSERT_TRUE(view.m_bVideoLoaded);
        EXPECT_EQ(view.m_slider->GetRangeMax(), 0);
        view.PlayVideo();
        ASSERT_TRUE(ServeUntil([&] { return frame.videoStopped > 0; }));
        EXPECT_FALSE(view.IsVideoPlaying());
    }
    EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(DetailMedia, SliderStepsFollowItsWidth)
{
    struct Case {
        int viewWidth;
        int step;
    };
    // 20 frames: a wide slider steps by 1; one too narrow for three pixels
    // still steps by at least 1 (here: the whole range at once).
    for (const Case c : {Case{800, 1}, Case{122, 19}}) {
        SCOPED_TRACE(c.viewWidth);
        CDetailView& view = ShowRecord(VideoRecord(fixtures::Avi(), true), QSize(c.viewWidth, 300));
        EXPECT_EQ(view.m_slider->GetLineSize(), c.step);
        EXPECT_EQ(view.m_slider->GetPageSize(), c.step);
        EXPECT_EQ(view.m_slider->GetTicFreq(), c.step);
    }
}

TEST_F(DetailMedia, CdTrackPlaysByTheDigitsAfterTrack)
{
    // Track 1: 0:02:00, track 2: 0:03:40, track 3: 0:02:10.
    testcd::InsertDisc({media::CdFrames(0, 2, 0), media::CdFrames(0, 3, 40), media::CdFrames(0, 2, 10)});
    const QString dir = testenv::MakeDir("cd-tracks");
    auto trackFile = [&](const QString& name) {
        QFile file(dir + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return dir + "/" + name;
    };

    CDetailView& view = ShowRecord(SoundRecord(trackFile("Track02.cda"), -1));
    ASSERT_TRUE(view.m_bSoundLoaded);
    EXPECT_TRUE(view.m_bCDAudio);
    EXPECT_EQ(view.m_nTrack, 2);
    EXPECT_EQ(view.m_slider->GetRangeMax(), 3 * 10 - 1);
    view.PlaySound();
    ASSERT_TRUE(view.IsSoundPlaying());
    int track = 0, minute = -1, second = -1;
    view.m_mci.GetPositionTMSF(&track, &minute, &second);
    EXPECT_EQ(track, 2);
    ASSERT_TRUE(ServeUntil([&] { return frame.soundStopped > 0; }));
    EXPECT_FALSE(view.IsSoundPlaying());
    EXPECT_EQ(view.m_slider->GetPos(), 0);
    EXPECT_TRUE(ui.beeps.empty());

    // A name past the disc's tracks, or without "Track", opens nothing.
    for (const QString& name : {QStringLiteral("Track12.cda"), QStringLiteral("Song02.cda")}) {
        SCOPED_TRACE(name.toStdString());
        ui.Clear();
        CDetailView& other = ShowRecord(SoundRecord(trackFile(name), -1));
        EXPECT_FALSE(other.m_bSoundLoaded);
        EXPECT_EQ(ui.beeps.size(), 1u);
        EXPECT_TRUE(frame.windowTitle().endsWith(QStringLiteral(" (") + kNoteSound + ")"));
    }
}

} // namespace
