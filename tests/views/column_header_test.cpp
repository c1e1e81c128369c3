// The column header strip on a real catalogue: sizing and reordering with
// the mouse saved into [Sort] and [Profile] when the catalogue closes, the
// sort buttons giving the records in the right order, the thumbnail column's
// buttons, and a layout with every field hidden.

#include "tests/data/catalog_fixture.h"
#include "tests/views/view_fixtures.h"

#include "app/animated_link_button.h"
#include "app/settings/settings_globals.h"
#include "data/field_items.h"
#include "platform/dao/dao_database.h"
#include "views/sort_header_button.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace viewtest;

namespace {

// The template's list: thumbnail column shown, row numbers 64 wide, then
// RegistratedDate (descending, 82), OriginalName (103), FileSize (102), ...
constexpr int kThumb = 40;
constexpr int kNoWidth = 64;
constexpr int kFirstFieldX = kThumb + kNoWidth; // 104
constexpr int kDateWidth = 82;
constexpr int kNameWidth = 103;
constexpr int kSizeWidth = 102;
constexpr int kLabelY = 15;

struct SortRow {
    long id;
    int width;
    bool shown;
};

// The Sort rows in stored order, read with SQLite itself.
std::vector<SortRow> StoredSort(const QString& path)
{
    std::vector<SortRow> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ItemID, RowWidth, IsShow FROM Sort ORDER BY Sequence", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({long(sqlite3_column_int64(st, 0)), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2) != 0});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

std::pair<int, int> StoredProfile(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT NoFieldWidth, IsListThumb FROM Profile", -1, &st, nullptr);
    std::pair<int, int> profile{-1, -1};
    if (sqlite3_step(st) == SQLITE_ROW)
        profile = {sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)};
    sqlite3_finalize(st);
    sqlite3_close(db);
    return profile;
}

std::vector<long> ShownOrder(const CLumarionDoc& doc)
{
    std::vector<long> ids;
    for (const auto& pItem : doc.m_lstShownItems)
        ids.push_back(pItem->nItemID);
    return ids;
}

std::vector<long> FirstShown(const CLumarionDoc& doc, size_t n)
{
    std::vector<long> ids = ShownOrder(doc);
    ids.resize(std::min(n, ids.size()));
    return ids;
}

std::vector<long> EntryOrder(CColumnHeaderBar& bar)
{
    std::vector<long> ids;
    for (const auto& pEntry : bar.GetEntries())
        if (pEntry->m_nID != HEADER_NO_COLUMN)
            ids.push_back(pEntry->m_nID);
    return ids;
}

class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = fixture::NewCatalog(QStringLiteral("header"));
        {
            CDaoDatabase db;
            db.Open(path, TRUE);
            fixture::AddRecords(db, {{1, "a.jpg", 300, "2001-01-01 00:00:00"},
                                     {2, "b.jpg", 100, "2001-01-01 00:00:00"},
                                     {3, "c.jpg", 200, "2002-01-01 00:00:00"}});
            db.Close();
        }
        g_strDatabasePath = path;
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.m_bDatabaseOpen);
    }
    void TearDown() override
    {
        for (auto* pShown : {list.get(), other.get()})
            if (pShown)
                doc.RemoveView(pShown->view);
        doc.CloseDatabase(FALSE);
    }

    // A list view of the document, shown, with its strip built.
    std::unique_ptr<Shown<TestListView>> MakeList(bool bMatrixStrip = false)
    {
        auto pShown = std::make_unique<Shown<TestListView>>(QSize(900, 300), bMatrixStrip);
        doc.AddView(pShown->view);
        pShown->view->Header().Create(pShown->view);
        pShown->view->OnInitialUpdate();
        Shown<TestListView>::Flush();
        return pShown;
    }

    // Drags with the left button from one client point to another.
    static void Drag(CRowView* pView, QPoint ptFrom, QPoint ptTo)
    {
        Press(pView, ptFrom);
        Move(pView, (ptFrom + ptTo) / 2);
        Move(pView, ptTo);
        Release(pView, ptTo);
    }

    std::vector<long> RecordIds() { return ResultIds(*doc.m_pJoinSet); }

    QAbstractButton* Button(TestListView* pView, UINT nID)
    {
        return pView->viewport()->findChild<QAbstractButton*>(QStringLiteral("button_%1").arg(nID));
    }

    QString path;
    CLumarionDoc doc;
    std::unique_ptr<Shown<TestListView>> list;
    std::unique_ptr<Shown<TestListView>> other;
};

