// The catalogue window: sizes and showing of the group column and the sub
// view, splitter reports, and the switch between catalogue mode and
// file-viewer mode.

#include "catalog/child_frame.h"

#include "app/settings/settings_globals.h"
#include "catalog/group_header_view.h"
#include "catalog/group_view.h"
#include "catalog/main_header.h"
#include "catalog/main_sub_view.h"
#include "catalog/main_view.h"
#include "platform/cmd/cmd_target.h"
#include "res/messages.h"
#include "res/strings.h"

#include <algorithm>

namespace {

constexpr int kGroupDragLimit = 64;

// Vertical room a splitter takes for itself: the border around its panes
// (its border line is drawn inside it) and, when it splits rows, the bar
// between them.
int VerticalRoom(const CSplitterWnd& splitter)
{
    const QMargins margins = splitter.contentsMargins();
    int nRoom = margins.top() + margins.bottom();
    if (splitter.orientation() == Qt::Vertical)
        nRoom += splitter.handleWidth() * (splitter.count() - 1);
    return nRoom;
}

} // namespace

int CChildFrame::MainViewHeight(int cy, int nCommentHeight) const
{
    // Everything between the client area and the two rows of the view
    // splitter: the strip, the main header and the borders and bars of the
    // five splitters on the way, so that the sub view gets exactly its
    // height.
    const int nStrip = m_wndOuterSplitter.GetPane(0, 0) ? m_wndOuterSplitter.GetPane(0, 0)->height() : 0;
    const int nHeader = GetMainHeader() ? GetMainHeader()->height() : 0;
    const int nRoom = VerticalRoom(m_wndOuterSplitter) + VerticalRoom(m_wndShortcutSplitter) +
                      VerticalRoom(m_wndGroupSplitter) + VerticalRoom(m_wndMainColumn) +
                      VerticalRoom(m_wndViewSplitter);
    // A saved height may be any int; one outside the window leaves the main
    // view all of it or none, as the splitter's limits would.
    return cy - nStrip - nHeader - std::clamp(nCommentHeight, 0, std::max(cy, 0)) - nRoom;
}

void CChildFrame::OnSize(int, int cy)
{
    if (!m_bPanesCreated)
        return;
    // The sizes are taken before the bars change: changing a bar lays the
    // inner splitters out at once, and their reports pass through here.
    const int nGroupWidth = m_nGroupPaneWidth;
    const int nCommentHeight = m_nCommentPaneHeight;
    if (m_bGroupPaneShown) {
        m_wndGroupSplitter.ShowFirstPane(TRUE);
        m_wndGroupSplitter.SetColumnInfo(0, nGroupWidth, 0);
    } else {
        m_wndGroupSplitter.ShowFirstPane(FALSE);
        m_wndGroupSplitter.SetColumnInfo(0, 0, 0);
    }
    m_wndGroupSplitter.m_nMinWidth = kGroupDragLimit;

    if (m_bCommentPaneShown) {
        m_wndViewSplitter.ShowFirstPane(TRUE);
        m_wndViewSplitter.SetRowInfo(0, MainViewHeight(cy, nCommentHeight), 0);
    } else {
        m_wndViewSplitter.ShowFirstPane(FALSE);
        m_wndViewSplitter.SetRowInfo(0, cy, 0);
    }
}

LRESULT CChildFrame::OnSplitterMoved(WPARAM wParam, LPARAM lParam)
{
    int cxCur = 0;
    int cxMin = 0;
    m_wndGroupSplitter.GetColumnInfo(0, cxCur, cxMin);
    m_nGroupPaneWidth = cxCur;
    if (m_bGroupPaneShown)
        g_nGroupPaneWidth = cxCur;

    auto* pSender = reinterpret_cast<CWnd*>(lParam);
    if (pSender && dynamic_cast<CVerLimitSplitterWnd*>(pSender)) {
        m_nCommentPaneHeight = int(wParam);
        if (m_bCommentPaneShown)
            g_nCommentPaneHeight = int(wParam);
    }
    return 0;
}

