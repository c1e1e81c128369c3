#pragma once
// A toolbar whose buttons are enabled, checked and greyed by the same
// command-update handlers that serve the menus, as a frame's own toolbar
// is. Embedded toolbars of panes and dialogs use it inside a relay static
// (frame_relay_static.h), which passes their clicks and tooltip requests on
// to a frame.
//
// In every idle pass of the program (idle_update.h) a visible toolbar runs
// the update handlers of its buttons on the route of its parent frame: the
// frame whose window holds it (a dialog counts as lying in the window it
// was opened over), else the main window. A button whose command has no
// update handler anywhere on that route keeps its state. An update handler
// registered on the toolbar itself decides before the frame's route.
//
// Interface thread only.

#include "app/toolbar_ctrl.h"
#include "platform/cmd/cmd_target.h"
#include "platform/core/wintypes.h"

#include <span>

class CFrameWnd;

class CCmdUIToolBarCtrl : public CToolBarCtrl {
public:
    explicit CCmdUIToolBarCtrl(QWidget* parent = nullptr);

    // Runs the command-update handlers of every button on pTarget's route.
    // With bDisableIfNoHndler a command that nobody handles is disabled;
    // without it, such a button keeps its state.
    void UpdateButtons(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    // The idle pass: UpdateButtons(GetParentFrame(), FALSE). Returns 0.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    // The style word of a button: fsStyle in the low word, fsState in the
    // high word with TBSTATE_ENABLED inverted (TBBS_DISABLED, TBBS_PRESSED,
    // TBBS_CHECKED, TBBS_INDETERMINATE). 0 for a bad index.
    virtual UINT GetButtonStyle(int nIndex) const;
    virtual void SetButtonStyle(int nIndex, UINT nStyle);

    // The button record with TBSTATE_ENABLED inverted (set = disabled), and
    // its writer taking that form. SetButton changes nothing, and repaints
    // nothing, when the button already is as given.
    BOOL GetButton(int nIndex, TBBUTTON* pButton) const;
    void SetButton(int nIndex, TBBUTTON* pButton);

    // The frame whose routing decides the buttons' states.
    CFrameWnd* GetParentFrame() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
};

// The update object for one button of a CCmdUIToolBarCtrl: m_nIndex is the
// button's index, m_nID its command, m_pOther the toolbar, m_nIndexMax the
// number of buttons.
class CToolBarCtrlCmdUI : public CCmdUI {
public:
    // Disabling also releases a button that is held down.
    void Enable(BOOL bOn = TRUE) override;
    // 0 unchecked, 1 checked, 2 indeterminate; the button becomes a check button.
    void SetCheck(int nCheck = 1) override;
    // Toolbar buttons have no text.
    void SetText(const QString& strText) override;

private:
    CCmdUIToolBarCtrl* ToolBar() const;
};

// One button of an embedded toolbar: its command and the image it shows;
// a command of 0 is a separator.
struct BarButton {
    UINT nID;
    int iImage;
};

// Creates the toolbar nBarID inside its host: flat, with tooltips, 16 x 16
// images cut from bitmap nBitmapID, the buttons all enabled. The toolbar
// keeps itself along the top of its host.
void CreateBarToolBar(CCmdUIToolBarCtrl& bar, QWidget* pHost, UINT nBarID, UINT nBitmapID, int nImages,
                      std::span<const BarButton> buttons);
