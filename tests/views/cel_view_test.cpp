// The cell grid: its geometry, its keys and clicks against the shared
// selection, the cells it paints and how a resize that changes the number of
// lines restarts the selection from the anchor.

#include "tests/views/view_fixtures.h"

#include <gtest/gtest.h>

using namespace viewtest;

namespace {

constexpr int kCell = 100; // cells 100 x 50
constexpr int kCellHeight = 50;
constexpr int kHeader = 29;

// A grid of nCells cells, 5 a line, tall enough that every line shows.
struct Grid : Shown<TestCelView> {
    explicit Grid(int nCells, int cxClient = 550)
        : Shown<TestCelView>(QSize(cxClient, kHeader + 6 * kCellHeight), nCells, kCell, kCellHeight)
    {
    }
    // The middle of a cell on the client area.
    QPoint At(int nCell) const { return view->GetCellRect(nCell).center(); }
};

TEST(CelViewGeometry, CellsLieLeftToRightInLines)
{
    Grid grid(23);
    TestCelView* pView = grid.view;
    EXPECT_EQ(pView->GetCellsPerRow(), 5);
    EXPECT_EQ(pView->GetRowCount(), 5); // 23 cells in lines of 5
    EXPECT_EQ(pView->GetCellRect(7), QRect(200, kHeader + 50, 100, 50));
    EXPECT_EQ(pView->GetCellTop(12), 100);
    EXPECT_EQ(pView->GetCellTop(0), 0);
    EXPECT_EQ(pView->GetCellRow(14), 2);
    EXPECT_EQ(pView->GetFirstCellOfRow(2), 10);
    EXPECT_EQ(pView->GetLastCellOfRow(2), 14);
    EXPECT_EQ(pView->GetLastCellOfRow(4), 22);
    EXPECT_EQ(pView->GetMaxDrawableCell(), pView->GetMaxDrawableRow() * 5);
    EXPECT_EQ(pView->GetTotalSize(), QSize(500, 5 * 50 + kHeader));

    struct RectCase {
        QRect rc;
        BOOL bPartial;
        int first, last;
    };
    const RectCase cases[] = {
        {QRect(150, 30, 200, 60), TRUE, 1, 8},  // lines 0 and 1, columns 1 to 3
        {QRect(150, 30, 200, 60), FALSE, 7, 2}, // no whole cell: last before first
        {QRect(0, 0, 500, 100), FALSE, 0, 9},   // two whole lines
        {QRect(0, 0, 550, 300), TRUE, 0, 22},   // wider than the lines: capped at the last cell
        {QRect(540, 60, 1, 1), TRUE, 9, 9},     // right of the last column: the line's last cell
    };
    for (const RectCase& c : cases) {
        int nFirst = -2, nLast = -2;
        pView->GetCellsInRect(c.rc, nFirst, nLast, c.bPartial);
        EXPECT_EQ(nFirst, c.first) << c.rc.x() << "," << c.rc.y() << " partial " << c.bPartial;
        EXPECT_EQ(nLast, c.last) << c.rc.x() << "," << c.rc.y() << " partial " << c.bPartial;
    }
}

TEST(CelViewGeometry, NarrowWindowStillHoldsOneCellALine)
{
    Grid grid(4, 60);
    EXPECT_EQ(grid.view->GetCellsPerRow(), 1);
    EXPECT_EQ(grid.view->GetRowCount(), 4);
}

struct KeyCase {
    const char* name;
    int start;              // the cell clicked first
    std::vector<int> keys;
    int active;             // the active cell afterwards
};

const KeyCase kKeyCases[] = {
    {"right", 7, {Qt::Key_Right}, 8},
    {"left", 7, {Qt::Key_Left}, 6},
    {"left at the first cell stays", 0, {Qt::Key_Left}, 0},
    {"right at the last cell stays", 22, {Qt::Key_Right}, 22},
    {"right wraps to the next line", 4, {Qt::Key_Right}, 5},
    {"down is one line", 7, {Qt::Key_Down}, 12},
    {"page down is one line", 7, {Qt::Key_PageDown}, 12},
    {"up is one line", 12, {Qt::Key_Up}, 7},
    {"page up is one line", 12, {Qt::Key_PageUp}, 7},
    {"up on the first line stays", 3, {Qt::Key_Up}, 3},
    {"down onto the short last line stays when no cell is below", 19, {Qt::Key_Down}, 19},
    {"down onto the short last line", 16, {Qt::Key_Down}, 21},
    {"home is the first cell", 13, {Qt::Key_Home}, 0},
    {"end is the first cell of the last line", 3, {Qt::Key_End}, 20},
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class CelViewKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CelViewKeys, MoveTheActiveCell)
{
    const KeyCase& c = GetParam();
    Grid grid(23);
    Click(grid.view, grid.At(c.start));
    ASSERT_EQ(grid.view->GetActiveCell(), c.start);
    for (int nKey : c.keys)
        Key(grid.view, nKey);
    EXPECT_EQ(grid.view->GetActiveCell(), c.active) << c.name;
    EXPECT_EQ(Selected(), std::set<int>{c.active}) << c.name;
    ASSERT_FALSE(grid.frame.reports.empty());
    EXPECT_EQ(grid.frame.reports.back().row, WPARAM(c.active)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(CelView, CelViewKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(CelViewSelection, ShiftClickSelectsAcrossLines)
{
    Grid grid(23);
    TestCelView* pView = grid.view;
    Click(pView, grid.At(3));
    Click(pView, grid.At(12), Qt::ShiftModifier);
    std::set<int> expected;
    for (int i = 3; i <= 12; ++i)
        expected.insert(i);
    EXPECT_EQ(Selected(), expected);
    EXPECT_EQ(pView->m_nAnchorCell, 3);

    // Ctrl toggles one cell and keeps the rest.
    Click(pView, grid.At(20), Qt::ControlModifier);
    expected.insert(20);
    EXPECT_EQ(Selected(), expected);

    // A plain press on a selected cell keeps them all until the release.
    Press(pView, grid.At(5));
    EXPECT_EQ(Selected(), expected);
    Release(pView, grid.At(5));
    EXPECT_EQ(Selected(), std::set<int>{5});
}

TEST(CelViewSelection, ClickRightOfTheLastColumnSelectsTheLinesLastCell)
{
    Grid grid(23);
    TestCelView* pView = grid.view;
    Click(pView, QPoint(540, kHeader + 75)); // line 1, right of the cells
    EXPECT_EQ(pView->GetActiveCell(), 9);
    Click(pView, QPoint(540, kHeader + 225)); // line 4 ends at cell 22: no cell there
    EXPECT_EQ(pView->GetActiveCell(), 9);
    EXPECT_EQ(Selected(), std::set<int>{9});
}

// A selection change repaints the pressed cell and redraws only the marking
// of the others whose state changed.
TEST(CelViewPainting, SelectionStepsRedrawOnlyChangedCells)
{
    Grid grid(23);
    TestCelView* pView = grid.view;
    Click(pView, grid.At(3));
    grid.Flush();
    pView->drawnCells.clear();
    pView->stateRedraws.clear();
    Click(pView, grid.At(6), Qt::ShiftModifier);
    EXPECT_EQ(pView->drawnCells, std::set<int>{6});
    EXPECT_EQ(pView->stateRedraws, (std::set<int>{4, 5}));

    // A repaint of part of two cells draws exactly those.
    pView->drawnCells.clear();
    pView->viewport()->repaint(QRect(180, kHeader + 60, 40, 10));
    EXPECT_EQ(pView->drawnCells, (std::set<int>{6, 7}));
}

// Bringing a cell into view asks the grid to prepare first (the matrix stops
// its video there) and scrolls by whole lines.
TEST(CelViewScrolling, ReachingAnUnseenCellPreparesAndScrolls)
{
    Shown<TestCelView> shown(QSize(550, kHeader + 2 * kCellHeight), 23, kCell, kCellHeight);
    TestCelView* pView = shown.view;
    Click(pView, pView->GetCellRect(7).center());
    EXPECT_EQ(pView->prepareScrolls, 0);
    Key(pView, Qt::Key_Down);
    EXPECT_EQ(pView->GetActiveCell(), 12);
    EXPECT_EQ(pView->prepareScrolls, 1);
    EXPECT_EQ(pView->GetScrollPosition().y(), 50);
    EXPECT_FALSE(pView->EnsureCellVisible(12));
    EXPECT_TRUE(pView->EnsureCellVisible(0));
    EXPECT_EQ(pView->GetScrollPosition().y(), 0);
}

// A resize that changes the cells a line holds but not the number of lines
// keeps the selection; one that changes the number of lines makes the next
// step start again from the anchor cell.
TEST(CelViewSelection, ResizeChangingTheLinesRestartsFromTheAnchor)
{
    Grid grid(20);
    TestCelView* pView = grid.view;
    Click(pView, grid.At(3));
    Click(pView, grid.At(7), Qt::ShiftModifier);
    ASSERT_EQ(Selected(), (std::set<int>{3, 4, 5, 6, 7}));

    pView->resize(650, pView->height()); // 6 a line: still 4 lines
    ASSERT_EQ(pView->GetCellsPerRow(), 6);
    Click(pView, grid.At(15), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::set<int>{3, 4, 5, 6, 7, 15}));

    pView->resize(750, pView->height()); // 7 a line: 3 lines
    ASSERT_EQ(pView->GetRowCount(), 3);
    Click(pView, grid.At(16), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::set<int>{3, 16}));
}

} // namespace
