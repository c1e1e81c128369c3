// The row view's selection rules as a table of clicks and keys against the
// selection bytes and what the catalogue window is told, and the shared,
// bounds-checked selection object.

#include "tests/views/view_fixtures.h"

#include "views/row_selection.h"

#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>

using namespace viewtest;

namespace {

constexpr auto SHIFT = Qt::ShiftModifier;
constexpr auto CTRL = Qt::ControlModifier;

struct Step {
    enum Kind { ClickRow, PressRow, ReleaseRow, KeyPress, SetRows } kind;
    int value; // row, key or row count
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};
Step C(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) { return {Step::ClickRow, row, mods}; }
Step P(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) { return {Step::PressRow, row, mods}; }
Step R(int row) { return {Step::ReleaseRow, row}; }
Step K(int key) { return {Step::KeyPress, key}; }
Step Rows(int count) { return {Step::SetRows, count}; }

struct SelectionCase {
    const char* name;
    std::vector<Step> steps;
    std::set<int> selected;
    int reported; // the row of the last report, -1 for "many or none"
};

const SelectionCase kCases[] = {
    {"plain click selects one row", {C(2)}, {2}, 2},
    {"plain click replaces the selection", {C(2), C(6)}, {6}, 6},
    {"shift click selects the range inclusive", {C(2), C(5, SHIFT)}, {2, 3, 4, 5}, -1},
    {"shift click upwards", {C(5), C(2, SHIFT)}, {2, 3, 4, 5}, -1},
    {"second shift click re-forms the range from the anchor", {C(4), C(8, SHIFT), C(1, SHIFT)}, {1, 2, 3, 4}, -1},
    {"ctrl click adds one row", {C(2), C(4, CTRL)}, {2, 4}, -1},
    {"ctrl click removes one row", {C(2), C(4, CTRL), C(2, CTRL)}, {4}, 4},
    {"shift after ctrl extends from the plain click's anchor", {C(2), C(6, CTRL), C(4, SHIFT)}, {2, 3, 4}, -1},
    {"press on a selected row keeps the selection", {C(1), C(4, SHIFT), P(3)}, {1, 2, 3, 4}, -1},
    {"release reduces it to the pressed row", {C(1), C(4, SHIFT), P(3), R(3)}, {3}, 3},
    {"plain click then down arrows move one row", {C(1), K(Qt::Key_Down), K(Qt::Key_Down)}, {3}, 3},
    {"up arrow moves up", {C(5), K(Qt::Key_Up)}, {4}, 4},
    {"up at the top stays", {C(0), K(Qt::Key_Up)}, {0}, 0},
    {"arrows after ctrl click keep toggling", {C(1), C(3, CTRL), K(Qt::Key_Down), K(Qt::Key_Down)}, {1, 3, 4, 5}, -1},
    {"arrows after shift click extend", {C(2), C(4, SHIFT), K(Qt::Key_Down)}, {2, 3, 4, 5}, -1},
    {"end selects the last row", {C(3), K(Qt::Key_End)}, {39}, 39},
    {"home selects the first row", {C(3), K(Qt::Key_Home)}, {0}, 0},
    {"page down moves no row", {C(3), K(Qt::Key_PageDown)}, {3}, 3},
    {"a click below the rows changes nothing", {C(3), Rows(3), C(3)}, {3}, 3},
    {"a changed row count rebuilds with only the anchor",
     {C(2), C(4, SHIFT), Rows(45), C(7, CTRL)}, {2, 7}, -1},
};

void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class SelectionTable : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTable, ClicksAndKeys)
{
    const SelectionCase& c = GetParam();
    Shown<TestRowView> shown(QSize(400, 29 + 20 * 15), 40);
    TestRowView* pView = shown.view;
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::ClickRow: Click(pView, RowPoint(pView, step.value), step.mods); break;
        case Step::PressRow: Press(pView, RowPoint(pView, step.value), step.mods); break;
        case Step::ReleaseRow: Release(pView, RowPoint(pView, step.value), step.mods); break;
        case Step::KeyPress: Key(pView, step.value); break;
        case Step::SetRows: pView->SetRowCount(step.value); break;
        }
    }
    EXPECT_EQ(Selected(), c.selected) << c.name;
    ASSERT_FALSE(shown.frame.reports.empty()) << c.name;
    const auto& last = shown.frame.reports.back();
    if (c.reported >= 0) {
        EXPECT_EQ(last.row, WPARAM(c.reported)) << c.name;
        EXPECT_EQ(last.cleared, 0) << c.name;
    } else if (!c.selected.empty()) {
        EXPECT_EQ(last.row, 0u) << c.name;
        EXPECT_EQ(last.cleared, 1) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(RowView, SelectionTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return TestName(info.param.name); });

