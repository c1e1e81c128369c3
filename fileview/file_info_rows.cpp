/*
 * Two halves answer for a kind and must agree: kKindColumns gives the titles and alignments, the
 * row functions behind KindRowTexts give the texts, and the two are matched by position alone. The
 * functions for pictures, sounds, videos, programs and shortcuts start from a list of empty texts
 * and fill in what could be read, so a failed read shows as blank cells and not as an error.
 * GeneralRowTexts differs: it returns an empty list when the file's status cannot be read, which
 * tells the caller that there is nothing to show.
 */
#include "fileview/file_info_rows.h"

#include "app/paired_header_ctrl.h"
#include "data/sound_length.h"
#include "fileview/launch/shortcut_link.h"
#include "fileview/paths/pe_version.h"
#include "fileview/paths/shell_assoc.h"
#include "platform/files/wave_format.h"
#include "platform/imaging/imaging.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tools/formats/save_formats.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace {

struct Column {
    UINT nTitle;
    WORD nFormat;
};

// Each kind's columns, in order.
struct KindColumns {
    int nKind;
    std::vector<Column> columns;
};
// The entry of FILE_KIND_OTHER has to stay last, because ColumnsOf falls back to the last entry.
// Each entry needs as many columns as its row function returns texts: a column added here alone
// stays blank, and one put in the middle moves the later texts under the wrong titles.
const KindColumns kKindColumns[] = {
    {FILE_KIND_IMAGE,
     {{IDS_INFO_FORMAT, HDF_LEFT},
      {IDS_INFO_PIXEL_SIZE, HDF_CENTER},
      {IDS_INFO_COLORS, HDF_RIGHT},
      {IDS_INFO_MEMORY_SIZE, HDF_RIGHT}}},
    {FILE_KIND_SOUND,
     {{IDS_INFO_FORMAT, HDF_LEFT},
      {IDS_INFO_PLAY_TIME, HDF_CENTER},
      {IDS_INFO_SAMPLE_RATE, HDF_RIGHT},
      {IDS_INFO_CHANNELS, HDF_LEFT}}},
    {FILE_KIND_VIDEO,
     {{IDS_INFO_FORMAT, HDF_LEFT},
      {IDS_INFO_PLAY_TIME, HDF_CENTER},
      {IDS_INFO_FRAMES, HDF_RIGHT},
      {IDS_INFO_PIXEL_SIZE, HDF_CENTER}}},
    {FILE_KIND_PROGRAM,
     {{IDS_INFO_FORMAT, HDF_LEFT},
      {IDS_INFO_VERSION, HDF_RIGHT},
      {IDS_INFO_COMPANY, HDF_LEFT},
      {IDS_INFO_PRODUCT, HDF_LEFT},
      {IDS_INFO_TARGET_OS, HDF_LEFT}}},
    {FILE_KIND_SHORTCUT, {{IDS_INFO_FORMAT, HDF_LEFT}, {IDS_INFO_LINK_TARGET, HDF_LEFT}, {IDS_INFO_LINK_STATUS, HDF_LEFT}}},
    {FILE_KIND_OTHER, {{IDS_INFO_FORMAT, HDF_LEFT}, {IDS_INFO_ASSOCIATED_APP, HDF_LEFT}}},
};

// Returns a reference into the static table, so it stays valid after the call. A code that is not
// listed gets the columns of "other", just as KindRowTexts sends such a code to OtherRow.
const KindColumns& ColumnsOf(int nKind)
{
    for (const KindColumns& kind : kKindColumns) {
        if (kind.nKind == nKind)
            return kind;
    }
    return kKindColumns[std::size(kKindColumns) - 1];
}

QString YesNo(bool b)
{
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}

// An invalid time gives an empty text, which leaves the cell blank where no creation time is
// known.
QString InfoTime(const QDateTime& time)
{
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) : QString();
}

QStringList PictureRow(const QString& strPath)
{
    QStringList row(4);
    imaging::ImgFileInfo info;
    if (imaging::ImgGetFileInfo(strPath, &info) != imaging::IMG_SUCCESS)
        return row;
    row[0] = GetImageFormatName(info.format);
    row[1] = QStringLiteral("%1 x %2").arg(info.width).arg(info.height);
    // Colours beyond 24 bits per pixel are counted as 24 bits' worth.
    const int nPower = info.bitsPerPixel >= 32 ? 24 : info.bitsPerPixel;
    // The shift is done in 64 bits. 8 bits per pixel give 1 << 8 = 256 colours; 32 give 1 << 24 =
    // 16777216, while the bracket still says 32.
    row[2] = QStringLiteral("%1 色 (%2 BitsPerPixel)").arg(qint64(1) << nPower).arg(info.bitsPerPixel);
    row[3] = QStringLiteral("%1 Byte").arg(info.sizeMem);
    return row;
}

