/*
 * Makes the combo boxes and labels of header bars and paints their background, with colours from
 * the system colour table and object names derived from control ids. It keeps no state: the
 * widgets belong to the Qt parent passed in, and the caller places them.
 */
#include "catalog/header_bar_look.h"

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/ui_font.h"
#include "platform/core/syscolors.h"
#include "platform/core/winstyles.h"
#include "res/control_ids.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRect>


QFont HeaderBarFont()
{
    return UiFont(12);
}

void PaintHeaderBackground(QPainter& painter, const QRect& rcClient)
{
    painter.fillRect(rcClient, GetSysQColor(COLOR_BTNFACE));
    painter.fillRect(QRect(rcClient.left(), rcClient.top(), rcClient.width(), 1), GetSysQColor(COLOR_BTNHIGHLIGHT));
    // QRect::bottom() is top + height - 1, so this is the last row inside the rectangle: row 29
    // for a height of 30 from 0.
    painter.fillRect(QRect(rcClient.left(), rcClient.bottom(), rcClient.width(), 1), GetSysQColor(COLOR_BTNSHADOW));
}

QComboBox* MakeHeaderCombo(QWidget* pParent, UINT nID)
{
    auto* pCombo = new QComboBox(pParent);
    pCombo->setObjectName(ControlName("combo", nID));
    pCombo->setEditable(false);
    pCombo->setFixedHeight(kHeaderComboHeight);
    pCombo->setMaxVisibleItems(8);
    // The header places the combo; its entries never widen it.
    pCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this policy the size hint follows this length, not the longest entry.
    pCombo->setMinimumContentsLength(1);
    return pCombo;
}

QLabel* MakeHeaderLabel(QWidget* pParent, UINT nID, const QString& strText)
{
    auto* pLabel = new QLabel(strText, pParent);
    pLabel->setObjectName(ControlName("static", nID));
    pLabel->setContentsMargins(0, 0, 0, 0);
    pLabel->setMargin(0);
    QPalette palette = pLabel->palette();
    palette.setColor(QPalette::WindowText, GetSysQColor(COLOR_BTNTEXT));
    pLabel->setPalette(palette);
    pLabel->adjustSize();
    return pLabel;
}
