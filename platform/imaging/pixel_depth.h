#pragma once
// Turning a decoded picture into the QImage format of a bits-per-pixel
// value, the same way for loading and for saving:
//   1      black and white (exact when the picture is only black and white,
//          dithered otherwise), Format_Mono with the table {white, black}
//   4, 8   a palette of at most 16 / 256 colours, exact when the picture has
//          that few, Format_Indexed8
//   8 grey Format_Grayscale8
//   24     Format_RGB888, transparency put on white
//   32     Format_ARGB32

#include <QImage>

namespace imaging::detail {

QImage ToBlackWhite(const QImage& image);
QImage ToPalette(const QImage& image, int maxColors);
QImage ToRgb888OnWhite(const QImage& image);
QImage ToArgb32(const QImage& image);
// True when every pixel is a grey (r == g == b), transparency on white.
bool IsGreyPicture(const QImage& image);

// The picture at `bits` (1, 4, 8, 24, 32), or at `storedBits` when bits is
// 0 ("as stored": 8 means grey when the picture is grey, else a palette).
QImage ForBitsPerPixel(const QImage& image, int bits, int storedBits);

// The bits per pixel a QImage of ours stands for (see imaging.h).
int BitsOfImage(const QImage& image);

} // namespace imaging::detail
