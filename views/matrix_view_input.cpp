// The matrix's mouse: the header strip first (reordering and sorting, no
// resizing), then the launch icon and the play buttons of a card, then the
// cell grid's selection, record dragging and double-clicks.

#include "views/matrix_view.h"

#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/menu.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "views/matrix_cards.h"
#include "views/matrix_layout.h"

#include <QCursor>

#include <algorithm>

namespace ml = matrixlayout;

// Only whole cells count across: with 3 cells of 230 in a viewport 700 wide the grid ends at 690,
// so x = 695 gives -1 although the line's texture is drawn there.
int CMatrixView::CellAt(const QPoint& ptClient) const
{
    if (ptClient.y() < GetHeaderHeight() || m_cxRow <= 0)
        return -1;
    const int cxGrid = std::min(viewport()->width(), m_nCellsPerRow * m_cxRow);
    if (ptClient.x() < 0 || ptClient.x() >= cxGrid)
        return -1;
    int nFirst = 0, nLast = -1;
    // A one-pixel rectangle lies in one cell at most, so nFirst alone is the answer. The count
    // test turns the free places after the last record into -1.
    GetCellsInRect(QRect(BodyToLogical(ptClient), QSize(1, 1)), nFirst, nLast, TRUE);
    return nFirst >= 0 && nFirst < GetCellCount() ? nFirst : -1;
}

BOOL CMatrixView::IsCellWhollyVisible(int nCell) const
{
    // A card cut off by the header or an edge of the viewport fails this, and PlayButtonAt then
    // offers none of its buttons. The launch icon has no such condition.
    const QRect rcCell = GetCellRect(nCell);
    return GetBodyRect().contains(rcCell) ? TRUE : FALSE;
}

int CMatrixView::PlayButtonAt(int nCell, const QPoint& ptClient) const
{
    const MatrixCard* pCard = m_pCards->Find(nCell);
    if (!pCard || (pCard->nType != RECTYPE_SOUND && pCard->nType != RECTYPE_VIDEO) || !IsCellWhollyVisible(nCell))
        return -1;
    // The layout's rectangles are relative to the card's top left, so the point is brought there
    // first.
    const QPoint pt = ptClient - GetCardOrigin(nCell);
    const QRect rcBar = ml::PlayBar(GetEdge());
    if (!rcBar.contains(pt))
        return -1;
    return ml::PlayButtonAt(GetEdge(), pt.x() - rcBar.left());
}

BOOL CMatrixView::IsOnLaunchIcon(int nCell, const QPoint& ptClient) const
{
    if (!m_bAppLine || nCell < 0)
        return FALSE;
    const QRect rcIcon = ml::LaunchIcon(GetEdge(), m_nCaptionLines).translated(GetCardOrigin(nCell));
    return rcIcon.contains(ptClient) ? TRUE : FALSE;
}

// The first part that claims the press ends it. A press on the launch icon or a play button
// therefore neither selects the card nor starts a record drag.
void CMatrixView::OnLButtonDown(UINT nFlags, const QPoint& point)
{
    if (point.y() < GetHeaderHeight()) {
        // Only the labels do anything here: they start reordering.
        m_wndHeader.BeginTrack(this, point);
        return;
    }
    const int nCell = CellAt(point);
    if (nCell < 0)
        return;
    if (IsOnLaunchIcon(nCell, point)) {
        // The pressed state and its cell must be set before RepaintCardPart, which paints at once
        // and lets DrawCell read them.
        m_bLaunchPressed = TRUE;
        m_bLaunchShownPressed = TRUE;
        m_nLaunchCell = nCell;
        SetCapture();
        RepaintCardPart(nCell, ml::LaunchIcon(GetEdge(), m_nCaptionLines));
        return;
    }
    if (const int nButton = PlayButtonAt(nCell, point); nButton >= 0) {
        m_bPlayPressed = TRUE;
        m_bPlayShownPressed = TRUE;
        m_nPlayButton = nButton;
        m_nPlayCell = nCell;
        SetCapture();
        RepaintCardPart(nCell, ml::PlayBar(GetEdge()));
        return;
    }
    setFocus();
    // While this is set the view still takes the focus, but the press neither selects nor begins a
    // drag.
    if (m_bOpening)
        return;
    BeginRecordDrag(point);
    CCelView::OnLButtonDown(nFlags, point);
}

