/*
 * Accepts left and right presses and double clicks without calling QTreeWidget, which also keeps
 * them from reaching the parent widget; events of other buttons go on to the base class.
 */
#include "app/info_list_ctrl.h"

#include <QMouseEvent>

namespace {

bool IsSwallowed(const QMouseEvent* e)
{
    return e->button() == Qt::LeftButton || e->button() == Qt::RightButton;
}

} // namespace

CInfoListCtrl::CInfoListCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CInfoListCtrl::mousePressEvent(QMouseEvent* e)
{
    if (IsSwallowed(e)) {
        e->accept();
        return;
    }
    QTreeWidget::mousePressEvent(e);
}

void CInfoListCtrl::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (IsSwallowed(e)) {
        e->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(e);
}
