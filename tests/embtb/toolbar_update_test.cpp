// Embedded toolbar buttons follow the command-update handlers of the frame
// they lie in, in the idle pass, and keep their state where no handler
// speaks.

#include "tests/embtb/embtb_fixtures.h"

#include "platform/cmd/idle_update.h"
#include "res/command_ids.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

namespace {

using MainDialog = ToolbarDialog<CMainFrameRelayStatic>;

// Puts toolbars into a ToolbarDialog, runs idle passes and checks that the buttons take the state
// given by update handlers registered on m_main or on the toolbar itself. The handlers mostly read
// local variables by reference: a test changes the variable, then waits with AfxWaitForIdlePass,
// because the new answer reaches the button only in a pass. Results are read from the control
// through GetButtonStyle and, in several tests, from the Qt button as well, so that both stay in
// step. Indexes passed to the toolbar count separators too.
class EmbeddedToolbarUpdate : public EmbeddedToolbarTest {};

TEST_F(EmbeddedToolbarUpdate, ButtonsFollowTheMainWindowsHandlersAfterOneIdlePass)
{
    // The handlers capture these by reference, so assigning to them changes the answer of the next
    // pass without registering anything again.
    BOOL bSearch = TRUE;
    int nCheck = 0;
    m_main.OnUpdateCommandUI(ID_RECORD_SEARCH, [&bSearch](CCmdUI* pCmdUI) { pCmdUI->Enable(bSearch); });
    m_main.OnUpdateCommandUI(ID_RECORD_SHOW_ALL, [&nCheck](CCmdUI* pCmdUI) { pCmdUI->SetCheck(nCheck); });
    // The separator takes index 1, so ID_RECORD_SHOW_ALL lies at index 2 although its picture
    // number is 1.
    MainDialog dialog(&m_main, {Button(0, ID_RECORD_SEARCH), Separator(), Button(1, ID_RECORD_SHOW_ALL)});
    dialog.show();
    ASSERT_TRUE(AfxWaitForIdlePass());
    CCmdUIToolBarCtrl& bar = dialog.m_wndToolBar;
    // TBSTYLE_BUTTON is 0, so equality also proves that no state bit is set: not disabled, pressed
    // or checked.
    EXPECT_EQ(bar.GetButtonStyle(0), UINT(TBSTYLE_BUTTON));
    EXPECT_TRUE(dialog.ButtonWidget(0)->isEnabled());

    bSearch = FALSE;
    ASSERT_TRUE(AfxWaitForIdlePass());
    // GetButtonStyle carries the state in the high word with the enabled bit inverted; a greyed
    // plain button therefore reads exactly TBBS_DISABLED.
    EXPECT_EQ(bar.GetButtonStyle(0), TBBS_DISABLED);
    EXPECT_FALSE(dialog.ButtonWidget(0)->isEnabled());
    TBBUTTON record;
    ASSERT_TRUE(bar.GetButton(0, &record)); // the inverted form: set = disabled
    EXPECT_EQ(record.fsState, TBSTATE_ENABLED);
    // The qualified name bypasses the derived class's inversion, so the same greyed button reads 0
    // here and TBSTATE_ENABLED above.
    ASSERT_TRUE(bar.CToolBarCtrl::GetButton(0, &record)); // the control's own form
    EXPECT_EQ(record.fsState, 0);

    bSearch = TRUE;
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_TRUE(dialog.ButtonWidget(0)->isEnabled());

    // SetCheck: 1 checked, 2 indeterminate, 0 neither; the button becomes a
    // check button either way.
    const struct {
        int nCheck;
        UINT nStyle;
        // A Qt button has no indeterminate state of this kind, so SetCheck(2) must leave it
        // unchecked.
        bool bQtChecked;
    } cases[] = {
        {1, TBSTYLE_CHECK | TBBS_CHECKED, true},
        {2, TBSTYLE_CHECK | TBBS_INDETERMINATE, false},
        {0, TBSTYLE_CHECK, false},
    };
    // The order 1, 2, 0 makes each step clear the bit of the one before: TBBS_CHECKED must go when
    // 2 is set, and TBBS_INDETERMINATE when 0 is, while TBSTYLE_CHECK stays.
    for (const auto& c : cases) {
        nCheck = c.nCheck;
        ASSERT_TRUE(AfxWaitForIdlePass());
        EXPECT_EQ(bar.GetButtonStyle(2), c.nStyle) << "SetCheck(" << c.nCheck << ")";
        EXPECT_EQ(dialog.ButtonWidget(2)->isChecked(), c.bQtChecked) << "SetCheck(" << c.nCheck << ")";
        EXPECT_TRUE(dialog.ButtonWidget(2)->isEnabled());
    }
    // The separator took no part.
    EXPECT_EQ(bar.GetButtonStyle(1), UINT(TBSTYLE_SEP) | TBBS_DISABLED);
}

TEST_F(EmbeddedToolbarUpdate, ButtonsWithoutUpdateHandlerKeepTheirState)
{
    // ID_RECORD_SEARCH: handled by the main window but without an update
    // handler; ID_RECORD_SHOW_ALL: nobody handles it at all. A frame's own
    // toolbar would grey the second; an embedded one leaves both alone.
    m_main.Handle(ID_RECORD_SEARCH);
    // The starting states differ on purpose. Button 0 starts greyed although its command is
    // handled, so a pass that enabled handled commands by default would show up.
    MainDialog dialog(&m_main, {
                                   Button(0, ID_RECORD_SEARCH, 0),
                                   Button(1, ID_RECORD_SHOW_ALL),
                                   Button(2, ID_RECORD_SELECT_ALL, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECK),
                               });
    dialog.show();
    // Taken before the first awaited pass, as the reference for the comparison after two of them.
    const UINT before[] = {dialog.m_wndToolBar.GetButtonStyle(0), dialog.m_wndToolBar.GetButtonStyle(1),
                           dialog.m_wndToolBar.GetButtonStyle(2)};
    EXPECT_EQ(before[0], TBBS_DISABLED);
    EXPECT_EQ(before[1], UINT(TBSTYLE_BUTTON));
    EXPECT_EQ(before[2], TBSTYLE_CHECK | TBBS_CHECKED);
    ASSERT_TRUE(AfxWaitForIdlePass());
    ASSERT_TRUE(AfxWaitForIdlePass());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.m_wndToolBar.GetButtonStyle(i), before[i]) << "button " << i;
    EXPECT_FALSE(dialog.ButtonWidget(0)->isEnabled());
    EXPECT_TRUE(dialog.ButtonWidget(1)->isEnabled());
    EXPECT_TRUE(dialog.ButtonWidget(2)->isChecked());

