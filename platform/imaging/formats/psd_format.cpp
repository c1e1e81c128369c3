// Adobe Photoshop files: only the flattened composite image at the end of
// the file is written and read; layers are neither written nor looked at.

#include "platform/imaging/formats/own_formats.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/packbits.h"
#include "platform/imaging/formats/pixel_prep.h"

#include <cstring>
#include <vector>

namespace imgfmt {

namespace {

// The values are the mode numbers stored in the file. ParseHeader refuses a mode that is not
// listed, and a duotone picture is decoded as plain grey, its colour data being skipped.
enum PsdMode { kBitmap = 0, kGrey = 1, kIndexed = 2, kRgb = 3, kCmyk = 4, kDuotone = 8 };
constexpr int kPsdMaxSide = 30000; // the largest Photoshop 3 picture

// Filled by ParseLayout in one pass over the sections before the composite. mergedAlpha comes from
// the last of them, so UsedChannels and StoredBits give their final answer only after ParseLayout
// has returned true.
struct PsdHeader {
    int channels = 0;
    int height = 0;
    int width = 0;
    int depth = 0;
    int mode = 0;
    // The composite's first extra channel is its transparency only when the
    // layer section says so (a negative layer count); otherwise extra
    // channels are saved selections or spot colours and are left alone.
    bool mergedAlpha = false;
    QList<QRgb> palette;        // indexed mode
    qsizetype imageData = 0;    // where the compression word of the composite is
};

// Reads the 26 fixed bytes and leaves the reader at the length of the colour data. The range
// checks here bound the row tables and size products that DecodePsd works out later.
bool ParseHeader(ByteReader& r, PsdHeader& h, QString* error)
{
    const unsigned char* sig = r.take(4);
    if (!sig || std::memcmp(sig, "8BPS", 4) != 0) return Fail(error, "not a Photoshop file");
    if (r.u16be() != 1) return Fail(error, "unsupported Photoshop version");
    r.skip(6);
    h.channels = int(r.u16be());
    h.height = int(r.u32be() & 0x7FFFFFFF);
    h.width = int(r.u32be() & 0x7FFFFFFF);
    h.depth = int(r.u16be());
    h.mode = int(r.u16be());
    if (!r.ok()) return Fail(error, "truncated Photoshop header");
    if (h.channels < 1 || h.channels > 56) return Fail(error, "bad Photoshop channel count");
    if (h.width < 1 || h.height < 1 || h.width > kPsdMaxSide || h.height > kPsdMaxSide)
        return Fail(error, "Photoshop picture size out of range");
    // Bitmap mode is taken at 1 bit only, the others at 8 or 16. Indexed mode is narrowed to 8
    // further down, since its samples are indices into 256 entries.
    const bool depthOk = h.mode == kBitmap ? h.depth == 1 : (h.depth == 8 || h.depth == 16);
    if (!depthOk) return Fail(error, "unsupported Photoshop bit depth");
    int need = 1;
    switch (h.mode) {
    case kBitmap: case kGrey: case kIndexed: case kDuotone: need = 1; break;
    case kRgb: need = 3; break;
    case kCmyk: need = 4; break;
    default: return Fail(error, "unsupported Photoshop colour mode");
    }
    if (h.mode == kIndexed && h.depth != 8) return Fail(error, "unsupported Photoshop bit depth");
    if (h.channels < need) return Fail(error, "too few Photoshop channels for the colour mode");
    return true;
}

// Colour channels of the mode, plus the transparency channel when there is
// one (grey and RGB only).
int UsedChannels(const PsdHeader& h)
{
    switch (h.mode) {
    case kGrey: return h.mergedAlpha && h.channels >= 2 ? 2 : 1;
    // With four channels this gives 4 only when mergedAlpha marks the fourth as transparency; a
    // fourth channel that is a saved selection gives 3 and an opaque picture.
    case kRgb: return h.mergedAlpha && h.channels >= 4 ? 4 : 3;
    case kCmyk: return 4;
    default: return 1;
    }
}

// Describes the picture as decoded rather than the depth in the file: 16-bit RGB gives 24, and
// grey with transparency gives 32 because DecodePsd hands it on as ARGB.
int StoredBits(const PsdHeader& h)
{
    switch (h.mode) {
    case kBitmap: return 1;
    case kRgb: return UsedChannels(h) == 4 ? 32 : 24;
    case kCmyk: return 32;
    case kGrey: return UsedChannels(h) == 2 ? 32 : 8;
    default: return 8;
    }
}

// The header, then the three length-prefixed sections before the
// composite: colour data (the palette), image resources, layers and masks.
bool ParseLayout(const QByteArray& data, PsdHeader& h, QString* error)
{
    ByteReader r(data);
    if (!ParseHeader(r, h, error)) return false;
    const std::uint32_t colourLen = r.u32be();
    if (!r.has(qsizetype(colourLen))) return Fail(error, "truncated Photoshop colour data");
    if (h.mode == kIndexed) {
        if (colourLen < 768) return Fail(error, "Photoshop palette too short");
        const unsigned char* p = r.data() + r.pos();
        // The palette is planar: 256 reds, then the greens, then the blues, so entry 5 is at bytes
        // 5, 261 and 517. The check for 768 bytes covers the last index, 767.
        for (int i = 0; i < 256; ++i) h.palette.append(qRgb(p[i], p[256 + i], p[512 + i]));
    }
    r.skip(qsizetype(colourLen));
    const std::uint32_t resourceLen = r.u32be();
    if (!r.has(qsizetype(resourceLen))) return Fail(error, "truncated Photoshop resources");
    r.skip(qsizetype(resourceLen));
    const std::uint32_t layerLen = r.u32be();
    if (!r.has(qsizetype(layerLen))) return Fail(error, "truncated Photoshop layer data");
    if (layerLen >= 6) {
        // A second reader looks inside the section while r stays at its start, so the skip below
        // can use the full layerLen. The section opens with the 4-byte length of the layer info,
        // then the signed layer count, which is why six bytes are the least worth reading. A count
        // of 0xFFFF reads as -1 and sets mergedAlpha.
        ByteReader layers(data, r.pos());
        const std::uint32_t layerInfoLen = layers.u32be();
        if (layerInfoLen >= 2 && layerInfoLen <= layerLen - 4) h.mergedAlpha = std::int16_t(layers.u16be()) < 0;
    }
    r.skip(qsizetype(layerLen));
    if (!r.has(2)) return Fail(error, "truncated Photoshop file");
    h.imageData = r.pos();
    return true;
}

// Writes one channel's rows, PackBits compressed, recording each row's size.
void PackChannel(const std::vector<QByteArray>& rows, QByteArray& data, std::vector<unsigned>& counts)
{
    for (const QByteArray& row : rows) {
        const qsizetype before = data.size();
        PackBitsEncode(reinterpret_cast<const unsigned char*>(row.constData()), row.size(), data);
        counts.push_back(unsigned(data.size() - before));
    }
}

} // namespace

// Collects the rows by channel, packs them, and writes the file last, because the table of row
// sizes stands before the packed rows. Each refusal comes before the first byte is written, so
// `out` stays empty on failure.
bool WritePsd(const QImage& img, int bitsPerPixel, QByteArray& out, QString* error)
{
    out.clear();
    if (img.isNull()) return Fail(error, "no picture");
    if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24)
        return Fail(error, "Photoshop files take 1, 8 or 24 bits per pixel");
    if (img.width() > kPsdMaxSide || img.height() > kPsdMaxSide)
        return Fail(error, "picture too large for a Photoshop file");

