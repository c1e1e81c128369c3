#pragma once
// How a decoder hands over a picture: its size and pixel layout first, then
// its rows top to bottom, every sample 8 bits. The receiver decides what to
// keep (the whole picture, a reduced one) and may stop the decode after any
// row, so a decoder holds no more of the picture than it must and stops
// working as soon as it is told to.

#include <QImage>
#include <QList>
#include <QRgb>

namespace imgfmt {

enum class RowLayout {
    Mono,    // 1 bit a pixel, the leftmost in the top bit, indexing the palette
    Indexed, // 1 byte a pixel indexing the palette
    Grey,    // 1 byte a pixel, 0 black
    Rgb,     // 3 bytes a pixel: red, green, blue
    Argb,    // one QRgb a pixel, alpha not premultiplied
};

struct RowFormat {
    int width = 0;
    int height = 0;
    RowLayout layout = RowLayout::Rgb;
    // Mono and Indexed: an entry for every index a row can hold (a decoder
    // maps indexes past the file's own table onto one inside it).
    QList<QRgb> palette;
};

class RowSink {
public:
    virtual ~RowSink() = default;
    // Called once before any row. False refuses the picture (too large, or
    // the receiver wants no more): the decoder stops and fails.
    virtual bool Begin(const RowFormat& format) = 0;
    // Row y, counting 0, 1, 2 ... from the top; the pixels are valid only
    // during the call. False stops the decode, which then fails.
    virtual bool Row(int y, const unsigned char* pixels) = 0;
};

// Keeps the whole picture: Format_Mono, Format_Indexed8, Format_Grayscale8,
// Format_RGB888 or Format_ARGB32 by the layout. Refuses pictures beyond the
// limits of picture_limits.h.
class ImageSink final : public RowSink {
public:
    bool Begin(const RowFormat& format) override;
    bool Row(int y, const unsigned char* pixels) override;

    // The picture once every row has arrived; null before.
    QImage image() const;
    // True when Begin refused the picture for its size (or memory ran out).
    bool tooLarge() const { return m_tooLarge; }

private:
    QImage m_image;
    int m_rows = 0;
    bool m_tooLarge = false;
};

// The QImage format that keeps rows of this layout unchanged.
QImage::Format ImageFormatOf(RowLayout layout);

} // namespace imgfmt
