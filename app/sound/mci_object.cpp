/*
 * Wraps one media::MciDevice and keeps the parameters of the last open and play in m_mciOpen and
 * m_mciPlay. OpenFile and OpenDevice also choose the time format, which decides how every later
 * position is to be read. The play methods fill in dwFrom and dwTo as they need and meet in
 * StartPlay, so values left by an earlier call can carry over to the next. Failures take two ways:
 * Pause and GetStatus show them through ReportError, while the opens, GetPosition and GetLength
 * answer only with FALSE or 0.
 */
#include "app/sound/mci_object.h"

#include "platform/core/msgbox.h"
#include "platform/media/mci_device.h"
#include "platform/msg/wnd.h"

#include <QFileInfo>

CMCIObject::CMCIObject() = default;

CMCIObject::~CMCIObject()
{
    Close();
}

void CMCIObject::ResetDevice()
{
    // The device may be missing here, as after an open that failed at its first step. Object and
    // id are cleared together because IsOpen asks for both.
    if (m_device)
        m_device->Close();
    m_device.reset();
    m_mciOpen.wDeviceID = 0;
}

BOOL CMCIObject::OpenFile(const QString& path, BOOL bMidi)
{
    if (IsOpen())
        Close();
    // The device is chosen by the file's extension; the type kept here is
    // only a record of what the caller asked for.
    m_mciOpen.lpstrDeviceType = bMidi ? QStringLiteral("sequencer") : QStringLiteral("waveaudio");
    m_mciOpen.lpstrElementName = path;
    // The order matters: m_device may be used only after OpenElement has succeeded. A wave file
    // must also be cued, a step skipped for MIDI.
    if (media::MciDevice::OpenElement(path, m_device) != 0 || m_device->SetTimeFormat(MCI_FORMAT_MILLISECONDS) != 0
        || (!bMidi && m_device->Cue() != 0)) {
        ResetDevice();
        return FALSE;
    }
    m_mciOpen.wDeviceID = m_device->Id();
    return TRUE;
}

BOOL CMCIObject::OpenDevice(const QString& deviceType)
{
    if (IsOpen())
        Close();
    m_mciOpen.lpstrDeviceType = deviceType;
    m_mciOpen.lpstrElementName.clear();
    // The track methods pack and unpack TMSF values, so they depend on this format being set.
    if (media::MciDevice::OpenType(deviceType, m_device) != 0 || m_device->SetTimeFormat(MCI_FORMAT_TMSF) != 0) {
        ResetDevice();
        return FALSE;
    }
    m_mciOpen.wDeviceID = m_device->Id();
    return TRUE;
}

void CMCIObject::Close()
{
    if (!IsOpen()) {
        ResetDevice();
        return;
    }
    Stop();
    ResetDevice();
}

void CMCIObject::StartPlay(bool withTo, CWnd* hwndNotify)
{
    m_mciPlay.dwCallback = hwndNotify;
    media::MciDevice::Notify notify;
    if (hwndNotify) {
        // The id is taken now, so the message names the device that started this play even if
        // another has been opened since.
        const UINT id = m_device->Id();
        notify = [hwndNotify, id](UINT flag) { PostMessageTo(hwndNotify, MM_MCINOTIFY, flag, LPARAM(id)); };
    }
    // Left empty, it gives the play no end, and a dwTo remaining from an earlier track is not
    // used.
    std::optional<DWORD> to;
    if (withTo)
        to = m_mciPlay.dwTo;
    // A play that does not start leaves the device as it stood; nobody is told.
    m_device->Play(m_mciPlay.dwFrom, to, std::move(notify));
}

void CMCIObject::Play(DWORD dwFrom, CWnd* hwndNotify)
{
    if (!IsOpen())
        return;
    m_mciPlay.dwFrom = dwFrom;
    StartPlay(false, hwndNotify);
}

void CMCIObject::Resume(CWnd* hwndNotify)
{
    if (!IsOpen())
        return;
    // Starts from the dwFrom already stored, not from a position asked of the device. A caller
    // that wants another start sets it first with SetFrom.
    StartPlay(false, hwndNotify);
}

