// GEM bit images: a header of big-endian words (an XIMG extension may add a
// colour table in thousandths), then scan lines, each one row per plane,
// coded as solid runs, bit strings, pattern runs and a leading "repeat this
// line" marker. Plane 0 is the lowest bit of a pixel's value; in one-plane
// pictures a set bit is black.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/pixel_prep.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace imgfmt {

namespace {

// Reads and writes GEM bit images. Decoding turns the header into a GemHeader, walks the coded
// lines once without a sink to prove that the data fills every row, and then walks them again to
// hand the rows over. The image reader is the same path with an ImageSink at its end. Writing goes
// the other way: the whole picture is first laid out as plane rows, so that equal neighbouring
// lines can be found and stored once under a repeat marker. Sniffing has its own checks, because
// it may see just the start of a file.
constexpr int kBaseHeaderWords = 8;
// Limits the writer alone; ParseHeader reads the sides as unsigned words and takes up to 65535.
constexpr int kGemMaxSide = 32767;

// After ParseHeader succeeds, planes and patternLen are 1 to 8, both sides are at least 1 and the
// palette has exactly 2^planes entries. After a failure it may be half filled.
struct GemHeader {
    // Offset of the first coded line from the start of the data.
    int headerBytes = 0;
    int planes = 0;
    int patternLen = 0;
    int width = 0;
    int height = 0;
    // Set when the file's own colour table was used; otherwise the palette is one of the defaults.
    bool ximg = false;
    QList<QRgb> palette;
};

bool ParseHeader(const QByteArray& data, GemHeader& h, QString* error)
{
    ByteReader r(data);
    const unsigned version = r.u16be();
    const unsigned headerWords = r.u16be();
    h.planes = int(r.u16be());
    h.patternLen = int(r.u16be());
    r.skip(4); // pixel width and height in microns
    h.width = int(r.u16be());
    h.height = int(r.u16be());
    if (!r.ok()) return Fail(error, "truncated GEM image header");
    if (version != 1 && version != 2) return Fail(error, "not a GEM image");
    // The whole header must lie inside the data: the tag comparison below reads bytes directly and
    // relies on this, and DecodeLines starts at the header's end.
    if (headerWords < kBaseHeaderWords || qsizetype(headerWords) * 2 > data.size())
        return Fail(error, "bad GEM image header length");
    if (h.planes < 1 || h.planes > 8) return Fail(error, "unsupported number of GEM image planes");
    if (h.patternLen < 1 || h.patternLen > 8) return Fail(error, "bad GEM image pattern length");
    if (h.width < 1 || h.height < 1) return Fail(error, "GEM image without pixels");
    h.headerBytes = int(headerWords) * 2;

    const int colours = 1 << h.planes;
    // The tag follows the eight base words, at byte 16. Eleven words, 22 bytes, cover the tag and
    // the colour model, so both can be read.
    if (headerWords >= 11 && std::memcmp(data.constData() + 16, "XIMG", 4) == 0) {
        ByteReader x(data, 20);
        const unsigned model = x.u16be();
        // The table takes three words a colour, so four planes need 11 + 48 = 59 words. Another
        // model or a shorter table is no error: the default palette is used.
        if (model == 0 && int(headerWords) >= 11 + 3 * colours) {
            h.ximg = true;
            for (int i = 0; i < colours; ++i) {
                // Values above 1000 are cut, which keeps the scaled result within 255. Scaling
                // rounds to nearest: 500 becomes (127500 + 500) / 1000 = 128.
                const unsigned rr = std::min(x.u16be(), 1000u);
                const unsigned gg = std::min(x.u16be(), 1000u);
                const unsigned bb = std::min(x.u16be(), 1000u);
                h.palette.append(qRgb(int((rr * 255 + 500) / 1000), int((gg * 255 + 500) / 1000), int((bb * 255 + 500) / 1000)));
            }
            if (!x.ok()) return Fail(error, "truncated GEM colour table");
        }
    }
    if (!h.ximg) {
        if (h.planes == 1) {
            h.palette = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
        } else if (h.planes == 4) {
            // The usual sixteen colours: planes red, green, blue and a
            // fourth that dims them (no bits is white, all four black).
            for (int i = 0; i < 16; ++i) {
                const int rb = i & 1, gb = (i >> 1) & 1, bb = (i >> 2) & 1, dim = (i >> 3) & 1;
                int rv, gv, bv;
                // Equal colour bits give the greys: value 0 is 255, 7 is 170, 8 is 85 and 15 is 0.
                if (rb == gb && gb == bb) {
                    rv = rb ? (dim ? 0 : 170) : (dim ? 85 : 255);
                    gv = bv = rv;
                } else {
                    // Mixed bits give pure colours, full or dimmed: value 1 is (255, 0, 0) and 9
                    // is (170, 0, 0).
                    const int level = dim ? 170 : 255;
                    rv = rb * level;
                    gv = gb * level;
                    bv = bb * level;
                }
                h.palette.append(qRgb(rv, gv, bv));
            }
        } else {
            // A grey ramp from white (no bits) to black (all bits).
            for (int i = 0; i < colours; ++i) {
                // Two planes give 255, 170, 85, 0. One plane was handled above, so the divisor is
                // at least 3.
                const int v = 255 - (i * 255) / (colours - 1);
                h.palette.append(qRgb(v, v, v));
            }
        }
    }
    return true;
}

// Walks the coded scan lines. With `out` null it only checks that the data
// holds every row (so nothing is allocated for a file that cannot fill it).
bool DecodeLines(const QByteArray& data, const GemHeader& h, RowSink* out, QString* error)
{
    const int rowBytes = (h.width + 7) / 8;
    // One scan line, its planes' rows one after another. Every byte is written again for each
    // coded line, so nothing carries over.
    std::vector<unsigned char> line(size_t(rowBytes) * size_t(h.planes));
    // One byte a pixel for the Indexed layout; a one-plane line goes to the sink as it is and
    // needs no buffer.
    std::vector<unsigned char> pixels(h.planes == 1 ? 0 : size_t(h.width));
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    qsizetype at = h.headerBytes;
    int y = 0;
    while (y < h.height) {
        int repeat = 1;
        for (int plane = 0; plane < h.planes; ++plane) {
            unsigned char* row = line.data() + size_t(plane) * size_t(rowBytes);
            int got = 0;
            // Cuts a run at the row's end, so an overlong one cannot spill into the next plane's
            // row.
            auto put = [&](unsigned char v, int count) {
                const int take = std::min(count, rowBytes - got);
                std::memset(row + got, v, size_t(take));
                got += take;
            };
            while (got < rowBytes) {
                if (at >= n) return Fail(error, "truncated GEM image data");
                const unsigned b = p[at++];
                if (b == 0) {
                    if (at >= n) return Fail(error, "truncated GEM image data");
                    const unsigned count = p[at++];
                    if (count == 0) {
                        if (n - at < 2) return Fail(error, "truncated GEM image data");
                        // The marker is 0, 0, 0xFF, count. A count of zero is refused, since such
                        // a line would cover no rows.
                        if (p[at] != 0xFF || p[at + 1] == 0) return Fail(error, "bad GEM line repeat");
                        // The marker yields no pixels, so the loop goes on to read this row's
                        // data.
                        repeat = p[at + 1];
                        at += 2;
                    } else {
                        // The pattern is stored once however often it repeats: with a length of 2,
                        // the bytes 0, 3, AA, 55 unpack to AA 55 AA 55 AA 55.
                        if (n - at < h.patternLen) return Fail(error, "truncated GEM image data");
                        for (unsigned k = 0; k < count && got < rowBytes; ++k)
                            for (int j = 0; j < h.patternLen && got < rowBytes; ++j) row[got++] = p[at + j];
                        // Skips the whole pattern even when the row filled up early, so that the
                        // next read starts on a code.
                        at += h.patternLen;
                    }
                } else if (b == 0x80) {
                    if (at >= n) return Fail(error, "truncated GEM image data");
                    const int count = p[at++];
                    if (n - at < count) return Fail(error, "truncated GEM image data");
                    const int take = std::min(count, rowBytes - got);
                    std::memcpy(row + got, p + at, size_t(take));
                    got += take;
                    // Moves past all the bytes of the string, including those cut off at the row's
                    // end.
                    at += count;
                } else {
                    // The top bit picks the fill and the low seven the count: 0x85 is five bytes
                    // of 0xFF. The count is never 0 here, as 0x00 and 0x80 were taken above.
                    put((b & 0x80) ? 0xFF : 0x00, int(b & 0x7F));
                }
            }
        }
        if (!out) {
            // May step past the height when the last repeat is too long; the loop then simply
            // ends.
            y += repeat;
            continue;
        }
        const unsigned char* row = line.data();
        if (h.planes > 1) {
            // Gathers each pixel's value from the planes. Pixel 10 sits in byte 1 under mask 0x20,
            // and a hit in plane 2 adds 4.
            for (int x = 0; x < h.width; ++x) {
                unsigned v = 0;
                const int byte = x >> 3;
                const unsigned mask = 0x80u >> (x & 7);
                for (int plane = 0; plane < h.planes; ++plane)
                    if (line[size_t(plane) * size_t(rowBytes) + size_t(byte)] & mask) v |= 1u << plane;
                pixels[size_t(x)] = uchar(v);
            }
            row = pixels.data();
        }
        // Advances y itself, one sink row per repeat, and stops at the height.
        for (int k = 0; k < repeat && y < h.height; ++k, ++y)
            if (!out->Row(y, row)) return Fail(error, "GEM image decode stopped");
    }
    return true;
}

// Solid runs for whole bytes of 0x00 or 0xFF, bit strings for the rest.
void EncodePlaneRow(const unsigned char* s, int n, QByteArray& out)
{
    int i = 0;
    while (i < n) {
        // The count has seven bits, so 200 zero bytes become 0x7F and 0x49. A run is at least 1,
        // which keeps its code clear of 0x00 and 0x80, the codes with other meanings.
        if (s[i] == 0x00 || s[i] == 0xFF) {
            int run = 1;
            while (i + run < n && run < 127 && s[i + run] == s[i]) ++run;
            out.append(char((s[i] ? 0x80 : 0x00) | run));
            i += run;
            continue;
        }
        const int start = i;
        int len = 0;
        // Stops at the next solid byte, which starts a run: 00 00 3C 00 is stored as 02, 80 01 3C,
        // 01.
        while (i < n && len < 255 && s[i] != 0x00 && s[i] != 0xFF) { ++i; ++len; }
        out.append(char(0x80));
        out.append(char(len));
        out.append(reinterpret_cast<const char*>(s + start), len);
    }
}

} // namespace

