/*
 * Paints a push button whose face is a colour swatch, with a drop arrow to its right and an
 * optional caption over the swatch. A paint event is turned into an owner-draw record and handed
 * to DrawItem, which draws the frame, swatch, arrow and text, then the focus mark. The setters
 * only store a value and request a repaint. m_rcFace carries the swatch's rectangle from the
 * drawing step to the focus step.
 */
#include "app/color_button.h"

#include "app/draw_3d.h"
#include "app/owner_draw_state.h"
#include "app/res_images.h"
#include "platform/core/syscolors.h"
#include "res/image_ids.h"

#include <QPainter>

namespace {

// The frame of a push button in the classic look; returns the rectangle
// inside it.
QRect DrawPushButtonFrame(QPainter* pDC, const QRect& rect, bool bPushed)
{
    pDC->fillRect(rect, GetSysQColor(COLOR_BTNFACE));
    if (bPushed) {
        Draw3dRect(pDC, rect, GetSysQColor(COLOR_WINDOWFRAME), GetSysQColor(COLOR_WINDOWFRAME));
        Draw3dRect(pDC, rect.adjusted(1, 1, -1, -1), GetSysQColor(COLOR_BTNSHADOW), GetSysQColor(COLOR_BTNSHADOW));
    } else {
        Draw3dRect(pDC, rect, GetSysQColor(COLOR_BTNHIGHLIGHT), GetSysQColor(COLOR_3DDKSHADOW));
        Draw3dRect(pDC, rect.adjusted(1, 1, -1, -1), GetSysQColor(COLOR_3DLIGHT), GetSysQColor(COLOR_BTNSHADOW));
    }
    // Two one-pixel rings were drawn, so the inside starts two pixels in.
    return rect.adjusted(2, 2, -2, -2);
}

} // namespace

CColorButton::CColorButton(QWidget* parent)
    : QPushButton(parent)
    , m_crColor(GetSysColor(COLOR_BTNFACE))
{
}

void CColorButton::SetColor(COLORREF crColor)
{
    m_crColor = crColor;
    update();
}

void CColorButton::SetDrawFocus(BOOL bDrawFocus)
{
    m_bDrawFocus = bDrawFocus;
    update();
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(&painter, ButtonDrawItem(this));
}

void CColorButton::DrawItem(QPainter* pDC, const DRAWITEMSTRUCT& dis)
{
    pDC->save();
    // The pen set here is the one DrawButtonText later uses for the caption.
    SetContrastTextColor(pDC);

    if (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const bool bPushed = (dis.itemState & ODS_SELECTED) != 0;
        QRect rc = DrawPushButtonFrame(pDC, dis.rcItem, bPushed);
        rc.adjust(1, 1, -1, -1);
        // The 14 pixels taken off hold the separator and the arrow. For a button 80 wide at x = 0,
        // the swatch starts at 3 and is 60 wide, the separator lines fall at 65 and 66, and the
        // arrow starts at 70.
        rc.setWidth(rc.width() - 14);
        const int nRight = rc.x() + rc.width();
        pDC->fillRect(QRect(nRight + 2, rc.y(), 1, rc.height()), GetSysQColor(COLOR_BTNSHADOW));
        pDC->fillRect(QRect(nRight + 3, rc.y(), 1, rc.height()), GetSysQColor(COLOR_BTNHIGHLIGHT));
        // The shift comes after the separator is drawn, so on a press the swatch, arrow and
        // caption move while the separator stays put.
        if (bPushed)
            rc.translate(1, 1);
        pDC->fillRect(rc, QColorFromColorRef(m_crColor));
        pDC->drawPixmap(QPoint(rc.x() + rc.width() + 7, rc.y() + 6), LoadResIcon(IDI_COLOR_DROP_ARROW));
        Draw3dRect(pDC, rc, GetSysQColor(COLOR_BTNTEXT), GetSysQColor(COLOR_BTNTEXT));
        // Kept in a member because a focus-only action skips this block and still needs the
        // rectangle.
        m_rcFace = rc;
        DrawButtonText(pDC, rc, dis);
    }

    if (m_bDrawFocus && ((dis.itemAction & ODA_FOCUS) || (dis.itemState & ODS_FOCUS))) {
        // The dotted focus mark inverts what lies under it.
        const QRect rcFocus = m_rcFace.adjusted(1, 1, -1, -1);
        QPen pen(Qt::white);
        pen.setCosmetic(true);
        pen.setDashPattern({1.0, 1.0});
        // XOR with white turns each channel c into 255 - c, so the dots show on any swatch colour
        // but are faint near mid-grey.
        pDC->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        pDC->setPen(pen);
        pDC->setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the given width and height, hence the trim.
        pDC->drawRect(rcFocus.adjusted(0, 0, -1, -1));
    }
    pDC->restore();
}

void CColorButton::SetContrastTextColor(QPainter* pDC)
{
    const int r = GetRValue(m_crColor);
    const int g = GetGValue(m_crColor);
    const int b = GetBValue(m_crColor);
    // Squared distance from mid-grey, whose inverse is nearly the same grey. For 128, 128, 128 it
    // is 12, so the text is white; pure red is far away and gets cyan.
    const int d = (r - 126) * (r - 126) + (g - 126) * (g - 126) + (b - 126) * (b - 126);
    if (d < 300)
        pDC->setPen(QColor(255, 255, 255));
    else
        pDC->setPen(QColor(255 - r, 255 - g, 255 - b));
}

void CColorButton::GetButtonText(QString& strText)
{
    strText = text();
}

void CColorButton::DrawButtonText(QPainter* pDC, const QRect& rect, const DRAWITEMSTRUCT& dis)
{
    QString strText;
    GetButtonText(strText);
    if (strText.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const QSize size = metrics.size(Qt::TextSingleLine, strText);
    // Centres the caption; one larger than the swatch gets a negative offset and sticks out on
    // both sides.
    const QRect rcText(rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2,
                       size.width(), size.height());
    pDC->setFont(font());
    if (dis.itemState & ODS_DISABLED) {
        // The embossed look of disabled text.
        const QPen pen = pDC->pen();
        // The highlight goes first, one pixel down and right, so that the shadow-coloured text
        // lies on top of it.
        pDC->setPen(GetSysQColor(COLOR_BTNHIGHLIGHT));
        pDC->drawText(rcText.translated(1, 1), Qt::TextSingleLine, strText);
        pDC->setPen(GetSysQColor(COLOR_BTNSHADOW));
        pDC->drawText(rcText, Qt::TextSingleLine, strText);
        pDC->setPen(pen);
    } else {
        pDC->drawText(rcText, Qt::TextSingleLine, strText);
    }
}
