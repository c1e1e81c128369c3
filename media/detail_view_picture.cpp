// The media view's pictures: loading a record's picture file (with row
// progress in the detail window's status bar), the thumbnail that stands in
// for a missing file, and the information cards.

#include "media/detail_view.h"

#include "app/progress_ctrl.h"
#include "data/field_items.h"
#include "media/detail_view_frame.h"
#include "media/info_card.h"
#include "media/picture_loader.h"
#include "media/zoom_math.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/core/msgbox.h"
#include "res/strings.h"

#include <QFileInfo>

#include <array>

namespace {

constexpr int kLoadBitsPerPixel = 24;
// How often the worker's progress reaches the status bar.
constexpr int kLoaderPollMs = 40;
// A fitted JPEG is first decoded reduced only when that saves at least
// half of each side.
constexpr int kMinReduction = 2;

} // namespace

void CDetailView::ResetZoom()
{
    m_nZoomStep = 0;
    m_fZoom = 1.0f;
    m_nZoomTool = 0;
    OnSetCursor();
    ScrollToPosition(QPoint(0, 0));
}

void CDetailView::PictureChanged()
{
    // Painting scales from 32-bit pixels, which the painter draws fastest.
    m_imgDisplay = CPictureLevels(m_bitmap.allocated ? m_bitmap.image : QImage(), false);
}

BOOL CDetailView::LoadImageFile(const QString& strPath, int nRows)
{
    CWaitCursor wait;
    EndFullPicture();
    imaging::ImgFree(&m_bitmap);

    int nResult = imaging::IMG_ERR_FILE_NOT_FOUND;
    QSize sizePicture;
    bool bFullPending = false;
    if (!strPath.isEmpty()) {
        std::array<bool, 6> held{};
        int nResolution = 3;
        const int nWanted = PCDResolution();
        if (imaging::ImgGetPhotoCDResolutions(strPath, &held) == imaging::IMG_SUCCESS && nWanted >= 0
            && nWanted < int(held.size()) && held[std::size_t(nWanted)])
            nResolution = nWanted;
        imaging::ImgSetPhotoCDResolution(nResolution);

        const QString strFileName = QFileInfo(strPath).fileName();
        SendToFrame(UM_SET_STATUS_TEXT, TextParam(strFileName));
        // A view made before it was placed in its frame asks now.
        if (!g_pLoadProgress)
            g_pLoadProgress = reinterpret_cast<CProgressCtrl*>(SendToFrame(UM_GET_PROGRESS_CTRL));
        if (g_pLoadProgress) {
            g_pLoadProgress->show();
            g_pLoadProgress->SetRange32(0, nRows);
            g_pLoadProgress->SetStep(1);
            g_pLoadProgress->SetPos(0);
        }

        // A fitted picture needs no more pixels than the window: a JPEG
        // much larger than that is decoded reduced first (its decoder
        // scales while decoding), and the full picture follows from a
        // worker for the zooms that need it.
        imaging::ImgFileInfo info;
        if (m_nKind == RECTYPE_IMAGE && IsFitLocked() && imaging::ImgGetFileInfo(strPath, &info) == imaging::IMG_SUCCESS
            && info.format == imaging::IMG_FMT_JFIF) {
            const QSize sizeFit = ShrinkToAspect(GetTrueClientSize(), QSize(info.width, info.height));
            const int nFitSide = std::max(sizeFit.width(), sizeFit.height());
            if (nFitSide > 0 && nFitSide * kMinReduction <= std::max(info.width, info.height)) {
                QSize sizeSource;
                nResult = imaging::ImgLoadFileScaled(strPath, &m_bitmap, nFitSide, &sizeSource);
                if (nResult == imaging::IMG_SUCCESS) {
                    sizePicture = sizeSource;
                    bFullPending = sizeSource != QSize(m_bitmap.width, m_bitmap.height);
                }
            }
        }
        if (!m_bitmap.allocated) {
            nResult = imaging::ImgLoadFile(strPath, &m_bitmap, kLoadBitsPerPixel, m_pfnLoadProgress);
            sizePicture = QSize(m_bitmap.width, m_bitmap.height);
        }
    }

    if (nResult != imaging::IMG_SUCCESS) {
        FinishLoadProgress();
        sizePicture = LoadThumbnailInstead();
    } else if (bFullPending) {
        StartFullPicture(strPath);
    } else {
        FinishLoadProgress();
    }
    ShowPicture(sizePicture);
    return TRUE;
}

