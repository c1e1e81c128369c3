// The start-up and exit of the program in this process: the refused Qt
// library, the single-instance rule, the splash and when it closes, the
// main window's first placement, the About box, and what is written at exit.

#include "app/lumarion_app.h"
#include "app/main_frame.h"
#include "app/settings/settings_globals.h"
#include "app/single_instance.h"
#include "platform/cmd/idle_update.h"
#include "res/command_ids.h"
#include "res/strings.h"
#include "tests/mainframe/mainframe_fixtures.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace mainframetest;

namespace {

// A widget that counts the keys and clicks that reach it.
class InputTarget : public QWidget {
public:
    // Presses are counted and releases are not, so one key click or mouse click adds 1 and Alt+F
    // adds 2, once for each key that goes down.
    int nKeys = 0;
    int nClicks = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++nKeys; }
    void mousePressEvent(QMouseEvent*) override { ++nClicks; }
};

// Gives every test its own application object whose outside dependencies are replaced by hooks:
// the clock, the search for an associated program and the opening of the catalogue window. A test
// sets the fields or writes settings first and then calls InitInstance, since that is where the
// stored settings are read and the catalogue hook is called.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettings();
        app = std::make_unique<CLumarionApp>();
        app->m_fnFindAssociatedApp = [](const QString&) { return QString(); };
        // The hook reads the field at each call, so a test moves the program's clock by assigning
        // dwNow and never has to wait out real seconds.
        app->m_fnTickCount = [this] { return dwNow; };
        app->m_fnOpenCatalogWindow = [this](CMainFrame* pMainFrame) {
            // Counted before the success check, so a refused attempt counts as well.
            ++nOpens;
            if (!bOpenSucceeds)
                return false;
            catalog = AddCatalogWindow(*pMainFrame, log);
            return true;
        };
    }

    void TearDown() override
    {
        // Many tests have already called ExitInstance themselves, so it must stand being called a
        // second time on the same object.
        if (app)
            app->ExitInstance();
        app.reset();
        // Objects released with deleteLater go away when their deferred delete event is handled.
        // No event loop runs between tests, so the events are sent here; otherwise such windows
        // would live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Null when there is no main window and also when it is of another type, so tests check the
    // result before relying on it.
    CMainFrame* MainFrame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    // Null once the splash is closed; the tests take that as the sign of closing.
    QWidget* Splash() const { return app->m_dlgSplash.GetSafeHwnd(); }

    // Puts one value into the program's own settings file. Call it before InitInstance, because a
    // value written later is not seen by that start and may be overwritten at exit.
    static void WriteSetting(const QString& key, const QVariant& value)
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
        settings.setValue(key, value);
        settings.sync();
    }

    std::unique_ptr<CLumarionApp> app;
    DWORD dwNow = 0xFFFFF000; // near the wrap of the tick count
    int nOpens = 0;
    // Set to false, the hook makes no window and reports failure, which stands for a catalogue
    // that cannot be opened.
    bool bOpenSucceeds = true;
    MessageLog log;
    // Goes to null by itself when the window is destroyed, so it never dangles after the main
    // frame takes its children down.
    QPointer<FakeCatalogFrame> catalog;
};

// The version check comes before everything else in the start: no lock, no main window and no
// catalogue. The exit that follows must not write settings either, because this start never got as
// far as loading them.
TEST_F(StartupTest, OlderQtLibraryIsRefusedWithTheMessageAndNothingIsWritten)
{
    // Has to exist before InitInstance, so that the message is recorded.
    UiRecorder ui;
    app->m_fnLibraryVersion = [] { return QStringLiteral("6.0.0"); };
    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(ui.beeps, std::vector<UINT>{MB_OK});
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes.front(), LoadResString(IDS_LIBRARY_TOO_OLD));
    // The mask keeps just the icon bits of the box type, so the check does not depend on which
    // buttons the box has.
    EXPECT_EQ(ui.boxTypes.front() & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(app->m_hMutex, nullptr);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_FALSE(QFile::exists(CInstanceLock::RuntimeFolder() + "/LUMARION.lock"));
    app->ExitInstance();
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));
    EXPECT_EQ(nOpens, 0);
}

// The three versions cover an equal one, a newer minor number and a newer major number written
// with two parts only. The same application object is started and exited three times, so a start
// must also work after an exit.
TEST_F(StartupTest, SameOrNewerQtLibraryIsAccepted)
{
    for (const char* pszVersion : {QT_VERSION_STR, "6.99.0", "7.0"}) {
        SCOPED_TRACE(pszVersion);
        UiRecorder ui;
        app->m_fnLibraryVersion = [pszVersion] { return QString::fromLatin1(pszVersion); };
        EXPECT_TRUE(app->InitInstance());
        EXPECT_TRUE(ui.boxes.isEmpty());
        app->ExitInstance();
        ResetSettings();
    }
}

