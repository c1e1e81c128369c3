#pragma once
// Small media files made at run time by GStreamer pipelines (and a MIDI file
// written byte by byte), each with a known length, frame size and rate.

#include <QImage>
#include <QString>

namespace fixtures {

// Runs a pipeline description to its end; false (with the reason) on error.
bool RunPipeline(const QString& description, QString* error = nullptr);

// 1.5 s of a tone, 44.1 kHz mono.
QString Wav();
// Two notes of 0.5 s at 60 beats a minute, 1.0 s in all (a player that
// ignored the tempo would make it 0.5 s).
QString Midi();
// 160 x 120, moving ball; AVI and MOV at 10 frames a second, 20 frames
// (2.0 s); MPEG-1 at 25 frames a second, 25 frames (1.0 s).
QString Avi();
QString Mov();
QString Mpeg();
// A file of that name holding bytes that are no media.
QString Garbage(const QString& name);
// Frame `index` (from 0) of a video, decoded from the start on its own.
QImage DecodedFrame(const QString& path, int index);
// A path of that name where no file is.
QString Missing(const QString& name);

constexpr int kWavMs = 1500;
constexpr int kMidiMs = 1000;
constexpr int kVideoWidth = 160;
constexpr int kVideoHeight = 120;
constexpr int kAviFrames = 20;
constexpr int kAviMs = 2000;
constexpr int kMpegFrames = 25;
constexpr int kMpegMs = 1000;

} // namespace fixtures