// The format name rests on the extension alone, and one that is not listed leaves it empty. Sample
// rate and channels are read for wave files only.
QStringList SoundRow(const QString& strPath, const QString& strExt)
{
    QStringList row(4);
    const QString strUpper = strExt.toUpper();
    const bool bWave = strUpper == QLatin1String("WAV") || strUpper == QLatin1String("WAVE");
    if (bWave)
        row[0] = LoadResString(IDS_FORMAT_WAVE);
    else if (strUpper == QLatin1String("MID") || strUpper == QLatin1String("MIDI"))
        row[0] = LoadResString(IDS_FORMAT_MIDI);
    else if (strUpper == QLatin1String("CDA"))
        row[0] = LoadResString(IDS_FORMAT_CD_AUDIO);
    // A length of 400 ms becomes 1 second and shows as "00 : 00 : 01"; -1 shows as dashes.
    row[1] = PlayTimeText(SoundSeconds(ReadSoundLength(strPath)));
    if (bWave) {
        const WaveHeaderTexts wave = ReadWaveHeader(strPath);
        row[2] = wave.strSampleRate;
        row[3] = wave.strChannels;
    }
    return row;
}

QStringList VideoRow(const QString& strPath, const QString& strExt, const VideoInfoQuery& queryVideo)
{
    QStringList row(4);
    const QString strUpper = strExt.toUpper();
    if (strUpper == QLatin1String("AVI"))
        row[0] = LoadResString(IDS_FORMAT_AVI);
    else if (strUpper == QLatin1String("MOV"))
        row[0] = LoadResString(IDS_FORMAT_MOV);
    else if (strUpper == QLatin1String("MPEG") || strUpper == QLatin1String("MPG"))
        row[0] = LoadResString(IDS_FORMAT_MPEG);
    // The request lives on this stack frame and is read right after the query returns, so the
    // callback must fill it before returning and must not keep the pointer.
    VideoInfoRequest request;
    request.m_strPath = strPath;
    request.m_strExt = strUpper;
    // The result code is not looked at: the fields say what was read.
    if (queryVideo)
        queryVideo(&request);
    row[1] = PlayTimeText(VideoSeconds(request.m_nPlayTime));
    // Only -1 means that the frame count is unknown; a count of 0 is still shown. The size below
    // needs both sides to be non-zero.
    if (request.m_nFrames != -1)
        row[2] = QStringLiteral("%1 Frames").arg(request.m_nFrames);
    if (request.m_nWidth != 0 && request.m_nHeight != 0)
        row[3] = QStringLiteral("%1 x %2").arg(request.m_nWidth).arg(request.m_nHeight);
    return row;
}

QStringList ProgramRow(const QString& strPath)
{
    QStringList row(5);
    row[0] = LoadResString(IDS_FORMAT_APPLICATION);
    const PeVersionInfo version = ReadPeVersionInfo(strPath);
    row[1] = version.strFileVersion;
    row[2] = version.strCompanyName;
    row[3] = version.strProductName;
    // nFileOS is used only when the fixed version block was found; otherwise the cell stays empty.
    if (version.bFixedInfo)
        row[4] = TargetOsText(version.nFileOS);
    return row;
}

QStringList ShortcutRow(const QString& strPath)
{
    QStringList row(3);
    row[0] = LoadResString(IDS_CARD_SHORTCUT);
    QString strWorkingDir;
    // The call also hands back a working directory, for which the row has no column.
    row[1] = ResolveShortcut(nullptr, strPath, strWorkingDir);
    row[2] = LoadResString(ShortcutTargetExists(ReadShortcut(strPath)) ? IDS_LINK_VALID : IDS_LINK_INVALID);
    return row;
}

QStringList OtherRow(const QString& strExt)
{
    const QString strUpper = strExt.toUpper();
    // The "%s" is replaced as plain text, so a percent sign in the extension stays as it is. "txt"
    // gives "TXT" in the name and ".TXT" for the lookup.
    return {LoadResString(IDS_FORMAT_OTHER_FILE).replace(QLatin1String("%s"), strUpper),
            FindAssociatedApp(QLatin1Char('.') + strUpper)};
}

} // namespace

