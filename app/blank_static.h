#pragma once
// A static that paints nothing, so whatever lies behind it shows through.

#include <QLabel>

class CBlankStatic : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {}
};
