// Playing inside a card: the video through the video control laid over the
// card's picture, the sound through the view's sound device. One of each
// at a time in the whole view; a card that starts playing stops what plays
// in the other cards.
//
// A file counts as playing only once it opened: a missing file, one of a
// kind the card cannot play, or one that fails to open beeps and leaves
// nothing marked as playing.

#include "views/matrix_view.h"

#include "app/sound/mci_object.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "media/video/fxvid32.h"
#include "platform/core/msgbox.h"
#include "platform/files/regular_file.h"
#include "platform/media/mci_types.h"
#include "views/matrix_cards.h"
#include "views/matrix_layout.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace ml = matrixlayout;

namespace {

enum PlayButtonID { kBack = 0, kPlay = 1, kStop = 2, kForward = 3 };

constexpr long kVideoStepMs = 1500;
constexpr DWORD kSoundStepMs = 1000;

// The file's extension in capitals: the text after the last "." of its name.
QString UpperExtension(const QString& strPath)
{
    return QFileInfo(strPath).suffix().toUpper();
}

} // namespace

BOOL CMatrixView::MoveToCell(int nCell)
{
    CLumarionDoc* pDoc = GetDoc();
    if (!pDoc || !pDoc->m_bDatabaseOpen || !pDoc->m_pJoinSet || nCell < 0)
        return FALSE;
    CJoinQuerySet& set = *pDoc->m_pJoinSet;
    try {
        set.SetAbsolutePosition(nCell);
        return set.IsEOF() ? FALSE : TRUE;
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        return FALSE;
    }
}

QString CMatrixView::ResolvedRecordPath()
{
    const CJoinQuerySet& set = *GetDoc()->m_pJoinSet;
    return ResolveRecordFile(set.m_OriginalPath, set.m_ID);
}

void CMatrixView::PlayButton(int nCell, int nButton)
{
    if (!MoveToCell(nCell))
        return;
    const long nType = GetDoc()->m_pJoinSet->m_Type;
    if (nType == RECTYPE_VIDEO)
        PlayVideoButton(nCell, nButton);
    else if (nType == RECTYPE_SOUND)
        PlaySoundButton(nCell, nButton);
}

void CMatrixView::StopOtherCards(int nCell)
{
    if (m_bVideoOpen && m_nVideoCell != nCell)
        StopCellVideo();
    if (m_bSoundOpen && m_nSoundCell != nCell)
        StopCellSound();
}

// ---- Video.

void CMatrixView::PlayVideoButton(int nCell, int nButton)
{
    const BOOL bThisCard = m_bVideoOpen && m_nVideoCell == nCell;
    switch (nButton) {
    case kPlay:
        StartCellVideo(nCell);
        break;
    case kBack:
        if (bThisCard) {
            const long p = m_wndVideo->GetPosition();
            m_wndVideo->SetPlayFrom(p > kVideoStepMs ? p - kVideoStepMs : 0);
            m_wndVideo->SetCommand(VIDEO_CMD_PLAY);
        }
        break;
    case kForward:
        if (bThisCard) {
            const long p = m_wndVideo->GetPosition();
            m_wndVideo->SetPlayFrom(std::min(p + kVideoStepMs, m_nMediaLength));
            m_wndVideo->SetCommand(VIDEO_CMD_PLAY);
        }
        break;
    case kStop:
        StopCellVideo();
        break;
    default:
        break;
    }
}

void CMatrixView::StartCellVideo(int nCell)
{
    StopOtherCards(nCell);
    if (!m_wndVideo)
        return;
    const QString strPath = ResolvedRecordPath();
    if (!files::IsRegularFile(strPath)) {
        MessageBeep(MB_SIMPLEBEEP);
        return;
    }
    // A video of this card plays again from the start.
    if (m_bVideoOpen)
        StopCellVideo();
    m_bPlacingVideo = TRUE;
    if (!SetVideoTypeForFile(m_wndVideo.get(), strPath)) {
        // Not a kind of video the control plays.
        m_bPlacingVideo = FALSE;
        MessageBeep(MB_SIMPLEBEEP);
        return;
    }
    m_wndVideo->SetFileName(strPath);
    // Opened before it is shown, so that a file that does not open never
    // stands over the card as if it played.
    m_wndVideo->SetCommand(VIDEO_CMD_OPEN_PLAY);
    if (m_wndVideo->GetError() != 0) {
        m_wndVideo->SetCommand(VIDEO_CMD_CLOSE);
        m_wndVideo->SetFileName(QString());
        m_bPlacingVideo = FALSE;
        MessageBeep(MB_SIMPLEBEEP);
        return;
    }

    // The card's picture tells the video's proportions; without one, the
    // video's own frame does.
    const MatrixCard* pCard = m_pCards->Find(nCell);
    const QImage picture = pCard ? CardPicture(*pCard, nCell) : QImage();
    const QSize size = !picture.isNull() ? picture.size()
                                         : QSize(int(m_wndVideo->GetVideoWidth()), int(m_wndVideo->GetVideoHeight()));
    const QRect rcVideo = ml::VideoRect(GetEdge(), size).translated(GetCardOrigin(nCell));
    m_bmpVideoBack = QImage(rcVideo.size(), QImage::Format_RGB32);
    m_bmpVideoBack.fill(Qt::black);
    if (!picture.isNull()) {
        QPainter dc(&m_bmpVideoBack);
        dc.setRenderHint(QPainter::SmoothPixmapTransform);
        dc.drawImage(m_bmpVideoBack.rect(), picture);
    }
    m_wndVideo->setGeometry(rcVideo);
    m_wndVideo->show();
    m_wndVideo->raise();
    m_bPlacingVideo = FALSE;
    viewport()->update(rcVideo);
    m_bVideoOpen = TRUE;
    m_nVideoCell = nCell;
    m_nMediaLength = m_wndVideo->GetLength();
}

