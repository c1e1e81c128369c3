/*
 * Creates a SQLite file under a freshly named directory, fills its Main table with eight fixed
 * rows and runs translated filters and sorts on it. A filter goes through jet::TranslateFilter
 * with the table's column resolver, its SQL becomes the WHERE clause, and ReadIds binds the
 * collected values and gathers the ids. The connection must have the jet functions registered
 * before the table is made or queried. SQLite failures are thrown as std::runtime_error, except in
 * Scalar, which returns them as text.
 */
#include "filter_table.h"

#include "tests/support/test_env.h"

#include <sqlite3.h>

#include <QDir>
#include <QUuid>
#include <optional>
#include <stdexcept>

namespace {

// A nullptr or an empty optional is stored as NULL. The tests list expected ids for these values,
// so changing a row means checking those lists too.
struct Row {
    int id;
    const char* title;
    const char* originalName;
    const char* groupName;
    std::optional<long long> width;
    const char* createdDate;
    std::optional<int> flag;
    const char* label; // a text column declared without a collation
};

// Half-width katakana, full-width Latin, an apostrophe, a sharp s, and a
// row of NULLs.
const Row kRows[] = {
    {1, "Sea Breeze", "sea_01.JPG", "a", 640, "1999-12-31 00:00:00", 1, "jpeg"},
    {2, "seashell", "Shell.jpg", "b", 800, "1999-12-31 12:30:00", 0, "ÄPFEL"},
    {3, "Mountain's Peak", "peak7.png", "O'Brien", 1024, "2000-01-01 00:00:00", 1, nullptr},
    {4, nullptr, "IMG_2023.bmp", nullptr, std::nullopt, nullptr, std::nullopt, nullptr},
    {5, "ｶﾀｶﾅ", "写真1.jpg", "旅行", 320, "2001-06-15 08:05:09", 0, nullptr},
    {6, "カタカナ", "ＡＢＣ.jpg", "c", 640, "1998-03-03 00:00:00", 1, nullptr},
    {7, "Ｓｅａ", "abc[1].gif", "a", 0, "1999-12-30 23:59:59", 0, nullptr},
    {8, "Straße", "x-ray.TIF", "b", -5, "2010-10-10 10:10:10", 1, nullptr},
};

// sqlite3_exec runs the statements of the text in turn and stops at the first that fails. The
// message belongs to SQLite, so it is copied before it is freed.
void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

void BindText(sqlite3_stmt* st, int index, const char* text)
{
    if (text)
        sqlite3_bind_text(st, index, text, -1, SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(st, index);
}

// Finalizes the prepared statement on leaving the scope, also when an exception passes through. If
// preparing fails the destructor does not run, but SQLite has then left the pointer null, so there
// is nothing to free.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    }
    ~Statement() { sqlite3_finalize(m_st); }
    sqlite3_stmt* get() const { return m_st; }

private:
    sqlite3_stmt* m_st = nullptr;
};

std::vector<int> ReadIds(sqlite3* db, const std::string& sql, const std::vector<jet::SqlValue>& params)
{
    Statement st(db, sql);
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers its parameters from 1, the vector from 0.
        const int index = int(i) + 1;
        const jet::SqlValue& v = params[i];
        if (std::holds_alternative<long long>(v)) {
            sqlite3_bind_int64(st.get(), index, std::get<long long>(v));
        } else if (std::holds_alternative<double>(v)) {
            sqlite3_bind_double(st.get(), index, std::get<double>(v));
        } else if (std::holds_alternative<QString>(v)) {
            const QByteArray text = std::get<QString>(v).toUtf8();
            // The UTF-8 buffer dies at the end of this block, before the statement is stepped, so
            // SQLite has to make its own copy.
            sqlite3_bind_text(st.get(), index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(st.get(), index);
        }
    }
    std::vector<int> ids;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int(st.get(), 0));
    // The loop also ends on an error. Without this check the ids read up to then would pass for a
    // full result.
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    return ids;
}

} // namespace

