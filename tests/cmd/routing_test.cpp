// Command routing: active view, frame, application; MDI children first;
// the "nobody handles it: disabled" rule; update handlers that forbid a
// command.

#include "tests/cmd/cmd_fixtures.h"

#include "platform/cmd/cmd_messages.h"
#include "res/command_ids.h"
#include "res/strings.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks who runs a command when several objects could: views, frames and an application get
// handlers that write to one shared CommandLog, and commands are then sent through the frame.
// CTestCmdUI::DoUpdate asks whether a command is available, ExecuteCommand runs it, and the log
// shows which handler was reached. The route is set up first, through SetActiveView, SetMdiArea or
// the keyboard focus, because a view is asked when it is the active one.
struct RouteCase {
    const char* name;
    bool view;
    bool frame;
    bool app;
    const char* expected; // who runs it, "" for nobody
};

// Each row switches the three handlers on or off separately. For "frame and app" the view is still
// active but has no handler, so the frame runs the command and the application is not reached.
TEST(CommandRouting, ViewThenFrameThenApplication)
{
    const RouteCase cases[] = {
        {"all three", true, true, true, "view"},
        {"frame and app", false, true, true, "frame"},
        {"view and app", true, false, true, "view"},
        {"app only", false, false, true, "app"},
        {"nobody", false, false, false, ""},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLog log;
        TestApp app(log);
        TestFrame frame(log);
        auto* view = new TestView(log, "view", &frame);
        frame.setCentralWidget(view);
        frame.SetActiveView(view);
        if (c.view)
            view->Handle(ID_RECORD_SEARCH);
        if (c.frame)
            frame.Handle(ID_RECORD_SEARCH);
        if (c.app)
            app.Handle(ID_RECORD_SEARCH);

        CTestCmdUI state;
        state.m_nID = ID_RECORD_SEARCH;
        // TRUE asks for disabling when no handler is found: the first four rows stay enabled
        // through their command handler alone, the last ends disabled.
        state.DoUpdate(&frame, TRUE);
        EXPECT_EQ(state.m_bEnabled, *c.expected ? TRUE : FALSE);

        EXPECT_EQ(frame.ExecuteCommand(ID_RECORD_SEARCH), *c.expected ? TRUE : FALSE);
        if (*c.expected)
            EXPECT_EQ(log, CommandLog{LogEntry(c.expected, ID_RECORD_SEARCH)});
        else
            EXPECT_TRUE(log.empty());
    }
}

TEST(CommandRouting, UpdateHandlersDecideAndCanPassOn)
{
    CommandLog log;
    TestApp app(log);
    TestFrame frame(log);
    auto* view = new TestView(log, "view", &frame);
    frame.setCentralWidget(view);
    frame.SetActiveView(view);
    frame.Handle(ID_RECORD_DELETE);

    // The view forbids what the frame would do: nothing runs, and the key,
    // menu or button that asks is refused.
    view->OnUpdateCommandUI(ID_RECORD_DELETE, [](CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); });
    CTestCmdUI state;
    state.m_nID = ID_RECORD_DELETE;
    // TRUE here means that an update handler answered, not that the command is enabled.
    EXPECT_TRUE(state.DoUpdate(&frame, TRUE));
    EXPECT_FALSE(state.m_bEnabled);
    // Running asks the update handlers first, so the frame's handler is held back although it
    // exists.
    EXPECT_FALSE(frame.ExecuteCommand(ID_RECORD_DELETE));
    EXPECT_TRUE(log.empty());

    // A handler that passes the decision on: the frame's own handler decides.
    view->OnUpdateCommandUI(ID_RECORD_DELETE, [](CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); });
    // The check mark is the trace of this handler: the view's handler sets none, so 1 in m_nCheck
    // proves the query went on to the frame.
    frame.OnUpdateCommandUI(ID_RECORD_DELETE, [](CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); });
    CTestCmdUI passed;
    passed.m_nID = ID_RECORD_DELETE;
    EXPECT_TRUE(passed.DoUpdate(&frame, TRUE));
    EXPECT_EQ(passed.m_nCheck, 1);
    EXPECT_TRUE(passed.m_bEnabled);
    EXPECT_TRUE(frame.ExecuteCommand(ID_RECORD_DELETE));
    EXPECT_EQ(log, CommandLog{LogEntry("frame", ID_RECORD_DELETE)});

    // Without the disable rule, a command nobody handles keeps its state.
    CTestCmdUI untouched;
    untouched.m_nID = ID_RECORD_PRINT;
    EXPECT_FALSE(untouched.DoUpdate(&frame, FALSE));
    EXPECT_FALSE(untouched.m_bEnableChanged);
    CTestCmdUI disabled;
    disabled.m_nID = ID_RECORD_PRINT;
    // The result is still FALSE, since disabling by default does not count as handling;
    // m_bEnableChanged tells this case from the one above.
    EXPECT_FALSE(disabled.DoUpdate(&frame, TRUE));
    EXPECT_TRUE(disabled.m_bEnableChanged);
    EXPECT_FALSE(disabled.m_bEnabled);
}

