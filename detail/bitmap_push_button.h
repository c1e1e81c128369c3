#pragma once
// A push button that shows a bitmap of two square halves: the left half
// normally, the right one while the button is held down. The square's side
// is the bitmap's height.

#include "platform/core/wintypes.h"

#include <QPushButton>

class CBitmapPushButton : public QPushButton {
public:
    CBitmapPushButton(UINT nBitmapID, QWidget* pParent = nullptr);

    UINT m_nBitmapID;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
