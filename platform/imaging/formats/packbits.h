#pragma once
// PackBits run-length coding, as used by Photoshop and MacPaint rows:
// a header byte n of 0..127 copies the next n + 1 bytes, 129..255 repeats the
// next byte 257 - n times, and 128 does nothing.

#include <QByteArray>

namespace imgfmt {

// Appends the packed form of `n` bytes at `src` to `out`.
void PackBitsEncode(const unsigned char* src, qsizetype n, QByteArray& out);

// Unpacks exactly `outLen` bytes into `dst` from the packed bytes at
// `src`..`src + srcLen`. Returns the number of packed bytes used, or -1 when
// the data ends early or a run would overflow `outLen`.
qsizetype PackBitsDecode(const unsigned char* src, qsizetype srcLen, unsigned char* dst, qsizetype outLen);

// The most bytes PackBits can take for a row of n bytes (all literal).
inline qsizetype PackBitsWorstCase(qsizetype n) { return n + (n + 127) / 128; }
// The fewest bytes that can unpack to n bytes (all runs of 128).
inline qsizetype PackBitsBestCase(qsizetype n) { return 2 * ((n + 127) / 128); }

} // namespace imgfmt
