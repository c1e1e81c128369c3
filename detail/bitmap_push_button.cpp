/*
 * Paints a button wholly from a two-state bitmap, by its held-down state.
 */
#include "detail/bitmap_push_button.h"

#include "app/res_images.h"

#include <QPainter>

CBitmapPushButton::CBitmapPushButton(UINT nBitmapID, QWidget* pParent) : QPushButton(pParent), m_nBitmapID(nBitmapID)
{
    setFocusPolicy(Qt::TabFocus);
}

void CBitmapPushButton::paintEvent(QPaintEvent*)
{
    const QPixmap bitmap = LoadResBitmap(m_nBitmapID);
    if (bitmap.isNull())
        return;
    const int nSide = bitmap.height();
    QPainter painter(this);
    // For a 48 by 24 bitmap the source square starts at x 0, or at 24 while down.
    painter.drawPixmap(QPoint(0, 0), bitmap, QRect(isDown() ? nSide : 0, 0, nSide, nSide));
}
