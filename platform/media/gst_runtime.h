#pragma once
// GStreamer set-up shared by every player, and the small helpers around it.

#include <QString>

namespace media {

// The longest wait for a file to open or for its facts: a guard against a
// pipeline that never gets ready, far above what a good file takes. With
// AddressSanitizer every allocation records its whole stack, which makes
// GStreamer (a MIDI file's sound font above all) several times slower, so
// that build waits longer before it gives a good file up.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kOpenTimeoutMs = 60000;
#else
inline constexpr int kOpenTimeoutMs = 10000;
#endif

// Initialises GStreamer once for the process; safe to call from any thread,
// any number of times.
void InitGStreamer();

// The file: URI of a local path (absolute or relative to the process's
// current folder); "" when the path cannot be made into one.
QString FileUri(const QString& path);

// The General MIDI sound font that MIDI files are played with.
QString MidiSoundFontPath();

} // namespace media
