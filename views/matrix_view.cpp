// The thumbnail matrix: its life with the catalogue, its settings and size
// modes, layout and scrolling, and the messages it answers. Painting, the
// mouse, playing and the card store live in the matrix_view_*.cpp files.

#include "views/matrix_view.h"

#include "app/sound/mci_object.h"
#include "app/ui_font.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "media/video/fxvid32.h"
#include "platform/cmd/frame_wnd.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "views/matrix_cards.h"
#include "views/matrix_layout.h"
#include "views/row_selection.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Creation style of the video control: a hidden child until a video plays.
constexpr DWORD kHiddenChild = 0x40000000;

} // namespace

CMatrixView::CMatrixView(int nSizeMode, QWidget* parent)
    : CCelView(parent), m_nSizeMode(nSizeMode), m_mci(std::make_unique<CMCIObject>()),
      m_fontCell(UiFont(12)), m_pCards(std::make_unique<CMatrixCards>()), m_fontTitle(UiFont(13))
{
    setFont(m_fontCell);
    auto onSort = [this](UINT nID) {
        StopCellVideo();
        if (!m_wndHeader.OnSortCommand(nID))
            return;
        // The cards now stand for other records.
        StopCellSound();
        if (CLumarionDoc* pDoc = GetDoc())
            pDoc->RequeryForSort(this);
        InvalidateBody(TRUE);
    };
    OnCommandRange(ID_SORT_ASCEND_FIRST, ID_SORT_ASCEND_FIRST + ITEM_COUNT - 1, onSort);
    OnCommandRange(ID_SORT_DESCEND_FIRST, ID_SORT_DESCEND_FIRST + ITEM_COUNT - 1, onSort);
}

CMatrixView::~CMatrixView()
{
    // Nothing plays on after the view.
    StopCellVideo();
    StopCellSound();
}

CMatrixView* CMatrixView::CreateObject()
{
    return new CMatrixView(0);
}

BOOL CMatrixView::IsDatabaseOpen() const
{
    const CLumarionDoc* pDoc = GetDoc();
    return pDoc && pDoc->m_bDatabaseOpen;
}

// ---- Life with the catalogue.

void CMatrixView::CreateVideoControl()
{
    if (m_wndVideo)
        return;
    m_wndVideo = std::make_unique<CFxvid32>();
    m_wndVideo->Create(QString(), kHiddenChild, QRect(), viewport(), IDC_VIDEO, this);
    m_wndVideo->SetDisplayMode(VIDEO_DISPLAY_SHOW);
    m_wndVideo->SetProp61(0);
    m_wndVideo->SetProp57(5);
    m_wndVideo->SetProp72(TRUE);
    m_wndVideo->SetTimeFormat(1);
    m_wndVideo->hide();
}

void CMatrixView::OnInitialUpdate()
{
    if (IsDatabaseOpen()) {
        m_wndHeader.Create(this);
        CreateVideoControl();
        ReadThumbnailSettings();
    }
    CCelView::OnInitialUpdate();
}

void CMatrixView::ReadThumbnailSettings()
{
    const CLumarionDoc* pDoc = GetDoc();
    m_nEdgeSmall = pDoc->m_nIndexSizeSmall;
    m_nEdgeMiddle = pDoc->m_nIndexSizeMiddle;
    m_nEdgeLarge = pDoc->m_nIndexSizeLarge;
    m_nLabelLimit = pDoc->m_nThumbnailLabelLimit;
    m_nCaptionLines = int(pDoc->m_lstThumbItems.size());
    m_bAppLine = pDoc->m_bRelatedApp ? TRUE : FALSE;
}

void CMatrixView::ApplyThumbnailSettings(BOOL /*bForce*/)
{
    // Every size mode is laid out again, changed values or not.
    if (!IsDatabaseOpen())
        return;
    ReadThumbnailSettings();
    OnUpdate(this, 0, nullptr);
}

void CMatrixView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, void* /*pHint*/)
{
    // A new result: its records are read afresh, and its errors are new
    // ones.
    StopCellVideo();
    m_pCards->Clear();
    ForgetReadErrors();
    ScrollBodyTo(0, 0);
    if (RecalcScrollSizes())
        viewport()->update();
    else
        viewport()->update(GetBodyRect());
    m_nActiveCell = -1;
    LoadVisibleCards();
}

void CMatrixView::ResetRows()
{
    // A new result: the sound's card may be another record now.
    StopCellSound();
    CCelView::ResetRows();
}

void CMatrixView::ResetContents()
{
    StopCellVideo();
    StopCellSound();
    m_nActiveCell = -1;
    m_nAnchorCell = -1;
    m_nAnchorRow = -1;
    m_wndHeader.ClearColumns();
    m_pCards->Clear();
}

void CMatrixView::MoveColumn(int nFrom, int nTo)
{
    m_wndHeader.MoveEntry(this, nFrom, nTo);
}

