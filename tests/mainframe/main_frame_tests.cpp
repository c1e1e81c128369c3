// The main window itself: its menus, the viewer-switch item, dropped files,
// its status bar, its size limits and what it stores and closes when it
// closes.

#include "app/main_frame.h"
#include "app/settings/settings_globals.h"
#include "data/active_frame.h"
#include "platform/cmd/idle_update.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/mainframe/mainframe_fixtures.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

using namespace mainframetest;

namespace {

// Runs the real main window against fake catalogue and detail windows and checks its menus, drops,
// status panes, closing, activation and help. Each test gets a frame of its own, loaded and shown
// after the settings were reset. The fakes write the messages they receive into the shared log and
// reply from values the test sets, so a test prepares the answers, acts on the frame and then
// reads the log. Window changes take effect once events are processed, and closed windows
// disappear only when the deferred deletions are sent as well. Window placement is checked through
// the settings globals that closing writes.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before LoadFrame, so that the frame starts from the reset settings and not
        // from what an earlier test left behind.
        ResetSettings();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a
        // loaded frame.
        ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME));
        frame.show();
        QApplication::processEvents();
    }

    // Returns the titles in menu bar order with their "&" mnemonics, so a comparison covers order
    // and access keys too.
    QStringList MenuBarTitles()
    {
        QStringList titles;
        for (QAction* pAction : frame.menuBar()->actions())
            titles << pAction->text();
        return titles;
    }

    // nIndex must name an existing entry, because value() gives null beyond the end and menu() is
    // called on the result. An entry without a popup gives null.
    QMenu* MenuBarPopup(int nIndex)
    {
        return frame.menuBar()->actions().value(nIndex)->menu();
    }

    CMainFrame frame;
    MessageLog log;
};

// Positions depend on which of the two bars is shown: index 2 is the operation menu here, but the
// view menu once a catalogue window is active.
const QStringList kMainMenuTitles = {"ﾌｧｲﾙ(&F)", "編集(&E)", "操作(&O)", "ﾃﾞｰﾀﾍﾞｰｽ(&D)", "設定(&S)", "ﾍﾙﾌﾟ(&H)"};
const QStringList kCatalogMenuTitles = {"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "操作(&O)",
                                        "ﾃﾞｰﾀﾍﾞｰｽ(&D)", "設定(&S)", "ﾍﾙﾌﾟ(&H)"};

TEST_F(MainFrameTest, MenuBarFollowsWhetherACatalogueWindowIsActive)
{
    EXPECT_EQ(MenuBarTitles(), kMainMenuTitles);
    EXPECT_EQ(frame.GetShownMenu()->GetResourceID(), UINT(IDR_MAINFRAME));

    // QPointer turns null when the window is destroyed, which is how the test sees later that
    // closing also deleted it.
    QPointer<FakeCatalogFrame> catalog = AddCatalogWindow(frame, log);
    EXPECT_EQ(frame.MDIGetActive(), catalog.data());
    EXPECT_EQ(MenuBarTitles(), kCatalogMenuTitles);
    EXPECT_EQ(frame.GetShownMenu()->GetResourceID(), UINT(IDR_CATALOGTYPE));

    catalog->close();
    // processEvents() does not run deferred deletions when no event loop is running, so they are
    // sent explicitly. Without this the catalogue window would still exist at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(catalog.isNull());
    EXPECT_EQ(frame.MDIGetActive(), nullptr);
    EXPECT_EQ(MenuBarTitles(), kMainMenuTitles);
}

