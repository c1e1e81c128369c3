// The start-up and exit of the program and the application's commands.

#include "app/about_dlg.h"
#include "app/app_printer.h"
#include "app/lumarion_app.h"
#include "app/main_frame.h"
#include "app/qt_translations.h"
#include "app/res_images.h"
#include "app/settings/profile_io.h"
#include "app/settings/settings_globals.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "app/window_placement.h"
#include "platform/cmd/idle_update.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"
#include "res/strings.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QVersionNumber>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

// The splash stays up at least this long, in milliseconds.
constexpr DWORD kSplashMinimumMs = 2000;
// The splash's timer only wakes the idle pass this often while all is quiet.
constexpr int kSplashTimerMs = 250;
constexpr UINT kSplashTimerID = 1;

// Sees every event of the program while the splash is up.
class SplashInputFilter : public QObject {
public:
    SplashInputFilter(CLumarionApp* pApp, QObject* pParent) : QObject(pParent), m_pApp(pApp) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        return m_pApp->PreTranslateMessage(pWatched, pEvent);
    }

private:
    CLumarionApp* m_pApp;
};

bool IsSplashInput(const QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
        return true;
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<const QMouseEvent*>(pEvent)->button();
        return button == Qt::LeftButton || button == Qt::RightButton;
    }
    default:
        return false;
    }
}

// The instance whose settings are loaded and not yet written back, for the
// process's exit handler.
CLumarionApp* g_pUnsavedApp = nullptr;

// The window's outer size when nothing is stored: most of the screen.
QSize DefaultWindowSize()
{
    QSize size(CMainFrame::kMinWidth, CMainFrame::kMinHeight);
    if (QScreen* pScreen = QGuiApplication::primaryScreen()) {
        const QSize area = pScreen->availableGeometry().size();
        size = size.expandedTo(area * 3 / 4);
    }
    return size;
}

} // namespace

void CLumarionApp::RegisterCommands()
{
    OnCommand(ID_APP_ABOUT, this, &CLumarionApp::OnAppAbout);
    OnCommand(ID_APP_EXIT, this, &CLumarionApp::OnAppExit);
    OnCommand(ID_FILE_NEW, this, &CLumarionApp::OnFileNew);
    OnCommand(ID_FILE_OPEN, this, &CLumarionApp::OnFileOpen);
    OnCommand(ID_FILE_PRINT_SETUP, this, &CLumarionApp::OnFilePrintSetup);
}

// Out of line: the main window's type is known here.
CLumarionApp::CLumarionApp() = default;
CLumarionApp::~CLumarionApp() = default;