// Qt's own texts speak Japanese once the program has started: the buttons
// of a message box and of the standard dialogs.
TEST_F(StartupTest, QtsOwnTextsSpeakJapanese)
{
    // The start has to come before the widgets are made, since the buttons take their texts when
    // they are created.
    ASSERT_TRUE(app->InitInstance());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("開く"));
    QFileDialog dialog(nullptr);
    // Makes Qt build the dialog from its own widgets. A native dialog need not have a button box
    // among its children to look for.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* pDialogButtons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(pDialogButtons, nullptr);
    EXPECT_EQ(pDialogButtons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

// The test itself holds the lock and plays the running program, so the application under test
// becomes the second start within one process.
TEST_F(StartupTest, SecondStartAsksTheRunningOneToComeForwardAndWritesNothing)
{
    std::unique_ptr<CInstanceLock> running = CInstanceLock::Acquire();
    ASSERT_NE(running, nullptr);
    // Connected before the second start, so that no request can slip by uncounted.
    QSignalSpy asked(running.get(), &CInstanceLock::activationRequested);

    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(app->m_hMutex, nullptr);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(nOpens, 0);
    // The second start must leave the settings file alone, or it could overwrite what the running
    // one keeps there.
    app->ExitInstance();
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));

    // The request is delivered while the event loop runs, and wait runs it for up to 30 seconds.
    // It returns true just for a signal that arrives during the wait.
    EXPECT_TRUE(asked.wait(30000));
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(StartupTest, StartUpLoadsSettingsMakesTheHiddenFrameShowsTheSplashAndOpensTheCatalogue)
{
    // Lists are stored as a count and keys numbered from 1. The first recent database becomes the
    // path to open, and the stored filter list replaces the default one.
    WriteSetting("Recent_Database/DBCount", 1);
    WriteSetting("Recent_Database/DBFile1", "/catalogues/first.mdb");
    WriteSetting("User_Profile/FilterCount", 1);
    WriteSetting("User_Profile/FilterName1", "静止画");
    WriteSetting("User_Profile/Filter1", "*.JPG");

    ASSERT_TRUE(app->InitInstance());

    EXPECT_EQ(g_strDatabasePath, QStringLiteral("/catalogues/first.mdb"));
    EXPECT_EQ(g_lstFilterNames, QStringList{QStringLiteral("静止画")});
    ASSERT_NE(MainFrame(), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), app->m_pMainWnd);
    // The frame exists from the start but stays hidden until the splash closes, while the
    // catalogue window is already its active child.
    EXPECT_FALSE(MainFrame()->isVisible());
    EXPECT_TRUE(MainFrame()->acceptDrops());
    EXPECT_EQ(nOpens, 1);
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(MainFrame()->MDIGetActive(), catalog.data());

    ASSERT_NE(Splash(), nullptr);
    EXPECT_TRUE(Splash()->isVisible());
    EXPECT_EQ(Splash()->size(), QSize(634, 268));
    EXPECT_EQ(Splash()->parentWidget(), MainFrame());
    // The wait cursor is set for the whole application and stays until the splash goes; a null
    // override cursor later means that it was taken back.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(QFile::exists(app->m_hMutex->LockFilePath()));
    EXPECT_TRUE(app->m_hMutex->IsListening());
}

