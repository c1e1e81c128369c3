/*
 * Turns a thumbnail edge and a few counts into the rectangles of a card, keeping no state between
 * calls. Parts that must agree are derived from one another: both play button functions start from
 * PlayBar, captions and application line from CaptionsTop, and the launch icon from the
 * application line. A changed offset therefore has to be checked against the neighbouring parts
 * and CellExtent.
 */
#include "views/matrix_layout.h"

#include <algorithm>

namespace matrixlayout {

namespace {

// A rectangle from its edges, the right and bottom ones exclusive.
QRect EdgeRect(int left, int top, int right, int bottom)
{
    // QRect takes a width and height, so exclusive edges subtract without a correction; crossed
    // edges give size 0, not a negative one.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

int CaptionsTop(int nEdge)
{
    return nEdge + 32;
}

} // namespace

int EdgeForMode(int nMode, int nSmall, int nMiddle, int nLarge)
{
    if (nMode == 0)
        return nLarge;
    return nMode == 2 ? nSmall : nMiddle;
}

QSize CellExtent(int nEdge, int nCaptionLines, bool bAppLine)
{
    const int cx = nEdge + 2 * kMarginX + 12;
    // With edge 100, two captions and the application line this is 5 + 5 + 34 + 100 + 18 + 30 =
    // 192; that line ends at 187, which leaves the bottom margin of 5.
    const int cy = kMarginTop + kMarginBottom + nCaptionLines * kCaptionLine + nEdge + (bAppLine ? kAppLine : 0) + 30;
    return QSize(cx, cy);
}

int CellsPerLine(int cxClient, int cxCell)
{
    return std::max(1, cxClient / std::max(1, cxCell));
}

QRect CardFrame(int nEdge)
{
    return EdgeRect(kMarginX, kMarginTop, nEdge + 12, nEdge + 27);
}

QRect ThumbnailBox(int nEdge, bool bMedia)
{
    if (bMedia)
        return QRect(18, 26, std::max(0, nEdge - 20), std::max(0, nEdge - 20));
    return QRect(11, 26, std::max(0, nEdge - 5), std::max(0, nEdge - 5));
}

QRect FitPicture(const QRect& box, const QSize& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0 || box.isEmpty())
        return QRect();
    int cx = w, cy = h;
    if (w > box.width() || h > box.height()) {
        if (w >= h) {
            cx = box.width();
            // The product is widened so that it cannot overflow int, and a very flat picture keeps
            // at least one pixel.
            cy = std::max(1, int(qint64(h) * box.width() / w));
        } else {
            cy = box.height();
            cx = std::max(1, int(qint64(w) * box.height() / h));
        }
        // A long side that fits while the other does not (a box that is no
        // square) is brought inside too.
        if (cx > box.width()) {
            cy = std::max(1, int(qint64(cy) * box.width() / cx));
            cx = box.width();
        }
        // A 200 x 150 picture in a 100 x 40 box first becomes 100 x 75, then 53 x 40 here.
        if (cy > box.height()) {
            cx = std::max(1, int(qint64(cx) * box.height() / cy));
            cy = box.height();
        }
    }
    return QRect(box.left() + (box.width() - cx) / 2, box.top() + (box.height() - cy) / 2, cx, cy);
}

QRect PlayBar(int nEdge)
{
    return EdgeRect(9, nEdge + 8, nEdge + 8, nEdge + 23);
}

int PlayButtonAt(int nEdge, int dx)
{
    if (dx < 0)
        return -1;
    // Edge 100 gives a bar of 99 and quarters of 25, the last one 24 wide. The added one also
    // keeps the divisor above 0 for an empty bar. Offsets past the right end still give the last
    // button, so callers must test the bar themselves.
    const int cxQuarter = PlayBar(nEdge).width() / kPlayButtons + 1;
    return std::min(dx / cxQuarter, kPlayButtons - 1);
}

QRect PlayButtonRect(int nEdge, int nButton)
{
    const QRect bar = PlayBar(nEdge);
    // Must stay the same quarter as in PlayButtonAt, or the drawn button and the pressed one drift
    // apart.
    const int cxQuarter = bar.width() / kPlayButtons + 1;
    const int left = bar.left() + nButton * cxQuarter;
    const int right = nButton == kPlayButtons - 1 ? bar.left() + bar.width() : left + cxQuarter;
    return EdgeRect(left, bar.top(), std::min(right, bar.left() + bar.width()), bar.top() + bar.height());
}

QRect CaptionLine(int nEdge, int nLine)
{
    const int top = CaptionsTop(nEdge) + nLine * kCaptionLine;
    return EdgeRect(kMarginX, top, nEdge + 12, top + kCaptionLine);
}

QRect AppLine(int nEdge, int nCaptionLines)
{
    const int top = CaptionsTop(nEdge) + nCaptionLines * kCaptionLine + 3;
    return EdgeRect(kMarginX, top, nEdge + 12, top + kAppLine);
}

QRect LineIcon(const QRect& line)
{
    // Left plus width is the exclusive right edge; QRect::right() would be one less.
    return QRect(line.left() + line.width() - 16, line.top() + (line.height() - 16) / 2, 16, 16);
}

QRect LaunchIcon(int nEdge, int nCaptionLines)
{
    return LineIcon(AppLine(nEdge, nCaptionLines));
}

int TabWidth(int nEdge, int cxText, bool bStateIcon)
{
    // Edge 100 allows 96: a text of 60 with an icon takes 79, one of 90 is cut to 96.
    const int cxMax = CardFrame(nEdge).width() - 11;
    return std::max(0, std::min(cxText + 8 + (bStateIcon ? 11 : 0), cxMax));
}

QRect VideoRect(int nEdge, const QSize& picture)
{
    const int a = std::max(0, nEdge - 20);
    const QRect square(18, 26, a, a);
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0)
        return square;
    int cx = w, cy = h;
    // Comparing only the longer side is enough because the area is square: with edge 100, 320 x
    // 240 becomes 80 x 60 at (18, 36).
    if (h > w) {
        if (h > a) {
            cy = a;
            cx = std::max(1, int(qint64(a) * w / h));
        }
    } else if (w > a) {
        cx = a;
        cy = std::max(1, int(qint64(a) * h / w));
    }
    return QRect(square.left() + (a - cx) / 2, square.top() + (a - cy) / 2, cx, cy);
}

Rgb ShadeBase(Rgb c)
{
    const int m = std::max({c.r, c.g, c.b});
    // Black leaves here, before its 0 could become a divisor below.
    if (m <= 0)
        return c;
    auto scale = [&](int num, int den) {
        return Rgb{std::min(255, c.r * num / den), std::min(255, c.g * num / den), std::min(255, c.b * num / den)};
    };
    if (m > 180)
        return scale(180, m);
    // A strongest channel of 127 doubles to 254; from 128 on it is scaled to 255 instead, so the
    // ratio between channels holds.
    if (m >= 60)
        return m * 2 <= 255 ? scale(2, 1) : scale(255, m);
    return scale(60, m);
}

} // namespace matrixlayout