TEST_F(MainFrameTest, ViewMenuOffersTheSwitchToTheOtherMode)
{
    FakeCatalogFrame* catalog = AddCatalogWindow(frame, log);
    struct Case {
        LRESULT nCatalogueMode;
        UINT nExpectedID;
        const char* pszExpectedText;
    };
    // The item names the mode to switch to, not the current one: answer 1 (catalogue mode) must
    // offer the file viewer, and answer 0 the database viewer. The third row repeats the first, to
    // show that the item also changes back.
    const Case cases[] = {
        {1, ID_VIEW_FILE_VIEWER, "ﾌｧｲﾙﾋﾞｭｰｱ(&F)\tAlt+1"},
        {0, ID_VIEW_DATABASE_VIEWER, "ﾃﾞｰﾀﾍﾞｰｽﾋﾞｭｰｱ(&D)\tAlt+0"},
        {1, ID_VIEW_FILE_VIEWER, "ﾌｧｲﾙﾋﾞｭｰｱ(&F)\tAlt+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszExpectedText);
        // Sets what the fake replies when the frame asks for its mode.
        catalog->answers[UM_IS_CATALOGUE_MODE] = c.nCatalogueMode;
        // Cleared right before the popup opens, so that the first entry below comes from opening
        // it and not from activating the window.
        log.clear();
        QMenu* pView = MenuBarPopup(2);
        ASSERT_NE(pView, nullptr);
        // popup() returns at once, where exec() would block the test until the menu closes.
        pView->popup(QPoint(10, 10));
        QApplication::processEvents();
        // The catalogue window was asked which mode it shows.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front().message, UM_IS_CATALOGUE_MODE);
        // The switch is the first item of the view menu, and its command id travels in the
        // action's data.
        QAction* pFirst = pView->actions().value(0);
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(pFirst->data().toUInt(), c.nExpectedID);
        EXPECT_EQ(pFirst->text(), QString::fromUtf8(c.pszExpectedText));
        // The popup has to be hidden, or the next round would not open it afresh and the item
        // would not be brought up to date.
        pView->hide();
        QApplication::processEvents();
    }
    // Only the view popup asks.
    log.clear();
    QMenu* pFile = MenuBarPopup(0);
    pFile->popup(QPoint(10, 10));
    QApplication::processEvents();
    pFile->hide();
    QApplication::processEvents();
    for (const Received& r : log)
        EXPECT_NE(r.message, UM_IS_CATALOGUE_MODE);
}

// Drops data on the middle of the window the way the window system does:
// the drag enters the window, then is released there. Returns whether the
// drop was taken.
bool DropOnWindow(QWidget& window, QMimeData& data)
{
    // The native window exists only once the widget has been created on screen, so a window that
    // was never shown takes no drop.
    QWindow* pWindow = window.windowHandle();
    if (!pWindow)
        return false;
    const QPointF point(window.width() / 2.0, window.height() / 2.0);
    // The events go to the native window, so Qt picks the receiving widget under the point itself.
    // The enter event has to come first because that is when Qt settles on the drag's target; a
    // drop without it finds none.
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWindow, &enter);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWindow, &drop);
    return drop.isAccepted();
}

TEST_F(MainFrameTest, DroppedFilesReachTheCatalogueWindowInOneMessageInOrder)
{
    frame.DragAcceptFiles(TRUE);
    EXPECT_TRUE(frame.acceptDrops());
    FakeCatalogFrame* catalog = AddCatalogWindow(frame, log);
    const QStringList files = {QStringLiteral("/data/b picture.JPG"), QStringLiteral("/data/a.wav"),
                               QStringLiteral("/data/写真/c.bmp")};
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    // Placed between two files, so the test also shows that skipping an address neither ends the
    // list nor disturbs the order of the files after it.
    urls.insert(1, QUrl(QStringLiteral("https://example.org/x.jpg"))); // not a file: left out
    data.setUrls(urls);

    EXPECT_TRUE(DropOnWindow(frame, data));

    // Three files make one message, not three.
    EXPECT_EQ(catalog->nAddFilesMessages, 1);
    EXPECT_EQ(catalog->lstAddedFiles, files);
}

