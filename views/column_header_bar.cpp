// The header strip's columns, painting and mouse tracking. Layout runs in
// one pass (Layout) for Build and PlaceButtons alike, so the rectangles that
// hit-testing uses are always those the buttons stand on.

#include "views/column_header_bar.h"

#include "app/animated_link_button.h"
#include "app/res_images.h"
#include "app/ui_font.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "platform/core/string_table.h"
#include "platform/core/syscolors.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/strings.h"
#include "views/row_view.h"
#include "views/sort_header_button.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

constexpr int kGripHalf = 5;   // a grip reaches this far on each side of a column's edge
constexpr int kLabelInset = 5; // a label starts and ends this far inside its column
constexpr int kMarkerLeft = 3; // the drop marker: from edge - 3 to edge + 1
constexpr int kMarkerWidth = 4;
constexpr QRgb kBandColor = qRgb(192, 192, 192); // the light grey stock brush
constexpr QRgb kFieldText = qRgb(32, 32, 32);
constexpr QRgb kEdgeGrey = qRgb(128, 128, 128);
constexpr QRgb kTrackLine = qRgb(128, 128, 128);
constexpr QRgb kDropMarker = qRgb(63, 63, 63);

// The lines of a header cell from its top.
constexpr QRgb kFieldCellLines[15] = {
    qRgb(255, 255, 255), qRgb(254, 254, 254), qRgb(250, 250, 250), qRgb(243, 243, 243), qRgb(234, 234, 234),
    qRgb(223, 223, 223), qRgb(210, 210, 210), qRgb(197, 197, 197), qRgb(182, 182, 182), qRgb(165, 165, 165),
    qRgb(147, 147, 147), qRgb(128, 128, 128), qRgb(106, 106, 106), qRgb(98, 98, 98),    qRgb(98, 98, 98)};
constexpr QRgb kNoCellLines[15] = {qRgb(0, 0, 0),       qRgb(0, 0, 0),    qRgb(16, 20, 16), qRgb(57, 60, 57),
                                   qRgb(82, 81, 82),    qRgb(49, 52, 49), qRgb(8, 12, 8),   qRgb(0, 0, 0),
                                   qRgb(0, 0, 0),       qRgb(0, 0, 0),    qRgb(0, 0, 0),    qRgb(0, 0, 0),
                                   qRgb(0, 0, 0),       qRgb(0, 0, 0),    qRgb(0, 0, 0)};

// A rectangle from its edges, the right and bottom ones exclusive.
QRect EdgeRect(int left, int top, int right, int bottom)
{
    // QRect takes a size, so edges 10 and 20 cover pixels 10 to 19 and right() returns 19.
    return QRect(left, top, right - left, bottom - top);
}

// Moves the item at nFrom next to the one at nTo: before it when it lies to
// the left, after it otherwise. Both cases end with the item at nTo.
template <class T>
void MoveNextTo(std::vector<std::unique_ptr<T>>& list, int nFrom, int nTo)
{
    if (nFrom < 0 || nTo < 0 || nFrom == nTo || nFrom >= int(list.size()) || nTo >= int(list.size()))
        return;
    // The item is moved out first, since erasing its slot would destroy it. In A B C D, moving 0
    // to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    auto item = std::move(list[size_t(nFrom)]);
    list.erase(list.begin() + nFrom);
    list.insert(list.begin() + nTo, std::move(item));
}

QFont LabelFont(int cyCell)
{
    // Three pixels less than the cell, so a cell 15 high gets size 12; the lower bound keeps a
    // very low cell from asking for size 0 or less.
    return UiFont(std::max(1, cyCell - 3));
}

// A channel at half intensity; black keeps white as its shadow.
QColor HalfIntensity(COLORREF cr)
{
    if (cr == 0)
        return QColor(Qt::white);
    return QColor(GetRValue(cr) / 2, GetGValue(cr) / 2, GetBValue(cr) / 2);
}

QWidget* MakeOverlay(QWidget* pParent, QRgb color, const char* pszName)
{
    // Mouse events pass through the overlay to the viewport below, so tracking goes on while it
    // lies under the pointer. The palette colour shows only because the background is filled
    // automatically.
    auto* pOverlay = new QWidget(pParent);
    pOverlay->setObjectName(QString::fromLatin1(pszName));
    pOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    pOverlay->setAutoFillBackground(true);
    QPalette palette = pOverlay->palette();
    palette.setColor(QPalette::Window, QColor(color));
    pOverlay->setPalette(palette);
    pOverlay->hide();
    return pOverlay;
}

} // namespace

// Defined here, where CSortHeaderButton is a complete type, as destroying the owned buttons
// requires.
HeaderColumnEntry::HeaderColumnEntry() = default;
HeaderColumnEntry::~HeaderColumnEntry() = default;

