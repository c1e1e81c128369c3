// The sound device wrapper on real files: wave and MIDI lengths, plays that
// end with exactly one completion message, stop and pause, files that do not
// open, and the error box of status queries.

#include "app/sound/mci_object.h"
#include "platform/media/mci_types.h"
#include "tests/media/media_fixtures.h"
#include "tests/media/notify_window.h"
#include "tests/support/ui_recorder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// One row of the table behind the SoundFiles tests. The file is kept as a function and not as a
// path, so filling the static table writes nothing to disk; a fixture is made when a test first
// calls file().
struct SoundCase {
    const char* name;
    QString (*file)();
    BOOL midi;
    // The length that GetLength must report, and also the position at which a play must end.
    int lengthMs;
    int toleranceMs;
};

// Wave lengths come from the sample count and are exact to the millisecond;
// a MIDI file's length is the time of its last event, within 20 ms.
const SoundCase kSounds[] = {
    {"Wave1500msWithin2ms", fixtures::Wav, FALSE, fixtures::kWavMs, 2},
    {"Midi1000msWithin20ms", fixtures::Midi, TRUE, fixtures::kMidiMs, 20},
};

// Adds no members to the gtest base. Each test makes its own CMCIObject, so no open device or play
// carries over into the next.
class SoundFiles : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFiles, OpensWithLengthInMillisecondsAndStandsStoppedAtZero)
{
    const SoundCase& c = GetParam();
    UiRecorder ui;
    CMCIObject mci;
    ASSERT_TRUE(mci.OpenFile(c.file(), c.midi));
    // Zero is the id of an object with nothing open, as the failure tests below check, so any
    // other value marks an open device.
    EXPECT_NE(mci.m_mciOpen.wDeviceID, 0u);
    EXPECT_EQ(mci.m_mciOpen.lpstrElementName, c.file());
    EXPECT_NEAR(double(mci.GetLength()), c.lengthMs, c.toleranceMs);
    EXPECT_EQ(mci.GetPosition(), 0u);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_MODE), MCI_MODE_STOP);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_TIME_FORMAT), MCI_FORMAT_MILLISECONDS);
    // Checked last so that it covers the open and all the queries above: none of them may raise a
    // message box.
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_P(SoundFiles, PlayToTheEndPostsOneSuccessfulNotification)
{
    const SoundCase& c = GetParam();
    CMCIObject mci;
    NotifyWindow wnd;
    ASSERT_TRUE(mci.OpenFile(c.file(), c.midi));
    mci.Play(0, &wnd);
    EXPECT_EQ(mci.m_mciPlay.dwCallback, &wnd);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_MODE), MCI_MODE_PLAY);
    ASSERT_TRUE(ServeUntil([&] { return !wnd.received.empty(); }));
    ServeFor(300); // nothing else may follow
    // Fatal on purpose, because the lines below index received[0].
    ASSERT_EQ(wnd.received.size(), 1u);
    EXPECT_EQ(wnd.received[0].message, MM_MCINOTIFY);
    EXPECT_EQ(wnd.received[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    // The message names its device by id, which lets one window tell several devices apart.
    EXPECT_EQ(wnd.received[0].lParam, LPARAM(mci.m_mciOpen.wDeviceID));
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_MODE), MCI_MODE_STOP);
    // The end position gets 50 ms more room than the length: 1500 give or take 52 ms for the wave,
    // 1000 give or take 70 ms for the MIDI file.
    EXPECT_NEAR(double(mci.GetPosition()), c.lengthMs, c.toleranceMs + 50);
}

TEST_P(SoundFiles, StopEndsThePlayWithoutNotification)
{
    const SoundCase& c = GetParam();
    CMCIObject mci;
    NotifyWindow wnd;
    ASSERT_TRUE(mci.OpenFile(c.file(), c.midi));
    mci.Play(0, &wnd);
    // Lets the play get under way, so that the stop meets a running device. Both files are far
    // longer than 200 ms.
    ASSERT_TRUE(ServeUntil([&] { return mci.GetPosition() >= 200; }));
    mci.Stop();
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_MODE), MCI_MODE_STOP);
    const DWORD stoppedAt = mci.GetPosition();
    // Shows that the stop cut the play short and that it had not run out by itself.
    EXPECT_LT(stoppedAt, DWORD(c.lengthMs));
    ServeFor(c.lengthMs + 300); // well past where the end would have been
    EXPECT_TRUE(wnd.received.empty());
    EXPECT_EQ(mci.GetPosition(), stoppedAt);
}

