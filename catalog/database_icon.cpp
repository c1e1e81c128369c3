/*
 * Paints a 32 x 32 drum on a transparent pixmap in layers: the shaded body with its outline, then
 * the seams, then the lighter top face over the rim.
 */
#include "catalog/database_icon.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainter>

QPixmap DatabaseIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF rcBody(5, 6, 22, 21);
    const qreal ry = 3.5;
    QLinearGradient body(rcBody.left(), 0, rcBody.right(), 0);
    body.setColorAt(0.0, QColor(0x9a, 0x6a, 0x10));
    body.setColorAt(0.45, QColor(0xf4, 0xd0, 0x60));
    body.setColorAt(1.0, QColor(0x8a, 0x5a, 0x08));
    p.setPen(QPen(QColor(0x50, 0x38, 0x00), 1));
    p.setBrush(body);
    QPainterPath path;
    path.moveTo(rcBody.left(), rcBody.top() + ry);
    path.lineTo(rcBody.left(), rcBody.bottom() - ry);
    // Qt counts angles counter-clockwise, so 180 plus 180 runs from the left end through the
    // lowest point to the right end: the drum's front bottom edge.
    path.arcTo(QRectF(rcBody.left(), rcBody.bottom() - 2 * ry, rcBody.width(), 2 * ry), 180, 180);
    path.lineTo(rcBody.right(), rcBody.top() + ry);
    path.arcTo(QRectF(rcBody.left(), rcBody.top(), rcBody.width(), 2 * ry), 0, -180);
    p.drawPath(path);

    // The disk seams, then the top face.
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, hence the factor 16, unlike arcTo above.
    for (qreal y : {rcBody.top() + 7.0, rcBody.top() + 14.0})
        p.drawArc(QRectF(rcBody.left(), y, rcBody.width(), 2 * ry), 180 * 16, 180 * 16);
    p.setBrush(QColor(0xfc, 0xe8, 0x9c));
    p.drawEllipse(QRectF(rcBody.left(), rcBody.top(), rcBody.width(), 2 * ry));
    return pixmap;
}
