// The detail window: construction, panes, layout and closing.

#include "detail/detail_frame.h"

#include "app/main_frame.h"
#include "app/rebar_ctrl.h"
#include "app/res_images.h"
#include "app/settings/settings_globals.h"
#include "app/window_placement.h"
#include "data/lumarion_doc.h"
#include "detail/detail_comment_view.h"
#include "detail/detail_data_view.h"
#include "detail/detail_info_view.h"
#include "detail/detail_multi_view.h"
#include "detail/detail_toolbar_view.h"
#include "detail/operation_view.h"
#include "media/detail_view.h"
#include "res/command_ids.h"

#include <QCloseEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QTimerEvent>

#include <algorithm>
#include <memory>

namespace {

// The status bar: the message pane, the three panes of the record and the
// result, and the four lock panes.
constexpr UINT kIndicators[] = {ID_SEPARATOR,      ID_SEPARATOR,      ID_SEPARATOR,     ID_SEPARATOR,
                                ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
constexpr int kStatusPaneWidths[] = {105, 130, 120};

// The toolbars whose images the menus show, in loading order.
constexpr UINT kMenuToolbars[] = {IDR_TOOLBAR_DETAIL_FILE, IDR_TOOLBAR_DETAIL_RECORD, IDR_TOOLBAR_DETAIL_BOOKMARK};

// The data pane's bar stays this far from the window's right edge.
constexpr int kDataDragLimit = 64;

// Puts a new view into a splitter pane at its initial size and makes it a
// view of the document; FALSE (the view gone) when the pane refuses it.
template <class TView>
TView* PlaceView(CSplitterWnd& splitter, int row, int col, std::unique_ptr<TView> pView, QSize sizeInit,
                 CLumarionDoc* pDoc)
{
    pView->resize(sizeInit);
    if (!splitter.CreateView(row, col, pView.get(), sizeInit))
        return nullptr;
    if (pDoc)
        pDoc->AddView(pView.get());
    return pView.release(); // the splitter owns it now
}

} // namespace

CDetailFrame::CDetailFrame()
    : CFrameWnd(this)
    , m_bCommentPaneShown(g_bDetailCommentPaneShown ? TRUE : FALSE)
    , m_bDataPaneShown(g_bDetailDataPaneShown ? TRUE : FALSE)
    , m_nCommentPaneHeight(g_nDetailCommentPaneSize)
    , m_nLastCommentPaneHeight(g_nDetailCommentPaneSize)
    , m_nDataPaneWidth(g_nDetailDataPaneSize)
    , m_nLastDataPaneWidth(g_nDetailDataPaneSize)
{
    setObjectName(QStringLiteral("detail_frame"));
    RegisterCommands();
}

CDetailFrame::~CDetailFrame()
{
    if (m_pDocument)
        m_pDocument->RemoveRecordWindow(this);
    m_menuManager.Install(nullptr);
}

BOOL CDetailFrame::LoadFrame(UINT nIDResource, CFrameWnd* pMainFrame, CLumarionDoc* pDoc)
{
    m_pMainFrame = pMainFrame;
    m_pDocument = pDoc;
    // Owned by the main window, but a window of its own.
    setParent(pMainFrame ? pMainFrame->GetFrameWidget() : nullptr, Qt::Window);
    PreCreateWindow();
    setWindowIcon(QIcon(LoadResIcon(nIDResource)));
    if (!m_menu.LoadMenu(nIDResource) || !LoadAccelTable(nIDResource))
        return FALSE;
    m_menu.AttachToMenuBar(menuBar(), this);
    if (!OnCreate() || !OnCreateClient())
        return FALSE;
    if (m_pDocument)
        m_pDocument->AddRecordWindow(this);
    return TRUE;
}

void CDetailFrame::PreCreateWindow()
{
    // No caption text of its own and never the document's name.
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kMinWidth, kMinHeight);
}

