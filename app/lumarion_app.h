#pragma once
// The application object: the last stop of every command's route, the
// owner of the settings (it fills every setting global from the settings
// file at start-up and writes them all back at exit), and the program's
// start-up and exit:
//
//   InitInstance   checks the Qt library, keeps the program to one running
//                  instance per user, loads the settings, makes the hidden
//                  main window, shows the splash and opens the first
//                  catalogue window. FALSE: the program ends at once.
//   Run            the event loop, until the main window has closed.
//   ExitInstance   destroys the main window, writes the settings back (only
//                  in the instance that got past the single-instance check;
//                  a file that cannot be written is reported once) and
//                  releases the single-instance lock.
//
// When the process ends without ExitInstance (the connection to the display
// is lost, and Qt ends the process from inside the event loop), its exit
// handlers write the settings back and release the lock instead; a failure
// then goes to the error output, there being no display to show it on.
//
// The splash stays up until the first idle pass more than 2000 ms after it
// was shown, or until the first key press or left or right click anywhere
// in the program (which still reaches its window); then the main window is
// shown at its saved placement.
//
// The loaders and the saver are the settings service's
// (app/settings/settings_loaders.h); app_settings.cpp hands over to them.

#include "app/splash_dlg.h"
#include "platform/cmd/win_app.h"
#include "platform/core/wintypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CInstanceLock;
class CMainFrame;
class QEvent;
class QObject;

class CLumarionApp : public CWinApp {
public:
    CLumarionApp();
    ~CLumarionApp();

    // The recent-file list (four entries, which no menu shows) and the print
    // preview page count, kept for the next run.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // The settings loaders, called once at start-up in this order. Each fills
    // only its own globals.
    void LoadRecentDatabases();
    void LoadMainPlacement();
    void LoadDetailPlacement();
    void LoadPaneSettings();
    void LoadProfileSettings();
    void LoadFilterSettings();
    void LoadExternalApps();
    void LoadWritePath();

    // Writes every setting back: first the globals, then the recent-file
    // list and the preview page count. The first step of the exit. FALSE
    // when the settings file could not be written; nothing is reported here.
    BOOL SaveSettings();

    // The program the desktop opens files of this extension with ("" when none).
    QString FindAssociatedApp(const QString& strExt);

    // Replaces the desktop's association lookup (empty: the desktop's own).
    std::function<QString(const QString& strExt)> m_fnFindAssociatedApp;

    QStringList m_lstRecentFiles; // one entry per slot, "" when the slot is empty
    int m_nNumPreviewPages = 0;

    // Start-up and exit (see above).
    BOOL InitInstance();
    int Run();
    int ExitInstance();

    // The splash's idle work: closes it when its time is up.
    BOOL OnIdle(long lCount);
    // Every event of the program while the splash is up: a key press or a
    // left or right click closes it. The event is never swallowed (FALSE).
    BOOL PreTranslateMessage(QObject* pTarget, QEvent* pEvent);

    void ShowSplash();
    void CloseSplash();
    void ShowMainWindow();

    // Commands of the application.
    void OnAppAbout();
    void OnAppExit();
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();

    // Milliseconds from a fixed point, wrapping at 2^32.
    DWORD GetTickCount() const;

    // Opens the catalogue window in the main window (the document
    // template's new document); false when it could not be made. Set by the
    // program before InitInstance.
    std::function<bool(CMainFrame* pMainFrame)> m_fnOpenCatalogWindow;
    // Replace the clock and the Qt version in use (tests); empty: the real ones.
    std::function<DWORD()> m_fnTickCount;
    std::function<QString()> m_fnLibraryVersion;

    CSplashDlg m_dlgSplash;    // has a window only while the splash is up
    DWORD m_dwSplashStart = 0; // GetTickCount when the splash was shown
    UINT m_nSplashTimer = 0;   // id of the splash's 250 ms timer
    // The single-instance lock of this instance; null in an instance that
    // stopped before taking it.
    std::unique_ptr<CInstanceLock, void (*)(CInstanceLock*)> m_hMutex{nullptr, nullptr};

private:
    // Writes the settings back and releases the lock, once; a failure is
    // told in a message box, or on the error output when bShowMessage is FALSE.
    void WriteBackAndUnlock(BOOL bShowMessage);
    // The process's exit handler, for an end without ExitInstance.
    static void OnProcessExit();
    void RegisterCommands();
    // Another start asked this instance to come forward.
    void OnActivationRequested();
    void OnMainFrameClosed();
    CMainFrame* GetMainFrame() const;

    // The main window that m_pMainWnd names, from InitInstance to ExitInstance.
    std::unique_ptr<CMainFrame> m_pMainFrame;
    BOOL m_bMainWindowMarked = FALSE; // start-up done: other starts may activate it
    BOOL m_bMainFrameClosed = FALSE;
    BOOL m_bInRun = FALSE;
    int m_nExitCode = 0;
};