// Every check that can fail comes before the first byte is written, so a failure leaves `out`
// empty.
bool WriteGemImg(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error)
{
    out.clear();
    if (img.isNull()) return Fail(error, "no picture");
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        return Fail(error, "GEM images take 1, 4 or 8 bits per pixel");
    if (img.width() > kGemMaxSide || img.height() > kGemMaxSide) return Fail(error, "picture too large for a GEM image");

    const int w = img.width();
    const int h = img.height();
    const int planes = bitsPerPixel;
    const int rowBytes = (w + 7) / 8;
    // Each scan line as its planes' rows one after another.
    std::vector<unsigned char> lines(size_t(rowBytes) * size_t(planes) * size_t(h), 0);
    auto lineAt = [&](int y) { return lines.data() + size_t(y) * size_t(rowBytes) * size_t(planes); };
    QList<QRgb> palette;
    if (planes == 1) {
        const InkRows ink = ToInkRows(img);
        for (int y = 0; y < h; ++y) std::memcpy(lineAt(y), ink.row(y), size_t(rowBytes));
    } else {
        const QImage idx = ToPalette(img, 1 << planes);
        if (idx.isNull()) return Fail(error, "out of memory");
        palette = idx.colorTable();
        for (int y = 0; y < h; ++y) {
            const uchar* s = idx.constScanLine(y);
            unsigned char* line = lineAt(y);
            // The reverse of the gathering in DecodeLines. The buffer starts zeroed, so only set
            // bits are written: value 5 at x = 10 sets 0x20 in byte 1 of planes 0 and 2.
            for (int x = 0; x < w; ++x)
                for (int plane = 0; plane < planes; ++plane)
                    if (s[x] & (1u << plane)) line[size_t(plane) * size_t(rowBytes) + size_t(x >> 3)] |= uchar(0x80u >> (x & 7));
        }
    }

    // Microns per pixel, 25400 to the inch: 96 dots per inch give 265. The clamp keeps it a
    // positive 16-bit word.
    const int micron = std::clamp(int(std::lround(25400.0 / DotsPerInch(img))), 1, 32767);
    const int colours = 1 << planes;
    ByteWriter wr(out);
    wr.u16be(1);
    // Must match the words written below, since readers find the first line by it: 8 for one
    // plane, 59 for four, 779 for eight.
    wr.u16be(planes == 1 ? kBaseHeaderWords : unsigned(11 + 3 * colours));
    wr.u16be(unsigned(planes));
    wr.u16be(2); // pattern length (no pattern runs are written)
    wr.u16be(unsigned(micron));
    wr.u16be(unsigned(micron));
    wr.u16be(unsigned(w));
    wr.u16be(unsigned(h));
    if (planes > 1) {
        wr.text("XIMG");
        wr.u16be(0); // colours given as red, green, blue
        for (int i = 0; i < colours; ++i) {
            // The picture may use fewer colours than the header promises; black fills the rest of
            // the table.
            const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
            // Rounds to thousandths so that ParseHeader gets the same byte back: 128 is stored as
            // 502 and read as 128.
            wr.u16be(unsigned((qRed(c) * 1000 + 127) / 255));
            wr.u16be(unsigned((qGreen(c) * 1000 + 127) / 255));
            wr.u16be(unsigned((qBlue(c) * 1000 + 127) / 255));
        }
    }
    const size_t lineBytes = size_t(rowBytes) * size_t(planes);
    // Compares all planes at once, because a marker repeats the whole line. Its count is one byte,
    // so 300 equal lines go out as 255 and 45.
    for (int y = 0; y < h;) {
        int same = 1;
        while (y + same < h && same < 255 && std::memcmp(lineAt(y), lineAt(y + same), lineBytes) == 0) ++same;
        if (same > 1) {
            wr.u8(0);
            wr.u8(0);
            wr.u8(0xFF);
            wr.u8(unsigned(same));
        }
        for (int plane = 0; plane < planes; ++plane)
            EncodePlaneRow(lineAt(y) + size_t(plane) * size_t(rowBytes), rowBytes, out);
        y += same;
    }
    return true;
}

