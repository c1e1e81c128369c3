/*
 * Reads a video's facts and a frame of it by driving one control step by step: set the type, name
 * the file, open it, ask for lengths, close. Registration spreads these steps over ReadVideoInfo,
 * which leaves the file open, and GrabVideoFrame, which needs it open; ReadVideoFactsAndThumbnail
 * joins the two and closes the file last. ReadVideoRequest makes the whole round trip alone.
 */
#include "data/video_facts.h"

#include "data/main_set.h"
#include "data/thumbnail_maker.h"
#include "media/video/fxvid32.h"
#include "platform/media/temp_folder.h"
#include "res/messages.h"

#include <QFile>

QString VideoCaptureFile()
{
    return media::TempFilePath(QStringLiteral("video_temp.bmp"));
}

namespace {

// Opens the video (its type already set) in the control for its facts: its
// play time in milliseconds and its frame count. False when the control
// cannot open the file.
bool OpenVideoFacts(CFxvid32* pVideo, const QString& strPath, long* pPlayTime, long* pFrames)
{
    pVideo->SetFileName(strPath);
    pVideo->SetTimeFormat(VIDEO_TIME_MS);
    pVideo->SetCommand(VIDEO_CMD_OPEN_QUERY);
    if (pVideo->GetError() != 0)
        return false;
    *pPlayTime = pVideo->GetLength();
    // The control answers lengths in the time format in force, so the frame
    // count needs no second open.
    pVideo->SetTimeFormat(VIDEO_TIME_FRAMES);
    *pFrames = pVideo->GetLength();
    return true;
}

} // namespace

BOOL ReadVideoInfo(CFxvid32* pVideo, const QString& strPath, CMainSet* pSet)
{
    if (!pVideo || !pSet)
        return FALSE;
    if (!SetVideoTypeForFile(pVideo, strPath))
        return FALSE;
    long nPlayTime = -1;
    long nFrames = -1;
    if (!OpenVideoFacts(pVideo, strPath, &nPlayTime, &nFrames)) {
        // -1 in both columns marks a video that could not be opened, as against a row whose
        // extension was refused above.
        pSet->m_FrameNum = -1;
        pSet->m_PlayTime = -1;
        return FALSE;
    }
    pSet->m_PlayTime = nPlayTime;
    pSet->m_FrameNum = nFrames;
    return TRUE;
}

BOOL ReadVideoRequest(CFxvid32* pVideo, VideoInfoRequest* pRequest)
{
    if (!pVideo || !pRequest)
        return FALSE;
    if (!SetVideoTypeForFile(pVideo, pRequest->m_strPath))
        return FALSE;
    long nPlayTime = -1;
    long nFrames = -1;
    if (!OpenVideoFacts(pVideo, pRequest->m_strPath, &nPlayTime, &nFrames))
        return FALSE;
    // Copied from locals only now, so a failed open leaves the request as it was; the frame size
    // is read while the file is still open.
    pRequest->m_nPlayTime = nPlayTime;
    pRequest->m_nFrames = nFrames;
    pRequest->m_nWidth = pVideo->GetVideoWidth();
    pRequest->m_nHeight = pVideo->GetVideoHeight();
    pVideo->SetCommand(VIDEO_CMD_CLOSE);
    pVideo->SetFileName(QString());
    return TRUE;
}

BOOL GrabVideoFrame(CFxvid32* pVideo, const CThumbnailMaker& maker, CMainSet* pSet, QByteArray* phThumb)
{
    if (!pVideo)
        return FALSE;
    const QString strCapture = VideoCaptureFile();
    pVideo->SetTimeFormat(VIDEO_TIME_FRAMES);
    pVideo->SetCaptureFileName(strCapture);
    pVideo->SetCaptureFrame(TRUE);
    if (pVideo->GetCaptureError() != 0) {
        QFile::remove(strCapture);
        return FALSE;
    }
    maker.MakeThumbnail(strCapture, pSet, phThumb);
    QFile::remove(strCapture);
    return TRUE;
}

BOOL ReadVideoFactsAndThumbnail(CFxvid32* pVideo, const CThumbnailMaker& maker, const QString& strPath,
                                CMainSet* pSet, QByteArray* phThumb)
{
    // An extension refused by ReadVideoInfo ends here too, with the icon instead of a frame.
    if (!ReadVideoInfo(pVideo, strPath, pSet))
        return maker.MakeFileTypeIconThumbnail(strPath, pSet, phThumb);
    const BOOL bGrabbed = GrabVideoFrame(pVideo, maker, pSet, phThumb);
    // Closed whether or not the grab worked, but only after it, since the grab takes its frame
    // from the open video.
    pVideo->SetCommand(VIDEO_CMD_CLOSE);
    pVideo->SetFileName(QString());
    return bGrabbed;
}
