#pragma once
// The small close button at the edge of the detail window's data pane and
// of its comment pane, and the frame both panes paint around their
// contents: a caption close glyph, drawn pushed while held.

#include <QPushButton>

class QPainter;
class QRect;

class CPaneCloseButton : public QPushButton {
public:
    static constexpr int kSide = 12;

    explicit CPaneCloseButton(QWidget* pParent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};

// The background of a pane with a close button: a 3-pixel button-face
// outline one pixel inside rcClient.
void PaintPaneEdge(QPainter& painter, const QRect& rcClient);
// A grip of two raised lines, each 3 pixels thick: horizontal ones from
// x1 to x2 starting at y (the second 4 pixels lower), or vertical ones
// from y1 to y2 starting at x (the second 4 pixels further right).
void PaintHorizontalGrip(QPainter& painter, int x1, int x2, int y);
void PaintVerticalGrip(QPainter& painter, int x, int y1, int y2);