BOOL CLumarionApp::InitInstance()
{
    // First, so that even the first message box speaks the program's language.
    InstallQtTranslations();
    RegisterCommands();
    // The program ends when its main window closes, whatever else is open.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // The Qt library in use must not be older than the one built with.
    const QString strInUse = m_fnLibraryVersion ? m_fnLibraryVersion() : QString::fromLatin1(qVersion());
    if (QVersionNumber::fromString(strInUse) < QVersionNumber(QT_VERSION_MAJOR, QT_VERSION_MINOR, QT_VERSION_PATCH)) {
        MessageBeep(MB_OK);
        AfxMessageBox(IDS_LIBRARY_TOO_OLD, MB_ICONEXCLAMATION);
        return FALSE;
    }

    // One running instance: a later start brings the running one forward
    // and ends without touching the settings.
    std::unique_ptr<CInstanceLock> pLock = CInstanceLock::Acquire();
    if (!pLock) {
        CInstanceLock::RequestActivation();
        return FALSE;
    }
    m_hMutex = decltype(m_hMutex)(pLock.release(), [](CInstanceLock* p) { delete p; });
    QObject::connect(m_hMutex.get(), &CInstanceLock::activationRequested, m_hMutex.get(),
                     [this] { OnActivationRequested(); });

    LoadStdProfileSettings(4);
    LoadRecentDatabases();
    LoadMainPlacement();
    LoadDetailPlacement();
    LoadPaneSettings();
    LoadProfileSettings();
    LoadFilterSettings();
    LoadExternalApps();
    LoadWritePath();
    // Registered after the settings file was first read, so the exit handler
    // runs while what it uses still exists.
    static const bool bExitHandlerSet = std::atexit(&CLumarionApp::OnProcessExit) == 0;
    if (bExitHandlerSet)
        g_pUnsavedApp = this;

    // The program's icon, for every window that has none of its own.
    QApplication::setWindowIcon(QIcon(LoadResIcon(IDR_MAINFRAME)));
    m_pMainFrame = std::make_unique<CMainFrame>();
    CMainFrame* pMainFrame = m_pMainFrame.get();
    m_pMainWnd = pMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME))
        return FALSE;
    QObject::connect(pMainFrame, &CMainFrame::frameClosed, pMainFrame, [this] { OnMainFrameClosed(); });
    // A termination request closes the main window as the user would.
    InstallTerminationHandler([this](int) {
        if (CMainFrame* pFrame = GetMainFrame())
            QMetaObject::invokeMethod(pFrame, [pFrame] { pFrame->close(); }, Qt::QueuedConnection);
    });

    ShowSplash();
    pMainFrame->DragAcceptFiles(TRUE);

    // Whatever the command line names, the program starts with the first
    // registered catalogue.
    if (!m_fnOpenCatalogWindow || !m_fnOpenCatalogWindow(pMainFrame))
        return FALSE;

    m_bMainWindowMarked = TRUE;
    qCDebug(lcInstance) << "start-up done";
    return TRUE;
}

int CLumarionApp::Run()
{
    if (m_bMainFrameClosed || !GetMainFrame())
        return m_nExitCode;
    m_bInRun = TRUE;
    m_nExitCode = QApplication::exec();
    m_bInRun = FALSE;
    return m_nExitCode;
}

int CLumarionApp::ExitInstance()
{
    RemoveTerminationHandler();
    if (m_dlgSplash.GetSafeHwnd()) {
        QApplication::restoreOverrideCursor();
        CloseSplash();
    }
    // The windows go before the settings are written: the catalogue window
    // stores its pane sizes as it is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_pMainFrame) {
        m_pMainWnd = nullptr;
        m_pMainFrame.reset();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (m_hMutex)
        WriteBackAndUnlock(TRUE);
    return m_nExitCode;
}

void CLumarionApp::WriteBackAndUnlock(BOOL bShowMessage)
{
    if (g_pUnsavedApp == this)
        g_pUnsavedApp = nullptr;
    if (!SaveSettings()) {
        const QString strText =
            LoadResString(IDS_SETTINGS_NOT_SAVED).replace(QStringLiteral("%s"), CProfileFile().GetFileName());
        if (bShowMessage) {
            MessageBeep(MB_ICONEXCLAMATION);
            AfxMessageBox(strText, MB_ICONEXCLAMATION);
        } else {
            qWarning().noquote() << strText;
        }
    }
    m_hMutex.reset();
}

void CLumarionApp::OnProcessExit()
{
    if (CLumarionApp* pApp = g_pUnsavedApp)
        pApp->WriteBackAndUnlock(FALSE);
}

BOOL CLumarionApp::OnIdle(long)
{
    // The wait cursor begun with the splash is still set; it ends with it.
    if (m_dlgSplash.GetSafeHwnd() && DWORD(GetTickCount() - m_dwSplashStart) > kSplashMinimumMs) {
        QApplication::restoreOverrideCursor();
        CloseSplash();
        ShowMainWindow();
    }
    return FALSE;
}

BOOL CLumarionApp::PreTranslateMessage(QObject*, QEvent* pEvent)
{
    if (m_dlgSplash.GetSafeHwnd() && IsSplashInput(pEvent)) {
        QApplication::restoreOverrideCursor();
        CloseSplash();
        ShowMainWindow();
    }
    return FALSE;
}

