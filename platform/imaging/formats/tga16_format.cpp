// TARGA at 16 bits: an 18-byte header, uncompressed true-colour rows bottom
// up, each pixel a little-endian word of one alpha bit and five bits each of
// red, green and blue; then the TARGA 2.0 footer.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"

namespace imgfmt {

bool WriteTga16(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error)
{
    out.clear();
    if (img.isNull()) return Fail(error, "no picture");
    if (bitsPerPixel != 16) return Fail(error, "this writer takes 16 bits per pixel only");
    if (img.width() > 0xFFFF || img.height() > 0xFFFF) return Fail(error, "picture too large for a TARGA file");
    const bool alpha = img.hasAlphaChannel();
    const QImage src = img.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (src.isNull()) return Fail(error, "out of memory");
    const int w = src.width();
    const int h = src.height();

    ByteWriter wr(out);
    wr.u8(0);  // no image id
    wr.u8(0);  // no colour map
    wr.u8(2);  // uncompressed true colour
    wr.fill(5, 0);
    wr.u16le(0);
    wr.u16le(0);
    wr.u16le(unsigned(w));
    wr.u16le(unsigned(h));
    wr.u8(16);
    // One attribute (alpha) bit only when the picture has transparency;
    // otherwise the top bit is set (opaque) and marked as meaningless.
    wr.u8(alpha ? 1 : 0);
    out.reserve(out.size() + qsizetype(w) * h * 2 + 26);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = s[x];
            const unsigned a = (!alpha || qAlpha(p) >= 128) ? 0x8000u : 0u;
            wr.u16le(a | unsigned(qRed(p) >> 3) << 10 | unsigned(qGreen(p) >> 3) << 5 | unsigned(qBlue(p) >> 3));
        }
    }
    wr.u32le(0); // no extension area
    wr.u32le(0); // no developer area
    wr.text("TRUEVISION-XFILE.");
    wr.u8(0);
    return true;
}

} // namespace imgfmt
