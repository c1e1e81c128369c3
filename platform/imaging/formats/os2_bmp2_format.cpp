// OS/2 2.x bitmaps: the usual 14-byte "BM" file header, then the 64-byte
// BITMAPINFOHEADER2 (the Windows fields followed by units, recording order,
// rendering, colour encoding and an application word), a palette of
// four-byte entries, and bottom-up rows padded to four bytes.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/dib_rows.h"

#include <algorithm>

namespace imgfmt {

namespace {
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 64;
} // namespace

bool WriteOs2Bmp2(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error)
{
    out.clear();
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24)
        return Fail(error, "OS/2 bitmaps take 1, 4, 8 or 24 bits per pixel");
    DibPixels dib;
    if (!MakeDibPixels(img, bitsPerPixel, dib, error)) return false;
    const qint64 offset = kFileHeaderBytes + kInfoHeaderBytes + 4 * qint64(dib.palette.size());
    const qint64 total = offset + dib.rows.size();
    if (total > 0x7FFFFFFF) return Fail(error, "picture too large for a bitmap");

    ByteWriter wr(out);
    WriteBmpFileHeader(wr, total, offset);
    WriteDibInfoHeader(wr, img, dib, kInfoHeaderBytes);
    wr.u16le(0); // resolution in pels per metre
    wr.u16le(0);
    wr.u16le(0); // rows bottom up
    wr.u16le(0); // no halftoning
    wr.u32le(0);
    wr.u32le(0);
    wr.u32le(0); // colours are RGB
    wr.u32le(0);
    WriteDibPalette(wr, dib);
    wr.bytes(dib.rows);
    return true;
}

bool SniffOs2Bmp2(const QByteArray& head)
{
    ByteReader r(head);
    const unsigned char* sig = r.take(2);
    r.skip(12);
    const std::uint32_t size = r.u32le();
    return r.ok() && sig[0] == 'B' && sig[1] == 'M' && (size == 64 || size == 16);
}

} // namespace imgfmt
