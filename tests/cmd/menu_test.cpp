// Menus built from the menu resources: items in order, key texts generated
// from the window's accelerator table, toolbar images, update handlers
// before a popup opens, the viewer-switch item, context menus.

#include "tests/cmd/cmd_fixtures.h"

#include "platform/cmd/command_ui.h"
#include "platform/cmd/cool_menu.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/idle_update.h"
#include "platform/cmd/menu.h"
#include "res/command_ids.h"
#include "res/command_resources.h"
#include "res/strings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so the Japanese expectations are compared as QString text. The
// half-width kana must stay half-width in the literals, because the comparison does not fold them
// to full width.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// What a Qt menu shows: item texts, "----" for separators.
QStringList Shown(QMenu* menu)
{
    QStringList texts;
    // actions() returns hidden and disabled entries too, so callers compare the full item list,
    // and a missing or misplaced separator shows up as a different list.
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("----") : action->text());
    return texts;
}

// The main window as the catalogue window's menu shows it: menu 129,
// keys of table 128, images of the six toolbars, and the viewer-switch item
// exchanged before "表示(&V)" opens.
class MainLikeFrame : public TestFrame {
public:
    // No command handlers are registered here. A test calls Handle() for each command it wants
    // enabled, and a command without a handler comes up greyed when its popup opens.
    explicit MainLikeFrame(CommandLog& log) : TestFrame(log, "main")
    {
        LoadAccelTable(IDR_MAINFRAME);
        m_menuManager.Install(this);
        const UINT toolbars[] = {IDR_TOOLBAR_FILE,     IDR_TOOLBAR_OPERATION,    IDR_TOOLBAR_DATABASE,
                                 IDR_TOOLBAR_SETTINGS, IDR_TOOLBAR_ADD_SELECTED, IDR_TOOLBAR_VIEWER_SWITCH};
        // The count is written by hand and must match the array above. A toolbar added there
        // without raising the 6 would not reach the manager.
        m_menuManager.LoadToolbars(toolbars, 6);
        m_menu.LoadMenu(IDR_CATALOGTYPE);
        m_menu.AttachToMenuBar(menuBar(), this);
        statusBar();
    }

    // The item is exchanged before the base call, so the base class prepares the popup with the
    // command that will be shown and not with the one just replaced.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override
    {
        // Positions in the menu bar count from 0, so 2 is the third title, after ﾌｧｲﾙ and 編集.
        // Other positions go straight to the base class.
        if (nIndex == 2) {
            // The item offers the viewer that is not current: record mode gets the file viewer,
            // the other mode the database viewer. Either branch rewrites item 0, so it does not
            // matter which command the last opening left there.
            if (m_bRecordMode)
                pPopupMenu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, ID_VIEW_FILE_VIEWER,
                                       LoadResString(IDS_VIEW_FILE_VIEWER));
            else
                pPopupMenu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, ID_VIEW_DATABASE_VIEWER,
                                       LoadResString(IDS_VIEW_DATABASE_VIEWER));
        }
        CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    }

    // Gives the Qt menu that belongs to this window for one title of the bar. The submenu is used
    // unchecked, so nIndex must name an existing popup, 0 to 6 for this menu.
    QMenu* Popup(int nIndex) { return m_menu.GetSubMenu(nIndex)->GetQMenu(this); }

    // Read only while the popup is being opened, so a test must set it before Open(); changing it
    // under an open menu has no effect until the next opening.
    bool m_bRecordMode = true;
    CCoolMenuManager m_menuManager;
    CMenu m_menu;
};

void Open(QMenu* menu)
{
    // popup() returns at once, unlike exec(), so the test can go on to inspect the menu and send
    // it keys while it is open.
    menu->popup(QPoint(20, 20));
    QApplication::processEvents();
}

void Close(QMenu* menu)
{
    // Hiding closes the menu without choosing an item, so no command is sent. The events are then
    // processed so that work queued by the closing is done before the caller checks anything.
    menu->hide();
    QApplication::processEvents();
}

