#include "views/row_texture.h"

#include "app/res_images.h"
#include "res/image_ids.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kPeriod = 112;
constexpr int kLeftWidth = 36;     // bitmap 283
constexpr int kMiddleWidth = 300;  // bitmap 131
constexpr int kTileWidth = 112;    // bitmaps 235 and 234
constexpr int kRightEndFrom = 560; // the right end piece only on bands wider than this

int FloorMod(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}

} // namespace

void DrawRowTexture(QPainter* pDC, int x0, int xEnd, int y, int cy)
{
    if (xEnd <= x0 || cy <= 0)
        return;
    const int yPhase = FloorMod(y, kPeriod);
    auto tile = [&](int xFrom, int xTo, UINT nBitmap) {
        xTo = std::min(xTo, xEnd);
        if (xTo > xFrom)
            pDC->drawTiledPixmap(QRect(xFrom, y, xTo - xFrom, cy), LoadResBitmap(nBitmap), QPoint(0, yPhase));
    };
    tile(x0, x0 + kLeftWidth, IDB_ROW_TEXTURE_LEFT);
    tile(x0 + kLeftWidth, x0 + kLeftWidth + kMiddleWidth, IDB_ROW_TEXTURE_MIDDLE);
    tile(x0 + kLeftWidth + kMiddleWidth, xEnd, IDB_ROW_TEXTURE_TILE);
    if (xEnd - x0 > kRightEndFrom)
        tile(xEnd - kTileWidth, xEnd, IDB_ROW_TEXTURE_RIGHT);
}
