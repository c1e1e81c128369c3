/*
 * Shows one record at a time as a picture, an information card or a video, with a strip of media
 * controls for sound and video. The record's name, path, facts and thumbnail are copied into
 * members first; SetMode then opens or draws by kind from those copies, and painting, resizing and
 * wheel input follow m_nKind afterwards. Mouse input follows m_nZoomTool: the zoom tools hand
 * logical points to the zoom base, the hand tool client points. Questions to the surrounding
 * window go through DetailFrame, which answers null once destruction has begun.
 */
#include "media/detail_view.h"

#include "app/frame_relay_static.h"
#include "app/icon_button.h"
#include "app/progress_ctrl.h"
#include "app/res_images.h"
#include "data/field_items.h"
#include "data/join_query_set.h"
#include "data/lumarion_doc.h"
#include "media/detail_view_frame.h"
#include "media/picture_loader.h"
#include "media/slider_ctrl.h"
#include "media/video/fxvid32.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/syscolors.h"
#include "platform/core/winstyles.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/strings.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTimerEvent>

#include <cmath>

// What keeps this file right: every record passes through SetRecordInfo
// and SetMode, and SetMode starts from ReleaseMedia, so nothing of the
// previous record (picture, decode, device, timer, note, capture) outlives
// it. m_bitmap is the picture; m_imgDisplay is only its painting copy and
// is remade whenever m_bitmap changes (PictureChanged).

QPointer<CProgressCtrl> g_pLoadProgress;

namespace {

// What sits in the control strip.
constexpr int kSliderLeft = 120;
constexpr int kSliderTopFromBottom = 23;
constexpr int kSliderHeight = 21;
constexpr int kButtonHostLeft = 5;
constexpr int kButtonHostTopFromBottom = 19;
constexpr QSize kButtonHostSize(120, 22);
constexpr QSize kButtonHostInitialSize(80, 50);
// Three buttons side by side take 114 of the host's 120 pixels. With the host at x = 5 they end
// before x = 119, just clear of the slider at 120, although the host itself reaches under it.
constexpr QSize kButtonSize(38, 16);

} // namespace

int LoadProgressCallback(int, int)
{
    // The QPointer turns null when the status bar's control is destroyed, so a load that outlasts
    // its frame simply steps nothing.
    if (g_pLoadProgress)
        g_pLoadProgress->StepIt();
    return 1;
}

CDetailView::CDetailView(QWidget* pParent)
    : CZoomBase(pParent)
{
    // The area around a picture is black; the view paints all of it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Without tracking, Qt sends moves only while a button is down, which is all that dragging a
    // band needs.
    viewport()->setMouseTracking(false);
    m_curZoomIn = LoadResCursor(IDC_CURSOR_ZOOM_IN);
    m_curZoomOut = LoadResCursor(IDC_CURSOR_ZOOM_OUT);
    m_curHand = LoadResCursor(IDC_CURSOR_HAND);
    OnCreate();
}

CDetailView::~CDetailView()
{
    // Has to precede OnDestroy: from here DetailFrame answers null, so the teardown cannot reach a
    // frame that is itself being taken down.
    m_bGoing = true;
    OnDestroy();
}

CDetailView* CDetailView::CreateObject()
{
    return new CDetailView;
}

