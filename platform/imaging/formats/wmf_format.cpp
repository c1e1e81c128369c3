// Windows metafiles holding one picture: a placeable header (bounding box
// and units per inch), the metafile header, the window origin and extent,
// one StretchDIB record drawing the device-independent bitmap over the whole
// window, and the end record. Every number is little-endian; record sizes
// count 16-bit words.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/dib_rows.h"
#include "platform/imaging/formats/pixel_prep.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace imgfmt {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr int kPlaceableBytes = 22;
constexpr int kUnitsPerInch = 96;
constexpr int kWmfMaxSide = 0x7FFF;
constexpr unsigned kSetWindowOrg = 0x020B;
constexpr unsigned kSetWindowExt = 0x020C;
constexpr unsigned kStretchDib = 0x0F43;
constexpr unsigned kDibStretchBlt = 0x0B41;
constexpr unsigned kDibBitBlt = 0x0940;
constexpr std::uint32_t kSrcCopy = 0x00CC0020u;

// Records that change drawing state but draw nothing.
bool IsStateRecord(unsigned function)
{
    switch (function) {
    case 0x001E: // SaveDC
    case 0x0127: // RestoreDC
    case 0x0102: // SetBkMode
    case 0x0103: // SetMapMode
    case 0x0104: // SetROP2
    case 0x0105: // SetRelAbs
    case 0x0106: // SetPolyFillMode
    case 0x0107: // SetStretchBltMode
    case 0x0201: // SetBkColor
    case 0x0209: // SetTextColor
    case kSetWindowOrg:
    case kSetWindowExt:
    case 0x020D: // SetViewportOrg
    case 0x020E: // SetViewportExt
    case 0x0626: // Escape (comments and the like)
        return true;
    default:
        return false;
    }
}