void CChildFrame::OnViewGroupWindow()
{
    m_bGroupPaneShown = !m_bGroupPaneShown;
    g_bGroupPaneShown = m_bGroupPaneShown;
    if (m_bGroupPaneShown) {
        // Reports of the inner splitters while the bar changes do not
        // touch the width to restore.
        const int nWidth = m_nSavedGroupWidth;
        m_nGroupPaneWidth = nWidth;
        m_wndGroupSplitter.ShowFirstPane(TRUE);
        m_wndGroupSplitter.SetColumnInfo(0, nWidth, 0);
    } else {
        // The setting keeps the last visible width while the column is hidden.
        m_nSavedGroupWidth = m_nGroupPaneWidth;
        m_wndGroupSplitter.ShowFirstPane(FALSE);
        m_wndGroupSplitter.SetColumnInfo(0, 0, 0);
    }
    m_wndGroupSplitter.RecalcLayout();
}

void CChildFrame::OnViewCommentWindow()
{
    m_bCommentPaneShown = !m_bCommentPaneShown;
    g_bCommentPaneShown = m_bCommentPaneShown;
    const int cyClient = m_wndOuterSplitter.height();
    if (m_bCommentPaneShown) {
        const int nHeight = std::min(m_nSavedCommentHeight, m_wndViewSplitter.GetClientRect().height() / 2);
        m_nCommentPaneHeight = nHeight;
        m_wndViewSplitter.ShowFirstPane(TRUE);
        m_wndViewSplitter.SetRowInfo(0, MainViewHeight(cyClient, nHeight), 0);
    } else {
        m_nSavedCommentHeight = m_nCommentPaneHeight;
        m_wndViewSplitter.ShowFirstPane(FALSE);
        m_wndViewSplitter.SetRowInfo(0, cyClient, 0);
    }
    m_wndViewSplitter.RecalcLayout();
}

LRESULT CChildFrame::OnTogglePane(WPARAM wParam, LPARAM)
{
    if (wParam == 1)
        OnViewGroupWindow();
    else if (wParam == 2)
        OnViewCommentWindow();
    return 0;
}

bool CChildFrame::IsFileViewerMode() const
{
    const CMainView* pMainView = GetMainView();
    return pMainView && pMainView->m_bFileViewer;
}

void CChildFrame::OnUpdateViewGroupWindow(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bGroupPaneShown ? 1 : 0);
    pCmdUI->SetText(LoadResString(IsFileViewerMode() ? IDS_FOLDER_WINDOW : IDS_GROUP_WINDOW));
}

void CChildFrame::OnUpdateViewCommentWindow(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bCommentPaneShown ? 1 : 0);
    pCmdUI->SetText(LoadResString(IsFileViewerMode() ? IDS_FILE_INFO_WINDOW : IDS_COMMENT_WINDOW));
}

void CChildFrame::OnViewFileViewer()
{
    if (CGroupView2* pGroupView = GetGroupView())
        pGroupView->ShowDriveTab();
}

void CChildFrame::OnViewDatabaseViewer()
{
    if (CGroupView2* pGroupView = GetGroupView())
        pGroupView->ShowGroupTab();
}

LRESULT CChildFrame::OnSetViewerMode(WPARAM, LPARAM lParam)
{
    const int nMode = lParam ? VIEWER_MODE_FILES : VIEWER_MODE_CATALOGUE;
    // The relink tool works on records only: crossed out in file-viewer mode.
    if (m_wndToolList.GetItemCount() > 0) {
        m_wndToolList.SetItemImage(0, nMode);
        m_wndToolList.SetItemData(0, nMode);
        m_wndToolList.viewport()->repaint();
    }
    CMainView* pMainView = GetMainView();
    if (pMainView)
        pMainView->m_bFileViewer = nMode;
    if (CGroupHeaderView* pGroupHeader = GetGroupHeaderView())
        pGroupHeader->SetMode(nMode);
    if (CMainHeader* pMainHeader = GetMainHeader())
        pMainHeader->SetMode(nMode);
    if (CMainSubView* pSubView = GetMainSubView())
        pSubView->SetViewerMode(nMode);
    if (pMainView)
        pMainView->SetViewerMode(nMode);
    return 0;
}

LRESULT CChildFrame::OnIsCatalogueMode(WPARAM, LPARAM)
{
    return IsFileViewerMode() ? 0 : 1;
}
