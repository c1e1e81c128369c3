/*
 * Shows the first sub-menu of a menu resource, owned by the frame of the widget's top-level
 * window, and beeps if any step on the way fails.
 */
#include "catalog/popup_menu.h"

#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/menu.h"
#include "platform/core/msgbox.h"

#include <QPoint>
#include <QWidget>

void TrackPanePopup(UINT nMenuID, QWidget* pWidget, const QPoint& ptScreen)
{
    CMenu menu;
    CMenu* pPopup = menu.LoadMenu(nMenuID) ? menu.GetSubMenu(0) : nullptr;
    CFrameWnd* pOwner = CFrameWnd::FromWidget(pWidget->window());
    if (!pPopup || !pOwner ||
        !pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x(), ptScreen.y(), pOwner))
        MessageBeep(MB_SIMPLEBEEP);
}
