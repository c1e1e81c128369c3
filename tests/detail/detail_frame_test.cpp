// The detail window's frame: opening and moving it, its panes, its own
// keys, navigation through the catalogue window, the delete protocol and
// the status panes.

#include "app/settings/settings_globals.h"
#include "data/field_items.h"
#include "detail/detail_data_view.h"
#include "detail/detail_multi_view.h"
#include "detail/detail_opener.h"
#include "detail/detail_toolbar_view.h"
#include "detail/operation_view.h"
#include "media/detail_view.h"
#include "platform/cmd/accel_table.h"
#include "platform/cmd/command_ui.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/detail/detail_fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

using namespace detailtest;

namespace {

// Index 1 gives the file p1.png, the title "Picture 1" and, once written to a catalogue, ID 2 in
// row 1. The type keeps its default of 1, which the first test expects to be shown as an image.
std::vector<Record> Pictures(int n)
{
    std::vector<Record> records;
    for (int i = 0; i < n; ++i) {
        Record r;
        r.path = PicturePath(QStringLiteral("p%1.png").arg(i));
        r.title = QStringLiteral("Picture %1").arg(i);
        records.push_back(r);
    }
    return records;
}

// Asks through the frame's command update route, as a menu or toolbar would. With TRUE, a command
// that nothing handles counts as disabled too, so false does not by itself show that a handler
// exists.
bool Enabled(CFrameWnd* pFrame, UINT nID)
{
    CTestCmdUI cmdUI;
    cmdUI.m_nID = nID;
    cmdUI.DoUpdate(pFrame, TRUE);
    return cmdUI.m_bEnabled;
}

class FrameTest : public DetailTest {};

TEST_F(FrameTest, OpensOnTheRowWithItsPanesAndMovesToAnother)
{
    OpenCatalog(Pictures(3));
    ASSERT_TRUE(Open(1));
    CDetailFrame* pDetail = Detail();
    ASSERT_NE(pDetail, nullptr);
    EXPECT_TRUE(pDetail->isVisible());
    EXPECT_EQ(pDetail->m_nCurrentRow, 1);
    EXPECT_EQ(pDetail->GetRecord().ID, 2);
    EXPECT_EQ(pDetail->GetRecord().Title, QStringLiteral("Picture 1"));
    ASSERT_NE(pDetail->GetToolBarView(), nullptr);
    ASSERT_NE(pDetail->GetDataView(), nullptr);
    ASSERT_NE(pDetail->GetMultiView(), nullptr);
    ASSERT_NE(pDetail->GetOperationView(), nullptr);
    ASSERT_NE(pDetail->GetDetailView(), nullptr);
    EXPECT_EQ(pDetail->GetOperationView()->m_nMode, UINT(RECTYPE_IMAGE));
    EXPECT_EQ(pDetail->GetDetailView()->m_nKind, RECTYPE_IMAGE);
    // The caption begins with the file name, not with the record's title, which is "Picture 1"
    // here.
    EXPECT_TRUE(pDetail->windowTitle().startsWith(QStringLiteral("p1.png")));

    // Moving the open window: the same window shows the other record.
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(Detail(), pDetail);
    EXPECT_EQ(pDetail->m_nCurrentRow, 2);
    EXPECT_EQ(pDetail->GetRecord().ID, 3);
    // A row past the end opens nothing and changes nothing.
    EXPECT_FALSE(Open(3));
    // Three records make rows 0 to 2 valid, so 3 and -1 lie just beyond each end.
    EXPECT_FALSE(Open(-1));
    EXPECT_EQ(pDetail->GetRecord().ID, 3);
}

TEST_F(FrameTest, NavigationAsksTheCatalogueWithTheRightRowsAndIsDisabledAtTheEnds)
{
    OpenCatalog(Pictures(4));
    ASSERT_TRUE(Open(0));
    CDetailFrame* pDetail = Detail();
    EXPECT_FALSE(Enabled(pDetail, ID_RECORD_FIRST));
    EXPECT_FALSE(Enabled(pDetail, ID_RECORD_PREV));
    EXPECT_TRUE(Enabled(pDetail, ID_RECORD_NEXT));
    EXPECT_TRUE(Enabled(pDetail, ID_RECORD_LAST));

    // Each command starts from the row the hub moved to in answer to the one before, and Run
    // settles so that this move is finished. From row 0, next gives 1 and then 2, previous gives
    // 1, last gives 3 and first gives 0.
    Run(ID_RECORD_NEXT);
    Run(ID_RECORD_NEXT);
    Run(ID_RECORD_PREV);
    Run(ID_RECORD_LAST);
    Run(ID_RECORD_FIRST);
    EXPECT_EQ(hub->gotoRows, (std::vector<int>{1, 2, 1, 3, 0}));
    EXPECT_EQ(pDetail->m_nCurrentRow, 0);

    Run(ID_RECORD_LAST);
    EXPECT_TRUE(Enabled(pDetail, ID_RECORD_FIRST));
    EXPECT_FALSE(Enabled(pDetail, ID_RECORD_NEXT));
    EXPECT_FALSE(Enabled(pDetail, ID_RECORD_LAST));
}

// Row 0 is the first and the last row at once, so both limits apply together.
TEST_F(FrameTest, WithOneRecordEveryMoveIsDisabled)
{
    OpenCatalog(Pictures(1));
    ASSERT_TRUE(Open(0));
    for (UINT nID : {ID_RECORD_FIRST, ID_RECORD_PREV, ID_RECORD_NEXT, ID_RECORD_LAST})
        EXPECT_FALSE(Enabled(Detail(), nID)) << nID;
}

// The detail window's own table: the same keys mean other commands than in
// the main window.
TEST_F(FrameTest, KeysAreTheDetailWindowsOwn)
{
    OpenCatalog(Pictures(2));
    ASSERT_TRUE(Open(0));
    // One key looked up in both tables. An nMain of 0 means that the main window's table has no
    // command for the key.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        UINT nDetail;
        UINT nMain;
    };
    const Case cases[] = {
        {Qt::Key_Delete, Qt::NoModifier, ID_RECORD_DELETE_CURRENT, ID_RECORD_DELETE},
        {Qt::Key_S, Qt::ControlModifier, ID_RECORD_SAVE_CURRENT, ID_RECORD_ADD_SCAN},
        {Qt::Key_P, Qt::ControlModifier, ID_RECORD_PRINT, ID_FILE_PRINT},
        {Qt::Key_1, Qt::AltModifier, ID_VIEW_DETAIL_DATA, ID_VIEW_FILE_VIEWER},
        {Qt::Key_2, Qt::AltModifier, ID_VIEW_DETAIL_COMMENT, ID_VIEW_GROUP_WINDOW},
        {Qt::Key_Home, Qt::NoModifier, ID_RECORD_FIRST, 0},
        {Qt::Key_End, Qt::NoModifier, ID_RECORD_LAST, 0},
        {Qt::Key_PageDown, Qt::NoModifier, ID_RECORD_NEXT, 0},
        {Qt::Key_PageUp, Qt::NoModifier, ID_RECORD_PREV, 0},
        {Qt::Key_A, Qt::ControlModifier, ID_BOOKMARK_ADD, 0},
        {Qt::Key_G, Qt::ControlModifier, ID_BOOKMARK_GOTO, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(Detail()->GetAccelTable().Translate(event), c.nDetail) << c.key;
        EXPECT_EQ(frame.GetAccelTable().Translate(event), c.nMain) << c.key;
    }
    // PageDown pressed in the window moves to the next record.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    // The key goes to a child view, not to the frame, so it must still reach the frame's table
    // from there. The lookups above run no command, which is why the hub's log holds this one
    // move.
    QApplication::sendEvent(Detail()->GetDetailView(), &press);
    Settle();
    EXPECT_EQ(hub->gotoRows, (std::vector<int>{1}));
    EXPECT_EQ(Detail()->m_nCurrentRow, 1);
}

// nKind is what the detail window must send: 0 for the sole record, 1 for the last of several, 2
// when another record follows. {3, 2, 1, 2} deletes ID 3 in row 2, and the hub steps back to row 1
// with ID 2. {3, 1, 2, 3} deletes ID 2 and stays on row 1, where ID 3 has moved up.
struct DeleteCase {
    int nRecords;
    int nRow;
    WPARAM nKind;
    long nShownAfter; // the record shown afterwards, 0: the window closed
};

class DeleteTest : public DetailTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, TheCatalogueDeletesAndMovesTheWindowOn)
{
    const DeleteCase& c = GetParam();
    OpenCatalog(Pictures(c.nRecords));
    ASSERT_TRUE(Open(c.nRow));
    // The answer must be in place before the command raises its question.
    ui.answer = IDOK;
    Run(ID_RECORD_DELETE_CURRENT);
    // The request may reach the hub after Run has returned, so the test waits for it. The hub logs
    // the kind before it deletes, and the Settle that follows lets the remaining work finish.
    ASSERT_TRUE(WaitUntil([&] { return !hub->deleteKinds.empty(); }));
    Settle();
    EXPECT_EQ(hub->deleteKinds, (std::vector<WPARAM>{c.nKind}));
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.first(), LoadResString(IDS_DELETE_RECORD_QUESTION));
    // Ids start at 1, which leaves 0 free to stand for a closed window.
    if (c.nShownAfter == 0) {
        EXPECT_EQ(Detail(), nullptr);
    } else {
        ASSERT_NE(Detail(), nullptr);
        EXPECT_EQ(Detail()->GetRecord().ID, c.nShownAfter);
    }
    // The ID is the row plus one in these catalogues. This looks in Main itself, so a record that
    // merely vanished from the window would not pass.
    EXPECT_FALSE(ReadMainRow(*hub->Doc(), c.nRow + 1).found);
}

