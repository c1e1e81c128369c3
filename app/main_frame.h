#pragma once
// The program's main window: the MDI frame that holds the catalogue window,
// shows its menus with toolbar images and generated key texts, keeps a
// status bar whose progress control other windows borrow, hands dropped
// files to the catalogue window, and relays the private messages of windows
// that live outside the catalogue window to the catalogue window and, for
// some, to the detail window.
//
// The catalogue window is the MDI area's current sub-window; there is at
// most one. While there is none, the menu bar shows menu 128 and every relay
// to the catalogue window sends nothing and answers 0; while there is one,
// it shows the catalogue window's menu 129.

#include "app/detail_frame_owner.h"
#include "app/progress_status_bar.h"
#include "platform/cmd/cool_menu.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/menu.h"
#include "platform/core/wintypes.h"

#include <QMainWindow>
#include <QPointer>

class QMdiArea;

class CMainFrame : public QMainWindow, public CMDIFrameWnd, public CDetailFrameOwner {
    Q_OBJECT

public:
    // The smallest size the window can be given.
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 480;

    CMainFrame();
    ~CMainFrame() override;

    // Builds the frame from resource nIDResource (128): the MDI area, menus
    // 128 and 129, accelerator table 128, the menu images of the toolbars,
    // the status bar with its eight panes, the icon and the title. The
    // window stays hidden. FALSE when a part could not be made.
    BOOL LoadFrame(UINT nIDResource);

    // Whether files dropped on the window are taken.
    void DragAcceptFiles(BOOL bAccept = TRUE);

    // The three count panes, as the record layout wants them (150, 140, 125
    // pixels) or as the file viewer wants them (140 each).
    void SetStatusPanesWide();
    void SetStatusPanesEven();

    // The window most recently active among this window and the windows it
    // owns (an open dialog, the splash); this window when none is alive.
    QWidget* GetLastActivePopup() const;
    // Restores the window when it is minimised and brings it and then its
    // last active popup to the front.
    void BringToFront();

    // The menu the menu bar shows now.
    const CMenu* GetShownMenu() const { return m_pShownMenu; }

    // The detail window while it exists, else null.
    CFrameWnd* GetDetailFrameWnd() const override { return m_pDetailFrame; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Besides the toolbars, the three count panes follow the catalogue
    // window's update handlers.
    void OnIdleUpdateCmdUI() override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

    // Non-zero while the detail window exists; set by whoever opens it,
    // cleared by the detail window when it closes.
    BOOL m_bDetailOpen = FALSE;
    // The detail window (a CDetailFrame), null when none.
    CFrameWnd* m_pDetailFrame = nullptr;
    CProgressStatusBar m_wndStatusBar;
    CCoolMenuManager m_menuManager;

signals:
    // The window has closed, its catalogue window with it: the program ends.
    void frameClosed();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnCreate();
    void OnSubitemRemove();
    void OnSubitemUp();
    void OnSubitemDown();
    void OnHelp();

    // A message for the active catalogue window; 0 when there is none.
    LRESULT SendToCatalog(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL IsDetailOpen() const;
    void UpdateFrameMenu();
    void StorePlacement();
    void OnActiveWindowChanged();

    QMdiArea* m_pMdiArea = nullptr;
    CMenu m_menuDefault; // 128
    CMenu m_menuCatalog; // 129, the catalogue window's
    CMenu* m_pShownMenu = nullptr;
    QPointer<QWidget> m_lastActivePopup;
    bool m_bShownOnce = false;
};
