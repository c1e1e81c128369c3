// The catalogue window's pane tree, its pane toggles and sizes, the mode
// switch and the command routing, on a real window in an MDI area with real
// catalogues on disk.

#include "app/limit_splitters.h"
#include "app/plain_splitters.h"
#include "app/settings/settings_globals.h"
#include "catalog/catalog_window.h"
#include "catalog/child_frame.h"
#include "catalog/db_list_view.h"
#include "catalog/group_header_view.h"
#include "catalog/group_view.h"
#include "catalog/lumarion_view.h"
#include "catalog/main_header.h"
#include "catalog/main_sub_view.h"
#include "catalog/main_view.h"
#include "catalog/shortcut_bar.h"
#include "catalog/shortcut_list_ex.h"
#include "data/lumarion_doc.h"
#include "data/registered_databases.h"
#include "platform/cmd/cmd_target.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QMouseEvent>
#include "tests/support/gui_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

using namespace cattest;

namespace {

// The six splitters of a catalogue window, found through the widget tree.
struct PaneTree {
    // Two rows: a CLumarionView on top and the shortcut splitter below.
    CSplitterWnd* outer = nullptr;
    // Two columns: the shortcut bar on the left and the group splitter on the right.
    CSplitterWnd* shortcut = nullptr;
    // Group column on the left, main column on the right. The width of its column 0 is what
    // g_nGroupPaneWidth stores.
    CLimitSplitterWnd* group = nullptr;
    // The group header above the group view.
    CSplitterWnd* groupColumn = nullptr;
    // The main header above the view splitter.
    CSplitterWnd* mainColumn = nullptr;
    // The main view above the sub view, whose height is what g_nCommentPaneHeight stores.
    CVerLimitSplitterWnd* view = nullptr;
};

// Walks down from the frame's widget, casting each pane before it goes deeper. At the first
// splitter of the wrong class it stops and leaves the deeper members null, so a changed layout
// gives an incomplete tree instead of a crash here. The first test asserts that all six are set.
PaneTree TreeOf(CChildFrame* pFrame)
{
    PaneTree t;
    t.outer = dynamic_cast<CSplitterWnd*>(pFrame->widget());
    if (!t.outer)
        return t;
    t.shortcut = dynamic_cast<CSplitterWnd*>(t.outer->GetPane(1, 0));
    if (!t.shortcut)
        return t;
    t.group = dynamic_cast<CLimitSplitterWnd*>(t.shortcut->GetPane(0, 1));
    if (!t.group)
        return t;
    t.groupColumn = dynamic_cast<CSplitterWnd*>(t.group->GetPane(0, 0));
    t.mainColumn = dynamic_cast<CSplitterWnd*>(t.group->GetPane(0, 1));
    // Only the main column has a splitter below it, so a null groupColumn needs no check.
    if (t.mainColumn)
        t.view = dynamic_cast<CVerLimitSplitterWnd*>(t.mainColumn->GetPane(1, 0));
    return t;
}

// Reads the width from the splitter's own column data, so a hidden column gives 0. t.group must
// not be null.
int GroupColumnWidth(const PaneTree& t)
{
    int cx = 0;
    int cxMin = 0;
    t.group->GetColumnInfo(0, cx, cxMin);
    return cx;
}

// Makes the second catalogue the current one, so the tests expect row 1 to be marked; a list that
// simply marked its first row would fail.
class CatalogFrameTest : public TwoCatalogTest {
protected:
    void SetUp() override
    {
        ResetGlobals();
        MakeCatalogs(QStringLiteral("frame_"));
        g_strDatabasePath = m_catB;
    }

    void TearDown() override
    {
        m_pHost.reset();
        Settle();
    }

    // Kept out of SetUp so that a test can change the globals first, as the saved size tests do.
    // The returned pointer is good only until m_pHost is reset or replaced, and callers check it
    // for null before use.
    CChildFrame* Open()
    {
        m_pHost = std::make_unique<TestMainFrame>();
        m_pHost->show();
        return OpenLaidOutCatalogWindow(m_pHost.get());
    }

    void ResizeHost(int cx, int cy)
    {
        m_pHost->resize(cx, cy);
        Settle();
    }