TEST(Menus, CatalogueMenuHasTheResourceItemsInOrder)
{
    // No window is attached here, so the strings are the stored ones and no key text has been
    // generated from an accelerator table.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_CATALOGTYPE));
    const char* titles[] = {"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "操作(&O)", "ﾃﾞｰﾀﾍﾞｰｽ(&D)", "設定(&S)", "ﾍﾙﾌﾟ(&H)"};
    // One row for each popup, in the order of the titles. A 0 marks a separator, which takes up a
    // position and reports 0 as its item ID.
    const std::vector<std::vector<UINT>> ids = {
        {ID_RECORD_ADD_FILES, ID_RECORD_ADD_SCAN, ID_TWAIN_SELECT_SOURCE, 0, ID_RECORD_PRINT,
         ID_RECORD_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0, ID_APP_EXIT},
        {ID_RECORD_COPY, ID_RECORD_PASTE, 0, ID_RECORD_DELETE},
        {ID_VIEW_FILE_VIEWER, 0, ID_VIEW_GROUP_WINDOW, ID_VIEW_COMMENT_WINDOW},
        {ID_RECORD_SEARCH, 0, ID_RECORD_SHOW_ALL, ID_RECORD_SELECT_ALL},
        {ID_DATABASE_NEW, ID_DATABASE_OPEN, 0, ID_FILE_ADD_SELECTED},
        {ID_SETTINGS_FIELD_LABELS, ID_SETTINGS_IMAGE_FILES, 0, ID_SETTINGS_CUSTOMIZE},
        {ID_HELP_FINDER, 0, ID_APP_ABOUT},
    };
    // This has to be an ASSERT, because the loop below indexes both expectation tables with seven
    // fixed positions.
    ASSERT_EQ(menu.GetMenuItemCount(), 7u);
    for (int p = 0; p < 7; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(menu.GetMenuString(UINT(p), MF_BYPOSITION), U(titles[p]));
        CMenu* popup = menu.GetSubMenu(p);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->GetMenuItemCount(), ids[p].size());
        for (std::size_t i = 0; i < ids[p].size(); ++i)
            EXPECT_EQ(popup->GetMenuItemID(int(i)), ids[p][i]);
    }
    // Texts exactly as the resource has them, "\t" and half-width kana kept.
    EXPECT_EQ(menu.GetMenuString(ID_RECORD_ADD_FILES, MF_BYCOMMAND), U("新規取込(&N)...\tCtrl+N"));
    EXPECT_EQ(menu.GetMenuString(ID_TWAIN_SELECT_SOURCE, MF_BYCOMMAND), U("Twainﾃﾞｰﾀｿｰｽの選択(&D)..."));
    EXPECT_EQ(menu.GetMenuString(ID_RECORD_DELETE, MF_BYCOMMAND), U("ﾚｺｰﾄﾞ削除(&D)\tDelete"));
    EXPECT_EQ(menu.GetMenuString(ID_VIEW_COMMENT_WINDOW, MF_BYCOMMAND), U("ｺﾒﾝﾄｳｨﾝﾄﾞｳ(&C)\tAlt+3"));
    EXPECT_EQ(menu.GetMenuString(ID_APP_ABOUT, MF_BYCOMMAND), U("ﾊﾞｰｼﾞｮﾝ情報(Lumarion) (&A)..."));
    // A command that is in no popup gives an empty text. QString treats null and empty as equal,
    // so this does not tell the two apart.
    EXPECT_EQ(menu.GetMenuString(99999, MF_BYCOMMAND), QString());
    EXPECT_FALSE(CMenu().LoadMenu(131));
}

TEST(Menus, EveryMenuAndToolbarCommandHasItsPrompt)
{
    for (const MenuRes& menu : AllMenuResources()) {
        for (const MenuPopupRes& popup : menu.popups) {
            for (const MenuItemRes& item : popup.items) {
                // ID 0 is a separator and has no prompt to look up.
                if (item.id == 0)
                    continue;
                SCOPED_TRACE(item.id);
                // The group tree's two commands have no string of their own.
                if (item.id == ID_GROUP_NEW || item.id == ID_GROUP_DELETE)
                    EXPECT_TRUE(CommandPrompt(item.id).isEmpty());
                else
                    EXPECT_FALSE(CommandPrompt(item.id).isEmpty());
            }
        }
    }
    for (const ToolbarRes& toolbar : AllToolbarResources()) {
        for (UINT nID : toolbar.buttons) {
            if (nID == 0)
                continue;
            SCOPED_TRACE(nID);
            EXPECT_FALSE(CommandPrompt(nID).isEmpty());
            EXPECT_FALSE(CommandToolTip(nID).isEmpty());
        }
    }
    EXPECT_EQ(CommandPrompt(ID_RECORD_ADD_FILES), U("新規レコードの追加（ファイル選択）"));
    EXPECT_EQ(CommandToolTip(ID_RECORD_ADD_FILES), U("追加（ﾌｧｲﾙ）"));
    EXPECT_EQ(CommandPrompt(ID_APPLIST_EDIT), U("ｱﾌﾟﾘｹｰｼｮﾝリストの編集"));
    // The tooltip is a separate, optional part: this command has a prompt but yields an empty
    // tooltip.
    EXPECT_EQ(CommandToolTip(ID_APPLIST_EDIT), QString());
}

