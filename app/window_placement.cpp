#include "app/window_placement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

bool PlacementFitsScreens(const QRect& rcWindow)
{
    if (rcWindow.isEmpty())
        return false;
    // Screens side by side may hold a window between them; a gap between
    // screens of different sizes may not.
    QRegion uncovered(rcWindow);
    for (const QScreen* pScreen : QGuiApplication::screens())
        uncovered -= QRegion(pScreen->geometry());
    return uncovered.isEmpty();
}
