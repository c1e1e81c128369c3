// TIFF through libtiff, the first picture of the file. The usual layouts
// (8-bit grey, palette, RGB, with or without alpha, and black and white, in
// strips, top row first) are read strip by strip as stored; every other
// layout goes through libtiff's conversion to RGBA, a band of rows at a
// time. JPEG-compressed YCbCr comes out of libtiff as RGB.

#include "platform/imaging/library_decoders.h"

#include "platform/imaging/formats/picture_limits.h"
#include "platform/imaging/imaging.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <vector>

namespace imaging::detail {

namespace {

// ---- The file in memory as libtiff's input.
struct Source {
    const unsigned char* data;
    toff_t size;
    // May lie past size after a Seek; Read copes with that.
    toff_t pos;
};

// Copies what is left when less than length remains: with size 100 and pos 90, a request for 20
// gives 10. The test against size comes first because toff_t is unsigned, and size - pos would
// wrap round for a position past the end.
tmsize_t Read(thandle_t handle, void* out, tmsize_t length)
{
    auto* s = static_cast<Source*>(handle);
    if (length <= 0 || s->pos >= s->size) return 0;
    const toff_t n = std::min<toff_t>(toff_t(length), s->size - s->pos);
    std::memcpy(out, s->data + s->pos, size_t(n));
    s->pos += n;
    return tmsize_t(n);
}

// The file is opened for reading only, so there is nowhere to write to.
tmsize_t Write(thandle_t, void*, tmsize_t) { return 0; }

// An offset that matches neither SEEK_CUR nor SEEK_END counts from the start. Negative offsets
// arrive as large unsigned values and work by wrapping: -8 from SEEK_END lands on size - 8.
toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    auto* s = static_cast<Source*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR) base = s->pos;
    else if (whence == SEEK_END) base = s->size;
    s->pos = base + offset;
    return s->pos;
}

// Nothing to release: the Source is a local of DecodeTiff and the bytes belong to its caller.
int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return static_cast<Source*>(handle)->size; }

// The data is already in memory: libtiff reads strips from it in place.
int Map(thandle_t handle, void** base, toff_t* size)
{
    auto* s = static_cast<Source*>(handle);
    *base = const_cast<unsigned char*>(s->data);
    *size = s->size;
    // Nonzero tells libtiff that the mapping succeeded.
    return 1;
}

// Map allocated nothing, so there is nothing to give back.
void Unmap(thandle_t, void*, toff_t) {}

// libtiff's messages are not ours to print.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

// T must be exactly the type libtiff stores for the tag, since the call writes through an untyped
// pointer: uint32_t for the sides, uint16_t for most others here. A tag that is absent yields
// libtiff's default, or 0 where it has none.
template <typename T>
T Field(TIFF* tif, ttag_t tag)
{
    T value{};
    TIFFGetFieldDefaulted(tif, tag, &value);
    return value;
}

// ---- Strips as stored.
struct Layout {
    imgfmt::RowFormat format;
    int samples = 1;     // per pixel in the file
    int bits = 8;        // per sample
    bool invert = false; // grey with 0 for white
    // Colour samples are already multiplied by alpha and have to be divided back.
    bool premultiplied = false;
};

