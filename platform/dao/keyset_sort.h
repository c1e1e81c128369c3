#pragma once
// Ordering a keyset in memory.
//
// SQLite's sorter serialises every row and calls the collation for each
// text comparison; for a catalogue's usual many-field order that costs
// several times more than reading the fields once and sorting them here.
// The order is the one SQLite would give: Null first, then numbers, text
// (compared like the text collation: case ignored) and binaries; each field
// ascending or descending; ties by key ascending.

#include "platform/dao/jet_sql.h"

#include <vector>

struct sqlite3_stmt;

namespace dao_detail {

// Steps `stmt` to its end: its column 0 is the key, then one column per
// sort term. Fills `keys` in order. Returns the last SQLite result code
// (SQLITE_DONE when every row was read).
int ReadSortedKeys(sqlite3_stmt* stmt, const std::vector<jet::SortTerm>& terms, std::vector<long long>& keys);

} // namespace dao_detail