TEST(CommandRouting, RangesAndExactIds)
{
    CommandLog log;
    TestFrame frame(log);
    // Both ends belong to the range, which makes 30 ids: offset 29 runs and offset 30 is nobody's.
    frame.OnCommandRange(ID_SORT_ASCEND_FIRST, ID_SORT_ASCEND_FIRST + 29,
                         [&log](UINT nID) { log.push_back(LogEntry("range", nID)); });
    // Offset 5 also lies inside the range, and the exact id has to win over the range entered
    // before it.
    frame.Handle(ID_SORT_ASCEND_FIRST + 5);
    // One handler serves all 30 ids, so it reads m_nID to tell which it is asked about: offset 3
    // gets check 1, offset 4 gets 0.
    frame.OnUpdateCommandUIRange(ID_SORT_ASCEND_FIRST, ID_SORT_ASCEND_FIRST + 29,
                                 [](CCmdUI* pCmdUI) { pCmdUI->SetCheck(pCmdUI->m_nID == ID_SORT_ASCEND_FIRST + 3); });

    EXPECT_TRUE(frame.ExecuteCommand(ID_SORT_ASCEND_FIRST + 29));
    EXPECT_TRUE(frame.ExecuteCommand(ID_SORT_ASCEND_FIRST + 5));
    EXPECT_FALSE(frame.ExecuteCommand(ID_SORT_ASCEND_FIRST + 30));
    EXPECT_EQ(log, (CommandLog{LogEntry("range", ID_SORT_ASCEND_FIRST + 29),
                               LogEntry("frame", ID_SORT_ASCEND_FIRST + 5)}));

    CTestCmdUI checked, unchecked;
    checked.m_nID = ID_SORT_ASCEND_FIRST + 3;
    unchecked.m_nID = ID_SORT_ASCEND_FIRST + 4;
    checked.DoUpdate(&frame, TRUE);
    unchecked.DoUpdate(&frame, TRUE);
    EXPECT_EQ(checked.m_nCheck, 1);
    EXPECT_EQ(unchecked.m_nCheck, 0);
}

// The active child's route (its main view, its active view, itself, the
// application) comes before the main window's own handlers.
TEST(CommandRouting, MdiChildFirstThenMainWindow)
{
    CommandLog log;
    TestApp app(log);
    TestMDIFrame main(log);
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.SetMdiArea(area);
    auto* child = new TestChildFrame(log);
    auto* mainView = new TestView(log, "mainview", child);
    child->setWidget(mainView);
    // Names the child's main view, which the route asks before the child itself.
    child->m_pFirstView = mainView;
    area->addSubWindow(child);
    main.show();
    child->show();
    area->setActiveSubWindow(child);
    ASSERT_EQ(main.MDIGetActive(), child);

    // The ids overlap so that one step of the route has to beat another: search is on the view and
    // the child, adding on the child and the main window. The last two have one handler each,
    // reached because nobody earlier takes them.
    mainView->Handle(ID_RECORD_SEARCH);
    child->Handle(ID_RECORD_SEARCH);
    child->Handle(ID_FILE_ADD_SELECTED);
    main.Handle(ID_FILE_ADD_SELECTED);
    main.Handle(ID_SUBITEM_UP);
    app.Handle(ID_APP_ABOUT);

    for (UINT nID : {ID_RECORD_SEARCH, ID_FILE_ADD_SELECTED, ID_SUBITEM_UP, ID_APP_ABOUT})
        EXPECT_TRUE(main.ExecuteCommand(nID));
    EXPECT_EQ(log, (CommandLog{LogEntry("mainview", ID_RECORD_SEARCH), LogEntry("child", ID_FILE_ADD_SELECTED),
                               LogEntry("main", ID_SUBITEM_UP), LogEntry("app", ID_APP_ABOUT)}));

    // With the child gone, its commands are nobody's.
    delete child;
    log.clear();
    EXPECT_EQ(main.MDIGetActive(), nullptr);
    EXPECT_FALSE(main.ExecuteCommand(ID_RECORD_SEARCH));
    EXPECT_TRUE(main.ExecuteCommand(ID_FILE_ADD_SELECTED));
    EXPECT_EQ(log, CommandLog{LogEntry("main", ID_FILE_ADD_SELECTED)});
}

