/*
 * Gathers the pending edits of the four pages, the comment editor and the media view into one
 * Edit/Update of the Main set, then clears them and has the frame reload the record. The sibling
 * panes are fetched from the frame in OnInitialUpdate; until then their pointers are null and
 * loading and saving pass them over. Both SaveModified variants ask and call SaveRecord only while
 * m_bModified is set, and the code here only clears that flag.
 */
#include "detail/detail_data_view.h"

#include "app/pane_tab_ctrl.h"
#include "app/ui_font.h"
#include "data/active_frame.h"
#include "data/lumarion_doc.h"
#include "detail/date_data_view.h"
#include "detail/detail_comment_view.h"
#include "detail/detail_info_view.h"
#include "detail/general_view.h"
#include "detail/num_data_view.h"
#include "detail/pane_close_button.h"
#include "detail/text_data_view.h"
#include "media/detail_view.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/msgbox.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

// The order is that of Pages(): a tab's index is used directly as its page's index.
constexpr UINT kTabTexts[] = {IDS_TAB_GENERAL, IDS_TAB_TEXT, IDS_TAB_NUMBER, IDS_TAB_DATE};

} // namespace

CDetailDataView::CDetailDataView(QWidget* pParent)
    : QWidget(pParent)
    , m_pClose(new CPaneCloseButton(this))
    , m_pTab(new CPaneTabCtrl(this))
    , m_pGeneralView(new CGeneralView(this))
    , m_pTextView(new CTextDataView(this))
    , m_pNumView(new CNumDataView(this))
    , m_pDateView(new CDateDataView(this))
{
    setObjectName(QStringLiteral("detail_data_view"));
    m_pTab->setObjectName(ControlName("tab", IDC_DETAIL_TAB));
    m_pTab->setFont(UiFont(12));
    m_pTab->setDrawBase(true);
    m_pTab->setExpanding(false);
    // Four short tabs fit the pane's usual width.
    m_pTab->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 5px; margin: 0px; }"));
    for (UINT nText : kTabTexts)
        m_pTab->addTab(LoadResString(nText));
    // Connected after the tabs are added, so the currentChanged sent for the first tab is not
    // handled; ShowPage(0) below sets the starting state.
    connect(m_pTab, &QTabBar::currentChanged, this, [this](int nPage) { ShowPage(nPage); });
    connect(m_pClose, &QAbstractButton::clicked, this,
            [this] { SendMessageTo(CFrameWnd::FromWidget(this), UM_TOGGLE_PANE, 1, 0); });
    ShowPage(0);
}

CDetailDataView::~CDetailDataView() = default;

std::array<CRecordPage*, 4> CDetailDataView::Pages() const
{
    return {m_pGeneralView, m_pTextView, m_pNumView, m_pDateView};
}

CLumarionDoc* CDetailDataView::Document() const
{
    // Null without a document or with one of another class, so callers test the result.
    return dynamic_cast<CLumarionDoc*>(GetDocument());
}

void CDetailDataView::OnInitialUpdate()
{
    CWnd* pFrame = CFrameWnd::FromWidget(this);
    // The casts adjust nothing: the frame has to answer with pointers of exactly these types, not
    // with a CView base pointer, which has another address in a class with two bases.
    m_pCommentView = reinterpret_cast<CDetailCommentView*>(SendMessageTo(pFrame, UM_GET_COMMENT_VIEW));
    m_pInfoView = reinterpret_cast<CDetailInfoView*>(SendMessageTo(pFrame, UM_GET_INFO_VIEW));
    m_pDetailView = reinterpret_cast<CDetailView*>(SendMessageTo(pFrame, UM_GET_DETAIL_VIEW));
    // The pages are views of the same document.
    for (CRecordPage* pPage : Pages()) {
        // Attached first, so that the page's OnInitialUpdate already finds its document.
        if (CLumarionDoc* pDoc = Document())
            pDoc->AddView(pPage);
        pPage->OnInitialUpdate();
    }
}

void CDetailDataView::ShowPage(int nPage)
{
    const std::array<CRecordPage*, 4> pages = Pages();
    for (int i = 0; i < int(pages.size()); ++i)
        pages[size_t(i)]->setVisible(i == nPage);
    // setCurrentIndex comes back here through currentChanged with the same number; the test ends
    // it there. After a click on a tab the index already matches.
    if (m_pTab->currentIndex() != nPage)
        m_pTab->setCurrentIndex(nPage);
}

// --- showing and saving ---------------------------------------------------------

void CDetailDataView::UpdatePages()
{
    for (CRecordPage* pPage : Pages())
        pPage->LoadRecord();
    m_pGeneralView->widget()->update(m_pGeneralView->GetFactsRect().adjusted(0, 20, 0, 0));
    if (m_pCommentView)
        m_pCommentView->LoadRecord();
    if (m_pInfoView)
        m_pInfoView->UpdateInfo();
    // Every load ends with the record unchanged.
    m_bModified = FALSE;
}

