/*
 * Paints a small close button and the borders and grips of the panes around it, all in system
 * colours. The button takes its pushed look from Qt's own down state and keeps no state itself;
 * the free functions draw straight into the painter they are given.
 */
#include "detail/pane_close_button.h"

#include "app/draw_3d.h"
#include "platform/core/syscolors.h"
#include "res/control_ids.h"

#include <QPainter>

CPaneCloseButton::CPaneCloseButton(QWidget* pParent) : QPushButton(pParent)
{
    setObjectName(ControlName("button", IDC_PANE_CLOSE));
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kSide, kSide);
}

void CPaneCloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rc = rect();
    const bool bPushed = isDown();
    painter.fillRect(rc, GetSysQColor(COLOR_BTNFACE));
    if (bPushed)
        Draw3dRect(&painter, rc, GetSysQColor(COLOR_BTNSHADOW), GetSysQColor(COLOR_BTNHIGHLIGHT));
    else
        Draw3dRect(&painter, rc, GetSysQColor(COLOR_BTNHIGHLIGHT), GetSysQColor(COLOR_3DDKSHADOW));
    // The cross, one pixel further in while pushed.
    const int d = bPushed ? 1 : 0;
    QPen pen(GetSysQColor(COLOR_BTNTEXT));
    pen.setWidth(2);
    painter.setPen(pen);
    // With a side of 12 the stroke runs from (3, 3) to (8, 8), and from (4, 4) to (9, 9) while
    // pushed.
    painter.drawLine(3 + d, 3 + d, rc.width() - 4 + d, rc.height() - 4 + d);
    painter.drawLine(rc.width() - 4 + d, 3 + d, 3 + d, rc.height() - 4 + d);
}

void PaintPaneEdge(QPainter& painter, const QRect& rcClient)
{
    const QColor face = GetSysQColor(COLOR_BTNFACE);
    const QRect rc = rcClient.adjusted(1, 1, -1, -1);
    painter.fillRect(QRect(rc.left(), rc.top(), rc.width(), 3), face);
    painter.fillRect(QRect(rc.left(), rc.bottom() - 2, rc.width(), 3), face);
    painter.fillRect(QRect(rc.left(), rc.top(), 3, rc.height()), face);
    painter.fillRect(QRect(rc.right() - 2, rc.top(), 3, rc.height()), face);
}

void PaintHorizontalGrip(QPainter& painter, int x1, int x2, int y)
{
    for (int i = 0; i < 2; ++i)
        Draw3dRect(&painter, QRect(x1, y + 4 * i, std::max(0, x2 - x1), 3), GetSysQColor(COLOR_BTNHIGHLIGHT),
                   GetSysQColor(COLOR_BTNSHADOW));
}

void PaintVerticalGrip(QPainter& painter, int x, int y1, int y2)
{
    for (int i = 0; i < 2; ++i)
        Draw3dRect(&painter, QRect(x + 4 * i, y1, 3, std::max(0, y2 - y1)), GetSysQColor(COLOR_BTNHIGHLIGHT),
                   GetSysQColor(COLOR_BTNSHADOW));
}
