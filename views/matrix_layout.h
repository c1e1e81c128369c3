#pragma once
// Where the parts of a thumbnail card lie, as plain arithmetic on the
// thumbnail edge E of the size mode. Every rectangle is relative to the
// card's cell (its top left at 0, 0), right and bottom exclusive like the
// window system's rectangles:
//
//   cell        (E + 22) x (5 + 5 + lines x 17 + E + 18 with the
//               application line + 30)
//   frame       (5, 5)-(E + 12, E + 27), the title tab its top 15 pixels
//   thumbnail   (11, 26), E - 5 square; a sound or video card leaves the
//               play bar its room: (18, 26), E - 20 square
//   play bar    (9, E + 8)-(E + 8, E + 23), four buttons in its quarters
//   captions    17-pixel lines from E + 32, from x 5 to E + 12
//   application 3 pixels below the captions, 18 pixels high; its launch
//               icon the 16 x 16 square that ends at the card's right,
//               centred in the line
//
// Nothing here divides by a size that can be 0: a cell narrower than one
// pixel counts as one, and a window narrower than one cell holds one.

#include <QRect>
#include <QSize>

namespace matrixlayout {

constexpr int kMarginX = 5;        // m_cxMargin
constexpr int kMarginTop = 5;      // m_cyMarginTop
constexpr int kMarginBottom = 5;   // m_cyMarginBottom
constexpr int kCaptionLine = 17;   // m_cyCaptionLine
constexpr int kAppLine = 18;       // m_cyAppLine
constexpr int kTabHeight = 15;     // the title tab
constexpr int kPlayButtons = 4;    // back, play, stop, forward

// The size mode's edge: 0 large, 2 small, any other middle.
int EdgeForMode(int nMode, int nSmall, int nMiddle, int nLarge);

// The cell of one card.
QSize CellExtent(int nEdge, int nCaptionLines, bool bAppLine);
// Cells per line in a client of that width: at least 1.
int CellsPerLine(int cxClient, int cxCell);

QRect CardFrame(int nEdge);
// The box a thumbnail is painted in; bMedia for sound and video cards.
QRect ThumbnailBox(int nEdge, bool bMedia);
// Where a picture of that size is painted in a box: centred at its natural
// size when it fits, else scaled so that its longer side fills the box.
// Empty for a picture without size.
QRect FitPicture(const QRect& box, const QSize& picture);
QRect PlayBar(int nEdge);
// The play button (0 back, 1 play, 2 stop, 3 forward) under an x offset
// from the bar's left: the offset divided by a quarter of the bar's width
// plus one, the last quarter taking the rest; -1 left of the bar.
int PlayButtonAt(int nEdge, int dx);
// The quarter of the bar that holds a button.
QRect PlayButtonRect(int nEdge, int nButton);
// The caption line n (0 first).
QRect CaptionLine(int nEdge, int nLine);
// The related-application line below nCaptionLines caption lines, and its
// launch icon.
QRect AppLine(int nEdge, int nCaptionLines);
QRect LaunchIcon(int nEdge, int nCaptionLines);
// A line's launch icon: the 16 x 16 square at its right end, centred
// vertically, so that the icon a press hits is the icon the line shows.
QRect LineIcon(const QRect& line);
// The title tab's width for a title text of cxText pixels, with or without
// a state icon before it: the text + 8 (+ 11), at most the frame's width - 11.
int TabWidth(int nEdge, int cxText, bool bStateIcon);

// Where the video control stands over a card: a picture of w x h in the
// square of E - 20 at (18, 26), a picture taller than wide E - 20 high when
// it is higher than that (else at its natural size), a wider one E - 20 wide
// when it is wider; centred in the square. A picture without size takes the
// whole square.
QRect VideoRect(int nEdge, const QSize& picture);

// The highlight colour brought into the range the card shading works in:
// scaled so that its strongest channel is 180 when one is above 180,
// doubled (as far as its channels stay within 255) when the strongest lies
// between 60 and 180, and scaled up to 60 when all lie below 60. Channels
// as 0..255; black stays black.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb ShadeBase(Rgb highlight);

} // namespace matrixlayout
