#pragma once
// The context menus of the catalogue window's panes.

#include "platform/core/wintypes.h"

class QPoint;
class QWidget;

// Opens sub-menu 0 of the popup menu resource at a point on the screen.
// The main window around pWidget owns it, so its commands reach the active
// catalogue window through the ordinary routing. A menu that cannot open
// beeps.
void TrackPanePopup(UINT nMenuID, QWidget* pWidget, const QPoint& ptScreen);