    std::unique_ptr<TestMainFrame> m_pHost;
};

TEST_F(CatalogFrameTest, PaneTreeHoldsEachPaneInItsPlace)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const PaneTree t = TreeOf(pFrame);
    // Must be fatal, since the table below dereferences every one of these pointers.
    ASSERT_TRUE(t.outer && t.shortcut && t.group && t.groupColumn && t.mainColumn && t.view);

    // Six splitters, each of its own class and shape.
    EXPECT_EQ(pFrame->findChildren<CSplitterWnd*>().size(), 6);
    struct Shape {
        const char* name;
        CSplitterWnd* pSplitter;
        // A reference is enough, because type_info objects live until the program ends.
        const std::type_info& type;
        int rows;
        int cols;
    };
    const Shape shapes[] = {
        {"outer", t.outer, typeid(CNoBorderSplitterEx), 2, 1},
        {"shortcut", t.shortcut, typeid(CMySplitterWnd), 1, 2},
        {"group", t.group, typeid(CLimitSplitterWnd), 1, 2},
        {"group column", t.groupColumn, typeid(CNoBorderSplitter), 2, 1},
        {"main column", t.mainColumn, typeid(CNoBorderSplitter), 2, 1},
        {"view", t.view, typeid(CVerLimitSplitterWnd), 2, 1},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        // typeid of the dereferenced pointer gives the class of the object itself. A derived class
        // would pass the dynamic_cast in TreeOf but fails here, so t.outer has to be exactly a
        // CNoBorderSplitterEx.
        EXPECT_TRUE(typeid(*s.pSplitter) == s.type);
        EXPECT_EQ(s.pSplitter->GetRowCount(), s.rows);
        EXPECT_EQ(s.pSplitter->GetColumnCount(), s.cols);
    }

    // The panes, and the getters that reach them.
    EXPECT_NE(dynamic_cast<CLumarionView*>(t.outer->GetPane(0, 0)), nullptr);
    auto* pBar = dynamic_cast<SECShortcutBar*>(t.shortcut->GetPane(0, 0));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar, pFrame->GetShortcutBar());
    EXPECT_EQ(t.groupColumn->GetPane(0, 0), pFrame->GetGroupHeaderView());
    EXPECT_EQ(t.groupColumn->GetPane(1, 0), pFrame->GetGroupView());
    EXPECT_EQ(t.mainColumn->GetPane(0, 0), pFrame->GetMainHeader());
    EXPECT_EQ(t.view->GetPane(0, 0), pFrame->GetMainView());
    EXPECT_EQ(t.view->GetPane(1, 0), pFrame->GetMainSubView());
    // The comparisons above would also hold if both the pane and the getter gave null, so the
    // getters are checked on their own.
    for (QWidget* pPane : {static_cast<QWidget*>(pFrame->GetGroupHeaderView()),
                           static_cast<QWidget*>(pFrame->GetGroupView()),
                           static_cast<QWidget*>(pFrame->GetMainHeader()),
                           static_cast<QWidget*>(pFrame->GetMainView()),
                           static_cast<QWidget*>(pFrame->GetMainSubView())})
        EXPECT_NE(pPane, nullptr);

    // The bars of the shortcut bar: the database list first and active.
    ASSERT_EQ(pBar->GetBarCount(), 3);
    EXPECT_EQ(pBar->GetBarLabel(0), "Database");
    EXPECT_EQ(pBar->GetBarLabel(1), "Application");
    EXPECT_EQ(pBar->GetBarLabel(2), "Tool");
    EXPECT_EQ(pBar->GetActiveIndex(), 0);
    EXPECT_EQ(pBar->GetBarWnd(0), pFrame->GetDatabaseList());
    EXPECT_TRUE(pFrame->GetDatabaseList()->isVisible());
    auto* pAppList = dynamic_cast<SECShortcutListCtrlEx*>(pBar->GetBarWnd(1));
    auto* pToolList = dynamic_cast<SECShortcutListCtrlEx*>(pBar->GetBarWnd(2));
    ASSERT_TRUE(pAppList && pToolList);
    EXPECT_EQ(pAppList->m_nMode, SECShortcutListCtrlEx::MODE_APPLICATIONS);
    EXPECT_EQ(pToolList->m_nMode, SECShortcutListCtrlEx::MODE_TOOLS);
    EXPECT_FALSE(pAppList->isVisible());

    // Every view belongs to the document.
    const auto& views = pFrame->GetDocument()->GetViews();
    // The seventh view has no getter in use here; it is reached through the pane tree, and a
    // failed cast gives null, which the search would not accept as a view of the document.
    for (CView* pView :
         {static_cast<CView*>(pFrame->GetDatabaseList()), static_cast<CView*>(pFrame->GetMainView()),
          static_cast<CView*>(pFrame->GetMainSubView()), static_cast<CView*>(pFrame->GetMainHeader()),
          static_cast<CView*>(pFrame->GetGroupView()), static_cast<CView*>(pFrame->GetGroupHeaderView()),
          dynamic_cast<CView*>(t.outer->GetPane(0, 0))})
        EXPECT_NE(std::find(views.begin(), views.end(), pView), views.end());

    // Fixed panes at their initial sizes; the window maximised without a
    // system menu.
    EXPECT_EQ(t.outer->GetPane(0, 0)->height(), 27);
    EXPECT_EQ(pFrame->GetMainHeader()->height(), 30);
    EXPECT_EQ(pFrame->GetGroupHeaderView()->height(), 30);
    EXPECT_EQ(pBar->width(), 79);
    EXPECT_TRUE(pFrame->isMaximized());
    EXPECT_FALSE(pFrame->windowFlags() & Qt::WindowSystemMenuHint);
    // The drag tests below use this 64 as the limit on both sides of the bar.
    EXPECT_EQ(t.group->m_nMinWidth, 64);
}

