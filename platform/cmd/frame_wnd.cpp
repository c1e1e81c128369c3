/*
 * Routes commands, command updates and status texts through frames that are registered by their
 * window. A triggered action returns through the event queue to ExecuteCommand, which sends the
 * command along OnCmdMsg; popups about to open and the idle pass run their update handlers for the
 * same frame. Each frame owns a Helper that holds its actions, Qt connections and active view, so
 * these end together when it is reset. The registry entry is made before the Helper and erased
 * after it.
 */
#include "platform/cmd/frame_wnd.h"

#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/command_resources.h"
#include "platform/cmd/command_ui.h"
#include "platform/cmd/cool_menu.h"
#include "platform/cmd/idle_update.h"
#include "platform/cmd/menu.h"
#include "platform/cmd/win_app.h"
#include "platform/core/string_table.h"
#include "platform/docview/docview.h"
#include "platform/msg/message_params.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Every live frame by its window.
std::map<QWidget*, CFrameWnd*>& Frames()
{
    static std::map<QWidget*, CFrameWnd*> frames;
    return frames;
}

} // namespace

// The Qt side of a frame: its actions, the status-tip filter on its window,
// the tracking of its active view, and the popup hooks.
class CFrameWnd::Helper : public QObject {
public:
    explicit Helper(CFrameWnd* pFrame) : m_pFrame(pFrame)
    {
        m_pFrame->m_pFrameWidget->installEventFilter(this);
        if (qApp) {
            connect(qApp, &QApplication::focusChanged, this,
                    [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
        }
        // The Helper is the owner of this handler, so the updater drops it when the Helper is
        // destroyed and the captured m_pFrame is not used after that.
        AfxAddIdleUpdate(this, [this] { m_pFrame->OnIdleUpdateCmdUI(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pFrame->m_pFrameWidget && event->type() == QEvent::StatusTip) {
            const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
            if (tip.isEmpty())
                m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
            else
                m_pFrame->SetMessageText(tip);
            // Swallows the event so that QMainWindow does not also write the tip into its status
            // bar; the text goes through the virtual SetMessageText instead.
            return true;
        }
        return false;
    }

    // The Helpers of other frames hear the same focus change, so the innermost view is taken only
    // when its nearest frame is this one. When the focus leaves the application pNow is null, the
    // loop does not run and the last active view stays.
    void OnFocusChanged(QWidget* pNow)
    {
        for (QWidget* w = pNow; w; w = w->parentWidget()) {
            if (CView* pView = dynamic_cast<CView*>(w)) {
                if (CFrameWnd::FromWidget(w) == m_pFrame)
                    m_pFrame->SetActiveView(pView);
                return;
            }
            if (Frames().count(w))
                return; // a frame's own widgets, no view
        }
    }

    // Actions are cached and live as long as the Helper, so the pointers handed out stay valid for
    // the frame's life. With the prompt "Saves the file" and the tip "Save" the text is "Save";
    // without a tip it falls back to the prompt.
    QAction* ActionFor(UINT nID)
    {
        if (auto it = m_actions.find(nID); it != m_actions.end())
            return it->second;
        auto* action = new QAction(this);
        const QString prompt = CommandPrompt(nID);
        const QString tip = CommandToolTip(nID);
        action->setText(tip.isEmpty() ? prompt : tip);
        action->setStatusTip(prompt);
        if (!tip.isEmpty())
            action->setToolTip(tip);
        action->setIconVisibleInMenu(false);
        action->setData(nID);
        // Runs after the menu (or the button press) has finished.
        connect(action, &QAction::triggered, this, [this, nID] {
            QMetaObject::invokeMethod(this, [this, nID] { m_pFrame->ExecuteCommand(nID); },
                                      Qt::QueuedConnection);
        });
        connect(action, &QAction::hovered, this, [this, prompt] {
            if (prompt.isEmpty())
                m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
            else
                m_pFrame->SetMessageText(prompt);
        });
        m_actions.emplace(nID, action);
        return action;
    }

    CFrameWnd* m_pFrame;
    std::map<UINT, QAction*> m_actions;
    std::vector<CCoolMenuManager*> m_hooks;
    CView* m_pActiveView = nullptr;
    QPointer<QObject> m_activeViewGuard; // set when the view is a QObject
    bool m_bViewGuarded = false;
};

CFrameWnd::CFrameWnd(QWidget* pFrameWidget) : m_pFrameWidget(pFrameWidget)
{
    Frames()[m_pFrameWidget] = this;
    m_pHelper = std::make_unique<Helper>(this);
}

CFrameWnd::~CFrameWnd()
{
    for (CCoolMenuManager* pHook : m_pHelper->m_hooks)
        pHook->m_pOwnerFrame = nullptr;
    // InstallAccelerators was given a pointer to m_accelTable, so the accelerators are removed
    // before that member is destroyed.
    RemoveAccelerators(m_pFrameWidget);
    m_pHelper.reset();
    Frames().erase(m_pFrameWidget);
}

// Climbs the parent chain and stops at the first registered window, so a widget inside an MDI
// child gives the child frame, not the main frame.
CFrameWnd* CFrameWnd::FromWidget(QWidget* pWidget)
{
    for (QWidget* w = pWidget; w; w = w->parentWidget()) {
        if (auto it = Frames().find(w); it != Frames().end())
            return it->second;
    }
    return nullptr;
}

CFrameWnd* CFrameWnd::GetParentFrame() const
{
    return m_pFrameWidget ? FromWidget(m_pFrameWidget->parentWidget()) : nullptr;
}

// A view that is not a QObject has no guard: its pointer is returned as stored, so SetActiveView
// must replace it before such a view dies. m_bViewGuarded tells that case from a guard that went
// null because the view was destroyed.
CView* CFrameWnd::GetActiveView() const
{
    const Helper& h = *m_pHelper;
    if (!h.m_pActiveView)
        return nullptr;
    if (h.m_bViewGuarded) {
        // Gone, or being destroyed (no longer a view).
        if (!h.m_activeViewGuard || dynamic_cast<CView*>(h.m_activeViewGuard.data()) != h.m_pActiveView)
            return nullptr;
    }
    return h.m_pActiveView;
}

void CFrameWnd::SetActiveView(CView* pView)
{
    Helper& h = *m_pHelper;
    h.m_pActiveView = pView;
    QObject* object = dynamic_cast<QObject*>(pView);
    h.m_activeViewGuard = object;
    h.m_bViewGuarded = object != nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    return FALSE;
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        ExecuteCommand(LOWORD(wParam));
        return 0;
    case WM_SETMESSAGESTRING:
        if (wParam)
            SetMessageText(UINT(wParam));
        else
            SetMessageText(ParamText(lParam));
        return 0;
    case WM_NOTIFY:
        if (auto* pTip = reinterpret_cast<TOOLTIPTEXT*>(lParam); pTip && pTip->code == TTN_NEEDTEXT) {
            pTip->szText = pTip->idFrom ? CommandToolTip(pTip->idFrom) : QString();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CFrameWnd::ExecuteCommand(UINT nID)
{
    // Only arms the timer, so the pass runs once control is back in an event loop: after the
    // command, or in a loop that the command itself runs.
    AfxRequestIdleUpdate();
    return AfxExecuteCommand(this, nID);
}

QAction* CFrameWnd::GetCommandAction(UINT nID)
{
    return m_pHelper->ActionFor(nID);
}

void CFrameWnd::UpdateCommandAction(UINT nID, BOOL bDisableIfNoHndler)
{
    CActionCmdUI state(GetCommandAction(nID));
    state.m_nID = nID;
    state.DoUpdate(this, bDisableIfNoHndler);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu)
        return;
    const UINT nCount = pPopupMenu->GetMenuItemCount();
    for (UINT i = 0; i < nCount; ++i) {
        const UINT nID = pPopupMenu->GetMenuItemID(int(i));
        // Skips separators (0) and submenus, whose id reads as UINT(-1). A position past the end
        // reads the same, which happens when a handler shortened the popup after nCount was taken.
        if (nID == 0 || nID == UINT(-1))
            continue;
        // Works on a copy of this popup's text, for the shared action may hold another menu's. The
        // result is written back only if the same id is still at position i: with 5 items, when
        // the handler at i = 4 removes item 0, only 4 are left and the new text is dropped.
        QString label = pPopupMenu->GetMenuString(i, MF_BYPOSITION);
        const QString before = label;
        CActionCmdUI state(GetCommandAction(nID), &label);
        state.m_nID = nID;
        state.m_nIndex = i;
        state.m_nIndexMax = nCount;
        state.DoUpdate(this, TRUE);
        // An update handler may have changed the popup itself.
        if (label != before && int(i) < int(pPopupMenu->GetMenuItemCount())
            && pPopupMenu->GetMenuItemID(int(i)) == nID)
            pPopupMenu->SetItemText(int(i), label);
    }
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    // Copy: an update handler may make new actions.
    std::vector<std::pair<UINT, QAction*>> actions(m_pHelper->m_actions.begin(), m_pHelper->m_actions.end());
    for (const auto& [nID, action] : actions) {
        bool bOnToolBar = false;
        for (QObject* object : action->associatedObjects()) {
            auto* widget = qobject_cast<QWidget*>(object);
            // Menus are left out because their items are updated when the popup opens. A QMenuBar
            // is not a QMenu, so a command placed directly on a visible menu bar is updated here
            // too.
            if (widget && !qobject_cast<QMenu*>(widget) && widget->isVisible()) {
                bOnToolBar = true;
                break;
            }
        }
        if (bOnToolBar)
            UpdateCommandAction(nID, TRUE);
    }
}

void CFrameWnd::SetMessageText(const QString& strText)
{
    if (auto* pMainWindow = qobject_cast<QMainWindow*>(m_pFrameWidget)) {
        // Uses findChild because statusBar() would create a bar where the window has none. Without
        // a bar the text is dropped, not passed on to a parent frame.
        if (auto* pBar = pMainWindow->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (strText.isEmpty())
                pBar->clearMessage();
            else
                pBar->showMessage(strText);
        }
        return;
    }
    if (CFrameWnd* pParent = GetParentFrame())
        pParent->SetMessageText(strText);
}

void CFrameWnd::SetMessageText(UINT nIDString)
{
    SetMessageText(LoadResString(nIDString));
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource)
{
    if (!m_accelTable.Load(nIDResource)) {
        RemoveAccelerators(m_pFrameWidget);
        return FALSE;
    }
    InstallAccelerators(m_pFrameWidget, &m_accelTable, this);
    return TRUE;
}

const CAccelTable* CFrameWnd::GetDefaultAccelerator() const
{
    // Null instead of an empty table lets an MDI frame fall back to its own table when the child's
    // is empty.
    return m_accelTable.IsEmpty() ? nullptr : &m_accelTable;
}

BOOL CFrameWnd::LoadToolBar(QToolBar* pBar, UINT nIDResource)
{
    const ToolbarRes* res = FindToolbarResource(nIDResource);
    if (!res || !pBar)
        return FALSE;
    pBar->setIconSize(QSize(res->width, res->height));
    pBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Counts command buttons only, since separators take no image. For the buttons {A, 0, B}, A
    // gets image 0 and B gets image 1; a button beyond the last image gets no icon here.
    std::size_t nImage = 0;
    for (UINT nID : res->buttons) {
        if (nID == 0) {
            pBar->addSeparator();
            continue;
        }
        QAction* action = GetCommandAction(nID);
        if (nImage < res->images.size())
            action->setIcon(QIcon(QString::fromUtf8(res->images[nImage])));
        ++nImage;
        pBar->addAction(action);
    }
    AfxRequestIdleUpdate();
    return TRUE;
}

void CFrameWnd::OnMenuClosed()
{
    // Copy: a hook may uninstall itself.
    const std::vector<CCoolMenuManager*> hooks = m_pHelper->m_hooks;
    for (CCoolMenuManager* pHook : hooks)
        pHook->OnMenuSelect(0, 0xFFFF, nullptr);
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    AfxRequestIdleUpdate();
}

// Returns the live list, not a copy. Callers that run the hooks copy it first, since a hook may
// change it.
const std::vector<CCoolMenuManager*>& CFrameWnd::MenuHooks() const
{
    return m_pHelper->m_hooks;
}

void CFrameWnd::AddMenuHook(CCoolMenuManager* pHook)
{
    auto& hooks = m_pHelper->m_hooks;
    if (std::find(hooks.begin(), hooks.end(), pHook) == hooks.end())
        hooks.push_back(pHook);
}

void CFrameWnd::RemoveMenuHook(CCoolMenuManager* pHook)
{
    auto& hooks = m_pHelper->m_hooks;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), pHook), hooks.end());
}

CMDIFrameWnd::CMDIFrameWnd(QWidget* pFrameWidget) : CFrameWnd(pFrameWidget) {}

CFrameWnd* CMDIFrameWnd::MDIGetActive() const
{
    if (!m_pMdiArea)
        return nullptr;
    QMdiSubWindow* pSub = m_pMdiArea->currentSubWindow();
    if (!pSub)
        return nullptr;
    // Looks up the sub-window itself. FromWidget would climb from a sub-window that is no frame to
    // the main window and return this frame, and OnCmdMsg would then call itself without end.
    auto it = Frames().find(pSub);
    return it == Frames().end() ? nullptr : it->second;
}

// A child with the default routing ends its own chain at the application object, so that is asked
// before this frame's view and tables, and again at the end of this frame's chain if nothing took
// the command.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    if (CFrameWnd* pChild = MDIGetActive(); pChild && pChild->OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pCmdUI);
}

const CAccelTable* CMDIFrameWnd::GetDefaultAccelerator() const
{
    if (CFrameWnd* pChild = MDIGetActive()) {
        // The qualified call bypasses virtual dispatch, so it reads the child's own table whatever
        // the child overrides.
        if (const CAccelTable* pTable = pChild->CFrameWnd::GetDefaultAccelerator())
            return pTable;
    }
    return CFrameWnd::GetDefaultAccelerator();
}