void CMatrixView::StopCellVideo()
{
    if (!m_bVideoOpen || !m_wndVideo)
        return;
    m_wndVideo->SetCommand(VIDEO_CMD_STOP);
    m_wndVideo->SetCommand(VIDEO_CMD_CLOSE);
    m_wndVideo->SetFileName(QString());
    m_bRestoreVideoBack = TRUE;
    m_wndVideo->hide();
    viewport()->repaint(m_wndVideo->geometry());
    m_bRestoreVideoBack = FALSE;
    m_bmpVideoBack = QImage();
    m_bVideoOpen = FALSE;
    m_nVideoCell = -1;
}

// ---- Sound.

void CMatrixView::PlaySoundButton(int nCell, int nButton)
{
    const BOOL bThisCard = m_bSoundOpen && m_nSoundCell == nCell;
    switch (nButton) {
    case kPlay:
        StartCellSound(nCell);
        break;
    case kBack:
        if (!bThisCard)
            break;
        if (m_bCDTrack) {
            int nTrack = 0, nMinute = 0, nSecond = 0;
            m_mci->GetPositionTMSF(&nTrack, &nMinute, &nSecond);
            const int s = nMinute * 60 + nSecond;
            m_mci->PlayTrackFrom(UINT(s >= 2 ? s - 1 : 0), BYTE(nTrack), this);
        } else {
            const DWORD p = m_mci->GetPosition();
            m_mci->Play(p > kSoundStepMs ? p - kSoundStepMs : 0, this);
        }
        break;
    case kForward:
        if (!bThisCard)
            break;
        if (m_bCDTrack) {
            int nTrack = 0, nMinute = 0, nSecond = 0;
            m_mci->GetPositionTMSF(&nTrack, &nMinute, &nSecond);
            int nLengthMinute = 0, nLengthSecond = 0;
            m_mci->GetTrackLength(nTrack, &nLengthMinute, &nLengthSecond);
            const int s = nMinute * 60 + nSecond;
            m_mci->PlayTrackFrom(UINT(std::min(s + 2, nLengthMinute * 60 + nLengthSecond)), BYTE(nTrack), this);
        } else {
            const DWORD p = m_mci->GetPosition();
            m_mci->Play(std::min<DWORD>(p + kSoundStepMs, DWORD(std::max(0L, m_nMediaLength))), this);
        }
        break;
    case kStop:
        StopCellSound();
        break;
    default:
        break;
    }
}

void CMatrixView::StartCellSound(int nCell)
{
    StopOtherCards(nCell);
    const QString strPath = ResolvedRecordPath();
    if (!files::IsRegularFile(strPath)) {
        MessageBeep(MB_SIMPLEBEEP);
        return;
    }
    const QString strExt = UpperExtension(strPath);
    BOOL bCDTrack = FALSE;
    if (strExt == QLatin1String("CDA")) {
        const int nTrack = CdTrackFromFileName(GetDoc()->m_pJoinSet->m_OriginalName);
        if (nTrack < 1)
            return; // no track named: nothing to play
        if (!m_mci->OpenDevice(QStringLiteral("cdaudio"))) {
            MessageBeep(MB_SIMPLEBEEP);
            return;
        }
        if (DWORD(nTrack) > m_mci->GetStatus(MCI_STATUS_NUMBER_OF_TRACKS)) {
            // A track the disc does not hold cannot play.
            m_mci->Close();
            MessageBeep(MB_SIMPLEBEEP);
            return;
        }
        m_mci->PlayTrackFrom(0, BYTE(nTrack), this);
        bCDTrack = TRUE;
    } else if (strExt == QLatin1String("WAV") || strExt == QLatin1String("MID") || strExt == QLatin1String("MIDI")) {
        const BOOL bMidi = strExt != QLatin1String("WAV");
        if (!m_mci->OpenFile(strPath, bMidi)) {
            MessageBeep(MB_SIMPLEBEEP);
            return;
        }
        m_mci->Play(0, this);
    } else {
        return; // a sound of another kind is not played in a card
    }
    m_bCDTrack = bCDTrack;
    m_bSoundOpen = TRUE;
    m_nSoundCell = nCell;
    m_nMediaLength = long(m_mci->GetLength());
}

void CMatrixView::StopCellSound()
{
    if (!m_mci)
        return;
    m_mci->Close();
    m_bSoundOpen = FALSE;
    m_nSoundCell = -1;
}

void CMatrixView::OnSoundNotify(WPARAM wParam, LPARAM lParam)
{
    // Only the device that plays now; a message of one closed since is old.
    if (!m_bSoundOpen || UINT(lParam) != m_mci->m_mciOpen.wDeviceID)
        return;
    if (wParam == MCI_NOTIFY_SUCCESSFUL) {
        StopCellSound();
    } else if (wParam == MCI_NOTIFY_FAILURE) {
        // The file opened but could not be played through.
        StopCellSound();
        MessageBeep(MB_SIMPLEBEEP);
    }
}
