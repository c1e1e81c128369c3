// The main record view's life, its tabs and modes, and the operations the
// catalogue window calls on it. The record commands are in
// record_commands.cpp, the enable rule and the status panes in
// main_view_status.cpp.

#include "catalog/main_view.h"

#include "app/main_frame.h"
#include "app/res_images.h"
#include "app/ui_font.h"
#include "catalog/child_frame.h"
#include "data/lumarion_doc.h"
#include "detail/detail_opener.h"
#include "platform/cmd/frame_wnd.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/strings.h"
#include "views/lst_view.h"
#include "views/matrix_view.h"

#include <QBitmap>
#include <QResizeEvent>

namespace {

// The tabs: text, icon (its index in bitmap 146).
constexpr UINT kTabTexts[] = {IDS_LIST_VIEW, IDS_LARGE_VIEW, IDS_MIDDLE_VIEW, IDS_SMALL_VIEW};
constexpr int kTabIconSize = 16;
// Pixels of exactly this colour become transparent in the icons.
const QColor kTabIconMask(198, 195, 198);

// Where a child lies inside the tab control: under the tab row, inside the
// control's frame.
QRect ChildRect(const QRect& rcTabs)
{
    // For a tab control 400 wide the child starts 3 pixels in and is 394 wide, leaving 3 pixels of
    // frame on either side. The height loses the tab row and 3 pixels at the bottom.
    return QRect(rcTabs.left() + 3, rcTabs.top() + CRecordTabCtrl::kTabRowHeight, rcTabs.width() - 6,
                 rcTabs.height() - CRecordTabCtrl::kTabRowHeight - 3);
}

QFont TabFont()
{
    return UiFont(13);
}

// The images of a strip bitmap, each nSize wide, with the mask colour clear.
QList<QPixmap> SplitImageStrip(const QPixmap& strip, int nSize, const QColor& mask)
{
    QList<QPixmap> images;
    // A remainder narrower than nSize is dropped: a strip 70 wide with nSize 16 gives four images.
    for (int x = 0; x + nSize <= strip.width(); x += nSize) {
        QPixmap image = strip.copy(x, 0, nSize, strip.height());
        image.setMask(image.createMaskFromColor(mask, Qt::MaskInColor));
        images.append(image);
    }
    return images;
}

} // namespace

// The tab control is both a member and a Qt child of this widget. Members are destroyed before the
// QWidget base, so it has left the parent's child list by then and is not deleted twice. It stays
// hidden until CreateTabs has filled it.
CMainView::CMainView(QWidget* parent) : QWidget(parent), m_wndTabs(this), m_dlgSearch(this)
{
    m_wndTabs.hide();
    RegisterUpdateHandlers();
    RegisterRecordCommands();
    RegisterSearchCommands();
}

CMainView::~CMainView()
{
    // The children go with the tab control; none may call back here then.
    m_wndTabs.onSelChange = nullptr;
}

// Null when no document is attached or it is of another type, so callers test the result.
CLumarionDoc* CMainView::GetDocument() const
{
    return dynamic_cast<CLumarionDoc*>(CView::GetDocument());
}

// The widget's own frame is the catalogue window; the main frame is that frame's parent. Null
// while the view is not inside such a pair.
CMainFrame* CMainView::GetMainFrame() const
{
    CFrameWnd* pFrame = CFrameWnd::FromWidget(const_cast<CMainView*>(this));
    return pFrame ? dynamic_cast<CMainFrame*>(pFrame->GetParentFrame()) : nullptr;
}

BOOL CMainView::IsCommentPaneShown() const
{
    const auto* pFrame = dynamic_cast<const CChildFrame*>(CFrameWnd::FromWidget(const_cast<CMainView*>(this)));
    // Outside a catalogue window the pane counts as shown, so OnSize adds no extra pixel.
    return pFrame ? pFrame->IsCommentPaneShown() : TRUE;
}

// ---- Creation and layout.