BOOL CDetailFrame::OnCreate()
{
    m_menuManager.Install(this);
    m_menuManager.LoadToolbars(kMenuToolbars, int(std::size(kMenuToolbars)));

    m_wndStatusBar.setObjectName(QStringLiteral("status_bar"));
    setStatusBar(&m_wndStatusBar);
    m_wndStatusBar.SetIndicators(kIndicators, int(std::size(kIndicators)));
    m_wndStatusBar.SetPaneInfo(1, ID_INDICATOR_STATUS1, SBPS_NORMAL, kStatusPaneWidths[0]);
    m_wndStatusBar.SetPaneInfo(2, ID_INDICATOR_STATUS2, SBPS_NORMAL, kStatusPaneWidths[1]);
    m_wndStatusBar.SetPaneInfo(3, ID_INDICATOR_STATUS3, SBPS_NORMAL, kStatusPaneWidths[2]);
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    return TRUE;
}

BOOL CDetailFrame::OnCreateClient()
{
    constexpr DWORD dwInner = WS_CHILD | WS_VISIBLE | WS_BORDER;
    CLumarionDoc* pDoc = m_pDocument;

    // The toolbar over everything else.
    if (!m_wndOuterSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    setCentralWidget(&m_wndOuterSplitter);
    if (!PlaceView(m_wndOuterSplitter, 0, 0, std::make_unique<CDetailToolBarView>(), QSize(500, 27), pDoc))
        return FALSE;

    // The data pane at the right.
    if (!m_wndDataSplitter.CreateStatic(&m_wndOuterSplitter, 1, 2, dwInner, m_wndOuterSplitter.IdFromRowCol(1, 0)))
        return FALSE;
    m_wndDataSplitter.SetParentFrame(this);
    if (!PlaceView(m_wndDataSplitter, 0, 1, std::make_unique<CDetailDataView>(), QSize(100, 400), pDoc))
        return FALSE;
    m_wndDataSplitter.m_bWideGap = TRUE;

    // The comment and information tabs at the bottom of the left part.
    if (!m_wndCommentSplitter.CreateStatic(&m_wndDataSplitter, 2, 1, dwInner, m_wndDataSplitter.IdFromRowCol(0, 0)))
        return FALSE;
    m_wndCommentSplitter.SetParentFrame(this);
    if (!PlaceView(m_wndCommentSplitter, 1, 0, std::make_unique<CDetailMultiView>(), QSize(500, 100), pDoc))
        return FALSE;
    m_wndCommentSplitter.m_bWideRowGap = TRUE;

    // The operation buttons beside the media view.
    if (!m_wndMediaSplitter.CreateStatic(&m_wndCommentSplitter, 1, 2, dwInner,
                                         m_wndCommentSplitter.IdFromRowCol(0, 0)))
        return FALSE;
    if (!PlaceView(m_wndMediaSplitter, 0, 0, std::make_unique<COperationView>(), QSize(72, 100), pDoc))
        return FALSE;
    if (!PlaceView(m_wndMediaSplitter, 0, 1, std::make_unique<CDetailView>(), QSize(500, 100), pDoc))
        return FALSE;
    m_wndMediaSplitter.SetColumnInfo(0, 72, 0);

    const CDetailToolBarView* pToolBar = GetToolBarView();
    const int cyToolBar = pToolBar && pToolBar->GetReBar() ? pToolBar->GetReBar()->GetBarHeight() : 0;
    m_wndOuterSplitter.SetRowInfo(0, cyToolBar > 0 ? cyToolBar : 27, 0);
    m_wndDataSplitter.ShowFirstPane(m_bDataPaneShown);
    m_wndCommentSplitter.ShowFirstPane(m_bCommentPaneShown);
    m_bPanesCreated = TRUE;
    return TRUE;
}

void CDetailFrame::InitialUpdateFrame()
{
    // The panes that others read first: the views they ask for exist by now.
    if (CDetailMultiView* pMulti = GetMultiView())
        pMulti->OnInitialUpdate();
    if (COperationView* pOperation = GetOperationView())
        pOperation->OnInitialUpdate();
    if (CDetailView* pDetail = GetDetailView())
        pDetail->OnInitialUpdate();
    if (CDetailToolBarView* pToolBar = GetToolBarView())
        pToolBar->OnInitialUpdate();
    if (CDetailDataView* pData = GetDataView())
        pData->OnInitialUpdate();
    OnSize(width(), height());
}

// --- panes -----------------------------------------------------------------

CDetailToolBarView* CDetailFrame::GetToolBarView() const
{
    return dynamic_cast<CDetailToolBarView*>(m_wndOuterSplitter.GetPane(0, 0));
}

CDetailDataView* CDetailFrame::GetDataView() const
{
    return dynamic_cast<CDetailDataView*>(m_wndDataSplitter.GetPane(0, 1));
}

CDetailMultiView* CDetailFrame::GetMultiView() const
{
    return dynamic_cast<CDetailMultiView*>(m_wndCommentSplitter.GetPane(1, 0));
}

COperationView* CDetailFrame::GetOperationView() const
{
    return dynamic_cast<COperationView*>(m_wndMediaSplitter.GetPane(0, 0));
}

CDetailView* CDetailFrame::GetDetailView() const
{
    return dynamic_cast<CDetailView*>(m_wndMediaSplitter.GetPane(0, 1));
}

CDetailCommentView* CDetailFrame::GetCommentView() const
{
    CDetailMultiView* pMulti = GetMultiView();
    return pMulti ? pMulti->m_pCommentView : nullptr;
}

CDetailInfoView* CDetailFrame::GetInfoView() const
{
    CDetailMultiView* pMulti = GetMultiView();
    return pMulti ? pMulti->m_pInfoView : nullptr;
}

// --- layout ------------------------------------------------------------------

void CDetailFrame::SetToolBarRowHeight(int cy)
{
    m_wndOuterSplitter.SetRowInfo(0, cy, cy);
    m_wndOuterSplitter.RecalcLayout();
    // The media view's top line sits right under the toolbar.
    if (CDetailView* pView = GetDetailView())
        pView->viewport()->update(0, 0, pView->viewport()->width(), 1);
}

int CDetailFrame::FirstPaneSizeFor(const CSplitterWnd& splitter, int nSecond)
{
    const bool bColumns = splitter.orientation() == Qt::Horizontal;
    const QRect rc = splitter.contentsRect();
    return std::max(0, (bColumns ? rc.width() : rc.height()) - splitter.handleWidth() - nSecond);
}

void CDetailFrame::LayOut(CSplitterWnd& splitter)
{
    m_bLayingOut = true;
    splitter.RecalcLayout();
    m_bLayingOut = false;
    if (&splitter == &m_wndDataSplitter)
        m_sizeDataLaidOut = splitter.size();
    else if (&splitter == &m_wndCommentSplitter)
        m_sizeCommentLaidOut = splitter.size();
}

void CDetailFrame::ShowFirstPane(CLimitSplitterWnd& splitter, BOOL bShow)
{
    m_bLayingOut = true;
    splitter.ShowFirstPane(bShow);
    m_bLayingOut = false;
}

void CDetailFrame::resizeEvent(QResizeEvent* pEvent)
{
    QMainWindow::resizeEvent(pEvent);
    // The panes take the new size first, so the sizes below are reckoned
    // from the room the splitters have now.
    if (layout())
        layout()->activate();
    OnSize(pEvent->size().width(), pEvent->size().height());
}

void CDetailFrame::changeEvent(QEvent* pEvent)
{
    QMainWindow::changeEvent(pEvent);
    // The user may maximise or restore the window after it opened; a
    // minimised window is brought back as it was shown before.
    if (pEvent->type() == QEvent::WindowStateChange && !isMinimized())
        m_bMaximized = isMaximized() ? TRUE : FALSE;
}

void CDetailFrame::OnSize(int, int)
{
    if (isMinimized() || !m_bPanesCreated)
        return;
    // The widths are taken before the bars change: changing a bar lays the
    // splitters out at once, and their reports pass through here.
    const int nDataWidth = m_nDataPaneWidth;
    const int nCommentHeight = m_nCommentPaneHeight;

    if (m_bDataPaneShown) {
        ShowFirstPane(m_wndDataSplitter, TRUE);
        m_wndDataSplitter.SetColumnInfo(0, FirstPaneSizeFor(m_wndDataSplitter, nDataWidth), 0);
    } else {
        ShowFirstPane(m_wndDataSplitter, FALSE);
        m_wndDataSplitter.SetColumnInfo(0, m_wndDataSplitter.contentsRect().width() - m_nHiddenDataMargin, 0);
        if (!m_bLayoutDone && !m_timerLayout.isActive()) {
            m_timerLayout.start(1, this);
            m_nLayoutTimer = 1;
        }
    }
    m_wndDataSplitter.m_nMinWidth = kDataDragLimit;
    LayOut(m_wndDataSplitter);

    if (m_bCommentPaneShown) {
        ShowFirstPane(m_wndCommentSplitter, TRUE);
        m_wndCommentSplitter.SetRowInfo(0, FirstPaneSizeFor(m_wndCommentSplitter, nCommentHeight), 0);
    } else {
        ShowFirstPane(m_wndCommentSplitter, FALSE);
        m_wndCommentSplitter.SetRowInfo(0, m_wndCommentSplitter.contentsRect().height(), 0);
    }
    LayOut(m_wndCommentSplitter);
}

void CDetailFrame::timerEvent(QTimerEvent* pEvent)
{
    if (pEvent->timerId() == m_timerLayout.timerId())
        OnLayoutTimer();
    else
        QMainWindow::timerEvent(pEvent);
}

void CDetailFrame::OnLayoutTimer()
{
    m_bLayoutDone = TRUE;
    m_timerLayout.stop();
    m_nLayoutTimer = 1000;
    if (!m_bDataPaneShown) {
        m_wndDataSplitter.SetColumnInfo(0, m_wndDataSplitter.contentsRect().width(), 0);
        LayOut(m_wndDataSplitter);
        if (COperationView* pOperation = GetOperationView())
            pOperation->RepaintLeftEdge();
        m_nHiddenDataMargin = 0;
    }
}

LRESULT CDetailFrame::OnSplitterMoved(WPARAM wParam, LPARAM lParam)
{
    auto* pSender = reinterpret_cast<CWnd*>(lParam);
    const bool bDragged = !m_bLayingOut && ((pSender == static_cast<CWnd*>(&m_wndCommentSplitter) &&
                                             m_wndCommentSplitter.size() == m_sizeCommentLaidOut) ||
                                            (pSender == static_cast<CWnd*>(&m_wndDataSplitter) &&
                                             m_wndDataSplitter.size() == m_sizeDataLaidOut));
    if (pSender == static_cast<CWnd*>(&m_wndCommentSplitter)) {
        if (!bDragged)
            return 0;
        m_nCommentPaneHeight = int(wParam);
        if (m_bCommentPaneShown)
            g_nDetailCommentPaneSize = int(wParam);
    } else if (pSender == static_cast<CWnd*>(&m_wndDataSplitter)) {
        // The first two reports come from the layouts while the window is
        // built; only later ones are the user's.
        if (m_nDataWidthReports > 1 && bDragged) {
            m_nDataPaneWidth = int(wParam);
            if (m_bDataPaneShown)
                g_nDetailDataPaneSize = int(wParam);
        }
        if (m_nDataWidthReports < 2)
            ++m_nDataWidthReports;
    }
    return 0;
}

void CDetailFrame::ToggleCommentPane()
{
    m_bCommentPaneShown = !m_bCommentPaneShown;
    g_bDetailCommentPaneShown = m_bCommentPaneShown;
    if (m_bCommentPaneShown) {
        const int nHeight = std::min(m_wndCommentSplitter.GetClientRect().height() / 2, m_nLastCommentPaneHeight);
        m_nCommentPaneHeight = nHeight;
        ShowFirstPane(m_wndCommentSplitter, TRUE);
        m_wndCommentSplitter.SetRowInfo(0, FirstPaneSizeFor(m_wndCommentSplitter, nHeight), 0);
    } else {
        m_nLastCommentPaneHeight = m_nCommentPaneHeight;
        ShowFirstPane(m_wndCommentSplitter, FALSE);
        m_wndCommentSplitter.SetRowInfo(0, m_wndCommentSplitter.contentsRect().height(), 0);
    }
    LayOut(m_wndCommentSplitter);
}

void CDetailFrame::ToggleDataPane()
{
    m_bDataPaneShown = !m_bDataPaneShown;
    g_bDetailDataPaneShown = m_bDataPaneShown;
    if (m_bDataPaneShown) {
        const int nWidth = std::min(m_wndDataSplitter.GetClientRect().width() / 2, m_nLastDataPaneWidth);
        m_nDataPaneWidth = nWidth;
        ShowFirstPane(m_wndDataSplitter, TRUE);
        m_wndDataSplitter.SetColumnInfo(0, FirstPaneSizeFor(m_wndDataSplitter, nWidth), 0);
        LayOut(m_wndDataSplitter);
    } else {
        m_nLastDataPaneWidth = m_nDataPaneWidth;
        ShowFirstPane(m_wndDataSplitter, FALSE);
        m_wndDataSplitter.SetColumnInfo(0, m_wndDataSplitter.contentsRect().width(), 0);
        LayOut(m_wndDataSplitter);
        if (COperationView* pOperation = GetOperationView())
            pOperation->RepaintLeftEdge();
    }
}

// --- closing -------------------------------------------------------------------

void CDetailFrame::StorePlacement()
{
    // A minimised window keeps the placement stored before.
    if (isMinimized())
        return;
    const QRect rcWindow = NormalOuterRect(*this);
    g_ptDetailTopLeft = rcWindow.topLeft();
    g_sizeDetail = rcWindow.size();
    g_bDetailZoomed = isMaximized() ? 1 : 0;
}

void CDetailFrame::closeEvent(QCloseEvent* pEvent)
{
    // The user's own close: the window's close button (the window system's
    // close) or its close command. Every other close comes from the program
    // (the catalogue closing or switching, the program ending) and goes on
    // whatever the save question brings.
    const bool bUserClose = m_bUserClose || pEvent->spontaneous();
    m_bUserClose = false;
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainFrame);
    const bool bRegistered = pMain && pMain->m_pDetailFrame == this;
    if (bRegistered) {
        pMain->m_bDetailOpen = FALSE;
        pMain->m_pDetailFrame = nullptr;
    }
    if (isVisible())
        StorePlacement();
    if (CDetailDataView* pData = GetDataView(); pData && !pData->SaveModifiedOnClose() && bUserClose) {
        // The save failed and has been reported: the window stays on its
        // record with the edits, so that nothing the user typed is lost.
        if (bRegistered) {
            pMain->m_bDetailOpen = TRUE;
            pMain->m_pDetailFrame = this;
        }
        pEvent->ignore();
        return;
    }
    // Nothing of the catalogue is asked after this: the window is going.
    if (m_pDocument) {
        m_pDocument->RemoveRecordWindow(this);
        for (QWidget* pPane : findChildren<QWidget*>()) {
            if (auto* pView = dynamic_cast<CView*>(pPane); pView && pView->GetDocument() == m_pDocument)
                m_pDocument->RemoveView(pView);
        }
        m_pDocument = nullptr;
    }
    pEvent->accept();
    QMainWindow::closeEvent(pEvent);
    if (m_pMainFrame) {
        if (QWidget* pMainWidget = m_pMainFrame->GetFrameWidget()) {
            pMainWidget->raise();
            pMainWidget->activateWindow();
        }
    }
}
