/*
 * Works out a thumbnail's size, format and save quality, and its place in the preview, by integer
 * arithmetic on the values passed in.
 */
#include "data/thumbnail_rules.h"

#include "platform/imaging/image_format_codes.h"

#include <algorithm>

namespace thumbs {

QSize ThumbnailSize(int nWidth, int nHeight)
{
    // Sides of at least 1 keep the divisions below off zero, and 64 bits hold products such as
    // 10000000 * 256.
    const qint64 w = std::max(nWidth, 1);
    const qint64 h = std::max(nHeight, 1);
    qint64 newW = w;
    qint64 newH = h;
    if (h < w && w > kThumbnailMaxSide) {
        newW = kThumbnailMaxSide;
        // A 1000 x 600 source gives 600 * 256 / 1000 = 153, cut from 153.6.
        newH = h * kThumbnailMaxSide / w;
    } else if (h >= w && h > kThumbnailMaxSide) {
        newW = w * kThumbnailMaxSide / h;
        newH = kThumbnailMaxSide;
    }
    return QSize(int(std::max<qint64>(newW, 1)), int(std::max<qint64>(newH, 1)));
}

int ThumbnailFormat(int nWidth, int nHeight)
{
    return nWidth > kThumbnailBmpMaxSide || nHeight > kThumbnailBmpMaxSide ? imaging::IMG_FMT_JFIF
                                                                           : imaging::IMG_FMT_BMP;
}

int ThumbnailSaveQuality(int nFormat, int nThumbnailQuality)
{
    return nFormat == imaging::IMG_FMT_JFIF ? nThumbnailQuality : 0;
}

QRect ProgressPreviewRect(const QSize& area, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0 || area.width() <= 0 || area.height() <= 0)
        return QRect();
    if (nHeight <= nWidth) {
        // A 400 x 300 picture in a 120 x 120 area gets height 90 and top 15; a 1000 x 1 picture
        // gets height 0, an empty rectangle.
        const int h = int(qint64(area.width()) * nHeight / nWidth);
        return QRect(0, (area.height() - h) / 2, area.width(), h);
    }
    const int w = int(qint64(area.height()) * nWidth / nHeight);
    return QRect((area.width() - w) / 2, 0, w, area.height());
}

} // namespace thumbs
