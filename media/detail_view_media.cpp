// The media view's videos and sounds: opening them, Play, Stop and Pause,
// the position slider and its timer, seeking and stepping, and the ends of
// playback.
//
// State table (video and sound alike; a CD track keeps its track):
//
//   state      Play                   Stop                Pause
//   unloaded   beep                   nothing             nothing
//   stopped    play from the start    nothing             nothing
//              position
//   playing    restart from 0         stop, rewind        pause (position kept)
//   paused     resume                 stop, rewind        resume
//
// A play that does not start leaves the state stopped, with a beep. The
// slider counts frames for a video, tenths of a second for a sound. The
// 200 ms timer runs only while something plays; it moves the slider and
// finds the end of a sound; a video's end comes as the control's event.

#include "media/detail_view.h"

#include "app/frame_relay_static.h"
#include "data/field_items.h"
#include "media/detail_view_frame.h"
#include "media/slider_ctrl.h"
#include "media/video/fxvid32.h"
#include "platform/core/msgbox.h"
#include "platform/files/regular_file.h"
#include "platform/media/mci_types.h"
#include "res/strings.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTimerId = 1;
constexpr UINT kNoTimer = 1000;
constexpr int kPositionMs = 200;
// A sound's end is told this long after the slider reached its end.
constexpr int kSoundEndDelayMs = 200;
// Slider units of a sound: tenths of a second.
constexpr DWORD kMsPerSliderStep = 100;

QString UpperExtension(const QString& strPath)
{
    return QFileInfo(strPath).suffix().toUpper();
}

} // namespace

// --- timer and slider ---------------------------------------------------------

void CDetailView::StartTimer()
{
    if (m_nTimer != kNoTimer)
        return;
    m_timerPosition.start(kPositionMs, this);
    m_nTimer = kTimerId;
}

void CDetailView::KillTimer()
{
    m_timerPosition.stop();
    m_nTimer = kNoTimer;
}

void CDetailView::ResetSlider()
{
    m_slider->SetPos(0);
    m_slider->ClearSel(TRUE);
}

void CDetailView::UpdateSliderSteps()
{
    const int m = m_slider->GetRangeMax();
    if (m > 0) {
        const int c = std::clamp(m_slider->GetChannelRect().width() / 3, 1, m);
        const int nStep = m / c;
        m_slider->SetTicFreq(nStep);
        m_slider->SetLineSize(nStep);
        m_slider->SetPageSize(nStep);
    }
    if (m_bVideoLoaded)
        LayoutVideo();
}

void CDetailView::PlayStarted(BOOL bStarted, BOOL& bPlaying, BOOL& bPaused)
{
    if (!bStarted) {
        // Never shown as playing when it does not play.
        MessageBeep(MB_OK);
        PlayStopped(bPlaying, bPaused);
        return;
    }
    bPlaying = TRUE;
    StartTimer();
}

void CDetailView::PlayStopped(BOOL& bPlaying, BOOL& bPaused)
{
    bPlaying = FALSE;
    bPaused = FALSE;
    KillTimer();
    ResetSlider();
}

void CDetailView::StepSlider(int nDirection)
{
    const int nPos = m_slider->GetPos() + nDirection * m_slider->GetLineSize();
    m_slider->SetPos(std::clamp(nPos, 0, m_slider->GetRangeMax()));
    OnHScroll();
}

void CDetailView::StepBackVideo()
{
    StepSlider(-1);
}

void CDetailView::StepForwardVideo()
{
    StepSlider(1);
}

void CDetailView::StepBackSound()
{
    StepSlider(-1);
}

void CDetailView::StepForwardSound()
{
    StepSlider(1);
}

void CDetailView::OnTimer()
{
    if (m_bVideoPlaying) {
        const int nPos = int(m_video->GetPosition());
        m_slider->SetPos(nPos);
        m_slider->SetSelection(0, nPos);
        return;
    }
    if (!m_bSoundPlaying)
        return;
    const int m = m_slider->GetRangeMax();
    int nValue = m;
    // A device that stopped on its own has reached the end, whatever the
    // last position said.
    if (SoundIsPlaying()) {
        if (!m_bCDAudio) {
            nValue = int(m_mci.GetPosition() / kMsPerSliderStep);
        } else {
            int nTrack = 0, nMinute = 0, nSecond = 0;
            m_mci.GetPositionTMSF(&nTrack, &nMinute, &nSecond);
            if (nTrack == m_nTrack)
                nValue = (nMinute * 60 + nSecond) * 10;
        }
    }
    m_slider->SetPos(nValue);
    m_slider->SetSelection(0, nValue);
    if (nValue < m)
        return;
    // The end: the slider stands at its end for a moment, then returns.
    KillTimer();
    const unsigned nSerial = ++m_nSoundSerial;
    QPointer<QWidget> pGuard(this);
    QTimer::singleShot(kSoundEndDelayMs, this, [this, pGuard, nSerial] {
        if (pGuard && nSerial == m_nSoundSerial && m_bSoundPlaying)
            OnSoundEnded();
    });
}

