#include "app/cmd_ui_toolbar_ctrl.h"

#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/idle_update.h"
#include "platform/cmd/win_app.h"
#include "platform/core/winstyles.h"

#include <QEvent>
#include <QRect>

#include <vector>

CCmdUIToolBarCtrl::CCmdUIToolBarCtrl(QWidget* parent) : CToolBarCtrl(parent)
{
    // The idle pass reaches the toolbar as the message frames send to the
    // controls that keep command states of their own. A hidden toolbar is
    // brought up to date when it is shown.
    AfxAddIdleUpdate(this, [this] {
        if (isVisible())
            SendMessage(WM_IDLEUPDATECMDUI, WPARAM(TRUE), 0);
    });
}

LRESULT CCmdUIToolBarCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_IDLEUPDATECMDUI)
        return OnIdleUpdateCmdUI(wParam, lParam);
    return CToolBarCtrl::WindowProc(message, wParam, lParam);
}

bool CCmdUIToolBarCtrl::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        AfxRequestIdleUpdate();
    return CToolBarCtrl::event(event);
}

CFrameWnd* CCmdUIToolBarCtrl::GetParentFrame() const
{
    // A widget's parent chain runs on through a dialog to the window it was
    // opened over, so a dialog's toolbar follows that window's frame.
    if (CFrameWnd* pFrame = CFrameWnd::FromWidget(parentWidget()))
        return pFrame;
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

LRESULT CCmdUIToolBarCtrl::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Embedded toolbars never disable a command for want of a handler: their
    // commands are often handled only by the window they are relayed to.
    if (CFrameWnd* pTarget = GetParentFrame())
        UpdateButtons(pTarget, FALSE);
    return 0;
}

void CCmdUIToolBarCtrl::UpdateButtons(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolBarCtrlCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetButtonCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        TBBUTTON button;
        // A handler may have removed buttons meanwhile.
        if (!GetButton(int(state.m_nIndex), &button))
            break;
        state.m_nID = UINT(button.idCommand);
        if (button.fsStyle & TBSTYLE_SEP)
            continue;
        // The toolbar's own update handler, when it has one, decides.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

BOOL CCmdUIToolBarCtrl::GetButton(int nIndex, TBBUTTON* pButton) const
{
    if (!CToolBarCtrl::GetButton(nIndex, pButton))
        return FALSE;
    pButton->fsState ^= TBSTATE_ENABLED;
    return TRUE;
}

void CCmdUIToolBarCtrl::SetButton(int nIndex, TBBUTTON* pButton)
{
    TBBUTTON current;
    if (!pButton || !CToolBarCtrl::GetButton(nIndex, &current))
        return;
    current.bReserved[0] = current.bReserved[1] = 0;
    pButton->fsState ^= TBSTATE_ENABLED; // back to the control's form
    pButton->bReserved[0] = pButton->bReserved[1] = 0;
    if (current == *pButton)
        return; // nothing to redraw
    ReplaceButton(nIndex, *pButton);
}

UINT CCmdUIToolBarCtrl::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    if (!GetButton(nIndex, &button))
        return 0;
    return MAKELONG(button.fsStyle, button.fsState);
}

void CCmdUIToolBarCtrl::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button;
    if (!GetButton(nIndex, &button))
        return;
    button.fsStyle = BYTE(LOWORD(nStyle) & 0xFF);
    button.fsState = BYTE(HIWORD(nStyle) & 0xFF);
    SetButton(nIndex, &button);
}

CCmdUIToolBarCtrl* CToolBarCtrlCmdUI::ToolBar() const
{
    return dynamic_cast<CCmdUIToolBarCtrl*>(m_pOther);
}

void CToolBarCtrlCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    CCmdUIToolBarCtrl* pToolBar = ToolBar();
    if (!pToolBar)
        return;
    UINT nNewStyle = pToolBar->GetButtonStyle(int(m_nIndex)) & ~TBBS_DISABLED;
    if (!bOn)
        nNewStyle = (nNewStyle | TBBS_DISABLED) & ~TBBS_PRESSED; // a held button is let go
    pToolBar->SetButtonStyle(int(m_nIndex), nNewStyle);
}

void CToolBarCtrlCmdUI::SetCheck(int nCheck)
{
    CCmdUIToolBarCtrl* pToolBar = ToolBar();
    if (!pToolBar)
        return;
    UINT nNewStyle = pToolBar->GetButtonStyle(int(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1)
        nNewStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nNewStyle |= TBBS_INDETERMINATE;
    pToolBar->SetButtonStyle(int(m_nIndex), nNewStyle | TBSTYLE_CHECK);
}

void CToolBarCtrlCmdUI::SetText(const QString&) {}

void CreateBarToolBar(CCmdUIToolBarCtrl& bar, QWidget* pHost, UINT nBarID, UINT nBitmapID, int nImages,
                      std::span<const BarButton> buttons)
{
    bar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_NODIVIDER, QRect(), pHost, nBarID);
    bar.SetBitmapSize(QSize(16, 16));
    bar.AddBitmap(nImages, nBitmapID);
    std::vector<TBBUTTON> records;
    for (const BarButton& button : buttons) {
        TBBUTTON tb;
        if (button.nID == 0) {
            tb.fsStyle = TBSTYLE_SEP;
        } else {
            tb.iBitmap = button.iImage;
            tb.idCommand = int(button.nID);
            tb.fsState = TBSTATE_ENABLED;
            tb.fsStyle = TBSTYLE_BUTTON;
        }
        records.push_back(tb);
    }
    bar.AddButtons(int(records.size()), records.data());
}