    const int w = img.width();
    const int h = img.height();
    int mode = kRgb;
    int depth = 8;
    QByteArray colourData;
    std::vector<std::vector<QByteArray>> channels; // [channel][row]

    if (bitsPerPixel == 1) {
        // InkRows already has the layout of bitmap mode, 1 for black and the leftmost pixel in the
        // top bit, so its rows go in unchanged.
        const InkRows ink = ToInkRows(img);
        mode = kBitmap;
        depth = 1;
        channels.resize(1);
        for (int y = 0; y < h; ++y)
            channels[0].push_back(QByteArray(reinterpret_cast<const char*>(ink.row(y)), ink.stride));
    } else if (bitsPerPixel == 8) {
        const QImage flat = FlattenOnWhite(img);
        QImage idx;
        // A null flat counts as grey and gives a null idx, which the check after both branches
        // catches.
        if (IsGrey(flat)) {
            mode = kGrey;
            idx = flat.convertToFormat(QImage::Format_Grayscale8);
        } else {
            mode = kIndexed;
            idx = ToPalette(flat, 256);
            const QList<QRgb> table = idx.colorTable();
            colourData.resize(768);
            colourData.fill('\0');
            for (int i = 0; i < table.size() && i < 256; ++i) {
                colourData[i] = char(qRed(table[i]));
                colourData[256 + i] = char(qGreen(table[i]));
                colourData[512 + i] = char(qBlue(table[i]));
            }
        }
        if (idx.isNull()) return Fail(error, "out of memory");
        channels.resize(1);
        // Copies w bytes a row, leaving out the padding QImage adds to reach a multiple of four.
        for (int y = 0; y < h; ++y) channels[0].push_back(QByteArray(reinterpret_cast<const char*>(idx.constScanLine(y)), w));
    } else {
        const QImage src = FlattenOnWhite(img);
        if (src.isNull()) return Fail(error, "out of memory");
        channels.resize(3);
        QByteArray row(w, '\0');
        for (int c = 0; c < 3; ++c) {
            for (int y = 0; y < h; ++y) {
                const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
                for (int x = 0; x < w; ++x) row[x] = char(c == 0 ? qRed(s[x]) : c == 1 ? qGreen(s[x]) : qBlue(s[x]));
                channels[size_t(c)].push_back(row);
            }
        }
    }

