#pragma once
// Where sound goes: the system's audio device when one works, else a sink
// that throws the samples away at their real pace, so playback (positions,
// lengths, the end of play) behaves the same with or without a device.

typedef struct _GstElement GstElement;

namespace media {

// True when the automatic audio sink reaches a real device. Probed once per
// process.
bool HasAudioDevice();

// A new audio sink for one player (floating reference).
GstElement* MakeAudioSink();

} // namespace media
