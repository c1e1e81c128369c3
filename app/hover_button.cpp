/*
 * Paints a button with a raised and a pressed look, and keeps a toggle from changing its look too
 * early when it is let go. paintEvent has DrawItem render the state into a pixmap, stores the
 * pixmap and copies it to the screen. The mouse handlers record the button and position, from
 * which KeepsCurrentLook decides whether the stored pixmap is shown again instead. Changing
 * m_bLatched is left to the owner, so a new look appears only once it has repainted the button.
 */
#include "app/hover_button.h"

#include "app/owner_draw_state.h"
#include "app/res_images.h"
#include "platform/core/syscolors.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/strings.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The face always has this many pixel rows, whatever the height of the rectangle.
constexpr int FACE_ROWS = 20;

// The toggles of the operation panel.
bool IsToggleId(UINT nID)
{
    return nID == IDC_OP_SCROLL || nID == IDC_OP_ZOOM_OUT || nID == IDC_OP_ZOOM_IN || nID == IDC_OP_PAUSE;
}

QColor LightColor()
{
    const QColor light = GetSysQColor(COLOR_3DLIGHT);
    // Capped at 255 because QColor takes no larger value: 240 gives 255, not 260.
    return QColor(std::min(light.red() + 20, 255), std::min(light.green() + 20, 255), std::min(light.blue() + 20, 255));
}

} // namespace

CHoverButton::CHoverButton(QWidget* parent)
    : QPushButton(parent)
    , m_bLatched(FALSE)
{
}

void CHoverButton::mousePressEvent(QMouseEvent* e)
{
    m_ptMouse = e->position().toPoint();
    // Set before the base class handles the press, so a repaint made from there already sees the
    // button held.
    if (e->button() == Qt::LeftButton)
        m_bMouseHeld = true;
    QPushButton::mousePressEvent(e);
}

void CHoverButton::mouseMoveEvent(QMouseEvent* e)
{
    m_ptMouse = e->position().toPoint();
    QPushButton::mouseMoveEvent(e);
}

void CHoverButton::mouseReleaseEvent(QMouseEvent* e)
{
    m_ptMouse = e->position().toPoint();
    // Still held while the release is handled (and the click reported).
    QPushButton::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        m_bMouseHeld = false;
}

bool CHoverButton::KeepsCurrentLook(const DRAWITEMSTRUCT& dis) const
{
    // The state must be focus and nothing else, so a button that is pushed or disabled is always
    // drawn afresh. Example: a toggle showing the pressed look is released inside itself; a
    // repaint before the owner sets m_bLatched would show the raised look for a moment, and the
    // stored pixmap prevents that.
    return IsToggleId(m_nID) && m_bMouseHeld && dis.itemState == ODS_FOCUS && dis.rcItem.contains(m_ptMouse) &&
           !m_pixLastLook.isNull();
}

