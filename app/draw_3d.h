#pragma once
// Small drawing helpers shared by the hand-drawn controls.

#include <QColor>
#include <QPainter>
#include <QRect>

// A one-pixel rectangle whose top and left edges are in clrTopLeft and whose
// right and bottom edges are in clrBottomRight (the raised or sunken edge
// of the classic look).
inline void Draw3dRect(QPainter* pDC, const QRect& rect, const QColor& clrTopLeft, const QColor& clrBottomRight)
{
    const int x = rect.x();
    const int y = rect.y();
    const int cx = rect.width();
    const int cy = rect.height();
    if (cx <= 0 || cy <= 0)
        return;
    pDC->fillRect(QRect(x, y, cx - 1, 1), clrTopLeft);
    pDC->fillRect(QRect(x, y, 1, cy - 1), clrTopLeft);
    pDC->fillRect(QRect(x + cx - 1, y, 1, cy), clrBottomRight);
    pDC->fillRect(QRect(x, y + cy - 1, cx, 1), clrBottomRight);
}
