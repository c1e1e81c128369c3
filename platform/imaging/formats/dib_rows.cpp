/*
 * Builds and reads the pixel part of Windows bitmaps. For writing, MakeDibPixels turns a QImage
 * into padded bottom-up rows and, up to 8 bits, a palette; the file header, info header, palette
 * and rows must then go out in that order. For reading, DecodeDib parses header, masks and table,
 * announces the layout through the sink's Begin and hands over one row at a time through Row, so
 * no whole decoded picture is held here. MakeDibPixels and DecodeDib stop at the first problem and
 * give the reason through Fail.
 */
#include "platform/imaging/formats/dib_rows.h"

#include "platform/imaging/formats/pixel_prep.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace imgfmt {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kMaxHeaderBytes = 124;
// Version 4 and 5 headers hold the masks (and from 56 bytes the alpha mask)
// themselves; shorter ones are followed by three masks.
constexpr std::uint32_t kMasksInHeaderFrom = 52;
constexpr std::uint32_t kAlphaMaskInHeaderFrom = 56;
constexpr qint64 kMaskOffset = 40;

// One colour mask: where its lowest bit is and how many bits it has.
struct Mask {
    // The mask itself, not a number of bits; that is width.
    std::uint32_t bits = 0;
    int shift = 0;
    int width = 0;

    // Counts the zeros below the first set bit, then the run of ones: 0x7C00 gives shift 10 and
    // width 5. A zero mask returns early, as the first loop would never end.
    explicit Mask(std::uint32_t m = 0) : bits(m)
    {
        if (m == 0) return;
        while (!(m & 1u)) {
            m >>= 1;
            ++shift;
        }
        while (m & 1u) {
            m >>= 1;
            ++width;
        }
    }
    // The masked value scaled to 0..255.
    int operator()(std::uint32_t pixel) const
    {
        if (width == 0) return 0;
        const std::uint32_t v = (pixel & bits) >> shift;
        const std::uint32_t max = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
        // Rounded to nearest, in 64 bits: with width 6, 32 becomes (8160 + 31) / 63 = 130 and 63
        // becomes 255.
        return int((std::uint64_t(v) * 255u + max / 2) / max);
    }
};

} // namespace

// Fills dib with indices and a palette up to 8 bits, with plain colours at 16 and 24. It is left
// alone until depth and size are accepted; a later failure can leave it partly filled.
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
        // Filled up with black to 2, 16 or 256 entries, so the palette's size in the file depends
        // on the depth alone.
        dib.palette = idx.colorTable();
        while (dib.palette.size() < (1 << bits)) dib.palette.append(qRgb(0, 0, 0));
        for (int y = 0; y < h; ++y) {
            const uchar* s = idx.constScanLine(y);
            uchar* d = reinterpret_cast<uchar*>(dib.rows.data()) + qsizetype(h - 1 - y) * stride;
            // The leftmost pixel takes the highest bits. At 4 bits, indices 1 and 15 make 0x1F; at
            // 1 bit, a set pixel at x = 10 puts 0x20 into byte 1.
            for (int x = 0; x < w; ++x) {
                if (bits == 8) d[x] = s[x];
                else if (bits == 4) d[x >> 1] |= uchar(s[x] << ((x & 1) ? 0 : 4));
                else if (s[x]) d[x >> 3] |= uchar(0x80 >> (x & 7));
            }
        }
        return true;
    }

    // These depths have nowhere to keep alpha, so it is merged into white first.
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
                // Keeps the top five bits of each channel: red 255, green 128, blue 0 gives 31 <<
                // 10 | 16 << 5 = 0x7E00, stored low byte first as 00 7E.
                const unsigned v = unsigned(qRed(s[x]) >> 3) << 10 | unsigned(qGreen(s[x]) >> 3) << 5 | unsigned(qBlue(s[x]) >> 3);
                d[2 * x] = uchar(v & 0xFF);
                d[2 * x + 1] = uchar(v >> 8);
            }
        }
    }
    return true;
}