void CHoverButton::paintEvent(QPaintEvent*)
{
    const DRAWITEMSTRUCT dis = ButtonDrawItem(this, m_nID);
    QPainter painter(this);
    if (KeepsCurrentLook(dis)) {
        painter.drawPixmap(QPoint(0, 0), m_pixLastLook);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels while DrawItem goes on using logical ones: a 100 by 20 button at
    // ratio 1.5 gets a 150 by 30 pixmap.
    QPixmap look(size() * dpr);
    look.setDevicePixelRatio(dpr);
    look.fill(Qt::transparent);
    {
        // The inner block ends this painter, so the picture is finished before it is stored and
        // drawn.
        QPainter lookPainter(&look);
        DrawItem(&lookPainter, dis);
    }
    m_pixLastLook = look;
    painter.drawPixmap(QPoint(0, 0), look);
}

void CHoverButton::DrawItem(QPainter* pDC, const DRAWITEMSTRUCT& dis)
{
    const QString strCaption = LoadResString(m_nTextId);
    pDC->save();
    pDC->setFont(font());
    const QFontMetrics metrics(font());
    const int cy = metrics.height();
    const int b = dis.CtlID == IDC_OP_THUMBNAIL ? 17 : 20;
    // Centres the caption in the 20 face rows; a text height of 12 gives 4.
    const int y0 = (20 - cy) / 2;
    const int nTextWidth = metrics.horizontalAdvance(strCaption) + 2;
    auto drawCaption = [&](int x, int y, const QColor& color) {
        pDC->setPen(color);
        pDC->drawText(QRect(x, y, nTextWidth, cy), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, strCaption);
    };

    const bool bDisabled = (dis.itemState & ODS_DISABLED) != 0;
    // A disabled button ignores the latch and shows the raised look.
    if ((dis.itemState & ODS_SELECTED) || (m_bLatched && !bDisabled)) {
        DrawFace(pDC, dis.rcItem, true);
        pDC->drawPixmap(QPoint(4, 3), LoadResIcon(m_nIconIdHot));
        // The black copy, one pixel right and down, is the caption's shadow and must be drawn
        // first. Icon and caption both sit one pixel further right and down than in the raised
        // look.
        drawCaption(b + 2, y0 + 2, QColor(0, 0, 0));
        drawCaption(b + 1, y0 + 1, QColor(255, 255, 0));
    } else {
        DrawFace(pDC, dis.rcItem, false);
        pDC->drawPixmap(QPoint(3, 2), LoadResIcon(m_nIconId));
        drawCaption(b + 1, y0 + 1, QColor(0, 0, 0));
        drawCaption(b, y0, QColor(255, 255, 255));
    }
    pDC->restore();
}

void CHoverButton::DrawFace(QPainter* pDC, const QRect& rect, bool bPressed)
{
    const QColor light = LightColor();
    const QColor shadow = GetSysQColor(COLOR_BTNSHADOW);
    const QColor black(0, 0, 0);
    const QColor band[5] = {QColor(16, 20, 16), QColor(57, 60, 57), QColor(82, 81, 82), QColor(49, 52, 49),
                            QColor(8, 12, 8)};

    // Row colours from the top.
    QColor rows[FACE_ROWS];
    // The parts must add up to FACE_ROWS in both looks: 1 + 4 + 5 + 9 + 1 raised, 1 + 5 + 5 + 8 +
    // 1 pressed. The black row moved from below to above shifts the band down by one when pressed.
    int n = 0;
    rows[n++] = bPressed ? shadow : light;
    for (int i = 0; i < (bPressed ? 5 : 4); ++i)
        rows[n++] = black;
    for (const QColor& c : band)
        rows[n++] = c;
    for (int i = 0; i < (bPressed ? 8 : 9); ++i)
        rows[n++] = black;
    rows[n++] = bPressed ? light : shadow;

    const int l = rect.x();
    const int t = rect.y();
    const int r = rect.x() + rect.width();
    const int b = rect.y() + rect.height();
    for (int i = 0; i < FACE_ROWS; ++i)
        pDC->fillRect(QRect(l, t + i, rect.width(), 1), rows[i]);

    // Leaves out the top and bottom rows, whose edge colours stay: a height of 20 gives 18. The
    // lower bound stops a very flat rectangle from giving a negative height.
    const int nLineHeight = std::max(0, (b - 1) - (t + 1));
    if (bPressed) {
        pDC->fillRect(QRect(r - 1, t + 1, 1, nLineHeight), light);
        pDC->fillRect(QRect(l, t + 1, 1, nLineHeight), shadow);
        pDC->fillRect(QRect(r - 2, t + 1, 1, nLineHeight), black);
        pDC->drawPixmap(QPoint(l, t + 5), LoadResBitmap(IDB_OPERATION_MARK));
    } else {
        // A highlight along the top that fades from near white into the light colour.
        for (int i = 0; i <= 18; ++i) {
            // The step is a whole number: a light component of 215 gives 2, running from 253 down
            // to 217. Above 235 the step is 0 and that component stays at 255.
            const int k = i + 1;
            pDC->fillRect(QRect(l + i, t, 1, 1),
                          QColor(255 - k * ((255 - light.red()) / 20), 255 - k * ((255 - light.green()) / 20),
                                 255 - k * ((255 - light.blue()) / 20)));
        }
        pDC->fillRect(QRect(r - 1, t + 1, 1, nLineHeight), shadow);
        pDC->fillRect(QRect(r - 2, t + 1, 1, nLineHeight), black);
        pDC->drawPixmap(QPoint(l, t + 4), LoadResBitmap(IDB_OPERATION_MARK));
    }
}
