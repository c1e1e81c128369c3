#pragma once
// What an owner-drawn control is asked to draw: the whole item, a change of
// its selection, or a change of its focus, and the state it is in.

#include "platform/core/wintypes.h"

#include <QRect>

// itemAction
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;

// itemState
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT {
    UINT CtlID = 0;
    int itemID = -1;
    UINT itemAction = ODA_DRAWENTIRE;
    UINT itemState = 0;
    QRect rcItem;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
