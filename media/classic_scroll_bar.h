#pragma once
// A scroll bar in the classic flat look: a light track, raised arrow
// buttons and a raised thumb, sunken while pressed. Its parts stand where
// the style puts them, so clicks and drags behave as on any scroll bar; it
// only draws them itself, in a small part of the time the desktop style
// takes, so that a zoom view's repaint costs what its picture costs.

#include <QScrollBar>

class CClassicScrollBar : public QScrollBar {
public:
    explicit CClassicScrollBar(Qt::Orientation orientation, QWidget* pParent = nullptr);

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
};