TEST_F(MainFrameTest, FilesDroppedWithoutACatalogueWindowAreNotRegistered)
{
    frame.DragAcceptFiles(TRUE);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/a.jpg"))});
    // Whether the frame takes the drop is left open; only the log is checked.
    DropOnWindow(frame, data);
    EXPECT_TRUE(log.empty());
}

TEST_F(MainFrameTest, WindowCannotBeMadeSmallerThan640By480)
{
    EXPECT_EQ(frame.minimumSize(), QSize(640, 480));
    // Qt raises a requested size to the minimum, so 300 by 200 must end up as at least 640 by 480.
    frame.resize(300, 200);
    QApplication::processEvents();
    EXPECT_GE(frame.width(), 640);
    EXPECT_GE(frame.height(), 480);
}

TEST_F(MainFrameTest, StatusBarHasItsEightPanesAndTheTwoCountLayouts)
{
    CProgressStatusBar& bar = frame.m_wndStatusBar;
    // QMainWindow::statusBar() creates a bar of its own if none was set. Comparing addresses
    // proves that the frame's member is the one in use.
    EXPECT_EQ(frame.statusBar(), &bar);
    ASSERT_EQ(bar.GetCount(), 8);
    // The first four panes start with id 0. Panes 1 to 3 get ids of their own only from the layout
    // functions below, so this check has to come before them.
    const UINT ids[] = {0, 0, 0, 0, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bar.GetItemID(i), ids[i]) << i;
    // Offscreen the window system tells no lock states: the lock panes stay empty.
    AfxWaitForIdlePass();
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(bar.GetPaneText(i), QString()) << i;

    struct Layout {
        void (CMainFrame::*pfnSet)();
        int widths[3];
    };
    // The widths belong to panes 1 to 3. The even layout is applied on top of the wide one, so it
    // has to replace the earlier widths: pane 1 goes from 150 to 140 and pane 3 from 125 to 140.
    const Layout layouts[] = {{&CMainFrame::SetStatusPanesWide, {150, 140, 125}},
                              {&CMainFrame::SetStatusPanesEven, {140, 140, 140}}};
    for (const Layout& layout : layouts) {
        (frame.*layout.pfnSet)();
        // Pane i carries the id ID_INDICATOR_STATUS1 + i - 1, so the three ids must stay
        // consecutive. For i = 2 that is ID_INDICATOR_STATUS1 + 1, with the width at index 1.
        for (int i = 1; i <= 3; ++i) {
            UINT nID = 0;
            UINT nStyle = 0;
            int cxWidth = 0;
            bar.GetPaneInfo(i, nID, nStyle, cxWidth);
            EXPECT_EQ(nID, UINT(ID_INDICATOR_STATUS1 + i - 1));
            EXPECT_EQ(nStyle, SBPS_NORMAL);
            EXPECT_EQ(cxWidth, layout.widths[i - 1]);
            // The same pairing looked up the other way, from id to pane.
            EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_STATUS1 + i - 1), i);
        }
    }
    // The count panes take texts of their own.
    bar.SetPaneText(2, QStringLiteral("選択 3"));
    EXPECT_EQ(bar.GetPaneText(2), QStringLiteral("選択 3"));
}

