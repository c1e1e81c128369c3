/*
 * Turns a picture file, the working bitmap or an icon into a thumbnail blob and gives it to the
 * caller's buffer and the catalogue row. The routes that encode here work on one shared bitmap and
 * end in FinishThumbnail, which scales and saves it, previews it, frees it and stores the blob. A
 * blob encoded beforehand joins only for the preview and the storing. The source size travels
 * beside the bitmap, because loading may already have shrunk the picture.
 */
#include "data/thumbnail_maker.h"

#include "data/field_items.h"
#include "data/main_set.h"
#include "data/thumbnail_icons.h"
#include "data/thumbnail_rules.h"
#include "fileview/paths/path_names.h"
#include "fileview/paths/shell_assoc.h"
#include "platform/core/msgbox.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace thumbs {

int LoadThumbnailSource(const QString& strPath, imaging::ImgBitmap* pBitmap, QSize* pSourceSize)
{
    if (!pBitmap || !pSourceSize)
        return imaging::IMG_ERR_INVALID_PARAMETER;
    // Every row answers "go on": the load is never stopped.
    return imaging::ImgLoadFileScaled(strPath, pBitmap, kThumbnailMaxSide, pSourceSize, [](int, int) { return 1; });
}

int EncodeThumbnail(imaging::ImgBitmap* pBitmap, const QSize& source, int nQuality, QByteArray* pBlob)
{
    if (!pBitmap || !pBlob)
        return imaging::IMG_ERR_INVALID_PARAMETER;
    if (!pBitmap->allocated)
        return imaging::IMG_ERR_NOT_ALLOCATED;
    // Worked out from the source, not from the bitmap's present size: a 4000 x 3000 file gives 256
    // x 192 however far the load has already reduced it.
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
        MessageBeep(MB_OK);
        return FALSE;
    }
    return FinishThumbnail(source, pSet, phThumb);
}

BOOL CThumbnailMaker::MakeThumbnailFromBitmap(CMainSet* pSet, QByteArray* phThumb) const
{
    if (!m_pBitmap || !m_pBitmap->allocated)
        return FALSE;
    // The bitmap is its own source here. The call frees it, so it must be filled again before
    // another thumbnail.
    return FinishThumbnail(QSize(m_pBitmap->width, m_pBitmap->height), pSet, phThumb);
}

BOOL CThumbnailMaker::MakeIconThumbnail(const QString& strIconFile, int nIconIndex, CMainSet* pSet,
                                        QByteArray* phThumb, BOOL bProgram) const
{
    return StoreIconThumbnail(FindThumbnailIcon(strIconFile, nIconIndex, bProgram), pSet, phThumb);
}

BOOL CThumbnailMaker::StoreIconThumbnail(const ThumbnailIcon& icon, CMainSet* pSet, QByteArray* phThumb) const
{
    // At 32 x 32 the picture is neither scaled nor over the JPEG threshold, so icons are stored as
    // bitmaps.
    const QImage picture = RenderIconThumbnail(icon);
    if (imaging::ImgFromDeviceBitmap(m_pBitmap, picture) != imaging::IMG_SUCCESS)
        return FALSE;
    return FinishThumbnail(picture.size(), pSet, phThumb);
}

BOOL CThumbnailMaker::MakeFileTypeIconThumbnail(const QString& strPath, CMainSet* pSet,
                                                QByteArray* phThumb) const
{
    return StoreIconThumbnail(FindFileTypeIcon(strPath), pSet, phThumb);
}

BOOL CThumbnailMaker::FinishThumbnail(const QSize& source, CMainSet* pSet, QByteArray* phThumb) const
{
    // Set before encoding, so a video row keeps these sizes even when FALSE is returned.
    if (pSet && pSet->m_Type == RECTYPE_VIDEO) {
        pSet->m_Width = source.width();
        pSet->m_Height = source.height();
    }
    QByteArray blob;
    const int r = thumbs::EncodeThumbnail(m_pBitmap, source, m_nQuality, &blob);
    // The preview reads the scaled bitmap, so it has to come before the free below. The outcome
    // waits in r so that the bitmap is released on failure too.
    if (r == imaging::IMG_SUCCESS)
        DrawProgressPreview(*m_pBitmap);
    imaging::ImgFree(m_pBitmap);
    // An empty blob counts as a failure even after a successful save, so the row's earlier data
    // stays in place.
    if (r != imaging::IMG_SUCCESS || blob.isEmpty()) {
        MessageBeep(MB_OK);
        return FALSE;
    }
    PlaceThumbnail(blob, pSet, phThumb);
    return TRUE;
}

BOOL CThumbnailMaker::UseThumbnail(const QByteArray& blob, const imaging::ImgBitmap& picture, CMainSet* pSet,
                                   QByteArray* phThumb) const
{
    if (blob.isEmpty()) {
        MessageBeep(MB_OK);
        return FALSE;
    }
    // The picture is only read and stays the caller's; the working bitmap is not touched.
    DrawProgressPreview(picture);
    PlaceThumbnail(blob, pSet, phThumb);
    return TRUE;
}

void CThumbnailMaker::PlaceThumbnail(const QByteArray& blob, CMainSet* pSet, QByteArray* phThumb)
{
    if (phThumb)
        *phThumb = blob;
    if (pSet) {
        pSet->m_Binary.m_data = blob;
        // On a closed set only the member's data is filled.
        if (pSet->IsOpen())
            pSet->SetFieldNull(&pSet->m_Binary, FALSE);
    }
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
    // Without a picture the white pixmap is still set, replacing the previous preview.
    if (bitmap.allocated) {
        const QRect target = thumbs::ProgressPreviewRect(area, bitmap.width, bitmap.height);
        if (!target.isEmpty()) {
            QPainter painter(&preview);
            imaging::ImgPaint(&painter, bitmap, target);
        }
    }
    m_pPreview->setPixmap(preview);
}
