#pragma once
// Whether a window placement read from the settings can be used: it must lie
// wholly on the screens there are now. A placement saved on a screen that is
// gone, or a broken one (30000 x 30000, or far off every screen), gives the
// window its default placement instead.

#include <QRect>

// True when every pixel of rcWindow (outer rectangle, screen coordinates)
// lies on one of the screens; false for an empty rectangle or no screen.
bool PlacementFitsScreens(const QRect& rcWindow);