    QByteArray packed;
    std::vector<unsigned> counts;
    for (const auto& ch : channels) PackChannel(ch, packed, counts);

    ByteWriter wr(out);
    wr.text("8BPS");
    wr.u16be(1);
    wr.fill(6, 0);
    wr.u16be(unsigned(channels.size()));
    wr.u32be(std::uint32_t(h));
    wr.u32be(std::uint32_t(w));
    wr.u16be(unsigned(depth));
    wr.u16be(unsigned(mode));
    wr.u32be(std::uint32_t(colourData.size()));
    wr.bytes(colourData);
    wr.u32be(0); // image resources
    wr.u32be(0); // layers and masks
    wr.u16be(1); // PackBits
    // Two bytes are enough for a row size: the widest row, 30000 bytes, packs to at most 30000 +
    // 235.
    for (unsigned n : counts) wr.u16be(n);
    wr.bytes(packed);
    return true;
}

// Goes through all of ParseLayout, not just the fixed header, because StoredBits depends on the
// transparency flag from the layer section.
bool ReadPsdInfo(const QByteArray& data, ImageInfo& info, QString* error)
{
    PsdHeader h;
    if (!ParseLayout(data, h, error)) return false;
    info.width = h.width;
    info.height = h.height;
    info.bitsPerPixel = StoredBits(h);
    return true;
}

bool SniffPsd(const QByteArray& head)
{
    return head.size() >= 6 && std::memcmp(head.constData(), "8BPS\0\1", 6) == 0;
}

