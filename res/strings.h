#pragma once
// The string table: every text the program shows, by its resource id.
// LoadResString reads it once the program has installed it
// (InstallProgramResources, res/program_resources.h).

#include "platform/core/string_table.h"

#include <span>

// The whole table, sorted by id.
std::span<const StringRes> ProgramStringTable();

// Texts of the program that no window of its own names.
constexpr UINT IDS_SETTINGS_NOT_SAVED = 61710; // the settings file could not be written; %s is its path

// A catalogue opened for writing that cannot be written: the file itself
// (read-only, or on a read-only medium), or the folder that holds it; %s is
// its path.
constexpr UINT IDS_DATABASE_READ_ONLY = 61711;
constexpr UINT IDS_DATABASE_FOLDER_READ_ONLY = 61712;
