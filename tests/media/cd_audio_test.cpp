// The sound device wrapper on the audio CD, played for real from a test disc
// of silent tracks: track count and lengths, the track-end rule, plays of a
// track with their notification, positions in TMSF.

#include "app/sound/mci_object.h"
#include "platform/media/cd_time.h"
#include "tests/media/notify_window.h"
#include "tests/media/test_cd_source.h"
#include "tests/support/ui_recorder.h"

#include <gtest/gtest.h>

namespace {

using media::CdFrames;
using media::MakeMSF;

// Opens the sound device on a test disc of three silent tracks before each test. A second has 75
// frames, so the tracks are 150, 190 and 9910 frames long, 10250 in all.
class CdAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Track 1: 0:02:00, track 2: 0:02:40, track 3: 2:12:10; disc 2:16:50.
        testcd::InsertDisc({CdFrames(0, 2, 0), CdFrames(0, 2, 40), CdFrames(2, 12, 10)});
        ASSERT_TRUE(mci.OpenDevice(QStringLiteral("cdaudio")));
    }

    // Members are destroyed in reverse order, so the recorder outlives the device and still
    // catches a message shown while that closes.
    UiRecorder ui;
    CMCIObject mci;
    NotifyWindow wnd;
};

TEST_F(CdAudio, TracksAndLengths)
{
    EXPECT_NE(mci.m_mciOpen.wDeviceID, 0u);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_TIME_FORMAT), MCI_FORMAT_TMSF);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_NUMBER_OF_TRACKS), 3u);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_LENGTH), MakeMSF(2, 16, 50));
    struct Case {
        int track, minute, second;
    };
    // Lengths come in whole seconds with the frames dropped: track 2 lasts 0:02:40 and gives 2
    // seconds.
    for (const Case c : {Case{1, 0, 2}, Case{2, 0, 2}, Case{3, 2, 12}}) {
        int minute = -1, second = -1;
        mci.GetTrackLength(c.track, &minute, &second);
        EXPECT_EQ(minute, c.minute) << c.track;
        EXPECT_EQ(second, c.second) << c.track;
    }
    int track = -1, minute = -1, second = -1;
    mci.GetPositionTMSF(&track, &minute, &second);
    EXPECT_EQ(track, 1);
    EXPECT_EQ(minute, 0);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(CdAudio, SetTrackPositionStoresTheStartAndTheTrackEnd)
{
    // The stored end, 0:02:50, is frame 200 of a track with 190 frames. A position past a track's
    // end is held to that end, so the play still stops within track 2.
    mci.SetTrackPosition(2, 0, 1);
    EXPECT_EQ(mci.m_mciPlay.dwFrom, TMSF(2, 0, 1, 0));
    // Minutes and seconds of track 2's length, frames of the disc's length.
    EXPECT_EQ(mci.m_mciPlay.dwTo, TMSF(2, 0, 2, 50));
}

TEST_F(CdAudio, PlayTrackPlaysFromTheStoredStartToTheTrackEndAndNotifiesOnce)
{
    // PlayTrack starts from the position stored here, so this call has to come first.
    mci.SetTrackPosition(2, 0, 1);
    mci.PlayTrack(2, &wnd);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_MODE), MCI_MODE_PLAY);
    int track = -1, minute = -1, second = -1;
    mci.GetPositionTMSF(&track, &minute, &second);
    EXPECT_EQ(track, 2);
    EXPECT_EQ(minute, 0);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(ServeUntil([&] { return !wnd.received.empty(); }));
    // Keeps serving messages a little longer, so that a second notification would be seen.
    ServeFor(200);
    ASSERT_EQ(wnd.received.size(), 1u);
    EXPECT_EQ(wnd.received[0].message, MM_MCINOTIFY);
    EXPECT_EQ(wnd.received[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_EQ(wnd.received[0].lParam, LPARAM(mci.m_mciOpen.wDeviceID));
    mci.GetPositionTMSF(&track, &minute, &second);
    EXPECT_EQ(track, 2); // stopped at the end of track 2, not in track 3
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(CdAudio, PlayTrackFromSecondsStartsInsideTheTrack)
{
    // 130 seconds are split into 130 / 60 = 2 minutes and 130 % 60 = 10 seconds. From there to the
    // track's end is a little over two seconds of real play.
    mci.PlayTrackFrom(130, 3, &wnd);
    EXPECT_EQ(mci.m_mciPlay.dwFrom, TMSF(3, 2, 10, 0));
    EXPECT_EQ(mci.m_mciPlay.dwTo, TMSF(3, 2, 12, 50));
    int track = -1, minute = -1, second = -1;
    mci.GetPositionTMSF(&track, &minute, &second);
    EXPECT_EQ(track, 3);
    EXPECT_EQ(minute, 2);
    EXPECT_EQ(second, 10);
    ASSERT_TRUE(ServeUntil([&] { return !wnd.received.empty(); }));
    EXPECT_EQ(wnd.Count(MM_MCINOTIFY), 1);
    EXPECT_EQ(wnd.received[0].wParam, WPARAM(MCI_NOTIFY_SUCCESSFUL));
}

TEST_F(CdAudio, StopAndPauseKeepTheTrackAndPostNothing)
{
    mci.PlayTrackFrom(0, 1, &wnd);
    // Waits until the play is inside the second second, so that the position kept after the pause
    // differs from the track's start.
    ASSERT_TRUE(ServeUntil([&] {
        int t = 0, m = 0, s = 0;
        mci.GetPositionTMSF(&t, &m, &s);
        return s >= 1;
    }));
    EXPECT_EQ(mci.Pause(), 0u);
    EXPECT_EQ(mci.GetStatus(MCI_STATUS_MODE), MCI_MODE_PAUSE);
    mci.Stop();
    // At most one second of the track was left, so a play that had gone on would have ended and
    // posted its notification by now.
    ServeFor(1500); // past the end of track 1
    EXPECT_TRUE(wnd.received.empty());
    int track = -1, minute = -1, second = -1;
    mci.GetPositionTMSF(&track, &minute, &second);
    EXPECT_EQ(track, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(CdAudio, AskingForATrackNotOnTheDiscShowsTheErrorOnce)
{
    int minute = -1, second = -1;
    mci.GetTrackLength(9, &minute, &second);
    // A failed query sets both results to 0 and does not leave the caller's -1 in place.
    EXPECT_EQ(minute, 0);
    EXPECT_EQ(second, 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0], MciErrorText(MCIERR_OUTOFRANGE));
    EXPECT_EQ(ui.boxTypes[0], UINT(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(CdAudio, TheSoundLengthOfATrackFile)
{
    // As the catalogue reads a track file's play time.
    const int track = CdTrackFromFileName(QStringLiteral("/media/cdrom/Track03.cda"));
    ASSERT_EQ(track, 3);
    int minute = 0, second = 0;
    mci.GetTrackLength(track, &minute, &second);
    // 2 * 60000 + 12 * 1000 = 132000 ms; the track's last 10 frames are not counted.
    EXPECT_EQ(minute * 60000 + second * 1000, 132000);
}

} // namespace
