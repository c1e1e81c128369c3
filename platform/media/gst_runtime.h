#pragma once
// GStreamer set-up shared by every player, and the small helpers around it.

#include <QString>

namespace media {

// Initialises GStreamer once for the process; safe to call from any thread,
// any number of times.
void InitGStreamer();

// The file: URI of a local path (absolute or relative to the process's
// current folder); "" when the path cannot be made into one.
QString FileUri(const QString& path);

// The General MIDI sound font that MIDI files are played with.
QString MidiSoundFontPath();

} // namespace media
