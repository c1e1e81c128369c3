// The catalogue document on real catalogue files: open, sort, filter,
// re-query, close with save, and what the user is told when things fail.

#include "tests/data/catalog_fixture.h"

#include "app/settings/settings_globals.h"
#include "data/active_frame.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "data/result_view.h"
#include "platform/docview/docview.h"
#include "res/messages.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A row view as the document sees it: only the calls it makes.
class FakeRowView : public CView, public CResultView {
public:
    int resetRows = 0, resetContents = 0, redraws = 0;
    std::vector<std::pair<int, int>> moves;
    std::vector<UINT> messages;
    void ResetRows() override { ++resetRows; }
    void ResetContents() override { ++resetContents; }
    void MoveColumn(int nFrom, int nTo) override { moves.emplace_back(nFrom, nTo); }
    void RedrawAll() override { ++redraws; }
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override
    {
        messages.push_back(message);
        return 0;
    }
};

class FakeFrame : public CWnd {
public:
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> messages;
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        messages.emplace_back(message, w, l);
        return 0;
    }
};

FakeFrame* g_frame = nullptr;
CWnd* ActiveFrame() { return g_frame; }

QList<long> ShownIds(const CLumarionDoc& doc)
{
    QList<long> ids;
    for (const auto& item : doc.m_lstShownItems)
        ids << item->nItemID;
    return ids;
}

QList<long> RecordIds(CLumarionDoc& doc)
{
    QList<long> ids;
    CJoinQuerySet& set = *doc.m_pJoinSet;
    for (long i = 0; i < set.GetRecordCount(); ++i) {
        set.SetAbsolutePosition(i);
        ids << set.m_ID;
    }
    return ids;
}

class DocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_frame = &frame;
        SetActiveCatalogFrameLookup(&ActiveFrame);
        doc.AddView(&view);
    }
    void TearDown() override
    {
        doc.RemoveView(&view);
        SetActiveCatalogFrameLookup(nullptr);
        g_frame = nullptr;
    }
    // Opens a new catalogue with groups Sea (1) and Sky (2) and five records.
    void OpenWithRecords(const QString& name)
    {
        g_strDatabasePath = fixture::NewCatalog(name);
        {
            CDaoDatabase db;
            db.Open(g_strDatabasePath, TRUE);
            ASSERT_EQ(fixture::AddGroup(db, "Sea"), 1);
            ASSERT_EQ(fixture::AddGroup(db, "Sky"), 2);
            fixture::AddRecords(db, {
                {1, "apple.jpg", 10, "2000-01-01 00:00:00", 1, "Sea"},
                {2, "Moon.jpg", 20, "2000-01-02 00:00:00", 2},
                {3, "mango.jpg", 30, "2000-01-03 00:00:00", 1},
                {4, "avocado.jpg", 40, "2000-01-04 00:00:00", 0},
                {5, "melon.jpg", 50, "2000-01-05 00:00:00", 2},
            });
        }
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.m_bDatabaseOpen);
    }

    UiRecorder ui;
    FakeFrame frame;
    FakeRowView view;
    CLumarionDoc doc;
};

