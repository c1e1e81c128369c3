/*
 * Sets three toolbars into the bands of a rebar and keeps a drop-down list of bookmarks inside the
 * third. The constructor builds it all; later resizes of the bookmark host come through
 * eventFilter to LayOutBookmarkRoom, which fits the list between the buttons. The list pairs each
 * name with its bookmark ID, and the add and delete methods change the stored row first and the
 * list after it. Going to a bookmark leads from that ID to a record ID, then to a row of the
 * current result, and ends as a request to the active catalogue frame.
 */
#include "detail/detail_toolbar_view.h"

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/frame_relay_static.h"
#include "app/rebar_ctrl.h"
#include "app/ui_font.h"
#include "data/active_frame.h"
#include "data/lumarion_doc.h"
#include "data/record_row.h"
#include "detail/bookmark_store.h"
#include "detail/detail_frame.h"
#include "platform/core/msgbox.h"
#include "platform/core/syscolors.h"
#include "platform/core/winstyles.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>
#include <span>

namespace {

// Each entry is a command and the number of its image in the bar's bitmap, so buttons can be
// reordered without touching the bitmap; {0, 0} is a separator.
constexpr BarButton kFileButtons[] = {
    {ID_IMAGE_SAVE_AS, 4}, {0, 0}, {ID_RECORD_PRINT, 0}, {ID_RECORD_PRINT_PREVIEW, 3}, {0, 0}, {ID_DETAIL_CLOSE, 2},
};
constexpr BarButton kRecordButtons[] = {
    {ID_RECORD_FIRST, 0}, {ID_RECORD_PREV, 1}, {ID_RECORD_NEXT, 2}, {ID_RECORD_LAST, 3},
    {0, 0},               {ID_RECORD_SAVE_CURRENT, 4}, {ID_RECORD_DELETE_CURRENT, 5},
};
// The room under the bookmark list: thirty separators after the first button.
constexpr int kBookmarkListRoom = 30;
// The room's first separator, and the gap the list leaves on either side.
constexpr int kFirstRoomButton = 1;
constexpr int kListMargin = 3;

// The order fixes the indexes LayOutBookmarkRoom counts on: the add button is 0, the room 1 to 30,
// then goto 31, a separator 32, edit 33 and delete 34. A button put before the room would also
// need a new kFirstRoomButton.
std::vector<BarButton> BookmarkButtons()
{
    std::vector<BarButton> buttons{{ID_BOOKMARK_ADD, 0}};
    buttons.insert(buttons.end(), kBookmarkListRoom, BarButton{0, 0});
    buttons.insert(buttons.end(), {{ID_BOOKMARK_GOTO, 1}, {0, 0}, {ID_BOOKMARK_EDIT, 2}, {ID_BOOKMARK_DELETE, 3}});
    return buttons;
}

// What sets one band apart from the others. The height of sizeHost is also the least height the
// band allows its child, while cx is the width asked for the band itself.
struct BandDef {
    const char* pszText;
    UINT nBandID;
    UINT nHostID;
    QSize sizeHost;
    UINT nBarID;
    UINT nBitmapID;
    int nImages;
    int cx;
};

constexpr BandDef kFileBand{"File", IDC_DETAIL_FILE_BAND, IDC_DETAIL_FILE_HOST, QSize(145, 22),
                            IDC_DETAIL_FILE_BAR, IDR_TOOLBAR_DETAIL_FILE, 5, 147};
constexpr BandDef kRecordBand{"Record", IDC_DETAIL_RECORD_BAND, IDC_DETAIL_RECORD_HOST, QSize(200, 22),
                              IDC_DETAIL_RECORD_BAR, IDR_TOOLBAR_DETAIL_RECORD, 6, 202};
constexpr BandDef kBookmarkBand{"Bookmark", IDC_DETAIL_BOOKMARK_BAND, IDC_DETAIL_BOOKMARK_HOST,
                                QSize(600, 22), IDC_DETAIL_BOOKMARK_BAR, IDR_TOOLBAR_DETAIL_BOOKMARK, 4,
                                147};

} // namespace

