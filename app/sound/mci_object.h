#pragma once
// One sound device held by a view: a wave or MIDI file, or the audio CD.
// Opens, plays with a completion message to a window, pauses, resumes,
// stops, and reads positions and lengths; for the CD it converts between
// track, minute and second and the device's packed TMSF positions.
//
// Positions are milliseconds after OpenFile and TMSF after OpenDevice (track
// in the low byte, then minutes, seconds, frames); a CD track's length comes
// back as MSF (minutes in the low byte, then seconds, frames). Every
// operation on a closed object does nothing and answers 0 or FALSE.

#include "platform/core/wintypes.h"
#include "platform/media/mci_types.h"

#include <QString>

#include <memory>

class CWnd;
namespace media {
class MciDevice;
}

// What the last open was given.
struct MCI_OPEN_PARMS {
    CWnd* dwCallback = nullptr;
    UINT wDeviceID = 0;        // 0 while no device is open
    QString lpstrDeviceType;   // "waveaudio" or "sequencer" for files, else the type opened
    QString lpstrElementName;  // the file
    QString lpstrAlias;
};

// The play range and the window told of its end.
struct MCI_PLAY_PARMS {
    CWnd* dwCallback = nullptr;
    DWORD dwFrom = 0;
    DWORD dwTo = 0;
};

// TMSF(t, m, s, f) = t | m << 8 | s << 16 | f << 24.
constexpr DWORD TMSF(BYTE track, BYTE minute, BYTE second, BYTE frame)
{
    return DWORD(track) | (DWORD(minute) << 8) | (DWORD(second) << 16) | (DWORD(frame) << 24);
}

class CMCIObject {
public:
    CMCIObject();
    virtual ~CMCIObject();
    CMCIObject(const CMCIObject&) = delete;
    CMCIObject& operator=(const CMCIObject&) = delete;

    BOOL OpenFile(const QString& path, BOOL bMidi);
    BOOL OpenDevice(const QString& deviceType);
    void Close();

    // The end of a notifying play posts MM_MCINOTIFY (wParam
    // MCI_NOTIFY_SUCCESSFUL, lParam the device id) to hwndNotify; a null
    // window gets nothing.
    void Play(DWORD dwFrom, CWnd* hwndNotify);
    void Resume(CWnd* hwndNotify);
    void PlayTrackFrom(UINT seconds, BYTE track, CWnd* hwndNotify);
    void PlayTrack(BYTE track, CWnd* hwndNotify);
    DWORD Pause();
    void Stop();

    DWORD GetPosition();
    DWORD GetLength();
    DWORD GetStatus(DWORD item, int track = -1);
    void GetPositionTMSF(int* track, int* minute, int* second);
    void GetTrackLength(int track, int* minute, int* second);
    void SetFrom(DWORD from);
    void SetTrackPosition(BYTE track, BYTE minute, BYTE second);

    MCI_OPEN_PARMS m_mciOpen;
    MCI_PLAY_PARMS m_mciPlay;

private:
    bool IsOpen() const { return m_mciOpen.wDeviceID != 0 && m_device; }
    // Shows a failed command's text to the user; returns the code.
    DWORD ReportError(DWORD error);
    DWORD TrackEnd(BYTE track);
    void StartPlay(bool withTo, CWnd* hwndNotify);
    void ResetDevice();

    std::unique_ptr<media::MciDevice> m_device;
};

// The CD track a track file names: the number in the digits right after
// "Track" in the file's name ("Track07.cda" gives 7); -1 when the name holds
// no "Track" or no digits follow it.
int CdTrackFromFileName(const QString& path);
