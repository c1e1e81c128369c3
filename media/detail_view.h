#pragma once
// The media pane of the detail window: it shows the file of the record the
// detail window holds, by the record's kind.
//
//   kind 1 picture   the picture, zoomable by steps, to a rectangle and to
//                    the window, and panned with the hand tool
//   kind 2 sound     a card, with a slider and Play/Stop/Pause below
//   kind 3 video     the video over the same control strip
//   kinds 0, 4, 5    a card for empty, program (or shortcut) and other
//                    records
//
// The view is passive: the detail window and the catalogue's record view
// call its operations. What it needs of the window around it is listed in
// media/detail_view_frame.h; it never needs more.
//
// Video and sound keep one state each: not loaded, loaded and stopped,
// playing, playing and paused. Every new record and the view's
// destruction release everything (ReleaseMedia). While a sound or video
// plays, a 200 ms timer moves the slider; the end of a video comes as the
// control's event, the end of a sound is found by the timer.
//
// A picture shown fitted to the window may first be decoded at a reduced
// size and the full picture taken from a worker when it is ready; saving
// waits for it. Painting only draws what is in memory.
//
// Interface thread only.

#include "app/sound/mci_object.h"
#include "media/picture_levels.h"
#include "media/zoom_base.h"
#include "platform/core/wintypes.h"
#include "platform/imaging/imaging.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class CDetailFrameRelayStatic;
class CFxvid32;
class CIconButton;
class CJoinQuerySet;
class CMainSet;
class CPictureLoader;
class CProgressCtrl;
class CSliderCtrl;

// The progress control inside the detail window's status bar, asked for
// when the view is made, and again before a load when it is not known (a
// view made before it was placed in its frame; a frame closed since).
extern QPointer<CProgressCtrl> g_pLoadProgress;

// Steps the loading progress once per row; always goes on.
int LoadProgressCallback(int nRow, int nRowCount);

class CDetailView : public CZoomBase {
public:
    // The control strip under a sound's card or a video.
    static constexpr int kStripHeight = 25;
    // The size of a picture that has nothing to show (or none of its own).
    static constexpr int kEmptySide = 100;

    explicit CDetailView(QWidget* pParent = nullptr);
    ~CDetailView() override;

    static CDetailView* CreateObject();

    // Binding and showing a record.
    void OnInitialUpdate() override;
    void SetRecordInfo(CJoinQuerySet* pSet);
    void Refresh(int nKind, int nHeight);
    void SetMode(int nKind, int nHeight);

    // Zoom tools and zoom commands of the detail window.
    void SetRectZoomTool(BOOL bOn);
    void SetPointZoomTool(BOOL bOn);
    void SetHandTool(BOOL bOn);
    void ClearZoomTool();
    void ZoomToFit();
    void ZoomActualSize();

    // Video and sound.
    void PlayVideo();
    void PlaySound();
    void StopVideo();
    void StopSound();
    void PauseVideo();
    void PauseSound();
    void StepBackVideo();
    void StepBackSound();
    void StepForwardVideo();
    void StepForwardSound();

    // The current video frame becomes the pending thumbnail.
    void CaptureVideoFrame();
    // Writes a pending thumbnail into the record being edited in pSet (its
    // Edit already begun): Binary, Width and Height of the video's frame,
    // PlayTime and FrameNum. The blob also goes to *phThumb. FALSE when no
    // frame is pending.
    BOOL StoreCapturedFrame(CMainSet* pSet, QByteArray* phThumb);
    // Save-As of the shown picture, and of the current video frame.
    void SaveImageAs();
    void SaveVideoFrameAs();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The states the detail window reads after a command.
    BOOL IsVideoPlaying() const { return m_bVideoPlaying; }
    BOOL IsVideoPaused() const { return m_bVideoPaused; }
    BOOL IsSoundPlaying() const { return m_bSoundPlaying; }
    BOOL IsSoundPaused() const { return m_bSoundPaused; }
    int GetZoomTool() const { return m_nZoomTool; }
    QString GetTitle() const { return m_strTitle; }

