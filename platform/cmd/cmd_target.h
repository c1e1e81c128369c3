#pragma once
// Command targets: objects that answer command ids (menu items, toolbar
// buttons, accelerator keys) and say whether each command is enabled,
// checked or renamed right now.
//
// An owner registers its handlers in its constructor, which is this
// program's form of a message map:
//
//     CMyFrame::CMyFrame()
//     {
//         OnCommand(ID_RECORD_SEARCH, this, &CMyFrame::OnRecordSearch);
//         OnUpdateCommandUI(ID_RECORD_SEARCH, this, &CMyFrame::OnUpdateRecordSearch);
//         OnCommandRange(10000, 10029, this, &CMyFrame::OnSortAscending);
//     }
//
// OnCmdMsg answers from these tables only; windows that pass commands on
// to other targets (frames to their views and to the application) override
// it. Lookup order inside one target: the exact id first, then the ranges
// in the order they were registered. Registering the same id again replaces
// its handler.
//
// A handler may destroy its own target (closing a window): OnCmdMsg never
// touches the target after the handler returns.
//
// Interface thread only.

#include "platform/core/wintypes.h"

#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

class QObject;

// The nCode of OnCmdMsg.
constexpr int CN_COMMAND = 0;            // run the command's handler
constexpr int CN_UPDATE_COMMAND_UI = -1; // run its update handler with pCmdUI
// Only asks whether a command handler exists on the route; nothing is run.
// Used for the rule "a command nobody handles is disabled".
constexpr int CN_COMMAND_HANDLER_QUERY = -2;

class CCmdTarget;

// The update object for one menu item, toolbar button or other control
// that stands for a command. The update handler calls Enable, SetCheck,
// SetRadio or SetText on it; each kind of user interface derives its own
// form that applies those calls to its control. The base records nothing
// and changes nothing except the bookkeeping flags.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    UINT m_nID = 0;        // the command id
    UINT m_nIndex = 0;     // position of the item in its menu or toolbar
    UINT m_nIndexMax = 0;  // number of items there
    QObject* m_pOther = nullptr; // the control being updated, when there is one

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (toolbars; menus show it checked).
    virtual void SetCheck(int nCheck = 1);
    // A round mark instead of a tick.
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(const QString& strText);

    // Called by an update handler that wants the next target on the route
    // to decide as well.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Runs the update handler of m_nID on pTarget's route. When no update
    // handler exists and bDisableIfNoHndler is set, the command is enabled
    // exactly when some command handler exists on the route (menus and frame
    // toolbars do this; embedded toolbars keep their state instead). Returns
    // TRUE when an update handler decided. Separators (id 0) are skipped.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    BOOL m_bEnableChanged = FALSE;   // Enable was called during this update
    BOOL m_bContinueRouting = FALSE; // set by ContinueRouting
};

// An update object that only records what the handlers asked for. Used to
// test whether a command may run right now, and by tests.
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(const QString& strText) override;

    BOOL m_bEnabled = TRUE;  // stays TRUE when no handler says otherwise
    int m_nCheck = -1;       // -1: SetCheck/SetRadio never called
    BOOL m_bRadio = FALSE;
    BOOL m_bTextSet = FALSE;
    QString m_strText;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // nCode CN_COMMAND: runs the handler of nID (pCmdUI unused);
    // CN_UPDATE_COMMAND_UI: runs the update handler with pCmdUI;
    // CN_COMMAND_HANDLER_QUERY: only tells whether a command handler exists.
    // TRUE when this target handled (or, for the query, would handle) it;
    // an update handler that called ContinueRouting counts as not handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI);

    // The handler tables.
    void OnCommand(UINT nID, std::function<void()> handler);
    void OnCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT nID)> handler);
    void OnUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> handler);
    void OnUpdateCommandUIRange(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> handler);

    // Member-function forms: OnCommand(ID_X, this, &CMyView::OnX).
    template <class T>
    void OnCommand(UINT nID, T* pThis, void (T::*pfn)())
    {
        OnCommand(nID, [pThis, pfn] { (pThis->*pfn)(); });
    }
    template <class T>
    void OnCommandRange(UINT nFirst, UINT nLast, T* pThis, void (T::*pfn)(UINT))
    {
        OnCommandRange(nFirst, nLast, [pThis, pfn](UINT nID) { (pThis->*pfn)(nID); });
    }
    template <class T>
    void OnUpdateCommandUI(UINT nID, T* pThis, void (T::*pfn)(CCmdUI*))
    {
        OnUpdateCommandUI(nID, [pThis, pfn](CCmdUI* pCmdUI) { (pThis->*pfn)(pCmdUI); });
    }
    template <class T>
    void OnUpdateCommandUIRange(UINT nFirst, UINT nLast, T* pThis, void (T::*pfn)(CCmdUI*))
    {
        OnUpdateCommandUIRange(nFirst, nLast, [pThis, pfn](CCmdUI* pCmdUI) { (pThis->*pfn)(pCmdUI); });
    }

private:
    struct CommandRange {
        UINT first;
        UINT last;
        std::function<void(UINT)> handler;
    };
    struct UpdateRange {
        UINT first;
        UINT last;
        std::function<void(CCmdUI*)> handler;
    };
    std::function<void()> FindCommand(UINT nID) const;
    std::function<void(CCmdUI*)> FindUpdate(UINT nID) const;

    std::unordered_map<UINT, std::function<void()>> m_commands;
    std::vector<CommandRange> m_commandRanges;
    std::unordered_map<UINT, std::function<void(CCmdUI*)>> m_updates;
    std::vector<UpdateRange> m_updateRanges;
};

// The way every user interface runs a command on a target: first the
// command's update handlers are asked (with a CTestCmdUI); a command they
// disable is not run. Otherwise CN_COMMAND goes to pTarget. Returns TRUE
// when a handler ran.
BOOL AfxExecuteCommand(CCmdTarget* pTarget, UINT nID);
