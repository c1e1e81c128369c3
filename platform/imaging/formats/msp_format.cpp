// Microsoft Paint files: a 32-byte header of little-endian words whose XOR
// is zero, then either plain rows (version 1, "DanM") or a table of row
// sizes and run-length rows (version 2, "LinS"). A set bit is white.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/pixel_prep.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace imgfmt {

namespace {

// Reads both versions of Microsoft Paint files and writes version 2. Every reading path begins
// with ParseHeader, which checks the signature, checksum and sides. DecodeMsp then works out where
// each row starts and how long it is, so that one loop can serve plain and run-length rows alike.
// The writer compresses all rows before it writes anything, because the table of their sizes comes
// ahead of them.
constexpr unsigned kV1Key1 = 0x6144, kV1Key2 = 0x4D6E; // "DanM"
constexpr unsigned kV2Key1 = 0x694C, kV2Key2 = 0x536E; // "LinS"
constexpr int kHeaderBytes = 32;
// The sides and the row sizes are each stored in one 16-bit word.
constexpr int kMaxWord = 0xFFFF;

// After ParseHeader succeeds, version is 1 or 2 and both sides are 1 to 65535.
struct MspHeader {
    int version = 0;
    int width = 0;
    int height = 0;
};

// Reads all sixteen words before judging any, as the checksum covers the whole header, the
// checksum word included.
bool ParseHeader(const QByteArray& data, MspHeader& h, QString* error)
{
    ByteReader r(data);
    unsigned words[16];
    unsigned x = 0;
    for (unsigned& w : words) {
        w = r.u16le();
        x ^= w;
    }
    if (!r.ok()) return Fail(error, "truncated Microsoft Paint header");
    if (words[0] == kV1Key1 && words[1] == kV1Key2) h.version = 1;
    else if (words[0] == kV2Key1 && words[1] == kV2Key2) h.version = 2;
    else return Fail(error, "not a Microsoft Paint file");
    if (x != 0) return Fail(error, "bad Microsoft Paint header checksum");
    h.width = int(words[2]);
    h.height = int(words[3]);
    if (h.width < 1 || h.height < 1) return Fail(error, "Microsoft Paint picture without pixels");
    return true;
}

// One row of run-length data: 0, count, value repeats the value; any other
// first byte n is followed by n bytes as they are.
void EncodeRow(const unsigned char* s, int n, QByteArray& out)
{
    int i = 0;
    while (i < n) {
        int run = 1;
        while (i + run < n && run < 255 && s[i + run] == s[i]) ++run;
        // A run costs three bytes, so two equal bytes are left to the literal branch. AA AA AA 01
        // 02 becomes 00 03 AA, 02 01 02.
        if (run >= 3) {
            out.append('\0');
            out.append(char(run));
            out.append(char(s[i]));
            i += run;
            continue;
        }
        const int start = i;
        int len = 0;
        while (i < n && len < 255) {
            // Ends the literals where a run worth coding begins. This cannot happen on the first
            // byte, which was just found to start no such run, so the count is never 0, the code
            // for a run.
            if (i + 2 < n && s[i] == s[i + 1] && s[i] == s[i + 2]) break;
            ++i;
            ++len;
        }
        out.append(char(len));
        out.append(reinterpret_cast<const char*>(s + start), len);
    }
}

// Unpacks one row; runs past the row's end are cut off (Paint pads its rows).
bool DecodeRow(const unsigned char* s, qsizetype n, unsigned char* row, int rowBytes)
{
    qsizetype in = 0;
    int got = 0;
    while (in < n && got < rowBytes) {
        const unsigned t = s[in++];
        if (t == 0) {
            // A run needs its count and its value; without both the row is corrupt.
            if (n - in < 2) return false;
            const int count = s[in];
            const unsigned char v = s[in + 1];
            in += 2;
            const int take = std::min(count, rowBytes - got);
            std::memset(row + got, v, size_t(take));
            got += take;
        } else {
            if (n - in < qsizetype(t)) return false;
            const int take = std::min(int(t), rowBytes - got);
            std::memcpy(row + got, s + in, size_t(take));
            in += t;
            got += take;
        }
    }
    // A row that ends short is an error, while input left over after a full row is ignored.
    return got == rowBytes;
}

} // namespace

