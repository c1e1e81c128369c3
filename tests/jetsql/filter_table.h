#pragma once
// A small catalogue-like table in a real SQLite file, with the filter
// language's collation and functions installed, to run translated filters
// and sorts against.

#include "platform/dao/jet_sql.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>
#include <memory>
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
    // One row of SQL with one text result: "NULL" for NULL, "error: ..."
    // when the statement fails.
    std::string Scalar(const char* sql) const;
    sqlite3* Db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    QStringList m_columns;
};

// A test suite whose tests share one table, made once for the suite:
// derive from SharedFilterTable<::testing::Test> or
// SharedFilterTable<::testing::TestWithParam<Case>>.
template <class Base>
class SharedFilterTable : public Base {
protected:
    static void SetUpTestSuite() { s_table = std::make_unique<FilterTable>(); }
    static void TearDownTestSuite() { s_table.reset(); }
    static inline std::unique_ptr<FilterTable> s_table;
};
