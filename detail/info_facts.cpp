/*
 * Builds the rows of text that describe a record's file: one general row, and one whose columns
 * depend on the kind of file. InfoKindOf picks the kind, KindRowValues makes that many empty cells
 * and passes them to the kind's row function, which fills in what it can find out. Whatever can't
 * be read stays an empty cell, so the number of columns depends on the kind alone. Some rows read
 * the file itself, others only the record.
 */
#include "detail/info_facts.h"

#include "data/field_items.h"
#include "data/play_time.h"
#include "data/sound_length.h"
#include "detail/detail_record.h"
#include "fileview/launch/shortcut_link.h"
#include "fileview/paths/shell_assoc.h"
#include "platform/core/string_table.h"
#include "platform/files/pe_version.h"
#include "platform/files/wave_format.h"
#include "platform/imaging/imaging.h"
#include "res/strings.h"
#include "tools/formats/save_formats.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace {

// A count must cover the highest index its row function writes: ProgramRow sets values[4], so
// programs need 5.
constexpr int kKindColumns[] = {0, 4, 4, 4, 5, 2}; // by kind 0 .. 5; shortcut 3
constexpr int kShortcutColumns = 3;

QString Yes(bool b)
{
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString TimeText(const QDateTime& time)
{
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) : QString();
}

QString Formatted(UINT nID, const QString& strArg)
{
    // Plain text replacement, not printf: every "%s" in the resource becomes strArg, and other
    // percent signs stay as they are.
    return LoadResString(nID).replace(QLatin1String("%s"), strArg);
}

QString Formatted(UINT nID, long nArg)
{
    return LoadResString(nID).replace(QLatin1String("%d"), QString::number(nArg));
}

void PictureRow(QStringList& values, const QString& strPath)
{
    imaging::ImgFileInfo info;
    if (imaging::ImgGetFileInfo(strPath, &info) != imaging::IMG_SUCCESS)
        return;
    // Depths above 31 count as 24 bits of colour: 8 gives 256 colours, 24 and 32 both give
    // 16777216. The clamp keeps the shift within what a qint64 can hold, and the text still shows
    // the real depth.
    const int nPower = info.bitsPerPixel > 31 ? 24 : info.bitsPerPixel;
    const qint64 nColours = qint64(1) << std::clamp(nPower, 0, 62);
    values[0] = GetImageFormatName(info.format);
    values[1] = QStringLiteral("%1 x %2").arg(info.width).arg(info.height);
    values[2] = QStringLiteral("%1 色 (%2 BitsPerPixel)").arg(nColours).arg(info.bitsPerPixel);
    values[3] = QStringLiteral("%1 Byte").arg(info.sizeMem);
}

void SoundRow(QStringList& values, const DetailRecord& r, const QString& strPath)
{
    // The format comes from the extension alone; one that isn't listed leaves the first cell
    // empty, but the length is still looked up.
    const QString strExt = r.Extention.toUpper();
    const bool bWave = strExt == QLatin1String("WAVE") || strExt == QLatin1String("WAV");
    if (bWave)
        values[0] = LoadResString(IDS_FORMAT_WAVE);
    else if (strExt == QLatin1String("MIDI") || strExt == QLatin1String("MID"))
        values[0] = LoadResString(IDS_FORMAT_MIDI);
    else if (strExt == QLatin1String("CDA"))
        values[0] = LoadResString(IDS_FORMAT_CD_AUDIO);
    values[1] = PlayTimeText(SoundSeconds(ReadSoundLength(strPath)));
    if (!bWave)
        return;
    files::WaveFormat format;
    if (!files::ReadWaveFormat(strPath, &format))
        return;
    // 48000 becomes "48kHz". With more than two channels the last cell stays empty.
    values[2] = QString::number(format.nSampleRate / 1000) + QLatin1String("kHz");
    if (format.nChannels == 1)
        values[3] = Formatted(IDS_CHANNELS_MONO, long(format.nBitsPerSample));
    else if (format.nChannels == 2)
        values[3] = Formatted(IDS_CHANNELS_STEREO, long(format.nBitsPerSample));
}

void VideoRow(QStringList& values, const DetailRecord& r)
{
    const QString strExt = r.Extention.toUpper();
    if (strExt == QLatin1String("AVI"))
        values[0] = LoadResString(IDS_FORMAT_AVI);
    else if (strExt == QLatin1String("MOV"))
        values[0] = LoadResString(IDS_FORMAT_MOV);
    else if (strExt == QLatin1String("MPEG") || strExt == QLatin1String("MPG"))
        values[0] = LoadResString(IDS_FORMAT_MPEG);
    // All from the record, so this row can be built even when the file can't be reached.
    values[1] = PlayTimeText(VideoSeconds(r.PlayTime));
    values[2] = QStringLiteral("%1 Frames").arg(r.FrameNum);
    values[3] = QStringLiteral("%1 x %2").arg(r.Width).arg(r.Height);
}

