/*
 * Builds a chain of ever smaller copies of a picture and paints from the one that suits the zoom.
 * The constructor fills m_levels from largest to smallest, and Draw relies on that order when it
 * walks the list.
 */
#include "media/picture_levels.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMinLevelSide = 256;

} // namespace

CPictureLevels::CPictureLevels(const QImage& picture, bool bReduced)
{
    if (picture.isNull())
        return;
    m_levels.push_back(picture.convertToFormat(QImage::Format_RGB32));
    if (!bReduced)
        return;
    for (;;) {
        const QImage& last = m_levels.back();
        const QSize half(last.width() / 2, last.height() / 2);
        // A 4000 x 3000 picture gets copies of 2000 x 1500, 1000 x 750 and 500 x 375; 250 x 187 is
        // too small. The checks against 1 stop very thin pictures before a side becomes zero.
        if (std::max(half.width(), half.height()) < kMinLevelSide || half.width() < 1 || half.height() < 1)
            break;
        // push_back may move the vector's elements, so last is fetched anew in each round.
        m_levels.push_back(last.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32));
    }
}

void CPictureLevels::Draw(QPainter* pDC, QSize sizeDest, const QRect& rcVisible) const
{
    if (m_levels.empty() || sizeDest.width() <= 0 || sizeDest.height() <= 0 || rcVisible.isEmpty())
        return;
    // The smallest copy still as large as the picture is drawn.
    std::size_t n = 0;
    while (n + 1 < m_levels.size() && m_levels[n + 1].width() >= sizeDest.width()
           && m_levels[n + 1].height() >= sizeDest.height())
        ++n;
    const QImage& level = m_levels[n];
    const double sx = double(level.width()) / sizeDest.width();
    const double sy = double(level.height()) / sizeDest.height();
    // The source keeps its fractions, so that a partial repaint lines up with its surroundings.
    const QRectF rcSource(rcVisible.x() * sx, rcVisible.y() * sy, rcVisible.width() * sx, rcVisible.height() * sy);
    pDC->drawImage(QRectF(rcVisible), level, rcSource);
}
