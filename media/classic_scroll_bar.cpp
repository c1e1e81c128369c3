#include "media/classic_scroll_bar.h"

#include "platform/core/syscolors.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// One edge line of a face, its end points included. A filled rectangle
// sets the same pixels as a one-pixel line, without the line rasterizer.
void DrawEdge(QPainter& painter, const QRect& rcFace, QPoint a, QPoint b, const QColor& colour)
{
    painter.fillRect(QRect(a, b).normalized() & rcFace, colour);
}

// A raised (or, pressed, sunken) face with the classic two-line edges.
void DrawButtonFace(QPainter& painter, const QRect& rc, bool bSunken)
{
    if (rc.width() <= 0 || rc.height() <= 0)
        return;
    painter.fillRect(rc, GetSysQColor(COLOR_BTNFACE));
    const int l = rc.left();
    const int t = rc.top();
    const int r = rc.right();
    const int b = rc.bottom();
    if (bSunken) {
        const QColor shadow = GetSysQColor(COLOR_BTNSHADOW);
        DrawEdge(painter, rc, {l, t}, {r, t}, shadow);
        DrawEdge(painter, rc, {l, b}, {r, b}, shadow);
        DrawEdge(painter, rc, {l, t}, {l, b}, shadow);
        DrawEdge(painter, rc, {r, t}, {r, b}, shadow);
        return;
    }
    const QColor light = GetSysQColor(COLOR_BTNHIGHLIGHT);
    const QColor shadow = GetSysQColor(COLOR_BTNSHADOW);
    const QColor dark = GetSysQColor(COLOR_3DDKSHADOW);
    DrawEdge(painter, rc, {l, t}, {r - 1, t}, light);
    DrawEdge(painter, rc, {l, t}, {l, b - 1}, light);
    DrawEdge(painter, rc, {l, b}, {r, b}, dark);
    DrawEdge(painter, rc, {r, t}, {r, b}, dark);
    DrawEdge(painter, rc, {l + 1, b - 1}, {r - 1, b - 1}, shadow);
    DrawEdge(painter, rc, {r - 1, t + 1}, {r - 1, b - 1}, shadow);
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

bool CClassicScrollBar::event(QEvent* pEvent)
{
    const bool bDone = QScrollBar::event(pEvent);
    // The desktop style takes the opaque flag away when it polishes a scroll
    // bar (its own bars are partly transparent). This bar paints every pixel:
    // left transparent, each move of the thumb would paint the window and the
    // scroll area beneath it as well.
    if (pEvent->type() == QEvent::Polish || pEvent->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return bDone;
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
