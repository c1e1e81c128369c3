#pragma once
// Mouse input for widget tests, delivered the way the window system does,
// and the popup menus it opens.

#include <QEvent>
#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QSplitter;
class QWidget;

// One mouse event to the widget at a point in screen coordinates.
void SendMouse(QWidget* pTarget, QEvent::Type type, const QPoint& ptGlobal, Qt::MouseButton button,
               Qt::MouseButtons buttons);

// Drags bar 1 of the splitter, grabbed at its top-left edge, to a point in
// the splitter's coordinates: press, one move, release.
void DragBar(QSplitter* pSplitter, const QPoint& ptTo);

// An item of a popup menu as it was shown: the command's action (the
// owner's, which outlives the menu), its text and whether it could be
// chosen; null, empty and false for a separator.
struct MenuItemShown {
    QAction* command = nullptr;
    QString text;
    bool bEnabled = false;
};
// The items of the popup menu that `open` shows (a right click, say), read
// and closed again from inside the menu's own loop, nothing chosen;
// nullopt when no menu opens.
std::optional<std::vector<MenuItemShown>> MenuShownBy(const std::function<void()>& open);
