/*
 * Draws a small button with a shaded grey face and an icon or a line of text in its middle.
 * paintEvent obtains the state from ButtonDrawItem, and DrawItem paints the face first and the
 * content over it. The pushed state goes to both steps, choosing the row table and the icon and
 * moving the content by one pixel. m_bIcon decides whether m_nIdNormal is read as an icon id or as
 * a string id.
 */
#include "app/icon_button.h"

#include "app/owner_draw_state.h"
#include "app/res_images.h"
#include "res/strings.h"

#include <QPainter>

namespace {

// Grey value of each of the 16 rows of the face, from the top.
constexpr int kReleasedRows[16] = {0xFF, 0xFE, 0xFA, 0xF3, 0xEA, 0xDF, 0xD2, 0xC5,
                                   0xB6, 0xA5, 0x93, 0x80, 0x6A, 0x62, 0x62, 0x80};
// The released rows moved down by one, with the first and last rows kept, so the shading sinks
// together with the content.
constexpr int kPushedRows[16] = {0xFF, 0xFF, 0xFE, 0xFA, 0xF3, 0xEA, 0xDF, 0xD2,
                                 0xC5, 0xB6, 0xA5, 0x93, 0x80, 0x6A, 0x62, 0x80};
constexpr int ICON_SIZE = 16;

} // namespace

CIconButton::CIconButton(QWidget* parent)
    : QPushButton(parent)
    , m_bIcon(FALSE)
{
}

void CIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(&painter, ButtonDrawItem(this));
}

void CIconButton::DrawItem(QPainter* pDC, const DRAWITEMSTRUCT& dis)
{
    const bool bPushed = (dis.itemState & ODS_SELECTED) != 0;
    DrawFace(pDC, dis.rcItem, bPushed);
    DrawContent(pDC, dis.rcItem, bPushed);
}

void CIconButton::DrawFace(QPainter* pDC, const QRect& rect, bool bPushed)
{
    const int* rows = bPushed ? kPushedRows : kReleasedRows;
    // Stops at the rectangle's height, so a button lower than 16 pixels is not painted past its
    // bottom edge.
    for (int i = 0; i < 16 && i < rect.height(); ++i)
        pDC->fillRect(QRect(rect.x(), rect.y() + i, rect.width(), 1), QColor(rows[i], rows[i], rows[i]));
    // The side lines come after the rows, which would otherwise cover them.
    pDC->fillRect(QRect(rect.x(), rect.y(), 1, rect.height()), QColor(255, 255, 255));
    pDC->fillRect(QRect(rect.x() + rect.width() - 1, rect.y(), 1, rect.height()), QColor(128, 128, 128));
}

void CIconButton::DrawContent(QPainter* pDC, const QRect& rect, bool bPushed)
{
    const int w = rect.width();
    const int h = rect.height();
    const int nShift = bPushed ? 1 : 0;
    if (m_bIcon) {
        const QPixmap icon = LoadResIcon(bPushed ? m_nIdPushed : m_nIdNormal);
        // In a rectangle 24 wide the icon starts at (24 - 16) / 2 + 1 = 5, or at 6 when pushed. If
        // no icon was loaded the face stays bare.
        if (!icon.isNull())
            pDC->drawPixmap(QRect(rect.x() + (w - ICON_SIZE) / 2 + 1 + nShift, rect.y() + (h - ICON_SIZE) / 2 + 1 + nShift,
                                  ICON_SIZE, ICON_SIZE),
                            icon);
        return;
    }
    // Text mode uses this one string for both looks; only the shift shows the push.
    const QString strText = LoadResString(m_nIdNormal);
    if (strText.isEmpty())
        return;
    pDC->save();
    pDC->setFont(font());
    pDC->setPen(QColor(0, 0, 0));
    const QFontMetrics metrics(font());
    const QSize size = metrics.size(Qt::TextSingleLine, strText);
    pDC->drawText(QRect(rect.x() + (w - size.width()) / 2 + nShift, rect.y() + (h - size.height()) / 2 + nShift,
                        size.width(), size.height()),
                  Qt::TextSingleLine, strText);
    pDC->restore();
}