QSize CDetailView::LoadThumbnailInstead()
{
    imaging::ImgFree(&m_bitmap);
    MessageBeep(MB_OK);
    m_strNote = LoadResString(IDS_NOTE_THUMBNAIL_SHOWN);
    if (!m_thumbnail.isEmpty() && imaging::ImgLoadMemory(m_thumbnail, &m_bitmap, 0) == imaging::IMG_SUCCESS)
        return QSize(m_bitmap.width, m_bitmap.height);
    return QSize(kEmptySide, kEmptySide);
}

void CDetailView::ShowThumbnailInstead()
{
    CWaitCursor wait;
    ShowPicture(LoadThumbnailInstead());
}

void CDetailView::ShowPicture(QSize sizePicture)
{
    if (sizePicture.width() < 0)
        sizePicture.setWidth(kEmptySide);
    if (sizePicture.height() < 0)
        sizePicture.setHeight(kEmptySide);
    m_sizeShown = sizePicture;
    PictureChanged();
    ResetZoom();
    SetImageSize(sizePicture.width(), sizePicture.height());
    if (m_nKind == RECTYPE_IMAGE && IsFitLocked())
        ZoomToWindow();
    viewport()->update();
}

void CDetailView::StartFullPicture(const QString& strPath)
{
    m_pLoader = std::make_shared<CPictureLoader>(strPath, kLoadBitsPerPixel);
    m_timerLoader.start(kLoaderPollMs, this);
}

void CDetailView::PollFullPicture()
{
    if (m_pLoader && !m_pLoader->IsDone()) {
        if (g_pLoadProgress)
            g_pLoadProgress->SetPos(m_pLoader->GetRowsDone());
        return;
    }
    // The reduced picture stays when the full one cannot be had.
    if (m_pLoader && m_pLoader->GetResult() == imaging::IMG_SUCCESS) {
        imaging::ImgBitmap full = m_pLoader->TakeBitmap();
        CPictureLevels display = m_pLoader->TakeDisplay();
        if (full.width == m_sizeShown.width() && full.height == m_sizeShown.height() && !display.IsNull()) {
            m_bitmap = std::move(full);
            m_imgDisplay = std::move(display);
            viewport()->update();
        }
    }
    EndFullPicture();
}

void CDetailView::EndFullPicture()
{
    m_timerLoader.stop();
    if (!m_pLoader)
        return;
    m_pLoader.reset();
    FinishLoadProgress();
}

bool CDetailView::WaitForFullPicture()
{
    // The wait answers messages: the window may close or move to another
    // record meanwhile, and the picture is taken only when it is still the
    // one waited for.
    const std::shared_ptr<CPictureLoader> pLoader = m_pLoader;
    if (!pLoader)
        return true;
    const QPointer<CDetailView> pThis(this);
    const QString strPath = m_strPath;
    pLoader->Wait();
    if (!pThis)
        return false;
    if (m_pLoader == pLoader) {
        PollFullPicture();
        return true;
    }
    // The poll timer may have taken the finished picture during the wait;
    // that is the picture waited for as long as the same file is still
    // shown and no other load has begun.
    return m_pLoader == nullptr && m_nKind == RECTYPE_IMAGE && m_strPath == strPath;
}

void CDetailView::FinishLoadProgress()
{
    SendToFrame(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    if (g_pLoadProgress) {
        qint64 nLower = 0;
        qint64 nUpper = 0;
        g_pLoadProgress->GetRange(nLower, nUpper);
        g_pLoadProgress->SetPos(nUpper);
        g_pLoadProgress->hide();
    }
}

void CDetailView::DrawInfoCard(const QString& strLabel)
{
    imaging::ImgFree(&m_bitmap);
    imaging::ImgFromDeviceBitmap(&m_bitmap, MakeInfoCard(strLabel, m_thumbnail));
    ShowPicture(QSize(m_bitmap.width, m_bitmap.height));
}
