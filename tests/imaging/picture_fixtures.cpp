/*
 * Computes test pictures from pixel coordinates, so the same arguments give the same pixels on
 * every run, and measures how far two pictures lie apart. ForBits picks the picture that suits a
 * bit depth; a test saves it, reads it back and hands both to MaxDifference or MeanDifference.
 * Both return -1 for pictures that cannot be compared, so callers must check for a result of at
 * least 0 before they test an upper limit. Bitmap, WriteFile and ReadFile carry pictures and bytes
 * between Qt, the imaging library and disk.
 */
#include "picture_fixtures.h"

#include <QFile>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace fixtures {

imaging::ImgBitmap Bitmap(const QImage& image)
{
    imaging::ImgBitmap b;
    EXPECT_EQ(imaging::ImgFromDeviceBitmap(&b, image), imaging::IMG_SUCCESS);
    return b;
}

// Row 0 runs black, black, white, white, black and repeats every five pixels, so the pattern does
// not line up with byte borders.
QImage BlackWhite(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, ((x * x + 3 * y) % 5 < 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}

QImage FewColours(int colours, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The index stays below `colours`. Since 37 is odd, i * 37 modulo 256 differs for
            // every i below 256, so different indices give different colours; index 1 is (37, 131,
            // 253).
            const int i = (x / 2 + (y / 2) * 19 + x * y) % colours;
            img.setPixel(x, y, qRgb((i * 37) % 256, (i * 91 + 40) % 256, (i * 53 + 200) % 256));
        }
    return img;
}

QImage Grey(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = (x * 7 + y * 11) % 256;
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}

// std::max(1, w - 1) avoids a division by zero for a picture one pixel wide or high.
QImage Colour(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / std::max(1, w - 1), y * 255 / std::max(1, h - 1), (x * 7 + y * 13) % 256));
    return img;
}

QImage Colour555(int w, int h)
{
    QImage img = Colour(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            // Clears the low three bits: 255 becomes 248 and 7 becomes 0.
            img.setPixel(x, y, qRgb(qRed(c) & 0xF8, qGreen(c) & 0xF8, qBlue(c) & 0xF8));
        }
    return img;
}

QImage WithAlpha(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba(x * 255 / std::max(1, w - 1), (y * 11) % 256, 90, (x * 11 + y * 5) % 256));
    return img;
}

// No channel wraps around: red runs from 40 to 200, green from 60 to 210 and blue from 200 down to
// 100. Without hard edges a lossy format stays close.
QImage Smooth(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(40 + x * 160 / std::max(1, w - 1), 60 + y * 150 / std::max(1, h - 1),
                                    200 - (x + y) * 100 / std::max(1, w + h - 2)));
    return img;
}

QImage SmoothGrey(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = 30 + (x + y) * 190 / std::max(1, w + h - 2);
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}

// The default size gives 7 x 5 = 35 blocks, with red up to 240 and green up to 200. From 43
// columns or 31 rows a channel would pass 255 and wrap.
QImage Steps(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((x / 6) * 40, 60 + (y / 5) * 35, 150));
    return img;
}

QImage ForBits(int bits)
{
    switch (bits) {
    case 1: return BlackWhite();
    case 4: return FewColours(16);
    case 8: return FewColours(200);
    case 16: return Colour555();
    case 32: return WithAlpha();
    default: return Colour();
    }
}

namespace {

// Blending on white makes the colour hidden under a fully transparent pixel irrelevant.
QImage OnWhite(const QImage& img)
{
    QImage out(img.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, img);
    return out;
}

} // namespace

int MaxDifference(const QImage& a, const QImage& b, bool alpha)
{
    if (a.isNull() || b.isNull() || a.size() != b.size()) return -1;
    // With alpha set nothing is blended, so even the colour under a fully transparent pixel
    // counts.
    const QImage x = alpha ? a.convertToFormat(QImage::Format_ARGB32) : OnWhite(a);
    const QImage y = alpha ? b.convertToFormat(QImage::Format_ARGB32) : OnWhite(b);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), alpha ? std::abs(qAlpha(p) - qAlpha(q)) : 0});
        }
    return worst;
}

double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size()) return -1;
    const QImage x = OnWhite(a), y = OnWhite(b);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // Averaged over three channels: red off by 3 in every pixel and the rest equal gives 1.0.
    return sum / (3.0 * x.width() * x.height());
}

int ColourCount(const QImage& image)
{
    QSet<QRgb> seen;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) seen.insert(argb.pixel(x, y));
    return int(seen.size());
}

// Replaces an existing file and needs an existing folder. The path comes back even when the file
// could not be opened.
QString WriteFile(const QString& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir + "/" + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

// An unreadable file and an empty one both give an empty array.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace fixtures
