/*
 * Keeps an ImgBitmap's picture and the facts stored beside it in step while it is filled, painted,
 * resized or emptied. ImgResize and ImgFromDeviceBitmap both end in FillBitmap, which sets the
 * fields together. On failure ImgResize leaves the bitmap as it was, whereas ImgFromDeviceBitmap
 * empties it first, so a failed conversion leaves no old picture behind.
 */
#include "platform/imaging/bitmap_fill.h"
#include "platform/imaging/imaging.h"
#include "platform/imaging/pixel_depth.h"

#include <QPainter>
#include <QPixmap>

namespace imaging {

namespace detail {

void FillBitmap(ImgBitmap* bitmap, const QImage& image, int bits)
{
    bitmap->image = image;
    bitmap->width = image.width();
    bitmap->height = image.height();
    bitmap->bitsPerPixel = bits ? bits : BitsOfImage(image);
    bitmap->allocated = !image.isNull();
}

} // namespace detail

int ImgPaint(QPainter* painter, const ImgBitmap& bitmap, const QRect& dest)
{
    if (!painter) return IMG_ERR_INVALID_PARAMETER;
    if (!bitmap.allocated || bitmap.image.isNull()) return IMG_ERR_NOT_ALLOCATED;
    // A copy of the pixels: alpha is not blended in.
    const QImage& source = bitmap.image.hasAlphaChannel()
        ? bitmap.image.convertToFormat(QImage::Format_RGB32)
        : bitmap.image;
    // The whole picture is stretched or shrunk to fill dest.
    painter->drawImage(dest, source, source.rect());
    return IMG_SUCCESS;
}

int ImgFree(ImgBitmap* bitmap)
{
    if (!bitmap) return IMG_ERR_INVALID_PARAMETER;
    *bitmap = ImgBitmap();
    return IMG_SUCCESS;
}

int ImgResize(ImgBitmap* bitmap, int width, int height)
{
    if (!bitmap || width < 1 || height < 1) return IMG_ERR_INVALID_PARAMETER;
    if (!bitmap->allocated || bitmap->image.isNull()) return IMG_ERR_NOT_ALLOCATED;
    // The product is taken in 64 bits, as two large int sides would overflow before the limit
    // could refuse them.
    if (qint64(width) * height > kMaxPicturePixels || width > kMaxPictureSide || height > kMaxPictureSide)
        return IMG_ERR_NO_MEMORY;
    const QImage& src = bitmap->image;
    const QImage::Format format = src.format();
    QImage scaled;
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        // Nearest pixel keeps the palette (and so the bits per pixel).
        scaled = src.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        scaled = src.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Smooth scaling may hand back another format; converting back keeps the stored depth
        // true.
        if (scaled.format() != format) scaled = scaled.convertToFormat(format);
    }
    if (scaled.isNull()) return IMG_ERR_NO_MEMORY;
    // The old depth is handed on rather than worked out anew: ImgToDIB writes an Indexed8 picture
    // as 4 bits only while this field says 4.
    detail::FillBitmap(bitmap, scaled, bitmap->bitsPerPixel);
    return IMG_SUCCESS;
}

int ImgFromDeviceBitmap(ImgBitmap* bitmap, const QImage& image)
{
    if (!bitmap) return IMG_ERR_INVALID_PARAMETER;
    ImgFree(bitmap);
    if (image.isNull()) return IMG_ERR_INVALID_PARAMETER;
    const QImage rgb = detail::ToRgb888OnWhite(image);
    if (rgb.isNull()) return IMG_ERR_NO_MEMORY;
    detail::FillBitmap(bitmap, rgb, 24);
    return IMG_SUCCESS;
}

int ImgFromDeviceBitmap(ImgBitmap* bitmap, const QPixmap& pixmap)
{
    return ImgFromDeviceBitmap(bitmap, pixmap.toImage());
}

} // namespace imaging