CColumnHeaderBar::CColumnHeaderBar()
    : m_hcurSize(LoadResCursor(AFX_IDC_HSPLITBAR)), m_hcurMove(LoadResCursor(AFX_IDC_MOVE4WAY))
{
}

CColumnHeaderBar::~CColumnHeaderBar() = default;

CLumarionDoc* CColumnHeaderBar::GetDoc() const
{
    // Null without a view, or when the view's document is of another type; callers test for it.
    return m_pView ? dynamic_cast<CLumarionDoc*>(m_pView->GetDocument()) : nullptr;
}

SortItem* CColumnHeaderBar::FindItem(long nID) const
{
    // The list pointer is null between ClearColumns and the next AttachDocument. The item returned
    // still belongs to the document's list.
    if (!m_pShownItems)
        return nullptr;
    for (const auto& pItem : *m_pShownItems)
        if (pItem->nItemID == nID)
            return pItem.get();
    return nullptr;
}

int CColumnHeaderBar::FindEntry(long nID) const
{
    for (size_t i = 0; i < m_lstEntries.size(); ++i)
        if (m_lstEntries[i]->m_nID == nID)
            return int(i);
    // MoveNextTo accepts -1 and then leaves the list as it is.
    return -1;
}

int CColumnHeaderBar::GetFillWidth(CRowView* pView) const
{
    return std::max(0, pView->viewport()->width() - GetReservedWidth());
}

// ---- Building.

BOOL CColumnHeaderBar::AttachDocument(CRowView* pView)
{
    // Must be set first, because GetDoc reaches the document through the view.
    m_pView = pView;
    CLumarionDoc* pDoc = GetDoc();
    if (!pDoc || !pDoc->m_bDatabaseOpen)
        return FALSE;
    // These point at the document's own lists, so a width, sort state or order changed through
    // them changes the document. The thumbnail flag and the number column's width are copies and
    // are written back separately.
    m_pShownItems = &pDoc->m_lstShownItems;
    m_pHiddenItems = &pDoc->m_lstHiddenItems;
    m_bThumbColumn = pDoc->m_bListThumb ? TRUE : FALSE;
    m_cxNoColumn = pDoc->m_nNoFieldWidth;
    return TRUE;
}

BOOL CColumnHeaderBar::Create(CRowView* pView)
{
    Build(pView);
    // BeginTrack and UpdateCursor ignore the mouse until this is set; Invalidate clears it again.
    m_bValid = TRUE;
    // The button is made once and survives later rebuilds, which replace only the column entries.
    if (!m_btnBusy) {
        m_btnBusy = std::make_unique<CAnimatedLinkButton>(pView->viewport());
        m_btnBusy->setText(QStringLiteral("Anim"));
        m_btnBusy->setObjectName(ControlName("button", IDC_HEADER_BUSY));
        m_btnBusy->setFocusPolicy(Qt::NoFocus);
    }
    m_btnBusy->setGeometry(EdgeRect(8, 7, 40, 22).translated(-pView->GetScrollPosition().x(), 0));
    ShowBusyButton(m_bThumbColumn);
    return m_bValid;
}

BOOL CColumnHeaderBar::Rebuild(CRowView* pView)
{
    // Leaves m_bValid as it was, unlike Create.
    return Build(pView);
}

BOOL CColumnHeaderBar::Build(CRowView* pView)
{
    m_pView = pView;
    // Without an open database the present columns stay untouched, and the result is still TRUE.
    if (CLumarionDoc* pDoc = GetDoc(); !pDoc || !pDoc->m_bDatabaseOpen)
        return TRUE;
    // The order matters: ClearColumns sets the item lists to null, AttachDocument sets them again,
    // and AddFieldEntries then reads them.
    ClearColumns();
    AttachDocument(pView);

    // The number column has to be the first entry, because Layout starts the field columns at its
    // right edge. Its two buttons show and hide the thumbnail column instead of sorting.
    auto pNo = std::make_unique<HeaderColumnEntry>();
    pNo->m_nID = HEADER_NO_COLUMN;
    pNo->m_btnAscend = std::make_unique<CSortHeaderButton>(ID_SHOW_THUMBNAIL_COLUMN, QStringLiteral("ShowImage"),
                                                           pView, pView->viewport());
    pNo->m_btnDescend = std::make_unique<CSortHeaderButton>(ID_HIDE_THUMBNAIL_COLUMN, QStringLiteral("ShowImage"),
                                                            pView, pView->viewport());
    m_lstEntries.push_back(std::move(pNo));
    // A negative equal width makes Layout use the width stored in each item.
    AddFieldEntries(pView, 0, -1, 0);
    m_nColumns = int(m_pShownItems->size());
    PlaceButtons(pView);
    return TRUE;
}