int CDetailView::OnCreate()
{
    m_pfnLoadProgress = LoadProgressCallback;

    m_slider = new CSliderCtrl(viewport());
    m_slider->SetDlgCtrlID(IDC_MEDIA_SLIDER);
    m_slider->setObjectName(ControlName("slider", IDC_MEDIA_SLIDER));
    m_slider->m_onScroll = [this] { OnHScroll(); };
    m_slider->hide();

    m_video = std::make_unique<CFxvid32>();
    // The view is passed as the control's owner, and WindowProc looks for this same id in the
    // play-ended event; change both together.
    m_video->Create(QString(), 0, QRect(), viewport(), IDC_VIDEO, this);
    m_video->SetDisplayMode(VIDEO_DISPLAY_SHOW);
    m_video->SetProp61(0);
    m_video->SetProp57(5);
    m_video->SetProp72(TRUE);
    m_video->SetTimeFormat(0);
    m_video->hide();

    m_wndButtonHost = new CDetailFrameRelayStatic(viewport());
    m_wndButtonHost->Create(0, QRect(QPoint(0, 0), kButtonHostInitialSize), viewport(), IDC_MEDIA_BUTTON_HOST);
    m_wndButtonHost->setObjectName(ControlName("static", IDC_MEDIA_BUTTON_HOST));
    struct ButtonDef {
        CIconButton** ppButton;
        UINT nCommand;
        UINT nIcon;
        const char* pszText;
    };
    const ButtonDef buttons[] = {
        {&m_btnPlay, ID_MEDIA_PLAY, IDI_MEDIA_PLAY, "Play"},
        {&m_btnStop, ID_MEDIA_STOP, IDI_MEDIA_STOP, "Stop"},
        {&m_btnPause, ID_MEDIA_PAUSE, IDI_MEDIA_PAUSE, "Pause"},
    };
    int x = 0;
    for (const ButtonDef& def : buttons) {
        auto* pButton = new CIconButton(m_wndButtonHost);
        pButton->m_bIcon = TRUE;
        pButton->m_nIdNormal = def.nIcon;
        // The pushed picture is taken from the next resource id, so each normal icon needs its
        // pushed one numbered directly after it.
        pButton->m_nIdPushed = def.nIcon + 1;
        pButton->setText(QString::fromLatin1(def.pszText));
        pButton->setObjectName(ControlName("button", def.nCommand));
        pButton->setGeometry(QRect(QPoint(x, 0), kButtonSize));
        pButton->setFocusPolicy(Qt::NoFocus);
        // Copied for the lambda, which outlives this loop and its table. The button is also the
        // connection's context, so the connection ends with it.
        const UINT nCommand = def.nCommand;
        CDetailFrameRelayStatic* pHost = m_wndButtonHost;
        QObject::connect(pButton, &QPushButton::clicked, pButton,
                         [pHost, nCommand] { SendMessageTo(pHost, WM_COMMAND, nCommand); });
        *def.ppButton = pButton;
        x += kButtonSize.width();
    }
    m_wndButtonHost->hide();

    // The answer is a pointer carried in an LRESULT. Zero becomes a null pointer, which
    // LoadProgressCallback accepts.
    g_pLoadProgress = reinterpret_cast<CProgressCtrl*>(SendToFrame(UM_GET_PROGRESS_CTRL));
    return 0;
}

void CDetailView::OnDestroy()
{
    ReleaseMedia();
    m_video.reset();
}

// --- the frame ------------------------------------------------------------

CWnd* CDetailView::DetailFrame() const
{
    if (m_bGoing)
        return nullptr;
    return CFrameWnd::FromWidget(parentWidget());
}

LRESULT CDetailView::SendToFrame(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageTo(DetailFrame(), message, wParam, lParam);
}

BOOL CDetailView::IsFitLocked() const
{
    return SendToFrame(UM_IS_FIT_LOCKED) != 0;
}

int CDetailView::ThumbnailQuality() const
{
    // Used when the view has no CLumarionDoc or its database is not open; a null document passes
    // through dynamic_cast as null. PCDResolution falls back in the same way.
    constexpr int kDefaultThumbnailQuality = 64;
    const auto* pDoc = dynamic_cast<const CLumarionDoc*>(GetDocument());
    return pDoc && pDoc->m_bDatabaseOpen ? pDoc->m_nThumbnailQuality : kDefaultThumbnailQuality;
}

int CDetailView::PCDResolution() const
{
    constexpr int kBaseResolution = 3;
    const auto* pDoc = dynamic_cast<const CLumarionDoc*>(GetDocument());
    return pDoc && pDoc->m_bDatabaseOpen ? pDoc->m_nPCDResolution : kBaseResolution;
}

// --- binding a record -----------------------------------------------------

