#pragma once
// Mouse input for widget tests, delivered the way the window system does.

#include <QEvent>
#include <QPoint>
#include <Qt>

class QSplitter;
class QWidget;

// One mouse event to the widget at a point in screen coordinates.
void SendMouse(QWidget* pTarget, QEvent::Type type, const QPoint& ptGlobal, Qt::MouseButton button,
               Qt::MouseButtons buttons);

// Drags bar 1 of the splitter, grabbed at its top-left edge, to a point in
// the splitter's coordinates: press, one move, release.
void DragBar(QSplitter* pSplitter, const QPoint& ptTo);
