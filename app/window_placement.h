#pragma once
// Whether a window placement read from the settings can be used: it must lie
// wholly on the screens there are now. A placement saved on a screen that is
// gone, or a broken one (30000 x 30000, or far off every screen), gives the
// window its default placement instead.

#include <QRect>

class QWidget;

// True when every pixel of rcWindow (outer rectangle, screen coordinates)
// lies on one of the screens; false for an empty rectangle or no screen.
bool PlacementFitsScreens(const QRect& rcWindow);

// Shows the window normal with its outer rectangle (decorations included,
// as a closing window stores it) at rcWindow. The decorations are known
// only once the window is on the screen: the size is corrected then.
void ShowAtPlacement(QWidget& window, const QRect& rcWindow);

// The window's outer rectangle as a closing window stores it: the one it
// has when shown normal, or for a maximised window the one it goes back to,
// with its decorations either way.
QRect NormalOuterRect(const QWidget& window);