void CDetailView::OnHScroll()
{
    const int p = m_slider->GetPos();
    if (m_nKind == RECTYPE_VIDEO) {
        if (!m_bVideoLoaded)
            return;
        if (m_bVideoPlaying && !m_bVideoPaused) {
            m_slider->SetSelection(0, p);
            m_video->SetPlayFrom(p);
            m_video->SetCommand(VIDEO_CMD_PLAY);
            return;
        }
        if (m_bVideoPaused)
            m_slider->SetSelection(0, p);
        m_video->SetSeekTo(p);
        m_video->SetCommand(VIDEO_CMD_SEEK);
        m_video->SetPlayFrom(p);
        return;
    }
    if (m_nKind != RECTYPE_SOUND || !m_bSoundLoaded)
        return;
    ++m_nSoundSerial;
    if (m_bSoundPlaying)
        m_slider->SetSelection(0, p);
    if (m_bCDAudio)
        m_mci.SetTrackPosition(BYTE(m_nTrack), BYTE(p / 600), BYTE((p / 10) % 60));
    else
        m_mci.SetFrom(DWORD(p) * kMsPerSliderStep);
    if (m_bSoundPlaying && !m_bSoundPaused) {
        StartSoundFromStoredStart();
        StartTimer();
    }
}

// --- releasing ----------------------------------------------------------------

void CDetailView::ReleaseMedia()
{
    EndFullPicture();
    imaging::ImgFree(&m_bitmap);
    m_imgDisplay = CPictureLevels();
    if (m_video) {
        m_video->hide();
        m_video->SetCommand(VIDEO_CMD_STOP);
        m_video->SetCommand(VIDEO_CMD_CLOSE);
        m_video->SetFileName(QString());
    }
    m_bVideoLoaded = FALSE;
    m_mci.Close();
    m_bVideoPlaying = FALSE;
    m_bVideoPaused = FALSE;
    m_bSoundLoaded = FALSE;
    m_bCDAudio = FALSE;
    m_bSoundPlaying = FALSE;
    m_bSoundPaused = FALSE;
    m_bFrameCaptured = FALSE;
    m_nTrack = -1;
    ++m_nSoundSerial;
    m_strNote.clear();
    if (m_slider) {
        m_slider->SetRange(0, 0);
        m_slider->SetTicFreq(1);
        m_slider->SetLineSize(1);
        m_slider->SetPageSize(1);
    }
    KillTimer();
    if (m_slider)
        ResetSlider();
}

// --- video --------------------------------------------------------------------

void CDetailView::OpenVideo()
{
    if (m_bVideoFacts) {
        if (!OpenVideoFile()) {
            ShowThumbnailInstead();
            return;
        }
    } else if (!ReadVideoSize() || !OpenVideoFile()) {
        MessageBeep(MB_OK);
        m_strNote = LoadResString(IDS_NOTE_VIDEO_UNPLAYABLE);
        DrawInfoCard(LoadResString(IDS_CARD_VIDEO));
        return;
    }
    m_bVideoLoaded = TRUE;
    m_video->show();
    if (m_bPainted)
        LayoutVideo();
}

BOOL CDetailView::ReadVideoSize()
{
    if (!SetVideoTypeForFile(m_video.get(), m_strPath))
        return FALSE;
    m_video->SetFileName(m_strPath);
    m_video->SetDisplayMode(VIDEO_DISPLAY_QUERY);
    m_video->SetCommand(VIDEO_CMD_OPEN_QUERY);
    const bool bFailed = m_video->GetError() != 0;
    if (!bFailed) {
        m_nVideoWidth = int(m_video->GetVideoWidth());
        m_nVideoHeight = int(m_video->GetVideoHeight());
        m_bVideoFacts = TRUE;
    }
    m_video->SetCommand(VIDEO_CMD_CLOSE);
    m_video->SetFileName(QString());
    m_video->SetDisplayMode(VIDEO_DISPLAY_SHOW);
    return bFailed ? FALSE : TRUE;
}

