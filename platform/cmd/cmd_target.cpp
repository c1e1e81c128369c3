/*
 * Routes a command id through per-target handler tables and lets update handlers set the state of
 * whatever shows the command. AfxExecuteCommand and CCmdUI::DoUpdate both enter through the
 * virtual OnCmdMsg, so an override that forwards to further targets affects running, updating and
 * the handler query alike. A handler's wish to pass the update on travels back in
 * m_bContinueRouting, which OnCmdMsg turns into its return value.
 */
#include "platform/cmd/cmd_target.h"

void CCmdUI::Enable(BOOL)
{
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int) {}

void CCmdUI::SetRadio(BOOL bOn)
{
    // A virtual call: a derived class that overrides only SetCheck still shows radio items, as
    // plain ticks.
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(const QString&) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || !pTarget)
        return TRUE;
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    const BOOL bHandled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    // A handler that called Enable and then ContinueRouting also arrives here unhandled;
    // m_bEnableChanged keeps the query from overruling its choice.
    if (!bHandled && bDisableIfNoHndler && !m_bEnableChanged)
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND_HANDLER_QUERY, nullptr));
    return bHandled;
}

void CTestCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    m_bEnabled = bOn ? TRUE : FALSE;
}

void CTestCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    m_bRadio = FALSE;
}

void CTestCmdUI::SetRadio(BOOL bOn)
{
    m_nCheck = bOn ? 1 : 0;
    m_bRadio = TRUE;
}

void CTestCmdUI::SetText(const QString& strText)
{
    m_bTextSet = TRUE;
    m_strText = strText;
}

// An empty function stored under the exact id hides a range that covers it, so the command counts
// as unhandled.
std::function<void()> CCmdTarget::FindCommand(UINT nID) const
{
    if (auto it = m_commands.find(nID); it != m_commands.end())
        return it->second;
    for (const CommandRange& range : m_commandRanges) {
        if (nID >= range.first && nID <= range.last) {
            std::function<void(UINT)> handler = range.handler;
            // Handler and id are captured by value, so the result outlives the table entry. Id
            // 10005 in the range 10000 to 10029 calls handler(10005).
            return [handler, nID] { handler(nID); };
        }
    }
    return {};
}

std::function<void(CCmdUI*)> CCmdTarget::FindUpdate(UINT nID) const
{
    if (auto it = m_updates.find(nID); it != m_updates.end())
        return it->second;
    for (const UpdateRange& range : m_updateRanges) {
        if (nID >= range.first && nID <= range.last)
            return range.handler;
    }
    return {};
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    switch (nCode) {
    case CN_COMMAND: {
        // A copy: the handler may replace the tables or destroy this target.
        std::function<void()> handler = FindCommand(nID);
        if (!handler)
            return FALSE;
        handler();
        return TRUE;
    }
    case CN_COMMAND_HANDLER_QUERY:
        return FindCommand(nID) ? TRUE : FALSE;
    case CN_UPDATE_COMMAND_UI: {
        if (!pCmdUI)
            return FALSE;
        std::function<void(CCmdUI*)> handler = FindUpdate(nID);
        if (!handler)
            return FALSE;
        // Cleared per target, or a ContinueRouting from an earlier target on the route would make
        // this one look unhandled.
        pCmdUI->m_bContinueRouting = FALSE;
        handler(pCmdUI);
        return pCmdUI->m_bContinueRouting ? FALSE : TRUE;
    }
    default:
        return FALSE;
    }
}

void CCmdTarget::OnCommand(UINT nID, std::function<void()> handler)
{
    m_commands[nID] = std::move(handler);
}

void CCmdTarget::OnCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> handler)
{
    m_commandRanges.push_back({nFirst, nLast, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> handler)
{
    m_updates[nID] = std::move(handler);
}

void CCmdTarget::OnUpdateCommandUIRange(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> handler)
{
    m_updateRanges.push_back({nFirst, nLast, std::move(handler)});
}

BOOL AfxExecuteCommand(CCmdTarget* pTarget, UINT nID)
{
    if (!pTarget || nID == 0)
        return FALSE;
    CTestCmdUI state;
    state.m_nID = nID;
    // The result is ignored on purpose: without an update handler m_bEnabled stays TRUE and the
    // command may run.
    pTarget->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state);
    if (!state.m_bEnabled)
        return FALSE;
    return pTarget->OnCmdMsg(nID, CN_COMMAND, nullptr);
}