void CDetailView::OnInitialUpdate()
{
    auto* pDoc = dynamic_cast<CLumarionDoc*>(GetDocument());
    if (!pDoc || !pDoc->m_pJoinSet)
        return;
    CJoinQuerySet* pSet = pDoc->m_pJoinSet.get();
    // Goes before SetMode, which loads from m_strPath and chooses the program label from
    // m_strName; in the other order it would show the new kind with the previous record's data.
    SetRecordInfo(pSet);
    SetMode(int(pSet->m_Type), int(pSet->m_Height));
}

void CDetailView::SetRecordInfo(CJoinQuerySet* pSet)
{
    if (!pSet)
        return;
    m_strName = pSet->m_OriginalName;
    // The detail window knows where the record's volume is now; a view
    // standing alone takes the stored path.
    if (CWnd* pFrame = DetailFrame())
        m_strPath = ParamText(pFrame->SendMessage(UM_GET_CURRENT_FOLDER));
    else
        m_strPath = pSet->m_OriginalPath;
    m_bVideoFacts = FALSE;
    m_bSoundFacts = FALSE;
    m_nVideoWidth = 0;
    m_nVideoHeight = 0;
    // Both fields must be -1 for the facts to count as missing. With FrameNum -1 and PlayTime 5000
    // a video still has its facts, and its stored width and height are taken.
    const bool bNoFacts = pSet->m_FrameNum == -1 && pSet->m_PlayTime == -1;
    if (pSet->m_Type == RECTYPE_VIDEO && !bNoFacts) {
        m_bVideoFacts = TRUE;
        m_nVideoWidth = int(pSet->m_Width);
        m_nVideoHeight = int(pSet->m_Height);
    } else if (pSet->m_Type == RECTYPE_SOUND && !bNoFacts) {
        m_bSoundFacts = TRUE;
    }
    // Kept with the record: the set may move on before the card is drawn.
    m_thumbnail = pSet->m_Binary.m_data;
}

void CDetailView::Refresh(int nKind, int nHeight)
{
    SetMode(nKind, nHeight);
    // Follows SetMode because the steps belong to the newly opened sound or video, not to the one
    // just released.
    if (nKind == RECTYPE_SOUND || nKind == RECTYPE_VIDEO)
        UpdateSliderSteps();
}

void CDetailView::SetMode(int nKind, int nHeight)
{
    // Compares with the old kind, so it has to run before m_nKind is overwritten. OnDraw paints
    // the strip only for sound and video; without this update its old pixels could stay when
    // another kind takes over.
    if (nKind != m_nKind && (m_nKind == RECTYPE_SOUND || m_nKind == RECTYPE_VIDEO))
        viewport()->update(QRect(0, viewport()->height() - kStripHeight, viewport()->width(), kStripHeight));
    m_nKind = nKind;
    ReleaseMedia();
    SetScrollBarsShown(nKind == RECTYPE_IMAGE);

    switch (nKind) {
    case RECTYPE_NONE:
        DrawInfoCard(QString());
        ShowMediaControls(FALSE);
        break;
    case RECTYPE_IMAGE:
        LoadImageFile(m_strPath, nHeight);
        ShowMediaControls(FALSE);
        break;
    case RECTYPE_SOUND:
        OpenSound();
        DrawInfoCard(LoadResString(IDS_CARD_SOUND));
        ShowMediaControls(TRUE);
        break;
    case RECTYPE_VIDEO:
        OpenVideo();
        ShowMediaControls(TRUE);
        break;
    case RECTYPE_PROGRAM:
        // Only the last three letters count, in either case: "Tool.Lnk" gets the shortcut label,
        // "tool.exe" the program label.
        DrawInfoCard(LoadResString(m_strName.right(3).toUpper() == QLatin1String("LNK") ? IDS_CARD_SHORTCUT
                                                                                           : IDS_CARD_PROGRAM));
        ShowMediaControls(FALSE);
        break;
    case RECTYPE_OTHER:
        DrawInfoCard(LoadResString(IDS_CARD_DOCUMENT));
        ShowMediaControls(FALSE);
        break;
    default:
        break;
    }
}

