#pragma once
// A dark picture button of the detail window's operation panel: an icon
// and a caption from the string table on a black face with a grey band.
// The pressed look (shadow at the top, yellow caption) shows while the
// button is pushed and, for the panel's toggles, while m_bLatched is set.
// The owner sets the members, switches m_bLatched and repaints, and reads
// clicks from the clicked signal.

#include "platform/core/ownerdraw.h"
#include "platform/core/wintypes.h"

#include <QPixmap>
#include <QPoint>
#include <QPushButton>

class QPainter;

class CHoverButton : public QPushButton {
public:
    explicit CHoverButton(QWidget* parent = nullptr);

    // The control id the panel gave the button; a few ids draw differently.
    void SetDlgCtrlID(UINT nID) { m_nID = nID; }
    UINT GetDlgCtrlID() const { return m_nID; }

    virtual void DrawItem(QPainter* pDC, const DRAWITEMSTRUCT& dis);

    UINT m_nTextId = 0;     // caption
    UINT m_nIconId = 0;     // icon of the raised look
    UINT m_nIconIdHot = 0;  // icon of the pressed look
    BOOL m_bLatched;

protected:
    void DrawFace(QPainter* pDC, const QRect& rect, bool bPressed);
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // True while a toggle is let go inside itself: its owner is about to
    // switch m_bLatched, and the current look stays until then.
    bool KeepsCurrentLook(const DRAWITEMSTRUCT& dis) const;

    UINT m_nID = 0;
    bool m_bMouseHeld = false;
    QPoint m_ptMouse;
    QPixmap m_pixLastLook;
};
