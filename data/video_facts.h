#pragma once
// The facts of a video row (play time, frame count, frame size) and its
// thumbnail, a captured frame, read through the catalogue window's hidden
// video control.

#include "platform/core/wintypes.h"

#include <QByteArray>
#include <QString>

class CFxvid32;
class CMainSet;
class CThumbnailMaker;
struct VideoInfoRequest;

// The file a captured frame is written to and read back from: in the
// program's private temporary folder, never the current folder.
QString VideoCaptureFile();

// PlayTime (milliseconds) and FrameNum of an AVI, MOV or MPEG file
// (extension, case ignored). Any other extension: FALSE, the row untouched.
// A file the control cannot open: both -1, FALSE. The video stays open in
// the control for GrabVideoFrame.
BOOL ReadVideoInfo(CFxvid32* pVideo, const QString& strPath, CMainSet* pSet);

// The facts of a video for the file information view: play time
// (milliseconds), frame count and frame size into the request, the file
// closed again afterwards. FALSE, the request untouched, when the extension
// is none of a video's or the control cannot open the file.
BOOL ReadVideoRequest(CFxvid32* pVideo, VideoInfoRequest* pRequest);

// The thumbnail of the current frame of the video open in the control: the
// frame is captured to VideoCaptureFile(), made into a thumbnail like a
// picture file (a video row receives the frame's width and height) and the
// file is deleted. FALSE when the capture fails. A capture that then cannot
// be loaded leaves the row without a thumbnail (with a beep) and still
// answers TRUE.
BOOL GrabVideoFrame(CFxvid32* pVideo, const CThumbnailMaker& maker, CMainSet* pSet, QByteArray* phThumb);

// What registration does for a video row: the facts, then a captured frame
// as thumbnail (the control is closed and its file name emptied
// afterwards); for a video the control cannot open (both facts -1), the
// icon of the file's type. FALSE when the capture or the icon thumbnail
// failed.
BOOL ReadVideoFactsAndThumbnail(CFxvid32* pVideo, const CThumbnailMaker& maker, const QString& strPath,
                                CMainSet* pSet, QByteArray* phThumb);
