// The thumbnail matrix on a real catalogue: the geometry of the three size
// modes, a size change that keeps the top line, caption labels from the
// label limit on, painting that reads no record, and what the mouse tells
// the catalogue window (selection, opening, dragging and dropping).

#include "tests/data/catalog_fixture.h"
#include "tests/views/matrix_fixtures.h"
#include "tests/views/view_fixtures.h"

#include "data/field_items.h"
#include "fileview/launch/launch_arguments.h"
#include "platform/cmd/menu.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "views/matrix_layout.h"
#include "tests/support/ui_recorder.h"
#include "views/row_selection.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace matrixtest;

namespace {

constexpr int kRecords = 40;
constexpr int kHeader = 29;

class MatrixView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_catalog = new QString(fixture::NewCatalog(QStringLiteral("matrix-view")));
        std::vector<CardRecord> records;
        std::vector<QByteArray> blobs;
        for (unsigned i = 0; i < 4; ++i)
            blobs.push_back(ThumbnailOf(ScenePicture(QStringLiteral("scene%1.jpg").arg(i), 320, 240, i)));
        for (int i = 0; i < kRecords; ++i) {
            CardRecord r;
            r.id = i + 1;
            r.path = QStringLiteral("/pictures/p%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0'));
            r.title = QStringLiteral("Picture %1").arg(i + 1);
            r.blob = blobs[size_t(i) % blobs.size()];
            r.fileSize = 1000 * (i + 1);
            records.push_back(r);
        }
        // One video card, to double-click its play bar.
        records[5].type = RECTYPE_VIDEO;
        records[5].path = QStringLiteral("/videos/p006.avi");
        // Related applications: a viewer for one, none for another.
        records[1].appName = QStringLiteral("Viewer");
        records[1].appExe = QStringLiteral("/usr/bin/viewer --slide");
        records[1].path = QStringLiteral("/pictures/p002 it's \"here\".jpg");
        records[2].appName = QStringLiteral("Nothing");
        AddCardRecords(*s_catalog, records);
    }
    static void TearDownTestSuite() { delete s_catalog; }

    static QString* s_catalog;
};

QString* MatrixView::s_catalog = nullptr;

TEST_F(MatrixView, GeometryOfTheThreeSizeModes)
{
    MatrixHarness h(*s_catalog, QSize(1280, 1024));
    struct Case {
        int mode;
        QSize cell;
        int perLine;
    };
    // The template: edges 80, 140, 220; two caption items; the application
    // line shown. 40 records.
    const Case cases[] = {{0, {242, 312}, 5}, {1, {162, 232}, 7}, {2, {102, 172}, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        h.view->SetThumbnailSizeMode(c.mode);
        MatrixHarness::Flush();
        EXPECT_EQ(h.view->GetEdge(), c.cell.width() - 22);
        EXPECT_EQ(h.view->GetCellsPerRow(), c.perLine);
        const int nLines = (kRecords + c.perLine - 1) / c.perLine;
        EXPECT_EQ(h.view->GetRowCount(), nLines);
        EXPECT_EQ(h.view->GetTotalSize().height(), nLines * c.cell.height() + kHeader);
        // Cell n sits in line n / perLine at column n % perLine.
        const int n = c.perLine + 2;
        EXPECT_EQ(h.view->GetCellRect(n),
                  QRect(2 * c.cell.width(), kHeader + c.cell.height() - h.view->GetScrollPosition().y(),
                        c.cell.width(), c.cell.height()));
    }
}

TEST_F(MatrixView, ANarrowWindowHoldsOneCardALine)
{
    MatrixHarness h(*s_catalog, QSize(700, 600), 1);
    EXPECT_EQ(h.view->GetCellsPerRow(), 4); // 700 / 162
    h.view->resize(120, 600);
    MatrixHarness::Flush();
    EXPECT_EQ(h.view->GetCellsPerRow(), 1);
    EXPECT_EQ(h.view->GetRowCount(), kRecords);
}

TEST_F(MatrixView, ASizeChangeKeepsTheTopLineWhereItCan)
{
    MatrixHarness h(*s_catalog, QSize(1280, 1024), 0); // large: 5 a line, 8 lines of 312
    h.view->verticalScrollBar()->setValue(2 * 312);
    MatrixHarness::Flush();
    // Cell 10 is the top left one. Middle: 7 a line, so cell 10 is in line 1.
    h.view->SetThumbnailSizeMode(1);
    EXPECT_EQ(h.view->GetScrollPosition().y(), 1 * 232);
    // Small: 12 a line, 4 lines of 172 fit into the body: to the top.
    h.view->SetThumbnailSizeMode(2);
    EXPECT_EQ(h.view->GetScrollPosition().y(), 0);
    // The same mode again changes nothing.
    h.view->verticalScrollBar()->setValue(0);
    h.view->SetThumbnailSizeMode(2);
    EXPECT_EQ(h.view->GetScrollPosition().y(), 0);
}

// A caption line shows its field's label in a dark tab, marked in the
// field's colour, from the label limit (100) on: so in the large and middle
// sizes, not in the small one.
TEST_F(MatrixView, CaptionLabelsFromTheLabelLimitOn)
{
    MatrixHarness h(*s_catalog, QSize(1280, 1024), 0);
    const CLumarionDoc& doc = h.doc;
    ASSERT_EQ(doc.m_lstThumbItems.value(0), ITEM_ORIGINAL_NAME);
    COLORREF crName = 0;
    for (const SortItemList* pList : {&doc.m_lstShownItems, &doc.m_lstHiddenItems})
        for (const auto& pItem : *pList)
            if (pItem->nItemID == ITEM_ORIGINAL_NAME)
                crName = pItem->crItemColor;
    struct Case {
        int mode;
        bool labels;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.mode);
        h.view->SetThumbnailSizeMode(c.mode);
        MatrixHarness::Flush();
        const QImage shot = h.Grab();
        const int nEdge = h.view->GetEdge();
        // The first caption line of card 1 (from E + 32, x 5 on).
        const QPoint line = h.CardPoint(1, QPoint(5, nEdge + 32));
        const QColor tab = shot.pixelColor(line + QPoint(6, 8));
        const QColor mark = shot.pixelColor(line + QPoint(3, 8));
        if (c.labels) {
            EXPECT_EQ(tab, QColor(40, 40, 40));
            EXPECT_EQ(mark, QColor(GetRValue(crName), GetGValue(crName), GetBValue(crName)));
        } else {
            EXPECT_NE(tab, QColor(40, 40, 40));
        }
        // The value is written in white, in every size; a label tab never
        // reaches the line's right half.
        int nLight = 0;
        for (int x = nEdge / 2 + 4; x < nEdge; ++x)
            for (int y = 2; y < 15; ++y) {
                const QColor pixel = shot.pixelColor(line + QPoint(x, y));
                nLight += std::min({pixel.red(), pixel.green(), pixel.blue()}) > 200 ? 1 : 0;
            }
        EXPECT_GT(nLight, 20);
    }
}