LRESULT CMatrixView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_GET_SORT_STATE:
        return m_wndHeader.GetSortState(long(wParam));
    case UM_DATABASE_OPENED:
        if (IsDatabaseOpen()) {
            m_wndHeader.Create(this);
            CreateVideoControl();
            ReadThumbnailSettings();
            CCelView::OnInitialUpdate();
        }
        return 0;
    case UM_DATABASE_CLOSED:
        m_wndHeader.Invalidate();
        viewport()->update();
        return 0;
    case MM_MCINOTIFY:
        OnSoundNotify(wParam, lParam);
        return 0;
    case WM_FXVID_EVENT:
        if (UINT(wParam) == IDC_VIDEO && lParam == FXVID_EVENT_PLAY_ENDED)
            StopCellVideo();
        return 0;
    default:
        return CCelView::WindowProc(message, wParam, lParam);
    }
}

// ---- Geometry and size modes.

int CMatrixView::GetEdge() const
{
    return matrixlayout::EdgeForMode(m_nSizeMode, m_nEdgeSmall, m_nEdgeMiddle, m_nEdgeLarge);
}

void CMatrixView::GetCellExtent(QPainter* /*pDC*/, int& cxCell, int& cyCell, int& /*cxChar*/, int& nCellsPerRow)
{
    const QSize cell = matrixlayout::CellExtent(GetEdge(), m_nCaptionLines, m_bAppLine != FALSE);
    cxCell = cell.width();
    cyCell = cell.height();
    nCellsPerRow = matrixlayout::CellsPerLine(viewport()->width(), cxCell);
    m_rcPlayBar = matrixlayout::PlayBar(GetEdge());
}

int CMatrixView::GetCellCount() const
{
    const CLumarionDoc* pDoc = GetDoc();
    if (!pDoc || !pDoc->m_pJoinSet || !pDoc->m_pJoinSet->IsOpen())
        return 0;
    return int(pDoc->m_pJoinSet->GetRecordCount());
}

int CMatrixView::GetHeaderHeight() const
{
    return m_wndHeader.GetHeight();
}

QPoint CMatrixView::GetCardOrigin(int nCell) const
{
    return GetCellRect(nCell).topLeft();
}

void CMatrixView::SetThumbnailSizeMode(int nMode)
{
    if (nMode == m_nSizeMode)
        return;
    StopCellVideo();
    int nFirst = 0, nLast = -1;
    GetCellsInRect(GetBodyLogicalRect(), nFirst, nLast, TRUE);
    const int nTopCell = std::max(0, nFirst);
    m_nSizeMode = nMode;
    RecalcScrollSizes();
    // The line of that cell at the top, but never past the point where the
    // last line reaches the bottom.
    const qint64 cyLines = qint64(GetRowCount()) * m_cyRow;
    const qint64 yEnd = std::max<qint64>(0, cyLines - GetBodyRect().height());
    const qint64 y = std::min<qint64>(GetCellTop(nTopCell), yEnd);
    ScrollBodyTo(GetScrollPosition().x(), int(std::max<qint64>(0, y)));
    RecalcScrollSizes();
    m_pCards->DropPictures();
    LoadVisibleCards();
    viewport()->update(GetBodyRect());
    setFocus();
}

void CMatrixView::OnSize(int cx, int cy)
{
    StopCellVideo();
    if (m_wndHeader.m_pShownItems) {
        const int nShown = int(m_wndHeader.m_pShownItems->size());
        m_wndHeader.FitColumns(nShown > 0 ? cx / nShown : 0, this);
    }
    CCelView::OnSize(cx, cy);
    LoadVisibleCards();
}

void CMatrixView::scrollContentsBy(int dx, int dy)
{
    StopCellVideo();
    LoadVisibleCards();
    CCelView::scrollContentsBy(dx, dy);
}

void CMatrixView::PrepareScroll()
{
    StopCellVideo();
}

void CMatrixView::showEvent(QShowEvent* e)
{
    // Another view may have queried the result again while this one was
    // hidden (a sort in the list keeps the rows without telling the views).
    ReloadCards();
    CCelView::showEvent(e);
}

void CMatrixView::hideEvent(QHideEvent* e)
{
    StopCellVideo();
    CCelView::hideEvent(e);
}

QColor CMatrixView::GetBodyBackground() const
{
    return QColor(Qt::black);
}

// ---- Repainting on request.

void CMatrixView::StopPlayingVideo()
{
    StopCellVideo();
}

void CMatrixView::InvalidateBody(BOOL /*bErase*/)
{
    // The cards paint every pixel of the body, so erasing changes nothing.
    ReloadCards();
    viewport()->repaint(GetBodyRect());
}

void CMatrixView::InvalidateHeader()
{
    viewport()->update(QRect(0, 7, viewport()->width(), 15));
}

void CMatrixView::RedrawAll()
{
    ReloadCards();
    viewport()->update();
}

void CMatrixView::RebuildHeader()
{
    m_wndHeader.Rebuild(this);
}