TEST_F(CatalogFrameTest, OpensTheCurrentCatalogueOnceAndMarksItsRow)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->GetDocument()->m_bDatabaseOpen);

    CDBListView* pList = pFrame->GetDatabaseList();
    ASSERT_EQ(pList->count(), 2);
    EXPECT_EQ(pList->GetRowName(0), "Alpha");
    EXPECT_EQ(pList->GetRowPath(0), m_catA);
    EXPECT_EQ(pList->GetRowName(1), "Beta");
    EXPECT_EQ(pList->GetRowPath(1), m_catB);
    EXPECT_FALSE(pList->IsRowDropHighlighted(0));
    EXPECT_TRUE(pList->IsRowDropHighlighted(1));
    // The value is a row index: m_catB is in the second row, hence 1.
    EXPECT_EQ(g_nCurrentDatabaseItem, 1);

    // A second request activates the one window there is.
    EXPECT_EQ(OpenCatalogWindowIn(m_pHost.get()), pFrame);
    EXPECT_EQ(m_pHost->m_pArea->subWindowList().size(), 1);
    EXPECT_EQ(m_pHost->m_pArea->currentSubWindow(), pFrame);
}

TEST_F(CatalogFrameTest, PanesOpenAtTheSavedSizesWithoutChangingThem)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const PaneTree t = TreeOf(pFrame);
    EXPECT_EQ(GroupColumnWidth(t), 150);
    EXPECT_EQ(pFrame->GetMainSubView()->height(), 120);
    // The settings are read after the window is laid out, because a layout pass at some passing
    // size could have written its own numbers over the saved ones.
    EXPECT_EQ(g_nGroupPaneWidth, 150);
    EXPECT_EQ(g_nCommentPaneHeight, 120);

    // Resizing the window keeps both sizes.
    ResizeHost(800, 560);
    EXPECT_EQ(GroupColumnWidth(t), 150);
    EXPECT_EQ(pFrame->GetMainSubView()->height(), 120);
    EXPECT_EQ(g_nCommentPaneHeight, 120);
}

