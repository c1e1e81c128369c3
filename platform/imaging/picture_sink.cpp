/*
 * Takes decoded rows one at a time and builds the picture from them. Begin fixes the size, format
 * and reduction, then Row either writes a row straight into the picture or hands it to Accumulate,
 * which averages blocks of rows. Both paths end in Report, where the caller's callback may stop
 * the work. The flags set on the way are weighed in result, so the order is Begin, rows from 0
 * upwards, then result or image.
 */
#include "platform/imaging/picture_sink.h"

#include "platform/imaging/formats/picture_limits.h"

#include <algorithm>
#include <cstring>

namespace imaging::detail {

namespace {

using imgfmt::RowLayout;

// A colour with alpha put on white.
inline unsigned char OnWhite(unsigned v, unsigned a)
{
    // The 127 rounds to nearest: black at alpha 128 gives (0 + 32385 + 127) / 255 = 127. Alpha 255
    // returns v unchanged and alpha 0 returns 255.
    return static_cast<unsigned char>((v * a + 255u * (255u - a) + 127u) / 255u);
}

} // namespace

// A reduction overrides the requested target with Rgb888, because the block sums hold three
// channels and no alpha. A negative side counts as no reduction.
PictureSink::PictureSink(RowTarget target, int reduceToSide, const ImgLoadCallback& callback)
    : m_target(reduceToSide > 0 ? RowTarget::Rgb888 : target)
    , m_reduceToSide(std::max(reduceToSide, 0))
    , m_callback(callback)
{
}

bool PictureSink::Begin(const imgfmt::RowFormat& format)
{
    m_started = true;
    // Format and size are recorded before the limits are checked, so rowsSize also answers for a
    // picture that is refused.
    m_format = format;
    // Every index a row can hold has a colour, whatever the decoder gave.
    const int entries = format.layout == RowLayout::Mono ? 2 : format.layout == RowLayout::Indexed ? 256 : 0;
    while (m_format.palette.size() < entries) m_format.palette.append(qRgb(0, 0, 0));
    m_rowsSize = QSize(format.width, format.height);
    if (!imgfmt::WithinLimits(format.width, format.height)) {
        m_tooLarge = true;
        return false;
    }
    const int longer = std::max(format.width, format.height);
    // The division rounds down and the sizes below round up, so the edges keep their pixels. With
    // 4000 x 3000 reduced to 256 the factor is 15 and the picture 267 x 200.
    m_factor = m_reduceToSide > 0 ? std::max(1, longer / m_reduceToSide) : 1;
    const int width = (format.width + m_factor - 1) / m_factor;
    const int height = (format.height + m_factor - 1) / m_factor;
    const QImage::Format qformat = m_target == RowTarget::Rgb888   ? QImage::Format_RGB888
        : m_target == RowTarget::Argb32                             ? QImage::Format_ARGB32
                                                                    : imgfmt::ImageFormatOf(format.layout);
    m_image = QImage(width, height, qformat);
    if (m_image.isNull()) {
        m_tooLarge = true;
        return false;
    }
    // Only stored indexes need the table in the picture; the other targets look the colours up
    // while converting.
    if (m_target == RowTarget::AsStored && (format.layout == RowLayout::Mono || format.layout == RowLayout::Indexed))
        m_image.setColorTable(m_format.palette);
    if (m_target == RowTarget::Rgb888 && (m_factor > 1 || format.layout != RowLayout::Rgb))
        m_rgb.resize(size_t(format.width) * 3);
    if (m_factor > 1) m_sums.assign(size_t(width) * 3, 0);
    return true;
}

// Palette lookups here and in ToArgb have no range check; they rely on Begin having filled the
// palette to 2 or 256 entries.
void PictureSink::ToRgb(const unsigned char* p, unsigned char* out) const
{
    const int w = m_format.width;
    const QList<QRgb>& palette = m_format.palette;
    auto put = [&](int x, QRgb c) {
        const unsigned a = unsigned(qAlpha(c));
        out[x * 3] = OnWhite(unsigned(qRed(c)), a);
        out[x * 3 + 1] = OnWhite(unsigned(qGreen(c)), a);
        out[x * 3 + 2] = OnWhite(unsigned(qBlue(c)), a);
    };
    switch (m_format.layout) {
    case RowLayout::Mono:
        // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
        for (int x = 0; x < w; ++x) put(x, palette[(p[x >> 3] >> (7 - (x & 7))) & 1]);
        break;
    case RowLayout::Indexed:
        for (int x = 0; x < w; ++x) put(x, palette[p[x]]);
        break;
    case RowLayout::Grey:
        for (int x = 0; x < w; ++x) out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = p[x];
        break;
    case RowLayout::Rgb: std::memcpy(out, p, size_t(w) * 3); break;
    case RowLayout::Argb: {
        const QRgb* s = reinterpret_cast<const QRgb*>(p);
        for (int x = 0; x < w; ++x) put(x, s[x]);
        break;
    }
    }
}

void PictureSink::ToArgb(const unsigned char* p, QRgb* out) const
{
    const int w = m_format.width;
    const QList<QRgb>& palette = m_format.palette;
    switch (m_format.layout) {
    case RowLayout::Mono:
        for (int x = 0; x < w; ++x) out[x] = palette[(p[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case RowLayout::Indexed:
        for (int x = 0; x < w; ++x) out[x] = palette[p[x]];
        break;
    case RowLayout::Grey:
        for (int x = 0; x < w; ++x) out[x] = qRgb(p[x], p[x], p[x]);
        break;
    case RowLayout::Rgb:
        for (int x = 0; x < w; ++x) out[x] = qRgb(p[x * 3], p[x * 3 + 1], p[x * 3 + 2]);
        break;
    case RowLayout::Argb: std::memcpy(out, p, size_t(w) * 4); break;
    }
}

bool PictureSink::Row(int y, const unsigned char* pixels)
{
    // Rows must come in order without gaps or repeats. Before a successful Begin the picture is
    // null, so rows are refused then too, as they are after a stop.
    if (m_image.isNull() || m_cancelled || y != m_rowsDone || y >= m_format.height) return false;
    ++m_rowsDone;
    if (m_factor > 1) {
        const unsigned char* rgb = pixels;
        if (m_format.layout != RowLayout::Rgb) {
            ToRgb(pixels, m_rgb.data());
            rgb = m_rgb.data();
        }
        return Accumulate(y, rgb);
    }
    uchar* out = m_image.scanLine(y);
    switch (m_target) {
    case RowTarget::Rgb888:
        ToRgb(pixels, out);
        break;
    case RowTarget::Argb32:
        ToArgb(pixels, reinterpret_cast<QRgb*>(out));
        break;
    case RowTarget::AsStored:
        // Copies just the bytes that hold pixels, leaving out the scan line's padding: 10 pixels
        // at 1 bit take 2 bytes.
        std::memcpy(out, pixels, size_t((qint64(m_image.width()) * m_image.depth() + 7) / 8));
        break;
    }
    return Report(y);
}

// Adds the row to the sums of its block row; a finished block row becomes a
// row of the picture.
bool PictureSink::Accumulate(int y, const unsigned char* rgb)
{
    const int f = m_factor;
    const int w = m_format.width;
    const int outWidth = m_image.width();
    std::uint32_t* sum = m_sums.data();
    const unsigned char* s = rgb;
    for (int ox = 0; ox < outWidth; ++ox, sum += 3) {
        // The last block of a row may be narrower: width 10 with factor 4 gives blocks of 4, 4 and
        // 2.
        const int n = std::min(f, w - ox * f);
        std::uint32_t r = 0, g = 0, b = 0;
        for (int k = 0; k < n; ++k, s += 3) {
            r += s[0];
            g += s[1];
            b += s[2];
        }
        sum[0] += r;
        sum[1] += g;
        sum[2] += b;
    }
    const bool lastOfBlock = (y + 1) % f == 0 || y + 1 == m_format.height;
    if (!lastOfBlock) return true;
    const int outY = y / f;
    // The bottom block row may be short, so its rows are counted: height 10 and factor 4 end at y
    // = 9 with outY 2 and 2 rows.
    const int blockRows = y - outY * f + 1;
    uchar* out = m_image.scanLine(outY);
    sum = m_sums.data();
    for (int ox = 0; ox < outWidth; ++ox, sum += 3) {
        const std::uint32_t count = std::uint32_t(std::min(f, w - ox * f) * blockRows);
        // Dividing by the pixels really summed keeps edge blocks from turning dark; adding half
        // the count rounds to nearest.
        for (int c = 0; c < 3; ++c) out[ox * 3 + c] = static_cast<uchar>((sum[c] + count / 2) / count);
    }
    // The next block row adds to the same sums, so they must start again from zero.
    std::fill(m_sums.begin(), m_sums.end(), 0u);
    return Report(outY);
}

bool PictureSink::Report(int row)
{
    // An empty callback lets the decode run on; an answer other than 1 stops it for good, since
    // Row checks the flag. When reducing, the row given is that of the smaller picture.
    if (m_callback && m_callback(row, 1) != 1) {
        m_cancelled = true;
        return false;
    }
    return true;
}

int PictureSink::result(int decoderResult) const
{
    // The sink's own reasons come first, because a decoder told to stop may answer with an error
    // of its own.
    if (m_cancelled) return IMG_ERR_CANCELLED;
    if (m_tooLarge) return IMG_ERR_NO_MEMORY;
    if (decoderResult != IMG_SUCCESS) return decoderResult;
    // A decoder that claims success but delivered too few rows still counts as corrupt.
    return m_started && m_rowsDone == m_format.height ? IMG_SUCCESS : IMG_ERR_CORRUPT;
}

} // namespace imaging::detail
