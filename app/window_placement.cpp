#include "app/window_placement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>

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

void ShowAtPlacement(QWidget& window, const QRect& rcWindow)
{
    const QSize target = rcWindow.size();
    const QSize decorations = window.frameGeometry().size() - window.size();
    window.move(rcWindow.topLeft());
    window.resize(target - decorations);
    window.showNormal();
    QWidget* pWindow = &window;
    QTimer::singleShot(0, pWindow, [pWindow, target] {
        if (pWindow->isMaximized() || pWindow->isMinimized())
            return;
        const QSize now = pWindow->frameGeometry().size();
        if (now != target)
            pWindow->resize(pWindow->size() + (target - now));
    });
}