// A caption table edited by hand into thousands of rows (its fields again
// and again, ids that name no field) shows the cards exactly as the same
// catalogue with each field once.
TEST_F(MatrixView, RepeatedCaptionRowsShowEachFieldOnce)
{
    std::vector<CardRecord> records;
    for (int i = 0; i < 8; ++i) {
        CardRecord r;
        r.id = i + 1;
        r.path = QStringLiteral("/pictures/c%1.jpg").arg(i + 1);
        r.title = QStringLiteral("Card %1").arg(i + 1);
        r.comment = QStringLiteral("Note %1").arg(i + 1);
        r.fileSize = 500 * (i + 1);
        records.push_back(r);
    }
    const QString strFields = QStringLiteral("DELETE FROM ThumbNailItem; INSERT INTO ThumbNailItem VALUES "
                                             "(0, 10001), (1, 10011), (2, 10002);");
    const QString strMore = QStringLiteral("INSERT INTO ThumbNailItem VALUES (-1, 42);"
                                           "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL"
                                           " SELECT i + 1 FROM n WHERE i < 2002)"
                                           " INSERT INTO ThumbNailItem SELECT i, CASE i % 3 WHEN 0 THEN 10011"
                                           " WHEN 1 THEN 0 ELSE 10001 END FROM n;");
    auto shown = [&](const QString& name, const QString& sql) {
        const QString catalog = fixture::NewCatalog(name);
        AddCardRecords(catalog, records);
        {
            CDaoDatabase db;
            db.Open(catalog, TRUE);
            db.ExecuteSQL(sql);
        }
        MatrixHarness h(catalog, QSize(1280, 1024), 0);
        h.SettleThumbnails();
        EXPECT_EQ(h.view->m_nCaptionLines, 3);
        return std::pair(h.view->GetTotalSize(), h.Grab());
    };
    const auto once = shown(QStringLiteral("matrix-captions-once"), strFields);
    const auto repeated = shown(QStringLiteral("matrix-captions-repeated"), strFields + strMore);
    // Large cards with three caption lines: two lines of cards (5 a line).
    EXPECT_EQ(once.first.height(), 2 * (312 + 17) + kHeader);
    EXPECT_EQ(repeated.first, once.first);
    EXPECT_TRUE(repeated.second == once.second);
}

