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

QPixmap LoadResIcon(UINT nID)
{
    return LoadCached(QStringLiteral(":/res/icon/%1").arg(nID));
}

QCursor LoadResCursor(UINT nID)
{
    switch (nID) {
    case AFX_IDC_HSPLITBAR: return QCursor(Qt::SplitHCursor);
    case AFX_IDC_MOVE4WAY: return QCursor(Qt::SizeAllCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}