// Each case formats one text in place. Whatever follows the tab is cut and the table's keys are
// put there, joined by a comma, with later table entries first. So "x\tCtrl+V" for paste becomes
// "x\tShift+Insert, Ctrl+V": the old key is replaced, not added to.
TEST(Menus, KeyTextsComeFromTheTableLastEntryFirst)
{
    struct Case {
        UINT table;
        UINT command;
        const char* before;
        const char* after;
        // The expected return value says whether the table has a key for the command, not whether
        // the text changed. Print in the main table gives FALSE, yet its text still loses
        // "\tCtrl+P".
        bool found;
    };
    const Case cases[] = {
        {IDR_MAINFRAME, ID_EDIT_COPY, "ｺﾋﾟｰ", "ｺﾋﾟｰ\tCtrl+Insert, Ctrl+C", true},
        {IDR_MAINFRAME, ID_EDIT_PASTE, "x\tCtrl+V", "x\tShift+Insert, Ctrl+V", true},
        {IDR_MAINFRAME, ID_EDIT_CUT, "x", "x\tCtrl+X, Shift+Delete", true},
        {IDR_MAINFRAME, ID_EDIT_UNDO, "x", "x\tCtrl+Z, Alt+Backspace", true},
        {IDR_MAINFRAME, ID_RECORD_DELETE, "ﾚｺｰﾄﾞ削除\tDel", "ﾚｺｰﾄﾞ削除\tDelete", true},
        {IDR_MAINFRAME, ID_CONTEXT_HELP, "x", "x\tShift+F1", true},
        {IDR_MAINFRAME, ID_VIEW_DATABASE_VIEWER, "x", "x\tAlt+0", true},
        // A command without a key loses the resource's key text.
        {IDR_MAINFRAME, ID_RECORD_PRINT, "印刷(&P)...\tCtrl+P", "印刷(&P)...", false},
        // A tab that comes first is not cut.
        {IDR_MAINFRAME, ID_RECORD_PRINT, "\tx", "\tx", false},
        {IDR_DETAILFRAME, ID_RECORD_PREV, "x", "x\tPageUp", true},
        {IDR_DETAILFRAME, ID_RECORD_NEXT, "x", "x\tPageDown", true},
        {IDR_DETAILFRAME, ID_RECORD_FIRST, "x", "x\tHome", true},
        {IDR_DETAILFRAME, ID_RECORD_LAST, "x", "x\tEnd", true},
        {IDR_DETAILFRAME, ID_RECORD_DELETE_CURRENT, "x", "x\tDelete", true},
        {IDR_DETAILFRAME, ID_RECORD_PRINT, "印刷(&P)...\tCtrl+P", "印刷(&P)...\tCtrl+P", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Table and manager are new for each case, so nothing carries over. The table is declared
        // first because the manager is handed its address and must not outlive it.
        CAccelTable table;
        ASSERT_TRUE(table.Load(c.table));
        CCoolMenuManager manager;
        manager.LoadAccelerators(&table);
        QString text = U(c.before);
        EXPECT_EQ(manager.FormatAccelerator(text, c.command), c.found ? TRUE : FALSE);
        EXPECT_EQ(text, U(c.after));
    }
}

TEST(Menus, OpenPopupShowsGeneratedKeysImagesAndStates)
{
    CommandLog log;
    MainLikeFrame frame(log);
    // Only these three commands get handlers. Scanning and source selection are left out, which
    // gives the check below its example of a greyed, unhandled item.
    frame.Handle(ID_RECORD_ADD_FILES);
    frame.Handle(ID_RECORD_PRINT);
    frame.Handle(ID_APP_EXIT);
    // Print has a handler as well, so its grey state can only come from this update handler.
    frame.OnUpdateCommandUI(ID_RECORD_PRINT, [](CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); });
    frame.show();

    QMenu* file = frame.Popup(0);
    Open(file);
    // Print shows no key although other items do: table 128 has no entry for it, so formatting
    // leaves the text without a key part.
    EXPECT_EQ(Shown(file), (QStringList{U("新規取込(&N)...\tCtrl+N"), U("ｽｷｬﾅ取込(&S)...\tCtrl+S"),
                                        U("Twainﾃﾞｰﾀｿｰｽの選択(&D)..."), "----", U("印刷(&P)..."),
                                        U("印刷ﾌﾟﾚﾋﾞｭｰ(&V)"), U("ﾌﾟﾘﾝﾀの設定(&R)..."), "----",
                                        U("ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)")}));
    // Handled: enabled; disabled by its handler; handled by nobody: disabled.
    QAction* add = frame.GetCommandAction(ID_RECORD_ADD_FILES);
    // A command has one action per window, so these pointers can be fetched once and checked again
    // after the menu has closed.
    QAction* print = frame.GetCommandAction(ID_RECORD_PRINT);
    QAction* scan = frame.GetCommandAction(ID_RECORD_ADD_SCAN);
    QAction* twain = frame.GetCommandAction(ID_TWAIN_SELECT_SOURCE);
    QAction* exit = frame.GetCommandAction(ID_APP_EXIT);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(scan->isEnabled());
    EXPECT_TRUE(exit->isEnabled());
    // Images of toolbar 136 beside its commands; none for the others.
    EXPECT_TRUE(add->isIconVisibleInMenu());
    EXPECT_FALSE(add->icon().isNull());
    // Print is disabled at this point, so the image depends on the command being on a toolbar and
    // not on its state.
    EXPECT_TRUE(print->isIconVisibleInMenu());
    EXPECT_FALSE(twain->isIconVisibleInMenu());
    EXPECT_FALSE(exit->isIconVisibleInMenu());

    // Highlighting an item shows its prompt in status pane 0.
    add->hover();
    EXPECT_EQ(frame.statusBar()->currentMessage(), U("新規レコードの追加（ファイル選択）"));
    EXPECT_EQ(add->toolTip(), U("追加（ﾌｧｲﾙ）"));

    // Closed: plain items again, keys regenerated; the idle prompt returns.
    Close(file);
    EXPECT_FALSE(add->isIconVisibleInMenu());
    EXPECT_EQ(add->text(), U("新規取込(&N)...\tCtrl+N"));
    EXPECT_EQ(frame.statusBar()->currentMessage(), LoadResString(AFX_IDS_IDLEMESSAGE));

    // A mnemonic runs its item, after the menu has closed.
    Open(file);
    // N is the mnemonic of the first item, 新規取込(&N).
    QTest::keyClick(file, Qt::Key_N);
    // The command is delivered after the menu has closed, so the log is only complete after this
    // wait. The exact comparison that follows also shows that the earlier hover and close ran
    // nothing.
    AfxWaitForIdlePass();
    EXPECT_EQ(log, CommandLog{LogEntry("main", ID_RECORD_ADD_FILES)});
}

