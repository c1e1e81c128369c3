#pragma once
// The format of a wave file, read from its "fmt " chunk.
//
// A wave file is a RIFF file of form "WAVE": the 12-byte header "RIFF",
// a 32-bit little-endian size and "WAVE", then chunks, each an id of four
// bytes, a 32-bit little-endian length and that many bytes, padded to an
// even length. The chunks are walked from the first until the "fmt " chunk
// (whatever comes before it: "LIST", "fact", "JUNK" ...); its first 16
// bytes are the format tag, the channel count, the sample rate, the byte
// rate, the block alignment and the bits per sample (all little-endian).
// A file that is not RIFF/WAVE, ends inside a chunk header or inside the
// 16 bytes, or has no "fmt " chunk gives nothing: no value is ever taken
// from bytes that are not the format's.

#include <QString>
#include <QtGlobal>

namespace files {

struct WaveFormat {
    int nFormatTag = 0;
    int nChannels = 0;
    quint32 nSampleRate = 0; // hertz
    int nBitsPerSample = 0;
};

// False when the file cannot be read as above.
bool ReadWaveFormat(const QString& path, WaveFormat* pFormat);

} // namespace files
