// Packed DIBs: a bitmap information header, the colour table and the rows,
// bottom-up unless the height is negative, each row padded to 4 bytes.

#include "platform/imaging/bitmap_fill.h"
#include "platform/imaging/picture_decode.h"
#include "platform/imaging/imaging.h"

#include <QtEndian>

#include <cstring>

namespace imaging {

namespace {

constexpr quint32 kBiRgb = 0;

void Put16(QByteArray& out, qsizetype at, quint16 v) { qToLittleEndian(v, out.data() + at); }
void Put32(QByteArray& out, qsizetype at, quint32 v) { qToLittleEndian(v, out.data() + at); }

// Rounds the bits up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes.
qsizetype RowBytes(int width, int bits) { return qsizetype((qint64(width) * bits + 31) / 32 * 4); }

} // namespace

// Picks a depth and colour table from the image's format, sizes the whole block, then writes
// header, table and rows into it by offset. The output is emptied before the bitmap is checked, so
// a failure leaves no earlier DIB in it.
int ImgToDIB(const ImgBitmap& bitmap, QByteArray* dib)
{
    if (!dib) return IMG_ERR_INVALID_PARAMETER;
    dib->clear();
    if (!bitmap.allocated || bitmap.image.isNull()) return IMG_ERR_NOT_ALLOCATED;
    QImage image = bitmap.image;
    int bits = 24;
    QList<QRgb> table;
    switch (image.format()) {
    case QImage::Format_Mono:
        bits = 1;
        table = image.colorTable();
        break;
    case QImage::Format_Indexed8:
        // Indexed8 spends a byte on each pixel even for a 16-colour picture, so the recorded depth
        // decides whether two pixels share a byte. The colour count is checked too, because a
        // larger index would lose its high bits.
        bits = bitmap.bitsPerPixel == 4 && image.colorCount() <= 16 ? 4 : 8;
        table = image.colorTable();
        break;
    case QImage::Format_Grayscale8:
        bits = 8;
        // Grayscale8 carries no colour table; this ramp makes each grey value its own index, so
        // the pixels can be copied unchanged.
        for (int i = 0; i < 256; ++i) table.append(qRgb(i, i, i));
        break;
    default:
        if (image.hasAlphaChannel()) {
            bits = 32;
            image = image.convertToFormat(QImage::Format_ARGB32);
        } else {
            image = image.convertToFormat(QImage::Format_RGB888);
        }
        break;
    }
    const int w = image.width(), h = image.height();
    const qsizetype stride = RowBytes(w, bits);
    const qsizetype tableBytes = qsizetype(table.size()) * 4;
    const qint64 total = 40 + qint64(tableBytes) + qint64(stride) * h;
    if (total > (qint64(1) << 31)) return IMG_ERR_NO_MEMORY;
    // The zeros are relied on later: row padding, the fourth byte of table entries and the unset
    // header fields keep them, and the 4-bit case ORs into them.
    dib->fill('\0', qsizetype(total));
    Put32(*dib, 0, 40);
    Put32(*dib, 4, quint32(w));
    Put32(*dib, 8, quint32(h));
    Put16(*dib, 12, 1);
    Put16(*dib, 14, quint16(bits));
    Put32(*dib, 16, kBiRgb);
    Put32(*dib, 20, quint32(stride * h));
    // A table may be shorter than the depth allows, and a reader needs this count to find where
    // the rows begin.
    Put32(*dib, 32, quint32(table.size()));
    for (int i = 0; i < table.size(); ++i) {
        uchar* q = reinterpret_cast<uchar*>(dib->data()) + 40 + i * 4;
        q[0] = uchar(qBlue(table[i]));
        q[1] = uchar(qGreen(table[i]));
        q[2] = uchar(qRed(table[i]));
    }
    uchar* pixels = reinterpret_cast<uchar*>(dib->data()) + 40 + tableBytes;
    for (int y = 0; y < h; ++y) {
        const uchar* s = image.constScanLine(y);
        // The positive height says bottom-up, so image row 0 goes to the last stored row.
        uchar* d = pixels + qsizetype(h - 1 - y) * stride;
        switch (bits) {
        case 1: std::memcpy(d, s, size_t((w + 7) / 8)); break;
        case 4:
            // Even x takes the high half: indices 3 and 10 make 0x3A.
            for (int x = 0; x < w; ++x) d[x / 2] |= uchar((s[x] & 0x0F) << (x % 2 ? 0 : 4));
            break;
        case 8: std::memcpy(d, s, size_t(w)); break;
        case 24:
            for (int x = 0; x < w; ++x) {
                // RGB888 keeps red first, a DIB blue first.
                d[x * 3] = s[x * 3 + 2];
                d[x * 3 + 1] = s[x * 3 + 1];
                d[x * 3 + 2] = s[x * 3];
            }
            break;
        default: {
            const QRgb* p = reinterpret_cast<const QRgb*>(s);
            for (int x = 0; x < w; ++x) {
                d[x * 4] = uchar(qBlue(p[x]));
                d[x * 4 + 1] = uchar(qGreen(p[x]));
                d[x * 4 + 2] = uchar(qRed(p[x]));
                d[x * 4 + 3] = uchar(qAlpha(p[x]));
            }
            break;
        }
        }
    }
    return IMG_SUCCESS;
}

int ImgFromDIB(ImgBitmap* bitmap, const void* dib, qint64 size)
{
    if (!bitmap || !dib || size <= 0) return IMG_ERR_INVALID_PARAMETER;
    // Emptied first, so a DIB that fails to decode leaves no old picture.
    ImgFree(bitmap);
    QImage image;
    if (const int r = detail::DecodeDib(imgfmt::ByteView(static_cast<const uchar*>(dib), size), -1, &image);
        r != IMG_SUCCESS)
        return r;
    detail::FillBitmap(bitmap, image, 0);
    return IMG_SUCCESS;
}

int ImgFromDIB(ImgBitmap* bitmap, const QByteArray& dib)
{
    return ImgFromDIB(bitmap, dib.constData(), dib.size());
}

} // namespace imaging