// Every selection step reports the selection: a press that selects and its
// release, a key, a Ctrl toggle (which holds no release). A press that keeps
// a multiple selection reports nothing until its release.
TEST(RowViewReports, EverySelectionStepReports)
{
    Shown<TestRowView> shown(QSize(400, 329), 40);
    TestRowView* pView = shown.view;
    auto reportsAfter = [&](auto&& action) {
        const size_t nBefore = shown.frame.reports.size();
        action();
        return shown.frame.reports.size() - nBefore;
    };
    EXPECT_EQ(reportsAfter([&] { Click(pView, RowPoint(pView, 1)); }), 2u);
    EXPECT_EQ(reportsAfter([&] { Click(pView, RowPoint(pView, 4), SHIFT); }), 2u);
    EXPECT_EQ(reportsAfter([&] { Press(pView, RowPoint(pView, 2)); }), 0u);
    EXPECT_EQ(reportsAfter([&] { Release(pView, RowPoint(pView, 2)); }), 1u);
    EXPECT_EQ(reportsAfter([&] { Key(pView, Qt::Key_Down); }), 1u);
    EXPECT_EQ(reportsAfter([&] { Click(pView, RowPoint(pView, 6), CTRL); }), 1u);
}

// A row view scrolls a row the keys reach into view: at the bottom when it
// was below, at the top when it was above.
TEST(RowViewScrolling, KeysAndEnsureRowVisibleScrollWholeRows)
{
    Shown<TestRowView> shown(QSize(400, 29 + 20 * 10), 100);
    TestRowView* pView = shown.view;
    Click(pView, RowPoint(pView, 9));
    Key(pView, Qt::Key_Down); // row 10 lies below the ten rows shown
    EXPECT_EQ(pView->GetScrollPosition().y(), 20);
    EXPECT_EQ(pView->GetRowRect(10).bottom() + 1, pView->viewport()->height());

    EXPECT_TRUE(pView->EnsureRowVisible(50));
    EXPECT_EQ(pView->GetScrollPosition().y(), 51 * 20 - 200);
    EXPECT_FALSE(pView->EnsureRowVisible(45)); // wholly visible
    EXPECT_TRUE(pView->EnsureRowVisible(3));
    EXPECT_EQ(pView->GetScrollPosition().y(), 3 * 20);
    EXPECT_FALSE(pView->EnsureRowVisible(-1));

    // Page Down scrolls by a page and leaves the active row.
    const int nActive = pView->GetActiveRow();
    const int yBefore = pView->GetScrollPosition().y();
    Key(pView, Qt::Key_PageDown);
    EXPECT_EQ(pView->GetActiveRow(), nActive);
    EXPECT_EQ(pView->GetScrollPosition().y(), yBefore + pView->GetPageSize().height());
    // The band stays where it is; the header height is kept above row 0.
    EXPECT_EQ(pView->BodyToLogical(QPoint(0, 29)).y(), pView->GetScrollPosition().y());
}

// Growing the window past the last row scrolls back so the last row sits
// at the bottom, or to the top when every row fits.
TEST(RowViewScrolling, GrowingPastTheLastRowScrollsBack)
{
    Shown<TestRowView> shown(QSize(400, 329), 30); // 600 pixels of rows, 300 shown
    TestRowView* pView = shown.view;
    pView->ScrollBodyTo(0, pView->verticalScrollBar()->maximum());
    ASSERT_EQ(pView->GetScrollPosition().y(), 629 - 329);
    pView->resize(400, 529);
    // total 629, client 529: scroll y = 20 * ((629 - 529) / 20) = 100.
    EXPECT_EQ(pView->GetScrollPosition().y(), 100);
    pView->resize(400, 700);
    EXPECT_EQ(pView->GetScrollPosition().y(), 0);
}

// The coordinate limit: with 16-bit coordinates and 20-pixel rows under the
// 29-pixel band, rows 0 to 1633 are drawn, 1634 shows the limit text, End
// selects 1633 and the scroll range holds 1635 rows.
TEST(RowViewLimit, SixteenBitCoordinatesStopAtTheLimit)
{
    Shown<TestRowView> shown(QSize(400, 329), 5000);
    TestRowView* pView = shown.view;
    pView->UseSmallCoords();
    pView->RecalcScrollSizes();
    EXPECT_EQ(pView->GetMaxDrawableRow(), 1635);
    EXPECT_EQ(pView->GetTotalSize().height(), 1635 * 20 + 29);

    Key(pView, Qt::Key_End);
    EXPECT_EQ(pView->GetActiveRow(), 1633);
    EXPECT_EQ(Selected(), std::set<int>{1633});

    pView->ScrollBodyTo(0, pView->verticalScrollBar()->maximum());
    pView->drawnRows.clear();
    pView->viewport()->repaint();
    ASSERT_FALSE(pView->drawnRows.empty());
    EXPECT_EQ(*pView->drawnRows.rbegin(), 1633);
}

