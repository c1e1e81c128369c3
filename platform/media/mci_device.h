#pragma once
// One open media control device: a wave file, a MIDI file, or the audio CD.
//
// Each command answers 0 or an MCIERR_ code, as the media control interface
// does, and returns after a bounded wait. A notifying play reports its end
// once through the callback given to Play, on the interface thread: 
// MCI_NOTIFY_SUCCESSFUL when it played to its end, MCI_NOTIFY_FAILURE when
// playing broke off with an error. A play that is stopped, paused, replaced
// by another play or closed reports nothing.

#include "platform/media/cd_time.h"
#include "platform/media/media_player.h"
#include "platform/media/mci_types.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace media {

class MciDevice {
public:
    enum class Type { WaveAudio, Sequencer, CdAudio };
    using Notify = std::function<void(UINT flag)>;

    // Opens a file with the device its extension names: WAV and WAVE the
    // wave device, MID, MIDI and RMI the sequencer.
    static DWORD OpenElement(const QString& path, std::unique_ptr<MciDevice>& device);
    // Opens a device by its type name; "cdaudio" is the one there is.
    static DWORD OpenType(const QString& typeName, std::unique_ptr<MciDevice>& device);

    ~MciDevice();
    MciDevice(const MciDevice&) = delete;
    MciDevice& operator=(const MciDevice&) = delete;

    UINT Id() const { return m_id; }
    Type DeviceType() const { return m_type; }

    DWORD SetTimeFormat(DWORD format);
    DWORD Cue();
    // Plays from `from` (else the current position) to `to` (else the end;
    // for the CD, the end of the starting track), in the time format.
    DWORD Play(std::optional<DWORD> from, std::optional<DWORD> to, Notify notify);
    DWORD Pause();
    DWORD Stop();
    // track < 0: no track given.
    DWORD Status(DWORD item, int track, DWORD& value);
    void Close();

private:
    explicit MciDevice(Type type);
    void OnPlayerEvent(MediaPlayer::Event event);
    bool IsCd() const { return m_type == Type::CdAudio; }
    std::int64_t PositionNs();
    DWORD FileTimeToNs(DWORD value, std::int64_t& ns) const;
    DWORD CdLocate(DWORD value, int& index, std::int64_t& offset) const;
    DWORD CdTime(std::int64_t discFrames, bool length) const;
    DWORD CdPosition();

    MediaPlayer m_player;
    Type m_type;
    UINT m_id;
    DWORD m_timeFormat = MCI_FORMAT_MILLISECONDS;
    DWORD m_mode = MCI_MODE_STOP;
    Notify m_notify;
    std::int64_t m_lastPositionNs = 0;
    std::vector<CdTrackFrames> m_tracks;
    int m_trackIndex = 0; // the CD track the player stands in
};

} // namespace media
