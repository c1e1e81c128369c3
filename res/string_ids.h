#pragma once
// Ids of the string table's texts, by name.

#include "platform/core/wintypes.h"

// A catalogue opened for writing that cannot be written: the file itself
// (read-only, or on a read-only medium), or the folder that holds it.
constexpr UINT IDS_DATABASE_READ_ONLY = 61685;
constexpr UINT IDS_DATABASE_FOLDER_READ_ONLY = 61686;
