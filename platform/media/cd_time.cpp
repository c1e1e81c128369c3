/*
 * Converts between nanoseconds, CD frames and the packed MSF and TMSF forms, and maps packed
 * positions onto a track table. The table is built from the player's spans first; the disc length
 * and the track lookup then work on it in whole frames. The functions keep no state.
 */
#include "platform/media/cd_time.h"

#include "platform/media/media_player.h"

#include <algorithm>

namespace media {

// Negative counts become 0. For example 10000 frames are 2 minutes (9000), leaving 1000, which is
// 13 seconds and 25 frames.
DWORD CdFramesToMSF(std::int64_t frames)
{
    frames = std::max<std::int64_t>(0, frames);
    const std::int64_t minutes = std::min<std::int64_t>(255, frames / (60 * kCdFramesPerSecond));
    const std::int64_t rest = frames - minutes * 60 * kCdFramesPerSecond;
    if (rest >= 60 * kCdFramesPerSecond) // past 255 minutes: the most MSF can say
        return MakeMSF(255, 59, kCdFramesPerSecond - 1);
    return MakeMSF(BYTE(minutes), BYTE(rest / kCdFramesPerSecond), BYTE(rest % kCdFramesPerSecond));
}

std::int64_t CdFrames(int minute, int second, int frame)
{
    return (std::int64_t(minute) * 60 + second) * kCdFramesPerSecond + frame;
}

std::int64_t NsToCdFrames(std::int64_t ns)
{
    if (ns <= 0)
        return 0;
    // Adding half the divisor rounds to the nearest frame. This also undoes the truncation in
    // CdFramesToNs: frame 1 becomes 13333333 ns and comes back as 1.
    return (ns * kCdFramesPerSecond + 500'000'000) / 1'000'000'000;
}

std::int64_t CdFramesToNs(std::int64_t frames)
{
    return frames * 1'000'000'000 / kCdFramesPerSecond;
}

std::vector<CdTrackFrames> CdTrackTable(const std::vector<CdTrackSpan>& spans)
{
    std::vector<CdTrackFrames> tracks;
    tracks.reserve(spans.size());
    for (const CdTrackSpan& span : spans) {
        const std::int64_t start = NsToCdFrames(span.startNs);
        // Both ends are rounded before subtracting, so tracks that share a boundary in nanoseconds
        // also share it in frames.
        tracks.push_back({start, std::max<std::int64_t>(0, NsToCdFrames(span.stopNs) - start)});
    }
    return tracks;
}

std::int64_t CdDiscFrames(const std::vector<CdTrackFrames>& tracks)
{
    if (tracks.empty())
        return 0;
    return tracks.back().start + tracks.back().length - tracks.front().start;
}

bool CdLocateTMSF(const std::vector<CdTrackFrames>& tracks, DWORD tmsf, int& index, std::int64_t& offset)
{
    const int track = TMSFTrack(tmsf);
    if (track < 1 || track > int(tracks.size()))
        return false;
    // The outputs are written only for a track that exists; on false they keep their old values.
    index = track - 1;
    offset = std::min(CdFrames(TMSFMinute(tmsf), TMSFSecond(tmsf), TMSFFrame(tmsf)), tracks[index].length);
    return true;
}

DWORD CdTMSFAt(int index, std::int64_t offset)
{
    const DWORD msf = CdFramesToMSF(offset);
    return MakeTMSF(BYTE(index + 1), MSFMinute(msf), MSFSecond(msf), MSFFrame(msf));
}

} // namespace media
