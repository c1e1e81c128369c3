/*
 * Turns a picture into opaque pixels, one-bit ink rows or palette indices that a file writer can
 * store. Both reductions start from FlattenOnWhite, so the later steps read 32-bit pixels and need
 * no alpha handling. ToPalette keeps exact colours when they fit; otherwise it goes to ToInkRows
 * for two colours, to grey levels when IsGrey holds, or to MedianCut, the last two followed by
 * MapDithered. A null picture comes back as a null image or empty rows, which callers have to test
 * for.
 */
#include "platform/imaging/formats/pixel_prep.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace imgfmt {

// A picture without alpha is only converted; one with alpha is painted over a white image of the
// same size, so half-transparent black ends up mid grey.
QImage FlattenOnWhite(const QImage& img)
{
    if (img.isNull()) return QImage();
    if (!img.hasAlphaChannel()) return img.convertToFormat(QImage::Format_RGB32);
    QImage flat(img.size(), QImage::Format_RGB32);
    if (flat.isNull()) return flat;
    flat.setDotsPerMeterX(img.dotsPerMeterX());
    flat.setDotsPerMeterY(img.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, img);
    p.end();
    return flat;
}

// Reads the rows as 32-bit QRgb, so the picture must already be in a 32-bit format. It stops at
// the first coloured pixel, and a picture without pixels counts as grey.
bool IsGrey(const QImage& rgb32)
{
    for (int y = 0; y < rgb32.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x)
            if (qRed(s[x]) != qGreen(s[x]) || qGreen(s[x]) != qBlue(s[x])) return false;
    }
    return true;
}

int DotsPerInch(const QImage& img)
{
    // An inch is 0.0254 m: 3780 dots per metre give 96.012, rounded to 96, and 2835 give 72.
    const int dpi = int(std::lround(img.dotsPerMeterX() * 0.0254));
    return dpi > 0 ? dpi : 96;
}

InkRows ToInkRows(const QImage& img)
{
    InkRows r;
    const QImage flat = FlattenOnWhite(img);
    if (flat.isNull()) return r;
    r.width = flat.width();
    r.height = flat.height();
    r.stride = (r.width + 7) / 8;
    r.bits.assign(size_t(r.stride) * size_t(r.height), 0);

    // Error diffusion (Floyd and Steinberg) on the grey level; a pixel that
    // is already black or white carries no error, so two-colour pictures
    // come through unchanged.
    std::vector<int> err(size_t(r.width) + 2, 0), next(size_t(r.width) + 2, 0);
    for (int y = 0; y < r.height; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        unsigned char* out = r.row(y);
        std::fill(next.begin(), next.end(), 0);
        for (int x = 0; x < r.width; ++x) {
            const int grey = qGray(s[x]);
            const int want = std::clamp(grey + err[size_t(x) + 1] / 16, 0, 255);
            const bool ink = want < 128;
            const int e = want - (ink ? 0 : 255);
            if (ink) out[x >> 3] |= (0x80 >> (x & 7));
            // Errors are kept in sixteenths and shared out as 7, 3, 5 and 1. Pixel x owns slot x +
            // 1, so shares that fall off either edge land in the two spare slots and need no test.
            // Grey 100 becomes ink with e = 100; its right neighbour gets 700 / 16 = 43, and if
            // that is also 100 it reaches 143 and stays white.
            err[size_t(x) + 2] += e * 7;
            next[size_t(x)] += e * 3;
            next[size_t(x) + 1] += e * 5;
            next[size_t(x) + 2] += e * 1;
        }
        std::swap(err, next);
    }
    return r;
}