TEST(Menus, ViewerSwitchItemLeavesTheCurrentMode)
{
    CommandLog log;
    MainLikeFrame frame(log);
    // Both viewer commands are handled, so whichever one is put in the menu can be enabled and
    // chosen.
    frame.Handle(ID_VIEW_FILE_VIEWER);
    frame.Handle(ID_VIEW_DATABASE_VIEWER);
    frame.show();
    QMenu* view = frame.Popup(2);

    frame.m_bRecordMode = true;
    Open(view);
    EXPECT_EQ(Shown(view), (QStringList{U("ﾌｧｲﾙﾋﾞｭｰｱ(&F)\tAlt+1"), "----", U("ｸﾞﾙｰﾌﾟｳｨﾝﾄﾞｳ(&G)\tAlt+2"),
                                        U("ｺﾒﾝﾄｳｨﾝﾄﾞｳ(&C)\tAlt+3")}));
    // The CMenu itself must carry the exchanged ID, not just the Qt menu built from it.
    EXPECT_EQ(frame.m_menu.GetSubMenu(2)->GetMenuItemID(0), ID_VIEW_FILE_VIEWER);
    EXPECT_TRUE(frame.GetCommandAction(ID_VIEW_FILE_VIEWER)->isIconVisibleInMenu());
    Close(view);

    frame.m_bRecordMode = false;
    Open(view);
    EXPECT_EQ(Shown(view).first(), U("ﾃﾞｰﾀﾍﾞｰｽﾋﾞｭｰｱ(&D)\tAlt+0"));
    // Still four entries: the switch item, a separator and the two window items. The exchange
    // replaces item 0 and does not insert another one.
    EXPECT_EQ(view->actions().size(), 4);
    EXPECT_EQ(frame.m_menu.GetSubMenu(2)->GetMenuItemID(0), ID_VIEW_DATABASE_VIEWER);
    EXPECT_TRUE(frame.GetCommandAction(ID_VIEW_DATABASE_VIEWER)->isEnabled());
    // D is the mnemonic of the exchanged item, so the logged command proves that the new ID is
    // wired up as well as displayed.
    QTest::keyClick(view, Qt::Key_D);
    AfxWaitForIdlePass();
    EXPECT_EQ(log, CommandLog{LogEntry("main", ID_VIEW_DATABASE_VIEWER)});
}

