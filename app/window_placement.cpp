/*
 * Turns a stored outer rectangle into a shown window and back. PlacementFitsScreens takes each
 * screen's area away from the rectangle and accepts it when nothing is left. The other two convert
 * between outer and client size by the width of the decorations, since resize and normalGeometry
 * leave the frame out.
 */
#include "app/window_placement.h"

#include <QGuiApplication>
#include <QMargins>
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
    // Runs once the event loop turns. If 816 wide is found where 800 was wanted, the client
    // shrinks by 16. Having the window as context drops the call if it is destroyed first.
    QTimer::singleShot(0, pWindow, [pWindow, target] {
        if (pWindow->isMaximized() || pWindow->isMinimized())
            return;
        const QSize now = pWindow->frameGeometry().size();
        if (now != target)
            pWindow->resize(pWindow->size() + (target - now));
    });
}

QRect NormalOuterRect(const QWidget& window)
{
    if (!window.isMaximized() && !window.isFullScreen())
        return window.frameGeometry();
    // The normal rectangle leaves the decorations out.
    const QRect rcFrame = window.frameGeometry();
    const QRect rcClient = window.geometry();
    const QMargins decorations(rcClient.left() - rcFrame.left(), rcClient.top() - rcFrame.top(),
                               rcFrame.right() - rcClient.right(), rcFrame.bottom() - rcClient.bottom());
    return window.normalGeometry().marginsAdded(decorations);
}
