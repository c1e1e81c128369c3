#include "tests/support/gui_input.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>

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
    SendMouse(pBar, QEvent::MouseMove, ptEnd, Qt::NoButton, Qt::LeftButton);
    SendMouse(pBar, QEvent::MouseButtonRelease, ptEnd, Qt::LeftButton, Qt::NoButton);
}