void CColumnHeaderBar::AddFieldEntries(CRowView* pView, int xStart, int cxEqual, int xEnd)
{
    for (const auto& pItem : *m_pShownItems) {
        auto pEntry = std::make_unique<HeaderColumnEntry>();
        pEntry->m_nID = pItem->nItemID;
        // The buttons' commands are the item's sorts. An item that is no
        // field (a damaged catalogue) sorts nothing, and its number must not
        // reach the view as another of its commands.
        const bool bField = IsFieldItem(pItem->nItemID);
        const UINT nAscend = bField ? UINT(pItem->nItemID) : 0;
        // The ascending command equals the item's number; the descending one lies a fixed offset
        // higher, which OnSortCommand subtracts again.
        const UINT nDescend = bField ? nAscend + (ID_SORT_DESCEND_FIRST - ID_SORT_ASCEND_FIRST) : 0;
        pEntry->m_btnAscend =
            std::make_unique<CSortHeaderButton>(nAscend, QStringLiteral("Ascend"), pView, pView->viewport());
        pEntry->m_btnDescend =
            std::make_unique<CSortHeaderButton>(nDescend, QStringLiteral("Descend"), pView, pView->viewport());
        m_lstEntries.push_back(std::move(pEntry));
    }
    Layout(pView, xStart, cxEqual, xEnd);
}

void CColumnHeaderBar::Layout(CRowView* pView, int xStart, int cxEqual, int xEnd)
{
    // Label and grip rectangles are kept in content coordinates, which ignore scrolling. The
    // buttons are child widgets placed in viewport coordinates, so only they are shifted by dx.
    const int dx = -pView->GetScrollPosition().x();
    const int cyBottom = m_cyHeight - m_cyButton;
    const int cxThumb = m_bThumbColumn ? m_cxThumbColumn : 0;
    int x = xStart;
    for (size_t i = 0; i < m_lstEntries.size(); ++i) {
        HeaderColumnEntry& entry = *m_lstEntries[i];
        int xLeft, xRight;
        if (entry.m_nID == HEADER_NO_COLUMN) {
            xLeft = cxThumb;
            xRight = cxThumb + m_cxNoColumn;
            // An empty label keeps the number column from being dragged or chosen as a drop
            // target, since both hit tests skip it.
            entry.m_rcLabel = QRect();
            x = xRight;
        } else {
            const bool bLast = i + 1 == m_lstEntries.size();
            int cx = 0;
            // With equal widths the last column takes what the division left over: 100 pixels over
            // 3 columns give 33, 33 and 100 - 66 = 34.
            if (cxEqual >= 0)
                cx = bLast ? std::max(0, xEnd - x) : cxEqual;
            else if (const SortItem* pItem = FindItem(entry.m_nID))
                cx = pItem->nRowWidth;
            xLeft = x;
            xRight = x + cx;
            // The label lies between the button rows, inset so that it does not overlap the grips.
            // A column at x = 0 has no grip of a neighbour to its left and starts without an
            // inset.
            entry.m_rcLabel = EdgeRect(x == 0 ? x : x + kLabelInset, m_cyButton, xRight - kLabelInset, cyBottom);
            x = xRight;
        }
        // Ten pixels over the full height of the strip: an edge at 100 is gripped from 95 to 104.
        entry.m_rcSizer = EdgeRect(xRight - kGripHalf, 0, xRight + kGripHalf, m_cyHeight);
        if (entry.m_btnAscend)
            entry.m_btnAscend->setGeometry(EdgeRect(xLeft, 0, xRight, m_cyButton).translated(dx, 0));
        if (entry.m_btnDescend)
            entry.m_btnDescend->setGeometry(EdgeRect(xLeft, cyBottom, xRight, m_cyHeight).translated(dx, 0));
    }
}

void CColumnHeaderBar::PlaceButtons(CRowView* pView)
{
    // Widths and scroll position are read afresh, so this must follow a change of either;
    // otherwise buttons and hit rectangles stay at their old places.
    Layout(pView, 0, -1, 0);
    if (m_btnBusy) {
        m_btnBusy->setGeometry(EdgeRect(8, 7, 40, 22).translated(-pView->GetScrollPosition().x(), 0));
        ShowBusyButton(m_bThumbColumn);
    }
}

// Columns here keep their own widths; the matrix's strip overrides this to share out the window.
void CColumnHeaderBar::FitColumns(int /*cx*/, CRowView* /*pView*/) {}

void CColumnHeaderBar::ClearColumns()
{
    // A sizing or dragging still under way ends here, because its column numbers and rectangles
    // refer to entries about to be destroyed.
    HideOverlays();
    m_nTrack = TrackMode::None;
    m_pShownItems = nullptr;
    m_pHiddenItems = nullptr;
    m_lstEntries.clear();
    if (!m_bValid && m_bBusyShown)
        ShowBusyButton(FALSE);
}

