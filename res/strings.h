#pragma once
// The string table: every text the program shows, by its resource id.
// LoadResString reads it once the program has installed it
// (InstallProgramResources, res/program_resources.h).

#include "platform/core/string_table.h"

#include <span>

// The whole table, sorted by id.
std::span<const StringRes> ProgramStringTable();
