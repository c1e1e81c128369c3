/*
 * Turns a DIB held in memory into a QImage. DecodeDib reads the header fields, settles the colour
 * masks and table, and moves one offset past each part until it stands at the rows, which it then
 * converts from the top of the picture down. MaskShape measures each mask once before the pixel
 * loop, and Channel uses that shape to scale the 16- and 32-bit pixels. The outputs are reset at
 * the start and set again only on success.
 */
#include "platform/imaging/dib_codec.h"

#include "platform/imaging/imaging.h"
#include "platform/imaging/picture_sniff.h"

#include <QtEndian>

#include <cstring>

namespace imaging::detail {

namespace {

constexpr quint32 kBiRgb = 0;
constexpr quint32 kBiBitfields = 3;

// Position of the lowest set bit and the number of bits of a colour mask.
void MaskShape(quint32 mask, int* shift, int* bits)
{
    *shift = 0;
    *bits = 0;
    // A zero mask has no set bit for the first loop to stop at, so it would never end.
    if (mask == 0) return;
    // 0x03E0 is shifted 5 times before its lowest set bit shows, then 5 set bits are counted.
    while (!(mask & 1u)) {
        mask >>= 1;
        ++*shift;
    }
    while (mask & 1u) {
        mask >>= 1;
        ++*bits;
    }
}

// A masked channel value scaled to 0..255.
int Channel(quint32 pixel, quint32 mask, int shift, int bits)
{
    if (bits == 0) return 0;
    const quint32 v = (pixel & mask) >> shift;
    const quint32 max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
    // Half of max is added to round to nearest: a 5-bit 16 gives (4080 + 15) / 31 = 132, and 31
    // gives 255.
    return int((quint64(v) * 255u + max / 2) / max);
}

} // namespace

int DecodeDib(const uchar* p, qint64 size, qint64 pixelOffset, QImage* out, int* storedBits)
{
    *out = QImage();
    *storedBits = 0;
    if (!p || size <= 0) return IMG_ERR_INVALID_PARAMETER;
    // Compares len with size - off rather than adding off and len, which could overflow.
    auto has = [&](qint64 off, qint64 len) { return off >= 0 && len >= 0 && off <= size && len <= size - off; };
    auto u16 = [&](qint64 off) { return has(off, 2) ? qFromLittleEndian<quint16>(p + off) : quint16(0); };
    auto u32 = [&](qint64 off) { return has(off, 4) ? qFromLittleEndian<quint32>(p + off) : quint32(0); };
    if (!has(0, 12)) return IMG_ERR_CORRUPT;
    const quint32 headerSize = u32(0);
    if (headerSize != 12 && (headerSize < 16 || headerSize > 124 || !has(0, headerSize))) return IMG_ERR_CORRUPT;
    const bool core = headerSize == 12;
    // Fields past a short (OS/2 2.x) header count as zero.
    auto field32 = [&](qint64 off) { return off + 4 <= qint64(headerSize) ? u32(off) : 0u; };
    // The 12-byte header has unsigned 16-bit sides; longer ones have signed 32-bit sides, and a
    // negative height marks rows stored top first.
    const qint64 width = core ? u16(4) : qint32(u32(4));
    qint64 height = core ? u16(6) : qint32(u32(8));
    const int bits = core ? u16(10) : u16(14);
    const quint32 compression = core ? kBiRgb : field32(16);
    const bool topDown = height < 0;
    // Held in 64 bits, so even the lowest 32-bit value can be negated.
    height = topDown ? -height : height;
    if (width <= 0 || height <= 0) return IMG_ERR_CORRUPT;
    // Checked before the image is created, since a few header bytes can ask for a huge one.
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
        return IMG_ERR_NO_MEMORY;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return IMG_ERR_CORRUPT;
    if (compression != kBiRgb && !(compression == kBiBitfields && (bits == 16 || bits == 32)))
        return IMG_ERR_CORRUPT;

    qint64 at = headerSize;
    // Colour masks: inside a version 4 or 5 header, else right after it.
    quint32 masks[4] = {0, 0, 0, 0};
    if (compression == kBiBitfields) {
        // A 40-byte header gives 40 either way, but its masks lie behind it, so the offset must
        // then move on to 52. From 52 bytes on they are inside the header and nothing is added.
        const qint64 maskAt = headerSize >= 52 ? 40 : headerSize;
        if (!has(maskAt, 12)) return IMG_ERR_CORRUPT;
        for (int i = 0; i < 3; ++i) masks[i] = u32(maskAt + 4 * i);
        if (headerSize >= 56) masks[3] = u32(52);
        if (headerSize < 52) at += 12;
    } else if (bits == 16) {
        // Plain 16-bit pixels hold five bits per channel and leave the top bit unused.
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }

    QList<QRgb> table;
    if (bits <= 8) {
        const quint32 used = core ? 0 : field32(32);
        // A count of 0, or one above what the depth can index, means the full table: at 4 bits, 10
        // gives 10 entries, while 0 and 300 give 16.
        const qint64 entries = used > 0 && used <= (1u << bits) ? used : (qint64(1) << bits);
        const int entryBytes = core ? 3 : 4;
        if (!has(at, entries * entryBytes)) return IMG_ERR_CORRUPT;
        for (qint64 i = 0; i < entries; ++i) {
            const uchar* e = p + at + i * entryBytes;
            table.append(qRgb(e[2], e[1], e[0]));
        }
        at += entries * entryBytes;
        while (bits == 1 && table.size() < 2) table.append(qRgb(0, 0, 0));
    }
    // A bitmap file states where its rows start, which need not be right after the table.
    if (pixelOffset >= 0) at = pixelOffset;
    const qint64 stride = (width * bits + 31) / 32 * 4;
    if (!has(at, stride * height)) return IMG_ERR_CORRUPT;
    const uchar* rows = p + at;
    auto row = [&](qint64 y) { return rows + (topDown ? y : height - 1 - y) * stride; };

    // Plain 32-bit rows have a fourth byte that is officially unused; when
    // any pixel sets it, it is the alpha that the writer meant.
    bool alpha = bits == 32 && masks[3] != 0;
    if (bits == 32 && compression == kBiRgb) {
        masks[3] = 0xFF000000u;
        for (qint64 y = 0; y < height && !alpha; ++y)
            for (qint64 x = 0; x < width && !alpha; ++x) alpha = row(y)[x * 4 + 3] != 0;
        // No pixel set the byte, so the picture is opaque; read as alpha, those zeros would make
        // it wholly transparent.
        if (!alpha) masks[3] = 0;
    }

    QImage image(int(width), int(height),
                 bits == 1 ? QImage::Format_Mono
                 : bits <= 8 ? QImage::Format_Indexed8
                 : alpha     ? QImage::Format_ARGB32
                             : QImage::Format_RGB888);
    if (image.isNull()) return IMG_ERR_NO_MEMORY;
    if (bits <= 8) image.setColorTable(table);
    int shift[4], count[4];
    for (int i = 0; i < 4; ++i) MaskShape(masks[i], &shift[i], &count[i]);
    for (qint64 y = 0; y < height; ++y) {
        const uchar* s = row(y);
        uchar* d = image.scanLine(int(y));
        switch (bits) {
        case 1: std::memcpy(d, s, size_t((width + 7) / 8)); break;
        case 4:
            for (qint64 x = 0; x < width; ++x) {
                const int v = (s[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
                // An index past a short table falls back to entry 0, so the image holds no index
                // without a colour.
                d[x] = uchar(v < table.size() ? v : 0);
            }
            break;
        case 8:
            for (qint64 x = 0; x < width; ++x) d[x] = uchar(s[x] < table.size() ? s[x] : 0);
            break;
        case 24:
            for (qint64 x = 0; x < width; ++x) {
                d[x * 3] = s[x * 3 + 2];
                d[x * 3 + 1] = s[x * 3 + 1];
                d[x * 3 + 2] = s[x * 3];
            }
            break;
        default:
            for (qint64 x = 0; x < width; ++x) {
                const quint32 px = bits == 16 ? qFromLittleEndian<quint16>(s + x * 2) : qFromLittleEndian<quint32>(s + x * 4);
                const int r = Channel(px, masks[0], shift[0], count[0]);
                const int g = Channel(px, masks[1], shift[1], count[1]);
                const int b = Channel(px, masks[2], shift[2], count[2]);
                if (alpha) {
                    reinterpret_cast<QRgb*>(d)[x] = qRgba(r, g, b, Channel(px, masks[3], shift[3], count[3]));
                } else {
                    d[x * 3] = uchar(r);
                    d[x * 3 + 1] = uchar(g);
                    d[x * 3 + 2] = uchar(b);
                }
            }
            break;
        }
    }
    *out = image;
    *storedBits = bits <= 8 ? BitsForColorCount(table.size()) : alpha ? 32 : 24;
    return IMG_SUCCESS;
}

} // namespace imaging::detail
