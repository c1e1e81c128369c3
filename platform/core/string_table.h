#pragma once
// The string table: the texts the program shows, by resource id. The table
// is the program's own data; it hands it to this layer once at start-up
// (SetStringTable), before any window is made. Until then every lookup
// gives "".

#include "platform/core/wintypes.h"

#include <QString>
#include <span>

// One text of the table, UTF-8, exactly as the program shows it.
struct StringRes {
    UINT id;
    const char* text;
};

// The framework's own string: the application's title (message boxes,
// the settings file's name).
constexpr UINT AFX_IDS_APP_TITLE = 57344;

// Makes `table` (sorted by id, kept alive by the caller for the rest of the
// run) the one every lookup reads.
void SetStringTable(std::span<const StringRes> table);

// The text of a string resource; empty when the id is unknown.
QString LoadResString(UINT nID);
