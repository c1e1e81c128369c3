#pragma once
// The floors of JPEG work in the benchmarks, libjpeg(-turbo) straight.
//
// DecodeJpeg: into a 32-bit picture, whole, or with nAtLeast at the
// smallest of the scales the decoder itself offers (1/2, 1/4, 1/8) that
// still leaves the longer side at least nAtLeast pixels. A blob that is no
// JPEG gives a null picture.
//
// EncodeJpeg: rows of pixels in memory (JCS_RGB, 3 bytes a pixel, or
// JCS_EXT_BGRX, a 32-bit picture's) written at a quality; fullChroma keeps
// the colour planes at full size (4:4:4) where libjpeg's default halves
// them. Empty when libjpeg fails.

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace bench {

// libjpeg's errors end in a jump back to the setjmp on `jump`.
struct JpegError {
    jpeg_error_mgr mgr{};
    std::jmp_buf jump{};
    jpeg_error_mgr* Install()
    {
        jpeg_std_error(&mgr);
        mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
        return &mgr;
    }
};

inline QImage DecodeJpeg(const void* data, qint64 size, int nAtLeast = 0)
{
    jpeg_decompress_struct info{};
    JpegError error;
    info.err = error.Install();
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    if (nAtLeast > 0) {
        const unsigned side = std::max(info.image_width, info.image_height);
        for (unsigned denom = 8; denom > 1; denom /= 2)
            if (side / denom >= unsigned(nAtLeast)) {
                info.scale_denom = denom;
                break;
            }
    }
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

inline QImage DecodeJpeg(const QByteArray& blob, int nAtLeast = 0)
{
    return DecodeJpeg(blob.constData(), blob.size(), nAtLeast);
}

inline QByteArray EncodeJpeg(const uchar* pixels, int width, int height, qsizetype stride, J_COLOR_SPACE space,
                             int quality, bool fullChroma)
{
    jpeg_compress_struct info{};
    JpegError error;
    info.err = error.Install();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(out);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = space == JCS_RGB ? 3 : 4;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (fullChroma)
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + qsizetype(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray blob(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return blob;
}

} // namespace bench