// Records 1, 2, 3 stand in rows 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(Kinds, DeleteTest,
                         ::testing::Values(DeleteCase{1, 0, 0, 0}, DeleteCase{3, 2, 1, 2}, DeleteCase{3, 1, 2, 3},
                                           DeleteCase{3, 0, 2, 2}));

TEST_F(FrameTest, CancellingTheDeleteQuestionDeletesNothing)
{
    OpenCatalog(Pictures(2));
    ASSERT_TRUE(Open(0));
    ui.answer = IDCANCEL;
    Run(ID_RECORD_DELETE_CURRENT);
    // Gives a late request time to arrive; without that, the empty log would prove less.
    Settle();
    EXPECT_TRUE(hub->deleteKinds.empty());
    EXPECT_TRUE(ReadMainRow(*hub->Doc(), 1).found);
}

TEST_F(FrameTest, StatusPanesShowTheRowAndTheCounts)
{
    OpenCatalog(Pictures(3));
    ASSERT_TRUE(Open(1));
    Settle();
    const CProgressStatusBar& bar = Detail()->m_wndStatusBar;
    // The pane counts rows from one, so row 1 reads as 2. Shown and total counts are both 3, as
    // nothing narrows the result.
    EXPECT_EQ(bar.GetPaneText(1), LoadResString(IDS_CURRENT_RECORD).replace(QStringLiteral("%d"), QStringLiteral("2")));
    EXPECT_EQ(bar.GetPaneText(2), LoadResString(IDS_SHOWN_RECORD_COUNT).replace(QStringLiteral("%d"), QStringLiteral("3")));
    EXPECT_EQ(bar.GetPaneText(3), LoadResString(IDS_ALL_RECORD_COUNT).replace(QStringLiteral("%d"), QStringLiteral("3")));
}