TEST_P(SoundFiles, PauseHoldsThePositionAndResumeGoesOnFromTheStoredStart)
{
    const SoundCase& c = GetParam();
    UiRecorder ui;
    CMCIObject mci;
    NotifyWindow wnd;
    ASSERT_TRUE(mci.OpenFile(c.file(), c.midi));
    mci.Play(0, &wnd);
    ASSERT_TRUE(ServeUntil([&] { return mci.GetPosition() >= 300; }));
    EXPECT_EQ(mci.Pause(), 0u);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_MODE), MCI_MODE_PAUSE);
    const DWORD pausedAt = mci.GetPosition();
    ServeFor(300);
    EXPECT_EQ(mci.GetPosition(), pausedAt);
    EXPECT_TRUE(wnd.received.empty());

    // Resume takes no position of its own, so the paused one has to be stored before the call.
    mci.SetFrom(pausedAt);
    mci.Resume(&wnd);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_MODE), MCI_MODE_PLAY);
    // The 5 ms of slack is added on the left to avoid subtracting from an unsigned value. After a
    // pause at 300, positions from 295 up pass, while a restart at 0 fails.
    EXPECT_GE(mci.GetPosition() + 5, pausedAt); // not back at the start
    ASSERT_TRUE(ServeUntil([&] { return !wnd.received.empty(); }));
    ServeFor(200);
    ASSERT_EQ(wnd.received.size(), 1u);
    EXPECT_EQ(wnd.received[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// The row's name becomes the last part of the test name, so names must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Media, SoundFiles, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MciObject, PlayFromAPositionStartsThere)
{
    CMCIObject mci;
    NotifyWindow wnd;
    ASSERT_TRUE(mci.OpenFile(fixtures::Wav(), FALSE));
    mci.Play(1000, &wnd);
    EXPECT_EQ(mci.m_mciPlay.dwFrom, 1000u);
    // Allows 5 ms of slack below the 1000 asked for. About 500 ms of the wave are left to play
    // from there.
    EXPECT_GE(mci.GetPosition(), 995u);
    ASSERT_TRUE(ServeUntil([&] { return !wnd.received.empty(); }));
    EXPECT_EQ(wnd.Count(MM_MCINOTIFY), 1);
}

TEST(MciObject, PlayWithoutWindowPostsNothingAndANewPlayReplacesTheOld)
{
    CMCIObject mci;
    NotifyWindow first;
    NotifyWindow second;
    ASSERT_TRUE(mci.OpenFile(fixtures::Wav(), FALSE));
    mci.Play(0, &first);
    ASSERT_TRUE(ServeUntil([&] { return mci.GetPosition() >= 100; }));
    // From 1200 about 300 ms of the 1500 remain, so the second play ends soon.
    mci.Play(1200, &second); // restart near the end: the first play is over
    ASSERT_TRUE(ServeUntil([&] { return !second.received.empty(); }));
    ServeFor(200);
    // NotifyWindow records every message it gets, so an empty list rules out a notice of any kind
    // for the replaced play, not just a successful one.
    EXPECT_TRUE(first.received.empty());
    EXPECT_EQ(second.Count(MM_MCINOTIFY), 1);

    mci.Play(1300, nullptr);
    // With no window to wait on, the end of the play can only be seen by polling the mode.
    ASSERT_TRUE(ServeUntil([&] { return mci.GetStatus(MCI_STATUS_MODE) == MCI_MODE_STOP; }));
    ServeFor(100);
    // Still one message: a play without a window does not fall back on the window of the play
    // before it.
    EXPECT_EQ(second.Count(MM_MCINOTIFY), 1);
}

TEST(MciObject, FilesThatDoNotOpenLeaveTheObjectClosedAndSilent)
{
    const QString files[] = {
        fixtures::Missing(QStringLiteral("gone.wav")),
        fixtures::Garbage(QStringLiteral("noise.wav")),
        fixtures::Garbage(QStringLiteral("noise.mid")),
        fixtures::Avi(), // no sound device plays this extension
    };
    // Recorder, object and window are new for each file, so a box, beep or message is charged to
    // the file that caused it.
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        UiRecorder ui;
        CMCIObject mci;
        NotifyWindow wnd;
        // Only noise.mid is opened as MIDI; the other three go to the wave side.
        EXPECT_FALSE(mci.OpenFile(file, file.endsWith(QLatin1String(".mid"))));
        EXPECT_EQ(mci.m_mciOpen.wDeviceID, 0u);
        mci.Play(0, &wnd);
        EXPECT_EQ(mci.GetStatus(MCI_STATUS_MODE), 0u); // never playing
        EXPECT_EQ(mci.GetLength(), 0u);
        ServeFor(200);
        EXPECT_TRUE(wnd.received.empty());
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_TRUE(ui.beeps.empty());
    }
}

TEST(MciObject, AFailedOpenClosesTheDeviceOpenBefore)
{
    CMCIObject mci;
    ASSERT_TRUE(mci.OpenFile(fixtures::Wav(), FALSE));
    // The old device is given up even though no new one takes its place. An id and a length of 0
    // show that later calls no longer reach the wave opened first.
    EXPECT_FALSE(mci.OpenFile(fixtures::Missing(QStringLiteral("gone.wav")), FALSE));
    EXPECT_EQ(mci.m_mciOpen.wDeviceID, 0u);
    EXPECT_EQ(mci.GetLength(), 0u);
}

TEST(MciObject, OpeningAgainReplacesTheDevice)
{
    CMCIObject mci;
    ASSERT_TRUE(mci.OpenFile(fixtures::Wav(), FALSE));
    const UINT firstId = mci.m_mciOpen.wDeviceID;
    ASSERT_TRUE(mci.OpenFile(fixtures::Midi(), TRUE));
    EXPECT_NE(mci.m_mciOpen.wDeviceID, firstId);
    EXPECT_NEAR(double(mci.GetLength()), fixtures::kMidiMs, 20);
    // The TRUE passed to OpenFile chooses the sequencer device.
    EXPECT_EQ(mci.m_mciOpen.lpstrDeviceType, QStringLiteral("sequencer"));
}

TEST(MciObject, EveryOperationOnAClosedObjectIsHarmless)
{
    UiRecorder ui;
    CMCIObject mci;
    NotifyWindow wnd;
    mci.Play(0, &wnd);
    mci.Resume(&wnd);
    mci.PlayTrack(1, &wnd);
    mci.PlayTrackFrom(130, 3, &wnd);
    mci.SetTrackPosition(3, 2, 10);
    EXPECT_EQ(mci.m_mciPlay.dwFrom, 0u); // only when open
    EXPECT_EQ(mci.Pause(), 0u);
    mci.Stop();
    EXPECT_EQ(mci.GetPosition(), 0u);
    EXPECT_EQ(mci.GetLength(), 0u);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_LENGTH, 1), 0u);
    // The start values make a call that writes nothing visible: untouched, the three would add up
    // to -3 and not 0.
    int track = -1, minute = -1, second = -1;
    mci.GetPositionTMSF(&track, &minute, &second);
    EXPECT_EQ(track + minute + second, 0);
    mci.GetTrackLength(1, &minute, &second);
    EXPECT_EQ(minute + second, 0);
    mci.Close();
    mci.Close();
    ServeFor(100);
    EXPECT_TRUE(wnd.received.empty());
    EXPECT_TRUE(ui.boxes.isEmpty());

    // The same double close once more, now on an object that was really open: the first call
    // closes the device and the second finds nothing to close.
    ASSERT_TRUE(mci.OpenFile(fixtures::Wav(), FALSE));
    mci.Close();
    mci.Close();
    EXPECT_EQ(mci.m_mciOpen.wDeviceID, 0u);
    EXPECT_EQ(mci.GetLength(), 0u);
}