// The records are read before painting: a repaint of everything leaves the
// join set where it stood, and still shows every card's picture.
TEST_F(MatrixView, PaintingReadsNoRecord)
{
    MatrixHarness h(*s_catalog, QSize(1280, 1024), 0);
    h.SettleThumbnails();
    h.view->verticalScrollBar()->setValue(312);
    h.SettleThumbnails();
    CJoinQuerySet& set = *h.doc.m_pJoinSet;
    set.SetAbsolutePosition(kRecords - 1);
    h.view->viewport()->repaint();
    EXPECT_EQ(set.GetAbsolutePosition(), kRecords - 1);
    // Card 5 (the first of the second line) now stands at the top left and
    // shows its thumbnail: the middle of its picture box is no longer black.
    const QImage shot = h.Grab();
    const QColor middle = shot.pixelColor(h.CardPoint(6, QPoint(11 + 107, 26 + 107)));
    EXPECT_NE(middle, QColor(Qt::black));
}

// While a modal box is up over a changing result, the view shows what it
// showed when it froze.
TEST_F(MatrixView, AFrozenViewShowsItsSnapshot)
{
    MatrixHarness h(*s_catalog, QSize(1280, 1024), 0);
    const QImage before = h.Grab();
    h.view->FreezeDisplay();
    h.view->verticalScrollBar()->setValue(312);
    h.view->viewport()->repaint();
    EXPECT_EQ(h.Grab(), before);
    h.view->UnfreezeDisplay();
    h.view->viewport()->repaint();
    EXPECT_NE(h.Grab(), before);
}

TEST_F(MatrixView, ClicksReportTheSelectionAndDoubleClicksOpenTheRecord)
{
    UiRecorder ui; // the video card's file is missing: its play button beeps
    MatrixHarness h(*s_catalog, QSize(1280, 1024), 1);
    viewtest::Click(h.view, h.CardPoint(3, QPoint(80, 80)));
    ASSERT_NE(h.frame.Last(UM_SHOW_RECORD_INFO), nullptr);
    EXPECT_EQ(h.frame.Last(UM_SHOW_RECORD_INFO)->wParam, WPARAM(3));
    EXPECT_EQ(h.frame.Last(UM_SHOW_RECORD_INFO)->lParam, 0);
    // A click right of the last column selects nothing more.
    viewtest::Click(h.view, QPoint(7 * 162 + 20, kHeader + 50));
    EXPECT_EQ(h.frame.Last(UM_SHOW_RECORD_INFO)->wParam, WPARAM(3));

    DoubleClick(h.view, h.CardPoint(2, QPoint(80, 80)));
    ASSERT_EQ(h.frame.Count(UM_OPEN_DETAIL), 1);
    EXPECT_EQ(h.frame.Last(UM_OPEN_DETAIL)->lParam, 2);
    // Not on the strip, not on a play button.
    DoubleClick(h.view, QPoint(60, 15));
    DoubleClick(h.view, h.PlayButtonPoint(5, 1));
    EXPECT_EQ(h.frame.Count(UM_OPEN_DETAIL), 1);
    EXPECT_FALSE(h.view->m_bVideoOpen);
}

// A right click changes no selection: anywhere below the strip it opens
// the matrix's own record menu, in the strip nothing.
TEST_F(MatrixView, ARightClickOpensTheMatrixMenuAndKeepsTheSelection)
{
    MatrixHarness h(*s_catalog, QSize(1280, 1024), 1);
    viewtest::Click(h.view, h.CardPoint(1, QPoint(80, 80)));
    viewtest::Click(h.view, h.CardPoint(2, QPoint(80, 80)), Qt::ControlModifier);
    ASSERT_EQ(viewtest::Selected(), (std::set<int>{1, 2}));
    h.frame.Clear();

    // The menu's items: the commands of the matrix's popup, in order, as the
    // frame's actions (nullptr for a separator).
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_POPUP_THUMBNAIL_MATRIX));
    const CMenu& popup = *menu.GetSubMenu(0);
    std::vector<QAction*> expected;
    for (int i = 0; i < int(popup.GetMenuItemCount()); ++i) {
        const UINT nID = popup.GetMenuItemID(i);
        expected.push_back(nID == 0 ? nullptr : h.frame.GetCommandAction(nID));
    }
    ASSERT_TRUE(std::count(expected.begin(), expected.end(), h.frame.GetCommandAction(ID_SETTINGS_SUBITEMS)));

    struct Case {
        const char* where;
        QPoint point;
        bool menu;
    };
    const Case cases[] = {
        {"an unselected card", h.CardPoint(4, QPoint(80, 80)), true},
        {"a selected card", h.CardPoint(2, QPoint(80, 80)), true},
        {"right of the last column", QPoint(7 * 162 + 20, kHeader + 50), true},
        {"the strip", QPoint(60, 15), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto shown = viewtest::ContextMenuAt(h.view, c.point);
        ASSERT_EQ(shown.has_value(), c.menu);
        if (shown) {
            std::vector<QAction*> items;
            for (const viewtest::MenuItemShown& item : *shown)
                items.push_back(item.command);
            EXPECT_EQ(items, expected);
        }
        EXPECT_EQ(viewtest::Selected(), (std::set<int>{1, 2}));
        EXPECT_EQ(h.frame.Count(UM_SHOW_RECORD_INFO), 0);
        EXPECT_EQ(h.frame.Count(UM_DRAG_RECORDS_OVER), 0);
    }
}

