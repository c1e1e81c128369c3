#pragma once
// Small synthetic pictures for the imaging tests, each exactly representable
// at one depth, and ways to compare pictures.

#include "platform/imaging/imaging.h"

#include <QImage>
#include <QString>

namespace fixtures {

constexpr int kWidth = 37; // odd sizes: rows need padding in most formats
constexpr int kHeight = 23;

QImage BlackWhite(int w = kWidth, int h = kHeight);                // 2 colours: black, white
QImage FewColours(int colours, int w = kWidth, int h = kHeight);    // at most `colours` (distinct) colours
QImage Grey(int w = kWidth, int h = kHeight);                       // grey levels only
QImage Colour(int w = kWidth, int h = kHeight);                     // hundreds of colours
QImage Colour555(int w = kWidth, int h = kHeight);                  // channels that fit 5 bits
QImage WithAlpha(int w = kWidth, int h = kHeight);                  // colour and varying alpha
QImage Smooth(int w = kWidth, int h = kHeight);                     // gentle gradients (for lossy formats)
QImage SmoothGrey(int w = kWidth, int h = kHeight);
QImage Steps(int w = kWidth, int h = kHeight);                      // flat blocks in a few dozen colours

// The library's bitmap of a picture (the conversion is expected to work).
imaging::ImgBitmap Bitmap(const QImage& image);

// The picture a save at `bits` holds without loss (1, 4, 8, 16, 24, 32).
QImage ForBits(int bits);

// Largest difference of any channel of any pixel; alpha compared only when
// `alpha` is set (both pictures put on white otherwise). -1 when the sizes
// differ or a picture is null.
int MaxDifference(const QImage& a, const QImage& b, bool alpha = false);

// Mean difference over all channels of all pixels (no alpha); -1 when the
// sizes differ.
double MeanDifference(const QImage& a, const QImage& b);

// Number of distinct colours.
int ColourCount(const QImage& image);

// Writes bytes to a new file in `dir`; returns its path.
QString WriteFile(const QString& dir, const QString& name, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

} // namespace fixtures