void CColumnHeaderBar::Invalidate()
{
    m_bValid = FALSE;
    ShowBusyButton(FALSE);
}

void CColumnHeaderBar::ShowBusyButton(BOOL bShow)
{
    // The matrix's strip does not create this button, so calls from the shared code end here.
    if (!m_btnBusy)
        return;
    // Showing does not set m_bBusyShown; Paint does that when it resumes the animation.
    m_btnBusy->setVisible(bShow != FALSE);
    if (!bShow) {
        // A hidden button has nothing to animate for; shown again, it runs
        // from the strip's next paint.
        m_btnBusy->SuspendAnimation();
        m_bBusyShown = FALSE;
    }
}

// ---- Columns and sorting.

BOOL CColumnHeaderBar::SetSortState(long nID, BOOL bAscending)
{
    // Reduced to TRUE or FALSE so that the comparisons below hold for other nonzero values too.
    const BOOL bWant = bAscending ? TRUE : FALSE;
    if (nID == HEADER_NO_COLUMN) {
        // For the number column the state says whether the thumbnail column is shown. The strip is
        // not laid out again here, although the thumbnail column shifts the others; only the two
        // buttons are repainted.
        if (m_bThumbColumn == bWant)
            return FALSE;
        m_bThumbColumn = bWant;
        if (CLumarionDoc* pDoc = GetDoc())
            pDoc->m_bListThumb = bWant;
    } else {
        SortItem* pItem = FindItem(nID);
        // FALSE means that nothing changed: the item is unknown or already sorts this way.
        if (!pItem || (pItem->bAscend ? TRUE : FALSE) == bWant)
            return FALSE;
        pItem->bAscend = bWant;
    }
    if (const int nEntry = FindEntry(nID); nEntry >= 0) {
        const HeaderColumnEntry& entry = *m_lstEntries[size_t(nEntry)];
        for (CSortHeaderButton* pButton : {entry.m_btnAscend.get(), entry.m_btnDescend.get()})
            if (pButton)
                pButton->repaint();
    }
    return TRUE;
}

BOOL CColumnHeaderBar::GetSortState(long nID) const
{
    if (nID == HEADER_NO_COLUMN)
        return m_bThumbColumn;
    const SortItem* pItem = FindItem(nID);
    return pItem && pItem->bAscend ? TRUE : FALSE;
}

BOOL CColumnHeaderBar::OnSortCommand(UINT nID)
{
    constexpr UINT nDescendOffset = ID_SORT_DESCEND_FIRST - ID_SORT_ASCEND_FIRST;
    // Two blocks of 30 commands, one per direction. Both lead to the same item number, and a
    // command outside them returns FALSE.
    if (nID >= ID_SORT_ASCEND_FIRST && nID < ID_SORT_ASCEND_FIRST + 30)
        return SetSortState(long(nID), TRUE);
    if (nID >= ID_SORT_DESCEND_FIRST && nID < ID_SORT_DESCEND_FIRST + 30)
        return SetSortState(long(nID - nDescendOffset), FALSE);
    return FALSE;
}

int CColumnHeaderBar::GetTotalWidth() const
{
    if (!m_pShownItems)
        return 0;
    // Sums the field columns; the number and thumbnail columns are not included.
    int cx = 0;
    for (const auto& pItem : *m_pShownItems)
        cx += pItem->nRowWidth;
    return cx;
}

int CColumnHeaderBar::GetColumnWidth(long nID) const
{
    const SortItem* pItem = FindItem(nID);
    return pItem ? pItem->nRowWidth : 0;
}

QString CColumnHeaderBar::GetColumnLabel(long nID, COLORREF* pcrColor) const
{
    // The colour is left unwritten for the number column, so a caller that passes a pointer must
    // initialise it, as DrawHeaderCell does.
    if (nID == HEADER_NO_COLUMN)
        return LoadResString(IDS_NO_COLUMN);
    const SortItem* pItem = FindItem(nID);
    if (pcrColor)
        *pcrColor = pItem ? pItem->crItemColor : 0;
    return pItem ? pItem->strItemName : QString();
}

BOOL CColumnHeaderBar::SetColumnWidth(long nID, int cx, CRowView* pView)
{
    // Repainting starts at the left edge of the changed column, since columns before it do not
    // move. For the number column it starts at 0.
    int xFrom = 0;
    if (nID == HEADER_NO_COLUMN) {
        m_cxNoColumn = cx;
        if (CLumarionDoc* pDoc = GetDoc())
            pDoc->m_nNoFieldWidth = cx;
    } else {
        SortItem* pItem = FindItem(nID);
        if (!pItem)
            return FALSE;
        // The width is stored as given; EndTrack is what keeps a dragged width at or above the
        // minimum.
        pItem->nRowWidth = cx;
        if (const int nEntry = FindEntry(nID); nEntry >= 0)
            xFrom = m_lstEntries[size_t(nEntry)]->m_rcLabel.left() - kLabelInset;
    }
    PlaceButtons(pView);
    QWidget* pClient = pView->viewport();
    const int xClient = xFrom - pView->GetScrollPosition().x();
    // Covers the full height down to the bottom of the client, because the rows below the strip
    // shift with the columns.
    pClient->update(EdgeRect(std::max(0, xClient), 0, pClient->width(), pClient->height()));
    return TRUE;
}

