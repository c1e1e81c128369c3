#pragma once
// The pictures of the file list's rows. A picture file gets a thumbnail of
// at most 100 pixels on its longer side, made on a worker thread (the
// decoder of the list's CThumbnailCache); every other file shows an icon,
// which needs the desktop's icon theme and so is found on the interface
// thread (CFileIconCache). The worker tells which kind of icon a file wants
// by a marker picture instead of a thumbnail.

#include "data/thumbnail_icons.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

// The longer side of a file thumbnail at most.
constexpr int kFileThumbnailSide = 100;

// The cache key of a file: its path as bytes.
QByteArray FileThumbnailKey(const QString& strPath);

// Worker side, for CThumbnailCache: the thumbnail of a picture file (not a
// video), scaled when larger so that its longer side is 100 pixels (the
// other in proportion, integer division; a square counts as taller than
// wide); for any other file a marker picture that says whether it is a
// program.
QImage MakeFileThumbnail(const QByteArray& key);

// Whether an image is a marker, and for which kind of file.
bool IsIconMarker(const QImage& image, bool* pProgram = nullptr);

// Where a picture of that size is drawn in the square of edge nSide whose
// top-left corner is at: scaled down to fit when larger than the square on
// its longer side, else at its own size; centred across the other side.
QRect FitThumbnail(const QSize& size, const QPoint& at, int nSide);

// The icons of files that are no pictures, 32 x 32 on white: a program's own
// (by its path), any other file its type's icon or its associated program's
// (by extension). Found once and kept, up to a bound.
class CFileIconCache {
public:
    QImage IconFor(const QString& strPath, bool bProgram);
    // The icon when it is already known, a null image otherwise (no lookup).
    QImage Find(const QString& strPath, bool bProgram) const;
    void Clear() { m_icons.clear(); }

private:
    static QString KeyOf(const QString& strPath, bool bProgram);
    static constexpr int kMaxIcons = 512;
    QHash<QString, QImage> m_icons;
};
