// Windows bitmaps at 16 bits: BITMAPINFOHEADER with no compression, which
// means five bits each of red, green and blue (blue lowest), rows bottom up.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/dib_rows.h"

#include <algorithm>

namespace imgfmt {

bool WriteBmp16(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error)
{
    out.clear();
    if (bitsPerPixel != 16) return Fail(error, "this writer takes 16 bits per pixel only");
    DibPixels dib;
    if (!MakeDibPixels(img, 16, dib, error)) return false;
    const qint64 offset = 14 + 40;
    const qint64 total = offset + dib.rows.size();
    if (total > 0x7FFFFFFF) return Fail(error, "picture too large for a bitmap");

    ByteWriter wr(out);
    wr.text("BM");
    wr.u32le(std::uint32_t(total));
    wr.u16le(0);
    wr.u16le(0);
    wr.u32le(std::uint32_t(offset));
    wr.u32le(40);
    wr.u32le(std::uint32_t(dib.width));
    wr.u32le(std::uint32_t(dib.height));
    wr.u16le(1);
    wr.u16le(16);
    wr.u32le(0);
    wr.u32le(std::uint32_t(dib.rows.size()));
    wr.u32le(std::uint32_t(std::max(0, img.dotsPerMeterX())));
    wr.u32le(std::uint32_t(std::max(0, img.dotsPerMeterY())));
    wr.u32le(0);
    wr.u32le(0);
    wr.bytes(dib.rows);
    return true;
}

} // namespace imgfmt
