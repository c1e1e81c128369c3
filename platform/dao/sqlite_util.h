#pragma once
// Small helpers around the SQLite C interface shared by the record-set layer.

#include "platform/dao/dao_exception.h"

#include <QString>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace dao_detail {

// The exception for result code `rc` with the connection's error text.
CDaoException SqliteError(sqlite3* db, int rc);

// A name as SQL: between double quotes, inner quotes doubled. Every table,
// view and column name the layer writes into SQL goes through here.
std::string QuoteIdentifier(const QString& name);

// A prepared statement, finalised when its holder goes.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* st) const noexcept;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A statement kept prepared for the life of an open set; throws on error.
Statement Prepare(sqlite3* db, const std::string& sql);

} // namespace dao_detail
