#include "platform/imaging/formats/dib_rows.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/pixel_prep.h"

namespace imgfmt {

bool MakeDibPixels(const QImage& img, int bits, DibPixels& dib, QString* error)
{
    if (img.isNull()) return Fail(error, "no picture");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24) return Fail(error, "unsupported bitmap depth");
    const int w = img.width();
    const int h = img.height();
    const int stride = DibStride(w, bits);
    if (qint64(stride) * h > 0x7FFFFFFF - 4096) return Fail(error, "picture too large for a bitmap");
    dib.width = w;
    dib.height = h;
    dib.bits = bits;
    dib.palette.clear();
    dib.rows = QByteArray(qsizetype(stride) * h, '\0');
    if (dib.rows.size() != qsizetype(stride) * h) return Fail(error, "out of memory");

    if (bits <= 8) {
        const QImage idx = ToPalette(img, 1 << bits);
        if (idx.isNull()) return Fail(error, "out of memory");
        dib.palette = idx.colorTable();
        while (dib.palette.size() < (1 << bits)) dib.palette.append(qRgb(0, 0, 0));
        for (int y = 0; y < h; ++y) {
            const uchar* s = idx.constScanLine(y);
            uchar* d = reinterpret_cast<uchar*>(dib.rows.data()) + qsizetype(h - 1 - y) * stride;
            for (int x = 0; x < w; ++x) {
                if (bits == 8) d[x] = s[x];
                else if (bits == 4) d[x >> 1] |= uchar(s[x] << ((x & 1) ? 0 : 4));
                else if (s[x]) d[x >> 3] |= uchar(0x80 >> (x & 7));
            }
        }
        return true;
    }

    const QImage flat = FlattenOnWhite(img);
    if (flat.isNull()) return Fail(error, "out of memory");
    for (int y = 0; y < h; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        uchar* d = reinterpret_cast<uchar*>(dib.rows.data()) + qsizetype(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            if (bits == 24) {
                d[3 * x] = uchar(qBlue(s[x]));
                d[3 * x + 1] = uchar(qGreen(s[x]));
                d[3 * x + 2] = uchar(qRed(s[x]));
            } else {
                const unsigned v = unsigned(qRed(s[x]) >> 3) << 10 | unsigned(qGreen(s[x]) >> 3) << 5 | unsigned(qBlue(s[x]) >> 3);
                d[2 * x] = uchar(v & 0xFF);
                d[2 * x + 1] = uchar(v >> 8);
            }
        }
    }
    return true;
}

} // namespace imgfmt
