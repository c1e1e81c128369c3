// The catalogue window as the place records and files are dragged to. The
// record list and the matrix drag records, the file list drags files; they
// hold the mouse for the whole gesture and only tell the window where the
// cursor is (screen coordinates) and where they let go.
//
// The targets are found again at every point, from the panes as they are
// now: the group tree's area (records only; the cursor shows the move there
// even while the drive tree covers it, but only a shown tree takes a drop),
// the Application or Tool list while its bar is the active one, and the
// sound player's list. The drag's cursor is the program's override cursor
// from the first point of a drag until its drop; the drop takes it away
// before anything asks the user, so a question never shows the move cursor.

#include "catalog/child_frame.h"

#include "app/res_images.h"
#include "catalog/group_tree_ctrl.h"
#include "catalog/group_view.h"
#include "catalog/shortcut_bar.h"
#include "res/image_ids.h"

#include <QGuiApplication>

namespace {

constexpr LRESULT kTakenByListOrPlayer = 0x10000;

// A pane's client area on the screen: its own rectangle inside its frame,
// taken from its geometry, so that a pane hidden behind another one answers
// with the place it would fill.
QRect ClientRectOnScreen(const QWidget* pWnd)
{
    if (!pWnd)
        return {};
    const QRect rcClient = pWnd->contentsRect();
    return QRect(pWnd->mapToGlobal(rcClient.topLeft()), rcClient.size());
}

QPoint ScreenPoint(WPARAM wParam, LPARAM lParam)
{
    return QPoint(int(wParam), int(lParam));
}

} // namespace

SECShortcutListCtrlEx* CChildFrame::GetActiveShortcutList() const
{
    if (!m_pShortcutBar)
        return nullptr;
    QWidget* pActive = m_pShortcutBar->GetActiveBarWnd();
    if (pActive == &m_wndAppList || pActive == &m_wndToolList)
        return static_cast<SECShortcutListCtrlEx*>(pActive);
    return nullptr;
}

QRect CChildFrame::GetPlayerListRect() const
{
    // The sub view has no sound player yet: no player target.
    return {};
}

LRESULT CChildFrame::DropOnPlayer(int, int)
{
    return 0;
}

void CChildFrame::ShowDragCursor(bool bOverTarget)
{
    const QCursor cursor = LoadResCursor(bOverTarget ? AFX_IDC_MOVE4WAY : AFX_IDC_NODROPCRSR);
    if (m_bDragCursor) {
        QGuiApplication::changeOverrideCursor(cursor);
        return;
    }
    QGuiApplication::setOverrideCursor(cursor);
    m_bDragCursor = true;
}

void CChildFrame::EndDragCursor()
{
    if (!m_bDragCursor)
        return;
    m_bDragCursor = false;
    QGuiApplication::restoreOverrideCursor();
}

LRESULT CChildFrame::OnDragRecordsOver(WPARAM wParam, LPARAM lParam)
{
    const QPoint pt = ScreenPoint(wParam, lParam);
    CGroupView2* pGroupView = GetGroupView();
    SECShortcutListCtrlEx* pList = GetActiveShortcutList();
    const bool bOverTree = pGroupView && ClientRectOnScreen(pGroupView->GetGroupTree()).contains(pt);
    const bool bOverList = pList && ClientRectOnScreen(pList).contains(pt);
    ShowDragCursor(bOverTree || bOverList || GetPlayerListRect().contains(pt));
    if (pGroupView)
        pGroupView->HighlightDropTarget(pt.x(), pt.y());
    if (pList)
        pList->DragOver(pt);
    return 0;
}

LRESULT CChildFrame::OnDragFilesOver(WPARAM wParam, LPARAM lParam)
{
    const QPoint pt = ScreenPoint(wParam, lParam);
    SECShortcutListCtrlEx* pList = GetActiveShortcutList();
    const bool bOverList = pList && ClientRectOnScreen(pList).contains(pt);
    ShowDragCursor(bOverList || GetPlayerListRect().contains(pt));
    if (pList)
        pList->DragOver(pt);
    return 0;
}

LRESULT CChildFrame::OnDropRecords(WPARAM wParam, LPARAM lParam)
{
    EndDragCursor();
    const QPoint pt = ScreenPoint(wParam, lParam);
    CGroupView2* pGroupView = GetGroupView();
    const WORD nGroup = pGroupView ? LOWORD(pGroupView->DropRecords(pt.x(), pt.y())) : 0;
    BOOL bList = FALSE;
    // A list only takes what is dropped inside it: its items scrolled out
    // of view lie outside it and are no targets.
    if (nGroup == 0) {
        if (SECShortcutListCtrlEx* pList = GetActiveShortcutList(); pList && ClientRectOnScreen(pList).contains(pt))
            bList = pList->DropRecords(pt);
    }
    const LRESULT lPlayer = DropOnPlayer(pt.x(), pt.y());
    return LRESULT(nGroup) + (bList || LOWORD(lPlayer) != 0 ? kTakenByListOrPlayer : 0);
}

LRESULT CChildFrame::OnDropFiles(WPARAM wParam, LPARAM lParam)
{
    EndDragCursor();
    const QPoint pt = ScreenPoint(wParam, lParam);
    BOOL bList = FALSE;
    if (SECShortcutListCtrlEx* pList = GetActiveShortcutList(); pList && ClientRectOnScreen(pList).contains(pt))
        bList = pList->DropFiles(pt);
    const LRESULT lPlayer = DropOnPlayer(pt.x(), pt.y());
    return bList || LOWORD(lPlayer) != 0 ? 1 : 0;
}