// Decodes a DIB that starts at its info header. pixelOffset counts from there, or is negative when
// the rows follow the colour table. The sink gets the top row first whichever way the rows are
// stored, and ends the work by returning false.
bool DecodeDib(ByteView dib, qint64 pixelOffset, DibAlpha alpha, RowSink& sink, QString* error)
{
    if (!dib.has(0, 12)) return Fail(error, "truncated bitmap header");
    const std::uint32_t headerSize = dib.u32le(0);
    const bool core = headerSize == kCoreHeaderBytes;
    if (!core && (headerSize < 16 || headerSize > kMaxHeaderBytes || !dib.has(0, headerSize)))
        return Fail(error, "unsupported bitmap header");
    // Fields past a short (OS/2 2.x) header count as zero.
    auto field32 = [&](qint64 off) { return off + 4 <= qint64(headerSize) ? dib.u32le(off) : 0u; };
    const qint64 width = core ? qint64(dib.u16le(4)) : qint64(std::int32_t(dib.u32le(4)));
    qint64 height = core ? qint64(dib.u16le(6)) : qint64(std::int32_t(dib.u32le(8)));
    const unsigned bits = core ? dib.u16le(10) : dib.u16le(14);
    const std::uint32_t compression = core ? kBiRgb : field32(16);
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    if (width <= 0 || height <= 0) return Fail(error, "bitmap without pixels");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(error, "unsupported bitmap depth");
    if (compression != kBiRgb && !(compression == kBiBitfields && (bits == 16 || bits == 32)))
        return Fail(error, "compressed bitmap");

    qint64 at = headerSize;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    if (compression == kBiBitfields) {
        // Masks behind a short header are a part of their own, so the offset must also pass them:
        // a 40-byte header moves on to 52, a 56-byte one stays at 56.
        const qint64 maskAt = headerSize >= kMasksInHeaderFrom ? kMaskOffset : headerSize;
        if (!dib.has(maskAt, 12)) return Fail(error, "truncated bitmap colour masks");
        for (int i = 0; i < 3; ++i) masks[i] = dib.u32le(maskAt + 4 * i);
        if (headerSize >= kAlphaMaskInHeaderFrom) masks[3] = dib.u32le(kMaskOffset + 12);
        if (headerSize < kMasksInHeaderFrom) at += 12;
    } else if (bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }

    QList<QRgb> table;
    if (bits <= 8) {
        const std::uint32_t used = core ? 0 : field32(32);
        // An unset or impossible count means a full table: at 8 bits, 0 and 1000 both give 256
        // entries, 20 gives 20.
        const qint64 entries = used > 0 && used <= (1u << bits) ? used : (qint64(1) << bits);
        const int entryBytes = core ? 3 : 4;
        if (!dib.has(at, entries * entryBytes)) return Fail(error, "truncated bitmap colour table");
        for (qint64 i = 0; i < entries; ++i) {
            const qint64 e = at + i * entryBytes;
            table.append(qRgb(int(dib.u8(e + 2)), int(dib.u8(e + 1)), int(dib.u8(e))));
        }
        at += entries * entryBytes;
        while (bits == 1 && table.size() < 2) table.append(qRgb(0, 0, 0));
    }
    if (pixelOffset >= 0) at = pixelOffset;
    const qint64 stride = (width * bits + 31) / 32 * 4;
    if (!dib.has(at, stride * height)) return Fail(error, "truncated bitmap rows");
    const unsigned char* rows = dib.data() + at;
    auto row = [&](qint64 y) { return rows + (topDown ? y : height - 1 - y) * stride; };

    // A 32-bit picture without masks has alpha only when some pixel uses the
    // fourth byte; one with masks when they name alpha.
    bool withAlpha = bits == 32 && masks[3] != 0;
    // Under any other DibAlpha setting the fourth byte of an unmasked picture is ignored and the
    // rows go out as Rgb.
    if (bits == 32 && compression == kBiRgb && alpha == DibAlpha::WhenUsed) {
        for (qint64 y = 0; y < height && !withAlpha; ++y)
            for (qint64 x = 0; x < width && !withAlpha; ++x) withAlpha = row(y)[x * 4 + 3] != 0;
        if (withAlpha) masks[3] = 0xFF000000u;
    }

    RowFormat format;
    format.width = int(std::min<qint64>(width, INT_MAX));
    format.height = int(std::min<qint64>(height, INT_MAX));
    format.layout = bits == 1 ? RowLayout::Mono : bits <= 8 ? RowLayout::Indexed : withAlpha ? RowLayout::Argb : RowLayout::Rgb;
    format.palette = table;
    // The sink sees size, layout and palette before the row buffer is allocated, and can refuse
    // them.
    if (!sink.Begin(format)) return Fail(error, "bitmap refused");

    // Built after the alpha choice, which may still change masks[3], and once per picture so that
    // the counting loops do not run for each pixel.
    const Mask mask[4] = {Mask(masks[0]), Mask(masks[1]), Mask(masks[2]), Mask(masks[3])};
    const qint64 entries = table.size();
    // One buffer serves row after row, so a sink that keeps pixels must copy them before Row
    // returns. Four bytes a pixel cover both Argb and the three of Rgb.
    std::vector<unsigned char> out(size_t(bits <= 8 ? width : width * 4));
    for (qint64 y = 0; y < height; ++y) {
        const unsigned char* s = row(y);
        unsigned char* d = out.data();
        switch (bits) {
        // Mono rows are passed on as stored: d points into the input here, and nothing in this
        // function writes through it.
        case 1: d = const_cast<unsigned char*>(s); break;
        case 4:
            for (qint64 x = 0; x < width; ++x) {
                const int v = (s[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
                d[x] = uchar(v < entries ? v : 0);
            }
            break;
        case 8:
            for (qint64 x = 0; x < width; ++x) d[x] = uchar(s[x] < entries ? s[x] : 0);
            break;
        case 24:
            for (qint64 x = 0; x < width; ++x) {
                d[x * 3] = s[x * 3 + 2];
                d[x * 3 + 1] = s[x * 3 + 1];
                d[x * 3 + 2] = s[x * 3];
            }
            break;
        default:
            for (qint64 x = 0; x < width; ++x) {
                const std::uint32_t px = bits == 16 ? std::uint32_t(s[x * 2] | (s[x * 2 + 1] << 8))
                                                    : std::uint32_t(s[x * 4]) | std::uint32_t(s[x * 4 + 1]) << 8
                        | std::uint32_t(s[x * 4 + 2]) << 16 | std::uint32_t(s[x * 4 + 3]) << 24;
                if (withAlpha) {
                    reinterpret_cast<QRgb*>(d)[x] = qRgba(mask[0](px), mask[1](px), mask[2](px), mask[3](px));
                } else {
                    d[x * 3] = uchar(mask[0](px));
                    d[x * 3 + 1] = uchar(mask[1](px));
                    d[x * 3 + 2] = uchar(mask[2](px));
                }
            }
            break;
        }
        if (!sink.Row(int(y), d)) return Fail(error, "bitmap decode stopped");
    }
    return true;
}

// Writes the 14 bytes in front of the info header. Both numbers count from the start of the file:
// WriteBmp16 passes 14 + 40 = 54 for its rows.
void WriteBmpFileHeader(ByteWriter& wr, qint64 fileBytes, qint64 rowsOffset)
{
    wr.text("BM");
    wr.u32le(std::uint32_t(fileBytes));
    wr.u16le(0);
    wr.u16le(0);
    wr.u32le(std::uint32_t(rowsOffset));
}

// Writes 40 bytes whatever infoHeaderBytes says; the value is only stored as the header's size, so
// a caller that gives a larger one has to write the rest itself.
void WriteDibInfoHeader(ByteWriter& wr, const QImage& img, const DibPixels& dib, int infoHeaderBytes)
{
    wr.u32le(std::uint32_t(infoHeaderBytes));
    wr.u32le(std::uint32_t(dib.width));
    // Positive, which marks the bottom-up order that MakeDibPixels produces.
    wr.u32le(std::uint32_t(dib.height));
    wr.u16le(1);
    wr.u16le(unsigned(dib.bits));
    wr.u32le(0); // uncompressed
    wr.u32le(std::uint32_t(dib.rows.size()));
    wr.u32le(std::uint32_t(std::max(0, img.dotsPerMeterX())));
    wr.u32le(std::uint32_t(std::max(0, img.dotsPerMeterY())));
    wr.u32le(std::uint32_t(dib.palette.size()));
    wr.u32le(0);
}

// Four bytes an entry, so 16 colours take 64 bytes, which the rows' offset in the file header has
// to include.
void WriteDibPalette(ByteWriter& wr, const DibPixels& dib)
{
    for (QRgb c : dib.palette) {
        wr.u8(unsigned(qBlue(c)));
        wr.u8(unsigned(qGreen(c)));
        wr.u8(unsigned(qRed(c)));
        wr.u8(0);
    }
}

} // namespace imgfmt
