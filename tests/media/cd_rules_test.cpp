// The CD arithmetic: TMSF and MSF packing, frames and time, where a TMSF
// position lies on a disc, and the track number a track file names.

#include "app/sound/mci_object.h"
#include "platform/media/cd_time.h"
#include "platform/media/media_player.h"

#include <gtest/gtest.h>

namespace {

using namespace media;

TEST(CdRules, TmsfAndMsfPacking)
{
    struct Case {
        BYTE t, m, s, f;
        DWORD tmsf;
    };
    const Case cases[] = {
        {3, 2, 10, 0, 0x000A0203},  // track 3 at 2:10
        {1, 0, 0, 0, 0x00000001},
        {12, 59, 59, 74, 0x4A3B3B0C},
        {99, 255, 0, 1, 0x0100FF63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmsf);
        EXPECT_EQ(TMSF(c.t, c.m, c.s, c.f), c.tmsf);
        EXPECT_EQ(MakeTMSF(c.t, c.m, c.s, c.f), c.tmsf);
        EXPECT_EQ(TMSFTrack(c.tmsf), c.t);
        EXPECT_EQ(TMSFMinute(c.tmsf), c.m);
        EXPECT_EQ(TMSFSecond(c.tmsf), c.s);
        EXPECT_EQ(TMSFFrame(c.tmsf), c.f);
        const DWORD msf = MakeMSF(c.m, c.s, c.f);
        EXPECT_EQ(msf, c.tmsf >> 8);
        EXPECT_EQ(MSFMinute(msf), c.m);
        EXPECT_EQ(MSFSecond(msf), c.s);
        EXPECT_EQ(MSFFrame(msf), c.f);
    }
    // What PlayTrackFrom(130, 3) starts from: 130 s is 2:10.
    EXPECT_EQ(TMSF(3, BYTE(130 / 60), BYTE(130 % 60), 0), MakeTMSF(3, 2, 10, 0));
}

TEST(CdRules, FramesAsMsf)
{
    struct Case {
        std::int64_t frames;
        DWORD msf;
    };
    const Case cases[] = {
        {0, MakeMSF(0, 0, 0)},
        {74, MakeMSF(0, 0, 74)},
        {75, MakeMSF(0, 1, 0)},
        {4499, MakeMSF(0, 59, 74)},
        {4500, MakeMSF(1, 0, 0)},
        {10250, MakeMSF(2, 16, 50)},
        {CdFrames(255, 59, 74), MakeMSF(255, 59, 74)},
        {CdFrames(300, 0, 0), MakeMSF(255, 59, 74)}, // beyond what MSF holds
        {-5, MakeMSF(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(CdFramesToMSF(c.frames), c.msf);
    }
    EXPECT_EQ(CdFrames(2, 16, 50), 10250);
}

TEST(CdRules, FramesAndNanosecondsRoundTrip)
{
    // A CD source stamps sector n at n * 588 samples of 44.1 kHz.
    for (std::int64_t sector : {0, 1, 74, 75, 150, 10249, 333000}) {
        const std::int64_t ns = sector * 588 * 1'000'000'000LL / 44100;
        EXPECT_EQ(NsToCdFrames(ns), sector);
        EXPECT_EQ(NsToCdFrames(CdFramesToNs(sector)), sector);
    }
}

TEST(CdRules, LocatingTmsfOnADisc)
{
    const std::vector<CdTrackFrames> disc = {{0, 150}, {150, 190}, {340, 9910}};
    EXPECT_EQ(CdDiscFrames(disc), 10250);
    struct Case {
        DWORD tmsf;
        bool found;
        int index;
        std::int64_t offset;
    };
    const Case cases[] = {
        {MakeTMSF(1, 0, 0, 0), true, 0, 0},
        {MakeTMSF(2, 0, 1, 0), true, 1, 75},
        {MakeTMSF(2, 0, 2, 50), true, 1, 190},  // past the track's end: held to it
        {MakeTMSF(3, 2, 10, 0), true, 2, 9750},
        {MakeTMSF(0, 0, 0, 0), false, 0, 0},    // no track 0
        {MakeTMSF(4, 0, 0, 0), false, 0, 0},    // not on this disc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmsf);
        int index = -1;
        std::int64_t offset = -1;
        ASSERT_EQ(CdLocateTMSF(disc, c.tmsf, index, offset), c.found);
        if (c.found) {
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(offset, c.offset);
        }
    }
    EXPECT_EQ(CdTMSFAt(2, 9835), MakeTMSF(3, 2, 11, 10));
    EXPECT_EQ(CdTMSFAt(0, 0), MakeTMSF(1, 0, 0, 0));
}

TEST(CdRules, TrackTableFromTheDiscsTimes)
{
    auto ns = [](std::int64_t sector) { return sector * 588 * 1'000'000'000LL / 44100; };
    const std::vector<CdTrackSpan> spans = {{ns(0), ns(150)}, {ns(150), ns(340)}, {ns(340), ns(10250)}};
    const std::vector<CdTrackFrames> table = CdTrackTable(spans);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].start, 150);
    EXPECT_EQ(table[1].length, 190);
    EXPECT_EQ(table[2].length, 9910);
}

TEST(CdRules, TrackNumberFromTheDigitsAfterTrack)
{
    struct Case {
        const char* path;
        int track;
    };
    const Case cases[] = {
        {"Track03.cda", 3},
        {"Track12.cda", 12},
        {"/media/cd/Track07.cda", 7},
        {"My Track05.cda", 5},        // "Track" need not open the name
        {"Track1.cda", 1},
        {"Track100.cda", 100},
        {"Track.cda", -1},            // no digits
        {"Tracks 02.cda", -1},
        {"track03.cda", -1},          // the word as the disc writes it
        {"Song.cda", -1},
        {"/music/Track09/Song.cda", -1}, // a folder's name does not count
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CdTrackFromFileName(QString::fromUtf8(c.path)), c.track);
    }
}

} // namespace
