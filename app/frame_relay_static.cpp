/*
 * Passes the commands and notifications of a static's children to a frame window that the subclass
 * names. WindowProc asks RelayTarget again for each such message and keeps no pointer, so a detail
 * window that opens or closes in the meantime is taken into account.
 */
#include "app/frame_relay_static.h"

#include "app/detail_frame_owner.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/win_app.h"
#include "platform/core/winstyles.h"

#include <QRect>

CFrameRelayStatic::CFrameRelayStatic(QWidget* parent) : QWidget(parent)
{
    // No background of its own: what lies behind shows where the toolbar
    // leaves room.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CFrameRelayStatic::Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID)
{
    m_nID = nID;
    if (pParentWnd && parentWidget() != pParentWnd)
        setParent(pParentWnd);
    setGeometry(rect);
    // Set last because setParent hides the widget.
    setVisible((dwStyle & WS_VISIBLE) != 0);
}

LRESULT CFrameRelayStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND || message == WM_NOTIFY)
        return SendMessageTo(RelayTarget(), message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameRelayStatic::paintEvent(QPaintEvent*) {}

CWnd* CMainFrameRelayStatic::RelayTarget() const
{
    return AfxGetMainWnd();
}

CWnd* CDetailFrameRelayStatic::RelayTarget() const
{
    // Gives null both when there is no main window and when its class does not implement
    // CDetailFrameOwner.
    auto* pOwner = dynamic_cast<CDetailFrameOwner*>(AfxGetMainWnd());
    return pOwner ? pOwner->GetDetailFrameWnd() : nullptr;
}