TEST_F(MainFrameTest, ClosingStoresThePlacementClosesDetailThenCatalogueAndEndsTheFrame)
{
    // A position the frame will not have, so the comparison at the end fails if closing stores
    // nothing.
    g_ptMainTopLeft = QPoint(-1, -1);
    frame.setGeometry(QRect(40, 30, 900, 700));
    QApplication::processEvents();
    QPointer<FakeCatalogFrame> catalog = AddCatalogWindow(frame, log);
    // Lives on the stack although the frame is its parent. It is destroyed when the test body
    // ends, before the fixture's frame, and so takes itself off the frame's child list in time.
    FakeDetailFrame detail(log, &frame);
    detail.show();
    // The frame knows its detail window only through this pointer and the flag below, so the test
    // sets both by hand in place of opening a real one.
    frame.m_pDetailFrame = &detail;
    frame.m_bDetailOpen = TRUE;
    QSignalSpy closed(&frame, &CMainFrame::frameClosed);

    EXPECT_TRUE(frame.close());

    EXPECT_EQ(detail.nCloses, 1);
    // The detail window must be closed while the main window is still on screen, not after it has
    // been hidden.
    EXPECT_TRUE(detail.bMainStillVisibleAtClose);
    // The pointer has to be cleared on closing, so that the frame does not keep the address of a
    // window that is gone.
    EXPECT_EQ(frame.m_pDetailFrame, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(catalog.isNull());
    EXPECT_EQ(closed.count(), 1);
    // frameGeometry() includes the decorations, unlike the geometry set above, so position and
    // size are both stored as outer values.
    EXPECT_EQ(g_ptMainTopLeft, frame.frameGeometry().topLeft());
    EXPECT_EQ(g_sizeMain, frame.frameGeometry().size());
    EXPECT_GE(g_sizeMain.width(), 900); // the outer size, decorations included
    EXPECT_EQ(g_bMainZoomed, 0);
}

TEST_F(MainFrameTest, ClosingWhileMaximisedStoresTheFlagAndTheMaximisedRectangle)
{
    frame.showMaximized();
    QApplication::processEvents();
    // On a platform that ignored the request, the checks below would say nothing about a maximised
    // window, so the test stops here.
    ASSERT_TRUE(frame.isMaximized());
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(g_bMainZoomed, 1);
    EXPECT_EQ(g_ptMainTopLeft, frame.frameGeometry().topLeft());
    EXPECT_EQ(g_sizeMain, frame.frameGeometry().size());
}

TEST_F(MainFrameTest, ClosingWhileMinimisedKeepsTheStoredPlacement)
{
    // Set after the frame is up, so that only closing could change them. The flag is 1 because an
    // ordinary close stores 0, which would show up as a difference.
    g_ptMainTopLeft = QPoint(11, 22);
    g_sizeMain = QSize(800, 600);
    g_bMainZoomed = 1;
    frame.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(frame.isMinimized());
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(g_ptMainTopLeft, QPoint(11, 22));
    EXPECT_EQ(g_sizeMain, QSize(800, 600));
    EXPECT_EQ(g_bMainZoomed, 1);
}

TEST_F(MainFrameTest, CatalogueWindowThatRefusesToCloseKeepsTheProgramRunning)
{
    FakeCatalogFrame* catalog = AddCatalogWindow(frame, log);
    catalog->bRefuseClose = true;
    QSignalSpy closed(&frame, &CMainFrame::frameClosed);
    // A refusal by the child window has to reach the caller: close() returns false, the frame
    // stays visible and frameClosed is not emitted.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(closed.count(), 0);
    catalog->bRefuseClose = false;
}

TEST_F(MainFrameTest, MainWindowsKeysServeTheCatalogueWindow)
{
    FakeCatalogFrame* catalog = AddCatalogWindow(frame, log);
    int nAddFiles = 0;
    // Only the catalogue window has this handler, so the count rises only if the command reaches
    // it.
    catalog->OnCommand(ID_RECORD_ADD_FILES, [&nAddFiles] { ++nAddFiles; });
    auto* pPane = new QWidget;
    pPane->setFocusPolicy(Qt::StrongFocus);
    catalog->setWidget(pPane);
    pPane->setFocus();
    QApplication::processEvents();

    // The key goes to a pane inside the catalogue window, yet the shortcut belongs to the main
    // window. It has to become the command there and travel back to the active catalogue window,
    // exactly once.
    QTest::keyClick(pPane, Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(nAddFiles, 1);
}

TEST_F(MainFrameTest, ActiveCatalogueWindowIsFoundWithoutKnowingTheWindows)
{
    // The main window alone does not count: without a catalogue window the answer is null.
    EXPECT_EQ(GetActiveCatalogFrame(), nullptr);
    FakeCatalogFrame* catalog = AddCatalogWindow(frame, log);
    EXPECT_EQ(GetActiveCatalogFrame(), catalog);
}

TEST_F(MainFrameTest, BringingToFrontRestoresAndActivatesTheLastActivePopup)
{
    // Maximised before it is minimised, so that there is a state to return to; restoring to normal
    // size would fail the check below.
    frame.showMaximized();
    QApplication::processEvents();
    QDialog dialog(&frame);
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    // The rest depends on the dialog having been the active window, because that is what makes it
    // the last active popup.
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
    frame.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(frame.isMinimized());

    frame.BringToFront();
    QApplication::processEvents();

    EXPECT_FALSE(frame.isMinimized());
    EXPECT_TRUE(frame.isMaximized()); // restored to the state it had
    EXPECT_EQ(frame.GetLastActivePopup(), &dialog);
    EXPECT_EQ(QApplication::activeWindow(), &dialog);

    dialog.close();
    QApplication::processEvents();
    // With no popup left, the frame itself is the answer, as with the Windows function of that
    // name.
    EXPECT_EQ(frame.GetLastActivePopup(), &frame);
}

// Receives the URLs that the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by its name through the meta-object system. It must therefore
    // stay a slot named "open" that takes a QUrl, and the class needs Q_OBJECT and the moc include
    // at the end.
    void open(const QUrl& url) { urls << url; }
};

TEST_F(MainFrameTest, HelpCommandsOpenTheHelpPageInTheBrowser)
{
    UrlCatcher catcher;
    // Takes over the "file" scheme, so that opening the page calls the catcher and starts no
    // browser.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    for (UINT nID : {ID_HELP_FINDER, ID_HELP, ID_CONTEXT_HELP, ID_DEFAULT_HELP})
        EXPECT_TRUE(frame.ExecuteCommand(nID)) << nID;
    // The handler refers to the local catcher and applies to the whole process, so it has to go
    // before the test ends. The next test relies on no handler being set.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    ASSERT_EQ(catcher.urls.size(), 4);
    const QString path = catcher.urls.front().toLocalFile();
    // The page must lie in the private folder of the tests, not in an installed place.
    EXPECT_TRUE(path.startsWith(testenv::Root())) << path.toStdString();
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(QStringLiteral("<h1>Lumarion</h1>")));
}