int CMainView::OnCreate()
{
    // AdoptChild uses the document without a test, so creation stops here when there is none.
    if (!GetDocument())
        return -1;
    // The tabs come first because the record views are made as children of the tab control and
    // placed by its size. AdoptChild leaves the record views hidden; the branch below then shows
    // the one that fits the mode.
    m_bTabs = CreateTabs();
    m_bListView = CreateListView();
    m_bMatrixView = CreateMatrixView(1);
    m_bFileView = CreateFileView();
    if (m_bFileViewer) {
        ShowFileView(TRUE);
    } else {
        m_nRecordTab = TAB_LIST;
        if (m_pListView)
            m_pListView->show();
    }
    return 0;
}

BOOL CMainView::CreateTabs()
{
    m_fontTabs = TabFont();
    m_wndTabs.setObjectName(ControlName("tab", IDC_RECORD_TABS));
    m_wndTabs.setFont(m_fontTabs);
    m_wndTabs.GetTabBar()->setFont(m_fontTabs);
    m_imlTabs = SplitImageStrip(LoadResBitmap(IDB_RECORD_TABS), kTabIconSize, kTabIconMask);
    for (int nTab = 0; nTab < int(std::size(kTabTexts)); ++nTab) {
        // A strip with fewer images than tabs leaves the remaining tabs without an icon.
        const QIcon icon = nTab < m_imlTabs.size() ? QIcon(m_imlTabs[nTab]) : QIcon();
        m_wndTabs.InsertItem(nTab, LoadResString(kTabTexts[nTab]), icon);
    }
    m_wndTabs.SetCurSel(TAB_LIST);
    // Connected after the first selection, so that filling the tabs cannot run OnTabSelChange
    // before the views exist.
    m_wndTabs.onSelChange = [this] { OnTabSelChange(); };
    m_wndTabs.setGeometry(rect());
    m_wndTabs.show();
    return TRUE;
}

// pChild and pView are the same object seen through its two base classes. The caller must have
// made sure that there is a document.
void CMainView::AdoptChild(QWidget* pChild, CView* pView, UINT nID)
{
    pChild->setObjectName(ControlName("view", nID));
    pChild->setGeometry(ChildRect(m_wndTabs.rect()));
    pChild->hide();
    GetDocument()->AddView(pView);
    // A view made after the window's first update gets its own.
    if (m_bInitialUpdateDone)
        pView->OnInitialUpdate();
}

BOOL CMainView::CreateListView()
{
    // An existing view counts as success, so the Show methods can try again after a failed
    // creation without making a second one.
    if (m_pListView)
        return TRUE;
    if (!GetDocument())
        return FALSE;
    m_pListView = new CLstView(&m_wndTabs);
    AdoptChild(m_pListView, m_pListView, IDC_RECORD_LIST);
    return TRUE;
}

BOOL CMainView::CreateMatrixView(int nSizeMode)
{
    // nSizeMode matters only for a new matrix; an existing one keeps its size here, and
    // ShowMatrixView changes it through SetThumbnailSizeMode.
    if (m_pMatrixView)
        return TRUE;
    if (!GetDocument())
        return FALSE;
    m_pMatrixView = new CMatrixView(nSizeMode, &m_wndTabs);
    AdoptChild(m_pMatrixView, m_pMatrixView, IDC_RECORD_MATRIX);
    return TRUE;
}

void CMainView::OnInitialUpdate()
{
    if (CMainFrame* pMainFrame = GetMainFrame())
        pMainFrame->SetStatusPanesWide();
    // Set before the base class runs its update, so a view created from here on gets its first
    // update from AdoptChild.
    m_bInitialUpdateDone = TRUE;
    CView::OnInitialUpdate();
}

void CMainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CMainView::OnSize(int cx, int cy)
{
    // Without the sub view under it the view reaches one pixel further, so
    // that the tab control's bottom edge is not drawn on the frame's.
    QRect rcClient(0, 0, cx, cy);
    // With the pane hidden, a client height of 300 becomes 301.
    if (!IsCommentPaneShown())
        rcClient.setHeight(cy + 1);
    m_wndTabs.setGeometry(rcClient);
    const QRect rcChild = ChildRect(QRect(QPoint(0, 0), rcClient.size()));
    // Hidden views are sized too, so switching tabs later needs no new layout.
    for (QWidget* pChild : {static_cast<QWidget*>(m_pListView), static_cast<QWidget*>(m_pMatrixView)}) {
        if (pChild)
            pChild->setGeometry(rcChild);
    }
    PlaceFileView(rcChild);
}

