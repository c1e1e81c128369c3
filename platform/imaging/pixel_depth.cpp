/*
 * Converts a decoded QImage to the format that stands for a given bit count, and back from format
 * to count. ForBitsPerPixel is the dispatcher: it settles which count applies and hands the
 * picture to one of the converters above it. The pixel work of dithering, palette building and
 * blending on white is left to the imgfmt helpers, while several functions here first look for a
 * picture that already has the wanted form and return it as it is. No state is kept between calls.
 */
#include "platform/imaging/pixel_depth.h"

#include "platform/imaging/formats/pixel_prep.h"

#include <cstring>

namespace imaging::detail {

QImage ToBlackWhite(const QImage& image)
{
    // A picture that is black and white already keeps its bits; only the
    // table may need turning round.
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const QList<QRgb> table = image.colorTable();
    if (image.format() == QImage::Format_Mono && table.size() == 2 && table != QList<QRgb>{black, black}
        && table != QList<QRgb>{white, white} && (table[0] == black || table[0] == white)
        && (table[1] == black || table[1] == white)) {
        // The copy detaches before it is changed, so the caller's picture stays as it was. With
        // {black, white} a black pixel is bit 0; inverted it is bit 1, which the new table shows
        // as black again.
        QImage out = image;
        if (table[0] == black) out.invertPixels();
        out.setColorTable({white, black});
        return out;
    }
    const imgfmt::InkRows ink = imgfmt::ToInkRows(image);
    if (ink.width == 0) return {};
    QImage out(ink.width, ink.height, QImage::Format_Mono);
    if (out.isNull()) return out;
    // Format_Mono keeps the leftmost pixel in the top bit, as ink rows do;
    // an ink bit (black) is colour 1.
    out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Copied row by row because QImage pads its lines to 4 bytes; ink.stride must not exceed that
    // line length.
    for (int y = 0; y < ink.height; ++y) std::memcpy(out.scanLine(y), ink.row(y), size_t(ink.stride));
    return out;
}

QImage ToPalette(const QImage& image, int maxColors)
{
    return imgfmt::ToPalette(image, maxColors);
}

QImage ToRgb888OnWhite(const QImage& image)
{
    if (image.format() == QImage::Format_RGB888) return image;
    // Only pictures with alpha need blending; a plain conversion would not put white behind them.
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB888);
    return imgfmt::FlattenOnWhite(image).convertToFormat(QImage::Format_RGB888);
}

QImage ToArgb32(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}

bool IsGreyPicture(const QImage& image)
{
    if (image.format() == QImage::Format_Grayscale8) return true;
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_Indexed8) {
        // Judged by the table without reading pixels, so a coloured entry that no pixel uses also
        // makes the answer false.
        for (QRgb c : image.colorTable())
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) return false;
        return true;
    }
    return imgfmt::IsGrey(imgfmt::FlattenOnWhite(image));
}

QImage ForBitsPerPixel(const QImage& image, int bits, int storedBits)
{
    if (image.isNull()) return {};
    switch (bits == 0 ? storedBits : bits) {
    case 1: return ToBlackWhite(image);
    case 4: return ToPalette(image, 16);
    case 8:
        // Grey is chosen only for "as stored"; an explicit 8 gives a palette even for a grey
        // picture.
        if (bits == 0 && IsGreyPicture(image))
            return image.format() == QImage::Format_Grayscale8
                ? image
                : ToRgb888OnWhite(image).convertToFormat(QImage::Format_Grayscale8);
        return ToPalette(image, 256);
    case 32: return ToArgb32(image);
    default: return ToRgb888OnWhite(image);
    }
}

int BitsOfImage(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8: return image.colorCount() <= 2 ? 1 : image.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_Grayscale8: return 8;
    default: return image.hasAlphaChannel() ? 32 : 24;
    }
}

} // namespace imaging::detail
