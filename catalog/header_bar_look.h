#pragma once
// What the toolbar strip and the two header bars share: their font, their
// background with its edge lines, their labels, and the small command
// toolbars they embed in relay statics.

#include "platform/core/wintypes.h"

#include <QFont>
#include <QString>

#include <span>

class CCmdUIToolBarCtrl;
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

// One button of an embedded toolbar: its command and the image it shows;
// a command of 0 is a separator.
struct BarButton {
    UINT nID;
    int iImage;
};

// Creates the toolbar nBarID inside its host: flat, with tooltips, 16 x 16
// images cut from bitmap nBitmapID, the buttons all enabled. The toolbar
// keeps itself along the top of its host.
void CreateBarToolBar(CCmdUIToolBarCtrl& bar, QWidget* pHost, UINT nBarID, UINT nBitmapID, int nImages,
                      std::span<const BarButton> buttons);
