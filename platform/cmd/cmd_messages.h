#pragma once
// The standard window messages that the command layer answers, beside the
// program's private ones (platform/msg/message_params.h).

#include "platform/core/wintypes.h"

#include <QString>

class QWidget;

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

// A control's notification to the window it reports to: wParam is the
// control's id, lParam the address of a record that starts with the sender,
// the id of the item concerned and the notification code (the three fields
// of TOOLTIPTEXT below). The record belongs to the sender.
constexpr UINT WM_NOTIFY = 0x004E;

// The record of a notification, or the head of a longer one.
struct NMHDR {
    QWidget* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = 0;
};

// Notification code: a tooltip asks for the text of item idFrom (a command
// id). Frames answer with the command's tooltip (CommandToolTip); an empty
// text shows no tip.
constexpr UINT TTN_NEEDTEXT = UINT(-520);

struct TOOLTIPTEXT {
    QWidget* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = TTN_NEEDTEXT;
    QString szText; // filled in by the receiver
};

// The idle prompt of status pane 0.
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
