#pragma once
// The button record of a common-controls toolbar and its state and style
// bits, as toolbar hosts write them.

#include "platform/core/wintypes.h"

#include <cstdint>

// fsState bits.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20;

// fsStyle bits of a button.
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;

// Window styles of the toolbar control itself.
constexpr DWORD CCS_NORESIZE = 0x0004;
constexpr DWORD CCS_NODIVIDER = 0x0040;
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_FLAT = 0x0800;

// The style word of a button as frame toolbars keep it: fsStyle in the low
// word, fsState in the high word with TBSTATE_ENABLED inverted (so that a
// set bit means "disabled").
constexpr UINT TBBS_CHECKED = UINT(TBSTATE_CHECKED) << 16;             // 0x10000
constexpr UINT TBBS_PRESSED = UINT(TBSTATE_PRESSED) << 16;             // 0x20000
constexpr UINT TBBS_DISABLED = UINT(TBSTATE_ENABLED) << 16;            // 0x40000
constexpr UINT TBBS_HIDDEN = UINT(TBSTATE_HIDDEN) << 16;               // 0x80000
constexpr UINT TBBS_INDETERMINATE = UINT(TBSTATE_INDETERMINATE) << 16; // 0x100000
constexpr UINT TBBS_WRAPPED = UINT(TBSTATE_WRAP) << 16;                // 0x200000

struct TBBUTTON {
    int iBitmap = 0;      // image index; for a separator its width (0: the default)
    int idCommand = 0;    // the command id (0 for a separator)
    BYTE fsState = 0;     // TBSTATE_*
    BYTE fsStyle = 0;     // TBSTYLE_*
    BYTE bReserved[2] = {0, 0};
    std::uintptr_t dwData = 0;
    std::intptr_t iString = 0;

    friend bool operator==(const TBBUTTON&, const TBBUTTON&) = default;
};