// The layouts read as stored, or false for libtiff's RGBA conversion.
bool StoredLayout(TIFF* tif, Layout* l)
{
    // Fills the layout as it goes, so after a false return it may be half filled and must not be
    // used.
    l->format.width = int(Field<uint32_t>(tif, TIFFTAG_IMAGEWIDTH));
    l->format.height = int(Field<uint32_t>(tif, TIFFTAG_IMAGELENGTH));
    l->bits = Field<uint16_t>(tif, TIFFTAG_BITSPERSAMPLE);
    l->samples = Field<uint16_t>(tif, TIFFTAG_SAMPLESPERPIXEL);
    uint16_t photometric = 0;
    // There is no default for this tag; without it the samples cannot be interpreted here.
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) return false;
    // ReadStrips numbers strips from the top and expects all samples of a pixel side by side,
    // which these conditions ensure.
    if (TIFFIsTiled(tif) || Field<uint16_t>(tif, TIFFTAG_PLANARCONFIG) != PLANARCONFIG_CONTIG
        || Field<uint16_t>(tif, TIFFTAG_SAMPLEFORMAT) != SAMPLEFORMAT_UINT
        || Field<uint16_t>(tif, TIFFTAG_ORIENTATION) != ORIENTATION_TOPLEFT)
        return false;
    if (photometric == PHOTOMETRIC_YCBCR && Field<uint16_t>(tif, TIFFTAG_COMPRESSION) == COMPRESSION_JPEG) {
        // Must be set before ReadStrips asks for strip and row sizes, because it changes what
        // libtiff decodes to and so how large the result is.
        TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        photometric = PHOTOMETRIC_RGB;
    }
    uint16_t extras = 0;
    uint16_t* kinds = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extras, &kinds);
    // Only the first extra sample is looked at, the one ConvertRow takes as alpha.
    l->premultiplied = extras > 0 && kinds && kinds[0] == EXTRASAMPLE_ASSOCALPHA;
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    l->invert = photometric == PHOTOMETRIC_MINISWHITE;
    if (grey && l->bits == 1 && l->samples == 1) {
        l->format.layout = imgfmt::RowLayout::Mono;
        l->format.palette = l->invert ? QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)}
                                      : QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
        // The palette order already expresses the inversion, so the bits can be copied untouched.
        l->invert = false;
        return true;
    }
    if (photometric == PHOTOMETRIC_PALETTE && l->samples == 1 && (l->bits == 1 || l->bits == 2 || l->bits == 4 || l->bits == 8)) {
        uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue)) return false;
        const int entries = 1 << l->bits;
        // Old writers stored 8-bit colour maps in the 16-bit fields.
        bool eightBit = true;
        // A single value of 256 or more marks the whole map as 16-bit. Then 0xFF00 is shifted down
        // to 255; in an 8-bit map 255 stays 255.
        for (int i = 0; i < entries; ++i) eightBit = eightBit && red[i] < 256 && green[i] < 256 && blue[i] < 256;
        const int shift = eightBit ? 0 : 8;
        for (int i = 0; i < entries; ++i) l->format.palette.append(qRgb(red[i] >> shift, green[i] >> shift, blue[i] >> shift));
        l->format.layout = imgfmt::RowLayout::Indexed;
        return true;
    }
    // From here on a sample is one byte; 16-bit samples or 4-bit greys, for instance, go to
    // ReadRgba.
    if (l->bits != 8) return false;
    if (grey && l->samples <= 2) {
        // Grey with a second sample is widened to Argb, that sample serving as alpha.
        l->format.layout = l->samples == 2 ? imgfmt::RowLayout::Argb : imgfmt::RowLayout::Grey;
        return true;
    }
    if (photometric == PHOTOMETRIC_RGB && l->samples >= 3) {
        // A fourth sample counts as alpha only if the file declares extra samples; otherwise
        // ConvertRow skips it.
        l->format.layout = l->samples >= 4 && extras > 0 ? imgfmt::RowLayout::Argb : imgfmt::RowLayout::Rgb;
        return true;
    }
    return false;
}

// Gives the sink plain, unmultiplied alpha whichever way the file stores it: a premultiplied 64 at
// alpha 128 becomes about 128.
QRgb Straight(int r, int g, int b, int a, bool premultiplied)
{
    return premultiplied ? qUnpremultiply(qRgba(r, g, b, a)) : qRgba(r, g, b, a);
}