// Locates all the rows it needs first, then builds one picture row at a time and hands it to the
// sink. The stored lengths are checked against the data before sink.Begin, so a file cut short
// fails before the sink is touched; a corrupt packed row can still fail after earlier rows were
// delivered.
bool DecodePsd(const QByteArray& data, RowSink& sink, QString* error)
{
    PsdHeader h;
    if (!ParseLayout(data, h, error)) return false;
    ByteReader r(data, h.imageData);
    const unsigned compression = r.u16be();
    if (!r.ok()) return Fail(error, "truncated Photoshop file");
    if (compression > 1) return Fail(error, "unsupported Photoshop compression");

    const int used = UsedChannels(h);
    const qint64 rowBytes = h.depth == 1 ? (qint64(h.width) + 7) / 8 : qint64(h.width) * (h.depth / 8);
    // Where each used row of each used channel starts, and how long it is.
    std::vector<qint64> rowStart(size_t(used) * size_t(h.height));
    std::vector<qint64> rowLen(rowStart.size());
    if (compression == 0) {
        const qint64 need = qint64(used) * h.height * rowBytes;
        if (need > r.remaining()) return Fail(error, "truncated Photoshop image data");
        for (size_t i = 0; i < rowStart.size(); ++i) {
            rowStart[i] = r.pos() + qint64(i) * rowBytes;
            rowLen[i] = rowBytes;
        }
    } else {
        // The table has a two-byte entry for every row of every channel in the file, used or not,
        // and all of it must be passed to reach the first packed row.
        const qint64 tableBytes = 2 * qint64(h.channels) * h.height;
        if (tableBytes > r.remaining()) return Fail(error, "truncated Photoshop row table");
        const unsigned char* table = r.take(tableBytes);
        qint64 at = r.pos();
        const qint64 fewest = PackBitsBestCase(rowBytes);
        // The used channels come first, so row y of channel c is entry c * height + y. Each start
        // is the sum of the lengths before it, and the final end is checked after the loop.
        for (size_t i = 0; i < rowStart.size(); ++i) {
            const qint64 len = (qint64(table[2 * i]) << 8) | table[2 * i + 1];
            // A row shorter than the best case cannot unpack to rowBytes: 300 bytes need at least
            // 2 * 3 = 6. This also stops a small file that claims a huge picture.
            if (len < fewest) return Fail(error, "bad Photoshop row length");
            rowStart[i] = at;
            rowLen[i] = len;
            at += len;
        }
        if (at > r.size()) return Fail(error, "truncated Photoshop image data");
    }

    RowFormat format;
    format.width = h.width;
    format.height = h.height;
    switch (h.mode) {
    case kBitmap:
        format.layout = RowLayout::Mono;
        format.palette = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
        break;
    case kIndexed:
        format.layout = RowLayout::Indexed;
        format.palette = h.palette;
        break;
    case kGrey:
    case kDuotone: format.layout = used == 2 ? RowLayout::Argb : RowLayout::Grey; break;
    case kRgb: format.layout = used == 4 ? RowLayout::Argb : RowLayout::Rgb; break;
    default: format.layout = RowLayout::Rgb; break; // CMYK
    }
    if (!sink.Begin(format)) return Fail(error, "Photoshop picture refused");

    // The rows of every channel are stored one channel after another; each
    // picture row takes its row from each channel.
    const unsigned char* base = reinterpret_cast<const unsigned char*>(data.constData());
    std::vector<unsigned char> channelRows(size_t(rowBytes) * size_t(used));
    std::vector<unsigned char> out(size_t(h.width) * 4);
    const int step = h.depth == 16 ? 2 : 1; // 16-bit samples: keep the high byte
    for (int y = 0; y < h.height; ++y) {
        for (int c = 0; c < used; ++c) {
            const size_t i = size_t(c) * size_t(h.height) + size_t(y);
            unsigned char* row = channelRows.data() + size_t(c) * size_t(rowBytes);
            if (compression == 0) {
                std::memcpy(row, base + rowStart[i], size_t(rowBytes));
            } else if (PackBitsDecode(base + rowStart[i], rowLen[i], row, rowBytes) < 0) {
                return Fail(error, "corrupt Photoshop row");
            }
        }
        // Samples are stored high byte first, so x * step lands on the byte to keep: at 16 bits,
        // pixel 3 is at byte 6.
        auto sample = [&](int c, int x) { return unsigned(channelRows[size_t(c) * size_t(rowBytes) + size_t(x * step)]); };
        switch (format.layout) {
        case RowLayout::Mono: std::memcpy(out.data(), channelRows.data(), size_t(rowBytes)); break;
        case RowLayout::Indexed:
        case RowLayout::Grey:
            for (int x = 0; x < h.width; ++x) out[size_t(x)] = uchar(sample(0, x));
            break;
        case RowLayout::Argb: {
            QRgb* d = reinterpret_cast<QRgb*>(out.data());
            for (int x = 0; x < h.width; ++x) {
                d[x] = used == 2 ? qRgba(int(sample(0, x)), int(sample(0, x)), int(sample(0, x)), int(sample(1, x)))
                                 : qRgba(int(sample(0, x)), int(sample(1, x)), int(sample(2, x)), int(sample(3, x)));
            }
            break;
        }
        case RowLayout::Rgb:
            for (int x = 0; x < h.width; ++x) {
                unsigned char* d = out.data() + 3 * size_t(x);
                if (h.mode == kRgb) {
                    for (int c = 0; c < 3; ++c) d[c] = uchar(sample(c, x));
                } else { // CMYK, stored as 255 minus the ink
                    // Both values are inverted inks, so they multiply as the light left over: a
                    // stored 200 with k = 128 gives 200 * 128 / 255 = 100, and k = 0 gives black.
                    const unsigned k = sample(3, x);
                    for (int c = 0; c < 3; ++c) d[c] = uchar(sample(c, x) * k / 255);
                }
            }
            break;
        }
        if (!sink.Row(y, out.data())) return Fail(error, "Photoshop decode stopped");
    }
    return true;
}

// The sink's picture is taken only after a complete decode. On failure img is replaced by a null
// image, so a partly filled picture does not get out.
bool ReadPsd(const QByteArray& data, QImage& img, QString* error)
{
    ImageSink sink;
    const bool ok = DecodePsd(data, sink, error);
    img = ok ? sink.image() : QImage();
    return ok;
}

} // namespace imgfmt
