#pragma once
// Decoding a device-independent bitmap: the information header (12-byte
// OS/2 1.x, 16 to 64-byte OS/2 2.x, 40-byte and longer Windows), the colour
// table and the rows. Shared by packed DIBs and by bitmap files.

#include <QImage>

namespace imaging::detail {

// p[0, size) starts at the information header. pixelOffset: where the rows
// start, counted from p; -1 for right after the colour table (a packed
// DIB). Uncompressed and bit-field pictures only. IMG_SUCCESS or a negative
// IMG_ERR_* code; *storedBits by the rule of imaging.h.
int DecodeDib(const uchar* p, qint64 size, qint64 pixelOffset, QImage* out, int* storedBits);

} // namespace imaging::detail
