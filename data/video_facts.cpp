#include "data/video_facts.h"

#include "data/main_set.h"
#include "data/thumbnail_maker.h"
#include "media/video/fxvid32.h"
#include "platform/media/temp_folder.h"

#include <QFile>

namespace {

// Time formats.
constexpr long kTimeFrames = 0;
constexpr long kTimeMilliseconds = 1;

} // namespace

QString VideoCaptureFile()
{
    return media::TempFilePath(QStringLiteral("video_temp.bmp"));
}

BOOL ReadVideoInfo(CFxvid32* pVideo, const QString& strPath, CMainSet* pSet)
{
    if (!pVideo || !pSet)
        return FALSE;
    if (!SetVideoTypeForFile(pVideo, strPath))
        return FALSE;
    pVideo->SetFileName(strPath);
    pVideo->SetTimeFormat(kTimeMilliseconds);
    pVideo->SetCommand(VIDEO_CMD_OPEN_QUERY);
    if (pVideo->GetError() != 0) {
        pSet->m_FrameNum = -1;
        pSet->m_PlayTime = -1;
        return FALSE;
    }
    pSet->m_PlayTime = pVideo->GetLength();
    // The control answers lengths in the time format in force, so the frame
    // count needs no second open.
    pVideo->SetTimeFormat(kTimeFrames);
    pSet->m_FrameNum = pVideo->GetLength();
    return TRUE;
}

BOOL GrabVideoFrame(CFxvid32* pVideo, const CThumbnailMaker& maker, CMainSet* pSet, QByteArray* phThumb)
{
    if (!pVideo)
        return FALSE;
    const QString strCapture = VideoCaptureFile();
    pVideo->SetTimeFormat(kTimeFrames);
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
    if (!ReadVideoInfo(pVideo, strPath, pSet))
        return maker.MakeFileTypeIconThumbnail(strPath, pSet, phThumb);
    const BOOL bGrabbed = GrabVideoFrame(pVideo, maker, pSet, phThumb);
    pVideo->SetCommand(VIDEO_CMD_CLOSE);
    pVideo->SetFileName(QString());
    return bGrabbed;
}