// The checks and the compression come before any output, so a failure leaves `out` empty.
bool WriteMsp(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error)
{
    out.clear();
    if (img.isNull()) return Fail(error, "no picture");
    if (bitsPerPixel != 1) return Fail(error, "Microsoft Paint files take 1 bit per pixel");
    if (img.width() > kMaxWord || img.height() > kMaxWord) return Fail(error, "picture too large for Microsoft Paint");

    InkRows ink = ToInkRows(img);
    // Paint stores white as 1: flip the ink bits (padding becomes white too).
    for (unsigned char& b : ink.bits) b = static_cast<unsigned char>(~b);

    std::vector<unsigned> sizes;
    QByteArray rows;
    for (int y = 0; y < ink.height; ++y) {
        const qsizetype before = rows.size();
        EncodeRow(ink.row(y), ink.stride, rows);
        const qsizetype size = rows.size() - before;
        if (size > kMaxWord) return Fail(error, "picture too wide for Microsoft Paint");
        sizes.push_back(unsigned(size));
    }

    unsigned words[16] = {kV2Key1, kV2Key2, unsigned(ink.width), unsigned(ink.height),
                          1, 1,                                 // screen aspect
                          1, 1,                                 // printer aspect
                          unsigned(ink.width), unsigned(ink.height),
                          0, 0, 0, 0, 0, 0};
    unsigned check = 0;
    // The words after the checksum are zero, so XORing it with the first twelve brings the whole
    // header to zero, as ParseHeader demands.
    for (int i = 0; i < 12; ++i) check ^= words[i];
    words[12] = check;

    ByteWriter wr(out);
    // Header, table, rows: DecodeMsp derives the row offsets from this order.
    for (unsigned w : words) wr.u16le(w);
    for (unsigned s : sizes) wr.u16le(s);
    wr.bytes(rows);
    return true;
}

bool ReadMspInfo(const QByteArray& data, ImageInfo& info, QString* error)
{
    MspHeader h;
    if (!ParseHeader(data, h, error)) return false;
    info.width = h.width;
    info.height = h.height;
    info.bitsPerPixel = 1;
    return true;
}

// Needs the full 32 header bytes in the head, since the checksum is tested too.
bool SniffMsp(const QByteArray& head)
{
    MspHeader h;
    return ParseHeader(head, h, nullptr);
}

// Sizes are checked before the sink begins, but run-length rows are unpacked one at a time, so a
// corrupt one can fail after earlier rows were delivered.
bool DecodeMsp(const QByteArray& data, RowSink& sink, QString* error)
{
    MspHeader h;
    if (!ParseHeader(data, h, error)) return false;
    const int rowBytes = (h.width + 7) / 8;
    const unsigned char* base = reinterpret_cast<const unsigned char*>(data.constData());

    // 64-bit, because 65535 rows of up to 65535 bytes add up to more than 32 bits hold.
    std::vector<qint64> start(size_t(h.height)), len(size_t(h.height));
    if (h.version == 1) {
        if (qint64(rowBytes) * h.height > data.size() - kHeaderBytes) return Fail(error, "truncated Microsoft Paint data");
        for (int y = 0; y < h.height; ++y) {
            start[size_t(y)] = kHeaderBytes + qint64(y) * rowBytes;
            len[size_t(y)] = rowBytes;
        }
    } else {
        ByteReader r(data, kHeaderBytes);
        if (!r.has(2 * qsizetype(h.height))) return Fail(error, "truncated Microsoft Paint row table");
        // The table holds sizes only, so offsets are a running sum. Three rows of 5, 0 and 7 bytes
        // start at 38, 43 and 43 and end at 50.
        qint64 at = kHeaderBytes + 2 * qint64(h.height);
        for (int y = 0; y < h.height; ++y) {
            start[size_t(y)] = at;
            len[size_t(y)] = r.u16le();
            at += len[size_t(y)];
        }
        // Offsets never decrease, so checking the last row's end covers all the rows.
        if (at > data.size()) return Fail(error, "truncated Microsoft Paint data");
    }

    RowFormat format;
    format.width = h.width;
    format.height = h.height;
    format.layout = RowLayout::Mono;
    // Index 1 is white, which lets the stored bits go to the sink without being flipped.
    format.palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    if (!sink.Begin(format)) return Fail(error, "Microsoft Paint picture refused");
    std::vector<unsigned char> row(static_cast<size_t>(rowBytes));
    for (int y = 0; y < h.height; ++y) {
        unsigned char* d = row.data();
        if (h.version == 1) {
            std::memcpy(d, base + start[size_t(y)], size_t(rowBytes));
        } else if (len[size_t(y)] == 0) {
            // A size of 0 stands for an all-white row. DecodeRow would reject it, having no bytes
            // to fill the row from.
            std::memset(d, 0xFF, size_t(rowBytes));
        } else if (!DecodeRow(base + start[size_t(y)], len[size_t(y)], d, rowBytes)) {
            return Fail(error, "corrupt Microsoft Paint row");
        }
        if (!sink.Row(y, d)) return Fail(error, "Microsoft Paint decode stopped");
    }
    return true;
}

// Drops the rows already received when decoding fails and returns a null image.
bool ReadMsp(const QByteArray& data, QImage& img, QString* error)
{
    ImageSink sink;
    const bool ok = DecodeMsp(data, sink, error);
    img = ok ? sink.image() : QImage();
    return ok;
}

} // namespace imgfmt
