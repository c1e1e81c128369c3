// Clicks on embedded buttons reach the main window or the detail window as
// commands, unchanged, and follow that window's command routing.

#include "tests/embtb/embtb_fixtures.h"

#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/idle_update.h"
#include "res/command_ids.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class EmbeddedToolbarRelay : public EmbeddedToolbarTest {
protected:
    void Click(QToolButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(AfxWaitForIdlePass());
    }
};

TEST_F(EmbeddedToolbarRelay, MainFrameRelayRunsTheCommandOnTheMainWindowsRoute)
{
    // The sub-item panel's button reaches the main window itself; another
    // command goes on along the route to the application object.
    m_main.Handle(ID_SUBITEM_UP);
    m_app.Handle(ID_SETTINGS_FILTERS);
    m_detail.Handle(ID_SUBITEM_UP); // not the detail window's business
    ToolbarDialog<CMainFrameRelayStatic> dialog(
        &m_main, {Button(0, ID_SUBITEM_REMOVE), Button(1, ID_SUBITEM_UP), Button(2, ID_SETTINGS_FILTERS)});
    dialog.show();
    ASSERT_TRUE(AfxWaitForIdlePass());

    Click(dialog.ButtonWidget(1));
    Click(dialog.ButtonWidget(2));
    Click(dialog.ButtonWidget(0)); // nobody handles it: nothing runs
    EXPECT_EQ(m_log, (CommandLog{LogEntry("main", ID_SUBITEM_UP), LogEntry("app", ID_SETTINGS_FILTERS)}));

    // The main window received each click as WM_COMMAND from the toolbar,
    // unchanged by the relay.
    std::vector<UINT> commands;
    for (const auto& m : m_main.m_messages) {
        if (m.message != WM_COMMAND)
            continue;
        EXPECT_EQ(HIWORD(m.wParam), 0);
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(static_cast<CWnd*>(&dialog.m_wndToolBar)));
        commands.push_back(LOWORD(m.wParam));
    }
    EXPECT_EQ(commands, (std::vector<UINT>{ID_SUBITEM_UP, ID_SETTINGS_FILTERS, ID_SUBITEM_REMOVE}));
}

TEST_F(EmbeddedToolbarRelay, ACommandItsUpdateHandlerDisablesIsNotRunThroughTheRelay)
{
    // Sent directly (no button state involved), the frame still asks the
    // update handler first, as for a menu command.
    m_main.Handle(ID_RECORD_SEARCH);
    m_main.OnUpdateCommandUI(ID_RECORD_SEARCH, [](CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); });
    CMainFrameRelayStatic relay;
    relay.SendMessage(WM_COMMAND, MAKELONG(ID_RECORD_SEARCH, 0), 0);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(EmbeddedToolbarRelay, DetailFrameRelayReachesTheDetailWindowOnlyWhileItExists)
{
    m_main.Handle(ID_BOOKMARKLIST_UP);
    m_detail.Handle(ID_BOOKMARKLIST_UP);
    m_detail.OnUpdateCommandUI(ID_BOOKMARKLIST_DOWN, [](CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); });
    m_detail.show();
    m_main.m_pDetailFrame = &m_detail;

    // The bookmark editor opens over the detail window: its buttons follow
    // the detail window's handlers and its clicks go there.
    ToolbarDialog<CDetailFrameRelayStatic> dialog(
        &m_detail, {Button(0, ID_BOOKMARKLIST_DELETE), Button(1, ID_BOOKMARKLIST_UP), Button(2, ID_BOOKMARKLIST_DOWN)});
    dialog.show();
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_EQ(dialog.m_wndToolBar.GetButtonStyle(2), TBBS_DISABLED);
    Click(dialog.ButtonWidget(1));
    EXPECT_EQ(m_log, CommandLog{LogEntry("detail", ID_BOOKMARKLIST_UP)});

    // Once the detail window has gone, what the static relays is dropped.
    m_main.m_pDetailFrame = nullptr;
    m_log.clear();
    const std::size_t nMainMessages = m_main.m_messages.size();
    Click(dialog.ButtonWidget(1));
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(dialog.m_wndToolHost.SendMessage(WM_COMMAND, MAKELONG(ID_BOOKMARKLIST_UP, 0), 0), 0);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_main.m_messages.size(), nMainMessages);
}