// The clock is the test's own while the idle passes are real. The limit is strict: at 2000 ms the
// splash stays, at 2001 ms the next pass closes it, shows the main window and restores the cursor.
TEST_F(StartupTest, SplashClosesOnTheFirstIdlePassMoreThan2000msAfterItWasShown)
{
    ASSERT_TRUE(app->InitInstance());
    const DWORD dwStart = app->m_dwSplashStart;
    EXPECT_EQ(dwStart, dwNow);

    // The unsigned difference crosses the tick count's wrap.
    dwNow = dwStart + 2000;
    // Two full passes at exactly 2000 ms, to show that idle passes alone do not close the splash.
    ASSERT_TRUE(AfxWaitForIdlePass());
    ASSERT_TRUE(AfxWaitForIdlePass());
    EXPECT_NE(Splash(), nullptr);
    EXPECT_FALSE(MainFrame()->isVisible());

    dwNow = dwStart + 2001;
    // The splash's timer keeps the idle passes coming without any input.
    const unsigned long nPasses = AfxIdlePassCount();
    // The 30 seconds are real time for the passes to come round; the splash's own time has already
    // run out on the test's clock.
    QTRY_VERIFY_WITH_TIMEOUT(Splash() == nullptr, 30000);
    EXPECT_GT(AfxIdlePassCount(), nPasses);
    EXPECT_TRUE(MainFrame()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StartupTest, KeyOrLeftOrRightClickClosesTheSplashAtOnceAndStillArrives)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> input;
        bool bCloses;
        int nArrived; // key presses and clicks that reach the target
    };
    const Case cases[] = {
        {"key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_A); }, true, 1},
        // Alt goes down first, then F: both arrive.
        {"system key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F, Qt::AltModifier); }, true, 2},
        {"left click", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }, true, 1},
        {"right click", [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton); }, true, 1},
        {"middle click", [](QWidget* w) { QTest::mouseClick(w, Qt::MiddleButton); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(app->InitInstance());
        ASSERT_NE(Splash(), nullptr);
        // The input goes to a separate window and not to the splash, so the program has to notice
        // it application-wide and still let it through to its target.
        InputTarget target;
        target.show();

        c.input(&target);

        EXPECT_EQ(Splash() == nullptr, c.bCloses);
        EXPECT_EQ(MainFrame()->isVisible(), c.bCloses);
        EXPECT_EQ(target.nKeys + target.nClicks, c.nArrived);
        if (c.bCloses) {
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
        // After the middle click the splash is still open here, so the exit itself has to take
        // back the wait cursor.
        app->ExitInstance();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The hooks belong to the application object and are lost with the old one, so they are
        // set again on the new one.
        app = std::make_unique<CLumarionApp>();
        app->m_fnFindAssociatedApp = [](const QString&) { return QString(); };
        app->m_fnTickCount = [this] { return dwNow; };
        app->m_fnOpenCatalogWindow = [this](CMainFrame* pMainFrame) {
            catalog = AddCatalogWindow(*pMainFrame, log);
            return true;
        };
        // Clears what the exit has just written, so that the next case starts from defaults.
        ResetSettings();
    }
}

// The main window's first placement, from what the settings file holds:
// used when it lies on the screens (here two side by side, 1280 x 1024 and
// 1024 x 768), else the default, most of the first screen. What is stored at
// close is the placement the window had.
TEST_F(StartupTest, MainWindowOpensAtItsStoredPlacement)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    // The default: the window (without its frame) 3/4 of the first screen.
    const QRect rcDefault(QPoint(-1, -1), QSize(1280, 1024) * 3 / 4);
    // Two 16-bit numbers in one value: x or width in the low half, y or height in the high half.
    // packed(1400, 100) is 100 * 65536 + 1400 = 6555000, kept as decimal text. Unsigned arithmetic
    // is needed because 65535 in the high half does not fit a signed int.
    auto packed = [](int nLow, int nHigh) { return QVariant(QString::number((uint(nHigh) << 16) | uint(nLow))); };
    struct Case {
        const char* name;
        QVariant topLeft; // invalid: not stored
        QVariant size;
        QVariant zoomed;
        bool bMaximised;
        QRect rcExpected; // null: any placement
    };
    // A stored rectangle is used when the screens together cover all of it. At x 1400 the window
    // is on the second screen, which is 768 high: 100 + 600 = 700 fits, while 500 + 600 = 1100
    // does not and gives the default.
    const Case cases[] = {
        {"stored", int((30 << 16) | 50), int((600 << 16) | 820), 0, false, QRect(50, 30, 820, 600)},
        {"maximised, whatever is stored", int((30 << 16) | 50), int((600 << 16) | 820), 1, true, QRect()},
        {"nothing stored", QVariant(), QVariant(), QVariant(), false, rcDefault},
        {"on the second screen", packed(1400, 100), packed(800, 600), 0, false, QRect(1400, 100, 800, 600)},
        {"across both screens", packed(1000, 100), packed(700, 500), 0, false, QRect(1000, 100, 700, 500)},
        {"larger than every screen", packed(0, 0), packed(30000, 30000), 0, false, rcDefault},
        {"far off every screen", packed(20000, 20000), packed(800, 600), 0, false, rcDefault},
        {"partly below the smaller screen", packed(1400, 500), packed(800, 600), 0, false, rcDefault},
        {"largest stored numbers", packed(65535, 65535), packed(65535, 65535), 0, false, rcDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSettings();
        // An invalid value leaves its key out of the file altogether, which is a different case
        // from a stored 0.
        if (c.topLeft.isValid())
            WriteSetting("Work_Space/TopLeft", c.topLeft);
        if (c.size.isValid())
            WriteSetting("Work_Space/Size", c.size);
        if (c.zoomed.isValid())
            WriteSetting("Work_Space/IsZoomed", c.zoomed);
        ASSERT_TRUE(app->InitInstance());
        // Called directly instead of waiting for the splash to time out.
        app->ShowMainWindow();
        QApplication::processEvents();
        CMainFrame* pFrame = MainFrame();
        EXPECT_TRUE(pFrame->isVisible());
        EXPECT_EQ(pFrame->isMaximized(), c.bMaximised);
        // For the default, the size and the fact that the whole frame lies on the first screen are
        // compared; the -1, -1 in rcDefault is no expected position.
        if (c.rcExpected == rcDefault) {
            EXPECT_EQ(pFrame->size(), rcDefault.size());
            EXPECT_TRUE(QGuiApplication::screens().front()->geometry().contains(pFrame->frameGeometry()));
        } else if (!c.rcExpected.isNull()) {
            EXPECT_EQ(pFrame->frameGeometry(), c.rcExpected);
        }
        EXPECT_GE(pFrame->width(), 640);
        EXPECT_GE(pFrame->height(), 480);
        // Taken before the close, because the window is gone by the time the settings are read
        // back. It is the outer frame that is stored, also for the maximised window.
        const QRect rcClosed = pFrame->frameGeometry();
        ASSERT_TRUE(pFrame->close());
        app->ExitInstance();
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
        EXPECT_EQ(settings.value("Work_Space/TopLeft").toUInt(), (uint(rcClosed.top()) << 16) | uint(rcClosed.left()));
        EXPECT_EQ(settings.value("Work_Space/Size").toUInt(), (uint(rcClosed.height()) << 16) | uint(rcClosed.width()));
        // From the second case on, the catalogue hook reports success without making a window, as
        // the placement does not depend on one.
        app = std::make_unique<CLumarionApp>();
        app->m_fnFindAssociatedApp = [](const QString&) { return QString(); };
        app->m_fnOpenCatalogWindow = [](CMainFrame*) { return true; };
    }
}

TEST_F(StartupTest, ExitDestroysTheWindowsThenWritesTheSettingsAndReleasesTheLock)
{
    ASSERT_TRUE(app->InitInstance());
    // Read while the lock is held, because the exit gives it up.
    const QString strLock = app->m_hMutex->LockFilePath();
    app->ShowMainWindow();
    MainFrame()->setGeometry(QRect(70, 60, 1000, 700));
    QApplication::processEvents();
    // setGeometry places the area inside the frame, while the settings hold the outer frame, so
    // the expected numbers are read back from the window.
    const QRect rcOuter = MainFrame()->frameGeometry();
    // A catalogue window stores what it keeps as it goes.
    QObject::connect(catalog.data(), &QObject::destroyed, [] { g_nGroupPaneWidth = 321; });
    ASSERT_TRUE(MainFrame()->close());

    EXPECT_EQ(app->ExitInstance(), 0);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_FALSE(QFile::exists(strLock));
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
    EXPECT_EQ(settings.value("Work_Space/TopLeft").toInt(), (rcOuter.top() << 16) | rcOuter.left());
    EXPECT_EQ(settings.value("Work_Space/Size").toInt(), (rcOuter.height() << 16) | rcOuter.width());
    EXPECT_EQ(settings.value("Work_Space/IsZoomed").toInt(), 0);
    // 321 is assigned while the catalogue window is being destroyed. It reaches the file only if
    // the windows go first and the settings are written afterwards.
    EXPECT_EQ(settings.value("Work_Space/Pane1").toInt(), 321);
    EXPECT_EQ(settings.value("Recent_Database/DBCount").toInt(), 1);

    // The next start takes the lock again.
    EXPECT_NE(CInstanceLock::Acquire(), nullptr);
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAreReportedOnceAndTheLockIsReleased)
{
    ASSERT_TRUE(app->InitInstance());
    const QString strLock = app->m_hMutex->LockFilePath();
    // A folder where the settings file belongs.
    QFile::remove(SettingsFilePath());
    // A folder with the settings file's name makes every attempt to write that file fail.
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));

    UiRecorder ui;
    app->ExitInstance();
    // Removed before the checks, so that a failed assertion cannot leave the folder behind for
    // later tests.
    QDir(SettingsFilePath()).removeRecursively();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes.front(), LoadResString(IDS_SETTINGS_NOT_SAVED).replace("%s", SettingsFilePath()));
    EXPECT_TRUE(ui.boxes.front().startsWith(QStringLiteral("設定ﾌｧｲﾙ")));
    EXPECT_EQ(ui.boxTypes.front() & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(ui.beeps.size(), 1u);
    EXPECT_FALSE(QFile::exists(strLock));

    // Once: a second exit writes and says nothing more.
    app->ExitInstance();
    EXPECT_EQ(ui.boxes.size(), 1);
}