CDetailToolBarView::CDetailToolBarView(QWidget* pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("detail_toolbar_view"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    CreateBands();
}

CDetailToolBarView::~CDetailToolBarView() = default;

// Nests each toolbar in a host and hands the host to the rebar as the band's child, so the rebar
// sizes the host and not the toolbar directly.
void CDetailToolBarView::CreateBands()
{
    m_pRebar = new CReBarCtrl(this);
    m_pRebar->setObjectName(ControlName("rebar", IDC_DETAIL_REBAR));
    m_pRebar->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | RBS_TOOLTIPS | RBS_BANDBORDERS | CCS_TOP,
                     QRect(0, 0, 200, 50), this, IDC_DETAIL_REBAR);
    // Kept in a named vector because the band table holds only a span over it, which must stay
    // valid until the loop has created the toolbar.
    const std::vector<BarButton> bookmarkButtons = BookmarkButtons();
    // ppHost and ppBar point at the view's members, through which the loop stores what it creates.
    struct Band {
        const BandDef& def;
        std::span<const BarButton> buttons;
        CFrameRelayStatic** ppHost;
        CCmdUIToolBarCtrl** ppBar;
    };
    const Band bands[] = {
        {kFileBand, kFileButtons, &m_pFileHost, &m_pFileBar},
        {kRecordBand, kRecordButtons, &m_pRecordHost, &m_pRecordBar},
        {kBookmarkBand, bookmarkButtons, &m_pBookmarkHost, &m_pBookmarkBar},
    };
    for (const Band& band : bands) {
        auto* pHost = new CDetailFrameRelayStatic(m_pRebar);
        pHost->setObjectName(ControlName("static", band.def.nHostID));
        pHost->Create(WS_CHILD | WS_VISIBLE, QRect(QPoint(0, 0), band.def.sizeHost), m_pRebar, band.def.nHostID);
        auto* pBar = new CCmdUIToolBarCtrl(pHost);
        pBar->setObjectName(ControlName("toolbar", band.def.nBarID));
        CreateBarToolBar(*pBar, pHost, band.def.nBarID, band.def.nBitmapID, band.def.nImages, band.buttons);
        *band.ppHost = pHost;
        *band.ppBar = pBar;

        REBARBANDINFO info;
        info.fStyle = RBBS_CHILDEDGE | RBBS_FIXEDBMP;
        info.clrFore = GetSysQColor(COLOR_BTNTEXT);
        info.clrBack = GetSysQColor(COLOR_BTNFACE);
        info.lpText = QString::fromLatin1(band.def.pszText);
        info.hwndChild = pHost;
        info.cxMinChild = 3;
        info.cyMinChild = band.def.sizeHost.height();
        info.cx = band.def.cx;
        info.wID = band.def.nBandID;
        // Index -1 appends, so the bands stand in the order of the table.
        m_pRebar->InsertBand(-1, info);
    }

    // The bookmark list over the room after the Bookmark toolbar's first
    // button; the room is made to fit it (LayOutBookmarkRoom).
    m_pBookmarkCombo = new QComboBox(m_pBookmarkBar);
    m_pBookmarkCombo->setObjectName(ControlName("combo", IDC_DETAIL_BOOKMARK_COMBO));
    m_pBookmarkCombo->setFont(UiFont(12));
    m_pBookmarkCombo->setEditable(false);
    m_pBookmarkCombo->setFocusPolicy(Qt::NoFocus);
    // With this policy and a minimum of one character, long bookmark names do not widen the list's
    // minimum size, which LayOutBookmarkRoom takes as its lower limit.
    m_pBookmarkCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pBookmarkCombo->setMinimumContentsLength(1);
    m_pBookmarkCombo->setMaxVisibleItems(5);
    const QFontMetrics metrics(UiFont(12));
    // The widest the list gets: 21 capital W and 3 pixels more, so 213 pixels where a W is 10
    // wide.
    m_cxBookmarkList = metrics.horizontalAdvance(QString(21, QLatin1Char('W'))) + 3;
    m_pBookmarkCombo->resize(m_cxBookmarkList, std::max(m_pBookmarkBar->height() - 2, 18));
    m_pBookmarkCombo->show();
    // Installed only now, since the layout it triggers reads both the toolbar and the list; the
    // call below does the first layout.
    m_pBookmarkHost->installEventFilter(this);
    LayOutBookmarkRoom();
}

