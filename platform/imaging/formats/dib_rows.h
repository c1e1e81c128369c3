#pragma once
// Pixel rows as Windows and OS/2 bitmaps keep them: bottom row first, each
// row padded to four bytes; 1, 4 and 8 bits index a palette, 16 bits are
// 5-5-5 (blue in the low bits), 24 bits are blue, green, red.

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

} // namespace imgfmt