TEST_F(HeaderTest, ResizedColumnsAreSavedWhenTheCatalogueCloses)
{
    list = MakeList();
    TestListView* pView = list->view;
    const int xNameEdge = kFirstFieldX + kDateWidth + kNameWidth;

    // While a grip is dragged a one-pixel line follows the mouse.
    Press(pView, QPoint(xNameEdge, kLabelY));
    Move(pView, QPoint(350, kLabelY));
    auto* pLine = pView->viewport()->findChild<QWidget*>(QStringLiteral("header_track_line"));
    ASSERT_NE(pLine, nullptr);
    EXPECT_TRUE(pLine->isVisible());
    EXPECT_EQ(pLine->geometry(), QRect(350, 0, 1, pView->viewport()->height()));
    Release(pView, QPoint(350, kLabelY));
    EXPECT_FALSE(pLine->isVisible());
    EXPECT_EQ(pView->Header().GetColumnWidth(ITEM_ORIGINAL_NAME), 350 - (kFirstFieldX + kDateWidth));

    // A grip dragged left of its column's start still leaves 30 pixels.
    const int xSizeEdge = kFirstFieldX + kDateWidth + 350 - (kFirstFieldX + kDateWidth) + kSizeWidth;
    Drag(pView, QPoint(xSizeEdge, kLabelY), QPoint(5, kLabelY));
    EXPECT_EQ(pView->Header().GetColumnWidth(ITEM_FILE_SIZE), 30);

    // The row-number column: release x less the thumbnail column.
    Drag(pView, QPoint(kFirstFieldX, kLabelY), QPoint(200, kLabelY));
    EXPECT_EQ(doc.m_nNoFieldWidth, 200 - kThumb);
    // The rows follow the new widths.
    EXPECT_EQ(pView->GetTotalSize().width(), pView->Header().GetTotalWidth() + 160 + kThumb);

    doc.RemoveView(pView);
    doc.CloseDatabase(TRUE);
    const std::vector<SortRow> stored = StoredSort(path);
    ASSERT_GE(stored.size(), 3u);
    EXPECT_EQ(stored[1].id, ITEM_ORIGINAL_NAME);
    EXPECT_EQ(stored[1].width, 350 - (kFirstFieldX + kDateWidth));
    EXPECT_EQ(stored[2].id, ITEM_FILE_SIZE);
    EXPECT_EQ(stored[2].width, 30);
    EXPECT_EQ(StoredProfile(path), std::make_pair(160, 1));
}