TEST(MciObject, AFailingStatusQueryShowsItsTextOnceAndAnswersZero)
{
    UiRecorder ui;
    CMCIObject mci;
    ASSERT_TRUE(mci.OpenFile(fixtures::Wav(), FALSE));
    // A wave file has no tracks to ask about.
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_LENGTH, 2), 0u);
    // Fatal, because the text and type of the box are read by index below.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0], MciErrorText(MCIERR_UNSUPPORTED_FUNCTION));
    EXPECT_FALSE(ui.boxes[0].isEmpty());
    EXPECT_EQ(ui.boxTypes[0], UINT(MB_OK | MB_ICONEXCLAMATION));
    // GetLength and GetPosition stay silent.
    EXPECT_GT(mci.GetLength(), 0u);
    EXPECT_EQ(ui.boxes.size(), 1);
}

TEST(MciObject, CdAudioWithoutADriveFailsSilently)
{
    // With a drive present the open could succeed, and the test would then say nothing about the
    // failure.
    if (QFileInfo::exists(QStringLiteral("/dev/cdrom")) || QFileInfo::exists(QStringLiteral("/dev/sr0")))
        GTEST_SKIP() << "a CD drive is attached";
    UiRecorder ui;
    CMCIObject mci;
    EXPECT_FALSE(mci.OpenDevice(QStringLiteral("cdaudio")));
    EXPECT_EQ(mci.m_mciOpen.wDeviceID, 0u);
    // Another device type that cannot be opened, which must fail just as quietly.
    EXPECT_FALSE(mci.OpenDevice(QStringLiteral("videodisc")));
    int minute = -1, second = -1;
    mci.GetTrackLength(1, &minute, &second);
    EXPECT_EQ(minute + second, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

} // namespace
