#include "data/thumbnail_maker.h"

#include "data/field_items.h"
#include "data/main_set.h"
#include "data/thumbnail_icons.h"
#include "data/thumbnail_rules.h"
#include "fileview/path_names.h"
#include "fileview/shell_assoc.h"
#include "platform/core/msgbox.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace thumbs {

namespace {

// The JPEG signature: start of image followed by a marker.
bool StartsLikeJpeg(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(3);
    return head.size() == 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

} // namespace

int LoadThumbnailSource(const QString& strPath, imaging::ImgBitmap* pBitmap, QSize* pSourceSize)
{
    if (!pBitmap || !pSourceSize)
        return imaging::IMG_ERR_INVALID_PARAMETER;
    *pSourceSize = QSize();
    if (StartsLikeJpeg(strPath)) {
        // The decoder scales a JPEG down while decoding, so the picture's own
        // size (which decides the thumbnail's size and format) comes from its
        // header.
        imaging::ImgFileInfo info;
        if (const int r = imaging::ImgGetFileInfo(strPath, &info); r != imaging::IMG_SUCCESS) {
            imaging::ImgFree(pBitmap);
            return r;
        }
        if (info.format == imaging::IMG_FMT_JFIF) {
            const int r = imaging::ImgLoadFileScaled(strPath, pBitmap, kThumbnailMaxSide);
            if (r == imaging::IMG_SUCCESS)
                *pSourceSize = QSize(info.width, info.height);
            return r;
        }
    }
    // Every row answers "go on": the load is never stopped.
    const int r = imaging::ImgLoadFile(strPath, pBitmap, kThumbnailBitsPerPixel, [](int, int) { return 1; });
    if (r == imaging::IMG_SUCCESS)
        *pSourceSize = QSize(pBitmap->width, pBitmap->height);
    return r;
}

int EncodeThumbnail(imaging::ImgBitmap* pBitmap, const QSize& source, int nQuality, QByteArray* pBlob)
{
    if (!pBitmap || !pBlob)
        return imaging::IMG_ERR_INVALID_PARAMETER;
    if (!pBitmap->allocated)
        return imaging::IMG_ERR_NOT_ALLOCATED;
    const QSize size = ThumbnailSize(source.width(), source.height());
    if (pBitmap->width != size.width() || pBitmap->height != size.height()) {
        if (const int r = imaging::ImgResize(pBitmap, size.width(), size.height()); r != imaging::IMG_SUCCESS)
            return r;
    }
    const int format = ThumbnailFormat(source.width(), source.height());
    return imaging::ImgSaveMemory(pBlob, *pBitmap, format, kThumbnailBitsPerPixel,
                                  ThumbnailSaveQuality(format, nQuality));
}

} // namespace thumbs

CThumbnailMaker::CThumbnailMaker(imaging::ImgBitmap* pBitmap, int nQuality, QLabel* pPreview)
    : m_pBitmap(pBitmap)
    , m_nQuality(nQuality)
    , m_pPreview(pPreview)
{
}

BOOL CThumbnailMaker::MakeThumbnail(const QString& strPath, CMainSet* pSet, QByteArray* phThumb) const
{
    QSize source;
    if (thumbs::LoadThumbnailSource(strPath, m_pBitmap, &source) != imaging::IMG_SUCCESS) {
        MessageBeep(0);
        return FALSE;
    }
    return FinishThumbnail(source, pSet, phThumb);
}

BOOL CThumbnailMaker::MakeThumbnailFromBitmap(CMainSet* pSet, QByteArray* phThumb) const
{
    if (!m_pBitmap || !m_pBitmap->allocated)
        return FALSE;
    return FinishThumbnail(QSize(m_pBitmap->width, m_pBitmap->height), pSet, phThumb);
}

BOOL CThumbnailMaker::MakeIconThumbnail(const QString& strIconFile, int nIconIndex, CMainSet* pSet,
                                        QByteArray* phThumb, BOOL bProgram) const
{
    const QImage picture = RenderIconThumbnail(FindThumbnailIcon(strIconFile, nIconIndex, bProgram));
    if (imaging::ImgFromDeviceBitmap(m_pBitmap, picture) != imaging::IMG_SUCCESS)
        return FALSE;
    return FinishThumbnail(picture.size(), pSet, phThumb);
}

BOOL CThumbnailMaker::MakeFileTypeIconThumbnail(const QString& strPath, CMainSet* pSet,
                                                QByteArray* phThumb) const
{
    const QString strExt = GetExtension(strPath, TRUE);
    int nIcon = 0;
    QString strIconFile = GetDefaultIconPath(strExt, &nIcon);
    if (strIconFile.isEmpty()) {
        strIconFile = FindAssociatedApp(strExt);
        nIcon = 0;
    }
    return MakeIconThumbnail(strIconFile, nIcon, pSet, phThumb, FALSE);
}

BOOL CThumbnailMaker::FinishThumbnail(const QSize& source, CMainSet* pSet, QByteArray* phThumb) const
{
    if (pSet && pSet->m_Type == RECTYPE_VIDEO) {
        pSet->m_Width = source.width();
        pSet->m_Height = source.height();
    }
    QByteArray blob;
    const int r = thumbs::EncodeThumbnail(m_pBitmap, source, m_nQuality, &blob);
    if (r == imaging::IMG_SUCCESS)
        DrawProgressPreview(*m_pBitmap);
    imaging::ImgFree(m_pBitmap);
    if (r != imaging::IMG_SUCCESS || blob.isEmpty()) {
        MessageBeep(0);
        return FALSE;
    }
    if (phThumb)
        *phThumb = blob;
    if (pSet) {
        pSet->m_Binary.m_data = blob;
        if (pSet->IsOpen())
            pSet->SetFieldNull(&pSet->m_Binary, FALSE);
    }
    return TRUE;
}

void CThumbnailMaker::DrawProgressPreview(const imaging::ImgBitmap& bitmap) const
{
    if (!m_pPreview)
        return;
    const QSize area = m_pPreview->contentsRect().size();
    if (area.isEmpty())
        return;
    QPixmap preview(area);
    preview.fill(Qt::white);
    if (bitmap.allocated) {
        const QRect target = thumbs::ProgressPreviewRect(area, bitmap.width, bitmap.height);
        if (!target.isEmpty()) {
            QPainter painter(&preview);
            imaging::ImgPaint(&painter, bitmap, target);
        }
    }
    m_pPreview->setPixmap(preview);
}
