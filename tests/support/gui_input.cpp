/*
 * Sends mouse events straight to a widget and reads the popup menus that tests open. A bar drag is
 * made of three such events, with screen positions turned into the receiving widget's coordinates.
 * A menu with its own loop holds up the code that opened it, so a zero-delay timer started
 * beforehand does the reading and closing.
 */
#include "tests/support/gui_input.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTimer>

void SendMouse(QWidget* pTarget, QEvent::Type type, const QPoint& ptGlobal, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pTarget->mapFromGlobal(ptGlobal)), QPointF(ptGlobal), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(pTarget, &event);
}

void DragBar(QSplitter* pSplitter, const QPoint& ptTo)
{
    QSplitterHandle* pBar = pSplitter->handle(1);
    const QPoint ptGrab = pSplitter->orientation() == Qt::Horizontal ? QPoint(0, pBar->height() / 2)
                                                                       : QPoint(pBar->width() / 2, 0);
    const QPoint ptStart = pBar->mapToGlobal(ptGrab);
    const QPoint ptEnd = pSplitter->mapToGlobal(ptTo);
    SendMouse(pBar, QEvent::MouseButtonPress, ptStart, Qt::LeftButton, Qt::LeftButton);
    // A move has no button of its own; the held left button appears only in the button state.
    SendMouse(pBar, QEvent::MouseMove, ptEnd, Qt::NoButton, Qt::LeftButton);
    SendMouse(pBar, QEvent::MouseButtonRelease, ptEnd, Qt::LeftButton, Qt::NoButton);
}

std::optional<std::vector<MenuItemShown>> MenuShownBy(const std::function<void()>& open)
{
    std::optional<std::vector<MenuItemShown>> shown;
    // The menu runs its own loop until it closes: it is read and closed
    // from inside that loop (its separators go with it). The timer dies
    // with this call, so a menu that never opened leaves nothing behind.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown.emplace();
            for (QAction* pAction : pMenu->actions())
                shown->push_back(pAction->isSeparator()
                                     ? MenuItemShown{}
                                     : MenuItemShown{pAction, pAction->text(), pAction->isEnabled()});
            pMenu->close();
        }
    });
    timer.start(0);
    open();
    // Still active means that no event loop ran during open(). The timeout gets one chance here,
    // which also catches a menu shown without a loop of its own.
    if (timer.isActive())
        QCoreApplication::processEvents();
    return shown;
}