TEST_F(FrameTest, ClosingStoresThePlacementAndClearsTheMainWindowsMembers)
{
    OpenCatalog(Pictures(1));
    ASSERT_TRUE(Open(0));
    Detail()->setGeometry(100, 120, 500, 400);
    Settle();
    // Taken while the window exists, since closing clears the pointer to it. setGeometry placed
    // the inner area; frameGeometry adds the title bar and borders, and this outer rectangle is
    // the one that closing must store.
    const QRect rc = Detail()->frameGeometry();
    Run(ID_DETAIL_CLOSE);
    EXPECT_FALSE(frame.m_bDetailOpen);
    EXPECT_EQ(frame.m_pDetailFrame, nullptr);
    EXPECT_EQ(g_ptDetailTopLeft, rc.topLeft());
    EXPECT_EQ(g_sizeDetail, rc.size());
    EXPECT_EQ(g_bDetailZoomed, 0);

    // A new window opens where the last one was, as large as it was.
    ASSERT_TRUE(Open(0));
    EXPECT_EQ(Detail()->frameGeometry(), rc);
}

TEST_F(FrameTest, ClosingStoresTheOuterRectangleOfTheNormalWindow)
{
    OpenCatalog(Pictures(1));
    // rc is measured before the window is maximised, so the second pass requires the stored
    // rectangle to be the normal one and not the screen-filling one. The maximised state is kept
    // apart from it, in g_bDetailZoomed.
    for (const bool bMaximised : {false, true}) {
        SCOPED_TRACE(bMaximised ? "closed maximised" : "closed normal");
        g_bDetailZoomed = 0;
        ASSERT_TRUE(Open(0));
        Detail()->setGeometry(100, 120, 500, 400);
        Settle();
        const QRect rc = Detail()->frameGeometry();
        if (bMaximised) {
            Detail()->showMaximized();
            Settle();
            ASSERT_TRUE(Detail()->isMaximized());
        }
        Run(ID_DETAIL_CLOSE);
        EXPECT_EQ(QRect(g_ptDetailTopLeft, g_sizeDetail), rc);
        EXPECT_EQ(g_bDetailZoomed, bMaximised ? 1 : 0);
        // Opened normal again, it is where and as large as it was.
        g_bDetailZoomed = 0;
        ASSERT_TRUE(Open(0));
        EXPECT_EQ(Detail()->frameGeometry(), rc);
        Run(ID_DETAIL_CLOSE);
    }
}