void CDetailView::ShowMediaControls(BOOL bShow)
{
    m_wndButtonHost->setVisible(bShow != FALSE);
    m_slider->setVisible(bShow != FALSE);
    if (bShow) {
        // repaint draws at once instead of queueing, so the strip is on screen before the caller
        // goes on.
        m_wndButtonHost->repaint();
        m_slider->repaint();
    }
}

// --- zoom tools -------------------------------------------------------------

void CDetailView::SetRectZoomTool(BOOL bOn)
{
    // Tool numbers: 0 none, 1 zoom to a rectangle, 2 zoom out at a point, 3 hand. Switching one
    // off selects 0 whichever tool is active, so SetHandTool(FALSE) also ends tool 1 or 2.
    SetZoomTool(bOn ? 1 : 0);
}

void CDetailView::SetPointZoomTool(BOOL bOn)
{
    SetZoomTool(bOn ? 2 : 0);
}

void CDetailView::SetHandTool(BOOL bOn)
{
    SetZoomTool(bOn ? 3 : 0);
}

void CDetailView::ClearZoomTool()
{
    SetZoomTool(0);
}

void CDetailView::SetZoomTool(int nTool)
{
    // Choosing the current tool again leaves the cursor alone, so the crosshair of a running drag
    // survives.
    if (nTool == m_nZoomTool)
        return;
    m_nZoomTool = nTool;
    OnSetCursor();
}

void CDetailView::ZoomToFit()
{
    ZoomToWindow();
}

void CDetailView::ZoomActualSize()
{
    const QPoint ptCentre = GetClientCentre();
    SetZoomStep(&ptCentre, 0);
}

BOOL CDetailView::OnSetCursor()
{
    switch (m_nZoomTool) {
    case 1: viewport()->setCursor(m_curZoomIn); break;
    case 2: viewport()->setCursor(m_curZoomOut); break;
    case 3: viewport()->setCursor(m_curHand); break;
    default: viewport()->setCursor(Qt::ArrowCursor); break;
    }
    return TRUE;
}

void CDetailView::mousePressEvent(QMouseEvent* pEvent)
{
    // Ends a pan on a right click.
    CZoomBase::mousePressEvent(pEvent);
    const QPoint pt = pEvent->position().toPoint();
    if (pEvent->button() == Qt::LeftButton) {
        if (m_nZoomTool == 1) {
            // The moves come here while the button is held.
            m_bTracking = TRUE;
            viewport()->setCursor(Qt::CrossCursor);
            QPoint ptLogical = pt;
            ClientToLogical(&ptLogical, 1);
            // The band is kept in logical coordinates, the same ones OnDraw paints it in and
            // ZoomToRectangle receives. Both corners start at the pressed point, and later moves
            // shift only the bottom right one.
            m_rcBand = QRect(ptLogical, ptLogical);
            viewport()->update();
        } else if (m_nZoomTool == 3) {
            PanWithCursor(Qt::LeftButton, pt.x(), pt.y());
        }
    } else if (pEvent->button() == Qt::RightButton) {
        // A right click during a drag gives up just the band and keeps the tool; the next one
        // drops the tool. The frame is told then, even if no tool was set, so that it can follow a
        // change it did not command.
        if (m_bTracking) {
            m_bTracking = FALSE;
            OnSetCursor();
            viewport()->update();
        } else {
            SetZoomTool(0);
            SendToFrame(UM_ZOOM_TOOL_CANCELLED);
        }
    }
    pEvent->accept();
}

void CDetailView::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bTracking && m_nZoomTool == 1) {
        QPoint ptLogical = pEvent->position().toPoint();
        ClientToLogical(&ptLogical, 1);
        m_rcBand.setBottomRight(ptLogical);
        viewport()->update();
        pEvent->accept();
        return;
    }
    CZoomBase::mouseMoveEvent(pEvent);
}

