#pragma once
// A push button that shows a colour swatch with a small drop-down arrow
// beside it; its text, if any, is drawn on the swatch in a colour that
// stays readable there. Used for the field-label colour and, through
// CColorSwatchButton, for the swatches of the colour picker, which
// overrides DrawItem.

#include "platform/core/ownerdraw.h"
#include "platform/core/wintypes.h"

#include <QPushButton>
#include <QRect>
#include <QString>

class QPainter;

class CColorButton : public QPushButton {
public:
    explicit CColorButton(QWidget* parent = nullptr);

    // Stores the colour and repaints.
    void SetColor(COLORREF crColor);
    // Stores whether the focus mark is drawn, and repaints.
    void SetDrawFocus(BOOL bDrawFocus);

    // Draws the whole button for the state in lpDIS.
    virtual void DrawItem(QPainter* pDC, const DRAWITEMSTRUCT& dis);
    // Sets the painter's pen to white on colours near mid-grey, else to the
    // swatch colour's inverse.
    virtual void SetContrastTextColor(QPainter* pDC);
    virtual void GetButtonText(QString& strText);
    virtual void DrawButtonText(QPainter* pDC, const QRect& rect, const DRAWITEMSTRUCT& dis);

    COLORREF m_crColor;
    QRect m_rcFace; // the swatch of the last full draw
    BOOL m_bDrawFocus = TRUE;

protected:
    void paintEvent(QPaintEvent* e) override;
};
