#pragma once
// The video control: one video file (AVI, MOV, MPEG) opened, measured,
// shown, played and captured through properties and commands, as the views
// that own one use it. The control paints the current frame into its own
// window and tells its owner when playback reaches the end.
//
// Lengths, positions, play-from and seek-to are in the time format: 0
// frames, 1 milliseconds. An open is judged by GetError after the command;
// a capture by GetCaptureError.

#include "platform/core/wintypes.h"
#include "platform/media/media_facts.h"
#include "platform/msg/wnd.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace media {
class MediaPlayer;
}

// Commands written with CFxvid32::SetCommand.
enum VideoCommand : long {
    VIDEO_CMD_CLOSE = 1,       // closes the file
    VIDEO_CMD_OPEN_QUERY = 3,  // opens the file only to read its facts
    VIDEO_CMD_OPEN = 4,        // opens the file for showing, at its first frame
    VIDEO_CMD_OPEN_PLAY = 5,   // opens the file and plays it
    VIDEO_CMD_PAUSE = 6,       // pauses, keeping the position
    VIDEO_CMD_RESUME = 7,      // resumes after a pause
    VIDEO_CMD_STOP = 11,       // stops playing
    VIDEO_CMD_SEEK = 14,       // shows the frame at the seek-to position
    VIDEO_CMD_PLAY = 16,       // plays from the play-from position
};

// Display modes written with CFxvid32::SetDisplayMode: how the owner uses
// the control.
enum VideoDisplayMode : long {
    VIDEO_DISPLAY_QUERY = 1, // a hidden control that only reads files' facts
    VIDEO_DISPLAY_SHOW = 2,  // a control that shows the video
};

// Posted to the control's owner when one of its events fires. wParam: the
// control id; lParam: the event's dispatch id.
constexpr UINT WM_FXVID_EVENT = 0x0BF0;
// The event fired once when playback reaches the end of the file.
constexpr LPARAM FXVID_EVENT_PLAY_ENDED = 1;

// The control's kinds of file (CFxvid32::SetVideoType).
enum VideoType : long {
    VIDEO_TYPE_AVI = 0,
    VIDEO_TYPE_MOV = 1,
    VIDEO_TYPE_MPEG = 2,
};

// Units of lengths and positions (CFxvid32::SetTimeFormat).
enum VideoTimeFormat : long {
    VIDEO_TIME_FRAMES = 0,
    VIDEO_TIME_MS = 1,
};

class CFxvid32;

// Tells the control the kind of a file by its extension (case ignored)
// before it is opened: AVI, MOV, and MPG or MPEG (device "MPEGVIDEO" first).
// FALSE for any other extension, with the control untouched.
BOOL SetVideoTypeForFile(CFxvid32* pVideo, const QString& strPath);

class CFxvid32 : public QWidget, public CWnd {
public:
    explicit CFxvid32(QWidget* parent = nullptr);
    ~CFxvid32() override;

    static CFxvid32* CreateObject();

    // Places the control in pParentWnd with the id nID; it is shown when
    // dwStyle holds the visible style (0x10000000). Its events go to pOwner,
    // else to the parent when that is a window of ours.
    void Create(const QString& windowName, DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID,
                CWnd* pOwner = nullptr);
    UINT GetDlgCtrlID() const { return m_nID; }

    void SetDisplayMode(long mode);
    void SetVideoType(long type);
    // Non-zero after an open that failed, or a play that did not start.
    short GetError() const;
    long GetPosition() const;
    long GetLength() const;
    short GetCaptureError() const;
    void SetPlayFrom(long position);
    void SetSeekTo(long position);
    void SetFileName(const QString& path);
    void SetCommand(long command);
    long GetVideoWidth() const;
    long GetVideoHeight() const;
    void SetTimeFormat(long format);
    // TRUE writes the current frame as a Windows bitmap to the capture file
    // (a relative name lands in the program's temporary folder).
    void SetCaptureFrame(BOOL capture);
    void SetCaptureFileName(const QString& path);
    void SetDeviceType(const QString& type);
    void SetProp57(long value);
    void SetProp61(long value);
    void SetProp72(BOOL value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Release();
    bool OpenFacts();
    bool EnsurePlayer();
    void PlayFrom(std::int64_t ns);
    void OnPlayerEvent(int event);
    std::int64_t UnitsToNs(long value) const;
    long NsToUnits(std::int64_t ns, bool nearest) const;
    int RateNum() const;
    int RateDen() const;

    UINT m_nID = 0;
    CWnd* m_pOwner = nullptr;

    long m_displayMode = VIDEO_DISPLAY_SHOW;
    long m_videoType = 0;
    long m_timeFormat = 0;
    long m_playFrom = 0;
    long m_seekTo = 0;
    QString m_fileName;
    QString m_captureFileName;
    QString m_deviceType;
    long m_prop57 = 0;
    long m_prop61 = 0;
    BOOL m_prop72 = FALSE;

    short m_error = 0;
    short m_captureError = 0;
    bool m_open = false;
    bool m_playing = false;
    bool m_paused = false;
    media::MediaFacts m_facts;
    std::unique_ptr<media::MediaPlayer> m_player;
};