void CColumnHeaderBar::MoveColumnEntry(CRowView* pView)
{
    const long nFrom = m_nDragID;
    const long nTo = m_nTargetID;
    if (m_pShownItems) {
        // Positions are looked up separately for items and entries: the entries begin with the
        // number column, so the same field has a different index in the two lists.
        int nItemFrom = -1, nItemTo = -1;
        for (size_t i = 0; i < m_pShownItems->size(); ++i) {
            if ((*m_pShownItems)[i]->nItemID == nFrom)
                nItemFrom = int(i);
            if ((*m_pShownItems)[i]->nItemID == nTo)
                nItemTo = int(i);
        }
        MoveNextTo(*m_pShownItems, nItemFrom, nItemTo);
    }
    MoveNextTo(m_lstEntries, FindEntry(nFrom), FindEntry(nTo));
    // Passes the move on so that other views can bring their own strips into the same order.
    if (CLumarionDoc* pDoc = GetDoc())
        pDoc->MoveColumnInOtherViews(pView, int(nFrom), int(nTo));
}

void CColumnHeaderBar::MoveEntry(CRowView* pView, long nFrom, long nTo)
{
    // Reorders just this strip's entries. The item list belongs to the document and is reordered
    // by MoveColumnEntry; moving it here as well would apply the move twice.
    MoveNextTo(m_lstEntries, FindEntry(nFrom), FindEntry(nTo));
    PlaceButtons(pView);
}

// ---- Hit tests.

UINT CColumnHeaderBar::HitTest(const QPoint& pt, QRect* prc, int* pxMin, int* pnIndex) const
{
    for (size_t i = 0; i < m_lstEntries.size(); ++i) {
        const HeaderColumnEntry& entry = *m_lstEntries[i];
        // The point is in content coordinates. The first match from the left wins, so where grips
        // overlap on very narrow columns the left one is taken.
        if (entry.m_rcSizer.contains(pt)) {
            if (prc)
                *prc = entry.m_rcSizer;
            if (pxMin) {
                if (entry.m_nID == HEADER_NO_COLUMN)
                    *pxMin = m_cxMinColumn + (m_bThumbColumn ? m_cxThumbColumn : 0);
                else
                    *pxMin = entry.m_rcLabel.left() + m_cxMinColumn - kLabelInset;
            }
            if (pnIndex)
                *pnIndex = int(i);
            // The kind of hit is in the high word and the column's number in the low word, which
            // BeginTrack takes apart with masks.
            return HEADER_HIT_SIZER + UINT(entry.m_nID);
        }
        if (!entry.m_rcLabel.isEmpty() && entry.m_rcLabel.contains(pt)) {
            if (prc)
                *prc = entry.m_rcLabel;
            if (pnIndex)
                *pnIndex = int(i);
            return HEADER_HIT_LABEL + UINT(entry.m_nID);
        }
    }
    return 0;
}

UINT CColumnHeaderBar::HitTestLabel(const QPoint& pt, QRect* prc, int* pnIndex) const
{
    for (size_t i = 0; i < m_lstEntries.size(); ++i) {
        const HeaderColumnEntry& entry = *m_lstEntries[i];
        if (entry.m_rcLabel.isEmpty())
            continue;
        // Widened to the whole column, so that neighbouring columns meet without a gap and the
        // drop target does not flicker between them during a drag.
        const QRect rcWide = entry.m_rcLabel.adjusted(-kLabelInset, 0, kLabelInset, 0);
        if (rcWide.contains(pt)) {
            if (prc)
                *prc = rcWide;
            if (pnIndex)
                *pnIndex = int(i);
            // The plain column number without a hit kind; 0 means no column.
            return UINT(entry.m_nID) & 0xFFFF;
        }
    }
    return 0;
}

// ---- Painting.