TEST_F(StartupTest, CatalogueWindowThatCannotBeMadeEndsTheStartButKeepsTheSettings)
{
    bOpenSucceeds = false;
    WriteSetting("Work_Space/Pane1", 222);
    EXPECT_FALSE(app->InitInstance());
    // The lock is taken before the catalogue is opened, so this failed start still owns it and the
    // exit has to release it.
    EXPECT_NE(app->m_hMutex, nullptr);
    app->ExitInstance();
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
    // The settings were loaded before the failure, so the exit writes back 222 and not a default.
    EXPECT_EQ(settings.value("Work_Space/Pane1").toInt(), 222);
    // The test never stored this count, so finding it shows that the exit did write the file.
    EXPECT_EQ(settings.value("Recent_Database/DBCount").toInt(), 1);
}

TEST_F(StartupTest, AnotherStartBringsTheMainWindowForwardOnceStartUpIsDone)
{
    ASSERT_TRUE(app->InitInstance());
    app->ShowMainWindow();
    MainFrame()->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(MainFrame()->isMinimized());
    QSignalSpy asked(app->m_hMutex.get(), &CInstanceLock::activationRequested);

    // The request goes to the lock held by this same process, as a second start would send it.
    EXPECT_TRUE(CInstanceLock::RequestActivation());
    ASSERT_TRUE(asked.wait(30000));
    QApplication::processEvents();
    EXPECT_FALSE(MainFrame()->isMinimized());
    EXPECT_TRUE(MainFrame()->isVisible());
}