BOOL CDetailDataView::SaveRecord()
{
    CLumarionDoc* pDoc = Document();
    if (!pDoc || !pDoc->m_pMainSet)
        return FALSE;
    CWnd* pFrame = CFrameWnd::FromWidget(this);
    CMainSet* pSet = pDoc->m_pMainSet.get();
    const long lID = long(SendMessageTo(pFrame, UM_GET_DETAIL_RECORD_ID));
    QByteArray thumbnail;
    BOOL bCommentChanged = FALSE;
    try {
        // Narrows the set to the frame's record: for ID 42 the filter is "[ID] = 42", so an empty
        // result means the row is gone.
        pSet->m_strFilter = QStringLiteral("[ID] = %1").arg(lID);
        pSet->Requery();
        if (pSet->IsEOF() || pSet->IsBOF()) {
            // Deleted meanwhile: nothing is written, and the edits stay.
            MessageBeep(MB_ICONEXCLAMATION);
            AfxMessageBox(IDS_RECORD_GONE, MB_ICONEXCLAMATION);
            return FALSE;
        }
        pSet->MoveFirst();
        // Edit opens the copy buffer of the current row. The SaveChanges calls below fill that
        // buffer, and the table changes only with Update, so the parts are written together or not
        // at all.
        pSet->Edit();
        for (CRecordPage* pPage : Pages())
            pPage->SaveChanges(pSet);
        if (m_pCommentView)
            bCommentChanged = m_pCommentView->SaveChanges(pSet);
        // Leaves thumbnail empty unless it has a picture to hand back; that is the test used after
        // the save.
        if (m_pDetailView)
            m_pDetailView->StoreCapturedFrame(pSet, &thumbnail);
        pSet->Update();
    } catch (const CDaoException& e) {
        // A failed Requery arrives here with no edit open and nothing to cancel. After a failure
        // between Edit and Update the buffer is dropped, so the set does not stay in edit mode.
        if (pSet->GetEditMode() != dbEditNone)
            pSet->CancelUpdate();
        MessageBeep(MB_SIMPLEBEEP);
        AfxMessageBox(e.m_pErrorInfo->m_strDescription);
        return FALSE;
    }

    // Written: nothing is pending any more.
    for (CRecordPage* pPage : Pages())
        pPage->ClearChanges();
    if (m_pCommentView)
        m_pCommentView->ClearChanges();
    m_bModified = FALSE;
    // Sent only after the pending edits and the flag are cleared, since the reload must not meet
    // them as unsaved work.
    SendMessageTo(pFrame, UM_RELOAD_RECORD);
    // The cached thumbnail for this ID is out of date once a new one is stored.
    if (!thumbnail.isEmpty()) {
        pDoc->m_thumbnailCache.Invalidate(lID);
        pDoc->ReopenMainSet();
    }
    if (bCommentChanged) {
        // The catalogue's comment pane shows the new comment.
        const WPARAM nRow = WPARAM(SendMessageTo(pFrame, UM_GET_CURRENT_ROW));
        SendMessageTo(GetActiveCatalogFrame(), UM_SHOW_RECORD_INFO, 0, 1);
        SendMessageTo(GetActiveCatalogFrame(), UM_SHOW_RECORD_INFO, nRow, 0);
    }
    return TRUE;
}

BOOL CDetailDataView::SaveModified()
{
    if (!m_bModified)
        return TRUE;
    const int nAnswer = AfxMessageBox(IDS_SAVE_RECORD_QUESTION, MB_YESNOCANCEL);
    if (nAnswer == IDCANCEL)
        return FALSE;
    // A failed save gives FALSE just as Cancel does, so the caller stays on the record in both
    // cases.
    if (nAnswer == IDYES)
        return SaveRecord();
    // No clears the flag alone; the comment editor keeps its pending text until its next
    // LoadRecord.
    m_bModified = FALSE;
    return TRUE;
}

BOOL CDetailDataView::SaveModifiedOnClose()
{
    if (!m_bModified)
        return TRUE;
    // A save that fails has told the user why; the edits and the flag stay
    // for the caller to decide whether the window may still go.
    if (AfxMessageBox(IDS_SAVE_RECORD_QUESTION, MB_YESNO) == IDYES && !SaveRecord())
        return FALSE;
    // Reached after No, or after a save that has already cleared the flag.
    m_bModified = FALSE;
    return TRUE;
}

void CDetailDataView::AddGroup(const QString& strName, const QString& strSelected)
{
    m_pGeneralView->AddGroup(strName, strSelected);
}

void CDetailDataView::DeleteGroup(const QString& strName, const QString& strSelected)
{
    m_pGeneralView->DeleteGroup(strName, strSelected);
}

void CDetailDataView::RenameGroup(const QString& strNewName, const QString& strOldName)
{
    m_pGeneralView->RenameGroup(strNewName, strOldName);
}

// --- layout and painting -------------------------------------------------------------

void CDetailDataView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    const int cx = pEvent->size().width();
    const int cy = pEvent->size().height();
    // The tabs start at 13, just below the 12-pixel strip painted from 1 to 12. In a pane of 200 x
    // 400 the pages lie at (3, 33) with 195 x 365, which leaves 2 pixels free at the right and the
    // bottom. The max calls keep sizes from going negative in a pane narrower than 5 or lower than
    // 35.
    const QRect rcTab = rect().adjusted(2, 2 + 11, -2, -2);
    m_pTab->setGeometry(rcTab.left(), rcTab.top(), rcTab.width(), m_pTab->sizeHint().height());
    for (CRecordPage* pPage : Pages())
        pPage->setGeometry(rcTab.left() + 1, rcTab.top() + 20, std::max(0, cx - 5), std::max(0, cy - 35));
    m_pClose->move(cx - 13, 1);
}

void CDetailDataView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Each step paints over the one before: the background has to come before the edge, and the
    // strip before its grip.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    PaintPaneEdge(painter, rect());
    painter.fillRect(QRect(1, 1, width() - 2, 12), palette().color(QPalette::Button));
    // The grip beside the close button.
    PaintHorizontalGrip(painter, 2, width() - 15, 4);
}