// Shares the host's width between the buttons and the list. With a host of 300, buttons of 100 and
// a list limit of 213, 194 pixels are free and the list takes them all. The room is then 200
// pixels over 30 separators: 20 of them get 7 pixels and the other 10 get 6.
void CDetailToolBarView::LayOutBookmarkRoom()
{
    // The buttons after the room come first: the list gives up width, down
    // to what it needs itself, so that the band shows them whole.
    int cxButtons = 0;
    for (int i = 0; i < m_pBookmarkBar->GetButtonCount(); ++i) {
        if (i >= kFirstRoomButton && i < kFirstRoomButton + kBookmarkListRoom)
            continue;
        if (const QWidget* pButton = m_pBookmarkBar->GetButtonWidget(i))
            cxButtons += pButton->sizeHint().width();
    }
    const int cxFree = m_pBookmarkHost->width() - cxButtons - 2 * kListMargin;
    // std::clamp needs a lower limit no greater than the upper one, so a larger minimum contents
    // length must still fit within m_cxBookmarkList.
    const int cxList = std::clamp(cxFree, m_pBookmarkCombo->minimumSizeHint().width(), m_cxBookmarkList);
    // The room is exactly the list and its margins, spread over the
    // separators (the first ones a pixel wider for the remainder).
    const int cxRoom = cxList + 2 * kListMargin;
    for (int i = 0; i < kBookmarkListRoom; ++i) {
        TBBUTTON button;
        if (!m_pBookmarkBar->GetButton(kFirstRoomButton + i, &button))
            break;
        // For a separator, iBitmap is its width in pixels and not an image number.
        button.iBitmap = cxRoom / kBookmarkListRoom + (i < cxRoom % kBookmarkListRoom ? 1 : 0);
        m_pBookmarkBar->SetButton(kFirstRoomButton + i, &button);
    }
    // The toolbar puts its buttons side by side from its left edge: the room
    // starts after the first button, before the toolbar lays them out.
    const QWidget* pFirst = m_pBookmarkBar->GetButtonWidget(0);
    const int x = (pFirst ? pFirst->width() : 0) + kListMargin;
    m_pBookmarkCombo->setGeometry(x, 1, cxList, m_pBookmarkCombo->height());
    // Separators made again for their new widths lie over it otherwise.
    m_pBookmarkCombo->raise();
}

// The host already has its new width when the resize event arrives, so the layout can read it
// here. The event is passed on, not consumed.
bool CDetailToolBarView::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pBookmarkHost && pEvent->type() == QEvent::Resize)
        LayOutBookmarkRoom();
    return QWidget::eventFilter(pWatched, pEvent);
}

void CDetailToolBarView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_pRebar->setGeometry(0, 0, pEvent->size().width(), pEvent->size().height());
}

LRESULT CDetailToolBarView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        auto* pFrame = dynamic_cast<CDetailFrame*>(CFrameWnd::FromWidget(this));
        // Other notifications, and height changes that come before the frame has its panes, do not
        // resize the row; the base class gets the message in either case.
        if (pHdr && pHdr->hwndFrom == m_pRebar && pHdr->code == RBN_HEIGHTCHANGE && pFrame && pFrame->m_bPanesCreated)
            pFrame->SetToolBarRowHeight(m_pRebar->GetBarHeight());
        return CView::WindowProc(message, wParam, lParam);
    }
    // wParam is the ID of the bookmark to select after the refill.
    case UM_BOOKMARKS_CHANGED:
        FillBookmarkList(long(wParam));
        return 0;
    // Here wParam is the ID of a record, not of a bookmark: the record's flag is brought up to
    // date and the list stays as it is.
    case UM_BOOKMARK_DELETED:
        UpdateRecordBookmarkFlag(long(wParam));
        return 0;
    default:
        return CView::WindowProc(message, wParam, lParam);
    }
}

// --- the list -------------------------------------------------------------------

CLumarionDoc* CDetailToolBarView::Document() const
{
    return dynamic_cast<CLumarionDoc*>(GetDocument());
}

void CDetailToolBarView::ShowEngineError(const CDaoException& e) const
{
    AfxMessageBox(e.m_pErrorInfo->m_strDescription);
}

void CDetailToolBarView::OnInitialUpdate()
{
    FillBookmarkList(-1);
}

// Refills the list and selects nSelectBID. An ID that is not found, such as the -1 of the first
// update, selects the first entry, and an empty list selects nothing. If reading fails inside the
// loop, the entries added so far remain.
void CDetailToolBarView::FillBookmarkList(long nSelectBID)
{
    m_pBookmarkCombo->clear();
    CLumarionDoc* pDoc = Document();
    if (!pDoc)
        return;
    try {
        for (const BookmarkEntry& entry : ShownBookmarks(*pDoc))
            m_pBookmarkCombo->addItem(entry.strName, qlonglong(entry.nBID));
    } catch (const CDaoException& e) {
        ShowEngineError(e);
    }
    const int nIndex = m_pBookmarkCombo->findData(qlonglong(nSelectBID));
    m_pBookmarkCombo->setCurrentIndex(nIndex >= 0 ? nIndex : (m_pBookmarkCombo->count() > 0 ? 0 : -1));
}

BOOL CDetailToolBarView::HasBookmarks()
{
    CLumarionDoc* pDoc = Document();
    return pDoc && HasBookmarkRows(*pDoc);
}