TEST_F(HeaderTest, DraggedLabelsReorderBothViewsAndAreSaved)
{
    list = MakeList();
    other = MakeList();
    TestListView* pView = list->view;
    const int xDate = kFirstFieldX + 40;
    const int xSize = kFirstFieldX + kDateWidth + kNameWidth + 50;

    // Onto a column to its right: after it; the marker stands at its right edge.
    Press(pView, QPoint(xDate, kLabelY));
    Move(pView, QPoint(xSize, kLabelY));
    auto* pMarker = pView->viewport()->findChild<QWidget*>(QStringLiteral("header_drop_marker"));
    ASSERT_NE(pMarker, nullptr);
    EXPECT_TRUE(pMarker->isVisible());
    EXPECT_EQ(pMarker->geometry().left(), kFirstFieldX + kDateWidth + kNameWidth + kSizeWidth - 3);
    Release(pView, QPoint(xSize, kLabelY));
    const std::vector<long> afterRight{ITEM_ORIGINAL_NAME, ITEM_FILE_SIZE, ITEM_REGISTERED_DATE};
    EXPECT_EQ(FirstShown(doc, 3), afterRight);
    EXPECT_EQ(EntryOrder(pView->Header()), ShownOrder(doc));
    EXPECT_EQ(EntryOrder(other->view->Header()), ShownOrder(doc));
    EXPECT_EQ(pView->requeries, 1);

    // Onto a column to its left: before it. The fourth column (related
    // application) now starts after name, size and date.
    const int xApp = kFirstFieldX + kNameWidth + kSizeWidth + kDateWidth + 50;
    Drag(pView, QPoint(xApp, kLabelY), QPoint(kFirstFieldX + 50, kLabelY));
    const std::vector<long> afterLeft{ITEM_RELATED_APP_NAME, ITEM_ORIGINAL_NAME, ITEM_FILE_SIZE,
                                      ITEM_REGISTERED_DATE};
    EXPECT_EQ(FirstShown(doc, 4), afterLeft);
    EXPECT_EQ(EntryOrder(other->view->Header()), ShownOrder(doc));

    // Onto itself, or off every label: nothing.
    const std::vector<long> before = ShownOrder(doc);
    Drag(pView, QPoint(kFirstFieldX + 50, kLabelY), QPoint(kFirstFieldX + 60, kLabelY));
    Drag(pView, QPoint(kFirstFieldX + 50, kLabelY), QPoint(kFirstFieldX + 50, 200));
    EXPECT_EQ(ShownOrder(doc), before);
    EXPECT_EQ(pView->requeries, 2);

    doc.RemoveView(list->view);
    doc.RemoveView(other->view);
    doc.CloseDatabase(TRUE);
    std::vector<long> storedShown;
    for (const SortRow& row : StoredSort(path))
        if (row.shown)
            storedShown.push_back(row.id);
    EXPECT_EQ(storedShown, before);
}

// The sort buttons: a click re-queries when the direction changes, and the
// records come in the order of the shown columns' directions.
TEST_F(HeaderTest, SortButtonsOrderTheRecords)
{
    list = MakeList();
    TestListView* pView = list->view;
    // The catalogue's own order: newest first, then by name.
    EXPECT_EQ(RecordIds(), (std::vector<long>{3, 1, 2}));

    struct Click {
        UINT button;
        std::vector<long> ids;
    };
    const Click clicks[] = {
        {ITEM_REGISTERED_DATE, {1, 2, 3}},                          // date ascending
        {ITEM_ORIGINAL_NAME + 10000, {2, 1, 3}},                    // then name descending
        {ITEM_REGISTERED_DATE + 10000, {3, 2, 1}},                  // date descending
        {ITEM_ORIGINAL_NAME, {3, 1, 2}},                            // name ascending
    };
    for (const Click& click : clicks) {
        QAbstractButton* pButton = Button(pView, click.button);
        ASSERT_NE(pButton, nullptr) << click.button;
        QTest::mouseClick(pButton, Qt::LeftButton);
        EXPECT_EQ(RecordIds(), click.ids) << click.button;
        // The button pair shows the direction in force.
        auto* pSort = static_cast<CSortHeaderButton*>(pButton);
        EXPECT_TRUE(pSort->IsActive()) << click.button;
    }
    EXPECT_EQ(pView->requeries, 4);

    // The direction in force again: no re-query (the record set stays where
    // it was moved).
    doc.m_pJoinSet->SetAbsolutePosition(2);
    QTest::mouseClick(Button(pView, ITEM_ORIGINAL_NAME), Qt::LeftButton);
    EXPECT_EQ(pView->requeries, 4);
    EXPECT_EQ(doc.m_pJoinSet->GetAbsolutePosition(), 2);
    auto* pDescend = static_cast<CSortHeaderButton*>(Button(pView, ITEM_ORIGINAL_NAME + 10000));
    EXPECT_FALSE(pDescend->IsActive());
}

