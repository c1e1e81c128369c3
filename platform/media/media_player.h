#pragma once
// One media file (or the audio CD) in a GStreamer playbin, driven with
// synchronous calls from the interface thread.
//
// Every call returns after a bounded wait and runs no event loop: state
// changes and seeks are waited for with deadlines. What happens later on its
// own (the end of the stream, an error while playing, a new video frame)
// reaches the interface thread through its event loop, as a call of the
// handlers set below; an end or error that belongs to a play the caller has
// since replaced (by a seek, a new open, a close) is dropped.

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/owned_handle.h"
#include "platform/media/gst_runtime.h"

class QObject;
typedef struct _GstElement GstElement;

namespace media {

// Drops one reference to an element (GStreamer's headers stay out of this one).
void UnrefElement(GstElement* element);
using ElementRef = Owned<GstElement, UnrefElement>;

struct PlayerOptions {
    bool audio = true;       // play the sound
    bool video = false;      // decode pictures for CurrentFrame
    int timeoutMs = kOpenTimeoutMs; // longest wait for the file to open
};

// One track of an audio CD, in the disc's time.
struct CdTrackSpan {
    std::int64_t startNs = 0;
    std::int64_t stopNs = 0;
};

// The first picture of a video file, decoded on its own: no player, no
// sound, nothing kept. The same frame, in the same form (RGB, 8 bits a
// channel), as a player opened on the file shows first; null when the file
// gives no picture within timeoutMs.
QImage FirstVideoFrame(const QString& uri, int timeoutMs = kOpenTimeoutMs);

class MediaPlayer {
public:
    enum class Event { EndOfStream, Error };

    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Builds the playbin on uri and waits until it stands paused at the
    // start (the first frame decoded). False, with ErrorText, when it cannot.
    bool Open(const QString& uri, const PlayerOptions& options = PlayerOptions());
    void Close();
    bool IsOpen() const { return m_pipeline != nullptr; }

    // Start or continue playing; pause keeping the position.
    bool Play();
    bool Pause();
    bool IsPlaying() const;
    // Jumps to startNs; play ends at stopNs when >= 0, else at the end. Keeps
    // playing or paused; when paused, returns once the new position is shown.
    // A jump to the start shows the first frame exactly; elsewhere an MPEG
    // program stream may show the next key frame after the position (its
    // demuxer lands after the target's group of pictures).
    bool Seek(std::int64_t startNs, std::int64_t stopNs = -1);

    std::int64_t PositionNs() const; // -1 when unknown
    std::int64_t DurationNs() const; // -1 when unknown
    QString ErrorText() const;       // the first error since Open

    // Video: the frame now shown (RGB, 8 bits a channel); null when none.
    QImage CurrentFrame() const;
    QSize FrameSize() const;

    // Audio CD (uri "cdda://"): the disc's tracks, the track now playing
    // (0-based, -1 when unknown) and a jump to the start of a track. Times
    // of Seek and PositionNs count from the start of the current track.
    std::vector<CdTrackSpan> CdTracks() const;
    int CdCurrentTrack() const;
    bool CdSelectTrack(int index);

    // Called on the interface thread.
    void SetEventHandler(std::function<void(Event)> handler);
    void SetFrameHandler(std::function<void()> handler);

    struct Shared; // what the streaming threads touch

private:
    bool WaitForState(int timeoutMs);
    bool Rewind();
    void BumpGeneration();
    ElementRef CdSource() const;

    ElementRef m_pipeline;
    std::unique_ptr<Shared> m_shared;
    std::unique_ptr<QObject> m_context; // lives on the interface thread; queued calls die with it
    std::function<void(Event)> m_eventHandler;
    std::function<void()> m_frameHandler;
    int m_timeoutMs = kOpenTimeoutMs;
    bool m_isCd = false;
};

} // namespace media
