// JPEG through libjpeg-turbo: grey pictures as grey, colour as RGB, CMYK
// (and YCCK) turned into RGB, Adobe's inverted CMYK included. The library's
// own memory is held to the decode limit, so a progressive picture that
// would need more fails instead of growing.

#include "platform/imaging/library_decoders.h"

#include "platform/imaging/formats/picture_limits.h"
#include "platform/imaging/imaging.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace imaging::detail {

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings (a few stray bytes) still give a picture; nothing is printed.
void Quiet(j_common_ptr) {}

// Everything the decode changes or allocates after its jump point lives
// here, reached through a reference, so its values stand and it is released
// when libjpeg jumps back (a jump runs no destructors).
struct JpegState {
    jpeg_decompress_struct info{};
    JpegError error{};
    imgfmt::RowFormat format;
    std::vector<JSAMPLE> row;
    std::vector<JSAMPLE> rgb;
    bool created = false;
    bool begun = false;
    ~JpegState()
    {
        if (created) jpeg_destroy_decompress(&info);
    }
};

// The largest of 1/2, 1/4, 1/8 that keeps the longer side at least `side`.
int ScaleDenominator(const jpeg_decompress_struct& info, int side)
{
    if (side <= 0) return 1;
    const int factor = int(std::max(info.image_width, info.image_height)) / side;
    return factor >= 8 ? 8 : factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
}

bool OutOfMemory(const JpegError& error)
{
    return error.mgr.msg_code == JERR_OUT_OF_MEMORY || error.mgr.msg_code == JERR_NO_BACKING_STORE
        || error.mgr.msg_code == JERR_IMAGE_TOO_BIG || error.mgr.msg_code == JERR_WIDTH_OVERFLOW;
}

int ReadRows(JpegState& s, imgfmt::ByteView file, int reduceToSide, imgfmt::RowSink& sink)
{
    if (setjmp(s.error.jump)) {
        if (OutOfMemory(s.error)) return IMG_ERR_NO_MEMORY;
        return s.begun ? IMG_ERR_CORRUPT : IMG_ERR_NOT_A_PICTURE;
    }
    jpeg_create_decompress(&s.info);
    s.created = true;
    s.info.mem->max_memory_to_use = long(imgfmt::kMaxDecodeBytes);
    jpeg_mem_src(&s.info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&s.info, TRUE);
    if (!imgfmt::WithinLimits(s.info.image_width, s.info.image_height)) return IMG_ERR_NO_MEMORY;
    const bool cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
    const bool grey = s.info.num_components == 1;
    s.info.out_color_space = cmyk ? JCS_CMYK : grey ? JCS_GRAYSCALE : JCS_RGB;
    s.info.scale_num = 1;
    s.info.scale_denom = unsigned(ScaleDenominator(s.info, reduceToSide));
    jpeg_start_decompress(&s.info);
    imgfmt::RowFormat& format = s.format;
    format.width = int(s.info.output_width);
    format.height = int(s.info.output_height);
    format.layout = grey ? imgfmt::RowLayout::Grey : imgfmt::RowLayout::Rgb;
    s.begun = true;
    if (!sink.Begin(format)) return IMG_ERR_CORRUPT;
    s.row.resize(size_t(format.width) * size_t(s.info.output_components));
    if (cmyk) s.rgb.resize(size_t(format.width) * 3);
    // Adobe writes CMYK inverted (0 is full ink); so do most programs.
    const bool inverted = s.info.saw_Adobe_marker;
    while (s.info.output_scanline < s.info.output_height) {
        const int y = int(s.info.output_scanline);
        JSAMPROW rows[1] = {s.row.data()};
        jpeg_read_scanlines(&s.info, rows, 1);
        const JSAMPLE* out = s.row.data();
        if (cmyk) {
            for (int x = 0; x < format.width; ++x) {
                const JSAMPLE* p = s.row.data() + 4 * x;
                const unsigned k = inverted ? p[3] : 255u - p[3];
                for (int c = 0; c < 3; ++c) {
                    const unsigned v = inverted ? p[c] : 255u - p[c];
                    s.rgb[size_t(x) * 3 + size_t(c)] = JSAMPLE((v * k + 127u) / 255u);
                }
            }
            out = s.rgb.data();
        }
        if (!sink.Row(y, out)) return IMG_ERR_CORRUPT;
    }
    return IMG_SUCCESS;
}

} // namespace

int DecodeJpeg(imgfmt::ByteView file, int reduceToSide, imgfmt::RowSink& sink)
{
    JpegState s;
    s.info.err = jpeg_std_error(&s.error.mgr);
    s.error.mgr.error_exit = Fail;
    s.error.mgr.output_message = Quiet;
    return ReadRows(s, file, reduceToSide, sink);
}

} // namespace imaging::detail
