/*
 * Paints the narrow buttons of the column header strip and turns a click into a command for the
 * view. The control id given at construction selects the look, the direction and the command. Each
 * paint asks the view through UM_GET_SORT_STATE which direction is in force. No sort state is kept
 * here, so a changed order shows only once the button is repainted.
 */
#include "views/sort_header_button.h"

#include "app/res_images.h"
#include "platform/msg/wnd.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"

#include <QPainter>

namespace {

// The seven one-pixel lines of a button, top to bottom.
constexpr QRgb kFieldLines[] = {qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(221, 221, 221), qRgb(187, 187, 187),
                                qRgb(153, 153, 153), qRgb(136, 136, 136), qRgb(102, 102, 102)};
constexpr QRgb kThumbLines[] = {qRgb(99, 101, 99), qRgb(16, 16, 16), qRgb(49, 49, 49), qRgb(0, 0, 0),
                                qRgb(0, 0, 0),     qRgb(0, 0, 0),    qRgb(99, 101, 99)};
constexpr QRgb kInnerField = qRgb(245, 253, 230);
constexpr QRgb kInnerEdge = qRgb(197, 204, 183);
constexpr QRgb kEdge = qRgb(128, 128, 128);
constexpr QRgb kMarkOff = qRgb(212, 219, 199);

bool IsThumbnailButton(UINT nID)
{
    return nID == ID_SHOW_THUMBNAIL_COLUMN || nID == ID_HIDE_THUMBNAIL_COLUMN;
}

// Descending buttons and the hiding button carry ids above 19999.
bool IsDescending(UINT nID)
{
    return nID >= ID_SORT_DESCEND_FIRST;
}

} // namespace

CSortHeaderButton::CSortHeaderButton(UINT nID, const QString& strText, CWnd* pView, QWidget* pParent)
    : QAbstractButton(pParent), m_nID(nID), m_pView(pView)
{
    setText(strText);
    setObjectName(ControlName("button", nID));
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_pView)
            m_pView->OnCmdMsg(m_nID, CN_COMMAND, nullptr);
    });
    // Qt keeps a child hidden when it is added to a parent that is already visible, until it is
    // shown explicitly.
    show();
}

BOOL CSortHeaderButton::IsActive() const
{
    // A pressed or disabled button counts as active without asking the view.
    if (isDown() || !isEnabled())
        return TRUE;
    // Both buttons of a field ask about the same ascending id: 20003 becomes 10003. A zero answer
    // therefore makes the descending button the active one.
    const WPARAM nColumn = IsDescending(m_nID) ? m_nID - (ID_SORT_DESCEND_FIRST - ID_SORT_ASCEND_FIRST) : m_nID;
    const BOOL bAscending = SendMessageTo(m_pView, UM_GET_SORT_STATE, nColumn) != 0;
    return IsDescending(m_nID) ? !bAscending : bAscending;
}

void CSortHeaderButton::paintEvent(QPaintEvent* /*e*/)
{
    QPainter painter(this);
    DrawItem(&painter);
}

void CSortHeaderButton::DrawItem(QPainter* pDC)
{
    const BOOL bActive = IsActive();
    const int cx = width();
    const bool bThumb = IsThumbnailButton(m_nID);
    const QRgb* pLines = bThumb ? kThumbLines : kFieldLines;
    for (int y = 0; y < 7 && y < height(); ++y)
        pDC->fillRect(0, y, cx, 1, QColor(pLines[y]));

    if (bThumb) {
        pDC->fillRect(0, 0, 1, height(), QColor(kEdge));
    } else if (cx > 20) {
        // The field keeps 10 pixels free on each side, so a width of 100 gives x 10 to 89. At 20
        // or less nothing would remain, hence the test above.
        const QRect inner(10, 1, cx - 20, std::max(0, height() - 2));
        pDC->fillRect(inner, QColor(kInnerField));
        pDC->fillRect(inner.left(), inner.top(), inner.width(), 1, QColor(kInnerEdge));
        pDC->fillRect(inner.left(), inner.top(), 1, inner.height(), QColor(kInnerEdge));
    }
    pDC->fillRect(cx - 1, 0, 1, height(), QColor(kEdge));

    if (bThumb) {
        const UINT nBitmap = m_nID == ID_SHOW_THUMBNAIL_COLUMN ? (bActive ? IDB_SHOW_THUMBS_ON : IDB_SHOW_THUMBS_OFF)
                                                               : (bActive ? IDB_HIDE_THUMBS_ON : IDB_HIDE_THUMBS_OFF);
        const QPixmap bitmap = LoadResBitmap(nBitmap);
        pDC->drawPixmap((cx - bitmap.width()) / 2, 0, bitmap);
        return;
    }
    // The triangle: point up for ascending, down for descending.
    const QColor mark = bActive ? QColor(Qt::black) : QColor(kMarkOff);
    const int xMid = cx / 2;
    static constexpr int kUp[4][2] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}};   // row, half width
    static constexpr int kDown[4][2] = {{2, 3}, {3, 2}, {4, 1}, {5, 0}};
    // Each row spans twice its half width plus the centre pixel. With cx 41 the centre is x 20,
    // and half width 3 fills x 17 to 23.
    for (const auto& row : IsDescending(m_nID) ? kDown : kUp)
        pDC->fillRect(xMid - row[1], row[0], 2 * row[1] + 1, 1, mark);
}
