/*
 * Supplies the pictures of the rows in two stages. MakeFileThumbnail turns a cache key back into a
 * path and gives either a scaled thumbnail or a one-pixel marker whose text names the kind of icon
 * wanted. IsIconMarker reads that text, and its answer selects the key under which CFileIconCache
 * looks up or renders the icon. A null image from the first stage means that loading or resizing
 * failed.
 */
#include "fileview/file_thumbnails.h"

#include "fileview/paths/file_kinds.h"
#include "fileview/paths/path_names.h"
#include "platform/imaging/imaging.h"

#include <QFile>

namespace {

// The text key that marks an icon marker, and its values.
const QString kMarkerKey = QStringLiteral("lumarion-icon");
const QString kProgram = QStringLiteral("program");
const QString kOther = QStringLiteral("other");

QImage Marker(bool bProgram)
{
    QImage marker(1, 1, QImage::Format_RGB32);
    marker.fill(Qt::white);
    marker.setText(kMarkerKey, bProgram ? kProgram : kOther);
    return marker;
}

// The size a picture of the source size is cached at.
QSize CachedSize(const QSize& source)
{
    const int w = source.width();
    const int h = source.height();
    // 400 x 300 becomes 100 x 75. For 1000 x 5 the division gives 0, so the shorter side is held
    // at 1.
    if (w > h)
        return w > kFileThumbnailSide ? QSize(kFileThumbnailSide, std::max(h * kFileThumbnailSide / w, 1)) : source;
    return h > kFileThumbnailSide ? QSize(std::max(w * kFileThumbnailSide / h, 1), kFileThumbnailSide) : source;
}

} // namespace

QByteArray FileThumbnailKey(const QString& strPath)
{
    return QFile::encodeName(strPath);
}

QImage MakeFileThumbnail(const QByteArray& key)
{
    const QString strPath = QFile::decodeName(key);
    if (!IsImageFile(strPath))
        return Marker(IsProgramFile(strPath) != FALSE);
    imaging::ImgBitmap bitmap;
    QSize source;
    if (imaging::ImgLoadFileScaled(strPath, &bitmap, kFileThumbnailSide, &source) != imaging::IMG_SUCCESS)
        return QImage();
    // Worked out from the source's size, since the loader may already have reduced the bitmap; the
    // resize runs only when the two differ.
    const QSize size = CachedSize(source);
    if ((bitmap.width != size.width() || bitmap.height != size.height()) &&
        imaging::ImgResize(&bitmap, size.width(), size.height()) != imaging::IMG_SUCCESS)
        return QImage();
    return bitmap.image.convertToFormat(QImage::Format_RGB32);
}

bool IsIconMarker(const QImage& image, bool* pProgram)
{
    const QString strKind = image.text(kMarkerKey);
    if (strKind.isEmpty())
        return false;
    if (pProgram)
        *pProgram = strKind == kProgram;
    return true;
}

QRect FitThumbnail(const QSize& size, const QPoint& at, int nSide)
{
    const int w = size.width();
    const int h = size.height();
    if (w >= h) {
        if (w > nSide) {
            // 100 x 50 in a square of 64 gives a height of 32, drawn 16 below the top.
            const int nHeight = h * nSide / w;
            return QRect(at.x(), at.y() + (nSide - nHeight) / 2, nSide, nHeight);
        }
    } else if (h > nSide) {
        const int nWidth = w * nSide / h;
        return QRect(at.x() + (nSide - nWidth) / 2, at.y(), nWidth, nSide);
    }
    return QRect(at.x() + (nSide - w) / 2, at.y() + (nSide - h) / 2, w, h);
}

QString CFileIconCache::KeyOf(const QString& strPath, bool bProgram)
{
    // A program is keyed by its own path; other files share one entry per extension, whatever its
    // case.
    return bProgram ? strPath : QLatin1Char('.') + GetExtension(strPath, FALSE).toUpper();
}

QImage CFileIconCache::Find(const QString& strPath, bool bProgram) const
{
    return m_icons.value(KeyOf(strPath, bProgram));
}

QImage CFileIconCache::IconFor(const QString& strPath, bool bProgram)
{
    const QString strKey = KeyOf(strPath, bProgram);
    // Tests for the entry, not for a usable icon, so a null icon once stored is not looked up
    // again.
    if (const auto it = m_icons.constFind(strKey); it != m_icons.constEnd())
        return *it;
    // At the bound the whole table is dropped, so no order of use has to be kept.
    if (m_icons.size() >= kMaxIcons)
        m_icons.clear();
    const QImage icon = RenderIconThumbnail(bProgram ? FindThumbnailIcon(strPath, 0, TRUE) : FindFileTypeIcon(strPath));
    m_icons.insert(strKey, icon);
    return icon;
}
