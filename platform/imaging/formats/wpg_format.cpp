// WordPerfect Graphics 1.0: a 16-byte file header, then records (type byte,
// variable-length size): start of data, colour map, one bitmap, end. Bitmap
// rows run top to bottom and are run-length coded; in one-bit bitmaps a set
// bit is white.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/pixel_prep.h"

#include <algorithm>
#include <cstring>

namespace imgfmt {

namespace {

constexpr unsigned kRecStart = 0x0F;
constexpr unsigned kRecColourMap = 0x0E;
constexpr unsigned kRecBitmap1 = 0x0B;
constexpr unsigned kRecEnd = 0x10;
constexpr int kUnitsPerInch = 1200;
constexpr int kWpgMaxSide = 0xFFFF;

// A record's size: one byte below 0xFF, else 0xFF and a word, with the top
// bit of that word saying a second (low) word follows.
void WriteRecord(ByteWriter& wr, unsigned type, const QByteArray& body)
{
    wr.u8(type);
    const qsizetype n = body.size();
    if (n < 0xFF) {
        wr.u8(unsigned(n));
    } else if (n <= 0x7FFF) {
        wr.u8(0xFF);
        wr.u16le(unsigned(n));
    } else {
        wr.u8(0xFF);
        wr.u16le(0x8000u | unsigned(n >> 16));
        wr.u16le(unsigned(n & 0xFFFF));
    }
    wr.bytes(body);
}

// 0x81..0xFF: repeat the next byte (b & 0x7F) times; 0x80 n: n bytes of
// 0xFF; 0x01..0x7F: that many bytes as they are. (0x00 n, repeating the
// previous row, is not written.)
void EncodeRow(const unsigned char* s, int n, QByteArray& out)
{
    int i = 0;
    while (i < n) {
        int run = 1;
        while (i + run < n && run < 127 && s[i + run] == s[i]) ++run;
        if (run >= 3) {
            out.append(char(0x80 | run));
            out.append(char(s[i]));
            i += run;
            continue;
        }
        const int start = i;
        int len = 0;
        while (i < n && len < 127) {
            if (i + 2 < n && s[i] == s[i + 1] && s[i] == s[i + 2]) break;
            ++i;
            ++len;
        }
        out.append(char(len));
        out.append(reinterpret_cast<const char*>(s + start), len);
    }
}

} // namespace

bool WriteWpg(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error)
{
    out.clear();
    if (img.isNull()) return Fail(error, "no picture");
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        return Fail(error, "WordPerfect graphics take 1, 4 or 8 bits per pixel");
    if (img.width() > kWpgMaxSide || img.height() > kWpgMaxSide)
        return Fail(error, "picture too large for WordPerfect graphics");

    const int w = img.width();
    const int h = img.height();
    const int dpi = std::clamp(DotsPerInch(img), 1, 0xFFFF);
    const int rowBytes = (w * bitsPerPixel + 7) / 8;

    QByteArray pixels;
    QList<QRgb> palette;
    if (bitsPerPixel == 1) {
        InkRows ink = ToInkRows(img);
        for (unsigned char& b : ink.bits) b = static_cast<unsigned char>(~b);
        for (int y = 0; y < h; ++y) EncodeRow(ink.row(y), rowBytes, pixels);
    } else {
        const QImage idx = ToPalette(img, 1 << bitsPerPixel);
        if (idx.isNull()) return Fail(error, "out of memory");
        palette = idx.colorTable();
        QByteArray row(rowBytes, '\0');
        for (int y = 0; y < h; ++y) {
            const uchar* s = idx.constScanLine(y);
            if (bitsPerPixel == 8) {
                std::memcpy(row.data(), s, size_t(w));
            } else {
                row.fill('\0');
                for (int x = 0; x < w; ++x) row[x >> 1] = char(row[x >> 1] | (s[x] << ((x & 1) ? 0 : 4)));
            }
            EncodeRow(reinterpret_cast<const unsigned char*>(row.constData()), rowBytes, pixels);
        }
    }
    if (pixels.size() > 0x7FFFFFFF - 16) return Fail(error, "picture too large for WordPerfect graphics");

    ByteWriter wr(out);
    wr.u8(0xFF);
    wr.text("WPC");
    wr.u32le(16);  // records start after this header
    wr.u8(1);      // product: WordPerfect
    wr.u8(0x16);   // file type: graphics
    wr.u8(1);      // version 1.0
    wr.u8(0);
    wr.u16le(0);   // not encrypted
    wr.u16le(0);

    // The page the picture occupies, in 1/1200 inch (capped to a word).
    QByteArray start;
    ByteWriter s(start);
    s.u8(1);
    s.u8(0);
    s.u16le(unsigned(std::min<qint64>(0xFFFF, qint64(w) * kUnitsPerInch / dpi)));
    s.u16le(unsigned(std::min<qint64>(0xFFFF, qint64(h) * kUnitsPerInch / dpi)));
    WriteRecord(wr, kRecStart, start);

    if (bitsPerPixel > 1) {
        const int colours = 1 << bitsPerPixel;
        QByteArray map;
        ByteWriter m(map);
        m.u16le(0);
        m.u16le(unsigned(colours));
        for (int i = 0; i < colours; ++i) {
            const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
            m.u8(unsigned(qRed(c)));
            m.u8(unsigned(qGreen(c)));
            m.u8(unsigned(qBlue(c)));
        }
        WriteRecord(wr, kRecColourMap, map);
    }

    QByteArray bitmap;
    ByteWriter b(bitmap);
    b.u16le(unsigned(w));
    b.u16le(unsigned(h));
    b.u16le(unsigned(bitsPerPixel));
    b.u16le(unsigned(dpi));
    b.u16le(unsigned(dpi));
    b.bytes(pixels);
    WriteRecord(wr, kRecBitmap1, bitmap);
    WriteRecord(wr, kRecEnd, QByteArray());
    return true;
}

bool SniffWpg(const QByteArray& head)
{
    return head.size() >= 16 && std::memcmp(head.constData(), "\xFFWPC", 4) == 0 && uchar(head[9]) == 0x16;
}

} // namespace imgfmt