TEST_F(DocTest, OpensANewCatalogueWithItsProfileAndItems)
{
    OpenWithRecords("open");
    EXPECT_EQ(ShownIds(doc), (QList<long>{10009, 10001, 10002, 10028, 10010, 10012, 10007, 10013, 10018,
                                          10023, 10029}));
    EXPECT_EQ(doc.m_lstHiddenItems.size(), 19);
    EXPECT_EQ(doc.m_lstThumbItems, (QList<long>{10001, 10002}));
    EXPECT_EQ(doc.m_bListThumb, 1);
    EXPECT_EQ(doc.m_nNoFieldWidth, 64);
    EXPECT_EQ(doc.m_nIndexSizeSmall, 80);
    EXPECT_EQ(doc.m_nIndexSizeLarge, 220);
    EXPECT_EQ(doc.m_nThumbnailQuality, 64);
    EXPECT_EQ(doc.m_nPCDResolution, 3);
    EXPECT_EQ(doc.m_strSort.toStdString(),
              "[RegistratedDate] DESC, [OriginalName], [FileSize], [RelatedAppName], [Title], "
              "[GroupName] DESC, [CreatedDate], [Field1] DESC, [NumField1], [DateField1] DESC, [Reserved1]");
    EXPECT_EQ(doc.m_pJoinSet->m_nFields, 42);
    EXPECT_EQ(doc.m_mainAllSet.GetRecordCount(), 5);
    // Newest registration first.
    EXPECT_EQ(RecordIds(doc), (QList<long>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// A damaged catalogue's column widths, far past any window or below 0,
// come in held to what a window can show, so that the views' sums of them
// cannot overflow; widths a window can have stay as stored.
TEST_F(DocTest, StoredColumnWidthsAreHeldToWhatAWindowCanShow)
{
    g_strDatabasePath = fixture::NewCatalog("widths");
    {
        CDaoDatabase db;
        db.Open(g_strDatabasePath, TRUE);
        db.ExecuteSQL("UPDATE Sort SET RowWidth = CASE Sequence WHEN 0 THEN 99999999999 WHEN 1 THEN 2147483647"
                      " WHEN 2 THEN -2147483648 WHEN 3 THEN -1 WHEN 4 THEN 32767 WHEN 5 THEN 0 ELSE RowWidth END");
        db.ExecuteSQL("UPDATE Profile SET NoFieldWidth = 4294967296");
    }
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.m_bDatabaseOpen);
    QList<int> widths;
    for (size_t i = 0; i < 7; ++i)
        widths << doc.m_lstShownItems[i]->nRowWidth;
    EXPECT_EQ(widths, (QList<int>{32767, 32767, 0, 0, 32767, 0, 108}));
    EXPECT_EQ(doc.m_nNoFieldWidth, 32767);
}

// The caption items come in as a card can show them, whatever a table
// edited by hand holds: each field once, in the table's order, ids that
// name no field left out; the table itself stays as it was.
TEST_F(DocTest, CaptionItemsHoldEachFieldOnce)
{
    auto tableSum = [](const QString& path) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT COUNT(*) || ':' || TOTAL(Sequence * 31 + IFNULL(ItemID, 7)) FROM ThumbNailItem",
                           -1, &st, nullptr);
        QString sum;
        if (sqlite3_step(st) == SQLITE_ROW)
            sum = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return sum;
    };
    QList<long> everyField;
    for (long n = ITEM_LAST; n >= ITEM_FIRST; --n)
        everyField << n;
    struct Case {
        const char* name;
        const char* rows; // what follows INSERT INTO ThumbNailItem, over a counter i from 0 to 199999
        QList<long> items;
    };
    const Case cases[] = {
        {"repeats-and-strangers",
         "VALUES (0, 10003), (1, 10001), (2, 10003), (3, 5), (4, NULL), (5, 10030), (6, 10002), (7, 10001), "
         "(8, 9999)",
         {10003, 10001, 10002}},
        {"every-field-and-then-more", "SELECT i, 10029 - i % 30 FROM n", everyField},
        {"one-field-among-strangers", "SELECT i, CASE WHEN i % 2 = 0 THEN 10002 ELSE -i END FROM n", {10002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_strDatabasePath = fixture::NewCatalog(QStringLiteral("captions-") + QLatin1String(c.name));
        {
            CDaoDatabase db;
            db.Open(g_strDatabasePath, TRUE);
            db.ExecuteSQL(QStringLiteral("DELETE FROM ThumbNailItem; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL "
                                         "SELECT i + 1 FROM n WHERE i < 199999) INSERT INTO ThumbNailItem ") +
                          QLatin1String(c.rows));
        }
        const QString before = tableSum(g_strDatabasePath);
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(doc.m_lstThumbItems, c.items);
        ASSERT_TRUE(doc.ReloadThumbItems());
        EXPECT_EQ(doc.m_lstThumbItems, c.items);
        doc.CloseDatabase(FALSE);
        EXPECT_EQ(tableSum(g_strDatabasePath), before);
    }
}

TEST_F(DocTest, BuildSortSkipsItemsWithoutATerm)
{
    OpenWithRecords("sort");
    auto item = [](long id, BOOL asc) { return std::make_unique<SortItem>(SortItem{id, QString(), asc, 10, 0}); };
    struct Case {
        std::vector<std::pair<long, BOOL>> items;
        const char* sort;
    };
    const Case cases[] = {
        {{{ITEM_REGISTERED_DATE, FALSE}, {ITEM_ORIGINAL_NAME, TRUE}}, "[RegistratedDate] DESC, [OriginalName]"},
        {{{ITEM_COMMENT, TRUE}, {ITEM_TITLE, FALSE}}, "[Title] DESC"},
        {{{ITEM_TITLE, TRUE}, {ITEM_COMMENT, FALSE}, {ITEM_VOLUME_NAME, TRUE}}, "[Title], [Reserved1]"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        doc.m_lstShownItems.clear();
        for (auto [id, asc] : c.items)
            doc.m_lstShownItems.push_back(item(id, asc));
        doc.BuildSort();
        EXPECT_EQ(doc.m_strSort.toStdString(), c.sort);
    }

    // On a level-0 catalogue the volume name gives no term.
    doc.CloseDatabase(FALSE);
    g_strDatabasePath = fixture::OlderCatalog(0, "sort0");
    ASSERT_TRUE(doc.OpenDatabaseFile(g_strDatabasePath));
    doc.m_lstShownItems.clear();
    doc.m_lstShownItems.push_back(item(ITEM_TITLE, TRUE));
    doc.m_lstShownItems.push_back(item(ITEM_VOLUME_NAME, TRUE));
    doc.BuildSort();
    EXPECT_EQ(doc.m_strSort.toStdString(), "[Title]");
    EXPECT_EQ(doc.m_pJoinSet->m_nFields, 39);
}

TEST_F(DocTest, SearchStaysInsideTheChosenGroup)
{
    OpenWithRecords("filter");
    struct Case {
        const char* search;
        const char* group;
        QList<long> ids; // in the default order, newest first
    };
    const Case cases[] = {
        {"", "", {5, 4, 3, 2, 1}},
        {"", "( [GroupName] = 'Sea')", {3, 1}},
        {"[OriginalName] Like 'm*'", "", {5, 3, 2}},
        // Without the parentheses around the search its Or would leak
        // records of other groups into the result.
        {"[OriginalName] Like 'a*' Or [OriginalName] Like 'm*'", "( [GroupName] = 'Sky')", {5, 2}},
        {"[OriginalName] Like 'a*' Or [OriginalName] Like 'z*'", "( [GroupName] = 'Sea' OR  [GroupName] = 'Sky')", {1}},
    };
    for (const Case& c : cases) {
        doc.m_strSearchFilter = c.search;
        doc.m_strGroupFilter = c.group;
        doc.Requery(TRUE);
        EXPECT_EQ(RecordIds(doc), c.ids) << c.search << " / " << c.group;
    }
    EXPECT_TRUE(ui.boxes.isEmpty());
    // Every re-query first clears the record shown by the catalogue window.
    ASSERT_FALSE(frame.messages.empty());
    EXPECT_EQ(frame.messages.back(), std::make_tuple(UINT(UM_SHOW_RECORD_INFO), WPARAM(0), LPARAM(1)));
}

TEST_F(DocTest, RefusedFilterKeepsTheFiltersLastAccepted)
{
    OpenWithRecords("refused");
    doc.m_strGroupFilter = "( [GroupName] = 'Sea')";
    doc.Requery(TRUE);
    ASSERT_EQ(RecordIds(doc), (QList<long>{3, 1}));
    const int resetsBefore = view.resetRows;

    doc.m_strSearchFilter = "[NoSuchField] = 1";
    doc.m_strLastSearchFilter = doc.m_strSearchFilter;
    doc.m_strGroupFilter = "( [GroupName] = 'Sky')";
    doc.Requery(TRUE);

    EXPECT_EQ(ui.boxes.size(), 1); // told once
    EXPECT_TRUE(ui.boxes.value(0).contains("NoSuchField")) << ui.boxes.value(0).toStdString();
    EXPECT_EQ(doc.m_strSearchFilter, QString());
    EXPECT_EQ(doc.m_strLastSearchFilter, QString());
    EXPECT_EQ(doc.m_strGroupFilter, QStringLiteral("( [GroupName] = 'Sea')"));
    EXPECT_EQ(doc.m_pJoinSet->m_strFilter, doc.m_strGroupFilter);
    EXPECT_EQ(RecordIds(doc), (QList<long>{3, 1}));
    EXPECT_EQ(view.resetRows, resetsBefore + 1);
}

TEST_F(DocTest, FailedRequeryLeavesTheViewsAnEmptyResult)
{
    OpenWithRecords("requery_fails");
    doc.m_strGroupFilter = "( [GroupName] = 'Sea')";
    doc.Requery(TRUE);
    ASSERT_EQ(RecordIds(doc), (QList<long>{3, 1}));

    // The records' view is gone: the new filter and the filters last
    // accepted are refused alike.
    doc.m_pDatabase->ExecuteSQL("DROP VIEW JoinSet");
    doc.m_mapRecordGroup.insert(3, 2);
    const int resetsBefore = view.resetRows;
    doc.m_strSearchFilter = "[OriginalName] Like 'm*'";
    doc.Requery(TRUE);
    EXPECT_EQ(ui.boxes.size(), 1); // told once
    EXPECT_EQ(doc.m_pJoinSet->GetRecordCount(), 0) << "no rows of the older result";
    EXPECT_TRUE(doc.m_pJoinSet->IsBOF() && doc.m_pJoinSet->IsEOF());
    EXPECT_TRUE(doc.m_mapRecordGroup.isEmpty());
    EXPECT_EQ(view.resetRows, resetsBefore + 1);

    // With the set closed a re-query still clears what the views show.
    frame.messages.clear();
    doc.m_mapRecordGroup.insert(1, 2);
    doc.Requery(TRUE);
    EXPECT_EQ(view.resetRows, resetsBefore + 2);
    EXPECT_TRUE(doc.m_mapRecordGroup.isEmpty());
    ASSERT_FALSE(frame.messages.empty());
    EXPECT_EQ(frame.messages.back(), std::make_tuple(UINT(UM_SHOW_RECORD_INFO), WPARAM(0), LPARAM(1)));
    EXPECT_EQ(ui.boxes.size(), 1);
}

TEST_F(DocTest, RenamingAGroupRewritesOnlyGroupNameTerms)
{
    OpenWithRecords("rename");
    // Record 1 is titled "Sea" too: a search on the title must keep its value.
    doc.m_strGroupFilter = "( [GroupName] = 'Sea')";
    doc.m_strSearchFilter = "[Title] = 'Sea' Or [GroupName] = 'Sea''s'";
    doc.m_strLastSearchFilter = doc.m_strSearchFilter;
    doc.Requery(TRUE);
    ASSERT_EQ(RecordIds(doc), (QList<long>{1}));

    // The catalogue's group is renamed, then the document is told.
    doc.m_pDatabase->ExecuteSQL("UPDATE \"Group\" SET GroupName = 'Ocean' WHERE GID = 1");
    const int resetsBefore = view.resetRows;
    doc.ReplaceFilterValue("Sea", "Ocean");
    EXPECT_EQ(doc.m_strGroupFilter.toStdString(), "( [GroupName] = 'Ocean')");
    EXPECT_EQ(doc.m_strSearchFilter.toStdString(), "[Title] = 'Sea' Or [GroupName] = 'Sea''s'");
    EXPECT_EQ(view.resetRows, resetsBefore + 1); // re-queried once
    EXPECT_EQ(RecordIds(doc), (QList<long>{1}));

    // Nothing to rewrite: no re-query.
    doc.ReplaceFilterValue("Nowhere", "Else");
    EXPECT_EQ(view.resetRows, resetsBefore + 1);

    // A name with a quote is matched as its doubled literal.
    QString filter = "( [GroupName] = 'Sea''s' OR  [GroupName] = 'Sea')";
    EXPECT_TRUE(doc.ReplaceQuotedValue(filter, "Sea's", "Bay's"));
    EXPECT_EQ(filter.toStdString(), "( [GroupName] = 'Bay''s' OR  [GroupName] = 'Sea')");
}

TEST_F(DocTest, CloseWithSaveStoresTheColumnOrderAndKeepsSequences)
{
    OpenWithRecords("save");
    // Show the file name first, hide the size, widen the title.
    auto& shownItems = doc.m_lstShownItems;
    std::swap(shownItems[0], shownItems[1]);
    doc.m_lstHiddenItems.insert(doc.m_lstHiddenItems.begin(), std::move(shownItems[2]));
    shownItems.erase(shownItems.begin() + 2);
    doc.m_lstShownItems[3]->nRowWidth = 222;
    doc.m_nNoFieldWidth = 77;
    doc.m_bListThumb = 0;
    const QList<long> shown = ShownIds(doc);

    doc.CloseDatabaseFile(nullptr);
    EXPECT_FALSE(doc.m_bDatabaseOpen);
    EXPECT_TRUE(doc.m_lstShownItems.empty());
    EXPECT_GE(view.resetContents, 1);
    EXPECT_EQ(view.messages.back(), UINT(UM_DATABASE_CLOSED));

    ASSERT_TRUE(doc.OpenDatabaseFile(g_strDatabasePath));
    EXPECT_EQ(view.messages.back(), UINT(UM_DATABASE_OPENED));
    EXPECT_EQ(ShownIds(doc), shown);
    EXPECT_EQ(doc.m_lstHiddenItems.front()->nItemID, 10002);
    EXPECT_EQ(doc.m_lstShownItems[3]->nRowWidth, 222);
    EXPECT_EQ(doc.m_nNoFieldWidth, 77);
    EXPECT_EQ(doc.m_bListThumb, 0);
    EXPECT_EQ(doc.m_strSort.left(33).toStdString(), "[OriginalName], [RegistratedDate]");

    // The Sequence column is never rewritten.
    QList<long> sequences;
    for (doc.m_sortSet.MoveFirst(); !doc.m_sortSet.IsEOF(); doc.m_sortSet.MoveNext())
        sequences << doc.m_sortSet.m_Sequence;
    QList<long> expected;
    for (long i = 0; i < 30; ++i)
        expected << i;
    EXPECT_EQ(sequences, expected);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(DocTest, CloseWithSaveThatFailsPartWayKeepsTheStoredLayout)
{
    OpenWithRecords("save_fails");
    const QList<long> stored = ShownIds(doc);
    // The layout changes, but the last Sort rows vanish underneath the
    // document: writing the twenty-first row fails.
    std::swap(doc.m_lstShownItems[0], doc.m_lstShownItems[1]);
    doc.m_nNoFieldWidth = 77;
    doc.m_pDatabase->ExecuteSQL("DELETE FROM Sort WHERE Sequence >= 20");

    doc.CloseDatabaseFile(nullptr);
    EXPECT_EQ(ui.boxes.size(), 1); // told once
    EXPECT_FALSE(doc.m_bDatabaseOpen);

    // Nothing of the save was kept, not even the rows before the failure.
    ASSERT_TRUE(doc.OpenDatabaseFile(g_strDatabasePath));
    EXPECT_EQ(doc.m_nNoFieldWidth, 64);
    EXPECT_EQ(ShownIds(doc).mid(0, 10), stored.mid(0, 10));
}

TEST_F(DocTest, ClosingAClosedDocumentSendsNothing)
{
    doc.CloseDatabaseFile(nullptr);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(frame.messages.empty());
}

TEST_F(DocTest, FailuresAreToldAsTheUserExpects)
{
    // At start-up a missing catalogue leaves the window empty and silent.
    g_strDatabasePath = testenv::MakeDir("missing") + "/none.mdb";
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.m_bDatabaseOpen);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_TRUE(doc.m_bFirstOpenDone);

    // Switching to a missing file: beep and the path.
    EXPECT_FALSE(doc.OpenDatabaseFile(g_strDatabasePath));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0], QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽﾌｧｲﾙ \"%1\" が見つかりません").arg(g_strDatabasePath));
    EXPECT_EQ(ui.boxTypes[0], MB_ICONEXCLAMATION);
    EXPECT_EQ(ui.beeps.size(), 1u);

    // A file that is no catalogue: the format message with the cause.
    ui.Clear();
    const QString text = testenv::MakeDir("text") + "/notes.mdb";
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Standard Jet DB, or so it claims\n");
    f.close();
    EXPECT_FALSE(doc.OpenDatabaseFile(text));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].startsWith(QStringLiteral("Lumarionが認識できないﾌｫｰﾏｯﾄです。\n\nCause:\n")));
    EXPECT_GT(ui.boxes[0].size(), 40);
    EXPECT_EQ(ui.beeps.size(), 1u);
    EXPECT_FALSE(doc.m_bDatabaseOpen);
    EXPECT_EQ(doc.m_pDatabase, nullptr);

    // A catalogue without its profile row or its list columns: the format
    // message with the cause, nothing left open.
    for (const char* sql : {"DELETE FROM Profile", "DELETE FROM Sort"}) {
        ui.Clear();
        const QString damaged = fixture::NewCatalog(QString::fromLatin1(sql).section(' ', 2));
        {
            CDaoDatabase db;
            db.Open(damaged, TRUE);
            db.ExecuteSQL(QString::fromLatin1(sql));
        }
        EXPECT_FALSE(doc.OpenDatabaseFile(damaged)) << sql;
        ASSERT_EQ(ui.boxes.size(), 1) << sql;
        EXPECT_TRUE(ui.boxes[0].startsWith(QStringLiteral("Lumarionが認識できないﾌｫｰﾏｯﾄです。\n\nCause:\n"))) << sql;
        EXPECT_EQ(ui.beeps.size(), 1u) << sql;
        EXPECT_FALSE(doc.m_bDatabaseOpen) << sql;
        EXPECT_EQ(doc.m_pDatabase, nullptr) << sql;
    }

    // A catalogue another document holds: refused, the holder unharmed.
    ui.Clear();
    const QString path = fixture::NewCatalog("held");
    ASSERT_TRUE(doc.OpenDatabaseFile(path));
    CLumarionDoc second;
    second.m_bFirstOpenDone = TRUE;
    EXPECT_FALSE(second.OpenDatabaseFile(path));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].contains("Cause:"));
    EXPECT_FALSE(second.m_bDatabaseOpen);
    EXPECT_TRUE(doc.m_bDatabaseOpen);
    doc.Requery(TRUE);
    EXPECT_EQ(ui.boxes.size(), 1);
}

TEST_F(DocTest, ColumnMovesReachTheOtherViews)
{
    FakeRowView other;
    doc.AddView(&other);
    doc.MoveColumnInOtherViews(&view, 2, 5);
    EXPECT_TRUE(view.moves.empty());
    EXPECT_EQ(other.moves, (std::vector<std::pair<int, int>>{{2, 5}}));
    doc.RemoveView(&other);
}

} // namespace