// Decodes an uncompressed packed DIB (information header, palette, rows).
bool DecodeDib(ByteReader& r, qsizetype end, QImage& img, QString* error)
{
    const qsizetype start = r.pos();
    const std::uint32_t headerSize = r.u32le();
    int width = 0, height = 0, bits = 0, paletteEntrySize = 4;
    std::uint32_t compression = 0, coloursUsed = 0;
    if (headerSize == 12) {
        width = int(r.u16le());
        height = int(std::int16_t(r.u16le()));
        r.u16le();
        bits = int(r.u16le());
        paletteEntrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 124) {
        width = r.s32le();
        height = r.s32le();
        r.u16le();
        bits = int(r.u16le());
        compression = r.u32le();
        r.skip(12); // image size, resolution
        coloursUsed = r.u32le();
        r.seek(start + qsizetype(headerSize));
    } else {
        return Fail(error, "unsupported bitmap header in metafile");
    }
    if (!r.ok() || r.pos() > end) return Fail(error, "truncated bitmap in metafile");
    if (compression != 0) return Fail(error, "compressed bitmaps in metafiles are not read");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(error, "unsupported bitmap depth in metafile");
    const bool topDown = height < 0;
    if (height == INT32_MIN) return Fail(error, "bitmap size out of range in metafile");
    height = std::abs(height);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || qint64(width) * height > kMaxPixels)
        return Fail(error, "bitmap size out of range in metafile");

    QList<QRgb> palette;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        const std::uint32_t entries = coloursUsed == 0 ? most : std::min(coloursUsed, most);
        if (qint64(entries) * paletteEntrySize > end - r.pos()) return Fail(error, "truncated bitmap palette in metafile");
        for (std::uint32_t i = 0; i < entries; ++i) {
            const unsigned char* e = r.take(paletteEntrySize);
            palette.append(qRgb(e[2], e[1], e[0]));
        }
        while (palette.size() < qsizetype(most)) palette.append(qRgb(0, 0, 0));
    }
    const qint64 stride = DibStride(width, bits);
    if (stride * height > end - r.pos()) return Fail(error, "truncated bitmap rows in metafile");

    QImage out(width, height, bits <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (out.isNull()) return Fail(error, "out of memory");
    if (bits <= 8) out.setColorTable(palette);
    const unsigned char* rows = r.take(qsizetype(stride * height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* s = rows + (topDown ? y : height - 1 - y) * stride;
        uchar* d = out.scanLine(y);
        QRgb* dr = reinterpret_cast<QRgb*>(d);
        for (int x = 0; x < width; ++x) {
            switch (bits) {
            case 1: d[x] = (s[x >> 3] >> (7 - (x & 7))) & 1; break;
            case 4: d[x] = (s[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F; break;
            case 8: d[x] = s[x]; break;
            case 16: {
                const unsigned v = unsigned(s[2 * x]) | unsigned(s[2 * x + 1]) << 8;
                const int r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
                dr[x] = qRgb((r5 << 3) | (r5 >> 2), (g5 << 3) | (g5 >> 2), (b5 << 3) | (b5 >> 2));
                break;
            }
            case 24: dr[x] = qRgb(s[3 * x + 2], s[3 * x + 1], s[3 * x]); break;
            default: dr[x] = qRgb(s[4 * x + 2], s[4 * x + 1], s[4 * x]); break;
            }
        }
    }
    img = out;
    return true;
}

} // namespace

bool WriteWmf(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error)
{
    out.clear();
    if (img.isNull()) return Fail(error, "no picture");
    if (bitsPerPixel != 8 && bitsPerPixel != 24) return Fail(error, "metafiles take 8 or 24 bits per pixel");
    if (img.width() > kWmfMaxSide || img.height() > kWmfMaxSide) return Fail(error, "picture too large for a metafile");
    DibPixels dib;
    if (!MakeDibPixels(img, bitsPerPixel, dib, error)) return false;
    const int w = dib.width;
    const int h = dib.height;

    QByteArray packed;
    ByteWriter d(packed);
    d.u32le(40);
    d.u32le(std::uint32_t(w));
    d.u32le(std::uint32_t(h));
    d.u16le(1);
    d.u16le(unsigned(bitsPerPixel));
    d.u32le(0); // uncompressed
    d.u32le(std::uint32_t(dib.rows.size()));
    d.u32le(std::uint32_t(std::max(0, img.dotsPerMeterX())));
    d.u32le(std::uint32_t(std::max(0, img.dotsPerMeterY())));
    d.u32le(std::uint32_t(dib.palette.size()));
    d.u32le(0);
    for (QRgb c : dib.palette) {
        d.u8(unsigned(qBlue(c)));
        d.u8(unsigned(qGreen(c)));
        d.u8(unsigned(qRed(c)));
        d.u8(0);
    }
    d.bytes(dib.rows);

    const qint64 stretchWords = (28 + qint64(packed.size())) / 2;
    const qint64 totalWords = 9 + 5 + 5 + stretchWords + 3;
    if (totalWords > 0x7FFFFFFF) return Fail(error, "picture too large for a metafile");

    ByteWriter wr(out);
    // Placeable header; its checksum is the XOR of its first ten words.
    const unsigned placeable[10] = {unsigned(kPlaceableKey & 0xFFFF), unsigned(kPlaceableKey >> 16), 0,
                                    0, 0, unsigned(w), unsigned(h), kUnitsPerInch, 0, 0};
    unsigned check = 0;
    for (unsigned v : placeable) {
        wr.u16le(v);
        check ^= v;
    }
    wr.u16le(check);

    wr.u16le(1);      // in memory (not a disk metafile)
    wr.u16le(9);      // header words
    wr.u16le(0x0300); // Windows 3.0
    wr.u32le(std::uint32_t(totalWords));
    wr.u16le(0);      // no objects
    wr.u32le(std::uint32_t(stretchWords));
    wr.u16le(0);

    wr.u32le(5);
    wr.u16le(kSetWindowOrg);
    wr.u16le(0);
    wr.u16le(0);
    wr.u32le(5);
    wr.u16le(kSetWindowExt);
    wr.u16le(unsigned(h));
    wr.u16le(unsigned(w));

    // StretchDIB's parameters come last first: raster operation, colour
    // use, source height, width, y, x, destination height, width, y, x.
    wr.u32le(std::uint32_t(stretchWords));
    wr.u16le(kStretchDib);
    wr.u32le(kSrcCopy);
    wr.u16le(0); // palette holds colours
    wr.u16le(unsigned(h));
    wr.u16le(unsigned(w));
    wr.u16le(0);
    wr.u16le(0);
    wr.u16le(unsigned(h));
    wr.u16le(unsigned(w));
    wr.u16le(0);
    wr.u16le(0);
    wr.bytes(packed);

    wr.u32le(3);
    wr.u16le(0); // end of the metafile
    return true;
}

bool SniffWmf(const QByteArray& head)
{
    ByteReader r(head);
    const std::uint32_t key = r.u32le();
    if (r.ok() && key == kPlaceableKey) return true;
    r.seek(0);
    const unsigned type = r.u16le();
    const unsigned words = r.u16le();
    const unsigned version = r.u16le();
    return r.ok() && (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

bool ReadWmf(const QByteArray& data, QImage& img, QString* error)
{
    img = QImage();
    ByteReader r(data);
    if (r.u32le() == kPlaceableKey) r.seek(kPlaceableBytes);
    else r.seek(0);
    const qsizetype headerAt = r.pos();
    const unsigned type = r.u16le();
    const unsigned headerWords = r.u16le();
    if (!r.ok() || (type != 1 && type != 2) || headerWords < 9) return Fail(error, "not a Windows metafile");
    r.seek(headerAt + qsizetype(headerWords) * 2);
    if (!r.ok()) return Fail(error, "truncated metafile header");

    // Only records that set state may stand around the one bitmap; anything
    // that draws means the metafile is more than a picture, and is left to
    // a general metafile renderer.
    QImage found;
    while (r.ok() && r.remaining() > 0) {
        const qsizetype at = r.pos();
        const std::uint32_t words = r.u32le();
        const unsigned function = r.u16le();
        if (!r.ok()) return Fail(error, "truncated metafile record");
        if (words < 3 || qint64(words) * 2 > r.size() - at) return Fail(error, "bad metafile record size");
        const qsizetype end = at + qsizetype(words) * 2;
        if (function == 0) break;
        if (function == kStretchDib || function == kDibStretchBlt || function == kDibBitBlt) {
            if (!found.isNull()) return Fail(error, "metafile holds more than one bitmap");
            // Skip the raster operation and rectangle to reach the bitmap.
            const qsizetype params = function == kStretchDib ? 22 : function == kDibStretchBlt ? 20 : 16;
            if (end - r.pos() < params) return Fail(error, "truncated metafile bitmap record");
            r.skip(params);
            if (!DecodeDib(r, end, found, error)) return false;
        } else if (!IsStateRecord(function)) {
            return Fail(error, "metafile draws more than a bitmap");
        }
        r.seek(end);
    }
    if (found.isNull()) return Fail(error, "metafile holds no bitmap");
    img = found;
    return true;
}

} // namespace imgfmt