// The same rule with 32-bit coordinates, where rows are tall enough to
// reach it.
TEST(RowViewLimit, LargeCoordinatesKeepTheLimitFunction)
{
    Shown<TestRowView> shown(QSize(400, 329), 5000, 1000000);
    TestRowView* pView = shown.view;
    EXPECT_EQ(pView->GetMaxDrawableRow(), (2147483647 - 29) / 1000000 - 1);
    Key(pView, Qt::Key_End);
    EXPECT_EQ(pView->GetActiveRow(), pView->GetMaxDrawableRow() - 2);
}

TEST(RowViewPainting, OnlyTheRowsTheClipTouchesAreDrawn)
{
    Shown<TestRowView> shown(QSize(400, 29 + 200), 100);
    TestRowView* pView = shown.view;
    shown.Flush();
    pView->drawnRows.clear();
    pView->viewport()->repaint(pView->GetRowRect(4).adjusted(0, 5, 0, 5));
    EXPECT_EQ(pView->drawnRows, (std::set<int>{4, 5}));
    pView->drawnRows.clear();
    pView->viewport()->repaint(QRect(0, 0, 400, 29)); // the band only
    EXPECT_TRUE(pView->drawnRows.empty());
}

// A selection change repaints at once exactly the rows whose state changed,
// each in the selection-only manner.
TEST(RowViewPainting, SelectionStepsRepaintOnlyChangedRows)
{
    Shown<TestRowView> shown(QSize(400, 29 + 200), 100);
    TestRowView* pView = shown.view;
    Click(pView, RowPoint(pView, 2));
    shown.Flush();
    pView->drawnRows.clear();
    pView->selectionOnlyRows.clear();
    Click(pView, RowPoint(pView, 5), SHIFT);
    EXPECT_EQ(pView->drawnRows, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(pView->selectionOnlyRows, pView->drawnRows);

    pView->drawnRows.clear();
    pView->selectionOnlyRows.clear();
    Click(pView, RowPoint(pView, 7));
    EXPECT_EQ(pView->drawnRows, (std::set<int>{2, 3, 4, 5, 7}));
    EXPECT_EQ(pView->selectionOnlyRows, pView->drawnRows);
    EXPECT_FALSE(pView->IsSelectionRepaint());
}

// ---- The shared selection.

TEST(RowSelectionObject, OutsideTheArrayIsNotSelectedAndCannotBeWritten)
{
    CRowSelection selection;
    selection.Reset(5, 2);
    EXPECT_EQ(selection.GetSize(), 5);
    EXPECT_TRUE(selection.IsRowSelected(2));
    for (int nRow : {-1, 5, 1000000})
        EXPECT_FALSE(selection.IsRowSelected(nRow)) << nRow;
    EXPECT_FALSE(selection.Select(5, TRUE));
    EXPECT_FALSE(selection.Toggle(-3));
    EXPECT_EQ(selection.GetSelectedCount(), 1);
    selection.Reset(3, 7); // an active row outside marks nothing
    EXPECT_EQ(selection.GetSelectedCount(), 0);
    selection.Reset(-4, 0);
    EXPECT_EQ(selection.GetSize(), 0);
}

TEST(RowSelectionObject, OneObjectForEveryViewUntilTheLastGoes)
{
    ReportFrame frame;
    auto pList = std::make_unique<TestRowView>(10, 20, &frame);
    auto pGrid = std::make_unique<TestCelView>(10, 50, 50, &frame);
    EXPECT_EQ(&pList->GetSelection(), &pGrid->GetSelection());
    EXPECT_EQ(g_pRowSelection.lock().get(), &pList->GetSelection());

    pList->OnInitialUpdate();
    pList->GetSelection().Select(3, TRUE);
    EXPECT_TRUE(pGrid->IsRowSelected(3));

    // The list goes first: the grid still reads the same live selection.
    pList.reset();
    EXPECT_TRUE(pGrid->IsRowSelected(3));
    EXPECT_FALSE(g_pRowSelection.expired());
    pGrid.reset();
    EXPECT_TRUE(g_pRowSelection.expired());
}

} // namespace