// With no browser to start (the offscreen platform opens no address), the
// page shows in the program's own window, one for every help command.
TEST_F(MainFrameTest, HelpWithoutABrowserShowsThePageInTheProgramsOwnWindow)
{
    UiRecorder ui;
    for (UINT nID : {ID_HELP_FINDER, ID_HELP, ID_CONTEXT_HELP, ID_DEFAULT_HELP})
        EXPECT_TRUE(frame.ExecuteCommand(nID)) << nID;
    QApplication::processEvents();
    // Falling back to the own window counts as success, so no beep may sound.
    EXPECT_TRUE(ui.beeps.empty());

    const QList<QTextBrowser*> windows = frame.findChildren<QTextBrowser*>();
    // Four commands, one window: later commands must reuse the one that the first opened.
    ASSERT_EQ(windows.size(), 1);
    QTextBrowser* pWindow = windows.front();
    // It is a child of the frame for ownership, but still a top-level window and not a part of the
    // frame's area.
    EXPECT_TRUE(pWindow->isWindow());
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_EQ(pWindow->windowTitle(), QStringLiteral("Lumarion"));
    EXPECT_TRUE(pWindow->toPlainText().contains(QStringLiteral("ヘルプは現在作成中です。")))
        << pWindow->toPlainText().toStdString();
    EXPECT_TRUE(pWindow->source().toLocalFile().startsWith(testenv::Root()));

    // Closing it frees it.
    QPointer<QTextBrowser> pGuard(pWindow);
    pWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pGuard.isNull());
}

} // namespace

#include "main_frame_tests.moc"