// One stored row into the sink's layout.
void ConvertRow(const Layout& l, const unsigned char* s, unsigned char* out)
{
    const int w = l.format.width;
    switch (l.format.layout) {
    case imgfmt::RowLayout::Mono: std::memcpy(out, s, size_t((w + 7) / 8)); break;
    case imgfmt::RowLayout::Indexed:
        for (int x = 0; x < w; ++x) {
            // Pixels are packed from the top bit down. With 2 bits and x = 5, bit is 10: byte 1,
            // shifted right by 8 - 2 - 2 = 4, masked with 3. At 8 bits the shift is 0 and the byte
            // passes unchanged.
            const int bit = x * l.bits;
            out[x] = uchar((s[bit >> 3] >> (8 - l.bits - (bit & 7))) & ((1 << l.bits) - 1));
        }
        break;
    case imgfmt::RowLayout::Grey:
        for (int x = 0; x < w; ++x) out[x] = l.invert ? uchar(255 - s[x]) : s[x];
        break;
    case imgfmt::RowLayout::Rgb:
        if (l.samples == 3) {
            std::memcpy(out, s, size_t(w) * 3);
            break;
        }
        // Steps over the samples beyond the third, keeping the first three of each pixel.
        for (int x = 0; x < w; ++x) std::memcpy(out + 3 * x, s + size_t(x) * size_t(l.samples), 3);
        break;
    case imgfmt::RowLayout::Argb: {
        // Written as whole QRgb values, so the byte order in memory follows the machine.
        QRgb* d = reinterpret_cast<QRgb*>(out);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = s + size_t(x) * size_t(l.samples);
            if (l.samples == 2) {
                const int v = l.invert ? 255 - p[0] : p[0];
                d[x] = Straight(v, v, v, p[1], l.premultiplied);
            } else {
                d[x] = Straight(p[0], p[1], p[2], p[3], l.premultiplied);
            }
        }
        break;
    }
    }
}

int ReadStrips(TIFF* tif, const Layout& l, imgfmt::RowSink& sink)
{
    const qint64 stripBytes = TIFFStripSize64(tif);
    const qint64 rowBytes = TIFFScanlineSize64(tif);
    // The default for this tag is the largest 32-bit number, meaning one strip for the whole
    // picture; the clamp brings it down to the height, and lifts a 0 to 1 so that the loop below
    // advances.
    const int rowsPerStrip = int(std::clamp<uint32_t>(Field<uint32_t>(tif, TIFFTAG_ROWSPERSTRIP), 1u, uint32_t(l.format.height)));
    if (stripBytes <= 0 || rowBytes <= 0 || stripBytes > imgfmt::kMaxDecodeBytes) return IMG_ERR_NO_MEMORY;
    if (!sink.Begin(l.format)) return IMG_ERR_CORRUPT;
    std::vector<unsigned char> strip(static_cast<size_t>(stripBytes));
    // Four bytes a pixel fit the widest layout, Argb; the others use less.
    std::vector<unsigned char> row(size_t(l.format.width) * 4);
    int y = 0;
    for (uint32_t s = 0; y < l.format.height; ++s) {
        const int rows = std::min(rowsPerStrip, l.format.height - y);
        // The last strip may be shorter: 100 rows at 32 a strip are read as 32, 32, 32 and 4.
        const tmsize_t want = tmsize_t(rows) * tmsize_t(rowBytes);
        // Also catches libtiff's error value of -1, as both sides are signed.
        if (TIFFReadEncodedStrip(tif, s, strip.data(), want) < want) return IMG_ERR_CORRUPT;
        for (int r = 0; r < rows; ++r, ++y) {
            const unsigned char* stored = strip.data() + size_t(r) * size_t(rowBytes);
            // Rows that already match the sink's layout are passed straight from the strip without
            // a copy.
            if (l.format.layout == imgfmt::RowLayout::Rgb && l.samples == 3) {
                if (!sink.Row(y, stored)) return IMG_ERR_CORRUPT;
                continue;
            }
            ConvertRow(l, stored, row.data());
            if (!sink.Row(y, row.data())) return IMG_ERR_CORRUPT;
        }
    }
    return IMG_SUCCESS;
}