void ProgramRow(QStringList& values, const QString& strPath)
{
    values[0] = LoadResString(IDS_FORMAT_APPLICATION);
    const files::PeVersionInfo info = files::ReadPeVersionInfo(strPath);
    // Without version information the format name still stands and the other four cells stay
    // empty.
    if (!info.bFound)
        return;
    values[1] = info.strFileVersion;
    values[2] = info.strCompanyName;
    values[3] = info.strProductName;
    if (info.bFixedInfo)
        values[4] = TargetOSText(info.nFileOS);
}

void ShortcutRow(QStringList& values, const QString& strPath)
{
    values[0] = LoadResString(IDS_CARD_SHORTCUT);
    QString strWorkingDir;
    // The target's path and its validity are found separately. The link counts as valid only if it
    // could be read and its target exists; strWorkingDir is just filled because the call wants it.
    values[1] = ResolveShortcut(nullptr, strPath, strWorkingDir);
    const ShortcutLink link = ReadShortcut(strPath);
    values[2] = LoadResString(link.bRead && ShortcutTargetExists(link) ? IDS_LINK_VALID : IDS_LINK_INVALID);
}

void OtherRow(QStringList& values, const DetailRecord& r)
{
    values[0] = Formatted(IDS_FORMAT_OTHER_FILE, r.Extention);
    // The lookup gets the extension with a dot and in capitals: "txt" is asked for as ".TXT".
    values[1] = FindAssociatedApp(QLatin1Char('.') + r.Extention.toUpper());
}

} // namespace

int InfoKindOf(const DetailRecord& r)
{
    // Among program records only the extension EXE, in either case, is a program; any other is
    // taken for a shortcut. Other types pass through unchanged.
    if (r.Type == RECTYPE_PROGRAM && r.Extention.toUpper() != QLatin1String("EXE"))
        return INFO_KIND_SHORTCUT;
    return int(r.Type);
}

QString TargetOSText(quint32 nFileOS)
{
    // Whole values are compared, not bits: 0x40004 gives "Windows NT", while an unlisted one such
    // as 0x10002 gives an empty string.
    switch (nFileOS) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("16Bit Windows");
    case 2:
    case 3:
        return QStringLiteral("Presentation Manager");
    case 4:
        return QStringLiteral("32Bit Windows");
    case 0x10000:
    case 0x10001:
    case 0x10004:
        return QStringLiteral("MS-DOS");
    case 0x20000:
    case 0x20002:
    case 0x30000:
    case 0x30003:
        return QStringLiteral("OS/2");
    case 0x40000:
    case 0x40004:
        return QStringLiteral("Windows NT");
    default:
        return QString();
    }
}

QStringList GeneralRowValues(const QString& strName, const QString& strPath)
{
    const QFileInfo info(strPath);
    // A missing file gives an empty list, not ten empty cells, so check the size before indexing.
    // Not every file system keeps a creation time; the time of the last metadata change then takes
    // its place.
    if (!info.exists())
        return {};
    // The attributes as this system has them: no archive or system bits.
    return {strName,
            strPath,
            QStringLiteral("%1 Byte").arg(info.size()),
            TimeText(info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime()),
            TimeText(info.lastModified()),
            TimeText(info.lastRead()),
            Yes(!info.isWritable()),
            Yes(false),
            Yes(info.fileName().startsWith(QLatin1Char('.'))),
            Yes(false)};
}

QStringList KindRowValues(int nKind, const DetailRecord& r, const QString& strPath)
{
    // The range test guards the array index. A kind outside the table gets no columns and also
    // falls to the default case, so the result is an empty list.
    const int nColumns = nKind == INFO_KIND_SHORTCUT ? kShortcutColumns
                         : (nKind >= 0 && nKind < int(std::size(kKindColumns))) ? kKindColumns[nKind]
                                                                                : 0;
    QStringList values;
    // The row functions assign by index and may return early, so all the cells must exist
    // beforehand.
    for (int i = 0; i < nColumns; ++i)
        values << QString();
    switch (nKind) {
    case RECTYPE_IMAGE:
        PictureRow(values, strPath);
        break;
    case RECTYPE_SOUND:
        SoundRow(values, r, strPath);
        break;
    case RECTYPE_VIDEO:
        VideoRow(values, r);
        break;
    case RECTYPE_PROGRAM:
        ProgramRow(values, strPath);
        break;
    case INFO_KIND_SHORTCUT:
        ShortcutRow(values, strPath);
        break;
    case RECTYPE_OTHER:
        OtherRow(values, r);
        break;
    default:
        break;
    }
    return values;
}
