// The program after a real start in this process, with the real catalogue
// window on the default catalogue: its menu bar and status bar, and a
// picture of the main window left in the build folder.

#include "app/lumarion_app.h"
#include "app/main_frame.h"
#include "app/settings/settings_globals.h"
#include "catalog/catalog_window.h"
#include "platform/cmd/idle_update.h"
#include "res/command_ids.h"
#include "tests/mainframe/mainframe_fixtures.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

TEST(Screenshot, MainWindowAfterStartUpShowsTheCatalogueMenuAndTheStatusPanes)
{
    const QString database = mainframetest::WriteDefaultCatalogue();
    ASSERT_FALSE(database.isEmpty());

    UiRecorder ui;
    CLumarionApp app;
    app.m_fnFindAssociatedApp = [](const QString&) { return QString(); };
    DWORD dwNow = 1000;
    app.m_fnTickCount = [&dwNow] { return dwNow; };
    app.m_fnOpenCatalogWindow = [](CMainFrame* pMainFrame) { return OpenCatalogWindow(pMainFrame) != nullptr; };
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(g_strDatabasePath, database);

    // The splash's time is up at the next idle pass.
    dwNow += 2001;
    QTRY_VERIFY_WITH_TIMEOUT(app.m_dlgSplash.GetSafeHwnd() == nullptr, 20000);
    auto* pFrame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->isVisible());
    ASSERT_NE(pFrame->MDIGetActive(), nullptr);
    AfxWaitForIdlePass();

    const QStringList titles = {"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "操作(&O)",
                                "ﾃﾞｰﾀﾍﾞｰｽ(&D)", "設定(&S)", "ﾍﾙﾌﾟ(&H)"};
    QStringList shown;
    for (QAction* pAction : pFrame->menuBar()->actions()) {
        EXPECT_NE(pAction->menu(), nullptr) << pAction->text().toStdString();
        shown << pAction->text();
    }
    EXPECT_EQ(shown, titles);

    CProgressStatusBar& bar = pFrame->m_wndStatusBar;
    EXPECT_TRUE(bar.isVisible());
    ASSERT_EQ(bar.GetCount(), 8);
    EXPECT_EQ(bar.GetItemID(4), UINT(ID_INDICATOR_KANA));
    EXPECT_EQ(bar.GetItemID(7), UINT(ID_INDICATOR_SCRL));
    EXPECT_FALSE(bar.m_wndProgress.isVisible());

    const QPixmap picture = pFrame->grab();
    ASSERT_FALSE(picture.isNull());
    const QString out = testenv::BinaryDir() + "/tests/mainframe/main_window.png";
    EXPECT_TRUE(picture.save(out)) << out.toStdString();
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join("\n").toStdString();

    ASSERT_TRUE(pFrame->close());
    app.ExitInstance();
}

} // namespace
