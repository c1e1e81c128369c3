#pragma once
// The toolbar strip across the top of the catalogue window, the document
// template's own view: a rebar with the four command bands File, Operation,
// Database and Settings, each a small toolbar in a relay static. Clicks and
// tooltip requests go to the main window, which routes them to the active
// catalogue window as menu commands; the buttons follow the command update
// handlers in the idle pass.
//
// The rebar spans the view's width at its own height. When that height
// changes (its bands take another number of rows) and the window's panes
// exist, the strip's row of the outer splitter becomes the rebar's height
// less 3 pixels, which hides the rebar's bottom edge lines.
//
// Interface thread only.

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/frame_relay_static.h"
#include "app/rebar_ctrl.h"
#include "platform/docview/docview.h"

#include <QWidget>

class CLumarionView : public QWidget, public CView {
public:
    static constexpr int kBandCount = 4;

    explicit CLumarionView(QWidget* parent = nullptr);
    ~CLumarionView() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CReBarCtrl& GetReBar() { return m_wndReBar; }
    // The toolbar of band nBand (0 File, 1 Operation, 2 Database, 3 Settings).
    CCmdUIToolBarCtrl& GetBandToolBar(int nBand) { return m_wndBars[nBand]; }

protected:
    int OnCreate();
    void OnSize(int cx, int cy);
    // The rebar's height change resizes the strip's row.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    void resizeEvent(QResizeEvent* event) override;

private:
    CReBarCtrl m_wndReBar;
    CMainFrameRelayStatic m_wndHosts[kBandCount];
    CCmdUIToolBarCtrl m_wndBars[kBandCount];
};
