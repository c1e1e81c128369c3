#pragma once
// The program's help: an HTML page shipped inside the program, written to
// the user's cache folder and opened in the user's browser.

#include "platform/core/wintypes.h"

#include <QString>

// The page's file, written (or refreshed) from the program's copy; "" when
// it could not be written.
QString WriteHelpPage();
// Opens the page in the browser; beeps and returns FALSE when that fails.
BOOL OpenHelpPage();
