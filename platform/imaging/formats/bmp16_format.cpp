// Windows bitmaps at 16 bits: BITMAPINFOHEADER with no compression, which
// means five bits each of red, green and blue (blue lowest), rows bottom up.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/dib_rows.h"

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
    WriteBmpFileHeader(wr, total, offset);
    WriteDibInfoHeader(wr, img, dib, 40); // no palette at 16 bits
    wr.bytes(dib.rows);
    return true;
}

} // namespace imgfmt
