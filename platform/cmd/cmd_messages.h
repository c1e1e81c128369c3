#pragma once
// The standard window messages that the command layer answers, beside the
// program's private ones (platform/msg/messages.h).

#include "platform/core/wintypes.h"

// Runs a command: LOWORD(wParam) is the command id, HIWORD(wParam) the
// notification code (0 from menus and buttons, 1 from accelerators). Frames
// answer it through their command routing (CFrameWnd::WindowProc); the
// relays of embedded toolbars send it to their frame.
constexpr UINT WM_COMMAND = 0x0111;
// Status pane 0 shows a string resource: wParam is its id (for example
// AFX_IDS_IDLEMESSAGE), or, when wParam is 0, lParam is a text (TextParam).
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Sent by the idle pass to controls that keep command states of their own
// (embedded toolbars); wParam is bDisableIfNoHndler.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

// The idle prompt of status pane 0.
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
