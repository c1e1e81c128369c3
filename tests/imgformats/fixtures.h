#pragma once
// Small synthetic pictures for the codec tests, pixel comparison, and a way
// to run an independent decoder (GraphicsMagick, netpbm, vips) on bytes.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace imgtest {

// 37 x 23 (a width that is not a multiple of 8) black and white checks.
QImage BlackWhite();
// 37 x 23 in six flat colours.
QImage FewColours();
// 37 x 23 greys, 200 different levels.
QImage GreyRamp();
// 37 x 23 with a different colour in nearly every pixel.
QImage Gradient();
// Gradient() with alpha running from 0 to 255.
QImage WithAlpha();
// The picture drawn over white.
QImage OnWhite(const QImage& img);
// 1000 x 6 rows made to hit the coders' run limits: all white, all black,
// noise, long runs broken by noise, then two equal rows. Black and white
// when `colours` is false, else in the six colours of FewColours().
QImage LongRuns(bool colours);
// 64 x 48 smooth colour ramps (for decoders that resample).
QImage Smooth();

struct Difference {
    bool sameSize = false;
    int maxChannel = 0;       // largest difference of any channel
    double meanChannel = 0.0; // mean difference over all channels
    int pixels = 0;           // pixels that differ at all
};
// Compares colours (and alpha when `withAlpha`) of two pictures.
Difference Compare(const QImage& a, const QImage& b, bool withAlpha = false);
// A readable account of a difference, for failure messages.
QString Describe(const Difference& d);

// The picture in `rect` of `page` (for pages with a picture centred on them).
QImage Crop(const QImage& page, int x, int y, int w, int h);
// True when every pixel outside the rectangle is white.
bool WhiteOutside(const QImage& page, int x, int y, int w, int h);

// Runs an installed program. `input` is written to a file named in.<ext>;
// "%in" and "%out" in the arguments become the input and output paths
// (output file out.<outExt>). When no argument names "%out" the program's
// standard output is taken as the result. Returns the decoded result, or a
// null picture with the reason in *why.
QImage RunDecoder(const QString& program, const QStringList& args, const QByteArray& input, const QString& ext,
                  const QString& outExt, QString* why);
// The same, returning the output bytes as they are (empty on failure).
QByteArray RunProgram(const QString& program, const QStringList& args, const QByteArray& input, const QString& ext,
                      const QString& outExt, QString* why);
bool HaveProgram(const QString& program);

} // namespace imgtest