TEST(Menus, UpdateHandlersCheckMarkAndRename)
{
    CommandLog log;
    TestFrame frame(log);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_DETAILFRAME));
    menu.AttachToMenuBar(frame.menuBar(), &frame);
    bool bDataShown = true;
    frame.Handle(ID_VIEW_DETAIL_DATA);
    frame.Handle(ID_VIEW_DETAIL_COMMENT);
    // The flag is captured by reference, so flipping it later changes what the next opening shows
    // without registering the handler again.
    frame.OnUpdateCommandUI(ID_VIEW_DETAIL_DATA, [&bDataShown](CCmdUI* pCmdUI) { pCmdUI->SetCheck(bDataShown); });
    frame.OnUpdateCommandUI(ID_VIEW_DETAIL_COMMENT, [](CCmdUI* pCmdUI) {
        pCmdUI->SetRadio(TRUE);
        pCmdUI->SetText(QStringLiteral("renamed"));
    });
    frame.show();

    QMenu* view = menu.GetSubMenu(1)->GetQMenu(&frame);
    Open(view);
    QAction* data = frame.GetCommandAction(ID_VIEW_DETAIL_DATA);
    QAction* comment = frame.GetCommandAction(ID_VIEW_DETAIL_COMMENT);
    EXPECT_TRUE(data->isCheckable());
    EXPECT_TRUE(data->isChecked());
    // A radio mark is represented by an exclusive action group, while a plain check mark only
    // makes the action checkable. The ASSERT guards the dereference on the next line.
    ASSERT_NE(comment->actionGroup(), nullptr);
    EXPECT_TRUE(comment->actionGroup()->isExclusive());
    EXPECT_TRUE(comment->isChecked());
    // No manager on this frame: the resource's key text stays.
    EXPECT_EQ(data->text(), U("ﾃﾞｰﾀｳｨﾝﾄﾞｳ(&D)\tAlt+1"));
    EXPECT_EQ(comment->text(), QStringLiteral("renamed"));
    Close(view);

    // The same popup is opened a second time to show that update handlers run at each opening and
    // that an earlier check mark is taken away again.
    bDataShown = false;
    Open(view);
    EXPECT_FALSE(data->isChecked());
    Close(view);
}

