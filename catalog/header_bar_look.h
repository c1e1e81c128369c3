#pragma once
// What the toolbar strip and the two header bars share: their font, their
// background with its edge lines, their labels, and the small command
// toolbars they embed in relay statics.

#include "app/cmd_ui_toolbar_ctrl.h"
#include "platform/core/wintypes.h"

#include <QFont>
#include <QString>


class QComboBox;
class QLabel;
class QPainter;
class QRect;
class QWidget;

// "ＭＳ Ｐゴシック", 12 pixels high, normal weight.
QFont HeaderBarFont();

// The button-face background of a header bar, with a one-pixel highlight
// line along its top edge and a shadow line along its bottom edge.
void PaintHeaderBackground(QPainter& painter, const QRect& rcClient);

// The closed height of a header's drop-down lists: a 14-pixel selection
// field and its edges.
constexpr int kHeaderComboHeight = 20;

// A drop-down list of a header bar, kHeaderComboHeight high, showing eight
// entries when dropped; named ControlName("combo", nID).
QComboBox* MakeHeaderCombo(QWidget* pParent, UINT nID);

// A static label of a header bar, in the button text colour; named
// ControlName("static", nID).
QLabel* MakeHeaderLabel(QWidget* pParent, UINT nID, const QString& strText);