TEST_F(StartupTest, ApplicationCommandsReachTheApplicationThroughTheMainWindow)
{
    ASSERT_TRUE(app->InitInstance());
    app->ShowMainWindow();
    CMainFrame* pFrame = MainFrame();

    // The About box: its caption, icon, text and OK.
    QString strTitle;
    QString strText;
    bool bIcon = false;
    // ExecuteCommand does not return while the modal box is open. The timer is therefore set
    // beforehand and fires inside the box's own event loop, where it reads the box and then closes
    // it; without the click the test would hang.
    QTimer::singleShot(0, [&] {
        QWidget* pBox = QApplication::activeModalWidget();
        ASSERT_NE(pBox, nullptr);
        strTitle = pBox->windowTitle();
        if (auto* pLabel = pBox->findChild<QLabel*>("version"))
            strText = pLabel->text();
        if (auto* pIcon = pBox->findChild<QLabel*>("icon"))
            bIcon = !pIcon->pixmap().isNull();
        if (auto* pOK = pBox->findChild<QPushButton*>("button_1"))
            pOK->click();
    });
    EXPECT_TRUE(pFrame->ExecuteCommand(ID_APP_ABOUT));
    EXPECT_EQ(strTitle, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(Lumarion)"));
    EXPECT_EQ(strText, QStringLiteral("Lumarion Version 1.20"));
    EXPECT_TRUE(bIcon);

    // The printer set-up.
    bool bPageSetup = false;
    QTimer::singleShot(0, [&] {
        QWidget* pBox = QApplication::activeModalWidget();
        bPageSetup = qobject_cast<QPageSetupDialog*>(pBox) != nullptr;
        if (pBox)
            static_cast<QDialog*>(pBox)->reject();
    });
    // The command reports true although the dialog was rejected: the result says that it was
    // handled, not that the user accepted.
    EXPECT_TRUE(pFrame->ExecuteCommand(ID_FILE_PRINT_SETUP));
    EXPECT_TRUE(bPageSetup);

    // Opening a document file: the dialog offers the document's files; a
    // cancelled dialog opens nothing.
    QStringList filters;
    QTimer::singleShot(0, [&] {
        if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            filters = pDialog->nameFilters();
            pDialog->reject();
        }
    });
    EXPECT_TRUE(pFrame->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Lumv Files (*.lmv)")});
    // Still the one call from the start-up, since the cancelled dialog must not reach the
    // catalogue hook.
    EXPECT_EQ(nOpens, 1);

    // A new document brings the one catalogue window forward.
    EXPECT_TRUE(pFrame->ExecuteCommand(ID_FILE_NEW));
    // The command goes through the same hook as the start-up, so the count rises by one.
    EXPECT_EQ(nOpens, 2);

    // Exit closes the main window.
    QSignalSpy closed(pFrame, &CMainFrame::frameClosed);
    EXPECT_TRUE(pFrame->ExecuteCommand(ID_APP_EXIT));
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