    // Asked to, the same update disables what nobody handles.
    dialog.m_wndToolBar.UpdateButtons(&m_main, TRUE);
    // Both buttons flip here: 0 from greyed to enabled, 1 from enabled to greyed.
    EXPECT_EQ(dialog.m_wndToolBar.GetButtonStyle(0), UINT(TBSTYLE_BUTTON)); // handled: enabled
    EXPECT_EQ(dialog.m_wndToolBar.GetButtonStyle(1), TBBS_DISABLED);
}

TEST_F(EmbeddedToolbarUpdate, TheToolbarsOwnHandlerDecidesBeforeTheFrame)
{
    // The frame answers the opposite of the toolbar, so a greyed button can only come from the
    // toolbar's handler having the last word.
    m_main.OnUpdateCommandUI(ID_RECORD_SEARCH, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    MainDialog dialog(&m_main, {Button(0, ID_RECORD_SEARCH)});
    // 99 is no index of this one-button bar; reading 0 later proves that the handler ran and was
    // given the button's index.
    UINT nSeenIndex = 99;
    dialog.m_wndToolBar.OnUpdateCommandUI(ID_RECORD_SEARCH, [&nSeenIndex](CCmdUI* pCmdUI) {
        nSeenIndex = pCmdUI->m_nIndex;
        pCmdUI->Enable(FALSE);
    });
    dialog.show();
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_EQ(nSeenIndex, 0u);
    EXPECT_EQ(dialog.m_wndToolBar.GetButtonStyle(0), TBBS_DISABLED);
}

TEST_F(EmbeddedToolbarUpdate, ADisabledButtonCannotBePressedAndAHeldOneIsReleased)
{
    BOOL bEnabled = TRUE;
    m_main.Handle(ID_RECORD_SEARCH);
    m_main.Handle(ID_RECORD_SHOW_ALL);
    // Only the search command gets an update handler; the other button keeps its enabled state and
    // serves as the control at the end.
    m_main.OnUpdateCommandUI(ID_RECORD_SEARCH, [&bEnabled](CCmdUI* pCmdUI) { pCmdUI->Enable(bEnabled); });
    MainDialog dialog(&m_main, {Button(0, ID_RECORD_SEARCH), Button(1, ID_RECORD_SHOW_ALL)});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(AfxWaitForIdlePass());
    QToolButton* search = dialog.ButtonWidget(0);

    // Held down: the control reports the button pressed.
    QTest::mousePress(search, Qt::LeftButton);
    EXPECT_TRUE(search->isDown());
    EXPECT_EQ(dialog.m_wndToolBar.GetButtonStyle(0), TBBS_PRESSED);

    // Its command is disabled meanwhile: the button is greyed and let go,
    // and letting the mouse up runs nothing.
    bEnabled = FALSE;
    // The mouse button is still held at this point, so it is the pass that must release the
    // widget.
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_EQ(dialog.m_wndToolBar.GetButtonStyle(0), TBBS_DISABLED);
    EXPECT_FALSE(search->isDown());
    QTest::mouseRelease(search, Qt::LeftButton);
    QTest::mouseClick(search, Qt::LeftButton);
    // Gives a late command time to reach m_log; checked at once, the log could be empty too early.
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_TRUE(m_log.empty());

    // The other button still works.
    QTest::mouseClick(dialog.ButtonWidget(1), Qt::LeftButton);
    ASSERT_TRUE(AfxWaitForIdlePass());
    // Comparing the whole log also shows that the earlier press and click left nothing behind.
    EXPECT_EQ(m_log, CommandLog{LogEntry("main", ID_RECORD_SHOW_ALL)});
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    void Watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        m_counts[widget] = 0;
    }
    // Returning false passes the event on, so counting does not keep the widget from painting.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[watched];
        return false;
    }
    void Reset()
    {
        for (auto& [widget, count] : m_counts)
            count = 0;
    }
    // The keys are not owned. Reading an unwatched widget with [] adds it with 0, so a zero means
    // something only after Watch.
    std::map<QObject*, int> m_counts;
};