void CDetailView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        if (m_nZoomTool == 1 && m_bTracking) {
            // Cleared before zooming: while it is set, OnDraw would still paint the band and
            // CanScrollPixels would refuse.
            m_bTracking = FALSE;
            OnSetCursor();
            viewport()->update();
            ZoomToRectangle(m_rcBand);
            pEvent->accept();
            return;
        }
        // This tool acts on release, not on press: one step out around the point where the button
        // came up.
        if (m_nZoomTool == 2) {
            QPoint ptLogical = pEvent->position().toPoint();
            ClientToLogical(&ptLogical, 1);
            ZoomOutSteps(&ptLogical, 1);
            pEvent->accept();
            return;
        }
    }
    CZoomBase::mouseReleaseEvent(pEvent);
}

bool CDetailView::viewportEvent(QEvent* pEvent)
{
    // The wheel scrolls only a picture; the other kinds keep still.
    if (pEvent->type() == QEvent::Wheel && m_nKind != RECTYPE_IMAGE)
        return true;
    return CZoomBase::viewportEvent(pEvent);
}

// --- layout and painting ----------------------------------------------------

void CDetailView::resizeEvent(QResizeEvent* pEvent)
{
    CZoomBase::resizeEvent(pEvent);
    // A resize that comes from laying out the view's own scroll bars is not answered, because
    // OnSize may fit the picture again and so disturb the layout in progress.
    if (!IsLayingOutBars())
        OnSize();
}

void CDetailView::OnSize()
{
    const int nWidth = viewport()->width();
    const int nHeight = viewport()->height();
    // Read before hide(), which would make it false. The slider is moved while hidden and shown
    // again only if it was visible.
    const bool bSliderShown = m_slider->isVisible();
    m_slider->hide();
    // In a 600 x 400 viewport the slider lies at (120, 377), 480 wide, and the button host at (5,
    // 381). A viewport narrower than 120 gives width 0 instead of a negative one.
    m_slider->setGeometry(kSliderLeft, nHeight - kSliderTopFromBottom, std::max(0, nWidth - kSliderLeft),
                          kSliderHeight);
    if (bSliderShown)
        m_slider->show();
    m_wndButtonHost->setGeometry(QRect(QPoint(kButtonHostLeft, nHeight - kButtonHostTopFromBottom), kButtonHostSize));
    UpdateSliderSteps();
    if (m_nKind != RECTYPE_IMAGE)
        return;
    if (IsFitLocked())
        ZoomToWindow();
}

void CDetailView::OnEraseBkgnd(QPainter* pDC, const QRect& rcClient)
{
    // Black everywhere the picture does not cover.
    QRegion region(rcClient);
    if (m_bitmap.allocated && !m_bVideoLoaded) {
        // GetTotalSize starts at (0, 0), and ViewportOrigin moves it to where the picture stands:
        // 300 x 200 at origin (50, 0) leaves columns 50 to 349 out of the black fill. Those pixels
        // are left to OnDraw, which avoids painting them twice.
        QRect rcPicture(QPoint(0, 0), GetTotalSize());
        rcPicture.translate(ViewportOrigin());
        region -= rcPicture;
    }
    for (const QRect& rc : region)
        pDC->fillRect(rc, Qt::black);
}