void CColumnHeaderBar::DrawHeaderCell(QPainter* pDC, const QRect& rcCell, long nID) const
{
    const bool bNo = nID == HEADER_NO_COLUMN;
    const QRgb* pLines = bNo ? kNoCellLines : kFieldCellLines;
    // The shading has 15 lines; a lower cell stops early so that nothing is painted below it.
    for (int i = 0; i < 15 && i < rcCell.height(); ++i)
        pDC->fillRect(rcCell.left(), rcCell.top() + i, rcCell.width(), 1, QColor(pLines[i]));
    pDC->fillRect(rcCell.left(), rcCell.top(), 1, rcCell.height(), bNo ? QColor(kEdgeGrey) : QColor(Qt::white));
    pDC->fillRect(rcCell.right(), rcCell.top(), 1, rcCell.height(), QColor(kEdgeGrey));

    COLORREF crItem = 0;
    const QString strLabel = GetColumnLabel(nID, &crItem);
    if (!bNo) {
        // The grip: two columns of five dots, with a darker shadow up and left.
        const QColor shadow = HalfIntensity(crItem);
        const QColor dot = QColorFromColorRef(crItem);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 5; ++j) {
                // The dots stand 3 and 6 pixels from the left and, with their shadows, cover
                // pixels 2 to 6, which the text start below stays clear of.
                const int x = rcCell.left() + 3 + 3 * i;
                const int y = rcCell.top() + 1 + 3 * j;
                pDC->fillRect(x - 1, y - 1, 1, 1, shadow);
                pDC->fillRect(x, y, 1, 1, dot);
            }
    }
    pDC->save();
    pDC->setFont(LabelFont(rcCell.height()));
    pDC->setPen(bNo ? QColor(Qt::white) : QColor(kFieldText));
    const int cxText = pDC->fontMetrics().horizontalAdvance(strLabel);
    // Text that fits is centred and moved 3 to the right for the grip: 60 wide in a cell of 100
    // starts at 20 + 3 = 23. In a cell of 60 it exceeds 52, so it starts at 8 and is cut off on
    // the right.
    const int xText = cxText <= rcCell.width() - 8 ? rcCell.left() + (rcCell.width() - cxText) / 2 + 3
                                                     : rcCell.left() + 8;
    // Stops short of the right edge, so a long label does not paint over the edge line.
    const QRect rcClip = EdgeRect(rcCell.left(), rcCell.top(), rcCell.left() + rcCell.width() - 2, rcCell.bottom() + 1);
    pDC->setClipRect(rcClip, Qt::IntersectClip);
    // The rectangle is far wider than a label so that the clip alone cuts the text; a quarter of
    // INT_MAX leaves room for adding x without overflow.
    pDC->drawText(QRect(xText, rcCell.top() + 1, INT_MAX / 4, rcCell.height()), Qt::AlignLeft | Qt::AlignTop,
                  strLabel);
    pDC->restore();
}

BOOL CColumnHeaderBar::PaintBand(QPainter* pDC)
{
    CLumarionDoc* pDoc = GetDoc();
    if (!pDoc || !pDoc->m_bDatabaseOpen || !m_pView)
        return FALSE;
    // Reaches the farther of the visible right end and the end of the content. A viewport of 800
    // without scrolling gets 800 over content of 500, and 1200 over content of 1200.
    const int cxBand = std::max(m_pView->viewport()->width() + m_pView->GetScrollPosition().x(),
                                m_pView->GetTotalSize().width());
    pDC->fillRect(0, 0, cxBand, m_cyHeight, QColor(kBandColor));
    return TRUE;
}

void CColumnHeaderBar::Paint(QPainter* pDC)
{
    if (!PaintBand(pDC))
        return;
    const int cxThumb = m_bThumbColumn ? m_cxThumbColumn : 0;
    // A number column of width 0 is hidden and gets no cell.
    if (m_cxNoColumn != 0)
        DrawHeaderCell(pDC, EdgeRect(cxThumb, m_cyButton, cxThumb + m_cxNoColumn, m_cyHeight - m_cyButton),
                       HEADER_NO_COLUMN);
    for (const auto& pEntry : m_lstEntries)
        if (pEntry->m_nID != HEADER_NO_COLUMN)
            DrawHeaderCell(pDC, pEntry->m_rcLabel.adjusted(-kLabelInset, 0, kLabelInset, 0), pEntry->m_nID);
    if (m_bThumbColumn) {
        pDC->drawPixmap(QRect(0, 0, m_cxThumbColumn, m_cyHeight), LoadResBitmap(IDB_THUMB_COLUMN_HEADER));
        // The flag makes the first paint after showing the button resume its animation; later
        // paints leave it alone.
        if (!m_bBusyShown && m_btnBusy) {
            m_btnBusy->ResumeAnimation();
            m_bBusyShown = TRUE;
        }
    }
}

// ---- Mouse tracking.