void CMatrixView::OnMouseMove(UINT /*nFlags*/, const QPoint& point)
{
    if (m_wndHeader.IsTracking()) {
        m_wndHeader.Track(this, point);
        return;
    }
    if (m_bLaunchPressed) {
        const BOOL bOver = IsOnLaunchIcon(m_nLaunchCell, point);
        // Repaints only when the cursor crosses the icon's edge, not on every move. The press
        // itself stays held, so coming back shows the icon pressed again.
        if (bOver != m_bLaunchShownPressed) {
            m_bLaunchShownPressed = bOver;
            RepaintCardPart(m_nLaunchCell, ml::LaunchIcon(GetEdge(), m_nCaptionLines));
        }
        return;
    }
    if (m_bPlayPressed) {
        // Sliding from the pressed button onto its neighbour counts as leaving it, since both the
        // button and the cell must match.
        const BOOL bOver = PlayButtonAt(m_nPlayCell, point) == m_nPlayButton && CellAt(point) == m_nPlayCell;
        if (bOver != m_bPlayShownPressed) {
            m_bPlayShownPressed = bOver;
            RepaintCardPart(m_nPlayCell, ml::PlayBar(GetEdge()));
        }
        return;
    }
    DragRecords(point);
}

void CMatrixView::OnLButtonUp(UINT nFlags, const QPoint& point)
{
    if (m_wndHeader.IsTracking()) {
        if (m_wndHeader.EndTrack(this, point) == HeaderTrackResult::ColumnMoved) {
            // The column order is the sort order.
            StopCellVideo();
            // After the requery the same index may be another record, so the sound stops as well
            // as the video.
            StopCellSound();
            if (CLumarionDoc* pDoc = GetDoc())
                pDoc->Requery(FALSE);
            InvalidateBody(FALSE);
        }
        return;
    }
    // A press that hit no cell took no capture, and its release has nothing to finish.
    if (!HasCapture())
        return;
    if (m_bLaunchPressed) {
        ReleaseCapture();
        // The cell is copied because the members are reset before the repaint, which has to draw
        // the icon released. The launch comes last.
        const int nCell = m_nLaunchCell;
        const BOOL bOver = IsOnLaunchIcon(nCell, point);
        m_bLaunchPressed = FALSE;
        m_bLaunchShownPressed = FALSE;
        m_nLaunchCell = -1;
        RepaintCardPart(nCell, ml::LaunchIcon(GetEdge(), m_nCaptionLines));
        if (bOver)
            LaunchRelatedApp(nCell);
        return;
    }
    if (m_bPlayPressed) {
        ReleaseCapture();
        // Same order as for the launch icon: copy, reset, repaint released, then act, and only if
        // the button is still under the cursor.
        const int nCell = m_nPlayCell;
        const int nButton = m_nPlayButton;
        const BOOL bOver = PlayButtonAt(nCell, point) == nButton && CellAt(point) == nCell;
        m_bPlayPressed = FALSE;
        m_bPlayShownPressed = FALSE;
        m_nPlayCell = -1;
        m_nPlayButton = -1;
        RepaintCardPart(nCell, ml::PlayBar(GetEdge()));
        if (bOver)
            PlayButton(nCell, nButton);
        return;
    }
    if (DropRecords(point))
        return;
    CCelView::OnLButtonUp(nFlags, point);
}

void CMatrixView::OnLButtonDblClk(UINT /*nFlags*/, const QPoint& point)
{
    const int nCell = CellAt(point);
    // A double-click on an icon or button is dropped here, so quick clicking there never opens the
    // detail.
    if (nCell < 0 || IsOnLaunchIcon(nCell, point) || PlayButtonAt(nCell, point) >= 0)
        return;
    OpenRecordDetail(nCell);
}

void CMatrixView::OnRButtonDown(UINT /*nFlags*/, const QPoint& point)
{
    if (point.y() < GetHeaderHeight())
        return;
    CMenu menu;
    // The popup belongs to menu, which has to live until TrackRecordMenu returns.
    CMenu* pPopup = menu.LoadMenu(IDR_POPUP_THUMBNAIL_MATRIX) ? menu.GetSubMenu(0) : nullptr;
    TrackRecordMenu(pPopup, point);
}

void CMatrixView::LaunchRelatedApp(int nCell)
{
    // The paths come from the join set, not from the card store, so the set must stand on this
    // cell's record before any of its fields are read.
    if (!MoveToCell(nCell))
        return;
    const CJoinQuerySet& set = *GetDoc()->m_pJoinSet;
    if (set.m_RelatedAppExePath.isEmpty())
        return;
    LaunchRecordFile(set.m_RelatedAppExePath, ResolvedRecordPath(), nCell, set.m_Type);
}