void CMCIObject::PlayTrackFrom(UINT seconds, BYTE track, CWnd* hwndNotify)
{
    if (!IsOpen())
        return;
    // For example, 185 seconds into track 2 is 3:05, packed as 0x00050302. The minutes must fit a
    // byte, so seconds may go up to 15359.
    m_mciPlay.dwFrom = TMSF(track, BYTE(seconds / 60), BYTE(seconds % 60), 0);
    m_mciPlay.dwTo = TrackEnd(track);
    StartPlay(true, hwndNotify);
}

void CMCIObject::PlayTrack(BYTE track, CWnd* hwndNotify)
{
    if (!IsOpen())
        return;
    // The start is whatever dwFrom holds, normally set just before by SetTrackPosition.
    m_mciPlay.dwTo = TrackEnd(track);
    StartPlay(true, hwndNotify);
}

DWORD CMCIObject::Pause()
{
    if (!IsOpen())
        return 0;
    return ReportError(m_device->Pause());
}

void CMCIObject::Stop()
{
    if (!IsOpen())
        return;
    m_device->Stop();
}

DWORD CMCIObject::GetPosition()
{
    DWORD value = 0;
    // A failure looks the same as position 0 and shows no message, unlike GetStatus.
    if (!IsOpen() || m_device->Status(MCI_STATUS_POSITION, -1, value) != 0)
        return 0;
    return value;
}

DWORD CMCIObject::GetLength()
{
    DWORD value = 0;
    if (!IsOpen() || m_device->Status(MCI_STATUS_LENGTH, -1, value) != 0)
        return 0;
    return value;
}

DWORD CMCIObject::GetStatus(DWORD item, int track)
{
    if (!IsOpen())
        return 0;
    DWORD value = 0;
    if (ReportError(m_device->Status(item, track, value)) != 0)
        return 0;
    return value;
}

void CMCIObject::GetPositionTMSF(int* track, int* minute, int* second)
{
    const DWORD position = GetStatus(MCI_STATUS_POSITION);
    if (track)
        *track = int(position & 0xFF);
    if (minute)
        *minute = int((position >> 8) & 0xFF);
    if (second)
        *second = int((position >> 16) & 0xFF);
}

void CMCIObject::GetTrackLength(int track, int* minute, int* second)
{
    const DWORD length = GetStatus(MCI_STATUS_LENGTH, track);
    // A length has no track byte, so each part sits one byte lower than in a position: 0x1E04 is 4
    // minutes 30 seconds.
    if (minute)
        *minute = int(length & 0xFF);
    if (second)
        *second = int((length >> 8) & 0xFF);
}

void CMCIObject::SetFrom(DWORD from)
{
    m_mciPlay.dwFrom = from;
}

void CMCIObject::SetTrackPosition(BYTE track, BYTE minute, BYTE second)
{
    if (!IsOpen())
        return;
    m_mciPlay.dwFrom = TMSF(track, minute, second, 0);
    m_mciPlay.dwTo = TrackEnd(track);
}

// The end of a track: its length's minutes and seconds, with the frames of
// the whole disc's length.
DWORD CMCIObject::TrackEnd(BYTE track)
{
    int minute = 0;
    int second = 0;
    GetTrackLength(track, &minute, &second);
    const DWORD discLength = GetStatus(MCI_STATUS_LENGTH);
    // The third byte of the disc length holds its frames. Track 2 with a length of 4:30 and a disc
    // frame count of 12 gives 0x0C1E0402.
    return TMSF(track, BYTE(minute), BYTE(second), BYTE((discLength >> 16) & 0xFF));
}

DWORD CMCIObject::ReportError(DWORD error)
{
    if (error != 0) {
        QString text = MciErrorText(error);
        if (text.isEmpty())
            text = QStringLiteral("Unknow Error");
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    return error;
}

int CdTrackFromFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int at = name.indexOf(QLatin1String("Track"));
    if (at < 0)
        return -1;
    int track = 0;
    int digits = 0;
    // isDigit also accepts digits of other scripts, for which the subtraction of '0' would be
    // wrong, hence the ASCII test. Six digits fit an int, and a seventh gives -1. Only the first
    // "Track" is tried, so "Track Track05" gives -1.
    for (int i = at + 5; i < name.size() && name.at(i).isDigit() && name.at(i).unicode() < 128; ++i) {
        if (++digits > 6)
            return -1;
        track = track * 10 + (name.at(i).unicode() - '0');
    }
    return digits > 0 ? track : -1;
}