TEST_F(FrameTest, ASavedPlacementIsUsedOnlyWhenItFitsTheScreen)
{
    OpenCatalog(Pictures(1));
    const QRect rcScreen = QGuiApplication::primaryScreen()->geometry();
    // Where a window opens without a saved placement.
    ASSERT_TRUE(Open(0));
    // Measured before the loop, which overwrites the saved placement; it is the expected result
    // for each rejected case.
    const QRect rcDefault = Detail()->frameGeometry();
    Run(ID_DETAIL_CLOSE);
    ASSERT_TRUE(rcScreen.contains(rcDefault));

    // At an offset of 40, 30, a size of 500 by 400 needs a screen of at least 540 by 430 to fit.
    const QRect rcGood(rcScreen.topLeft() + QPoint(40, 30), QSize(500, 400));
    // The rejected cases break the fit in different ways. A window 500 wide that starts 200 pixels
    // left of the right edge, for example, has about 300 pixels off the screen.
    const struct Case {
        const char* name;
        QRect saved;
        bool used;
    } cases[] = {
        {"far off every screen", QRect(30000, 30000, 500, 400), false},
        {"larger than the screen", QRect(rcScreen.topLeft(), rcScreen.size() + QSize(100, 100)), false},
        {"partly off the right edge", QRect(rcScreen.right() - 200, rcScreen.top() + 50, 500, 400), false},
        {"partly above the top", QRect(rcScreen.left() + 50, rcScreen.top() - 100, 500, 400), false},
        {"an empty size", QRect(rcScreen.topLeft() + QPoint(40, 30), QSize(0, 0)), false},
        {"wholly on the screen", rcGood, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing a window stores its placement, so each case has to write the globals anew.
        g_ptDetailTopLeft = c.saved.topLeft();
        g_sizeDetail = c.saved.size();
        g_bDetailZoomed = 0;
        ASSERT_TRUE(Open(0));
        EXPECT_EQ(Detail()->frameGeometry(), c.used ? c.saved : rcDefault);
        EXPECT_FALSE(Detail()->isMaximized());
        EXPECT_FALSE(Detail()->m_bMaximized);
        Run(ID_DETAIL_CLOSE);
    }
}

TEST_F(FrameTest, ClosingAMinimisedWindowLeavesTheSavedPlacement)
{
    OpenCatalog(Pictures(1));
    const QRect rcSaved(60, 50, 520, 410);
    const struct Case {
        const char* name;
        bool maximised; // before it was minimised
    } cases[] = {{"minimised from normal", false}, {"minimised from maximised", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_ptDetailTopLeft = rcSaved.topLeft();
        g_sizeDetail = rcSaved.size();
        g_bDetailZoomed = 0;
        ASSERT_TRUE(Open(0));
        CDetailFrame* pDetail = Detail();
        // Shows that the saved placement was taken up, so the window really is moved away from it
        // below.
        ASSERT_EQ(pDetail->frameGeometry(), rcSaved);
        // Moved and sized, then minimised: none of it is what gets saved.
        pDetail->setGeometry(120, 90, 600, 450);
        if (c.maximised)
            pDetail->showMaximized();
        Settle();
        pDetail->showMinimized();
        Settle();
        // The skip leaves the whole test and not just this case; TearDown closes the window that
        // is still open.
        if (!pDetail->isMinimized())
            GTEST_SKIP() << "this platform cannot minimise a window";
        Run(ID_DETAIL_CLOSE);
        EXPECT_FALSE(frame.m_bDetailOpen);
        EXPECT_EQ(g_ptDetailTopLeft, rcSaved.topLeft());
        EXPECT_EQ(g_sizeDetail, rcSaved.size());
        // This holds for the window that was maximised first as well: closing while minimised
        // stores neither the rectangle nor the state.
        EXPECT_EQ(g_bDetailZoomed, 0);
    }
}

TEST_F(FrameTest, MovingAMinimisedWindowRestoresItAsItWasBeforeMinimising)
{
    OpenCatalog(Pictures(2));
    // userMaximises flips whichever state the window opened in. In the last case it opens
    // maximised and the flip restores it, so it must come back normal: what counts is the state
    // just before minimising, not the one in the setting.
    const struct Case {
        const char* name;
        bool openedZoomed;
        bool userMaximises; // toggled by the user after opening
        bool maximised;     // before it was minimised
    } cases[] = {
        {"opened normal", false, false, false},
        {"opened maximised", true, false, true},
        {"opened normal, maximised by the user", false, true, true},
        {"opened maximised, restored by the user", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_bDetailZoomed = c.openedZoomed ? 1 : 0;
        ASSERT_TRUE(Open(0));
        CDetailFrame* pDetail = Detail();
        if (c.userMaximises) {
            if (pDetail->isMaximized())
                pDetail->showNormal();
            else
                pDetail->showMaximized();
        }
        Settle();
        // Confirms that the steps above reached the state named by the case before it serves as
        // the expected result.
        ASSERT_EQ(pDetail->isMaximized(), c.maximised);
        pDetail->showMinimized();
        Settle();
        if (!pDetail->isMinimized())
            GTEST_SKIP() << "this platform cannot minimise a window";
        // Opening another row is what has to bring the window back, as the test does not restore
        // it itself.
        ASSERT_TRUE(Open(1));
        EXPECT_EQ(Detail(), pDetail);
        EXPECT_FALSE(pDetail->isMinimized());
        EXPECT_EQ(pDetail->isMaximized(), c.maximised);
        Run(ID_DETAIL_CLOSE);
    }
}

TEST_F(FrameTest, ADataPaneShownAgainGetsAtMostHalfTheRoomAndKeepsIt)
{
    OpenCatalog(Pictures(1));
    const int nWide = 400;
    // At 1000 wide, half is about 500 and the pane of 400 fits. At 560 half is about 280 and
    // limits the pane; at 1200 half is about 600, so the pane gets its 400 again.
    const struct Case {
        const char* name;
        int cxWindow; // while the pane is hidden
    } cases[] = {{"a narrower window", 560}, {"a wider window", 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nDetailDataPaneSize = nWide;
        g_bDetailDataPaneShown = 1;
        ASSERT_TRUE(Open(0));
        CDetailFrame* pDetail = Detail();
        pDetail->resize(1000, 700);
        Settle();
        ASSERT_NEAR(pDetail->GetDataView()->width(), nWide, 2);
        Run(ID_VIEW_DETAIL_DATA);
        pDetail->resize(c.cxWindow, 600);
        Settle();
        // The setting keeps the width the pane had while shown.
        EXPECT_EQ(g_nDetailDataPaneSize, nWide);
        // Measured after the resize, because the limit follows the splitter's present width and
        // not the width it had when the pane was hidden.
        const int nHalf = pDetail->m_wndDataSplitter.contentsRect().width() / 2;
        Run(ID_VIEW_DETAIL_DATA);
        // At most half (less the splitter's bar), else the width it had.
        const int nShown = pDetail->GetDataView()->width();
        EXPECT_LE(nShown, std::min(nWide, nHalf) + 2) << "half " << nHalf;
        EXPECT_GE(nShown, std::min(nWide, nHalf) - 11) << "half " << nHalf;
        // A lower bound only: the setting may stay at 400 or fall to the width now shown.
        EXPECT_GE(g_nDetailDataPaneSize, nShown - 2);
        // Hidden and shown again in the same window: the same width, for
        // either pane.
        const int nComment = pDetail->GetMultiView()->height();
        // Two cycles with exact comparisons, so that losing even one pixel at each hide and show
        // would be noticed.
        for (int i = 0; i < 2; ++i) {
            Run(ID_VIEW_DETAIL_DATA);
            Run(ID_VIEW_DETAIL_DATA);
            EXPECT_EQ(pDetail->GetDataView()->width(), nShown) << "cycle " << i;
            Run(ID_VIEW_DETAIL_COMMENT);
            Run(ID_VIEW_DETAIL_COMMENT);
            EXPECT_EQ(pDetail->GetMultiView()->height(), nComment) << "cycle " << i;
        }
        EXPECT_GE(g_nDetailDataPaneSize, nShown - 2);
        Run(ID_DETAIL_CLOSE);
    }
}

TEST_F(FrameTest, AHiddenDataPaneLeavesNoStripOnceTheFirstLayoutIsDone)
{
    OpenCatalog(Pictures(1));
    // SetUp turned the pane on, so this has to change before the window opens.
    g_bDetailDataPaneShown = 0;
    // Opened without working off the events, so the layout timer has not run.
    ASSERT_TRUE(OpenDetailWindow(&frame, hub->Doc(), 0));
    CDetailFrame* pDetail = Detail();
    ASSERT_NE(pDetail, nullptr);
    EXPECT_FALSE(pDetail->m_bLayoutDone);
    EXPECT_EQ(SendMessageTo(pDetail, UM_GET_PANE_STATE, 0, 0), 0);
    // Settle makes a fixed number of passes and could end before the timer is due, so the test
    // waits for the flag itself.
    ASSERT_TRUE(WaitUntil([pDetail] { return pDetail->m_bLayoutDone != FALSE; }));
    Settle();
    // With the data pane hidden and the comment pane shown, the answer has 1 in its high word and
    // 0 in its low word. Before the layout it was 0 altogether.
    EXPECT_EQ(SendMessageTo(pDetail, UM_GET_PANE_STATE, 0, 0), LRESULT(1) << 16);
    EXPECT_EQ(pDetail->m_nHiddenDataMargin, 0);

    // The room right of the left column: no strip, the hairline bar only,
    // as when the user hides the pane; later sizes bring no strip back.
    CSplitterWnd& splitter = pDetail->m_wndDataSplitter;
    // Measures everything right of the left pane, which is the bar plus whatever the data pane
    // still takes. It reads the widths at each call, so results before and after a resize can be
    // compared.
    const auto strip = [&splitter] { return splitter.contentsRect().width() - splitter.GetPane(0, 0)->width(); };
    const int nStrip = strip();
    EXPECT_LT(nStrip, 9);
    pDetail->resize(pDetail->width() + 120, pDetail->height());
    Settle();
    EXPECT_EQ(strip(), nStrip);
    Run(ID_VIEW_DETAIL_DATA);
    EXPECT_GT(strip(), 9);
    // Hiding by command must leave the same strip as the first layout did, so both ways of hiding
    // end in the same arrangement.
    Run(ID_VIEW_DETAIL_DATA);
    EXPECT_EQ(strip(), nStrip);
}

TEST_F(FrameTest, WindowSizesLeaveThePaneSizesTheUserChose)
{
    OpenCatalog(Pictures(1));
    g_nDetailDataPaneSize = 200;
    g_nDetailCommentPaneSize = 120;
    ASSERT_TRUE(Open(0));
    CDetailFrame* pDetail = Detail();
    // One window goes through these sizes in turn. The cramped 420 by 320 comes second, so the
    // roomy sizes after it show whether the panes return to 200 and 120.
    const struct Case {
        QSize size;
        bool roomy; // room for both panes at their sizes
    } cases[] = {{{1000, 700}, true}, {{420, 320}, false}, {{1200, 800}, true}, {{900, 650}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        pDetail->resize(c.size);
        Settle();
        // Only a drag by the user changes what is kept.
        EXPECT_EQ(g_nDetailDataPaneSize, 200);
        EXPECT_EQ(g_nDetailCommentPaneSize, 120);
        // The window's own copies must hold as well as the settings, since either could pick up a
        // size forced by the window.
        EXPECT_EQ(pDetail->m_nDataPaneWidth, 200);
        EXPECT_EQ(pDetail->m_nCommentPaneHeight, 120);
        if (c.roomy) {
            EXPECT_NEAR(pDetail->GetDataView()->width(), 200, 2);
            EXPECT_NEAR(pDetail->GetMultiView()->height(), 120, 2);
        } else {
            // In the cramped window the test limits the data pane to half the splitter and leaves
            // the comment pane's height unchecked.
            EXPECT_LE(pDetail->GetDataView()->width(), pDetail->m_wndDataSplitter.contentsRect().width() / 2);
        }
    }
}

TEST_F(FrameTest, HidingAndShowingPanesKeepsTheirSizes)
{
    OpenCatalog(Pictures(1));
    ASSERT_TRUE(Open(0));
    CDetailFrame* pDetail = Detail();
    pDetail->resize(900, 700);
    Settle();
    const int nData = pDetail->GetDataView()->width();
    // The opening width may differ from the setting by 2 pixels, but after hiding and showing the
    // pane must return to exactly the width measured here.
    EXPECT_NEAR(nData, kDefaultDetailDataPaneSize, 2);
    Run(ID_VIEW_DETAIL_DATA);
    EXPECT_FALSE(pDetail->m_bDataPaneShown);
    EXPECT_EQ(g_bDetailDataPaneShown, 0);
    // A hidden pane is recognised by a width of at most one pixel, not by its visibility.
    EXPECT_LE(pDetail->GetDataView()->width(), 1);
    Run(ID_VIEW_DETAIL_DATA);
    EXPECT_TRUE(pDetail->m_bDataPaneShown);
    EXPECT_EQ(pDetail->GetDataView()->width(), nData);

    const int nComment = pDetail->GetMultiView()->height();
    Run(ID_VIEW_DETAIL_COMMENT);
    EXPECT_LE(pDetail->GetMultiView()->height(), 1);
    Run(ID_VIEW_DETAIL_COMMENT);
    EXPECT_EQ(pDetail->GetMultiView()->height(), nComment);
}

} // namespace