BOOL CColumnHeaderBar::BeginTrack(CRowView* pView, const QPoint& ptClient)
{
    if (!m_bValid || ptClient.y() < 0 || ptClient.y() >= m_cyHeight)
        return FALSE;
    // Only x is shifted by the scroll position, because the strip stays at the top of the
    // viewport.
    const QPoint pt(ptClient.x() + pView->GetScrollPosition().x(), ptClient.y());
    QRect rc;
    int xMin = 0, nIndex = -1;
    const UINT nHit = HitTest(pt, &rc, &xMin, &nIndex);
    if ((nHit & 0xFFFF0000) == HEADER_HIT_SIZER && CanResizeColumns()) {
        m_nTrack = TrackMode::Sizing;
        m_nSizeID = long(nHit & 0xFFFF);
        m_xSizeMin = xMin;
        // The middle of the grip is the column's edge: a grip from 95, 10 wide, puts the line at
        // 100.
        ShowTrackLine(pView, rc.left() + rc.width() / 2);
        return TRUE;
    }
    if ((nHit & 0xFFFF0000) == HEADER_HIT_LABEL) {
        m_nTrack = TrackMode::Dragging;
        m_nDragID = long(nHit & 0xFFFF);
        // Widened back to the full column, because EndTrack repaints from this rectangle.
        m_rcDragSource = rc.adjusted(-kLabelInset, 0, kLabelInset, 0);
        m_nDragIndex = nIndex;
        m_nTargetID = 0;
        m_nTargetIndex = -1;
        m_bMarkerShown = FALSE;
        pView->viewport()->setCursor(m_hcurMove);
        return TRUE;
    }
    return FALSE;
}

void CColumnHeaderBar::Track(CRowView* pView, const QPoint& ptClient)
{
    const QPoint pt(ptClient.x() + pView->GetScrollPosition().x(), ptClient.y());
    if (m_nTrack == TrackMode::Sizing) {
        // The line stops at the smallest allowed edge, the same limit EndTrack applies, so it
        // shows where the column will end.
        ShowTrackLine(pView, std::max(m_xSizeMin, pt.x()));
        return;
    }
    if (m_nTrack != TrackMode::Dragging)
        return;
    QRect rc;
    int nIndex = -1;
    const long nID = long(HitTestLabel(pt, &rc, &nIndex));
    // The dragged column itself counts as no target, so returning to it takes the marker away.
    if (nID != 0 && nID != m_nDragID) {
        if (nID == m_nTargetID)
            return;
        // The marker stands where the column will land: on the target's right edge when coming
        // from the left, on its left edge otherwise. MoveNextTo follows the same rule.
        const int xEdge = m_nDragIndex < nIndex ? rc.left() + rc.width() : rc.left();
        m_nTargetID = nID;
        m_nTargetIndex = nIndex;
        m_rcTarget = rc;
        ShowDropMarker(pView, QRect(xEdge - kMarkerLeft, m_cyButton, kMarkerWidth, m_cyHeight - 2 * m_cyButton));
        m_bMarkerShown = TRUE;
    } else if (m_bMarkerShown) {
        m_pDropMarker->hide();
        // EndTrack decides by this flag, so letting go without a marker moves nothing.
        m_bMarkerShown = FALSE;
        m_nTargetID = 0;
        m_nTargetIndex = -1;
    }
}

HeaderTrackResult CColumnHeaderBar::EndTrack(CRowView* pView, const QPoint& ptClient)
{
    // The mode is saved and cleared before the work, so that code called from here already sees
    // the tracking as finished.
    const TrackMode nTrack = m_nTrack;
    m_nTrack = TrackMode::None;
    HideOverlays();
    if (nTrack == TrackMode::Sizing) {
        const int x = ptClient.x() + pView->GetScrollPosition().x();
        // Turns the edge back into a width. For a column at 100 with a minimum of 20 the limit is
        // 120; letting go at 180 gives 180 - 120 + 20 = 80.
        const int cx = std::max(x, m_xSizeMin) - m_xSizeMin + m_cxMinColumn;
        return SetColumnWidth(m_nSizeID, cx, pView) ? HeaderTrackResult::ColumnResized : HeaderTrackResult::None;
    }
    if (nTrack != TrackMode::Dragging)
        return HeaderTrackResult::None;
    pView->viewport()->unsetCursor();
    const BOOL bDrop = m_bMarkerShown;
    m_bMarkerShown = FALSE;
    if (!bDrop)
        return HeaderTrackResult::None;
    // The union spans the source, the target and the columns between them. Columns outside it keep
    // their places, because the move does not change the total width.
    const QRect rcChanged = (m_rcDragSource | m_rcTarget);
    MoveColumnEntry(pView);
    PlaceButtons(pView);
    pView->viewport()->update(
        QRect(rcChanged.left() - pView->GetScrollPosition().x(), 0, rcChanged.width(), m_cyHeight));
    return HeaderTrackResult::ColumnMoved;
}

