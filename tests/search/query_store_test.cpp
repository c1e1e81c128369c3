// Saved queries in a real catalogue: saved and loaded back, rewritten,
// deleted, damaged rows left out, and every save and delete whole or not
// at all.

#include "data/query_store.h"
#include "data/search_filter.h"
#include "tests/search/search_fixture.h"
#include "tests/search/search_rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace searchtest;

namespace {

// One value read straight from the file with SQLite, on the document's
// connection (it holds the file exclusively).
long long CountOf(CLumarionDoc& doc, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(doc.m_pDatabase->Handle(), sql, -1, &st, nullptr);
    const long long value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return value;
}

class QueryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        name = QStringLiteral("query_") + QString::fromLatin1(info->name());
    }
    void TearDown() override { fixture.Close(); }
    // Reopens the catalogue (after statements run on the closed file).
    void Reopen(const QStringList& statements = {})
    {
        fixture.doc.CloseDatabase(FALSE);
        if (!statements.isEmpty())
            ExecuteOn(fixture.path, statements);
        ASSERT_TRUE(fixture.doc.OpenDatabaseFile(fixture.path));
    }
    QString name;
    SearchDocTest fixture;
    CQueryStore store{fixture.doc};
};

const ConditionList kThreeRows = {
    Row(ITEM_TITLE, "Not Contains", "it's", "OR"),
    Exact(ITEM_FIELD1, "Begin with", "Sk", "AND NOT"),
    Row(ITEM_CREATED_DATE, "Not =", "1999/12/31"),
};

TEST_F(QueryStoreTest, SavedRowsComeBackAsTheyWere)
{
    fixture.Open(name);
    EXPECT_EQ(store.PeekNextQueryID(), 1);
    EXPECT_EQ(store.SaveNewQuery("Sunsets", kThreeRows), 1);
    EXPECT_EQ(store.PeekNextQueryID(), 2);
    EXPECT_EQ(store.SaveNewQuery("Mountains", {Row(ITEM_WIDTH, ">=", "4294967295")}), 2);

    Reopen();
    const std::vector<SavedQueryName> names = store.ListQueries();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].nID, 2); // newest first
    EXPECT_EQ(names[1].strName, QStringLiteral("Sunsets"));

    const LoadedQuery loaded = store.LoadQuery(1);
    EXPECT_EQ(loaded.nSkipped, 0);
    ASSERT_EQ(loaded.rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const ConditionRow& got = loaded.rows[i];
        const ConditionRow& want = kThreeRows[i];
        EXPECT_EQ(got.dwItemData, want.dwItemData) << i;
        EXPECT_EQ(got.nImage, want.nImage) << i;
        EXPECT_EQ(got.strOperation, want.strOperation) << i;
        EXPECT_EQ(got.strValue, want.strValue) << i;
        EXPECT_EQ(got.strConjunction, want.strConjunction) << i;
    }
    // Labels come from the catalogue's field labels.
    EXPECT_EQ(loaded.rows[0].strLabel, QStringLiteral("ﾀｲﾄﾙ"));
    EXPECT_EQ(loaded.rows[2].strLabel, QStringLiteral("作成日"));
    EXPECT_EQ(BuildWhereClause(loaded.rows), BuildWhereClause(kThreeRows));
}

TEST_F(QueryStoreTest, ARewriteKeepsIdNameAndDate)
{
    fixture.Open(name);
    ASSERT_EQ(store.SaveNewQuery("Sunsets", kThreeRows), 1);
    const long long created = CountOf(fixture.doc, "SELECT count(*) FROM Query WHERE CreatedDate IS NOT NULL");
    EXPECT_EQ(created, 1);
    store.RewriteQuery(1, {Row(ITEM_WIDTH, "<", "10")});
    const LoadedQuery loaded = store.LoadQuery(1);
    ASSERT_EQ(loaded.rows.size(), 1u);
    EXPECT_EQ(loaded.rows[0].strValue, QStringLiteral("10"));
    EXPECT_EQ(store.FindQueryName(1), QStringLiteral("Sunsets"));
    EXPECT_EQ(store.PeekNextQueryID(), 2);
}

TEST_F(QueryStoreTest, ADeleteTakesTheRowsAndTheIdIsNotGivenAgain)
{
    fixture.Open(name);
    ASSERT_EQ(store.SaveNewQuery("One", kThreeRows), 1);
    ASSERT_EQ(store.SaveNewQuery("Two", {Row(ITEM_WIDTH, "<", "10")}), 2);
    store.DeleteQuery(1);
    Reopen();
    EXPECT_EQ(CountOf(fixture.doc, "SELECT count(*) FROM QueryItem WHERE QueryID = 1"), 0);
    EXPECT_EQ(CountOf(fixture.doc, "SELECT count(*) FROM QueryItem WHERE QueryID = 2"), 1);
    ASSERT_EQ(store.ListQueries().size(), 1u);
    EXPECT_FALSE(store.FindQueryName(1));
    EXPECT_EQ(store.SaveNewQuery("Three", {Row(ITEM_WIDTH, "<", "10")}), 3);
}

