#pragma once
// The floor of decoding a JPEG in the benchmarks: libjpeg(-turbo) straight
// into a 32-bit picture, whole, or with nAtLeast at the smallest of the
// scales the decoder itself offers (1/2, 1/4, 1/8) that still leaves the
// longer side at least nAtLeast pixels. A blob that is no JPEG gives a null
// picture.

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace bench {

inline QImage DecodeJpeg(const void* data, qint64 size, int nAtLeast = 0)
{
    struct Error {
        jpeg_error_mgr mgr;
        std::jmp_buf jump;
    };
    jpeg_decompress_struct info{};
    Error error{};
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Error*>(c->err)->jump, 1); };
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

} // namespace bench
