#pragma once
// A small catalogue-like table in a real SQLite file, with the filter
// language's collation and functions installed, to run translated filters
// and sorts against.

#include "platform/dao/jet_sql.h"

#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

class FilterTable {
public:
    FilterTable();
    ~FilterTable();
    FilterTable(const FilterTable&) = delete;
    FilterTable& operator=(const FilterTable&) = delete;

    // Resolves names against the table's columns, ignoring case.
    jet::ColumnResolver Columns() const;

    // The ids of the rows the filter finds, ascending. Throws what the
    // translator throws.
    std::vector<int> Find(const QString& filter) const;
    // All ids, in the order the sort gives (ties by id).
    std::vector<int> Sorted(const QString& sort) const;

    int RowCount() const;
    sqlite3* Db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    QStringList m_columns;
};
