#pragma once
// Frames: the windows that own menus, toolbars, an accelerator table and a
// status bar, and that route commands.
//
// CFrameWnd is a mixin beside the Qt class of the window:
//
//     class CMyMDIFrame : public QMainWindow, public CMDIFrameWnd {
//     public:
//         CMyMDIFrame() : CMDIFrameWnd(this) { ... }
//     };
//     class CMyChildFrame : public QMdiSubWindow, public CFrameWnd { ... };
//     class CMyFrame : public QMainWindow, public CFrameWnd {
//     public:
//         CMyFrame() : CFrameWnd(this) { ... }
//     };
//
// The widget passed to the constructor is the frame's window. Name the Qt
// class first, as above, so that the frame part is destroyed before the
// window. An MDI frame is told its area with SetMdiArea.
//
// Routing (OnCmdMsg): a command or command update is offered to the active
// view first, then to the frame's own tables, then to the application
// object (AfxGetApp). An MDI frame offers it to its active child frame
// before all of that. A frame that needs another order (one that asks a
// particular pane first) overrides OnCmdMsg and calls the base for the rest.
//
// Commands from the user interface:
//   - one QAction per command id and frame (GetCommandAction), made from
//     the string table: its status tip is the prompt (the text before "\n"),
//     its tooltip the text after it. Hovering it shows the prompt in status
//     pane 0 (SetMessageText). Triggering it queues the command for the
//     frame (ExecuteCommand), so a command chosen from a menu runs after the
//     menu has closed; a queued command of a frame destroyed meanwhile is
//     dropped.
//   - menus (CMenu, menu.h) use these actions; before a popup opens the
//     frame's OnInitMenuPopup runs the update handlers of its items.
//   - toolbars (LoadToolBar) use them too; their update handlers run in the
//     idle pass (idle_update.h), so a disabled command greys its button
//     after one idle pass.
//   - the accelerator table (LoadAccelTable) is translated for key presses
//     anywhere inside the frame's window (accel_table.h).
// A command disabled by its update handler is never run (AfxExecuteCommand).
//
// Window messages: WindowProc answers WM_COMMAND (runs the command),
// WM_SETMESSAGESTRING (status pane 0) and the TTN_NEEDTEXT notification
// (the command's tooltip text, for embedded toolbars). A frame that
// overrides WindowProc calls CFrameWnd::WindowProc for every message it does
// not answer itself.
//
// Interface thread only.

#include "platform/cmd/accel_table.h"
#include "platform/cmd/cmd_target.h"
#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QString>

#include <memory>
#include <vector>

class CCoolMenuManager;
class CMenu;
class CView;
class QAction;
class QMdiArea;
class QToolBar;
class QWidget;

class CFrameWnd : public CWnd {
public:
    explicit CFrameWnd(QWidget* pFrameWidget);
    ~CFrameWnd() override;

    // The frame's window.
    QWidget* GetFrameWidget() const { return m_pFrameWidget; }
    // The frame whose window holds pWidget (pWidget itself included); null
    // when it lies in no frame.
    static CFrameWnd* FromWidget(QWidget* pWidget);
    // The nearest frame around this frame's window (an MDI child's main
    // window), or null.
    CFrameWnd* GetParentFrame() const;

    // The view that takes commands first. By default the view of this frame
    // that last had the keyboard focus (set by the frame as focus moves), or
    // the one given to SetActiveView; null when it is gone.
    virtual CView* GetActiveView() const;
    void SetActiveView(CView* pView);

    // See the routing above.
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Runs a command through this frame's routing, as a menu item, toolbar
    // button or accelerator does (AfxExecuteCommand). TRUE when it ran.
    BOOL ExecuteCommand(UINT nID);

    // The frame's action for a command, made on first use.
    QAction* GetCommandAction(UINT nID);
    // Runs the update handlers for one action of this frame.
    void UpdateCommandAction(UINT nID, BOOL bDisableIfNoHndler);

    // Before a popup of this frame opens: runs the update handlers of its
    // items (disabling commands that nobody handles), using the texts the
    // popup holds. nIndex is the popup's position in the menu bar (0 for a
    // context menu). Frames that change a popup before it opens override
    // this and call the base afterwards.
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // The idle pass of this frame: runs the update handlers of every action
    // that a visible toolbar of the frame shows.
    virtual void OnIdleUpdateCmdUI();

    // Status pane 0. The default shows the text in the status bar of the
    // nearest QMainWindow around the frame (this one, or the main window for
    // an MDI child); frames with status bars of their own override it.
    virtual void SetMessageText(const QString& strText);
    void SetMessageText(UINT nIDString);

    // The accelerator table of this frame, translated for its window.
    BOOL LoadAccelTable(UINT nIDResource);
    const CAccelTable& GetAccelTable() const { return m_accelTable; }
    // The table that decides the key texts of this frame's menus: the
    // frame's own table (an MDI frame: its active child's own when that has
    // one). Null when none.
    virtual const CAccelTable* GetDefaultAccelerator() const;

    // Fills pBar with the buttons of toolbar resource nIDResource: this
    // frame's actions with their images, 0 entries as separators. FALSE when
    // the resource does not exist.
    BOOL LoadToolBar(QToolBar* pBar, UINT nIDResource);

private:
    class Helper;
    friend class Helper;
    friend class CMenu;
    friend class CCoolMenuManager;

    // The popup hooks (CCoolMenuManager) of this frame, in installation order.
    const std::vector<CCoolMenuManager*>& MenuHooks() const;
    void AddMenuHook(CCoolMenuManager* pHook);
    void RemoveMenuHook(CCoolMenuManager* pHook);
    // The whole menu closed: hooks, idle prompt, idle pass.
    void OnMenuClosed();

    QWidget* m_pFrameWidget;
    CAccelTable m_accelTable;
    std::unique_ptr<Helper> m_pHelper;
};

// An MDI frame: the main window whose children (QMdiSubWindow + CFrameWnd)
// live in a QMdiArea. The active child frame gets every command first.
class CMDIFrameWnd : public CFrameWnd {
public:
    explicit CMDIFrameWnd(QWidget* pFrameWidget);

    void SetMdiArea(QMdiArea* pArea) { m_pMdiArea = pArea; }
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    // The frame of the MDI area's current sub-window, or null.
    virtual CFrameWnd* MDIGetActive() const;

    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    const CAccelTable* GetDefaultAccelerator() const override;

private:
    QMdiArea* m_pMdiArea = nullptr;
};
