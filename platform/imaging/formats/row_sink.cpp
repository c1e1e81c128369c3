/*
 * Collects a decoder's rows into one QImage: Begin checks the size and allocates, Row copies rows
 * in strict order, and image() yields the picture only when the row count equals its height.
 */
#include "platform/imaging/formats/row_sink.h"

#include "platform/imaging/formats/picture_limits.h"

#include <cstring>

namespace imgfmt {

QImage::Format ImageFormatOf(RowLayout layout)
{
    switch (layout) {
    case RowLayout::Mono: return QImage::Format_Mono;
    case RowLayout::Indexed: return QImage::Format_Indexed8;
    case RowLayout::Grey: return QImage::Format_Grayscale8;
    case RowLayout::Rgb: return QImage::Format_RGB888;
    case RowLayout::Argb: return QImage::Format_ARGB32;
    }
    return QImage::Format_Invalid;
}

bool ImageSink::Begin(const RowFormat& format)
{
    m_image = QImage();
    m_rows = 0;
    m_tooLarge = !WithinLimits(format.width, format.height);
    if (m_tooLarge) return false;
    m_image = QImage(format.width, format.height, ImageFormatOf(format.layout));
    if (m_image.isNull()) {
        m_tooLarge = true;
        return false;
    }
    if (format.layout == RowLayout::Mono || format.layout == RowLayout::Indexed) m_image.setColorTable(format.palette);
    return true;
}

bool ImageSink::Row(int y, const unsigned char* pixels)
{
    // Accepting only the next row lets m_rows alone prove that none was skipped or repeated.
    if (m_image.isNull() || y != m_rows || y >= m_image.height()) return false;
    // Rounds up to whole bytes and leaves out QImage's 4-byte row padding: 10 Mono pixels give (10
    // + 7) / 8 = 2.
    const qsizetype bytes = (qsizetype(m_image.width()) * m_image.depth() + 7) / 8;
    std::memcpy(m_image.scanLine(y), pixels, size_t(bytes));
    ++m_rows;
    return true;
}

QImage ImageSink::image() const
{
    // Before Begin or after a refusal both counts are 0, so the null m_image is returned.
    return m_rows == m_image.height() ? m_image : QImage();
}

} // namespace imgfmt
