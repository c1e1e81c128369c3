#pragma once
// Small helpers around the SQLite C interface shared by the record-set layer.

#include "platform/dao/dao_exception.h"

#include <QString>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace dao_detail {

// The exception for result code `rc` with the connection's error text.
CDaoException SqliteError(sqlite3* db, int rc);

// "name" with inner quotes doubled.
std::string QuoteIdentifier(const QString& name);

// A statement kept prepared for the life of an open set; throws on error.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql);

} // namespace dao_detail