namespace {

// One cell of the colour histogram. The key only decides how boxes are split; the sums keep the
// full 8-bit values, so a palette entry is a true average of its pixels.
struct Bin {
    std::uint16_t key;  // 5 bits each of red, green, blue
    std::uint32_t count;
    std::uint64_t r, g, b; // sums of the exact values
};

int Channel(std::uint16_t key, int axis) { return (key >> (10 - 5 * axis)) & 31; }

// Median cut over the 15-bit histogram: boxes of bins, split along their
// widest channel at the pixel-count median, until there are enough boxes.
QList<QRgb> MedianCut(const QImage& flat, int maxColors)
{
    std::vector<Bin> bins(32768);
    for (int i = 0; i < 32768; ++i) bins[size_t(i)] = Bin{std::uint16_t(i), 0, 0, 0, 0};
    for (int y = 0; y < flat.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        for (int x = 0; x < flat.width(); ++x) {
            // The colour (200, 100, 50) gives 25, 12 and 6, so bin 25 * 1024 + 12 * 32 + 6 =
            // 25990.
            const int k = ((qRed(s[x]) >> 3) << 10) | ((qGreen(s[x]) >> 3) << 5) | (qBlue(s[x]) >> 3);
            Bin& b = bins[size_t(k)];
            ++b.count;
            b.r += unsigned(qRed(s[x]));
            b.g += unsigned(qGreen(s[x]));
            b.b += unsigned(qBlue(s[x]));
        }
    }
    std::vector<Bin> used;
    for (const Bin& b : bins)
        if (b.count) used.push_back(b);

    struct Box { size_t begin, end; };
    std::vector<Box> boxes{{0, used.size()}};
    auto widest = [&](const Box& bx, int& axis) {
        int best = -1;
        for (int a = 0; a < 3; ++a) {
            int lo = 31, hi = 0;
            for (size_t i = bx.begin; i < bx.end; ++i) {
                lo = std::min(lo, Channel(used[i].key, a));
                hi = std::max(hi, Channel(used[i].key, a));
            }
            if (hi - lo > best) { best = hi - lo; axis = a; }
        }
        return best;
    };
    while (int(boxes.size()) < maxColors) {
        int pick = -1, pickAxis = 0, pickRange = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // A single bin cannot be split. Keys are distinct, so a box of two or more bins has a
            // range of at least 1 and can be picked; pick stays -1 only when no box can be
            // divided, and the palette then comes out shorter than maxColors.
            if (boxes[i].end - boxes[i].begin < 2) continue;
            int axis = 0;
            const int range = widest(boxes[i], axis);
            if (range > pickRange) { pickRange = range; pick = int(i); pickAxis = axis; }
        }
        if (pick < 0) break;
        Box bx = boxes[size_t(pick)];
        // Sorting moves only the bins inside this box, so the ranges of the other boxes stay
        // valid.
        std::sort(used.begin() + qsizetype(bx.begin), used.begin() + qsizetype(bx.end),
                  [&](const Bin& a, const Bin& b) { return Channel(a.key, pickAxis) < Channel(b.key, pickAxis); });
        std::uint64_t total = 0;
        for (size_t i = bx.begin; i < bx.end; ++i) total += used[i].count;
        std::uint64_t acc = 0;
        size_t cut = bx.begin + 1;
        // Stopping one short of the end leaves the right half at least one bin. Counts 1, 1, 10 do
        // not reach half of 12 before the last bin, so the cut falls just before it.
        for (size_t i = bx.begin; i < bx.end - 1; ++i) {
            acc += used[i].count;
            cut = i + 1;
            if (acc * 2 >= total) break;
        }
        boxes[size_t(pick)] = Box{bx.begin, cut};
        boxes.push_back(Box{cut, bx.end});
    }

    QList<QRgb> palette;
    for (const Box& bx : boxes) {
        std::uint64_t n = 0, r = 0, g = 0, b = 0;
        for (size_t i = bx.begin; i < bx.end; ++i) {
            n += used[i].count;
            r += used[i].r;
            g += used[i].g;
            b += used[i].b;
        }
        if (n) palette.append(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)));
    }
    return palette;
}

// Weighted squared distance, with green counting most and blue least. A tie keeps the lower index.
int Nearest(const QList<QRgb>& palette, int r, int g, int b)
{
    int best = 0;
    long bestD = -1;
    for (int i = 0; i < palette.size(); ++i) {
        const long dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
        const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestD < 0 || d < bestD) { bestD = d; best = i; }
    }
    return best;
}