TEST_F(CatalogFrameTest, GroupColumnHidesAndComesBackAtItsWidth)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const PaneTree t = TreeOf(pFrame);
    ASSERT_EQ(GroupColumnWidth(t), 150);

    CTestCmdUI shown;
    shown.m_nID = ID_VIEW_GROUP_WINDOW;
    // Asks the frame for the state of the menu item, which is how the check mark and the text
    // reach the test.
    shown.DoUpdate(pFrame, TRUE);
    EXPECT_EQ(shown.m_nCheck, 1);
    EXPECT_EQ(shown.m_strText, LoadResString(IDS_GROUP_WINDOW));

    ASSERT_TRUE(pFrame->ExecuteCommand(ID_VIEW_GROUP_WINDOW));
    Settle();
    EXPECT_EQ(GroupColumnWidth(t), 0);
    EXPECT_EQ(g_bGroupPaneShown, 0);
    EXPECT_EQ(g_nGroupPaneWidth, 150) << "the setting keeps the last visible width";
    // A fresh object, so that the check mark set by the first query cannot be taken for an answer
    // to this one.
    CTestCmdUI hidden;
    hidden.m_nID = ID_VIEW_GROUP_WINDOW;
    hidden.DoUpdate(pFrame, TRUE);
    EXPECT_EQ(hidden.m_nCheck, 0);

    // Resized while hidden, it stays hidden; shown again (here by the
    // group pane's close-button message) it has its old width.
    ResizeHost(850, 600);
    EXPECT_EQ(GroupColumnWidth(t), 0);
    // The WPARAM picks the pane: 1 is the group column and 2 the sub view; 3 is shown further down
    // to change neither.
    pFrame->SendMessage(UM_TOGGLE_PANE, 1, 0);
    Settle();
    EXPECT_EQ(GroupColumnWidth(t), 150);
    EXPECT_EQ(g_bGroupPaneShown, 1);
    EXPECT_EQ(g_nGroupPaneWidth, 150);
}

TEST_F(CatalogFrameTest, SubViewHidesAndComesBackAtItsHeight)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    CTestCmdUI shown;
    shown.m_nID = ID_VIEW_COMMENT_WINDOW;
    shown.DoUpdate(pFrame, TRUE);
    EXPECT_EQ(shown.m_nCheck, 1);
    EXPECT_EQ(shown.m_strText, LoadResString(IDS_COMMENT_WINDOW));

    ASSERT_TRUE(pFrame->ExecuteCommand(ID_VIEW_COMMENT_WINDOW));
    Settle();
    EXPECT_EQ(pFrame->GetMainSubView()->height(), 0);
    EXPECT_EQ(g_bCommentPaneShown, 0);
    EXPECT_EQ(g_nCommentPaneHeight, 120);

    // The size changes while the pane is hidden, so the height that comes back must be the saved
    // 120 and not one worked out from the layout at hiding time.
    ResizeHost(900, 650);
    pFrame->SendMessage(UM_TOGGLE_PANE, 2, 0);
    Settle();
    EXPECT_EQ(g_bCommentPaneShown, 1);
    EXPECT_EQ(pFrame->GetMainSubView()->height(), 120);
    EXPECT_EQ(g_nCommentPaneHeight, 120);

    // Toggling again and again neither shrinks nor grows it.
    for (int i = 0; i < 3; ++i) {
        // Each round hides and shows once, so the six commands end with the pane shown. No Settle
        // comes between them: the height must survive toggles that follow each other directly.
        pFrame->ExecuteCommand(ID_VIEW_COMMENT_WINDOW);
        pFrame->ExecuteCommand(ID_VIEW_COMMENT_WINDOW);
    }
    Settle();
    EXPECT_EQ(pFrame->GetMainSubView()->height(), 120);

    // Other pane numbers toggle nothing.
    pFrame->SendMessage(UM_TOGGLE_PANE, 3, 0);
    EXPECT_EQ(g_bCommentPaneShown, 1);
    EXPECT_EQ(g_bGroupPaneShown, 1);
}

TEST_F(CatalogFrameTest, SubViewShownInASmallWindowTakesAtMostHalf)
{
    // Set before Open, because the window takes its pane sizes from the globals when it is built.
    g_nCommentPaneHeight = 300;
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const PaneTree t = TreeOf(pFrame);
    // The order is the point of the test: hide the pane, shrink the window, then show it. The
    // saved 300 was set for a larger window, so the limit has to be applied at the moment of
    // showing.
    pFrame->ExecuteCommand(ID_VIEW_COMMENT_WINDOW);
    ResizeHost(700, 420);
    pFrame->ExecuteCommand(ID_VIEW_COMMENT_WINDOW);
    Settle();
    // Integer division rounds down, so a client height of 301 allows at most 150.
    const int nHalf = t.view->GetClientRect().height() / 2;
    EXPECT_GT(pFrame->GetMainSubView()->height(), 0);
    EXPECT_LE(pFrame->GetMainSubView()->height(), nHalf);
    // The main view may be up to 9 pixels shorter than the sub view: with a sub view of 150 it
    // needs at least 141.
    EXPECT_GT(pFrame->GetMainView()->height(), pFrame->GetMainSubView()->height() - 10);
}

