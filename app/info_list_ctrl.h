#pragma once
// A report list that only shows what its owner fills in: mouse clicks of
// the left and right buttons (single and double) are swallowed, so the user
// cannot select or activate its items, and it takes no focus from a click.

#include <QTreeWidget>

class CInfoListCtrl : public QTreeWidget {
public:
    explicit CInfoListCtrl(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};
