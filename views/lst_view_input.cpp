// The record list's mouse: the header strip first (sizing and moving
// columns), then the rows: selecting, dragging records to the catalogue
// window's targets, the launch icon, double-clicks and the context menu.
//
// Launching builds the request the catalogue window's launcher runs: the
// record's related program with the record's file, found again on the
// volume that holds it now, as one argument.
//
// Presses, moves and releases of one gesture all come to this view (the
// window system holds the mouse for the widget that was pressed);
// HasCapture() tells whether the press selected rows here, so that only
// such a release ends a record drag.

#include "views/lst_view.h"

#include "data/lumarion_doc.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/menu.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"
#include "res/messages.h"

int CLstView::RowAtPoint(const QPoint& point) const
{
    const int cyHeader = GetHeaderHeight();
    if (m_cyRow <= 0 || point.y() < cyHeader || point.y() >= viewport()->height())
        return -1;
    int nFirst = 0, nLast = -1;
    GetRowsInRect(QRect(BodyToLogical(point), QSize(1, 1)), nFirst, nLast, TRUE);
    if (nFirst < 0 || nFirst > nLast)
        return -1; // below the last row
    return nFirst;
}

void CLstView::OnLButtonDown(UINT nFlags, const QPoint& point)
{
    if (m_wndHeader.BeginTrack(this, point))
        return;
    const int nRow = RowAtPoint(point);
    if (nRow < 0)
        return;
    if (LogicalToViewport(LaunchIconRect(nRow)).contains(point)) {
        m_bLaunchPressed = TRUE;
        m_bLaunchShownPressed = TRUE;
        m_nLaunchRow = nRow;
        SetCapture();
        RepaintLaunchIcon(nRow);
        return;
    }
    if (m_bOpening)
        return;
    setFocus(Qt::MouseFocusReason);
    BeginRecordDrag(point);
    CRowView::OnLButtonDown(nFlags, point);
}

void CLstView::OnMouseMove(UINT /*nFlags*/, const QPoint& point)
{
    if (m_wndHeader.IsTracking()) {
        m_wndHeader.Track(this, point);
        return;
    }
    m_wndHeader.UpdateCursor(this, point);
    if (m_bLaunchPressed) {
        const BOOL bOver = LogicalToViewport(LaunchIconRect(m_nLaunchRow)).contains(point);
        if (bOver != m_bLaunchShownPressed) {
            m_bLaunchShownPressed = bOver;
            RepaintLaunchIcon(m_nLaunchRow);
        }
        return;
    }
    DragRecords(point);
}

void CLstView::OnLButtonUp(UINT nFlags, const QPoint& point)
{
    if (m_wndHeader.IsTracking()) {
        switch (m_wndHeader.EndTrack(this, point)) {
        case HeaderTrackResult::ColumnMoved:
            // The column order is the sort precedence.
            if (CLumarionDoc* pDoc = GetDoc())
                pDoc->Requery(FALSE);
            InvalidateBody(FALSE);
            break;
        case HeaderTrackResult::ColumnResized:
            RecalcScrollSizes();
            break;
        case HeaderTrackResult::None:
            break;
        }
        return;
    }
    if (m_bLaunchPressed) {
        ReleaseCapture();
        const int nRow = m_nLaunchRow;
        const BOOL bOver = LogicalToViewport(LaunchIconRect(nRow)).contains(point);
        m_bLaunchPressed = FALSE;
        m_bLaunchShownPressed = FALSE;
        m_nLaunchRow = -1;
        RepaintLaunchIcon(nRow);
        if (bOver)
            LaunchRelatedApplication(nRow);
        return;
    }
    if (!HasCapture() || DropRecords(point))
        return;
    CRowView::OnLButtonUp(nFlags, point);
}

void CLstView::OnLButtonDblClk(UINT /*nFlags*/, const QPoint& point)
{
    const int nRow = RowAtPoint(point);
    if (nRow < 0 || LogicalToViewport(LaunchIconRect(nRow)).contains(point))
        return;
    OpenRecordDetail(nRow);
}

void CLstView::OnRButtonDown(UINT /*nFlags*/, const QPoint& point)
{
    if (point.y() < GetHeaderHeight())
        return;
    CMenu menu;
    CMenu* pPopup = menu.LoadMenu(IDR_POPUP_RECORD_LIST) ? menu.GetSubMenu(0) : nullptr;
    if (pPopup)
        pPopup->DeleteMenu(IsThumbColumnShown() ? ID_VIEW_THUMBNAILS : ID_VIEW_NO_THUMBNAILS, MF_BYCOMMAND);
    TrackRecordMenu(pPopup, point);
}

void CLstView::LaunchRelatedApplication(int nRow)
{
    CJoinQuerySet* pSet = GetJoinSet();
    CLumarionDoc* pDoc = GetDoc();
    if (!pSet || !pDoc)
        return;
    QString strProgram, strPath;
    long nID = 0, nType = 0;
    try {
        pSet->SetAbsolutePosition(nRow);
        if (pSet->IsEOF() || pSet->m_RelatedAppExePath.isEmpty())
            return;
        strProgram = pSet->m_RelatedAppExePath;
        strPath = pSet->m_OriginalPath;
        nID = pSet->m_ID;
        nType = pSet->m_Type;
    } catch (const CDaoException& e) {
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        e.Delete();
        return;
    }
    LaunchRecordFile(strProgram, ResolveRecordFile(strPath, nID), nRow, nType);
}
