/*
 * Carries out media control commands on one MediaPlayer, for a wave file, a MIDI file or the audio
 * CD. The static open functions hand out a device only after its player has opened; commands then
 * convert times from the current format to nanoseconds, drive the player and record the mode. For
 * the CD, positions are a track index plus an offset within that track, looked up in a table built
 * at opening. The player's events come back through one handler, which ends a running play and
 * fires its callback at most once.
 */
#include "platform/media/mci_device.h"

#include "platform/files/regular_file.h"
#include "platform/media/gst_runtime.h"

#include <QFileInfo>

#include <algorithm>

namespace media {

namespace {

UINT NextDeviceId()
{
    static UINT next = 0;
    // Skips 0 when the counter wraps round, so 0 is never given out as an id.
    if (++next == 0)
        ++next;
    return next;
}

constexpr std::int64_t kNsPerMs = 1'000'000;

DWORD NsToMs(std::int64_t ns)
{
    // Rounds to the nearest millisecond, and answers 0 for a negative, unknown time.
    return ns <= 0 ? 0 : DWORD((ns + kNsPerMs / 2) / kNsPerMs);
}

} // namespace

MciDevice::MciDevice(Type type)
    : m_type(type)
    , m_id(NextDeviceId())
{
    // The handler holds this device's address, which stays valid because the device cannot be
    // copied or moved.
    m_player.SetEventHandler([this](MediaPlayer::Event event) { OnPlayerEvent(event); });
}

MciDevice::~MciDevice()
{
    Close();
}

DWORD MciDevice::OpenElement(const QString& path, std::unique_ptr<MciDevice>& device)
{
    device.reset();
    const QString extension = QFileInfo(path).suffix().toUpper();
    Type type;
    if (extension == QLatin1String("WAV") || extension == QLatin1String("WAVE"))
        type = Type::WaveAudio;
    else if (extension == QLatin1String("MID") || extension == QLatin1String("MIDI") || extension == QLatin1String("RMI"))
        type = Type::Sequencer;
    else
        return MCIERR_EXTENSION_NOT_FOUND;
    if (!files::IsRegularFile(path))
        return MCIERR_FILE_NOT_FOUND;

    // The constructor is private, so std::make_unique cannot reach it. If opening fails, the local
    // owner destroys the half-opened device and the caller's pointer stays null.
    std::unique_ptr<MciDevice> opened(new MciDevice(type));
    PlayerOptions options;
    options.audio = true;
    options.video = false;
    if (!opened->m_player.Open(FileUri(path), options))
        return MCIERR_INVALID_FILE;
    device = std::move(opened);
    return 0;
}

DWORD MciDevice::OpenType(const QString& typeName, std::unique_ptr<MciDevice>& device)
{
    device.reset();
    if (typeName.compare(QLatin1String("cdaudio"), Qt::CaseInsensitive) != 0)
        return MCIERR_INVALID_DEVICE_NAME;
    std::unique_ptr<MciDevice> opened(new MciDevice(Type::CdAudio));
    if (!opened->m_player.Open(QStringLiteral("cdda://")))
        return MCIERR_HARDWARE;
    opened->m_tracks = CdTrackTable(opened->m_player.CdTracks());
    if (opened->m_tracks.empty())
        return MCIERR_HARDWARE;
    // The player may name no current track yet (a negative index); the first track stands in, so
    // the index fits the table, which is not empty here.
    opened->m_trackIndex = std::max(0, opened->m_player.CdCurrentTrack());
    device = std::move(opened);
    return 0;
}

void MciDevice::Close()
{
    // Dropped before the player closes, so that closing cannot report the end of a play.
    m_notify = nullptr;
    m_player.Close();
    m_mode = MCI_MODE_NOT_READY;
}

void MciDevice::OnPlayerEvent(MediaPlayer::Event event)
{
    // Events that come after a stop, a pause or a close are ignored, so they cannot change the
    // mode.
    if (m_mode != MCI_MODE_PLAY)
        return;
    // Takes the larger value because the player may answer with a negative position at this point,
    // which must not replace the last good one.
    m_lastPositionNs = std::max(m_lastPositionNs, m_player.PositionNs());
    // Held paused where it ended, so that a cue or a seek does not play on.
    m_player.Pause();
    m_mode = MCI_MODE_STOP;
    // The callback is moved out and the mode already set before the call, since the callback may
    // start a new play or close the device. Nothing of the device is touched after it returns.
    Notify notify = std::move(m_notify);
    m_notify = nullptr;
    if (notify)
        notify(event == MediaPlayer::Event::EndOfStream ? MCI_NOTIFY_SUCCESSFUL : MCI_NOTIFY_FAILURE);
}

DWORD MciDevice::SetTimeFormat(DWORD format)
{
    if (format == MCI_FORMAT_MILLISECONDS || (IsCd() && (format == MCI_FORMAT_MSF || format == MCI_FORMAT_TMSF))) {
        m_timeFormat = format;
        return 0;
    }
    return MCIERR_BAD_TIME_FORMAT;
}

DWORD MciDevice::Cue()
{
    if (!m_player.IsOpen())
        return MCIERR_INVALID_DEVICE_ID;
    if (m_mode == MCI_MODE_PLAY)
        return 0;
    // Seeking to the current position, with no stop given, readies the player there without
    // starting it.
    return m_player.Seek(PositionNs()) ? 0 : MCIERR_HARDWARE;
}

std::int64_t MciDevice::PositionNs()
{
    // While a seek settles the player may not answer: keep the last answer.
    const std::int64_t position = m_player.PositionNs();
    if (position >= 0)
        m_lastPositionNs = position;
    return m_lastPositionNs;
}

DWORD MciDevice::FileTimeToNs(DWORD value, std::int64_t& ns) const
{
    ns = std::int64_t(value) * kNsPerMs;
    const std::int64_t duration = m_player.DurationNs();
    // Allows one millisecond beyond the end because lengths are reported rounded. A file of 1000.6
    // ms reports 1001, and playing to 1001 must be accepted. With an unknown (negative) duration
    // there is no upper limit.
    if (duration >= 0 && ns > duration + kNsPerMs)
        return MCIERR_OUTOFRANGE;
    return 0;
}

DWORD MciDevice::CdLocate(DWORD value, int& index, std::int64_t& offset) const
{
    if (m_timeFormat == MCI_FORMAT_TMSF)
        return CdLocateTMSF(m_tracks, value, index, offset) ? 0 : MCIERR_OUTOFRANGE;
    // MSF and milliseconds count from the start of the disc.
    std::int64_t frames = m_timeFormat == MCI_FORMAT_MSF
                              ? CdFrames(MSFMinute(value), MSFSecond(value), MSFFrame(value))
                              : NsToCdFrames(std::int64_t(value) * kNsPerMs);
    // The table counts from the player's zero, while callers count from the first track. If that
    // track starts at frame 150, 1000 ms is 75 frames, so table position 225 and offset 75.
    frames += m_tracks.front().start;
    for (int i = 0; i < int(m_tracks.size()); ++i) {
        // Takes the first track that ends after the position. A position in a gap is clamped to
        // the start of the next track, and one beyond the disc to the end of the last track.
        if (frames < m_tracks[i].start + m_tracks[i].length || i + 1 == int(m_tracks.size())) {
            index = i;
            offset = std::clamp<std::int64_t>(frames - m_tracks[i].start, 0, m_tracks[i].length);
            return 0;
        }
    }
    return MCIERR_OUTOFRANGE;
}

// A time on the CD in the time format: a length (MSF for the MSF and TMSF
// formats) or a position from the start of the disc.
DWORD MciDevice::CdTime(std::int64_t discFrames, bool length) const
{
    if (m_timeFormat == MCI_FORMAT_MILLISECONDS)
        return NsToMs(CdFramesToNs(discFrames));
    if (m_timeFormat == MCI_FORMAT_MSF || length)
        return CdFramesToMSF(discFrames);
    // Reached only for a TMSF position, which needs a track number; CdPosition and Status build
    // that value themselves before they would call this.
    return 0;
}

// Besides answering, brings m_trackIndex up to date with the player, which Status relies on for
// the current track. The player's position counts within the track, so the track's start is added
// for the disc formats.
DWORD MciDevice::CdPosition()
{
    const int playing = m_player.CdCurrentTrack();
    if (playing >= 0 && playing < int(m_tracks.size()))
        m_trackIndex = playing;
    const std::int64_t offset = std::min(NsToCdFrames(PositionNs()), m_tracks[m_trackIndex].length);
    if (m_timeFormat == MCI_FORMAT_TMSF)
        return CdTMSFAt(m_trackIndex, offset);
    return CdTime(m_tracks[m_trackIndex].start - m_tracks.front().start + offset, false);
}

DWORD MciDevice::Play(std::optional<DWORD> from, std::optional<DWORD> to, Notify notify)
{
    if (!m_player.IsOpen())
        return MCIERR_INVALID_DEVICE_ID;
    // The play before this one ends here without a word.
    m_notify = nullptr;

    std::int64_t startNs = -1;
    // A stop of -1 means no stop point, so playing runs to the end.
    std::int64_t stopNs = -1;
    if (IsCd()) {
        int index = m_trackIndex;
        std::int64_t offset = NsToCdFrames(PositionNs());
        if (from) {
            if (DWORD error = CdLocate(*from, index, offset))
                return error;
        }
        if (to) {
            int toIndex = 0;
            std::int64_t toOffset = 0;
            if (DWORD error = CdLocate(*to, toIndex, toOffset))
                return error;
            // A track is played on its own: a range that runs into a later
            // track stops at the end of the first.
            if (toIndex < index || (toIndex == index && toOffset < offset))
                return MCIERR_OUTOFRANGE;
            if (toIndex == index)
                stopNs = CdFramesToNs(toOffset);
        }
        // The track is selected only if the player stands in another one, and before the seek
        // below, since startNs counts within the selected track.
        if (index != m_player.CdCurrentTrack() && !m_player.CdSelectTrack(index))
            return MCIERR_HARDWARE;
        m_trackIndex = index;
        startNs = CdFramesToNs(offset);
    } else {
        startNs = PositionNs();
        if (from) {
            if (DWORD error = FileTimeToNs(*from, startNs))
                return error;
        }
        if (to) {
            if (DWORD error = FileTimeToNs(*to, stopNs))
                return error;
            if (stopNs < startNs)
                return MCIERR_OUTOFRANGE;
        }
    }
    // Pause first so the new range starts from a settled picture of the
    // stream, then run.
    if (!m_player.Pause() || !m_player.Seek(startNs, stopNs))
        return MCIERR_HARDWARE;
    // Replaces the old position at once, so a query made while the seek settles answers with the
    // new start.
    m_lastPositionNs = startNs;
    // Mode and callback are in place before the player runs, because OnPlayerEvent ignores events
    // outside play mode. If the player refuses to start, both are taken back and the error code
    // alone tells the caller.
    m_mode = MCI_MODE_PLAY;
    m_notify = std::move(notify);
    if (!m_player.Play()) {
        m_mode = MCI_MODE_STOP;
        m_notify = nullptr;
        return MCIERR_HARDWARE;
    }
    return 0;
}

DWORD MciDevice::Pause()
{
    if (!m_player.IsOpen())
        return MCIERR_INVALID_DEVICE_ID;
    if (m_mode != MCI_MODE_PLAY)
        return 0;
    m_notify = nullptr;
    if (!m_player.Pause())
        return MCIERR_HARDWARE;
    // Called for its side effect: it stores where the player came to rest, for a later query the
    // player may not answer.
    PositionNs();
    m_mode = MCI_MODE_PAUSE;
    return 0;
}

DWORD MciDevice::Stop()
{
    if (!m_player.IsOpen())
        return MCIERR_INVALID_DEVICE_ID;
    m_notify = nullptr;
    // Only a playing device needs the player paused; from any other mode, stopping just changes
    // the mode.
    if (m_mode == MCI_MODE_PLAY && !m_player.Pause())
        return MCIERR_HARDWARE;
    PositionNs();
    m_mode = MCI_MODE_STOP;
    return 0;
}

DWORD MciDevice::Status(DWORD item, int track, DWORD& value)
{
    value = 0;
    if (!m_player.IsOpen())
        return MCIERR_INVALID_DEVICE_ID;
    // A track makes sense only for a length or position on the CD. The range check that follows
    // lets the cases below use track - 1 as an index.
    if (track >= 0 && (!IsCd() || (item != MCI_STATUS_LENGTH && item != MCI_STATUS_POSITION)))
        return MCIERR_UNSUPPORTED_FUNCTION;
    if (IsCd() && track >= 0 && (track < 1 || track > int(m_tracks.size())))
        return MCIERR_OUTOFRANGE;

    switch (item) {
    case MCI_STATUS_LENGTH:
        if (!IsCd()) {
            value = NsToMs(m_player.DurationNs());
        } else if (track >= 0) {
            value = CdTime(m_tracks[track - 1].length, true);
        } else {
            value = CdTime(CdDiscFrames(m_tracks), true);
        }
        return 0;
    case MCI_STATUS_POSITION:
        if (!IsCd()) {
            value = NsToMs(PositionNs());
        } else if (track >= 0) {
            // In TMSF a track's start is its own number with a zero offset; the other formats
            // measure from the start of the first track.
            value = m_timeFormat == MCI_FORMAT_TMSF ? MakeTMSF(BYTE(track), 0, 0, 0)
                                                    : CdTime(m_tracks[track - 1].start - m_tracks.front().start, false);
        } else {
            value = CdPosition();
        }
        return 0;
    case MCI_STATUS_NUMBER_OF_TRACKS:
        value = IsCd() ? DWORD(m_tracks.size()) : 1;
        return 0;
    case MCI_STATUS_CURRENT_TRACK:
        // Called to refresh m_trackIndex; its answer is not needed.
        if (IsCd())
            CdPosition();
        value = IsCd() ? DWORD(m_trackIndex + 1) : 1;
        return 0;
    case MCI_STATUS_MODE:
        value = m_mode;
        return 0;
    case MCI_STATUS_MEDIA_PRESENT:
    case MCI_STATUS_READY:
        value = TRUE;
        return 0;
    case MCI_STATUS_TIME_FORMAT:
        value = m_timeFormat;
        return 0;
    default:
        return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

} // namespace media
