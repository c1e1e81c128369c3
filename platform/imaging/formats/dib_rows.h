#pragma once
// Pixel rows as Windows and OS/2 bitmaps keep them: bottom row first (top
// first when the height is negative), each row padded to four bytes; 1, 4
// and 8 bits index a palette, 16 bits are 5-5-5 (blue in the low bits)
// unless colour masks say otherwise, 24 bits are blue, green, red, and 32
// bits blue, green, red and a fourth byte. Written for bitmap files and
// metafiles, read for those and for packed bitmaps on the clipboard.

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/row_sink.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace imgfmt {

struct DibPixels {
    int width = 0;
    int height = 0;
    int bits = 0;
    QList<QRgb> palette; // 2^bits entries for 1, 4 and 8 bits; empty otherwise
    QByteArray rows;
};

inline int DibStride(int width, int bits) { return int(((qint64(width) * bits + 31) / 32) * 4); }

// Fills `dib` from the picture (transparency on white). bits: 1, 4, 8, 16
// or 24.
bool MakeDibPixels(const QImage& img, int bits, DibPixels& dib, QString* error);

// Writing uncompressed bitmaps (Windows and OS/2 2.x files, and the packed
// bitmap inside a metafile):
// The 14-byte "BM" file header: the file's size, then where its rows start.
void WriteBmpFileHeader(ByteWriter& wr, qint64 fileBytes, qint64 rowsOffset);
// The fields that the Windows and the OS/2 2.x information headers share:
// the header's size (infoHeaderBytes), width, height, one plane, the bits,
// no compression, the rows' size, the picture's resolution in pixels per
// metre, the palette's entries as the colours used, none important. An
// OS/2 header's own fields follow.
void WriteDibInfoHeader(ByteWriter& wr, const QImage& img, const DibPixels& dib, int infoHeaderBytes);
// The palette, four bytes an entry: blue, green, red, 0.
void WriteDibPalette(ByteWriter& wr, const DibPixels& dib);

// The fourth byte of 32-bit rows without colour masks.
enum class DibAlpha {
    WhenUsed, // alpha when any pixel sets it (officially unused, but that is what such writers meant)
    Never,    // ignored, as a metafile's drawing does
};

// Decodes a device-independent bitmap that starts at its information
// header: 12-byte OS/2 1.x, 16 to 64-byte OS/2 2.x and 40-byte or longer
// Windows headers; 1, 4, 8, 16, 24 or 32 bits, uncompressed or with colour
// masks. pixelOffset: where the rows start, counted from the header; -1
// for right after the colour table (a packed bitmap). The rows go to the
// sink top to bottom as Mono or Indexed (the bitmap's own colour table;
// an index past it reads as its first colour), Rgb or Argb. False, with a
// reason, for a damaged or unsupported bitmap (compressed ones are left to
// others) and when the sink refuses or stops.
bool DecodeDib(ByteView dib, qint64 pixelOffset, DibAlpha alpha, RowSink& sink, QString* error);

} // namespace imgfmt
