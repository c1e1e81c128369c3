#pragma once
// Getting a picture ready for a writer: transparency put on white, black and
// white bit rows, and reduction to a palette of a given size.

#include <QImage>
#include <QList>
#include <QRgb>

#include <vector>

namespace imgfmt {

// The picture as opaque Format_RGB32, transparent parts on white.
QImage FlattenOnWhite(const QImage& img);

// True when every pixel of the (flattened) picture is a grey (r == g == b).
bool IsGrey(const QImage& rgb32);

// One bit a pixel, rows of (width + 7) / 8 bytes, the leftmost pixel in the
// top bit, 1 for black ink and 0 for white (padding bits are white).
// Pictures that hold only black and white keep them exactly; others are
// dithered (error diffusion).
struct InkRows {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<unsigned char> bits;
    unsigned char* row(int y) { return bits.data() + size_t(y) * size_t(stride); }
    const unsigned char* row(int y) const { return bits.data() + size_t(y) * size_t(stride); }
};
InkRows ToInkRows(const QImage& img);

// The picture with at most maxColors colours (2..256): Format_Indexed8 whose
// colour table holds only the colours used. A picture with few enough
// colours keeps them exactly; otherwise two colours mean black and white
// (dithered), a grey picture is given evenly spaced grey levels, and others
// are quantised by median cut; both with error diffusion.
QImage ToPalette(const QImage& img, int maxColors);

// Dots per inch from the picture's resolution, 96 when it has none.
int DotsPerInch(const QImage& img);

} // namespace imgfmt