BOOL CDetailView::OpenVideoFile()
{
    CWaitCursor wait;
    if (!SetVideoTypeForFile(m_video.get(), m_strPath))
        return FALSE;
    m_video->SetFileName(m_strPath);
    m_video->SetTimeFormat(VIDEO_TIME_FRAMES);
    m_video->SetCommand(VIDEO_CMD_OPEN);
    m_video->SetSeekTo(0);
    m_video->SetPlayFrom(0);
    m_video->SetCommand(VIDEO_CMD_SEEK);
    if (m_video->GetError() != 0)
        return FALSE;
    m_slider->SetRange(0, int(m_video->GetLength()) - 1);
    m_sizeShown = QSize(kEmptySide, kEmptySide);
    ResetZoom();
    SetImageSize(kEmptySide, kEmptySide);
    viewport()->update();
    return TRUE;
}

void CDetailView::LayoutVideo()
{
    if (!m_bPainted)
        return;
    // The stored size, or the file's own when none was stored.
    int nVideoW = m_nVideoWidth > 0 ? m_nVideoWidth : int(m_video->GetVideoWidth());
    int nVideoH = m_nVideoHeight > 0 ? m_nVideoHeight : int(m_video->GetVideoHeight());
    if (nVideoW <= 0 || nVideoH <= 0)
        return;
    const int nAreaW = viewport()->width();
    const int nAreaH = std::max(0, viewport()->height() - kStripHeight);
    int w = nVideoW;
    int h = nVideoH;
    if (w > nAreaW) {
        w = nAreaW;
        h = nVideoH * nAreaW / nVideoW;
    }
    if (h > nAreaH) {
        h = nAreaH;
        w = nVideoW * nAreaH / nVideoH;
    }
    m_video->setGeometry((nAreaW - w) / 2, (nAreaH - h) / 2, w, h);
}

// Closes and opens the file again: the control stands at its first frame.
BOOL CDetailView::ReopenVideo()
{
    m_video->SetCommand(VIDEO_CMD_STOP);
    m_video->SetCommand(VIDEO_CMD_CLOSE);
    m_video->SetCommand(VIDEO_CMD_OPEN);
    m_video->SetPlayFrom(0);
    return m_video->GetError() == 0;
}

void CDetailView::PlayVideo()
{
    if (!m_bVideoLoaded) {
        MessageBeep(MB_OK);
        return;
    }
    if (m_bVideoPlaying && m_bVideoPaused) {
        m_bVideoPaused = FALSE;
        m_video->SetCommand(VIDEO_CMD_RESUME);
    } else if (m_bVideoPlaying) {
        m_video->SetCommand(VIDEO_CMD_STOP);
        m_video->SetPlayFrom(0);
        m_video->SetCommand(VIDEO_CMD_PLAY);
    } else {
        m_video->SetCommand(VIDEO_CMD_PLAY);
    }
    PlayStarted(m_video->GetError() == 0, m_bVideoPlaying, m_bVideoPaused);
}

void CDetailView::StopVideo()
{
    if (!m_bVideoLoaded || !m_bVideoPlaying)
        return;
    ReopenVideo();
    PlayStopped(m_bVideoPlaying, m_bVideoPaused);
}

void CDetailView::PauseVideo()
{
    if (!m_bVideoLoaded || !m_bVideoPlaying)
        return;
    if (m_bVideoPaused) {
        m_video->SetCommand(VIDEO_CMD_RESUME);
        m_bVideoPaused = FALSE;
        StartTimer();
    } else {
        m_video->SetCommand(VIDEO_CMD_PAUSE);
        m_bVideoPaused = TRUE;
        KillTimer();
    }
}

void CDetailView::OnVideoEnded()
{
    if (!m_bVideoLoaded)
        return;
    ReopenVideo();
    PlayStopped(m_bVideoPlaying, m_bVideoPaused);
    SendToFrame(UM_VIDEO_STOPPED);
}

// --- sound --------------------------------------------------------------------

void CDetailView::OpenSound()
{
    UINT nNote = 0;
    if (m_bSoundFacts) {
        if (!files::IsRegularFile(m_strPath))
            nNote = IDS_NOTE_SOUND_MISSING;
        else if (!OpenSoundFile())
            nNote = IDS_NOTE_SOUND_UNPLAYABLE;
    } else if (!ProbeSoundFile() || !OpenSoundFile()) {
        nNote = IDS_NOTE_SOUND_UNPLAYABLE;
    }
    if (nNote != 0) {
        m_strNote = LoadResString(nNote);
        MessageBeep(MB_OK);
    }
}

