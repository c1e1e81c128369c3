#include "views/row_texture.h"

#include "app/res_images.h"
#include "res/image_ids.h"

#include <QPainter>
#include <QPixmap>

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

// One period of the texture for a band of that width, laid once and kept
// for the width last asked for (the rows of a view share their width), so
// that a row is a few plain copies of it.
const QPixmap& TextureStrip(int cxBand)
{
    static QPixmap strip;
    if (strip.width() == cxBand && strip.height() == kPeriod)
        return strip;
    strip = QPixmap(cxBand, kPeriod);
    QPainter dc(&strip);
    auto tile = [&](int xFrom, int xTo, UINT nBitmap) {
        xTo = std::min(xTo, cxBand);
        if (xTo > xFrom)
            dc.drawTiledPixmap(QRect(xFrom, 0, xTo - xFrom, kPeriod), LoadResBitmap(nBitmap));
    };
    tile(0, kLeftWidth, IDB_ROW_TEXTURE_LEFT);
    tile(kLeftWidth, kLeftWidth + kMiddleWidth, IDB_ROW_TEXTURE_MIDDLE);
    tile(kLeftWidth + kMiddleWidth, cxBand, IDB_ROW_TEXTURE_TILE);
    if (cxBand > kRightEndFrom)
        tile(cxBand - kTileWidth, cxBand, IDB_ROW_TEXTURE_RIGHT);
    return strip;
}

} // namespace

void DrawRowTexture(QPainter* pDC, int x0, int xEnd, int y, int cy)
{
    if (xEnd <= x0 || cy <= 0)
        return;
    const QPixmap& strip = TextureStrip(xEnd - x0);
    // Copies of the strip down the band, the first from the texture's phase
    // at y.
    int yAt = y;
    int yInStrip = FloorMod(y, kPeriod);
    while (yAt < y + cy) {
        const int cyPiece = std::min(kPeriod - yInStrip, y + cy - yAt);
        pDC->drawPixmap(QRect(x0, yAt, strip.width(), cyPiece), strip, QRect(0, yInStrip, strip.width(), cyPiece));
        yAt += cyPiece;
        yInStrip = 0;
    }
}
