// MacPaint documents: a 512-byte header (version and fill patterns) and then
// 720 rows of 72 bytes, each row PackBits compressed on its own; a set bit
// is black.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/packbits.h"
#include "platform/imaging/formats/pixel_prep.h"

#include <QPainter>

namespace imgfmt {

namespace {
constexpr int kRowBytes = kMacPaintWidth / 8;
constexpr int kHeaderBytes = 512;
constexpr int kMacBinaryBytes = 128;
} // namespace

bool WriteMacPaint(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error)
{
    out.clear();
    if (img.isNull()) return Fail(error, "no picture");
    if (bitsPerPixel != 1) return Fail(error, "MacPaint files take 1 bit per pixel");

    // The page has a fixed size: shrink a larger picture to fit (keeping its
    // shape), then centre it on white.
    QImage src = FlattenOnWhite(img);
    if (src.width() > kMacPaintWidth || src.height() > kMacPaintHeight)
        src = src.scaled(kMacPaintWidth, kMacPaintHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage page(kMacPaintWidth, kMacPaintHeight, QImage::Format_RGB32);
    if (src.isNull() || page.isNull()) return Fail(error, "out of memory");
    page.fill(Qt::white);
    {
        QPainter p(&page);
        p.drawImage((kMacPaintWidth - src.width()) / 2, (kMacPaintHeight - src.height()) / 2, src);
    }
    const InkRows ink = ToInkRows(page);

    ByteWriter wr(out);
    wr.u32be(0);                         // version 0: no patterns of its own
    wr.fill(kHeaderBytes - 4, 0);
    for (int y = 0; y < kMacPaintHeight; ++y) PackBitsEncode(ink.row(y), kRowBytes, out);
    return true;
}

bool SniffMacPaint(const QByteArray& head)
{
    const ByteView v(head);
    // A MacBinary wrapper names the file type.
    if (v.size() >= kMacBinaryBytes && v.u8(0) == 0 && v.u8(1) >= 1 && v.u8(1) <= 63 && v.equals(65, "PNTG", 4))
        return true;
    if (v.size() < kHeaderBytes + 2) return false;
    const quint32 version = v.u32be(0);
    if (version != 0 && version != 2 && version != 3) return false;
    // Every row seen in the head must unpack to exactly 72 bytes; at least
    // one whole row has to be there.
    const unsigned char* data = v.data() + kHeaderBytes;
    const qsizetype len = qsizetype(v.size()) - kHeaderBytes;
    qsizetype at = 0;
    int rows = 0;
    unsigned char row[kRowBytes];
    while (at < len && rows < kMacPaintHeight) {
        const qsizetype used = PackBitsDecode(data + at, len - at, row, kRowBytes);
        if (used < 0) break;
        at += used;
        ++rows;
    }
    return rows > 0 && (rows == kMacPaintHeight || len - at < PackBitsWorstCase(kRowBytes));
}

} // namespace imgfmt
