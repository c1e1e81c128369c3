#pragma once
// The dark texture behind the record views' rows: the record list lays it
// behind each unselected row, the thumbnail matrix behind each line of
// cards. From the left edge x0: bitmap 283 (36 pixels), bitmap 131 (300
// pixels), then bitmap 235 repeated to xEnd, and bitmap 234 once at the
// right end when the band is wider than 560 pixels. The tiles repeat every
// 112 pixels downwards from logical y 0 (the top of the first row), so the
// texture runs on unbroken from row to row.

class QPainter;

// Paints the texture over x0 .. xEnd, y .. y + cy (logical coordinates of
// the rows, right and bottom exclusive).
void DrawRowTexture(QPainter* pDC, int x0, int xEnd, int y, int cy);
