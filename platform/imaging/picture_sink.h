#pragma once
// Where our decoders' rows go when a picture is loaded: straight into the
// picture in the format the caller asked for, or averaged in blocks of
// pixels into a smaller picture (the fast way to a thumbnail), reporting
// each finished row to the caller's callback, which may stop the decode.
//
// Rows arrive at 8 bits a sample, so the sink holds at most the picture at
// 8 bits a sample (or the reduced picture and one row of sums); nothing
// else of the decode is kept.

#include "platform/imaging/formats/row_sink.h"
#include "platform/imaging/imaging.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace imaging::detail {

enum class RowTarget {
    AsStored, // the QImage format of the rows' layout (imgfmt::ImageFormatOf)
    Rgb888,   // Format_RGB888, transparency put on white
    Argb32,   // Format_ARGB32
};

class PictureSink final : public imgfmt::RowSink {
public:
    // reduceToSide > 0 (Rgb888 only): pixels are averaged in blocks of f x f,
    // f the largest whole number that keeps the longer side at least
    // reduceToSide (blocks at the right and bottom edges may be smaller).
    PictureSink(RowTarget target, int reduceToSide, const ImgLoadCallback& callback);

    bool Begin(const imgfmt::RowFormat& format) override;
    bool Row(int y, const unsigned char* pixels) override;

    // Whether Begin was called: a decoder that fails before it may leave
    // the picture to another decoder.
    bool started() const { return m_started; }
    // What became of the decode, given what the decoder answered: success
    // only when every row arrived; the callback's stop and a picture over
    // the limits have their own codes.
    int result(int decoderResult) const;
    QImage image() const { return result(IMG_SUCCESS) == IMG_SUCCESS ? m_image : QImage(); }
    // The size the decoder delivered (before any averaging).
    QSize rowsSize() const { return m_rowsSize; }

private:
    void ToRgb(const unsigned char* pixels, unsigned char* out) const;
    void ToArgb(const unsigned char* pixels, QRgb* out) const;
    bool Accumulate(int y, const unsigned char* rgb);
    bool Report(int row);

    RowTarget m_target;
    int m_reduceToSide;
    ImgLoadCallback m_callback;
    imgfmt::RowFormat m_format;
    QSize m_rowsSize;
    QImage m_image;
    int m_factor = 1;
    int m_rowsDone = 0;
    bool m_started = false;
    bool m_tooLarge = false;
    bool m_cancelled = false;
    std::vector<unsigned char> m_rgb;   // one row as RGB
    std::vector<std::uint32_t> m_sums;  // one reduced row of sums, RGB
};

} // namespace imaging::detail