TEST_F(CatalogFrameTest, WithBothPanesHiddenTheMainViewFillsTheLowerArea)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const PaneTree t = TreeOf(pFrame);
    pFrame->ExecuteCommand(ID_VIEW_GROUP_WINDOW);
    pFrame->ExecuteCommand(ID_VIEW_COMMENT_WINDOW);
    Settle();
    EXPECT_EQ(GroupColumnWidth(t), 0);
    EXPECT_EQ(pFrame->GetMainSubView()->height(), 0);
    // The contents rectangle leaves out the splitter's own frame, so the main view is compared
    // with the space it can really use.
    const QRect rcInside = t.view->contentsRect();
    const QRect rcMain = pFrame->GetMainView()->geometry();
    EXPECT_EQ(rcMain.width(), rcInside.width());
    // All the height but the hairline bar left where the sub view was.
    EXPECT_GE(rcMain.height(), rcInside.height() - 1);
    // The main column spans the group splitter but for the hairline.
    EXPECT_GE(t.mainColumn->width(), t.group->contentsRect().width() - 1);
}

TEST_F(CatalogFrameTest, DraggedBarsAreLimitedAndReportTheirSizes)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const PaneTree t = TreeOf(pFrame);
    // The limit on the right is counted from this width, so it must be taken from the group
    // splitter and not from the window.
    const int w = t.group->GetClientRect().width();

    // Aims at x = 5, far beyond the left limit. The column has to stop between 60 and 64, and the
    // setting must hold the width reached, not the one asked for.
    DragBar(t.group, QPoint(5, 100));
    Settle();
    const int nLeft = GroupColumnWidth(t);
    EXPECT_GE(nLeft, 64 - 4);
    EXPECT_LE(nLeft, 64);
    EXPECT_EQ(g_nGroupPaneWidth, nLeft);

    // The same at the other end: with w = 700 the drag aims at 695 and the column must end between
    // 632 and 636.
    DragBar(t.group, QPoint(w - 5, 100));
    Settle();
    const int nRight = GroupColumnWidth(t);
    EXPECT_LE(nRight, w - 64);
    EXPECT_GE(nRight, w - 64 - 4);
    EXPECT_EQ(g_nGroupPaneWidth, nRight);

    // The sub view's bar: the new height goes to the setting.
    DragBar(t.view, QPoint(100, t.view->height() * 3 / 4));
    Settle();
    const int nSub = pFrame->GetMainSubView()->height();
    // Shows that the bar moved at all. Without this check the next line could pass with both
    // values still at 120.
    EXPECT_NE(nSub, 120);
    EXPECT_EQ(g_nCommentPaneHeight, nSub);
}

