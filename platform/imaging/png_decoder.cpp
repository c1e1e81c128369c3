// PNG through libpng: the rows as the file holds them, samples cut to 8
// bits (the high byte of 16), small greys and palettes unpacked to a byte a
// pixel, transparency as alpha. Interlaced pictures arrive in seven passes
// over the whole picture; their rows go to the sink during the last pass,
// as each becomes final.

#include "platform/imaging/library_decoders.h"

#include "platform/imaging/formats/picture_limits.h"
#include "platform/imaging/imaging.h"

#include <QSysInfo>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace imaging::detail {

namespace {

struct Source {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->pos) png_error(png, "truncated");
    std::memcpy(out, source->data + source->pos, length);
    source->pos += length;
}

void Quiet(png_structp, png_const_charp) {}

[[noreturn]] void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Everything the decode changes or allocates after its jump point lives
// here, reached through a reference, so its values stand and it is released
// when libpng jumps back (a jump runs no destructors).
struct PngState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    imgfmt::RowFormat format;
    std::vector<png_byte> rows;
    bool begun = false;
    ~PngState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Chooses libpng's transformations and the sink's layout.
imgfmt::RowFormat Prepare(png_structp png, png_infop info)
{
    imgfmt::RowFormat format;
    format.width = int(png_get_image_width(png, info));
    format.height = int(png_get_image_height(png, info));
    const int depth = png_get_bit_depth(png, info);
    const int type = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_scale_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_packing(png);
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        png_bytep alpha = nullptr;
        int alphas = 0;
        if (transparency) png_get_tRNS(png, info, &alpha, &alphas, nullptr);
        for (int i = 0; i < count; ++i)
            format.palette.append(qRgba(colours[i].red, colours[i].green, colours[i].blue, i < alphas ? alpha[i] : 255));
        format.layout = imgfmt::RowLayout::Indexed;
        return format;
    }
    const bool grey = !(type & PNG_COLOR_MASK_COLOR);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency) {
        if (grey && depth == 1) {
            format.layout = imgfmt::RowLayout::Mono;
            format.palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
            return format;
        }
        if (grey) png_set_expand_gray_1_2_4_to_8(png);
        format.layout = grey ? imgfmt::RowLayout::Grey : imgfmt::RowLayout::Rgb;
        return format;
    }
    // With alpha: one QRgb a pixel (B, G, R, A in memory on little-endian
    // machines, A, R, G, B on big-endian ones).
    png_set_expand(png);
    if (grey) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) png_set_bgr(png);
    else png_set_swap_alpha(png);
    format.layout = imgfmt::RowLayout::Argb;
    return format;
}

int ReadRows(PngState& s, imgfmt::RowSink& sink)
{
    if (setjmp(png_jmpbuf(s.png))) return s.begun ? IMG_ERR_CORRUPT : IMG_ERR_NOT_A_PICTURE;
    png_read_info(s.png, s.info);
    s.format = Prepare(s.png, s.info);
    const imgfmt::RowFormat& format = s.format;
    const int passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    const size_t rowBytes = png_get_rowbytes(s.png, s.info);
    s.begun = true;
    if (!sink.Begin(format)) return IMG_ERR_CORRUPT;
    if (passes == 1) {
        s.rows.resize(rowBytes);
        for (int y = 0; y < format.height; ++y) {
            png_read_row(s.png, s.rows.data(), nullptr);
            if (!sink.Row(y, s.rows.data())) return IMG_ERR_CORRUPT;
        }
        return IMG_SUCCESS;
    }
    // Each pass fills in more pixels of every row; a row is final once the
    // last pass has been over it.
    if (qint64(rowBytes) * format.height > imgfmt::kMaxDecodeBytes) return IMG_ERR_NO_MEMORY;
    s.rows.resize(rowBytes * size_t(format.height));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < format.height; ++y) {
            png_bytep row = s.rows.data() + rowBytes * size_t(y);
            png_read_row(s.png, row, nullptr);
            if (pass == passes - 1 && !sink.Row(y, row)) return IMG_ERR_CORRUPT;
        }
    }
    return IMG_SUCCESS;
}

} // namespace

int DecodePng(imgfmt::ByteView file, imgfmt::RowSink& sink)
{
    Source source{file.data(), size_t(file.size()), 0};
    PngState s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    if (!s.png) return IMG_ERR_NO_MEMORY;
    s.info = png_create_info_struct(s.png);
    if (!s.info) return IMG_ERR_NO_MEMORY;
    png_set_read_fn(s.png, &source, ReadFromMemory);
    // Sides past the limits are refused before any row is allocated.
    png_set_user_limits(s.png, imgfmt::kMaxSide, imgfmt::kMaxSide);
    return ReadRows(s, sink);
}

} // namespace imaging::detail