// ---- Tabs and modes.

CRowView* CMainView::GetVisibleRecordView() const
{
    if (m_bFileViewer)
        return nullptr;
    // isHidden reports the view's own state. isVisible would also be false while a window above it
    // is not yet shown, and no view would be found then.
    if (m_pListView && !m_pListView->isHidden())
        return m_pListView;
    if (m_pMatrixView && !m_pMatrixView->isHidden())
        return m_pMatrixView;
    return nullptr;
}

void CMainView::StopMatrixVideo()
{
    if (m_pMatrixView)
        m_pMatrixView->StopCellVideo();
}

void CMainView::ShowListView()
{
    if (!m_pListView)
        m_bListView = CreateListView();
    if (m_pListView) {
        m_pListView->RecalcScrollSizes();
        m_pListView->show();
    }
    // Stopped before the matrix is hidden, so that no cell goes on playing out of sight.
    StopMatrixVideo();
    if (m_pMatrixView)
        m_pMatrixView->hide();
}

void CMainView::ShowMatrixView(int nSizeMode)
{
    // A new matrix takes the size through its constructor, an existing one through the setter.
    if (!m_pMatrixView)
        m_bMatrixView = CreateMatrixView(nSizeMode);
    else
        m_pMatrixView->SetThumbnailSizeMode(nSizeMode);
    if (m_pMatrixView) {
        m_pMatrixView->RecalcScrollSizes();
        m_pMatrixView->show();
    }
    // Also stops a playing cell when the change is only from one thumbnail size to another.
    StopMatrixVideo();
    if (m_pListView)
        m_pListView->hide();
}

// Brings up the view for the chosen tab and carries the focused record over when the kind of view
// changes. m_nRecordTab still holds the previous tab until the last line, which is how the
// direction of the change is known.
void CMainView::OnTabSelChange()
{
    const int nTab = m_wndTabs.GetCurSel();
    if (m_bFileViewer) {
        ApplyFileViewTab(nTab);
        return;
    }
    const int nPrevious = m_nRecordTab;
    if (nTab == TAB_LIST) {
        ShowListView();
        // The focused record goes across from the matrix.
        if (nPrevious != TAB_LIST && m_pMatrixView && m_pListView) {
            // Only the active row goes across; the list's selection is not touched here, unlike in
            // SetFocusRecord.
            m_pListView->m_nActiveRow = m_pMatrixView->GetActiveCell();
            m_pListView->EnsureRowVisible(m_pListView->m_nActiveRow);
            m_pListView->viewport()->update();
        }
    } else if (nTab >= TAB_LARGE && nTab <= TAB_SMALL) {
        // The tabs follow the list tab in the order large, middle, small, so the middle tab, index
        // 2, gives size mode 1.
        ShowMatrixView(nTab - 1);
        // Only from the list: between two matrix tabs the matrix keeps its
        // own position.
        if (nPrevious == TAB_LIST && m_pMatrixView && m_pListView) {
            m_pMatrixView->SetActiveCell(m_pListView->GetActiveRow());
            m_pMatrixView->EnsureCellVisible(m_pMatrixView->GetActiveCell());
            m_pMatrixView->viewport()->update();
        }
    } else {
        return;
    }
    m_nRecordTab = nTab;
}

// Switches between the record views and the file view, which share the area under the tabs. The
// mode flag is set first in both directions, because methods such as GetVisibleRecordView go by
// it.
void CMainView::SetViewerMode(BOOL bFileViewer)
{
    CMainFrame* pMainFrame = GetMainFrame();
    if (!bFileViewer) {
        m_bFileViewer = FALSE;
        if (pMainFrame)
            pMainFrame->SetStatusPanesWide();
        // The tab control keeps its selection across the modes, so the record view is chosen by
        // the tab that is current now.
        const int nTab = m_wndTabs.GetCurSel();
        if (nTab >= TAB_LARGE && nTab <= TAB_SMALL)
            ShowMatrixView(nTab - 1);
        else
            ShowListView();
        ShowFileView(FALSE);
        return;
    }
    m_bFileViewer = TRUE;
    if (pMainFrame)
        pMainFrame->SetStatusPanesEven();
    // Tries again if the file view could not be made in OnCreate.
    if (!HasFileView())
        m_bFileView = CreateFileView();
    // Fits the file view to the current tab before it is shown.
    ApplyFileViewTab(m_wndTabs.GetCurSel());
    ShowFileView(TRUE);
    StopMatrixVideo();
    if (m_pListView)
        m_pListView->hide();
    if (m_pMatrixView)
        m_pMatrixView->hide();
}