std::span<const int> InfoKinds()
{
    // Static, because the returned span only points at the array and would dangle if the array
    // were local.
    static const int kKinds[] = {FILE_KIND_IMAGE,   FILE_KIND_SOUND,    FILE_KIND_VIDEO,
                                 FILE_KIND_PROGRAM, FILE_KIND_SHORTCUT, FILE_KIND_OTHER};
    return kKinds;
}

QString InfoColumnTitle(UINT nID)
{
    QString strTitle = LoadResString(nID);
    // U+FF1A is the full-width colon; at most one is cut.
    if (strTitle.endsWith(QChar(0xFF1A)))
        strTitle.chop(1);
    return strTitle;
}

QStringList KindColumnTitles(int nKind)
{
    QStringList titles;
    for (const Column& column : ColumnsOf(nKind).columns)
        titles << InfoColumnTitle(column.nTitle);
    return titles;
}

std::vector<WORD> KindColumnFormats(int nKind)
{
    std::vector<WORD> formats;
    for (const Column& column : ColumnsOf(nKind).columns)
        formats.push_back(column.nFormat);
    return formats;
}

QStringList GeneralRowTexts(const QString& strName, const QString& strPath)
{
    struct stat st {};
    // stat follows symbolic links, so size and mode are those of the target.
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0)
        return {};
    const QFileInfo info(strPath);
    // The ten texts stand in the order of kGeneralColumns in file_info_view.cpp; change both
    // together. Read-only tests the owner's write bit: mode 0444 gives "Yes" and 0644 "No",
    // whoever runs the program.
    return {strName,
            strPath,
            QStringLiteral("%1 Byte").arg(qint64(st.st_size)),
            InfoTime(info.birthTime()),
            InfoTime(info.lastModified()),
            InfoTime(info.lastRead()),
            YesNo((st.st_mode & S_IWUSR) == 0),
            YesNo(false),
            YesNo(info.fileName().startsWith(QLatin1Char('.'))),
            YesNo(false)};
}

QString PlayTimeText(long nSeconds)
{
    if (nSeconds == -1)
        return QStringLiteral("-- : -- : --");
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01 : 02 : 05". Hours are not
    // wrapped into days.
    return QString::asprintf("%02ld : %02ld : %02ld", nSeconds / 3600, (nSeconds % 3600) / 60, nSeconds % 60);
}

long SoundSeconds(long nMilliseconds)
{
    // -1 is tested before the division, since -1 / 1000 is 0 and the mark for an unknown length
    // would be lost. 61500 gives 61; 0 to 999 are raised to 1.
    return nMilliseconds == -1 ? -1 : std::max(nMilliseconds / 1000, 1L);
}

long VideoSeconds(long nMilliseconds)
{
    return nMilliseconds == -1 ? -1 : nMilliseconds / 1000;
}

WaveHeaderTexts ReadWaveHeader(const QString& strPath)
{
    WaveHeaderTexts texts;
    files::WaveFormat format;
    if (!files::ReadWaveFormat(strPath, &format))
        return texts;
    // The division drops the remainder: 44100 gives "44kHz" and 22050 gives "22kHz".
    texts.strSampleRate = QString::number(format.nSampleRate / 1000) + QStringLiteral("kHz");
    if (format.nChannels == 1 || format.nChannels == 2)
        texts.strChannels = LoadResString(format.nChannels == 1 ? IDS_CHANNELS_MONO : IDS_CHANNELS_STEREO)
                                .replace(QLatin1String("%d"), QString::number(format.nBitsPerSample));
    return texts;
}

// queryVideo is used for videos alone and may be empty; the video row then keeps what a fresh
// request holds.
QStringList KindRowTexts(int nKind, const QString& strPath, const QString& strExt, const VideoInfoQuery& queryVideo)
{
    switch (nKind) {
    case FILE_KIND_IMAGE: return PictureRow(strPath);
    case FILE_KIND_SOUND: return SoundRow(strPath, strExt);
    case FILE_KIND_VIDEO: return VideoRow(strPath, strExt, queryVideo);
    case FILE_KIND_PROGRAM: return ProgramRow(strPath);
    case FILE_KIND_SHORTCUT: return ShortcutRow(strPath);
    default: return OtherRow(strExt);
    }
}