    // Members, in the order the detail window's other panes know them.
    imaging::ImgBitmap m_bitmap;
    std::function<int(int, int)> m_pfnLoadProgress;
    QString m_strName;
    QString m_strPath;
    BOOL m_bVideoFacts = FALSE;
    BOOL m_bSoundFacts = FALSE;
    int m_nVideoWidth = 0;
    int m_nVideoHeight = 0;
    int m_nZoomTool = 0;
    BOOL m_bTracking = FALSE;
    QRect m_rcBand;
    QCursor m_curZoomIn;
    QCursor m_curZoomOut;
    QCursor m_curHand;
    int m_nKind = 0;
    CSliderCtrl* m_slider = nullptr;
    CDetailFrameRelayStatic* m_wndButtonHost = nullptr;
    std::unique_ptr<CFxvid32> m_video;
    CMCIObject m_mci;
    BOOL m_bVideoLoaded = FALSE;
    BOOL m_bVideoPlaying = FALSE;
    BOOL m_bVideoPaused = FALSE;
    BOOL m_bSoundLoaded = FALSE;
    BOOL m_bCDAudio = FALSE;
    BOOL m_bSoundPlaying = FALSE;
    BOOL m_bSoundPaused = FALSE;
    int m_nTrack = -1;
    QString m_strNote;
    UINT m_nTimer = 1000;
    BOOL m_bFrameCaptured = FALSE;
    CIconButton* m_btnPlay = nullptr;
    CIconButton* m_btnStop = nullptr;
    CIconButton* m_btnPause = nullptr;
    BOOL m_bPainted = FALSE;

protected:
    int OnCreate();
    void OnDraw(QPainter* pDC) override;
    void OnEraseBkgnd(QPainter* pDC, const QRect& rcClient) override;
    void OnZoomChanged() override;
    BOOL CanScrollPixels() const override;
    void OnSize();
    void OnDestroy();
    void OnTimer();
    void OnHScroll();
    BOOL OnSetCursor();

    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;

private:
    // Pictures and cards.
    BOOL LoadImageFile(const QString& strPath, int nRows);
    void DrawInfoCard(const QString& strLabel);
    void ShowThumbnailInstead();
    // Beeps, sets the note and puts the record's thumbnail in m_bitmap;
    // the size to show (100 x 100 without a thumbnail).
    QSize LoadThumbnailInstead();
    // Shows what m_bitmap holds as a picture of that size, at factor 1.0
    // (fitted for a picture record when the frame asks for it).
    void ShowPicture(QSize sizePicture);
    void ResetZoom();
    void SetZoomTool(int nTool);
    void PictureChanged();
    void StartFullPicture(const QString& strPath);
    void PollFullPicture();
    // Ends the full decode, finished or not (a running one is stopped):
    // the status bar is left as every load leaves it.
    void EndFullPicture();
    void FinishLoadProgress();
    // The full picture when a worker is still decoding it. The wait answers
    // the user too: false when the view was closed or moved to another
    // record meanwhile (the view may then be gone: touch nothing of it).
    bool WaitForFullPicture();

    // Video.
    void OpenVideo();
    BOOL OpenVideoFile();
    BOOL ReadVideoSize();
    void LayoutVideo();
    void OnVideoEnded();
    BOOL ReopenVideo();

    // Sound.
    void OpenSound();
    BOOL ProbeSoundFile();
    BOOL OpenSoundFile();
    void OnSoundEnded();
    BOOL SoundIsPlaying();
    void StartSoundFromStoredStart();
    void RewindSound();

    // Both.
    void ReleaseMedia();
    void ShowMediaControls(BOOL bShow);
    void UpdateSliderSteps();
    void StartTimer();
    void KillTimer();
    void ResetSlider();
    void StepSlider(int nDirection);
    // After a play command: playing, with the position timer, when it
    // started; else a beep and stopped.
    void PlayStarted(BOOL bStarted, BOOL& bPlaying, BOOL& bPaused);
    // Back to stopped, the slider at its start.
    void PlayStopped(BOOL& bPlaying, BOOL& bPaused);

    // Captured frames.
    // The capture file as the pending thumbnail: 24 bits, its longer side
    // at most 256 pixels.
    BOOL LoadCapturedFrame();
    int ThumbnailQuality() const;
    int PCDResolution() const;

    // The window around the view (null when it lies in none).
    CWnd* DetailFrame() const;
    LRESULT SendToFrame(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL IsFitLocked() const;

    QByteArray m_thumbnail;        // the record's [Binary], copied when bound
    CPictureLevels m_imgDisplay;   // m_bitmap prepared for painting
    QSize m_sizeShown;             // the picture's own size (a reduced decode stands for it)
    QString m_strTitle;
    // Shared so that a wait on it outlives a new record arriving meanwhile.
    std::shared_ptr<CPictureLoader> m_pLoader;
    QBasicTimer m_timerPosition;
    QBasicTimer m_timerLoader;
    // Bumped by every play, stop, pause and release: a sound end scheduled
    // before it no longer applies.
    unsigned m_nSoundSerial = 0;
    // Set as the view goes: it is destroyed among its frame's panes, after
    // the frame has begun to take itself down, so from then on nothing is
    // sent to the frame.
    bool m_bGoing = false;
};