long CDetailToolBarView::GetSelectedBookmarkID() const
{
    const int nIndex = m_pBookmarkCombo->currentIndex();
    return nIndex < 0 ? -1 : long(m_pBookmarkCombo->itemData(nIndex).toLongLong());
}

// The -1 covers a missing document, no bookmarks at all and a database error, which has already
// been shown to the user.
long CDetailToolBarView::GetBookmarkRecordID(long nBID)
{
    CLumarionDoc* pDoc = Document();
    if (!pDoc || !HasBookmarkRows(*pDoc))
        return -1;
    try {
        return BookmarkRecordID(*pDoc, nBID);
    } catch (const CDaoException& e) {
        ShowEngineError(e);
    }
    return -1;
}

void CDetailToolBarView::AddBookmark(const QString& strName, long nRecID, const QString& strPath)
{
    CLumarionDoc* pDoc = Document();
    if (!pDoc)
        return;
    try {
        const long nBID = AddBookmarkRow(*pDoc, strName, nRecID, strPath);
        // A negative ID means no bookmark to list, so the selection stays too.
        if (nBID < 0)
            return;
        m_pBookmarkCombo->insertItem(0, strName, qlonglong(nBID));
        m_pBookmarkCombo->setCurrentIndex(0);
    } catch (const CDaoException& e) {
        ShowEngineError(e);
    }
}

void CDetailToolBarView::DeleteSelectedBookmark()
{
    CLumarionDoc* pDoc = Document();
    const int nIndex = m_pBookmarkCombo->currentIndex();
    if (!pDoc || nIndex < 0 || !HasBookmarkRows(*pDoc))
        return;
    // The row goes before the list entry, so after a database error the bookmark is still listed.
    try {
        DeleteBookmarkRow(*pDoc, long(m_pBookmarkCombo->itemData(nIndex).toLongLong()));
    } catch (const CDaoException& e) {
        ShowEngineError(e);
        return;
    }
    m_pBookmarkCombo->removeItem(nIndex);
    // The entry before the removed one is selected: removing index 3 selects 2, and removing index
    // 0 selects the new first entry.
    if (m_pBookmarkCombo->count() > 0)
        m_pBookmarkCombo->setCurrentIndex(std::max(nIndex - 1, 0));
}

// Changes the list only and leaves the database alone; an ID that is not listed changes nothing.
void CDetailToolBarView::RemoveBookmarkFromCombo(long nBID)
{
    const int nIndex = m_pBookmarkCombo->findData(qlonglong(nBID));
    if (nIndex < 0)
        return;
    m_pBookmarkCombo->removeItem(nIndex);
    if (m_pBookmarkCombo->count() > 0)
        m_pBookmarkCombo->setCurrentIndex(std::max(nIndex - 1, 0));
}

// TRUE is also the answer without a document or after a database error, so FALSE comes only from
// the stored flag's own update.
BOOL CDetailToolBarView::UpdateRecordBookmarkFlag(long nRecID)
{
    CLumarionDoc* pDoc = Document();
    if (!pDoc)
        return TRUE;
    try {
        // The leading :: reaches the free function, as the plain name would find this method.
        return ::UpdateRecordBookmarkFlag(*pDoc, nRecID) ? TRUE : FALSE;
    } catch (const CDaoException& e) {
        ShowEngineError(e);
    }
    return TRUE;
}

void CDetailToolBarView::GotoSelectedBookmark()
{
    const long nBID = GetSelectedBookmarkID();
    CLumarionDoc* pDoc = Document();
    if (nBID < 0 || !pDoc || !pDoc->m_pJoinSet)
        return;
    const long nRecID = GetBookmarkRecordID(nBID);
    // The row is looked up on each call, because it is a position in the current result, while the
    // bookmark leads only to a record ID.
    int nRow = -1;
    try {
        nRow = FindRecordRow(*pDoc->m_pJoinSet, nRecID);
    } catch (const CDaoException& e) {
        ShowEngineError(e);
        return;
    }
    if (nRow < 0) {
        MessageBeep(MB_OK);
        AfxMessageBox(IDS_BOOKMARK_NOT_IN_RESULT, MB_ICONEXCLAMATION);
        return;
    }
    CWnd* pFrame = CFrameWnd::FromWidget(this);
    // Nothing is sent when the window already stands on that row.
    if (nRow == int(SendMessageTo(pFrame, UM_GET_CURRENT_ROW)))
        return;
    // The move is asked of the catalogue frame; this view does not move the join set to the row
    // itself.
    SendMessageTo(GetActiveCatalogFrame(), UM_GOTO_RECORD, WPARAM(nRow), 0);
}