void CLumarionApp::ShowSplash()
{
    m_dlgSplash.Create(GetMainFrame());
    QWidget* pSplash = m_dlgSplash.GetSafeHwnd();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pSplash->show();

    // No handler: its ticks only keep the idle pass coming.
    auto* pTimer = new QTimer(pSplash);
    pTimer->setObjectName(QStringLiteral("splash_timer"));
    pTimer->start(kSplashTimerMs);
    m_nSplashTimer = kSplashTimerID;
    m_dwSplashStart = GetTickCount();

    // Both go with the splash window.
    AfxAddIdleUpdate(pSplash, [this] { OnIdle(0); });
    qApp->installEventFilter(new SplashInputFilter(this, pSplash));
}

void CLumarionApp::CloseSplash()
{
    QWidget* pSplash = m_dlgSplash.GetSafeHwnd();
    if (!pSplash)
        return;
    if (auto* pTimer = pSplash->findChild<QTimer*>(QStringLiteral("splash_timer")))
        pTimer->stop();
    m_nSplashTimer = 0;
    m_dlgSplash.DestroyWindow();
}

void CLumarionApp::ShowMainWindow()
{
    CMainFrame* pMainFrame = GetMainFrame();
    if (!pMainFrame)
        return;
    // A stored placement that does not fit the screens there are now is
    // forgotten: the window opens at its default and stores its own at close.
    if (!g_bMainZoomed && g_ptMainTopLeft != QPoint(-1, -1) &&
        !PlacementFitsScreens(QRect(g_ptMainTopLeft, g_sizeMain))) {
        g_ptMainTopLeft = QPoint(-1, -1);
        g_sizeMain = QSize(-1, -1);
    }
    if (g_bMainZoomed) {
        pMainFrame->showMaximized();
    } else if (g_ptMainTopLeft == QPoint(-1, -1) || g_sizeMain.width() <= 0 || g_sizeMain.height() <= 0) {
        pMainFrame->resize(DefaultWindowSize());
        pMainFrame->show();
    } else {
        ShowAtPlacement(*pMainFrame, QRect(g_ptMainTopLeft, g_sizeMain));
    }
    pMainFrame->update();
}

void CLumarionApp::OnAppAbout()
{
    CAboutDlg dlg(GetMainFrame());
    dlg.DoModal();
}

void CLumarionApp::OnAppExit()
{
    if (CMainFrame* pMainFrame = GetMainFrame())
        pMainFrame->close();
}

void CLumarionApp::OnFileNew()
{
    if (CMainFrame* pMainFrame = GetMainFrame(); pMainFrame && m_fnOpenCatalogWindow)
        m_fnOpenCatalogWindow(pMainFrame);
}

void CLumarionApp::OnFileOpen()
{
    CMainFrame* pMainFrame = GetMainFrame();
    const QStringList lstParts = LoadResString(IDR_CATALOGTYPE).split(QLatin1Char('\n'));
    const QString strFilter = lstParts.size() > 3 ? lstParts.at(3) : QString();
    const QString strPath = QFileDialog::getOpenFileName(pMainFrame, QString(), QString(), strFilter);
    // The document keeps nothing in files of its own: opening one opens
    // (or brings forward) the one catalogue window.
    if (!strPath.isEmpty() && pMainFrame && m_fnOpenCatalogWindow)
        m_fnOpenCatalogWindow(pMainFrame);
}

void CLumarionApp::OnFilePrintSetup()
{
    QPageSetupDialog dlg(&AfxGetAppPrinter(), GetMainFrame());
    dlg.exec();
}

DWORD CLumarionApp::GetTickCount() const
{
    if (m_fnTickCount)
        return m_fnTickCount();
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void CLumarionApp::OnActivationRequested()
{
    // Until the start-up is done there is no window to bring forward.
    CMainFrame* pMainFrame = GetMainFrame();
    if (!m_bMainWindowMarked || !pMainFrame)
        return;
    pMainFrame->BringToFront();
    qCDebug(lcInstance) << "main window brought forward";
}

void CLumarionApp::OnMainFrameClosed()
{
    m_bMainFrameClosed = TRUE;
    if (m_bInRun)
        QCoreApplication::exit(0);
}

CMainFrame* CLumarionApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}
