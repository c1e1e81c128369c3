/*
 * Loads pictures from a path or from memory into an ImgBitmap, and reads a file's facts without
 * decoding it. The loads check their arguments, free the old bitmap, then share one route:
 * recognise the format, decode, convert to the asked depth, fill the bitmap. File bytes can turn
 * to zeros during a read, so the file routes ask whether the file was cut short before they report
 * success.
 */
#include "platform/imaging/bitmap_fill.h"
#include "platform/imaging/file_bytes.h"
#include "platform/imaging/imaging.h"
#include "platform/imaging/picture_decode.h"
#include "platform/imaging/picture_sniff.h"
#include "platform/imaging/pixel_depth.h"

namespace imaging {

namespace {

bool ValidLoadBits(int bits)
{
    return bits == 0 || bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// Expects checked arguments and an already freed bitmap. The bitmap and sourceSize are written
// only after decoding and conversion have both succeeded.
int LoadBytes(const uchar* data, qint64 size, ImgBitmap* bitmap, int bits, const ImgLoadCallback& callback,
              int reduceToSide, QSize* sourceSize = nullptr)
{
    const detail::PictureKind kind = detail::SniffPicture(data, size);
    if (kind.format == 0) return IMG_ERR_NOT_A_PICTURE;
    detail::DecodeRequest request;
    // Only 24 and 32 have a decoder target of their own. For 0, 1, 4 and 8 the rows stay as
    // stored, and ForBitsPerPixel does the conversion afterwards.
    request.target = bits == 24 ? detail::RowTarget::Rgb888
        : bits == 32            ? detail::RowTarget::Argb32
                                : detail::RowTarget::AsStored;
    request.reduceToSide = bits == 24 ? reduceToSide : 0;
    request.callback = callback;
    detail::Decoded decoded;
    if (const int r = detail::Decode(kind, data, size, request, &decoded); r != IMG_SUCCESS) return r;
    const QImage image = detail::ForBitsPerPixel(decoded.image, bits, decoded.storedBits);
    if (image.isNull()) return IMG_ERR_NO_MEMORY;
    // Asking for 0 keeps the stored depth, so that is the depth recorded in the bitmap.
    detail::FillBitmap(bitmap, image, bits == 0 ? decoded.storedBits : bits);
    if (sourceSize) *sourceSize = decoded.sourceSize;
    return IMG_SUCCESS;
}

int LoadPath(const QString& path, ImgBitmap* bitmap, int bits, const ImgLoadCallback& callback, int reduceToSide,
             QSize* sourceSize = nullptr)
{
    if (sourceSize) *sourceSize = QSize();
    if (!bitmap || !ValidLoadBits(bits)) return !bitmap ? IMG_ERR_INVALID_PARAMETER : IMG_ERR_BITS_PER_PIXEL;
    ImgFree(bitmap);
    detail::FileBytes file;
    if (const int r = file.open(path); r != IMG_SUCCESS) return r;
    const int r = LoadBytes(file.data(), file.size(), bitmap, bits, callback, reduceToSide, sourceSize);
    // A decoder can finish over substituted zeros, so success counts only if the file stayed
    // whole; otherwise the filled bitmap is dropped again.
    if (r == IMG_SUCCESS && file.cutShort()) {
        ImgFree(bitmap);
        if (sourceSize) *sourceSize = QSize();
        return IMG_ERR_FILE_READ;
    }
    return r;
}

} // namespace

int ImgGetFileInfo(const QString& path, ImgFileInfo* info)
{
    if (!info) return IMG_ERR_INVALID_PARAMETER;
    *info = {};
    detail::FileBytes file;
    if (const int r = file.open(path); r != IMG_SUCCESS) return r;
    const detail::PictureKind kind = detail::SniffPicture(file.data(), file.size());
    if (kind.format == 0) return IMG_ERR_NOT_A_PICTURE;
    detail::HeaderFacts facts;
    if (const int r = detail::ReadFacts(kind, file.data(), file.size(), &facts); r != IMG_SUCCESS) return r;
    if (file.cutShort()) return IMG_ERR_FILE_READ;
    info->format = kind.format;
    info->width = facts.width;
    info->height = facts.height;
    info->bitsPerPixel = facts.bitsPerPixel;
    info->sizeDisk = file.size();
    // Each row is rounded up to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes. The qint64 keeps large pictures from overflowing int.
    info->sizeMem = (qint64(facts.width) * facts.bitsPerPixel + 31) / 32 * 4 * facts.height;
    return IMG_SUCCESS;
}

int ImgLoadFile(const QString& path, ImgBitmap* bitmap, int bitsPerPixel, const ImgLoadCallback& callback)
{
    return LoadPath(path, bitmap, bitsPerPixel, callback, 0);
}

int ImgLoadFileScaled(const QString& path, ImgBitmap* bitmap, int maxSide, QSize* sourceSize,
                      const ImgLoadCallback& callback)
{
    if (maxSide < 1) return IMG_ERR_INVALID_PARAMETER;
    // Fixed at 24 bits because LoadBytes passes a reduced size on for that depth alone.
    return LoadPath(path, bitmap, 24, callback, maxSide, sourceSize);
}

int ImgLoadMemory(const void* data, qint64 size, ImgBitmap* bitmap, int bitsPerPixel)
{
    if (!bitmap || (!data && size > 0) || size < 0) return IMG_ERR_INVALID_PARAMETER;
    if (!ValidLoadBits(bitsPerPixel)) return IMG_ERR_BITS_PER_PIXEL;
    ImgFree(bitmap);
    // Empty input is valid but holds no picture; the old bitmap is already freed by then.
    if (size == 0) return IMG_ERR_NOT_A_PICTURE;
    return LoadBytes(static_cast<const uchar*>(data), size, bitmap, bitsPerPixel, {}, 0);
}

int ImgLoadMemory(const QByteArray& data, ImgBitmap* bitmap, int bitsPerPixel)
{
    return ImgLoadMemory(data.constData(), data.size(), bitmap, bitsPerPixel);
}

} // namespace imaging