// Maps every pixel to the palette with error diffusion, using a cache of the
// nearest entry for each 15-bit colour.
QImage MapDithered(const QImage& flat, const QList<QRgb>& palette)
{
    QImage out(flat.size(), QImage::Format_Indexed8);
    if (out.isNull()) return out;
    out.setColorTable(palette);
    out.setDotsPerMeterX(flat.dotsPerMeterX());
    out.setDotsPerMeterY(flat.dotsPerMeterY());
    std::vector<std::int16_t> cache(32768, -1);
    const int w = flat.width();
    std::vector<std::array<int, 3>> err(size_t(w) + 2), next(size_t(w) + 2);
    for (int y = 0; y < flat.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        uchar* d = out.scanLine(y);
        std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
        for (int x = 0; x < w; ++x) {
            const std::array<int, 3>& e = err[size_t(x) + 1];
            const int r = std::clamp(qRed(s[x]) + e[0] / 16, 0, 255);
            const int g = std::clamp(qGreen(s[x]) + e[1] / 16, 0, 255);
            const int b = std::clamp(qBlue(s[x]) + e[2] / 16, 0, 255);
            const int key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
            // The entry found for the first colour in a cell serves the rest of that cell, so
            // Nearest runs at most 32768 times per picture. -1 marks a cell not yet looked up.
            if (cache[size_t(key)] < 0) cache[size_t(key)] = std::int16_t(Nearest(palette, r, g, b));
            const int idx = cache[size_t(key)];
            d[x] = uchar(idx);
            // Measured from the clamped colour, so an error stays within -255..255 and cannot
            // build up without end where the palette has nothing close.
            const int er[3] = {r - qRed(palette[idx]), g - qGreen(palette[idx]), b - qBlue(palette[idx])};
            for (int c = 0; c < 3; ++c) {
                err[size_t(x) + 2][size_t(c)] += er[c] * 7;
                next[size_t(x)][size_t(c)] += er[c] * 3;
                next[size_t(x) + 1][size_t(c)] += er[c] * 5;
                next[size_t(x) + 2][size_t(c)] += er[c];
            }
        }
        std::swap(err, next);
    }
    return out;
}

} // namespace

QImage ToPalette(const QImage& img, int maxColors)
{
    maxColors = std::clamp(maxColors, 2, 256);
    const QImage flat = FlattenOnWhite(img);
    if (flat.isNull()) return QImage();

    // Few enough colours: keep them exactly, in order of first use.
    QHash<QRgb, int> seen;
    QList<QRgb> palette;
    bool fits = true;
    for (int y = 0; y < flat.height() && fits; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        for (int x = 0; x < flat.width(); ++x) {
            // The top byte is forced to 255 so that equal colours compare equal; the lookup in the
            // second pass must use the same mask to find its index.
            const QRgb c = s[x] | 0xFF000000u;
            if (seen.contains(c)) continue;
            if (palette.size() == maxColors) { fits = false; break; }
            seen.insert(c, int(palette.size()));
            palette.append(c);
        }
    }
    if (fits) {
        QImage out(flat.size(), QImage::Format_Indexed8);
        if (out.isNull()) return out;
        out.setColorTable(palette);
        out.setDotsPerMeterX(flat.dotsPerMeterX());
        out.setDotsPerMeterY(flat.dotsPerMeterY());
        for (int y = 0; y < flat.height(); ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
            uchar* d = out.scanLine(y);
            for (int x = 0; x < flat.width(); ++x) d[x] = uchar(seen.value(s[x] | 0xFF000000u));
        }
        return out;
    }

    if (maxColors == 2) {
        // Two colours out of many: black and white.
        const InkRows ink = ToInkRows(flat);
        QImage out(flat.size(), QImage::Format_Indexed8);
        if (out.isNull()) return out;
        // Black has to be entry 1 because a set ink bit becomes index 1 below.
        out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        out.setDotsPerMeterX(flat.dotsPerMeterX());
        out.setDotsPerMeterY(flat.dotsPerMeterY());
        for (int y = 0; y < flat.height(); ++y) {
            uchar* d = out.scanLine(y);
            const unsigned char* s = ink.row(y);
            for (int x = 0; x < flat.width(); ++x) d[x] = (s[x >> 3] & (0x80 >> (x & 7))) ? 1 : 0;
        }
        return out;
    }
    if (IsGrey(flat)) {
        palette.clear();
        for (int i = 0; i < maxColors; ++i) {
            // Evenly spaced levels, rounded: with 16 of them, i = 1 gives (255 + 7) / 15 = 17 and
            // i = 15 gives 255.
            const int v = (i * 255 + (maxColors - 1) / 2) / (maxColors - 1);
            palette.append(qRgb(v, v, v));
        }
        return MapDithered(flat, palette);
    }
    return MapDithered(flat, MedianCut(flat, maxColors));
}

} // namespace imgfmt
