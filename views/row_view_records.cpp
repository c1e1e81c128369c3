// The record gestures that the record list and the thumbnail matrix share:
// dragging the selected records to the catalogue window's targets, finding
// a record's file for launching or playing, the launch icon, opening the
// detail window on a double-click and the record context menu. Each
// view decides which presses start them (its own areas, such as launch
// icons and play buttons, come first).

#include "views/row_view.h"

#include "app/res_images.h"
#include "data/active_frame.h"
#include "data/lumarion_doc.h"
#include "data/record_volume.h"
#include "fileview/launch/launch_arguments.h"
#include "fileview/launch/launch_request.h"
#include "fileview/paths/volume_paths.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/cmd/menu.h"
#include "platform/core/msgbox.h"
#include "res/image_ids.h"
#include "res/messages.h"

#include <QPainter>
#include <QTimer>

namespace {

// A record drag starts once the cursor leaves this box around the press.
constexpr int kDragBoxHalf = 4;
// The answer of UM_DROP_RECORDS: 1 in the high word when the application
// list, a tool list or the sound player took the records.
constexpr WORD kDropTakenByList = 1;

} // namespace

void CRowView::BeginRecordDrag(const QPoint& point)
{
    m_ptPress = point;
    m_bDragStarted = FALSE;
}

void CRowView::DragRecords(const QPoint& point)
{
    if (!HasCapture())
        return;
    const QRect rcBox(m_ptPress - QPoint(kDragBoxHalf, kDragBoxHalf), QSize(2 * kDragBoxHalf, 2 * kDragBoxHalf));
    if (!m_bDragStarted && rcBox.contains(point))
        return;
    const QPoint ptScreen = viewport()->mapToGlobal(point);
    SendMessageTo(GetParentFrame(), UM_DRAG_RECORDS_OVER, WPARAM(ptScreen.x()), LPARAM(ptScreen.y()));
    m_bDragStarted = TRUE;
}

BOOL CRowView::DropRecords(const QPoint& point)
{
    SetSelectionRepaint(FALSE);
    const QPoint ptScreen = viewport()->mapToGlobal(point);
    const LRESULT lResult =
        SendMessageTo(GetParentFrame(), UM_DROP_RECORDS, WPARAM(ptScreen.x()), LPARAM(ptScreen.y()));
    if (HIWORD(DWORD(lResult)) == kDropTakenByList) {
        ReleaseCapture();
        return TRUE;
    }
    if (LOWORD(DWORD(lResult)) != 0) {
        // The group tree took the records; its changes are shown now.
        ReleaseCapture();
        viewport()->repaint();
        return TRUE;
    }
    return FALSE;
}

QString CRowView::ResolveRecordFile(const QString& strPath, long nID) const
{
    CLumarionDoc* pDoc = GetDoc();
    if (pDoc && pDoc->m_pMainSet)
        return ResolveRecordPath(*pDoc->m_pMainSet, GetParentFrame(), strPath, nID);
    // No catalogue to read the volume from: the stored path with no serial.
    return CVolumePathResolver(GetParentFrame()).ResolveVolumePath(strPath, QString());
}

void CRowView::DrawLaunchIcon(QPainter* pDC, const QRect& rcIcon, BOOL bPressed)
{
    constexpr int kIconSize = 16;
    pDC->drawPixmap(rcIcon.topLeft(), LoadResBitmap(IDB_LAUNCH_ICON),
                    QRect(bPressed ? kIconSize : 0, 0, kIconSize, kIconSize));
}

void CRowView::LaunchRecordFile(const QString& strProgram, const QString& strFile, int nItem, long nKind)
{
    auto pRequest = std::make_unique<LaunchRequest>();
    pRequest->m_strProgram = strProgram;
    pRequest->m_strArguments = QuoteLaunchArguments({strFile});
    pRequest->m_nItem = nItem;
    pRequest->m_nKind = int(nKind);
    SendLaunchRequest(GetParentFrame(), std::move(pRequest));
}

void CRowView::OpenRecordDetail(int nItem)
{
    m_bOpening = TRUE;
    SendMessageTo(GetActiveCatalogFrame(), UM_OPEN_DETAIL, 0, LPARAM(nItem));
    m_bOpening = FALSE;
}

void CRowView::TrackRecordMenu(CMenu* pPopup, const QPoint& point)
{
    CFrameWnd* pOwner = CFrameWnd::FromWidget(window());
    const QPoint ptScreen = viewport()->mapToGlobal(point);
    if (!pPopup || !pOwner ||
        !pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x(), ptScreen.y(), pOwner))
        MessageBeep(MB_SIMPLEBEEP);
}

// ---- Records that cannot be read.

ResultStamp CRowView::GetResultStamp() const
{
    ResultStamp stamp;
    const CLumarionDoc* pDoc = GetDoc();
    if (!pDoc)
        return stamp;
    if (const CJoinQuerySet* pSet = pDoc->m_pJoinSet.get(); pSet && pSet->IsOpen()) {
        stamp.pSet = pSet;
        stamp.nCount = pSet->GetRecordCount();
        stamp.strQuery = pSet->m_strFilter + QLatin1Char('\n') + pSet->m_strSort;
    }
    stamp.nGroupChanges = pDoc->m_mapRecordGroup.size();
    return stamp;
}

void CRowView::ReportReadError(const QString& strError)
{
    if (const ResultStamp stamp = GetResultStamp(); !(stamp == m_stampReported)) {
        m_stampReported = stamp;
        m_lstReportedErrors.clear();
    }
    if (m_bErrorPending || m_lstReportedErrors.contains(strError))
        return;
    m_lstReportedErrors.append(strError);
    m_bErrorPending = TRUE;
    QTimer::singleShot(0, viewport(), [this, strError] {
        m_bErrorPending = FALSE;
        AfxMessageBox(strError);
    });
}

void CRowView::ForgetReadErrors()
{
    m_lstReportedErrors.clear();
}