TEST(Menus, SharedMnemonicMovesToTheNextItem)
{
    CommandLog log;
    TestFrame frame(log);
    // The range covers all the small IDs used below. Without a handler the items would be greyed.
    frame.OnCommandRange(1, 0xFFFF, [&log](UINT nID) { log.push_back(LogEntry("frame", nID)); });
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 1, QStringLiteral("&Apple"));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 2, QStringLiteral("&Avocado"));
    popup.AppendMenu(MF_STRING, 3, QStringLiteral("&Banana"));
    // With MF_BYCOMMAND the 2 is a command ID, so Cherry goes in front of Avocado. The order
    // becomes Apple, separator, Cherry, Avocado, Banana, and Cherry is at position 2 because the
    // separator counts as position 1.
    popup.InsertMenu(2, MF_BYCOMMAND | MF_STRING, 4, QStringLiteral("&Cherry"));
    EXPECT_EQ(popup.GetMenuItemID(2), 4u);
    frame.show();
    QMenu* menu = popup.GetQMenu(&frame);
    Open(menu);

    // Two items share A, so the key only moves the highlight and runs nothing. Three presses go to
    // command 1, then 2, then back to 1, passing over the separator and Cherry.
    QTest::keyClick(menu, Qt::Key_A);
    EXPECT_EQ(menu->activeAction(), frame.GetCommandAction(1));
    QTest::keyClick(menu, Qt::Key_A);
    EXPECT_EQ(menu->activeAction(), frame.GetCommandAction(2));
    QTest::keyClick(menu, Qt::Key_A);
    EXPECT_EQ(menu->activeAction(), frame.GetCommandAction(1)); // wrapped around
    // The pass comes before the check, so a command sent by mistake would already have reached the
    // log.
    AfxWaitForIdlePass();
    EXPECT_TRUE(log.empty());
    // B belongs to Banana alone, so a single press runs command 3.
    QTest::keyClick(menu, Qt::Key_B);
    AfxWaitForIdlePass();
    EXPECT_EQ(log, CommandLog{LogEntry("frame", 3)});
}

TEST(Menus, ContextMenuRunsTheChosenCommandOnItsFrame)
{
    CommandLog log;
    MainLikeFrame frame(log);
    frame.Handle(ID_RECORD_ADD_FILES);
    frame.Handle(ID_VIEW_NO_THUMBNAILS);
    frame.show();

    CMenu menu;
    // The resource is a menu whose entry 0 is the popup to show, so the edits and the tracking
    // below work on that submenu and not on the loaded menu.
    ASSERT_TRUE(menu.LoadMenu(IDR_POPUP_RECORD_LIST));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // The list shows only the thumbnail entry that changes something.
    ASSERT_TRUE(popup->DeleteMenu(ID_VIEW_THUMBNAILS, MF_BYCOMMAND));
    EXPECT_EQ(popup->FindMenuItem(ID_VIEW_THUMBNAILS), -1);
    // The second deletion finds nothing and must report failure, which confirms that the first one
    // removed the only entry with this ID.
    EXPECT_FALSE(popup->DeleteMenu(ID_VIEW_THUMBNAILS, MF_BYCOMMAND));

    QStringList shown;
    // TrackPopupMenu does not return until the menu is closed, so the key press has to be queued
    // beforehand. The timer fires inside the menu's own event loop, and the item list is copied
    // there while the menu is still open.
    QTimer::singleShot(0, [&] {
        if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = Shown(open);
            QTest::keyClick(open, Qt::Key_N);
        }
    });
    // Should the menu not take the key, it is closed rather than left open.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* open = QApplication::activePopupWidget())
            open->close();
    });
    // The timer is a local object, so leaving the test stops it and it cannot close a popup of a
    // later test.
    guard.start(5000);
    EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 40, 40, &frame));
    // The command arrives after the menu call has returned.
    EXPECT_TRUE(log.empty());
    AfxWaitForIdlePass();
    EXPECT_EQ(log, CommandLog{LogEntry("main", ID_RECORD_ADD_FILES)});
    // Items nobody handles are still listed, since handling affects only their enabled state. The
    // last entry stands alone after its separator because the other thumbnail command was deleted
    // above.
    EXPECT_EQ(shown, (QStringList{U("新規ﾚｺｰﾄﾞ取込...(&N)\tCtrl+N"), "----", U("検索(&F)...\tCtrl+F"),
                                  U("全ﾚｺｰﾄﾞを表示"), U("全ﾚｺｰﾄﾞを選択"), "----", U("ﾌｨｰﾙﾄﾞﾗﾍﾞﾙ..."), "----",
                                  U("ｻﾑﾈｰﾙなし表示")}));

    // No frame to own it, or nothing in it: not shown.
    CMenu empty;
    // Each refusal is tested by itself: first an empty menu with a valid frame, then a filled
    // popup with a plain CWnd.
    empty.CreatePopupMenu();
    EXPECT_FALSE(empty.TrackPopupMenu(0, 0, 0, &frame));
    CWnd notAFrame;
    EXPECT_FALSE(popup->TrackPopupMenu(0, 0, 0, &notAFrame));
}

} // namespace
