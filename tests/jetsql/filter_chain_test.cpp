// Long chains of Or and And, as the group filter of a group with thousands
// of groups below it writes them, run against a real table of thousands of
// rows: each finds exactly its rows, past SQLite's limits on expression
// depth and on the count of bound values.

#include "filter_table.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Rows 1000..5999 join the eight of the table: group "g<id>" (upper-case
// "G<id>" for odd ids), width = id, title "t<id>".
constexpr int kFirst = 1000;
constexpr int kLast = 5999;

class FilterChain : public SharedFilterTable<::testing::Test> {
protected:
    static void SetUpTestSuite()
    {
        SharedFilterTable::SetUpTestSuite();
        char* error = nullptr;
        const int rc = sqlite3_exec(
            s_table->Db(),
            "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 5999)"
            " INSERT INTO Main (ID, Title, GroupName, Width)"
            " SELECT i, 't' || i, (CASE i % 2 WHEN 1 THEN 'G' ELSE 'g' END) || i, i FROM n",
            nullptr, nullptr, &error);
        ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
    }
    // The group filter of a group whose subtree holds these names, as the
    // group tree writes it.
    static QString GroupFilter(const QStringList& names)
    {
        QString filter = QStringLiteral("(");
        for (qsizetype i = 0; i < names.size(); ++i) {
            QString quoted = names[i];
            quoted.replace(u'\'', QStringLiteral("''"));
            filter += (i ? QStringLiteral(" OR  [GroupName] = '") : QStringLiteral(" [GroupName] = '")) + quoted + u'\'';
        }
        return filter + u')';
    }

    static std::vector<int> Ids(int first, int last, int step = 1)
    {
        std::vector<int> ids;
        for (int i = first; i <= last; i += step)
            ids.push_back(i);
        return ids;
    }

    static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        std::sort(a.begin(), a.end());
        return a;
    }
};

TEST_F(FilterChain, GroupFilterOfThousandsOfGroups)
{
    // 3,000 groups written in lower case (half the rows store them in upper
    // case), one with a quote, one that exists in the small table, and
    // names no row has.
    QStringList names;
    for (int i = kFirst; i < kFirst + 3000; ++i)
        names << QStringLiteral("g%1").arg(i);
    names << QStringLiteral("O'Brien") << QStringLiteral("c") << QStringLiteral("none") << QStringLiteral("g999999");
    const QString filter = GroupFilter(names);
    const std::vector<int> expected = Join(Ids(kFirst, kFirst + 2999), {3, 6});
    EXPECT_EQ(s_table->Find(filter), expected);

    // However many groups, the names are bound as one value.
    EXPECT_EQ(jet::TranslateFilter(filter, s_table->Columns()).params.size(), 1u);

    // Inside a search, and negated.
    EXPECT_EQ(s_table->Find(QStringLiteral("[Width] < 1010 AND ") + filter), Join(Ids(kFirst, 1009), {6}));
    EXPECT_EQ(s_table->Find(QStringLiteral("Ucase([Title]) Like Ucase('*T4*') AND Not ") + filter),
              Ids(4000, 4999));
    const std::vector<int> outside = Join(Ids(kFirst + 3000, kLast), {1, 2, 5, 7, 8}); // row 4 has no group
    EXPECT_EQ(s_table->Find(QStringLiteral("Not ") + filter), outside);
}

// Terms that cannot be joined into one IN: the chain is written flat, in
// runs short enough for SQLite's expression depth of 1000.
TEST_F(FilterChain, LongChainsOfMixedTerms)
{
    // Or: every third group by name, every third width, alternating.
    QString orChain;
    std::vector<int> orExpected;
    for (int i = kFirst; i <= kLast; i += 3) {
        if (!orChain.isEmpty())
            orChain += QStringLiteral(" Or ");
        orChain += QStringLiteral("[GroupName] = 'g%1' Or [Width] = %2").arg(i).arg(i + 1);
        orExpected.push_back(i);
        if (i + 1 <= kLast)
            orExpected.push_back(i + 1);
    }
    EXPECT_EQ(s_table->Find(orChain), orExpected);

    // And: every width but 2,500 of them.
    QString andChain = QStringLiteral("[Width] >= 1000");
    for (int i = kFirst; i <= kLast; i += 2)
        andChain += QStringLiteral(" And [Width] <> %1").arg(i);
    EXPECT_EQ(s_table->Find(andChain), Ids(kFirst + 1, kLast, 2));

    // A chain with each step in its own parentheses is read as one chain.
    QString nested = QStringLiteral("[Width] = 1");
    for (int i = kFirst; i < kFirst + 100; ++i)
        nested = QStringLiteral("(%1 Or [GroupName] = 'G%2')").arg(nested).arg(i);
    EXPECT_EQ(s_table->Find(nested), Ids(kFirst, kFirst + 99));
}

// Debian's SQLite binds at most 250,000 values in one statement. A group
// filter naming more groups than that still runs; a chain of other terms
// with more literals than that fails with the engine's clear error.
TEST_F(FilterChain, MoreValuesThanSqliteCanBind)
{
    const int limit = sqlite3_limit(s_table->Db(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    ASSERT_GT(limit, 0);

    QStringList names;
    names.reserve(limit + 10);
    for (int i = 0; i < limit + 10; ++i)
        names << QStringLiteral("g%1").arg(i);
    EXPECT_EQ(s_table->Find(GroupFilter(names)), Ids(kFirst, kLast));

    QString chain = QStringLiteral("[Width] <> 0");
    for (int i = 1; i <= limit; ++i)
        chain += QStringLiteral(" And [Width] <> %1").arg(i);
    try {
        s_table->Find(chain);
        ADD_FAILURE() << "a statement with more values than SQLite binds ran";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("too many SQL variables"), std::string::npos) << e.what();
    }
}

} // namespace