BOOL CColumnHeaderBar::UpdateCursor(CRowView* pView, const QPoint& ptClient)
{
    // During tracking the pointer shape is left alone, so the move cursor set by BeginTrack stays
    // until EndTrack removes it.
    if (IsTracking())
        return m_nTrack == TrackMode::Sizing;
    const QPoint pt(ptClient.x() + pView->GetScrollPosition().x(), ptClient.y());
    const BOOL bOver = m_bValid && ptClient.y() >= 0 && ptClient.y() < m_cyHeight && CanResizeColumns() &&
                       (HitTest(pt) & 0xFFFF0000) == HEADER_HIT_SIZER;
    // The cursor is touched only on entering or leaving a grip, so a shape set elsewhere is not
    // reset on each mouse move.
    if (bOver != m_bOverSizer) {
        if (bOver)
            pView->viewport()->setCursor(m_hcurSize);
        else
            pView->viewport()->unsetCursor();
        m_bOverSizer = bOver;
    }
    return bOver;
}

void CColumnHeaderBar::ShowTrackLine(CRowView* pView, int x)
{
    // Created on first use and then kept, hidden between tracks.
    if (!m_pTrackLine)
        m_pTrackLine.reset(MakeOverlay(pView->viewport(), kTrackLine, "header_track_line"));
    m_pTrackLine->setGeometry(x - pView->GetScrollPosition().x(), 0, 1, pView->viewport()->height());
    m_pTrackLine->show();
    // Sort buttons built after the line would otherwise lie on top of it, as Qt stacks newer
    // siblings higher.
    m_pTrackLine->raise();
}

void CColumnHeaderBar::ShowDropMarker(CRowView* pView, const QRect& rcMarker)
{
    if (!m_pDropMarker)
        m_pDropMarker.reset(MakeOverlay(pView->viewport(), kDropMarker, "header_drop_marker"));
    m_pDropMarker->setGeometry(rcMarker.translated(-pView->GetScrollPosition().x(), 0));
    m_pDropMarker->show();
    m_pDropMarker->raise();
}

void CColumnHeaderBar::HideOverlays()
{
    if (m_pTrackLine)
        m_pTrackLine->hide();
    if (m_pDropMarker)
        m_pDropMarker->hide();
}

// ---- The matrix's strip.

BOOL CMatrixHeaderBar::AttachDocument(CRowView* pView)
{
    if (!CColumnHeaderBar::AttachDocument(pView))
        return FALSE;
    // Replaces the values just copied from the document with none, for this strip alone; the
    // document's own settings stay as they are for the list.
    m_bThumbColumn = FALSE;
    m_cxNoColumn = 0;
    return TRUE;
}

BOOL CMatrixHeaderBar::Create(CRowView* pView)
{
    // Unlike the base, makes no busy button, as there is no thumbnail column to put it in.
    Build(pView);
    m_bValid = TRUE;
    return m_bValid;
}

BOOL CMatrixHeaderBar::Build(CRowView* pView)
{
    m_pView = pView;
    if (CLumarionDoc* pDoc = GetDoc(); !pDoc || !pDoc->m_bDatabaseOpen)
        return TRUE;
    // As in the base, the lists must be attached again after clearing and before their size is
    // read.
    ClearColumns();
    AttachDocument(pView);
    const int nCount = int(m_pShownItems->size());
    const int cxFill = GetFillWidth(pView);
    // Whole pixels only: 1000 over 3 columns gives 333, and Layout widens the last to 334. Without
    // columns the division is skipped.
    m_cxColumn = nCount > 0 ? cxFill / nCount : 0;
    // No number column is added, so entries and shown items have the same indexes and the first
    // field starts at 0.
    AddFieldEntries(pView, 0, m_cxColumn, cxFill);
    m_nColumns = nCount;
    return TRUE;
}

void CMatrixHeaderBar::ClearColumns()
{
    CColumnHeaderBar::ClearColumns();
}

void CMatrixHeaderBar::PlaceButtons(CRowView* pView)
{
    const int nCount = int(m_lstEntries.size());
    const int cxFill = GetFillWidth(pView);
    // Worked out again from the present window width, which replaces a width given earlier through
    // FitColumns.
    m_cxColumn = nCount > 0 ? cxFill / nCount : 0;
    Layout(pView, 0, m_cxColumn, cxFill);
}

void CMatrixHeaderBar::FitColumns(int cx, CRowView* pView)
{
    m_cxColumn = cx;
    // The given width applies to the columns before the last; the last still runs to the fill
    // width, or shrinks to 0 if the others already pass it.
    Layout(pView, 0, cx, GetFillWidth(pView));
}

void CMatrixHeaderBar::Paint(QPainter* pDC)
{
    if (!PaintBand(pDC))
        return;
    for (size_t i = 0; i < m_lstEntries.size(); ++i) {
        const HeaderColumnEntry& entry = *m_lstEntries[i];
        // The first column starts at the window's edge: it widens only to the right.
        const QRect rc = entry.m_rcLabel.adjusted(i == 0 ? 0 : -kLabelInset, 0, kLabelInset, 0);
        DrawHeaderCell(pDC, rc, entry.m_nID);
    }
}