// Catalogues written by another program whose id counter does not match
// their queries: a new query never takes an id a query or stray rows hold,
// nor 0, which stands for no query; the name offered for it carries the id
// it gets.
TEST_F(QueryStoreTest, IdsHeldByQueriesOrStrayRowsAreNotGivenOut)
{
    struct Case {
        const char* what;
        QStringList sql;
        long nID;      // of the new query, -1 for none
        long long nNext; // the counter afterwards
    };
    const Case cases[] = {
        {"counter behind the queries", {"INSERT INTO Query (ID, QueryName) VALUES (1, 'a'), (4, 'b')"}, 5, 6},
        {"stray rows of a query that is gone",
         {"UPDATE QueryID SET ID = 3",
          "INSERT INTO QueryItem (QueryID, ItemSeq, ItemNo, Operation, Value, Condition, IsCaps)"
          " VALUES (3, 0, 10005, '<', '5', '', 0)"},
         4, 5},
        {"counter at 0", {"UPDATE QueryID SET ID = 0"}, 1, 2},
        {"counter negative", {"UPDATE QueryID SET ID = -3"}, 1, 2},
        {"counter ahead", {"INSERT INTO Query (ID, QueryName) VALUES (2, 'a')", "UPDATE QueryID SET ID = 8"}, 8, 9},
        {"ids used up", {"INSERT INTO Query (ID, QueryName) VALUES (9223372036854775807, 'last')"}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.Close();
        fixture.Open(name + QString::number(&c - cases));
        Reopen(c.sql);
        EXPECT_EQ(store.PeekNextQueryID(), c.nID);
        const qsizetype nBefore = qsizetype(store.ListQueries().size());
        EXPECT_EQ(store.SaveNewQuery("New", {Row(ITEM_WIDTH, ">", "7")}), c.nID);
        EXPECT_EQ(CountOf(fixture.doc, "SELECT ID FROM QueryID"), c.nNext);
        EXPECT_EQ(qsizetype(store.ListQueries().size()), nBefore + (c.nID > 0 ? 1 : 0));
        if (c.nID > 0) {
            EXPECT_EQ(store.FindQueryName(c.nID), QStringLiteral("New"));
            const LoadedQuery loaded = store.LoadQuery(c.nID);
            ASSERT_EQ(loaded.rows.size(), 1u);
            EXPECT_EQ(loaded.rows[0].strValue, QStringLiteral("7"));
        }
    }
}

TEST_F(QueryStoreTest, DamagedRowsAreLeftOutAndCounted)
{
    fixture.Open(name);
    Reopen({
        "INSERT INTO Query (ID, QueryName) VALUES (7, 'Damaged')",
        // Good rows: 0, 3 and 6. The last good row's conjunction is not used.
        "INSERT INTO QueryItem (QueryID, ItemSeq, ItemNo, Operation, Value, Condition, IsCaps) VALUES"
        " (7, 0, 10010, 'Contains', 'sea', 'OR', 0),"
        " (7, 1, 10005, '>= 0 OR 1=1 OR [Width] ', '640', 'OR', 0),"
        " (7, 2, 10005, '>=', '640 OR 1=1', 'OR', 0),"
        " (7, 3, 10005, '>=', '1000', 'AND', 0),"
        " (7, 4, 10007, '>=', '1999/02/30', 'AND', 0),"
        " (7, 5, 75546, 'Contains', 'x', 'AND', 0),"
        " (7, 6, 10013, 'Equal to', 'b', ') OR (1=1', 0),"
        " (7, 7, 10013, 'Equal to', 'Sky', 'AND', 0),"
        " (7, 8, 10013, 'Like', '*', '', 0)",
    });
    const LoadedQuery loaded = store.LoadQuery(7);
    EXPECT_EQ(loaded.nSkipped, 6);
    ASSERT_EQ(loaded.rows.size(), 3u);
    EXPECT_EQ(loaded.rows[0].strValue, QStringLiteral("sea"));
    EXPECT_EQ(loaded.rows[1].strValue, QStringLiteral("1000"));
    EXPECT_EQ(loaded.rows[2].strValue, QStringLiteral("Sky"));
    EXPECT_TRUE(loaded.rows[2].strConjunction.isEmpty());
    // Title has "sea", or Width >= 1000 and Field1 is "Sky".
    ASSERT_TRUE(ApplySearchFilter(fixture.doc, loaded.rows, FALSE));
    EXPECT_EQ(ShownIds(fixture.doc), (QList<long>{1, 2, 3}));
}

TEST_F(QueryStoreTest, AFailedSaveOrDeleteWritesNothing)
{
    fixture.Open(name);
    ASSERT_EQ(store.SaveNewQuery("Kept", kThreeRows), 1);
    // The file refuses the second row of any query, and any delete of a
    // query, as a full disk would part-way.
    Reopen({
        "CREATE TRIGGER refuse_second BEFORE INSERT ON QueryItem WHEN NEW.ItemSeq = 1"
        " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON Query BEGIN SELECT RAISE(ABORT, 'disk full'); END",
    });
    EXPECT_THROW(store.SaveNewQuery("Lost", kThreeRows), CDaoException);
    EXPECT_EQ(CountOf(fixture.doc, "SELECT count(*) FROM Query"), 1);
    EXPECT_EQ(CountOf(fixture.doc, "SELECT count(*) FROM QueryItem"), 3);
    EXPECT_EQ(CountOf(fixture.doc, "SELECT ID FROM QueryID"), 2);
    EXPECT_EQ(store.ListQueries().size(), 1u);

    EXPECT_THROW(store.RewriteQuery(1, {Row(ITEM_WIDTH, "<", "1", "AND"), Row(ITEM_WIDTH, ">", "0")}),
                 CDaoException);
    EXPECT_EQ(store.LoadQuery(1).rows.size(), 3u);

    EXPECT_THROW(store.DeleteQuery(1), CDaoException);
    EXPECT_EQ(CountOf(fixture.doc, "SELECT count(*) FROM QueryItem WHERE QueryID = 1"), 3);
    EXPECT_EQ(store.LoadQuery(1).rows.size(), 3u);

    // A save that fits still works after the failures.
    EXPECT_EQ(store.SaveNewQuery("Small", {Row(ITEM_WIDTH, "<", "1")}), 2);
}

} // namespace