// Pane sizes from the settings file that the window cannot hold are held
// to the limits a drag obeys, and the sizes written back are the ones shown.
TEST_F(CatalogFrameTest, SavedPaneSizesBeyondTheWindowAreHeldToItsLimits)
{
    // One pair of saved sizes and a name for the failure trace.
    struct Case {
        const char* what;
        int nGroupWidth;
        int nCommentHeight;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so
    // putting a minus before it would not give an int constant.
    const Case cases[] = {
        {"huge", 99999, 99999},
        {"negative group column", -500, 120},
        {"the largest numbers", 2147483647, 2147483647},
        // Only the arithmetic: the layout adds offsets to these.
        {"the smallest numbers", -2147483647 - 1, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are written before Open, which builds a new window from them in every
        // round.
        g_nGroupPaneWidth = c.nGroupWidth;
        g_nCommentPaneHeight = c.nCommentHeight;
        CChildFrame* pFrame = Open();
        ASSERT_NE(pFrame, nullptr);
        const PaneTree t = TreeOf(pFrame);
        const int w = t.group->GetClientRect().width();
        const int nGroup = GroupColumnWidth(t);
        // The same bounds as for a drag: with w = 700 the column may be 60 to 636 wide, whatever
        // number was saved.
        EXPECT_GE(nGroup, 64 - 4);
        EXPECT_LE(nGroup, w - 64);
        EXPECT_GT(pFrame->GetMainHeader()->width(), 0);
        const int nSub = pFrame->GetMainSubView()->height();
        // A height of 0 is accepted only for a negative saved height; a saved height that is
        // merely too large must still leave the sub view visible.
        if (c.nCommentHeight > 0) {
            EXPECT_GT(nSub, 0);
        }
        EXPECT_GE(nSub, 0);
        EXPECT_LE(nSub, t.view->GetClientRect().height() / 2);
        EXPECT_GT(pFrame->GetMainView()->height(), 0);
        // What is written back is what the window shows.
        EXPECT_EQ(g_nGroupPaneWidth, nGroup);
        // Settings and window must agree, so that the next start reads sizes that fit instead of
        // the ones put in above.
        EXPECT_EQ(g_nCommentPaneHeight, nSub);
        // The old window must be gone before the next round writes the globals. Open alone would
        // not do, since it builds the new host before the assignment destroys the old one.
        m_pHost.reset();
        Settle();
    }
}

// The program's first drag of the group column's bar, before any other
// layout has reported, is kept like every later one.
TEST_F(CatalogFrameTest, TheFirstDragOfTheGroupBarIsKept)
{
    // The counter is static, so windows opened by earlier tests in this process have already
    // raised it. It must be cleared before Open, whose layout may count again.
    CLimitSplitterWnd::s_nLayoutPasses = 0; // as at program start
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const PaneTree t = TreeOf(pFrame);
    // Pins the state before the drag: if opening the window had already changed the width or the
    // setting, the checks after the drag would prove nothing.
    ASSERT_EQ(GroupColumnWidth(t), 150);
    ASSERT_EQ(g_nGroupPaneWidth, 150);

    DragBar(t.group, QPoint(260, 100));
    Settle();
    const int nWidth = GroupColumnWidth(t);
    // A drag that was ignored would leave both values at 150 and still pass the comparison below.
    EXPECT_NE(nWidth, 150);
    EXPECT_EQ(g_nGroupPaneWidth, nWidth);
}

// The catalogue window has no restore button and stays maximised whatever
// asks it to become a normal window; its panes keep their sizes.
TEST_F(CatalogFrameTest, StaysMaximisedAndKeepsItsPanes)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->isMaximized());
    EXPECT_FALSE(pFrame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(pFrame->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QSize sizeBefore = pFrame->size();

    // Asks through the Qt call itself, as the window has no maximise button to click. The checks
    // wait for Settle, so a state that changes only with later events is seen too.
    pFrame->showNormal();
    Settle();
    EXPECT_TRUE(pFrame->isMaximized());
    // The maximised flag alone would not show a window that kept its state but lost its size.
    EXPECT_EQ(pFrame->size(), sizeBefore);
    EXPECT_EQ(pFrame->GetMainSubView()->height(), 120);
    EXPECT_EQ(g_nCommentPaneHeight, 120);
    EXPECT_EQ(g_nGroupPaneWidth, 150);
}

TEST_F(CatalogFrameTest, ViewerModeSwitchesEveryPaneAndTheMenuTexts)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    // The relink tool, as the tool list holds it.
    auto* pToolList = dynamic_cast<SECShortcutListCtrlEx*>(pFrame->GetShortcutBar()->GetBarWnd(2));
    ASSERT_NE(pToolList, nullptr);
    // Row 0 must exist before the first switch, since the loop reads its image and data. It starts
    // with image 0, the catalogue mode value, so the first case has to change it.
    pToolList->InsertItem(0, QStringLiteral("relink"), 0);
    EXPECT_EQ(pFrame->SendMessage(UM_IS_CATALOGUE_MODE), 1);

    struct Case {
        UINT nCommand;
        int nMode;
        UINT nGroupText;
        UINT nCommentText;
    };
    // The rows run in order on one window. The second finds the mode set by the first and must
    // change nothing; the third goes back and must undo every change.
    const Case cases[] = {
        {ID_VIEW_FILE_VIEWER, VIEWER_MODE_FILES, IDS_FOLDER_WINDOW, IDS_FILE_INFO_WINDOW},
        // again: stays in file-viewer mode
        {ID_VIEW_FILE_VIEWER, VIEWER_MODE_FILES, IDS_FOLDER_WINDOW, IDS_FILE_INFO_WINDOW},
        {ID_VIEW_DATABASE_VIEWER, VIEWER_MODE_CATALOGUE, IDS_GROUP_WINDOW, IDS_COMMENT_WINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        ASSERT_TRUE(m_pHost->ExecuteCommand(c.nCommand)); // through the main window
        Settle();
        EXPECT_EQ(pFrame->GetGroupView()->GetCurSel(), c.nMode);
        EXPECT_EQ(pFrame->GetMainView()->m_bFileViewer, c.nMode);
        EXPECT_EQ(pFrame->GetMainView()->GetViewerMode(), c.nMode);
        EXPECT_EQ(pFrame->GetMainSubView()->GetViewerMode(), c.nMode);
        EXPECT_EQ(pFrame->GetMainHeader()->GetMode(), c.nMode);
        EXPECT_EQ(pFrame->GetGroupHeaderView()->GetMode(), c.nMode);
        // The mode number serves directly as image index and item data of this row, so both are
        // compared with it.
        EXPECT_EQ(pToolList->GetItemImage(0), c.nMode);
        EXPECT_EQ(pToolList->GetItemData(0), c.nMode);
        // The answer is the reverse of the mode number: catalogue mode is 0 and gives 1, file
        // viewer mode gives 0.
        EXPECT_EQ(pFrame->SendMessage(UM_IS_CATALOGUE_MODE), c.nMode ? 0 : 1);

        CTestCmdUI group;
        group.m_nID = ID_VIEW_GROUP_WINDOW;
        group.DoUpdate(pFrame, TRUE);
        EXPECT_EQ(group.m_strText, LoadResString(c.nGroupText));
        CTestCmdUI comment;
        comment.m_nID = ID_VIEW_COMMENT_WINDOW;
        comment.DoUpdate(pFrame, TRUE);
        EXPECT_EQ(comment.m_strText, LoadResString(c.nCommentText));
    }
}

TEST_F(CatalogFrameTest, TheMainViewSeesCommandsBeforeTheFrame)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    std::vector<std::string> log;
    // The handlers hold log by reference, and the window lives on until TearDown, so neither
    // command may be sent after the test body has ended.
    pFrame->OnCommand(ID_RECORD_SEARCH, [&log] { log.push_back("frame"); });
    pFrame->OnCommand(ID_VIEW_COMMENT_WINDOW, [&log] { log.push_back("frame"); });
    pFrame->GetMainView()->OnCommand(ID_RECORD_SEARCH, [&log] { log.push_back("view"); });

    // Through the main window, which hands commands to its active child.
    ASSERT_TRUE(m_pHost->ExecuteCommand(ID_RECORD_SEARCH));
    // Frame and view both handle this command. A single "view" entry shows that the view comes
    // first and that the command stops there.
    EXPECT_EQ(log, std::vector<std::string>{"view"});
    // A command the view does not handle reaches the frame.
    ASSERT_TRUE(m_pHost->ExecuteCommand(ID_VIEW_COMMENT_WINDOW));
    EXPECT_EQ(log, (std::vector<std::string>{"view", "frame"}));
}

TEST_F(CatalogFrameTest, DocumentCommandClosesTheCatalogue)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->GetDocument()->m_bDatabaseOpen);
    // Sent to the main window, so the command has to find its way down to the document of the
    // active child.
    ASSERT_TRUE(m_pHost->ExecuteCommand(ID_DATABASE_CLOSE));
    EXPECT_FALSE(pFrame->GetDocument()->m_bDatabaseOpen);
    // The list lost its current row with the catalogue.
    EXPECT_EQ(g_nCurrentDatabaseItem, -1);
    // Row 1 is m_catB, the row that was highlighted when the window opened.
    EXPECT_FALSE(pFrame->GetDatabaseList()->IsRowDropHighlighted(1));
}

} // namespace

