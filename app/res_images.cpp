/*
 * Turns resource ids into pixmaps, image lists and cursors. The loaders build a ":/res/..." path
 * from the id and pass it through LoadCached, so a picture still in QPixmapCache is not decoded
 * again.
 */
#include "app/res_images.h"

#include "res/image_ids.h"

#include <QPixmapCache>
#include <QString>

namespace {

QPixmap LoadCached(const QString& path)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        // A failed load is not cached, so the next request for that path tries the load again.
        if (!pixmap.isNull())
            QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

} // namespace

QPixmap LoadResBitmap(UINT nID)
{
    return LoadCached(QStringLiteral(":/res/bitmap/%1").arg(nID));
}

std::vector<QPixmap> LoadResImageList(UINT nID, int cx)
{
    std::vector<QPixmap> images;
    const QPixmap strip = LoadResBitmap(nID);
    // Testing cx first keeps a zero width from looping forever. A strip 50 pixels wide with cx 16
    // gives images at 0, 16 and 32; the last 2 pixels are dropped.
    for (int x = 0; cx > 0 && x + cx <= strip.width(); x += cx)
        images.push_back(strip.copy(x, 0, cx, strip.height()));
    return images;
}

QPixmap LoadResIcon(UINT nID)
{
    return LoadCached(QStringLiteral(":/res/icon/%1").arg(nID));
}

QCursor LoadResCursor(UINT nID)
{
    // The program's own cursors with their hot spots.
    struct OwnCursor {
        UINT nID;
        int nHotX, nHotY;
    };
    static constexpr OwnCursor kOwn[] = {
        {IDC_CURSOR_HAND, 14, 10},
        {IDC_CURSOR_ZOOM_OUT, 12, 12},
        {IDC_CURSOR_ZOOM_IN, 12, 12},
    };
    switch (nID) {
    case AFX_IDC_HSPLITBAR: return QCursor(Qt::SplitHCursor);
    case AFX_IDC_MOVE4WAY: return QCursor(Qt::SizeAllCursor);
    case AFX_IDC_NODROPCRSR: return QCursor(Qt::ForbiddenCursor);
    default: break;
    }
    for (const OwnCursor& own : kOwn) {
        if (own.nID != nID)
            continue;
        const QPixmap pixmap = LoadCached(QStringLiteral(":/res/cursor/%1").arg(nID));
        if (!pixmap.isNull())
            return QCursor(pixmap, own.nHotX, own.nHotY);
    }
    return QCursor(Qt::ArrowCursor);
}