// Handling one event can post another, such as a paint request, hence several rounds.
void FlushPaints()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

TEST_F(EmbeddedToolbarUpdate, AChangeRepaintsOnlyItsButtonAndNoChangeNothing)
{
    BOOL bEnabled = FALSE;
    m_main.OnUpdateCommandUI(ID_RECORD_SHOW_ALL, [&bEnabled](CCmdUI* pCmdUI) { pCmdUI->Enable(bEnabled); });
    m_main.OnUpdateCommandUI(ID_RECORD_SEARCH, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    m_main.OnUpdateCommandUI(ID_RECORD_SELECT_ALL, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    MainDialog dialog(&m_main, {Button(0, ID_RECORD_SEARCH), Button(1, ID_RECORD_SHOW_ALL), Button(2, ID_RECORD_SELECT_ALL)});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(AfxWaitForIdlePass());
    // The paints of the first showing must be over before counting starts, or they would be taken
    // for repaints.
    FlushPaints();
    ASSERT_FALSE(dialog.ButtonWidget(1)->isEnabled());
    // The right-hand neighbour would move if enabling the middle button changed its size or laid
    // the bar out anew.
    const QRect before = dialog.ButtonWidget(2)->geometry();

    PaintCounter counter;
    for (int i = 0; i < 3; ++i)
        counter.Watch(dialog.ButtonWidget(i));

    // Passes that change nothing repaint nothing.
    ASSERT_TRUE(AfxWaitForIdlePass());
    ASSERT_TRUE(AfxWaitForIdlePass());
    FlushPaints();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(counter.m_counts[dialog.ButtonWidget(i)], 0) << "button " << i;
    // Nor do they set off further passes: the program does not spin.
    const unsigned long nPasses = AfxIdlePassCount();
    QTest::qWait(50);
    // One pass may still have been due when the count was read; a loop of passes would exceed that
    // within 50 ms.
    EXPECT_LE(AfxIdlePassCount() - nPasses, 1u);

    // Enabling the middle one repaints it alone, in its place.
    bEnabled = TRUE;
    ASSERT_TRUE(AfxWaitForIdlePass());
    FlushPaints();
    EXPECT_TRUE(dialog.ButtonWidget(1)->isEnabled());
    // How often Qt paints for one change is not fixed, so only the untouched buttons are held to
    // an exact count.
    EXPECT_GT(counter.m_counts[dialog.ButtonWidget(1)], 0);
    EXPECT_EQ(counter.m_counts[dialog.ButtonWidget(0)], 0);
    EXPECT_EQ(counter.m_counts[dialog.ButtonWidget(2)], 0);
    EXPECT_EQ(dialog.ButtonWidget(2)->geometry(), before);
}

TEST_F(EmbeddedToolbarUpdate, AModalDialogsButtonsFollowTheirFrameWhileItRuns)
{
    BOOL bEnabled = TRUE;
    m_main.OnUpdateCommandUI(ID_RECORD_SEARCH, [&bEnabled](CCmdUI* pCmdUI) { pCmdUI->Enable(bEnabled); });
    MainDialog dialog(&m_main, {Button(0, ID_RECORD_SEARCH)});
    UINT nWhileOpen = 0;
    bool bChecked = false;
    // exec() blocks until the dialog closes, so the checks run from a timer that fires inside its
    // event loop.
    QTimer::singleShot(0, &dialog, [&] {
        bEnabled = FALSE;
        // Kept for checking after exec(): a failing ASSERT_TRUE would leave the lambda before
        // accept() and the dialog would stay open.
        bChecked = AfxWaitForIdlePass();
        nWhileOpen = dialog.m_wndToolBar.GetButtonStyle(0);
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(bChecked);
    EXPECT_EQ(nWhileOpen, TBBS_DISABLED);
}

TEST_F(EmbeddedToolbarUpdate, HiddenToolbarsWaitUntilShown)
{
    int nCalls = 0;
    m_main.OnUpdateCommandUI(ID_RECORD_SEARCH, [&nCalls](CCmdUI* pCmdUI) {
        ++nCalls;
        pCmdUI->Enable(FALSE);
    });
    MainDialog dialog(&m_main, {Button(0, ID_RECORD_SEARCH)});
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_EQ(nCalls, 0);
    // The handler would grey the button, so its enabled state confirms that the hidden bar was
    // passed over.
    EXPECT_EQ(dialog.m_wndToolBar.GetButtonStyle(0), UINT(TBSTYLE_BUTTON));
    dialog.show();
    ASSERT_TRUE(AfxWaitForIdlePass());
    // Showing may bring more than one pass, so the number of calls is left open.
    EXPECT_GT(nCalls, 0);
    EXPECT_EQ(dialog.m_wndToolBar.GetButtonStyle(0), TBBS_DISABLED);
}

} // namespace
