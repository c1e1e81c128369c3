// The media view's video frames and Save-As: a captured frame becomes the
// record's pending thumbnail (stored when the record is saved), and the
// shown picture or the current frame can be saved in any output format.
//
// A pending capture lives in m_bitmap until the record is saved or another
// record is shown. Saving a frame under another name uses a picture of its
// own, so it never touches a pending capture. Frames pass through the
// capture file in the program's temporary folder, which is deleted after
// every attempt to read it.

#include "media/detail_view.h"

#include "data/field_items.h"
#include "data/main_set.h"
#include "data/thumbnail_rules.h"
#include "data/video_facts.h"
#include "media/detail_view_frame.h"
#include "media/picture_loader.h"
#include "media/video/fxvid32.h"
#include "platform/core/msgbox.h"
#include "tools/save_image_as.h"

#include <QFile>

namespace {

// Writes the control's current frame to the capture file; FALSE when the
// control could not.
BOOL WriteCurrentFrame(CFxvid32* pVideo)
{
    pVideo->SetCaptureFileName(VideoCaptureFile());
    pVideo->SetCaptureFrame(TRUE);
    return pVideo->GetCaptureError() == 0 ? TRUE : FALSE;
}

// Reads the capture file into *pBitmap at 24 bits and deletes the file.
BOOL ReadCaptureFile(imaging::ImgBitmap* pBitmap)
{
    const QString strFile = VideoCaptureFile();
    const int nResult = imaging::ImgLoadFile(strFile, pBitmap, 24);
    QFile::remove(strFile);
    return nResult == imaging::IMG_SUCCESS ? TRUE : FALSE;
}

} // namespace

BOOL CDetailView::LoadCapturedFrame()
{
    imaging::ImgFree(&m_bitmap);
    if (!ReadCaptureFile(&m_bitmap))
        return FALSE;
    const int nWidth = m_bitmap.width < 0 ? kEmptySide : m_bitmap.width;
    const int nHeight = m_bitmap.height < 0 ? kEmptySide : m_bitmap.height;
    const QSize sizeThumb = thumbs::ThumbnailSize(nWidth, nHeight);
    if (sizeThumb != QSize(nWidth, nHeight))
        imaging::ImgResize(&m_bitmap, sizeThumb.width(), sizeThumb.height());
    // Not painted while the video is shown; kept for the record's save.
    PictureChanged();
    return TRUE;
}

void CDetailView::CaptureVideoFrame()
{
    if (!m_bVideoLoaded) {
        MessageBeep(MB_OK);
        return;
    }
    if (!WriteCurrentFrame(m_video.get())) {
        QFile::remove(VideoCaptureFile());
        MessageBeep(MB_OK);
        return;
    }
    if (!LoadCapturedFrame()) {
        MessageBeep(MB_OK);
        return;
    }
    m_bFrameCaptured = TRUE;
    SendToFrame(UM_SET_RECORD_MODIFIED, 1);
}

BOOL CDetailView::StoreCapturedFrame(CMainSet* pSet, QByteArray* phThumb)
{
    if (!pSet || !m_bFrameCaptured || !m_bitmap.allocated)
        return FALSE;
    const int nWidth = m_bitmap.width;
    const int nHeight = m_bitmap.height;
    const int nFormat = thumbs::ThumbnailFormat(nWidth, nHeight);
    QByteArray blob;
    const int nResult = imaging::ImgSaveMemory(&blob, m_bitmap, nFormat, thumbs::kThumbnailBitsPerPixel,
                                               thumbs::ThumbnailSaveQuality(nFormat, ThumbnailQuality()));
    imaging::ImgFree(&m_bitmap);
    PictureChanged();
    m_bFrameCaptured = FALSE;
    if (nResult != imaging::IMG_SUCCESS)
        return FALSE;

    // Width and Height stay the video's frame size, as registration
    // stores them; the thumbnail has its own, smaller size.
    const long nVideoWidth = m_video->GetVideoWidth() > 0 ? m_video->GetVideoWidth() : m_nVideoWidth;
    const long nVideoHeight = m_video->GetVideoHeight() > 0 ? m_video->GetVideoHeight() : m_nVideoHeight;
    pSet->m_Width = nVideoWidth;
    pSet->m_Height = nVideoHeight;
    pSet->m_Binary.m_data = blob;
    pSet->SetFieldNull(&pSet->m_Binary, FALSE);
    m_video->SetTimeFormat(VIDEO_TIME_MS);
    pSet->m_PlayTime = m_video->GetLength();
    m_video->SetTimeFormat(VIDEO_TIME_FRAMES);
    pSet->m_FrameNum = m_video->GetLength();
    if (phThumb)
        *phThumb = blob;
    return TRUE;
}

void CDetailView::SaveImageAs()
{
    if (m_nKind != RECTYPE_IMAGE) {
        MessageBeep(MB_OK);
        return;
    }
    // The full picture, not the reduced one shown while it decodes. A
    // window closed or moved on while it decoded saves nothing.
    if (!WaitForFullPicture())
        return;
    if (!m_bitmap.allocated) {
        MessageBeep(MB_OK);
        return;
    }
    SaveImageWithDialog(this, m_bitmap);
}

void CDetailView::SaveVideoFrameAs()
{
    if (!m_bVideoLoaded) {
        MessageBeep(MB_OK);
        return;
    }
    imaging::ImgBitmap frame;
    if (!WriteCurrentFrame(m_video.get())) {
        QFile::remove(VideoCaptureFile());
        MessageBeep(MB_OK);
        return;
    }
    if (!ReadCaptureFile(&frame)) {
        MessageBeep(MB_OK);
        return;
    }
    SaveImageWithDialog(this, frame);
}