TEST_F(MatrixView, DraggingCardsReportsTheCursorAndTheDrop)
{
    MatrixHarness h(*s_catalog, QSize(1280, 1024), 1);
    // Cards 1 and 2 selected; a press on card 2 keeps both for the drag.
    viewtest::Click(h.view, h.CardPoint(1, QPoint(80, 80)));
    viewtest::Click(h.view, h.CardPoint(2, QPoint(80, 80)), Qt::ControlModifier);
    ASSERT_EQ(viewtest::Selected(), (std::set<int>{1, 2}));
    // Every release of a press on the cards is offered as a drop.
    const int nDrops = h.frame.Count(UM_DROP_RECORDS);
    const QPoint from = h.CardPoint(2, QPoint(80, 80));
    viewtest::Press(h.view, from);
    viewtest::Move(h.view, from + QPoint(2, 2)); // inside the 8 x 8 box: no drag yet
    EXPECT_EQ(h.frame.Count(UM_DRAG_RECORDS_OVER), 0);
    viewtest::Move(h.view, from + QPoint(30, 0));
    ASSERT_EQ(h.frame.Count(UM_DRAG_RECORDS_OVER), 1);
    const QPoint global = h.view->viewport()->mapToGlobal(from + QPoint(30, 0));
    EXPECT_EQ(h.frame.Last(UM_DRAG_RECORDS_OVER)->wParam, WPARAM(global.x()));
    EXPECT_EQ(h.frame.Last(UM_DRAG_RECORDS_OVER)->lParam, LPARAM(global.y()));

    // The sound player takes them: the selection stays.
    h.frame.dropAnswer = 0x10000;
    viewtest::Release(h.view, from + QPoint(30, 0));
    EXPECT_EQ(h.frame.Count(UM_DROP_RECORDS), nDrops + 1);
    EXPECT_EQ(viewtest::Selected(), (std::set<int>{1, 2}));

    // Nobody takes them: as after a plain click on the pressed card.
    h.frame.dropAnswer = 0;
    viewtest::Press(h.view, from);
    viewtest::Move(h.view, from + QPoint(30, 0));
    viewtest::Release(h.view, from + QPoint(30, 0));
    EXPECT_EQ(h.frame.Count(UM_DROP_RECORDS), nDrops + 2);
    EXPECT_EQ(viewtest::Selected(), (std::set<int>{2}));
}

// A click on the launch icon of the application line starts the record's
// related application with its file, one argument as it stands.
TEST_F(MatrixView, TheLaunchIconStartsTheRelatedApplication)
{
    MatrixHarness h(*s_catalog, QSize(1280, 1024), 1);
    const int nEdge = h.view->GetEdge();
    const QPoint icon = matrixlayout::LaunchIcon(nEdge, 2).center();
    viewtest::Click(h.view, h.CardPoint(1, icon));
    ASSERT_EQ(h.frame.launches.size(), 1u);
    const LaunchRequest& request = h.frame.launches[0];
    EXPECT_EQ(request.m_strProgram, QStringLiteral("/usr/bin/viewer --slide"));
    EXPECT_EQ(SplitLaunchArguments(request.m_strArguments),
              QStringList{QStringLiteral("/pictures/p002 it's \"here\".jpg")});
    EXPECT_EQ(request.m_nItem, 1);
    EXPECT_EQ(request.m_nKind, int(RECTYPE_IMAGE));
    // The click neither selects nor offers a drop.
    EXPECT_EQ(h.frame.Count(UM_DROP_RECORDS), 0);
    EXPECT_TRUE(viewtest::Selected().empty());

    // No program: nothing starts. Released off the icon: nothing starts.
    viewtest::Click(h.view, h.CardPoint(2, icon));
    viewtest::Press(h.view, h.CardPoint(1, icon));
    viewtest::Move(h.view, h.CardPoint(1, icon + QPoint(0, -40)));
    viewtest::Release(h.view, h.CardPoint(1, icon + QPoint(0, -40)));
    EXPECT_EQ(h.frame.launches.size(), 1u);
}

} // namespace
