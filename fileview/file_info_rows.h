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

#include "fileview/paths/file_kinds.h"

#include "platform/core/wintypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

struct VideoInfoRequest;

// The kinds with a row of their own, in order: picture, sound, video,
// program, shortcut, other.
std::span<const int> InfoKinds();
// The columns of a kind's row, the format column first: the titles (a
// title written with a final "：" without it) and the alignments (HDF_*);
// any other kind has the columns of "other".
QStringList KindColumnTitles(int nKind);
std::vector<WORD> KindColumnFormats(int nKind);
// A column title from the string table, without a final "：".
QString InfoColumnTitle(UINT nID);

// The general row: name, full path, "%ld Byte", created, modified,
// accessed ("%Y/%m/%d %H:%M:%S", local time; "" when the system keeps no
// creation time), then "Yes"/"No" for read-only, archive, hidden, system.
// Empty when the file's status cannot be read.
QStringList GeneralRowTexts(const QString& strName, const QString& strPath);

// Play times: the column text of whole seconds ("%02d : %02d : %02d", or
// "-- : -- : --" for -1); a sound's milliseconds as seconds (-1 stays -1,
// anything else at least 1); a video's milliseconds as seconds (-1 stays
// -1, under a second gives 0).
QString PlayTimeText(long nSeconds);
long SoundSeconds(long nMilliseconds);
long VideoSeconds(long nMilliseconds);

// The sample rate ("44kHz") and channel ("ｽﾃﾚｵ (16ﾋﾞｯﾄ)") columns of a wave
// file, from its "fmt " chunk, found by walking the file's chunks
// (platform/files/wave_format.h). Both empty for a file that is no wave
// file or whose format chunk cannot be read whole; the channel column empty
// for other than 1 or 2 channels.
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
