#pragma once
// The program's help: an HTML page shipped inside the program, written to
// the user's cache folder and opened in the user's browser. Where no browser
// can be started, the page is shown in a window of the program's own, one
// for all help commands.

#include "platform/core/wintypes.h"

#include <QString>

class QWidget;

// The page's file, written (or refreshed) from the program's copy; "" when
// it could not be written.
QString WriteHelpPage();
// Opens the page in the browser, or else in the program's help window
// (owned by pOwner, closed with it). Beeps and returns FALSE only when the
// page could not be written.
BOOL OpenHelpPage(QWidget* pOwner = nullptr);
