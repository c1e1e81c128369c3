#pragma once
// The string table: every text the program shows, by its resource id.

#include "platform/core/wintypes.h"

#include <QString>

constexpr UINT AFX_IDS_APP_TITLE = 57344;

// The text of a string resource; empty when the id is unknown.
QString LoadResString(UINT nID);