// ---- Everything else: libtiff's RGBA conversion, in bands of whole strips
// or tile rows so each is decoded once.
int ReadRgba(TIFF* tif, imgfmt::RowSink& sink)
{
    // libtiff writes its reason for refusing here and expects 1024 bytes; the text is not used.
    char message[1024];
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&image, tif, 0, message)) return IMG_ERR_NOT_A_PICTURE;
    // Declared only once Begin has succeeded, so that each return below releases what it set up.
    struct End {
        TIFFRGBAImage* image;
        ~End() { TIFFRGBAImageEnd(image); }
    } end{&image};
    // Has to be set before the first TIFFRGBAImageGet; libtiff otherwise delivers the bottom row
    // first.
    image.req_orientation = ORIENTATION_TOPLEFT;
    imgfmt::RowFormat format;
    format.width = int(image.width);
    format.height = int(image.height);
    format.layout = image.alpha ? imgfmt::RowLayout::Argb : imgfmt::RowLayout::Rgb;
    if (!imgfmt::WithinLimits(format.width, format.height)) return IMG_ERR_NO_MEMORY;
    uint32_t band = TIFFIsTiled(tif) ? Field<uint32_t>(tif, TIFFTAG_TILELENGTH) : Field<uint32_t>(tif, TIFFTAG_ROWSPERSTRIP);
    band = std::clamp<uint32_t>(band, 1u, uint32_t(format.height));
    // The raster takes 4 bytes a pixel, so the band is checked before anything is allocated.
    if (qint64(band) * format.width * 4 > imgfmt::kMaxDecodeBytes) return IMG_ERR_NO_MEMORY;
    if (!sink.Begin(format)) return IMG_ERR_CORRUPT;
    std::vector<uint32_t> raster(size_t(band) * size_t(format.width));
    std::vector<unsigned char> row(size_t(format.width) * 4);
    // y is advanced by the inner loop alone. With 40 rows and a band of 16 the bands start at 0,
    // 16 and 32, each on a strip or tile boundary.
    for (int y = 0; y < format.height;) {
        const int rows = std::min(int(band), format.height - y);
        image.row_offset = y;
        image.col_offset = 0;
        if (!TIFFRGBAImageGet(&image, raster.data(), uint32_t(format.width), uint32_t(rows))) return IMG_ERR_CORRUPT;
        for (int r = 0; r < rows; ++r, ++y) {
            const uint32_t* s = raster.data() + size_t(r) * size_t(format.width);
            for (int x = 0; x < format.width; ++x) {
                const int red = int(TIFFGetR(s[x])), green = int(TIFFGetG(s[x])), blue = int(TIFFGetB(s[x]));
                if (image.alpha) {
                    // The conversion gives alpha premultiplied.
                    reinterpret_cast<QRgb*>(row.data())[x] = qUnpremultiply(qRgba(red, green, blue, int(TIFFGetA(s[x]))));
                } else {
                    row[size_t(x) * 3] = uchar(red);
                    row[size_t(x) * 3 + 1] = uchar(green);
                    row[size_t(x) * 3 + 2] = uchar(blue);
                }
            }
            if (!sink.Row(y, row.data())) return IMG_ERR_CORRUPT;
        }
    }
    return IMG_SUCCESS;
}

} // namespace

int DecodeTiff(imgfmt::ByteView file, imgfmt::RowSink& sink)
{
    // Declared before the TIFF handle and so destroyed after it, because closing still calls back
    // with this address.
    Source source{file.data(), toff_t(file.size()), 0};
    const std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(imgfmt::kMaxDecodeBytes));
    // Handlers set in the options apply to this file only and leave the process-wide ones alone;
    // the 1 returned by Quiet keeps libtiff from calling those as well.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
    const TiffPtr tif(TIFFClientOpenExt("picture", "r", &source, Read, Write, Seek, Close, Size, Map, Unmap,
                                        options.get()));
    if (!tif) return IMG_ERR_NOT_A_PICTURE;
    Layout layout;
    if (StoredLayout(tif.get(), &layout)) {
        // Checked before ReadStrips sizes its buffers from these sides; ReadRgba makes the same
        // check itself.
        if (!imgfmt::WithinLimits(layout.format.width, layout.format.height)) return IMG_ERR_NO_MEMORY;
        return ReadStrips(tif.get(), layout, sink);
    }
    return ReadRgba(tif.get(), sink);
}

} // namespace imaging::detail
