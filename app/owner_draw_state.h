#pragma once
// The owner-draw description of a button as it is now: the whole item, its
// rectangle, and whether it is pushed, focused or disabled.

#include "platform/core/ownerdraw.h"

#include <QAbstractButton>

inline DRAWITEMSTRUCT ButtonDrawItem(const QAbstractButton* pButton, UINT nCtlID = 0)
{
    DRAWITEMSTRUCT dis;
    dis.CtlID = nCtlID;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = 0;
    if (pButton->isDown())
        dis.itemState |= ODS_SELECTED;
    if (pButton->hasFocus())
        dis.itemState |= ODS_FOCUS;
    if (!pButton->isEnabled())
        dis.itemState |= ODS_DISABLED;
    dis.rcItem = pButton->rect();
    return dis;
}