// ---- The detail window.

BOOL CMainView::OpenDetail(int nRow)
{
    return OpenDetailWindow(GetMainFrame(), GetDocument(), nRow);
}

void CMainView::CloseDetail()
{
    CloseDetailWindow(GetMainFrame());
}

void CMainView::EndDetailDelete()
{
    ::EndDetailDelete(GetMainFrame());
}

// ---- Operations on the visible record view.

void CMainView::FreezeViews()
{
    if (m_bFileViewer)
        return;
    // Freezes only the view on screen, with the same test order as GetVisibleRecordView.
    if (m_pListView && !m_pListView->isHidden())
        m_pListView->FreezeDisplay();
    else if (m_pMatrixView && !m_pMatrixView->isHidden())
        m_pMatrixView->FreezeDisplay();
}

void CMainView::UnfreezeViews()
{
    // Whichever was frozen; the other is not, and stays so.
    if (m_pListView)
        m_pListView->UnfreezeDisplay();
    if (m_pMatrixView)
        m_pMatrixView->UnfreezeDisplay();
}

// Active record, anchor and selection move together; setting only one of them would leave them on
// different records. Scrolling and repainting follow once all three agree.
void CMainView::SetFocusRecord(int nRow)
{
    if (m_bFileViewer)
        return;
    if (m_pListView && !m_pListView->isHidden()) {
        m_pListView->m_nActiveRow = nRow;
        m_pListView->m_nAnchorRow = nRow;
        m_pListView->ResetSelection(m_pListView->GetRowCount(), nRow);
        m_pListView->EnsureRowVisible(nRow);
        m_pListView->viewport()->update();
    } else if (m_pMatrixView && !m_pMatrixView->isHidden()) {
        m_pMatrixView->SetActiveCell(nRow);
        m_pMatrixView->m_nAnchorCell = nRow;
        m_pMatrixView->ResetSelection(m_pMatrixView->GetCellCount(), nRow);
        m_pMatrixView->EnsureCellVisible(nRow);
        m_pMatrixView->viewport()->update();
    }
}

void CMainView::ReportSelection()
{
    if (m_bFileViewer) {
        ReportFileViewSelection();
        return;
    }
    if (CRowView* pView = GetVisibleRecordView())
        pView->NotifySelectionChanged();
}

// bShownChanged asks for the full refresh: headers, records and drawing. Otherwise only the view
// on screen is redrawn, and only the parts that changed.
void CMainView::RefreshViews(BOOL bShownChanged, BOOL bCaptionsChanged)
{
    CRowView* pVisible = GetVisibleRecordView();
    if (bShownChanged) {
        // Both headers are rebuilt, the hidden view's too, since merely switching to it does not
        // rebuild it. This and the requery also happen in file-viewer mode, where only the redraw
        // is left out.
        if (m_pListView)
            m_pListView->RebuildHeader();
        if (m_pMatrixView)
            m_pMatrixView->RebuildHeader();
        if (CLumarionDoc* pDoc = GetDocument())
            pDoc->Requery(TRUE);
        if (pVisible)
            pVisible->RedrawAll();
        return;
    }
    // The second test matters in file-viewer mode: pVisible is null there and would equal a list
    // view that was never created.
    if (pVisible == m_pListView && m_pListView) {
        m_pListView->InvalidateHeader();
    } else if (pVisible == m_pMatrixView && m_pMatrixView) {
        m_pMatrixView->InvalidateHeader();
        // Changed captions affect the matrix body as well as its header; for the list, redrawing
        // the header is enough.
        if (bCaptionsChanged)
            m_pMatrixView->InvalidateBody(FALSE);
    }
}

void CMainView::ApplyMatrixSettings(int n)
{
    // Reaches the matrix even while it is hidden, so the settings are in place when its tab is
    // chosen again.
    if (m_pMatrixView)
        m_pMatrixView->ApplyThumbnailSettings(n);
}