TEST_F(EmbeddedToolbarRelay, DetailFrameRelayWithAMainWindowThatKnowsNoDetailWindowDropsAll)
{
    // A main window that is a frame but no owner of a detail window.
    TestFrame plainMain(m_log, "plain");
    plainMain.Handle(ID_BOOKMARKLIST_UP);
    m_app.m_pMainWnd = &plainMain;
    CDetailFrameRelayStatic relay;
    EXPECT_EQ(relay.SendMessage(WM_COMMAND, MAKELONG(ID_BOOKMARKLIST_UP, 0), 0), 0);
    m_app.m_pMainWnd = nullptr;
    CMainFrameRelayStatic mainRelay;
    EXPECT_EQ(mainRelay.SendMessage(WM_COMMAND, MAKELONG(ID_BOOKMARKLIST_UP, 0), 0), 0);
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(plainMain.m_messages.empty());
    m_app.m_pMainWnd = &m_main;
}

TEST_F(EmbeddedToolbarRelay, CheckButtonsToggleAndCheckGroupButtonsTakeTurns)
{
    // The file dialog's two view buttons: a check group, details checked.
    // Nobody updates them, so what a click did stays.
    m_main.Handle(ID_OPENDLG_VIEW_SMALLICONS);
    m_main.Handle(ID_OPENDLG_VIEW_DETAILS);
    m_main.Handle(ID_RECORD_SELECT_ALL);
    ToolbarDialog<CMainFrameRelayStatic> dialog(
        &m_main, {
                     Button(1, ID_OPENDLG_VIEW_SMALLICONS, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP),
                     Button(0, ID_OPENDLG_VIEW_DETAILS, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECKGROUP),
                     Separator(),
                     Button(2, ID_RECORD_SELECT_ALL, TBSTATE_ENABLED, TBSTYLE_CHECK),
                 });
    dialog.show();
    ASSERT_TRUE(AfxWaitForIdlePass());
    CCmdUIToolBarCtrl& bar = dialog.m_wndToolBar;
    auto checked = [&bar](int i) { return (bar.GetButtonStyle(i) & TBBS_CHECKED) != 0; };

    const struct {
        int nClick;
        bool bSmall, bDetails, bCheck;
    } steps[] = {
        {0, true, false, false},  // the other group button takes the check
        {0, true, false, false},  // clicking the checked one keeps it
        {1, false, true, false},
        {3, false, true, true},   // a plain check button toggles
        {3, false, true, false},
    };
    for (const auto& s : steps) {
        Click(dialog.ButtonWidget(s.nClick));
        EXPECT_EQ(checked(0), s.bSmall);
        EXPECT_EQ(checked(1), s.bDetails);
        EXPECT_EQ(checked(3), s.bCheck);
        EXPECT_EQ(dialog.ButtonWidget(0)->isChecked(), s.bSmall);
        EXPECT_EQ(dialog.ButtonWidget(1)->isChecked(), s.bDetails);
        EXPECT_EQ(dialog.ButtonWidget(3)->isChecked(), s.bCheck);
    }
    EXPECT_EQ(m_log, (CommandLog{LogEntry("main", ID_OPENDLG_VIEW_SMALLICONS), LogEntry("main", ID_OPENDLG_VIEW_SMALLICONS),
                                 LogEntry("main", ID_OPENDLG_VIEW_DETAILS), LogEntry("main", ID_RECORD_SELECT_ALL),
                                 LogEntry("main", ID_RECORD_SELECT_ALL)}));
}

TEST_F(EmbeddedToolbarRelay, AClickWhoseDialogIsGoneBeforeDeliveryIsDropped)
{
    m_main.Handle(ID_RECORD_SEARCH);
    auto* dialog = new ToolbarDialog<CMainFrameRelayStatic>(&m_main, {Button(0, ID_RECORD_SEARCH)});
    dialog->show();
    ASSERT_TRUE(AfxWaitForIdlePass());
    QTest::mouseClick(dialog->ButtonWidget(0), Qt::LeftButton);
    delete dialog; // before the queued command is delivered
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_TRUE(m_log.empty());
}

} // namespace
