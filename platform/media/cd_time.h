#pragma once
// Time on an audio CD: 75 frames (sectors) a second, positions packed into
// one DWORD as the CD audio device reports them. TMSF holds the track in the
// low byte, then minutes, seconds and frames; MSF holds minutes in the low
// byte, then seconds and frames.

#include "platform/core/wintypes.h"

#include <cstdint>
#include <vector>

namespace media {

struct CdTrackSpan;

constexpr int kCdFramesPerSecond = 75;

constexpr DWORD MakeTMSF(BYTE track, BYTE minute, BYTE second, BYTE frame)
{
    return DWORD(track) | (DWORD(minute) << 8) | (DWORD(second) << 16) | (DWORD(frame) << 24);
}
constexpr BYTE TMSFTrack(DWORD tmsf) { return BYTE(tmsf & 0xFF); }
constexpr BYTE TMSFMinute(DWORD tmsf) { return BYTE((tmsf >> 8) & 0xFF); }
constexpr BYTE TMSFSecond(DWORD tmsf) { return BYTE((tmsf >> 16) & 0xFF); }
constexpr BYTE TMSFFrame(DWORD tmsf) { return BYTE((tmsf >> 24) & 0xFF); }

constexpr DWORD MakeMSF(BYTE minute, BYTE second, BYTE frame)
{
    return DWORD(minute) | (DWORD(second) << 8) | (DWORD(frame) << 16);
}
constexpr BYTE MSFMinute(DWORD msf) { return BYTE(msf & 0xFF); }
constexpr BYTE MSFSecond(DWORD msf) { return BYTE((msf >> 8) & 0xFF); }
constexpr BYTE MSFFrame(DWORD msf) { return BYTE((msf >> 16) & 0xFF); }

// A count of frames as MSF (minutes stop at 255).
DWORD CdFramesToMSF(std::int64_t frames);
// Minutes, seconds and frames of an offset, in frames.
std::int64_t CdFrames(int minute, int second, int frame);

// Between nanoseconds and frames (to the nearest frame).
std::int64_t NsToCdFrames(std::int64_t ns);
std::int64_t CdFramesToNs(std::int64_t frames);

// A disc's tracks in frames.
struct CdTrackFrames {
    std::int64_t start = 0;  // from the start of the disc
    std::int64_t length = 0;
};
std::vector<CdTrackFrames> CdTrackTable(const std::vector<CdTrackSpan>& spans);

// The length of the whole disc: from the first track's start to the last
// track's end.
std::int64_t CdDiscFrames(const std::vector<CdTrackFrames>& tracks);

// Where a TMSF position lies: the track's index (0-based) and the offset
// into that track in frames, held to the track's length. False when the
// track is not on the disc.
bool CdLocateTMSF(const std::vector<CdTrackFrames>& tracks, DWORD tmsf, int& index, std::int64_t& offset);

// The TMSF of an offset into a track (index 0-based).
DWORD CdTMSFAt(int index, std::int64_t offset);

} // namespace media