// Checks the header alone; the rows may still turn out to be truncated.
bool ReadGemImgInfo(const QByteArray& data, ImageInfo& info, QString* error)
{
    GemHeader h;
    if (!ParseHeader(data, h, error)) return false;
    info.width = h.width;
    info.height = h.height;
    info.bitsPerPixel = h.planes;
    return true;
}

// ParseHeader would refuse a head that ends inside the colour table, as eight planes need 1558
// header bytes.
bool SniffGemImg(const QByteArray& head)
{
    // The fixed words only: the header itself may be longer than the head.
    ByteReader r(head);
    const unsigned version = r.u16be();
    const unsigned headerWords = r.u16be();
    const unsigned planes = r.u16be();
    const unsigned patternLen = r.u16be();
    r.skip(4);
    const unsigned width = r.u16be();
    const unsigned height = r.u16be();
    return r.ok() && (version == 1 || version == 2) && headerWords >= kBaseHeaderWords && headerWords <= 2048 &&
           planes >= 1 && planes <= 8 && patternLen >= 1 && patternLen <= 8 && width >= 1 && height >= 1;
}

// Begin is called only after the checking pass, so the second pass can fail only when the sink
// stops it.
bool DecodeGemImg(const QByteArray& data, RowSink& sink, QString* error)
{
    GemHeader h;
    if (!ParseHeader(data, h, error)) return false;
    if (!DecodeLines(data, h, nullptr, error)) return false;
    RowFormat format;
    format.width = h.width;
    format.height = h.height;
    // Must agree with DecodeLines, which sends packed bits for one plane and a byte per pixel
    // otherwise.
    format.layout = h.planes == 1 ? RowLayout::Mono : RowLayout::Indexed;
    format.palette = h.palette;
    if (!sink.Begin(format)) return Fail(error, "GEM image refused");
    return DecodeLines(data, h, &sink, error);
}

// A failed decode leaves a null image, never a partial one.
bool ReadGemImg(const QByteArray& data, QImage& img, QString* error)
{
    ImageSink sink;
    const bool ok = DecodeGemImg(data, sink, error);
    img = ok ? sink.image() : QImage();
    return ok;
}

} // namespace imgfmt