BOOL CDetailView::ProbeSoundFile()
{
    const BOOL bOpened = OpenSoundFile();
    m_mci.Close();
    m_bSoundLoaded = FALSE;
    m_bCDAudio = FALSE;
    m_nTrack = -1;
    return bOpened;
}

BOOL CDetailView::OpenSoundFile()
{
    const QString strExt = UpperExtension(m_strPath);
    if (strExt == QLatin1String("WAV") || strExt == QLatin1String("MID") || strExt == QLatin1String("MIDI")) {
        if (!m_mci.OpenFile(m_strPath, strExt == QLatin1String("WAV") ? FALSE : TRUE))
            return FALSE;
        m_bCDAudio = FALSE;
        m_mci.SetFrom(0);
        // A sound shorter than one step still has one position, 0.
        m_slider->SetRange(0, int(m_mci.GetLength() / kMsPerSliderStep) - 1);
        m_bSoundLoaded = TRUE;
        return TRUE;
    }
    if (strExt == QLatin1String("CDA")) {
        const int nTrack = CdTrackFromFileName(m_strPath);
        if (nTrack < 1 || !m_mci.OpenDevice(QStringLiteral("cdaudio")))
            return FALSE;
        // A name that points past the disc's last track opens nothing.
        if (DWORD(nTrack) > m_mci.GetStatus(MCI_STATUS_NUMBER_OF_TRACKS)) {
            m_mci.Close();
            return FALSE;
        }
        m_bCDAudio = TRUE;
        m_nTrack = nTrack;
        int nMinute = 0, nSecond = 0;
        m_mci.GetTrackLength(nTrack, &nMinute, &nSecond);
        m_mci.SetTrackPosition(BYTE(nTrack), 0, 0);
        m_slider->SetRange(0, (nMinute * 60 + nSecond) * 10 - 1);
        m_bSoundLoaded = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CDetailView::SoundIsPlaying()
{
    return m_mci.GetStatus(MCI_STATUS_MODE) == MCI_MODE_PLAY ? TRUE : FALSE;
}

// Plays from the stored start: the rest of a file, or of the CD track.
void CDetailView::StartSoundFromStoredStart()
{
    if (m_bCDAudio)
        m_mci.PlayTrack(BYTE(m_nTrack), nullptr);
    else
        m_mci.Resume(nullptr);
}

void CDetailView::RewindSound()
{
    if (m_bCDAudio)
        m_mci.SetTrackPosition(BYTE(m_nTrack), 0, 0);
    else
        m_mci.SetFrom(0);
}

void CDetailView::PlaySound()
{
    if (!m_bSoundLoaded) {
        MessageBeep(MB_OK);
        return;
    }
    ++m_nSoundSerial;
    if (m_bSoundPlaying && !m_bSoundPaused) {
        // Again from the beginning.
        if (m_bCDAudio)
            m_mci.PlayTrackFrom(0, BYTE(m_nTrack), nullptr);
        else
            m_mci.Play(0, nullptr);
    } else {
        m_bSoundPaused = FALSE;
        StartSoundFromStoredStart();
    }
    PlayStarted(SoundIsPlaying(), m_bSoundPlaying, m_bSoundPaused);
}

void CDetailView::StopSound()
{
    if (!m_bSoundLoaded || !m_bSoundPlaying)
        return;
    ++m_nSoundSerial;
    m_mci.Stop();
    RewindSound();
    PlayStopped(m_bSoundPlaying, m_bSoundPaused);
}

void CDetailView::PauseSound()
{
    if (!m_bSoundLoaded || !m_bSoundPlaying)
        return;
    ++m_nSoundSerial;
    if (m_bSoundPaused) {
        StartSoundFromStoredStart();
        m_bSoundPaused = FALSE;
        StartTimer();
        return;
    }
    m_mci.Pause();
    if (m_bCDAudio) {
        int nTrack = 0, nMinute = 0, nSecond = 0;
        m_mci.GetPositionTMSF(&nTrack, &nMinute, &nSecond);
        m_mci.SetTrackPosition(BYTE(nTrack), BYTE(nMinute), BYTE(nSecond));
    } else {
        m_mci.SetFrom(m_mci.GetPosition());
    }
    m_bSoundPaused = TRUE;
    KillTimer();
}

void CDetailView::OnSoundEnded()
{
    // The next Play starts from the beginning again.
    RewindSound();
    PlayStopped(m_bSoundPlaying, m_bSoundPaused);
    SendToFrame(UM_SOUND_STOPPED);
}
