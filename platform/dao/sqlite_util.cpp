/*
 * Turns SQLite result codes into exceptions, names into quoted SQL, and SQL text into owned
 * statements, so that a failed prepare reaches the caller as a throw.
 */
#include "platform/dao/sqlite_util.h"

#include <sqlite3.h>

namespace dao_detail {

CDaoException SqliteError(sqlite3* db, int rc)
{
    // The connection's message is used while it reports an error; otherwise the text comes from rc
    // alone.
    const QString text = (db != nullptr && sqlite3_errcode(db) != SQLITE_OK)
                             ? QString::fromUtf8(sqlite3_errmsg(db))
                             : QString::fromUtf8(sqlite3_errstr(rc));
    return CDaoException(rc, text);
}

std::string QuoteIdentifier(const QString& name)
{
    std::string out = "\"";
    for (char c : name.toStdString()) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

void StatementFinalizer::operator()(sqlite3_stmt* st) const noexcept
{
    sqlite3_finalize(st);
}

Statement Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &raw, nullptr);
    // Ownership starts before the check; a failed prepare leaves raw null.
    Statement st(raw);
    if (rc != SQLITE_OK)
        throw SqliteError(db, rc);
    return st;
}

} // namespace dao_detail
