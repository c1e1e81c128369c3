#include "media/classic_scroll_bar.h"

#include "platform/core/syscolors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// A raised (or, pressed, sunken) face with the classic two-line edges.
void DrawButtonFace(QPainter& painter, const QRect& rc, bool bSunken)
{
    if (rc.width() <= 0 || rc.height() <= 0)
        return;
    painter.fillRect(rc, GetSysQColor(COLOR_BTNFACE));
    if (bSunken) {
        painter.setPen(GetSysQColor(COLOR_BTNSHADOW));
        painter.drawRect(rc.adjusted(0, 0, -1, -1));
        return;
    }
    const QColor light = GetSysQColor(COLOR_BTNHIGHLIGHT);
    const QColor shadow = GetSysQColor(COLOR_BTNSHADOW);
    const QColor dark = GetSysQColor(COLOR_3DDKSHADOW);
    painter.setPen(light);
    painter.drawLine(rc.left(), rc.top(), rc.right() - 1, rc.top());
    painter.drawLine(rc.left(), rc.top(), rc.left(), rc.bottom() - 1);
    painter.setPen(dark);
    painter.drawLine(rc.left(), rc.bottom(), rc.right(), rc.bottom());
    painter.drawLine(rc.right(), rc.top(), rc.right(), rc.bottom());
    painter.setPen(shadow);
    painter.drawLine(rc.left() + 1, rc.bottom() - 1, rc.right() - 1, rc.bottom() - 1);
    painter.drawLine(rc.right() - 1, rc.top() + 1, rc.right() - 1, rc.bottom() - 1);
}

// A solid triangle pointing the way the button scrolls, row by row.
void DrawArrow(QPainter& painter, const QRect& rc, Qt::ArrowType arrow, const QColor& colour, bool bSunken)
{
    const int nSize = std::max(3, std::min(rc.width(), rc.height()) / 3);
    const QPoint c = rc.center() + (bSunken ? QPoint(1, 1) : QPoint(0, 0));
    for (int i = 0; i < nSize; ++i) {
        const int nHalf = i; // the row's half width
        switch (arrow) {
        case Qt::UpArrow: painter.fillRect(c.x() - nHalf, c.y() - nSize / 2 + i, 2 * nHalf + 1, 1, colour); break;
        case Qt::DownArrow: painter.fillRect(c.x() - nHalf, c.y() + nSize / 2 - i, 2 * nHalf + 1, 1, colour); break;
        case Qt::LeftArrow: painter.fillRect(c.x() - nSize / 2 + i, c.y() - nHalf, 1, 2 * nHalf + 1, colour); break;
        default: painter.fillRect(c.x() + nSize / 2 - i, c.y() - nHalf, 1, 2 * nHalf + 1, colour); break;
        }
    }
}

} // namespace

CClassicScrollBar::CClassicScrollBar(Qt::Orientation orientation, QWidget* pParent)
    : QScrollBar(orientation, pParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CClassicScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    auto part = [&](QStyle::SubControl sc) { return style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, this); };
    auto pressed = [&](QStyle::SubControl sc) {
        return (opt.activeSubControls & sc) && (opt.state & QStyle::State_Sunken);
    };
    const bool bHorizontal = orientation() == Qt::Horizontal;
    const bool bEnabled = isEnabled() && maximum() > minimum();
    const QColor arrow = bEnabled ? GetSysQColor(COLOR_BTNTEXT) : GetSysQColor(COLOR_GRAYTEXT);

    painter.fillRect(rect(), GetSysQColor(COLOR_3DLIGHT));
    const QRect rcSub = part(QStyle::SC_ScrollBarSubLine);
    const QRect rcAdd = part(QStyle::SC_ScrollBarAddLine);
    DrawButtonFace(painter, rcSub, pressed(QStyle::SC_ScrollBarSubLine));
    DrawArrow(painter, rcSub, bHorizontal ? Qt::LeftArrow : Qt::UpArrow, arrow, pressed(QStyle::SC_ScrollBarSubLine));
    DrawButtonFace(painter, rcAdd, pressed(QStyle::SC_ScrollBarAddLine));
    DrawArrow(painter, rcAdd, bHorizontal ? Qt::RightArrow : Qt::DownArrow, arrow, pressed(QStyle::SC_ScrollBarAddLine));
    if (bEnabled)
        DrawButtonFace(painter, part(QStyle::SC_ScrollBarSlider), false);
}
