#pragma once
// Statics that hold an embedded toolbar (or other buttons) and pass the
// commands and notifications of their children on to a frame window, so
// that a click arrives there as a menu command would and follows the
// frame's command routing.
//
// WM_COMMAND and WM_NOTIFY are sent on unchanged and the receiver's answer
// is returned; every other message is the static's own. The static paints
// nothing, not even a background, so its toolbar draws alone.
//
//   CMainFrameRelayStatic    to the application's main window;
//   CDetailFrameRelayStatic  to the detail window, which the main window
//                            names (CDetailFrameOwner); with no detail
//                            window the message is dropped and 0 returned.
//
// A host places the static where its layout wants the toolbar (Create, or
// construct it with a parent and set its geometry) and creates the toolbar
// as the static's child.
//
// Interface thread only.

#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"

#include <QWidget>

class QRect;

class CFrameRelayStatic : public QWidget, public CWnd {
public:
    explicit CFrameRelayStatic(QWidget* parent = nullptr);

    // Makes the static a child of pParentWnd at rect; shown with WS_VISIBLE.
    void Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID);
    UINT GetDlgCtrlID() const { return m_nID; }
    void SetDlgCtrlID(UINT nID) { m_nID = nID; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The window that receives what the static passes on; null drops it.
    virtual CWnd* RelayTarget() const = 0;

    void paintEvent(QPaintEvent* event) override;

private:
    UINT m_nID = 0;
};

class CMainFrameRelayStatic : public CFrameRelayStatic {
public:
    using CFrameRelayStatic::CFrameRelayStatic;

protected:
    CWnd* RelayTarget() const override;
};

class CDetailFrameRelayStatic : public CFrameRelayStatic {
public:
    using CFrameRelayStatic::CFrameRelayStatic;

protected:
    CWnd* RelayTarget() const override;
};