void CDetailView::OnDraw(QPainter* pDC)
{
    // Until the first paint the frame can hold drawing back by answering 0. Once m_bPainted is set
    // the question is no longer asked.
    if (!m_bPainted && SendToFrame(UM_GET_PANE_STATE) == 0)
        return;
    const bool bFirstPaint = !m_bPainted;

    if (m_bitmap.allocated && !m_bVideoLoaded && !m_imgDisplay.IsNull()) {
        // Measured from m_sizeShown, not from the bitmap, so a reduced decode covers the same area
        // as the full picture. Fractions are cut off: a width of 4001 at factor 0.5 is drawn 2000
        // wide.
        const QSize sizeDest(int(std::trunc(double(m_fZoom) * m_sizeShown.width())),
                             int(std::trunc(double(m_fZoom) * m_sizeShown.height())));
        // Only the visible part is drawn, from the matching part of the
        // picture, so a large picture costs what the window shows.
        const QRect rcVisible = QRect(QPoint(0, 0), sizeDest) & viewport()->rect().translated(-ViewportOrigin());
        m_imgDisplay.Draw(pDC, sizeDest, rcVisible);
    }
    if (m_bTracking) {
        pDC->save();
        // With a black pen this mode inverts the pixels beneath, which keeps the band visible on
        // light and dark pictures alike. Pen width 0 stays one pixel wide at any scale.
        pDC->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        pDC->setPen(QPen(Qt::black, 0, Qt::DashLine));
        pDC->setBrush(Qt::NoBrush);
        // A drag up or to the left leaves the corners reversed. Pressed at (50, 40) and moved to
        // (20, 10), the band is drawn from (20, 10) to (50, 40).
        const QPoint a = m_rcBand.topLeft();
        const QPoint b = m_rcBand.bottomRight();
        pDC->drawRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
        pDC->restore();
    }
    if (m_nKind == RECTYPE_SOUND || m_nKind == RECTYPE_VIDEO) {
        pDC->save();
        // The strip is placed in viewport coordinates, so the scrolling offset must not apply. At
        // height 400 it fills rows 375 to 399, with the two edge lines on rows 375 and 376.
        pDC->resetTransform();
        const int nWidth = viewport()->width();
        const int nTop = viewport()->height() - kStripHeight;
        pDC->fillRect(QRect(0, nTop, nWidth, kStripHeight), GetSysQColor(COLOR_BTNFACE));
        pDC->fillRect(QRect(0, nTop, nWidth, 1), GetSysQColor(COLOR_3DLIGHT));
        pDC->fillRect(QRect(0, nTop + 1, nWidth, 1), GetSysQColor(COLOR_BTNHIGHLIGHT));
        pDC->fillRect(QRect(0, nTop, 1, kStripHeight), GetSysQColor(COLOR_BTNHIGHLIGHT));
        pDC->restore();
    }
    // Set before LayoutVideo, so a paint caused by the layout does not count as the first again.
    // bFirstPaint keeps the earlier state for the test below.
    m_bPainted = TRUE;
    if (bFirstPaint && m_bVideoLoaded)
        LayoutVideo();
}

BOOL CDetailView::CanScrollPixels() const
{
    // The control strip and a band being dragged stay where they are.
    return !m_bTracking && m_nKind != RECTYPE_SOUND && m_nKind != RECTYPE_VIDEO;
}

void CDetailView::OnZoomChanged()
{
    QString strTitle = m_strName;
    // The factor 100.1 makes up for zoom values stored slightly low: 0.69999999 times 100 would be
    // cut to 69, while times 100.1 it is 70.07 and shows as "70 %".
    if (m_nKind == RECTYPE_IMAGE)
        strTitle += QStringLiteral(" - ") + QString::asprintf("%d %%", int(std::trunc(double(m_fZoom) * 100.1)));
    if (!m_strNote.isEmpty())
        strTitle += QStringLiteral(" (") + m_strNote + QLatin1Char(')');
    // Kept even when there is no frame to title, because GetTitle returns it.
    m_strTitle = strTitle;
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(DetailFrame()); pFrame && pFrame->GetFrameWidget())
        pFrame->GetFrameWidget()->setWindowTitle(strTitle);
}

// --- timers and messages ----------------------------------------------------

void CDetailView::timerEvent(QTimerEvent* pEvent)
{
    // Both timers arrive here and are told apart by id; an id that matches neither belongs to the
    // base class and must reach it.
    if (pEvent->timerId() == m_timerPosition.timerId())
        OnTimer();
    else if (pEvent->timerId() == m_timerLoader.timerId())
        PollFullPicture();
    else
        CZoomBase::timerEvent(pEvent);
}

LRESULT CDetailView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Message, control id and event must all match. Other events of the video control go on to the
    // base class.
    if (message == WM_FXVID_EVENT && wParam == WPARAM(IDC_VIDEO) && lParam == FXVID_EVENT_PLAY_ENDED) {
        OnVideoEnded();
        return 0;
    }
    return CZoomBase::WindowProc(message, wParam, lParam);
}
