/*
 * Recognises a picture's format from its bytes and gathers its size, stored bits per pixel and the
 * decoder to use, without decoding pixels. SniffPicture offers the data to one sniffer after
 * another and takes the first answer with a non-zero format; an empty PictureKind means the format
 * was not recognised. Most sniffers fill their answer through Library, while those for formats
 * with a reader here use Own. The EPS sniffer runs the TIFF and metafile sniffers on its embedded
 * preview and then corrects the offset and length. No state is kept between calls, but the order
 * of the sniffers matters.
 */
#include "platform/imaging/picture_sniff.h"

#include "platform/imaging/formats/byte_io.h"
#include "platform/imaging/formats/own_formats.h"
#include "platform/imaging/image_format_codes.h"

#include <QByteArray>
#include <tiff.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace imaging::detail {

namespace {

using Bytes = imgfmt::ByteView;

// Describes the whole view as the picture, so offset and length need changing by callers whose
// picture is only a part of it. Width and height stay 0 where the sniffer does not read them, as
// for WMF and PhotoCD.
PictureKind Library(int format, const char* gmName, const Bytes& b, int bits, int width = 0, int height = 0)
{
    PictureKind k;
    k.format = format;
    k.decoder = Decoder::Library;
    k.gmName = gmName;
    k.offset = 0;
    k.length = b.size();
    k.bitsPerPixel = bits;
    k.width = width;
    k.height = height;
    return k;
}

// ---- JPEG: walk the marker segments up to the first scan, then make sure
// the file ends its data with an end-of-image marker after that scan.
PictureKind SniffJpeg(const Bytes& b)
{
    if (!(b.u8(0) == 0xFF && b.u8(1) == 0xD8 && b.u8(2) == 0xFF)) return {};
    // From here on the answer keeps the JPEG format, so a broken file is reported as a damaged
    // JPEG and not offered to the other sniffers.
    PictureKind k = Library(IMG_FMT_JFIF, "JPEG", b, 0);
    qint64 pos = 2;
    qint64 scanAt = -1;
    bool frame = false;
    while (pos < b.size()) {
        if (b.u8(pos) != 0xFF) break;
        while (pos < b.size() && b.u8(pos) == 0xFF) ++pos;
        if (pos >= b.size()) break;
        const unsigned marker = b.u8(pos++);
        // TEM, the restart markers and SOI stand alone, with no length after them; reading one
        // would misplace the walk.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
        if (marker == 0xD9) break;
        if (!b.has(pos, 2)) break;
        const unsigned len = b.u16be(pos);
        // The length counts its own two bytes, so less than 2 is malformed.
        if (len < 2 || !b.has(pos, len)) break;
        // C4, C8 and CC lie in the range of the frame headers but are not frames (C4 holds Huffman
        // tables, CC arithmetic conditioning).
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Eight bytes cover the length, precision, height, width and component count read below.
        if (sof && len >= 8) {
            k.height = int(b.u16be(pos + 3));
            k.width = int(b.u16be(pos + 5));
            k.bitsPerPixel = b.u8(pos + 7) == 1 ? 8 : 24;
            frame = true;
        }
        if (marker == 0xDA) {
            // The entropy-coded data starts right after the scan header; the search for the end
            // marker must not go back beyond this point.
            scanAt = pos + len;
            break;
        }
        pos += len;
    }
    if (!frame || scanAt < 0 || k.width == 0 || k.height == 0) {
        k.damaged = true;
        return k;
    }
    // Inside entropy-coded data 0xFF is always followed by 0x00 or a
    // restart marker, so an FF D9 after the first scan is the real end.
    bool end = false;
    // Searching from the back finds the marker quickly in a whole file, and extra bytes after it
    // do no harm.
    for (qint64 i = b.size() - 2; i >= scanAt; --i) {
        if (b.data()[i] == 0xFF && b.data()[i + 1] == 0xD9) {
            end = true;
            break;
        }
    }
    k.damaged = !end;
    return k;
}

// ---- PNG.
PictureKind SniffPng(const Bytes& b)
{
    // IHDR must be the first chunk with its 13 bytes of data, which fixes the offsets used below:
    // width at 16, height at 20, depth at 24 and colour type at 25.
    if (!b.equals(0, "\x89PNG\r\n\x1a\n", 8) || !b.equals(12, "IHDR", 4) || b.u32be(8) != 13) return {};
    const unsigned depth = b.u8(24);
    const unsigned type = b.u8(25);
    int bits = 0;
    switch (type) {
    // Grey of 2, 4 or 16 bits is reported as 8; only 1-bit grey keeps its depth.
    case 0: bits = depth == 1 ? 1 : 8; break;
    case 2: bits = 24; break;
    case 3: {
        // The depth gives the number of colours until a PLTE chunk gives the real one: a palette
        // of 48 bytes holds 16 colours of three bytes each. The palette must come before the pixel
        // data, so the walk ends at IDAT.
        qint64 colors = qint64(1) << std::min(depth, 8u);
        for (qint64 pos = 8; b.has(pos, 12);) {
            const quint32 len = b.u32be(pos);
            if (b.equals(pos + 4, "PLTE", 4)) {
                colors = len / 3;
                break;
            }
            if (b.equals(pos + 4, "IDAT", 4)) break;
            // Each chunk has 12 bytes around its data: length, type and checksum.
            pos += 12 + qint64(len);
        }
        bits = BitsForColorCount(colors);
        break;
    }
    case 4:
    case 6: bits = 32; break;
    default: return {};
    }
    // Sizes are capped at the largest int, so a huge value cannot turn negative.
    return Library(IMG_FMT_PNG, "PNG", b, bits, int(std::min<quint32>(b.u32be(16), 0x7FFFFFFF)),
                   int(std::min<quint32>(b.u32be(20), 0x7FFFFFFF)));
}

// ---- GIF: the global colour table, else the first image's own table.
PictureKind SniffGif(const Bytes& b)
{
    if (!(b.equals(0, "GIF87a", 6) || b.equals(0, "GIF89a", 6)) || !b.has(0, 13)) return {};
    const unsigned flags = b.u8(10);
    // Stays at 256 when neither a global nor a local table is found.
    qint64 colors = 256;
    if (flags & 0x80) {
        // The low three bits are one less than the power of two: 0 means 2 colours, 7 means 256.
        colors = qint64(2) << (flags & 7);
    } else {
        qint64 pos = 13;
        while (b.has(pos, 1)) {
            const unsigned block = b.u8(pos);
            if (block == 0x21) {
                // Skips the introducer and label, then the sub-blocks, each led by its length and
                // ended by one of length zero.
                pos += 2;
                while (b.has(pos, 1) && b.u8(pos) != 0) pos += b.u8(pos) + 1;
                ++pos;
            } else {
                // The first image descriptor decides; its flags in the tenth byte tell whether it
                // has a table of its own.
                if (block == 0x2C && b.has(pos, 10) && (b.u8(pos + 9) & 0x80))
                    colors = qint64(2) << (b.u8(pos + 9) & 7);
                break;
            }
        }
    }
    return Library(IMG_FMT_GIF, "GIF", b, BitsForColorCount(colors), int(b.u16le(6)), int(b.u16le(8)));
}

// ---- Windows and OS/2 bitmaps.
PictureKind SniffBmp(const Bytes& b)
{
    if (!b.equals(0, "BM", 2) || !b.has(0, 26)) return {};
    // The size of the info header tells the variants apart: 12 is the old core header with 16-bit
    // sizes, the others have 32-bit sizes.
    const quint32 hs = b.u32le(14);
    int width = 0, height = 0;
    unsigned bits = 0;
    quint32 clrUsed = 0;
    int format = 0;
    if (hs == 12) {
        width = int(b.u16le(18));
        height = int(b.u16le(20));
        if (b.u16le(22) != 1) return {};
        bits = b.u16le(24);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return {};
        format = IMG_FMT_OS2_1;
    } else if (hs >= 16 && hs <= 124) {
        if (!b.has(0, 14 + qint64(hs))) return {};
        const bool windows = hs == 40 || hs == 52 || hs == 56 || hs == 108 || hs == 124;
        // The sizes that are not Windows ones are taken as OS/2 2 headers, which go no further
        // than 64 bytes.
        if (!windows && hs > 64) return {};
        format = windows ? IMG_FMT_BMP : IMG_FMT_OS2_2;
        width = int(qint32(b.u32le(18)));
        height = std::abs(int(qint32(b.u32le(22))));
        if (b.u16le(26) != 1) return {};
        bits = b.u16le(28);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
        // The colours-used field takes bytes 32 to 35 of the info header, so a shorter header does
        // not have it.
        if (hs >= 36) clrUsed = b.u32le(46);
    } else {
        return {};
    }
    if (width <= 0 || height <= 0) return {};
    // Bitmaps of 16 bits are reported as 24, since they have no palette to count.
    int stored = 24;
    if (bits <= 8) {
        const qint64 full = qint64(1) << bits;
        // A colours-used value of 0 or beyond the depth's range means the full palette: with 4
        // bits, 300 is ignored and 16 used.
        stored = BitsForColorCount(clrUsed > 0 && clrUsed <= full ? clrUsed : full);
    } else if (bits == 32) {
        stored = 32;
    }
    return Library(format, "BMP", b, stored, width, height);
}

// ---- TIFF (classic): the first directory's size, samples and compression
// (tags, field types and values by libtiff's names).
struct TiffFacts {
    // Set only when both sizes were found and are above zero; the other fields count for nothing
    // without it.
    bool ok = false;
    int width = 0, height = 0;
    // These values stand when the directory lacks the tag, so a file without them reads as one
    // uncompressed 1-bit sample.
    unsigned bitsPerSample = 1, samples = 1, extra = 0;
    unsigned photometric = PHOTOMETRIC_MINISBLACK, compression = COMPRESSION_NONE;
};

TiffFacts ReadTiff(const Bytes& b)
{
    TiffFacts t;
    const bool le = b.equals(0, "II*\0", 4);
    const bool be = b.equals(0, "MM\0*", 4);
    if (!le && !be) return t;
    // The signature decides the byte order of everything after it, so all later reads go through
    // these two.
    auto u16 = [&](qint64 off) { return le ? b.u16le(off) : b.u16be(off); };
    auto u32 = [&](qint64 off) { return le ? b.u32le(off) : b.u32be(off); };
    const qint64 ifd = u32(4);
    if (!b.has(ifd, 2)) return t;
    const unsigned count = u16(ifd);
    // The whole directory is checked here once, so the entries can be read in the loop without
    // further checks.
    if (count == 0 || !b.has(ifd + 2, qint64(count) * 12)) return t;
    for (unsigned i = 0; i < count; ++i) {
        const qint64 e = ifd + 2 + qint64(i) * 12;
        const unsigned tag = u16(e);
        const unsigned type = u16(e + 2);
        const quint32 n = u32(e + 4);
        // First value of a SHORT or LONG field, inline or at its offset.
        auto first = [&]() -> quint32 {
            if (type == TIFF_SHORT) {
                // Values that fit in four bytes sit in the entry itself, so two SHORTs are inline.
                // The three 8s of an RGB picture's bits per sample do not fit, and the entry then
                // holds their offset.
                if (n <= 2) return u16(e + 8);
                const qint64 at = u32(e + 8);
                return b.has(at, 2) ? u16(at) : 0;
            }
            if (type == TIFF_LONG) {
                if (n <= 1) return u32(e + 8);
                const qint64 at = u32(e + 8);
                return b.has(at, 4) ? u32(at) : 0;
            }
            // Fields of another type read as 0; for width or height that makes the file fail the
            // check at the end.
            return 0;
        };
        switch (tag) {
        case TIFFTAG_IMAGEWIDTH: t.width = int(std::min<quint32>(first(), 0x7FFFFFFF)); break;
        case TIFFTAG_IMAGELENGTH: t.height = int(std::min<quint32>(first(), 0x7FFFFFFF)); break;
        case TIFFTAG_BITSPERSAMPLE: t.bitsPerSample = first(); break;
        case TIFFTAG_COMPRESSION: t.compression = first(); break;
        case TIFFTAG_PHOTOMETRIC: t.photometric = first(); break;
        case TIFFTAG_SAMPLESPERPIXEL: t.samples = first(); break;
        case TIFFTAG_EXTRASAMPLES: t.extra = n; break;
        default: break;
        }
    }
    t.ok = t.width > 0 && t.height > 0;
    return t;
}

// Offsets inside a TIFF count from its own start, so an embedded one must be passed as a view of
// its own, as SniffEps does.
PictureKind SniffTiff(const Bytes& b)
{
    const TiffFacts t = ReadTiff(b);
    if (!t.ok) return {};
    int bits = 24;
    switch (t.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    // Grey with further samples is reported as 32, since the extra channel has no place in an
    // 8-bit picture.
    case PHOTOMETRIC_MINISBLACK: bits = t.samples > 1 ? 32 : (t.bitsPerSample == 1 ? 1 : 8); break;
    case PHOTOMETRIC_PALETTE: bits = BitsForColorCount(qint64(1) << std::min(t.bitsPerSample, 8u)); break;
    case PHOTOMETRIC_RGB: bits = t.samples >= 4 ? 32 : 24; break;
    default: bits = 24; break;
    }
    // JPEG data inside a TIFF gets its own format code, though the decoder stays the same.
    const bool jpeg = t.compression == COMPRESSION_OJPEG || t.compression == COMPRESSION_JPEG;
    return Library(jpeg ? IMG_FMT_TIF_JPEG : IMG_FMT_TIF, "TIFF", b, bits, t.width, t.height);
}

// ---- Windows metafile: placeable or plain header. The stored bits are those
// of the first bitmap the metafile draws.
qint64 WmfHeaderAt(const Bytes& b)
{
    // Answers where the plain 18-byte header starts, or -1 when this is no metafile. A placeable
    // file puts 22 bytes before it.
    qint64 at = 0;
    if (b.u32le(0) == 0x9AC6CDD7u) at = 22;
    if (!b.has(at, 18)) return -1;
    const unsigned type = b.u16le(at);
    const unsigned words = b.u16le(at + 2);
    const unsigned version = b.u16le(at + 4);
    // The header gives its own size in 16-bit words, and 9 words are the 18 bytes that
    // WmfBitmapBits skips to reach the first record.
    if ((type != 1 && type != 2) || words != 9 || (version != 0x0100 && version != 0x0300)) return -1;
    return at;
}

int WmfBitmapBits(const Bytes& b, qint64 header)
{
    qint64 pos = header + 18;
    for (int guard = 0; guard < 100000 && b.has(pos, 6); ++guard) {
        // Record sizes are in 16-bit words and include the six bytes of size and function. A
        // smaller one is malformed, and a size of 0 would keep the walk in place.
        const qint64 size = qint64(b.u32le(pos)) * 2;
        const unsigned function = b.u16le(pos + 4);
        if (function == 0 || size < 6) break;
        qint64 dib = -1;
        switch (function) {
        case 0x0940: dib = pos + 6 + 4 + 12; break;     // DIBBITBLT: rop, 6 shorts
        case 0x0B41: dib = pos + 6 + 4 + 16; break;     // DIBSTRETCHBLT: rop, 8 shorts
        case 0x0F43: dib = pos + 6 + 4 + 2 + 16; break; // STRETCHDIB: rop, usage, 8 shorts
        case 0x0D33: dib = pos + 6 + 18; break;         // SETDIBTODEV: 9 shorts
        default: break;
        }
        // The bitmap header must lie inside both the record and the file; some of these records
        // may also come without a bitmap.
        if (dib >= 0 && dib + 16 <= pos + size && b.has(dib, 16) && b.u32le(dib) >= 12) {
            const bool core = b.u32le(dib) == 12;
            // The short core header has its bit count at 10, the longer ones at 14.
            const unsigned bits = core ? b.u16le(dib + 10) : b.u16le(dib + 14);
            if (bits >= 1 && bits <= 8) {
                const quint32 used = core ? 0 : b.u32le(dib + 32);
                const qint64 full = qint64(1) << bits;
                return BitsForColorCount(used > 0 && used <= full ? used : full);
            }
            return bits == 32 ? 32 : 24;
        }
        pos += size;
    }
    // Without a bitmap the metafile is a plain drawing and counts as 24 bits.
    return 24;
}

PictureKind SniffWmf(const Bytes& b)
{
    const qint64 at = WmfHeaderAt(b);
    if (at < 0) return {};
    return Library(IMG_FMT_WMF, "WMF", b, WmfBitmapBits(b, at));
}

// ---- EPS with a binary header: a picture only through its TIFF or
// metafile preview; the PostScript itself is never read.
PictureKind SniffEps(const Bytes& b)
{
    // The binary header gives an offset and a length for each preview. TIFF is tried first; if it
    // is absent or not recognised, the metafile is tried.
    if (b.u32le(0) != 0xC6D3D0C5u || !b.has(0, 30)) return {};
    const qint64 wmfAt = b.u32le(12), wmfLen = b.u32le(16);
    const qint64 tiffAt = b.u32le(20), tiffLen = b.u32le(24);
    if (tiffLen > 0 && b.has(tiffAt, tiffLen)) {
        PictureKind k = SniffTiff(b.sub(tiffAt, tiffLen));
        if (k.format != 0) {
            // The format becomes the EPS one, while the decoder name stays that of the preview.
            // The inner sniffer saw only the preview, so its offset of 0 must be replaced by the
            // place in the whole file.
            k.format = IMG_FMT_EPS_TIFF;
            k.offset = tiffAt;
            k.length = tiffLen;
            return k;
        }
    }
    if (wmfLen > 0 && b.has(wmfAt, wmfLen)) {
        PictureKind k = SniffWmf(b.sub(wmfAt, wmfLen));
        if (k.format != 0) {
            k.format = IMG_FMT_EPS;
            k.offset = wmfAt;
            k.length = wmfLen;
            return k;
        }
    }
    return {};
}

// ---- Kodak PhotoCD image pack: the image descriptor in the second sector
// and at least the smallest image.
PictureKind SniffPcd(const Bytes& b)
{
    // Sectors are 2048 bytes, so the file must have at least 22 of them, 45056 bytes.
    if (!b.equals(0x800, "PCD_IPI", 7) || b.size() < 22 * 0x800) return {};
    return Library(IMG_FMT_PCD, "PCD", b, 24);
}

// ---- Sun raster.
PictureKind SniffSun(const Bytes& b)
{
    if (b.u32be(0) != 0x59A66A95u || !b.has(0, 32)) return {};
    const quint32 depth = b.u32be(12), type = b.u32be(20), mapType = b.u32be(24), mapLen = b.u32be(28);
    if (type > 5 || mapType > 2) return {};
    int bits = 0;
    switch (depth) {
    case 1: bits = 1; break;
    // The map length is in bytes for red, green and blue together: 768 bytes are 256 colours.
    case 8: bits = mapType == 1 && mapLen >= 3 ? BitsForColorCount(mapLen / 3) : 8; break;
    case 24: bits = 24; break;
    case 32: bits = 32; break;
    default: return {};
    }
    return Library(IMG_FMT_RAS, "SUN", b, bits, int(std::min<quint32>(b.u32be(4), 0x7FFFFFFF)),
                   int(std::min<quint32>(b.u32be(8), 0x7FFFFFFF)));
}

// ---- ZSoft PCX.
PictureKind SniffPcx(const Bytes& b)
{
    if (b.u8(0) != 0x0A || !b.has(0, 128)) return {};
    const unsigned version = b.u8(1), encoding = b.u8(2), bpp = b.u8(3), planes = b.u8(65);
    if (version != 0 && version != 2 && version != 3 && version != 4 && version != 5) return {};
    if (encoding > 1 || (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8) || planes < 1 || planes > 4) return {};
    const unsigned xmin = b.u16le(4), ymin = b.u16le(6), xmax = b.u16le(8), ymax = b.u16le(10);
    if (xmax < xmin || ymax < ymin) return {};
    // The corners are inclusive: xmin 0 and xmax 639 give 640 pixels.
    const int width = int(xmax - xmin + 1), height = int(ymax - ymin + 1);
    // The header's bytes per line are for one plane and must hold the full width: 640 pixels at 1
    // bit need 80. This helps to sort out chance matches, as the signature is a single byte.
    if (b.u16le(66) < (unsigned(width) * bpp + 7) / 8) return {};
    // Depth is spread over the planes: 1 bit in 4 planes makes 4 bits, so 16 colours.
    const unsigned total = bpp * planes;
    int bits = 0;
    if (total <= 8) bits = total == 8 ? 8 : BitsForColorCount(qint64(1) << total);
    else if (total == 24) bits = 24;
    else if (total == 32) bits = 32;
    else return {};
    return Library(IMG_FMT_PCX, "PCX", b, bits, width, height);
}

// ---- Macintosh PICT with its 512-byte preamble, version 1 or 2. The
// depth is that of the first bitmap opcode, found by walking the opcodes
// before it (version 1 opcodes are bytes, version 2 opcodes words on even
// offsets); 0 when a drawing comes first or an opcode is not known.
constexpr qint64 kPictVersionAt = 522;
// Limits the walk, so that a long run of opcodes cannot hold up the recognition.
constexpr int kPictOpcodeGuard = 1000;

// Bytes of the fixed-size opcodes met before a picture's first bitmap.
qint64 PictOperandBytes(unsigned op)
{
    // Answers -1 for an unlisted opcode; without its size the walk cannot find the next one and
    // PictBits gives up.
    switch (op) {
    case 0x00: return 0;  // no operation
    case 0x02: return 8;  // background pattern
    case 0x03: return 2;  // text font
    case 0x04: return 1;  // text face
    case 0x05: return 2;  // text mode
    case 0x06: return 4;  // space extra
    case 0x07: return 4;  // pen size
    case 0x08: return 2;  // pen mode
    case 0x09: return 8;  // pen pattern
    case 0x0A: return 8;  // fill pattern
    case 0x0B: return 4;  // oval size
    case 0x0C: return 4;  // origin
    case 0x0D: return 2;  // text size
    case 0x0E: return 4;  // foreground colour
    case 0x0F: return 4;  // background colour
    case 0x10: return 8;  // text ratio
    case 0x1A:
    case 0x1B:
    case 0x1F: return 6;  // colours (version 2)
    case 0x1E: return 0;  // default highlight
    case 0xA0: return 2;  // short comment
    case 0x0C00: return 24; // header (version 2)
    default: return -1;
    }
}

int PictBits(const Bytes& b, bool version2)
{
    // The version opcode takes two bytes in version 1 and four in version 2; the first opcode
    // follows it.
    qint64 pos = version2 ? kPictVersionAt + 4 : kPictVersionAt + 2;
    for (int guard = 0; guard < kPictOpcodeGuard && b.has(pos, 1); ++guard) {
        const unsigned op = version2 ? b.u16be(pos) : b.u8(pos);
        pos += version2 ? 2 : 1;
        switch (op) {
        case 0x0001: { // clipping region, its size first
            const unsigned len = b.u16be(pos);
            // The region's size includes its own two bytes, so a smaller one is malformed.
            if (len < 2) return 0;
            pos += len;
            break;
        }
        // A long comment has a kind, a size and then its data: a size of 10 moves on by 14.
        case 0x00A1: pos += 4 + b.u16be(pos + 2); break; // long comment
        case 0x0090:
        case 0x0091:
        case 0x0098:
        case 0x0099:
        case 0x009A:
        case 0x009B: {
            if (op == 0x009A || op == 0x009B) pos += 4; // base address
            if (!b.has(pos, 2)) return 0;
            // The top bit of the row bytes marks a pixel map with depth and colour table; without
            // it the bitmap has one bit a pixel.
            if (!(b.u16be(pos) & 0x8000)) return 1;     // a plain bitmap
            if (!b.has(pos, 50)) return 0;
            const unsigned pixelSize = b.u16be(pos + 28);
            if (pixelSize > 8) return 24;
            // The colour table follows the 46 bytes of the pixel map, and its size field holds the
            // last index, hence the + 1: 15 means 16 entries. The depth caps the count.
            const unsigned entries = b.u16be(pos + 46 + 6) + 1u;
            return BitsForColorCount(std::min(entries, 1u << pixelSize));
        }
        default: {
            const qint64 operands = PictOperandBytes(op);
            if (operands < 0) return 0;
            pos += operands;
            break;
        }
        }
        // Version 2 opcodes start on even offsets, so an odd operand, such as the one byte of a
        // text face, is followed by a padding byte.
        if (version2) pos += pos & 1;
    }
    return 0;
}

PictureKind SniffPict(const Bytes& b)
{
    if (!b.has(0, 528)) return {};
    const bool v1 = b.u8(kPictVersionAt) == 0x11 && b.u8(kPictVersionAt + 1) == 0x01;
    const bool v2 = b.equals(kPictVersionAt, "\x00\x11\x02\xFF", 4);
    if (!v1 && !v2) return {};
    // The frame's edges are signed: top -10 and bottom 90 give a height of 100.
    const int top = qint16(b.u16be(514)), left = qint16(b.u16be(516));
    const int bottom = qint16(b.u16be(518)), right = qint16(b.u16be(520));
    if (bottom <= top || right <= left) return {};
    return Library(IMG_FMT_PICT, "PICT", b, PictBits(b, v2), right - left, bottom - top);
}

// ---- CALS type 1 raster: a text header of 128-byte records.
constexpr qint64 kCalsHeaderBytes = 2048;
PictureKind SniffCals(const Bytes& b)
{
    if (!(b.equals(0, "srcdocid:", 9) || b.equals(0, "rorient:", 8) || b.equals(0, "version: MIL-STD-1840", 21)))
        return {};
    // The search for the size record is kept to the text header, so raster data cannot match by
    // chance.
    const QByteArray header = b.head(kCalsHeaderBytes);
    // "rpelcnt: 000640,000480": pixels per line, lines.
    const qsizetype at = header.indexOf("rpelcnt:");
    if (at < 0) return {};
    qsizetype pos = at + 8;
    auto number = [&]() {
        while (pos < header.size() && header[pos] == ' ') ++pos;
        // Reads at most nine digits, which always fit an int, and answers -1 when there are none.
        // A tenth digit is left unread, so a width that long fails at the comma check.
        qint64 v = 0;
        int digits = 0;
        for (; pos < header.size() && header[pos] >= '0' && header[pos] <= '9' && digits < 9; ++pos, ++digits)
            v = v * 10 + (header[pos] - '0');
        return digits > 0 ? v : -1;
    };
    const qint64 width = number();
    if (pos >= header.size() || header[pos] != ',') return {};
    ++pos;
    const qint64 height = number();
    if (width <= 0 || height <= 0) return {};
    return Library(IMG_FMT_CALS, "CALS", b, 1, int(width), int(height));
}

// ---- WordPerfect graphics: size and bits of the first bitmap record (a
// picture without one is a drawing). Records of version 1 are a type byte
// and a length; those of version 2 a class byte, a type byte, an extension
// and a length. Both lengths are variable-length numbers.
constexpr unsigned kWpgVersion1 = 1;
constexpr unsigned kWpgVersion2 = 2;
constexpr unsigned kWpg1BitmapType1 = 0x0B;
constexpr unsigned kWpg1BitmapType2 = 0x14;
constexpr unsigned kWpg1End = 0x10;
constexpr unsigned kWpg2Palette = 0x0C;
constexpr unsigned kWpg2Bitmap = 0x0E;
constexpr unsigned kWpg2End = 0x10;
// Ends the record walks after this many steps even if the lengths keep leading to readable data.
constexpr int kWpgRecordGuard = 100000;

// A number of one byte, or after 0xFF of two bytes, or when those have the
// top bit of four: the value, and the position after it.
qint64 WpNumber(const Bytes& b, qint64* pos)
{
    // FF 00 10 gives 4096 and moves on by three bytes. FF 01 80 02 00 has the top bit set, so the
    // high part is 1 and the low part 2, together 65538, and the position moves by five.
    const qint64 at = *pos;
    const unsigned first = b.u8(at);
    if (first != 0xFF) {
        *pos = at + 1;
        return first;
    }
    const unsigned word = b.u16le(at + 1);
    if (!(word & 0x8000)) {
        *pos = at + 3;
        return word;
    }
    *pos = at + 5;
    return (qint64(word & 0x7FFF) << 16) | b.u16le(at + 3);
}

struct WpgBitmap {
    int width = 0;
    int height = 0;
    int bits = 0; // 0: no bitmap found
};

WpgBitmap WpgVersion1Bitmap(const Bytes& b)
{
    // The file header says where the records start.
    qint64 pos = b.u32le(4);
    for (int guard = 0; guard < kWpgRecordGuard && b.has(pos, 2); ++guard) {
        const unsigned type = b.u8(pos);
        qint64 data = pos + 1;
        // WpNumber moves data past the length, so data + len is the next record.
        const qint64 len = WpNumber(b, &data);
        // Bitmap type 1: width, height, depth; type 2: a rotation and a
        // frame (five words) first.
        const qint64 fields = type == kWpg1BitmapType1 ? data : type == kWpg1BitmapType2 ? data + 10 : -1;
        if (fields >= 0 && b.has(fields, 6)) {
            // The depth is turned into a colour count and capped at 8 bits: depth 4 gives 16
            // colours.
            return {int(b.u16le(fields)), int(b.u16le(fields + 2)),
                    BitsForColorCount(qint64(1) << std::min(b.u16le(fields + 4), 8u))};
        }
        if (type == kWpg1End) break;
        pos = data + len;
    }
    return {};
}

WpgBitmap WpgVersion2Bitmap(const Bytes& b)
{
    // Taken from the latest palette record before the bitmap; while 0, the bitmap's depth gives
    // the count.
    qint64 colours = 0;
    qint64 pos = b.u32le(4);
    for (int guard = 0; guard < kWpgRecordGuard && b.has(pos, 2); ++guard) {
        const unsigned type = b.u8(pos + 1);
        qint64 data = pos + 2;
        // Only the position matters here: the extension must be read to reach the length behind
        // it.
        WpNumber(b, &data); // extension
        const qint64 len = WpNumber(b, &data);
        if (type == kWpg2Palette && b.has(data, 4)) colours = b.u16le(data + 2);
        if (type == kWpg2Bitmap && b.has(data, 6)) {
            // Depth codes 1, 2, 3, 4 are 1, 2, 4, 8 bits of palette; 8 is
            // 24-bit colour.
            const unsigned depth = b.u8(data + 4);
            const int bits = depth == 1 ? 1 : depth == 2 ? 2 : depth == 3 ? 4 : depth == 4 ? 8 : depth == 8 ? 24 : 0;
            // A record with an unlisted depth code or a compression byte above 1 is passed over,
            // and the walk goes on to the next record.
            if (bits > 0 && b.u8(data + 5) <= 1) {
                return {int(b.u16le(data)), int(b.u16le(data + 2)),
                        bits == 24 ? 24 : BitsForColorCount(colours > 0 ? colours : qint64(1) << bits)};
            }
        }
        if (type == kWpg2End) break;
        pos = data + len;
    }
    return {};
}

PictureKind SniffWpg(const Bytes& b)
{
    if (!imgfmt::SniffWpg(b.head(kSniffBytes))) return {};
    const unsigned version = b.u8(10);
    // A file without a usable bitmap, or of another version, is still reported as WPG, with size
    // and bits of 0.
    const WpgBitmap bitmap = version == kWpgVersion1 ? WpgVersion1Bitmap(b)
        : version == kWpgVersion2                    ? WpgVersion2Bitmap(b)
                                                     : WpgBitmap{};
    return Library(IMG_FMT_WPG, "WPG", b, bitmap.bits, bitmap.width, bitmap.height);
}

// ---- MacPaint, raw or inside a MacBinary wrapper.
PictureKind SniffMacPaint(const Bytes& b)
{
    if (!imgfmt::SniffMacPaint(b.head(kSniffBytes))) return {};
    PictureKind k = Library(IMG_FMT_MAC, "MAC", b, 1, imgfmt::kMacPaintWidth, imgfmt::kMacPaintHeight);
    // MacBinary puts a 128-byte header before the file, with the file type at 65. The decoder must
    // start after it, and at least 512 bytes have to remain.
    if (b.u8(0) == 0 && b.equals(65, "PNTG", 4)) {
        k.offset = 128;
        k.length = b.size() - 128;
        if (k.length < 512) return {};
    }
    return k;
}

// ---- Our own readers: Photoshop, Microsoft Paint, GEM.
PictureKind Own(int format, Decoder decoder, const imgfmt::ImageInfo& info, const Bytes& b)
{
    PictureKind k;
    k.format = format;
    k.decoder = decoder;
    k.length = b.size();
    k.width = info.width;
    k.height = info.height;
    // Depths up to 8 bits go through the colour count like those of the other sniffers: 4 bits
    // means 16 colours. A depth below 1 is treated as 1.
    k.bitsPerPixel = info.bitsPerPixel <= 8 ? BitsForColorCount(qint64(1) << std::max(info.bitsPerPixel, 1))
                                            : info.bitsPerPixel;
    return k;
}

PictureKind SniffOwn(const Bytes& b)
{
    imgfmt::ImageInfo info;
    // The short head is enough for the signatures; the info readers get the whole file.
    const QByteArray head = b.head(kSniffBytes);
    const QByteArray all = b.bytes();
    if (imgfmt::SniffPsd(head))
        return imgfmt::ReadPsdInfo(all, info, nullptr) ? Own(IMG_FMT_PSD, Decoder::OwnPsd, info, b) : PictureKind{};
    if (imgfmt::SniffMsp(head))
        return imgfmt::ReadMspInfo(all, info, nullptr) ? Own(IMG_FMT_MSP, Decoder::OwnMsp, info, b) : PictureKind{};
    return {};
}

PictureKind SniffGem(const Bytes& b)
{
    imgfmt::ImageInfo info;
    // Kept apart from SniffOwn so that it can run later in the order, after the formats that are
    // easier to tell.
    if (!imgfmt::SniffGemImg(b.head(kSniffBytes)) || !imgfmt::ReadGemImgInfo(b.bytes(), info, nullptr)) return {};
    return Own(IMG_FMT_GEM, Decoder::OwnGem, info, b);
}

// ---- TARGA has no signature: only a header whose every field makes sense.
PictureKind SniffTga(const Bytes& b)
{
    if (!b.has(0, 18)) return {};
    const unsigned idLen = b.u8(0), mapType = b.u8(1), type = b.u8(2);
    const unsigned mapFirst = b.u16le(3), mapLen = b.u16le(5), mapBits = b.u8(7);
    const unsigned width = b.u16le(12), height = b.u16le(14), depth = b.u8(16), desc = b.u8(17);
    // The descriptor's low four bits count alpha bits, at most 8 here, and its top two must be
    // clear. With no signature to go by, each such check keeps other files from passing as TARGA.
    if (mapType > 1 || width == 0 || height == 0 || (desc & 0xC0) != 0 || (desc & 0x0F) > 8) return {};
    if (mapType == 1 && (mapLen == 0 || (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)))
        return {};
    // A file without a colour map must not describe one.
    if (mapType == 0 && (mapFirst != 0 || mapLen != 0)) return {};
    int bits = 0;
    switch (type) {
    case 1:
    // Types 9, 10 and 11 are the run-length coded forms of 1, 2 and 3 and follow the same rules.
    case 9:
        if (mapType != 1 || (depth != 8 && depth != 16)) return {};
        bits = BitsForColorCount(mapLen);
        break;
    case 2:
    case 10:
        if (depth != 15 && depth != 16 && depth != 24 && depth != 32) return {};
        // Four bytes a pixel count as 32 bits only if the descriptor declares alpha bits;
        // otherwise the fourth byte is filler.
        bits = depth == 32 && (desc & 0x0F) > 0 ? 32 : 24;
        break;
    case 3:
    case 11:
        if (depth != 8 && depth != 16) return {};
        bits = 8;
        break;
    default: return {};
    }
    // Map entries take whole bytes, so 15 bits need 2: 256 such entries are 512 bytes.
    const qint64 mapBytes = mapType == 1 ? qint64(mapLen) * ((mapBits + 7) / 8) : 0;
    // At least one byte of pixel data must follow the header, the identification text and the map.
    if (!b.has(18 + qint64(idLen) + mapBytes, 1)) return {};
    return Library(IMG_FMT_TGA, "TGA", b, bits, int(width), int(height));
}

} // namespace

PictureKind SniffPicture(const uchar* data, qint64 size)
{
    // Missing or empty data gives the same empty answer as an unknown format.
    if (!data || size <= 0) return {};
    const Bytes b{data, size};
    using Sniffer = PictureKind (*)(const Bytes&);
    // Formats with a signature first, those recognised only by a plausible
    // header last.
    static constexpr Sniffer kOrder[] = {
        SniffJpeg, SniffPng, SniffGif, SniffBmp, SniffTiff, SniffEps, SniffPcd, SniffOwn, SniffSun, SniffWpg,
        SniffWmf, SniffPcx, SniffPict, SniffCals, SniffGem, SniffMacPaint, SniffTga,
    };
    for (Sniffer sniff : kOrder) {
        PictureKind k = sniff(b);
        // The first match wins, even one marked as damaged. A new sniffer with weak checks
        // therefore belongs near the end of the list, or it may claim files of the formats after
        // it.
        if (k.format != 0) return k;
    }
    return {};
}

} // namespace imaging::detail
