// Sort texts to ORDER BY terms, and the order they give on a real table.

#include "filter_table.h"

#include <gtest/gtest.h>

namespace {

struct SortCase {
    const char* sort;
    const char* sql;
};

// ASC is dropped because it is the default order, and names come out quoted in the resolver's
// spelling, so groupname becomes "GroupName".
const SortCase kSorts[] = {
    {"[Title] DESC, [Width], groupname ASC", "\"Title\" DESC, \"Width\", \"GroupName\""},
    {"[RegistratedDate] DESC, [OriginalName]", "\"RegistratedDate\" DESC, \"OriginalName\""},
    {"[ID] desc", "\"ID\" DESC"},
    {"  [Sequence]  ", "\"Sequence\""},
    {"", ""},
};

// Needs no database, since these cases compare just the SQL text. It knows RegistratedDate and
// Sequence, which the Main table of FilterTable does not have.
jet::ColumnResolver CatalogueColumns()
{
    const QStringList columns = {"ID", "Title", "Width", "GroupName", "RegistratedDate",
                                 "OriginalName", "Sequence"};
    // Captured by value because the local list is gone once the resolver is returned.
    return [columns](const QString& name) {
        for (const QString& c : columns) {
            if (c.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        return QString();
    };
}

TEST(SortTranslation, Cases)
{
    for (const SortCase& c : kSorts)
        EXPECT_EQ(jet::TranslateSort(QString::fromUtf8(c.sort), CatalogueColumns()), c.sql) << c.sort;
}

TEST(SortTranslation, Refusals)
{
    // A comma needs a term on both sides. A plain "1" is refused too; in ORDER BY SQLite would
    // take it for the first result column.
    const struct {
        const char* sort;
        long code;
    } refused[] = {
        {"[Nope]", DAO_ERR_FIELD_UNKNOWN},
        {"[Title] DESC DESC", DAO_ERR_FILTER_SYNTAX},
        {"[Title],", DAO_ERR_FILTER_SYNTAX},
        {", [Title]", DAO_ERR_FILTER_SYNTAX},
        {"[Title] UP", DAO_ERR_FILTER_SYNTAX},
        {"Ucase([Title])", DAO_ERR_FILTER_SYNTAX},
        {"[Title]; DROP TABLE Main", DAO_ERR_FILTER_SYNTAX},
        {"1", DAO_ERR_FILTER_SYNTAX},
        {"[Title", DAO_ERR_FILTER_SYNTAX},
    };
    for (const auto& c : refused) {
        try {
            jet::TranslateSort(QString::fromUtf8(c.sort), CatalogueColumns());
            ADD_FAILURE() << "accepted: " << c.sort;
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.m_pErrorInfo->m_lErrorCode, c.code) << c.sort;
        }
    }
}

TEST(SortTranslation, OrdersTextIgnoringCase)
{
    FilterTable table;
    // Case-insensitive: "abc[1]" before "IMG", "sea_01" before "Shell";
    // the CJK name before the full-width one by code point.
    EXPECT_EQ(table.Sorted(QStringLiteral("[OriginalName]")), (std::vector<int>{7, 4, 3, 1, 2, 8, 5, 6}));
    // Flag 1 comes first, by width: 8 (-5), then 1 and 6 (both 640, tied and so by id), then 3
    // (1024). Flag 0 follows with 7 (0), 5 (320) and 2 (800). SQLite ranks NULL below other
    // values, so row 4 is last under DESC.
    EXPECT_EQ(table.Sorted(QStringLiteral("[Flag] DESC, [Width]")), (std::vector<int>{8, 1, 6, 3, 7, 5, 2, 4}));
}

} // namespace