FilterTable::FilterTable()
{
    const QString path = QDir(testenv::MakeDir(QUuid::createUuid().toString(QUuid::WithoutBraces)))
                             .filePath(QStringLiteral("filter.mdb"));
    if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK)
        throw std::runtime_error("cannot open the test database");
    // This must come before the CREATE statements: the connection's NOCASE is replaced, and the
    // index on Title is sorted by it. An index built under another order would not fit later
    // lookups.
    jet::RegisterFunctions(m_db);
    Exec(m_db,
         "CREATE TABLE Main (ID INTEGER PRIMARY KEY, Title VARCHAR(255) COLLATE NOCASE,"
         " OriginalName VARCHAR(255) COLLATE NOCASE, GroupName VARCHAR(255) COLLATE NOCASE,"
         " Width INTEGER, CreatedDate DATETIME, Flag BOOLEAN, Label TEXT);"
         "CREATE INDEX MainTitle ON Main (Title);");
    Statement insert(m_db, "INSERT INTO Main VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Row& r : kRows) {
        sqlite3_stmt* st = insert.get();
        // A reset keeps the old bindings, so each of the eight parameters is bound again for each
        // row, NULLs included. Otherwise row 4 would take over the width 1024 from row 3.
        sqlite3_reset(st);
        sqlite3_bind_int(st, 1, r.id);
        BindText(st, 2, r.title);
        BindText(st, 3, r.originalName);
        BindText(st, 4, r.groupName);
        if (r.width)
            sqlite3_bind_int64(st, 5, *r.width);
        else
            sqlite3_bind_null(st, 5);
        BindText(st, 6, r.createdDate);
        if (r.flag)
            sqlite3_bind_int(st, 7, *r.flag);
        else
            sqlite3_bind_null(st, 7);
        BindText(st, 8, r.label);
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    m_columns = {"ID", "Title", "OriginalName", "GroupName", "Width", "CreatedDate", "Flag", "Label"};
}

FilterTable::~FilterTable()
{
    // sqlite3_close refuses to close while a statement is still open, so statements made through
    // Db() must be finalized before this.
    sqlite3_close(m_db);
}

jet::ColumnResolver FilterTable::Columns() const
{
    // The lambda holds its own copy of the list, so a resolver stays usable after the table is
    // gone. An unknown name gives an empty string.
    const QStringList columns = m_columns;
    return [columns](const QString& name) {
        for (const QString& c : columns) {
            if (c.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        return QString();
    };
}

std::vector<int> FilterTable::Find(const QString& filter) const
{
    const jet::TranslatedSql t = jet::TranslateFilter(filter, Columns());
    std::string sql = "SELECT ID FROM Main";
    // An empty filter translates to empty SQL. The WHERE is then left out and all rows are found.
    if (!t.sql.empty())
        sql += " WHERE " + t.sql;
    return ReadIds(m_db, sql + " ORDER BY ID", t.params);
}

std::vector<int> FilterTable::Sorted(const QString& sort) const
{
    const std::string order = jet::TranslateSort(sort, Columns());
    // ID is the last key, so rows that tie come in a fixed order. "[Flag] DESC" sorts by Flag and
    // then ID, and an empty sort by ID alone.
    return ReadIds(m_db, "SELECT ID FROM Main ORDER BY " + (order.empty() ? std::string() : order + ", ") + "ID", {});
}

int FilterTable::RowCount() const
{
    return ReadIds(m_db, "SELECT COUNT(*) FROM Main", {}).at(0);
}

std::string FilterTable::Scalar(const char* sql) const
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
        return std::string("error: ") + sqlite3_errmsg(m_db);
    std::string out = "no row";
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        // SQLite owns this text and frees it with the statement, so it is copied into the result
        // before the finalize below.
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "NULL";
    } else if (rc != SQLITE_DONE) {
        out = std::string("error: ") + sqlite3_errmsg(m_db);
    }
    sqlite3_finalize(st);
    return out;
}
