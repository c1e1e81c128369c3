#pragma once
// The texts of the file information view's two rows, read from the file on
// disk each time: the general row (name, place, size, three times, four
// attributes) and the kind row of each kind of file. Only reads files; no
// windows. The video row's facts come from the caller (the catalogue
// window's video control), so they are passed in.
//
// Attributes of this platform: read-only is a file its owner may not write,
// hidden a name that starts with a dot; files here carry no archive or
// system attribute, so those two are always "No".

#include "data/play_time.h"
#include "fileview/paths/file_kinds.h"

#include <QString>
#include <QStringList>

#include <functional>

struct VideoInfoRequest;

// The general row: name, full path, "%ld Byte", created, modified,
// accessed ("%Y/%m/%d %H:%M:%S", local time; "" when the system keeps no
// creation time), then "Yes"/"No" for read-only, archive, hidden, system.
// Empty when the file's status cannot be read.
QStringList GeneralRowTexts(const QString& strName, const QString& strPath);


// The sample rate ("44kHz") and channel ("ｽﾃﾚｵ (16ﾋﾞｯﾄ)") columns of a wave
// file, from the canonical 44-byte header: the rate at byte 24, the channel
// count at byte 22, the bits per sample at byte 34. Both empty for a file
// shorter than 40 bytes; the channel column empty for other than 1 or 2
// channels.
struct WaveHeaderTexts {
    QString strSampleRate;
    QString strChannels;
};
WaveHeaderTexts ReadWaveHeader(const QString& strPath);

// Fills a video request for the catalogue window: true when it was filled.
using VideoInfoQuery = std::function<bool(VideoInfoRequest* pRequest)>;

// The kind row of a file of nKind (kind codes of file_kinds.h), one text
// per column of that kind; columns the file gives no value for are "".
// strExt is the extension without the dot.
QStringList KindRowTexts(int nKind, const QString& strPath, const QString& strExt, const VideoInfoQuery& queryVideo);