TEST(CommandRouting, ActiveViewFollowsTheFocus)
{
    CommandLog log;
    TestFrame frame(log);
    auto* central = new QWidget(&frame);
    auto* left = new TestView(log, "left", central);
    auto* right = new TestView(log, "right", central);
    left->setGeometry(0, 0, 100, 100);
    right->setGeometry(100, 0, 100, 100);
    frame.setCentralWidget(central);
    left->Handle(ID_RECORD_SHOW_ALL);
    right->Handle(ID_RECORD_SHOW_ALL);
    frame.show();
    frame.activateWindow();
    // Qt gives a widget the focus only in the active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    right->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(frame.GetActiveView(), right);
    frame.ExecuteCommand(ID_RECORD_SHOW_ALL);
    left->setFocus();
    QApplication::processEvents();
    frame.ExecuteCommand(ID_RECORD_SHOW_ALL);
    EXPECT_EQ(log, (CommandLog{LogEntry("right", ID_RECORD_SHOW_ALL), LogEntry("left", ID_RECORD_SHOW_ALL)}));

    // A destroyed view is no longer asked.
    delete left;
    // Null, not the surviving right view: the frame neither keeps a dangling pointer nor picks a
    // replacement by itself.
    EXPECT_EQ(frame.GetActiveView(), nullptr);
}

TEST(CommandRouting, WindowMessagesRunCommandsAndSetThePrompt)
{
    CommandLog log;
    TestFrame frame(log);
    frame.Handle(ID_SUBITEM_DOWN);
    frame.statusBar();

    // Embedded toolbars reach their frame this way.
    EXPECT_EQ(frame.SendMessage(WM_COMMAND, MAKELONG(WORD(ID_SUBITEM_DOWN), 0), 0), 0);
    EXPECT_EQ(log, CommandLog{LogEntry("frame", ID_SUBITEM_DOWN)});

    frame.SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    EXPECT_EQ(frame.statusBar()->currentMessage(), LoadResString(AFX_IDS_IDLEMESSAGE));
    // The literal backs up the check above, where a string missing on both sides would compare
    // equal.
    EXPECT_EQ(frame.statusBar()->currentMessage(), QString::fromUtf8("ﾚﾃﾞｨ"));
}

TEST(CommandRouting, HandlerMayDestroyItsFrame)
{
    CommandLog log;
    auto* frame = new TestFrame(log);
    QPointer<QWidget> alive(frame);
    auto* child = new QWidget(frame);
    frame->setCentralWidget(child);
    // Logs before deleting, because the frame may own this closure and its captures would go with
    // it.
    frame->OnCommand(ID_DETAIL_CLOSE, [frame, &log] {
        log.push_back("closing");
        delete frame;
    });
    EXPECT_EQ(CFrameWnd::FromWidget(child), frame);
    // After the handler returns the frame is gone, so ExecuteCommand has to deliver TRUE without
    // touching any member of it.
    EXPECT_TRUE(frame->ExecuteCommand(ID_DETAIL_CLOSE));
    EXPECT_EQ(log, CommandLog{"closing"});
    EXPECT_TRUE(alive.isNull());
}

} // namespace