TEST_F(HeaderTest, ThumbnailButtonsShowAndHideTheColumnAndAreSaved)
{
    list = MakeList();
    TestListView* pView = list->view;
    ASSERT_TRUE(pView->Header().GetSortState(HEADER_NO_COLUMN));
    ASSERT_NE(pView->Header().GetBusyButton(), nullptr);
    EXPECT_TRUE(pView->Header().GetBusyButton()->isVisible());
    const int cyWithThumbs = pView->GetRowTop(1);

    QTest::mouseClick(Button(pView, ID_HIDE_THUMBNAIL_COLUMN), Qt::LeftButton);
    EXPECT_FALSE(pView->Header().GetSortState(HEADER_NO_COLUMN));
    EXPECT_EQ(doc.m_bListThumb, 0);
    EXPECT_FALSE(pView->Header().GetBusyButton()->isVisible());
    EXPECT_EQ(cyWithThumbs, 40);
    EXPECT_EQ(pView->GetRowTop(1), 20);
    // The row-number buttons moved to the left edge with the column.
    EXPECT_EQ(Button(pView, ID_SHOW_THUMBNAIL_COLUMN)->geometry().left(), 0);

    doc.RemoveView(pView);
    doc.CloseDatabase(TRUE);
    EXPECT_EQ(StoredProfile(path).second, 0);
}

// A damaged catalogue's column whose item is no field: its number is no
// command of the view, whatever it is; its buttons sort nothing and show
// or hide nothing.
TEST_F(HeaderTest, ButtonsOfAnItemThatIsNoFieldCommandNothing)
{
    // 15000 is the thumbnail column's show command, 5000 + 10000 too.
    for (const long nItem : {long(ID_SHOW_THUMBNAIL_COLUMN), 5000L}) {
        SCOPED_TRACE(nItem);
        doc.m_lstShownItems.front()->nItemID = nItem;
        doc.m_bListThumb = 0;
        list = MakeList();
        TestListView* pView = list->view;
        const std::vector<long> before = RecordIds();
        int nClicked = 0;
        for (const auto& pEntry : pView->Header().GetEntries()) {
            if (pEntry->m_nID != nItem || pEntry == pView->Header().GetEntries().front())
                continue;
            for (CSortHeaderButton* pButton : {pEntry->m_btnAscend.get(), pEntry->m_btnDescend.get()}) {
                QTest::mouseClick(pButton, Qt::LeftButton);
                EXPECT_EQ(doc.m_bListThumb, 0) << nClicked;
                ++nClicked;
            }
        }
        EXPECT_EQ(nClicked, 2);
        EXPECT_EQ(pView->requeries, 0);
        EXPECT_EQ(RecordIds(), before);
        doc.RemoveView(pView);
        list.reset();
    }
}

// With every field hidden the strips have no field columns and nothing
// divides by their number.
TEST_F(HeaderTest, EveryFieldHiddenLeavesEmptyStrips)
{
    for (auto& pItem : doc.m_lstShownItems)
        doc.m_lstHiddenItems.push_back(std::move(pItem));
    doc.m_lstShownItems.clear();

    list = MakeList(true);
    other = MakeList(false);
    auto& matrix = static_cast<CMatrixHeaderBar&>(list->view->Header());
    EXPECT_EQ(matrix.m_nColumns, 0);
    EXPECT_EQ(matrix.m_cxColumn, 0);
    matrix.FitColumns(100, list->view);
    matrix.PlaceButtons(list->view);
    list->view->viewport()->repaint();
    EXPECT_EQ(other->view->Header().GetTotalWidth(), 0);
    EXPECT_EQ(other->view->GetTotalSize().width(), kThumb + kNoWidth);
    EXPECT_EQ(other->view->Header().HitTest(QPoint(300, kLabelY)), 0u);
    other->view->viewport()->repaint();
}

// The matrix's strip: equal columns filling the width, the last one taking
// the rest.
TEST_F(HeaderTest, MatrixColumnsFillTheWidth)
{
    list = MakeList(true);
    auto& matrix = static_cast<CMatrixHeaderBar&>(list->view->Header());
    const int nShown = int(doc.m_lstShownItems.size());
    const int cxClient = list->view->viewport()->width();
    EXPECT_EQ(matrix.m_cxColumn, cxClient / nShown);
    const auto& entries = matrix.GetEntries();
    ASSERT_EQ(int(entries.size()), nShown);
    EXPECT_EQ(entries.front()->m_rcLabel.left(), 0);
    EXPECT_EQ(entries.back()->m_rcSizer.center().x() + 1, cxClient);
    // No grip sizes a matrix column; labels still reorder.
    EXPECT_FALSE(matrix.BeginTrack(list->view, QPoint(matrix.m_cxColumn, kLabelY)));
}

} // namespace
