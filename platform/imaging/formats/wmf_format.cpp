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
    WriteDibInfoHeader(d, img, dib, 40);
    WriteDibPalette(d, dib);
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
            ImageSink sink;
            if (!DecodeDib(r.view().sub(r.pos(), end - r.pos()), -1, DibAlpha::Never, sink, error)) return false;
            found = sink.image();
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