namespace {

// Waits for the next popup menu, records its items and closes it.
struct PopupProbe {
    QStringList texts;
    // Runs parallel to texts and has an entry for separators too, so a menu of four commands and
    // one separator gives five flags.
    std::vector<bool> enabled;
    // Set once the menu has been recorded, so that a test can wait for it.
    bool seen = false;
    QTimer timer;

    // Polls every 20 ms for an open popup. A menu shown with its own event loop keeps the click
    // from returning until it is closed; the timer still fires inside that loop, so the probe must
    // exist before the click.
    PopupProbe()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Nothing is open yet, or the popup is not a menu: the timer keeps running and looks
            // again.
            if (!pMenu)
                return;
            for (QAction* pAction : pMenu->actions()) {
                texts << (pAction->isSeparator() ? QStringLiteral("----") : pAction->text());
                enabled.push_back(pAction->isEnabled());
            }
            seen = true;
            // Stopped before the menu is closed, so that no later tick records the items a second
            // time.
            timer.stop();
            pMenu->close();
        });
        timer.start();
    }
};

TEST_F(CatalogFrameTest, ContextMenuOfTheDatabaseListReachesItThroughTheMainWindow)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    CDBListView* pList = pFrame->GetDatabaseList();
    UiRecorder ui;

    // Before any right click, rename and unregister are disabled.
    CTestCmdUI before;
    before.m_nID = ID_DATABASE_RENAME;
    // Asked through the main window and not the list, so the test covers the route the real menu
    // takes as well.
    before.DoUpdate(m_pHost.get(), TRUE);
    EXPECT_FALSE(before.m_bEnabled);

    // A right click on the first row offers all four commands.
    {
        // The block ends this probe and its timer before the second menu opens, so each probe sees
        // just one menu.
        PopupProbe probe;
        const QRect rc = pList->visualItemRect(pList->item(0));
        QTest::mouseClick(pList->viewport(), Qt::RightButton, Qt::NoModifier, rc.center());
        ASSERT_TRUE(WaitUntil([&] { return probe.seen; }));
        Settle();
        EXPECT_EQ(probe.texts, (QStringList{"新規ﾃﾞｰﾀﾍﾞｰｽ作成...", "既存のﾃﾞｰﾀﾍﾞｰｽを開く...", "----",
                                            "名前の変更...", "ﾃﾞｰﾀﾍﾞｰｽの登録解除..."}));
        // The third flag belongs to the separator, which Qt reports as enabled.
        EXPECT_EQ(probe.enabled, (std::vector<bool>{true, true, true, true, true}));
    }
    // The row stays remembered after the menu has closed; the rename command below depends on it.
    EXPECT_EQ(pList->m_nHitItem, 0);
    EXPECT_TRUE(ui.beeps.empty());

    // The rename command, as the menu sends it to the main window.
    ModalDriver driver({OnModal<QDialog>([](QDialog* pDlg) {
        // Without the field the dialog is still accepted and the name checks below fail, where an
        // unchecked pointer would crash the run.
        if (auto* pEdit = pDlg->findChild<QLineEdit*>(ControlName("edit", IDC_RENAME_NEW_NAME)))
            pEdit->setText(QStringLiteral("First"));
        pDlg->accept();
    })});
    ASSERT_TRUE(m_pHost->ExecuteCommand(ID_DATABASE_RENAME));
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(pList->GetRowName(0), "First");
    EXPECT_EQ(g_mapDatabaseNames.value(m_catA), "First");

    // A right click on empty space leaves rename and unregister disabled.
    {
        PopupProbe probe;
        // Five pixels above the lower edge of the viewport, below the two rows of the list.
        QTest::mouseClick(pList->viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(5, pList->viewport()->height() - 5));
        ASSERT_TRUE(WaitUntil([&] { return probe.seen; }));
        Settle();
        // Creating and opening need no row and stay enabled; the last two flags, rename and
        // unregister, go off.
        EXPECT_EQ(probe.enabled, (std::vector<bool>{true, true, true, false, false}));
    }
    // The 0 left by the first right click must be replaced, or rename would still act on the first
    // row.
    EXPECT_EQ(pList->m_nHitItem, -1);
}

} // namespace
