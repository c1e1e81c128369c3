#pragma once
// A grey gradient button showing an icon, or a short text from the string
// table (the Play, Stop and Pause buttons of the media views, the list
// buttons of the sound player). The owner sets the three members before
// the button is first drawn and reads clicks from its clicked signal.

#include "platform/core/ownerdraw.h"
#include "platform/core/wintypes.h"

#include <QPushButton>

class QPainter;

class CIconButton : public QPushButton {
public:
    explicit CIconButton(QWidget* parent = nullptr);

    virtual void DrawItem(QPainter* pDC, const DRAWITEMSTRUCT& dis);

    BOOL m_bIcon;          // TRUE: m_nIdNormal is an icon, else a string id
    UINT m_nIdNormal = 0;  // icon (or text) of the released button
    UINT m_nIdPushed = 0;  // icon shown while pushed

protected:
    void DrawFace(QPainter* pDC, const QRect& rect, bool bPushed);
    void DrawContent(QPainter* pDC, const QRect& rect, bool bPushed);
    void paintEvent(QPaintEvent* e) override;
};
