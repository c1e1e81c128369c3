// The record list's life, commands and messages. Rows are read in
// lst_view_rows.cpp, drawn in lst_view_draw.cpp, and the mouse is handled
// in lst_view_input.cpp.

#include "views/lst_view.h"

#include "app/ui_font.h"
#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/string_table.h"
#include "platform/datetime/oledatetime.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kCxDefaultRow = 100; // the row extent before the strip has columns
constexpr int kCyDefaultRow = 20;
constexpr int kCxDefaultChar = 10;
constexpr int kCyRowThumbs = 40;
constexpr int kCyRowPlain = 20;
constexpr int kLabelTop = 7; // the strip's label band
constexpr int kLabelBottom = 22;

} // namespace

namespace {

QFont RowFont()
{
    return UiFont(12);
}

} // namespace

CLstView::CLstView(QWidget* parent) : CRowView(parent), m_texts(RowFont())
{
    m_fontRow = RowFont();
    setFont(m_fontRow);
    // Moves over the header strip show the sizing cursor on its grips.
    viewport()->setMouseTracking(true);

    OnCommandRange(ID_SORT_ASCEND_FIRST, ID_SORT_ASCEND_FIRST + ITEM_COUNT - 1, this, &CLstView::OnSortAscending);
    OnCommandRange(ID_SORT_DESCEND_FIRST, ID_SORT_DESCEND_FIRST + ITEM_COUNT - 1, this,
                   &CLstView::OnSortDescending);
    OnCommand(ID_SHOW_THUMBNAIL_COLUMN, this, &CLstView::OnShowThumbnailColumn);
    OnCommand(ID_HIDE_THUMBNAIL_COLUMN, this, &CLstView::OnHideThumbnailColumn);
}

CLstView::~CLstView() = default;

CJoinQuerySet* CLstView::GetJoinSet() const
{
    CLumarionDoc* pDoc = GetDoc();
    if (!pDoc || !pDoc->m_pJoinSet || !pDoc->m_pJoinSet->IsOpen())
        return nullptr;
    return pDoc->m_pJoinSet.get();
}

// ---- Life.

void CLstView::OnInitialUpdate()
{
    if (CLumarionDoc* pDoc = GetDoc(); pDoc && pDoc->m_bDatabaseOpen)
        BuildHeader(TRUE);
    CRowView::OnInitialUpdate();
}

void CLstView::BuildHeader(BOOL bCreate)
{
    // The stored widths are pixels of whatever font the catalogue was laid
    // out with; a wider row font would cut the front off every date.
    if (CLumarionDoc* pDoc = GetDoc(); pDoc && pDoc->m_bDatabaseOpen) {
        const int cxDate = GetDateColumnWidth();
        for (const auto& pItem : pDoc->m_lstShownItems)
            if (FieldItemKind(pItem->nItemID) == FieldKind::Date)
                pItem->nRowWidth = std::max(pItem->nRowWidth, cxDate);
    }
    if (bCreate)
        m_wndHeader.Create(this);
    else
        m_wndHeader.Rebuild(this);
}

int CLstView::GetDateColumnWidth()
{
    // Every digit of a date as the font's widest digit.
    const QFontMetricsF metrics(m_fontRow);
    QChar widest = u'0';
    for (char16_t c = u'1'; c <= u'9'; ++c)
        if (metrics.horizontalAdvance(QChar(c)) > metrics.horizontalAdvance(widest))
            widest = QChar(c);
    QString strDate = COleDateTime(2000, 12, 28, 0, 0, 0).Format(LoadResString(IDS_CELL_DATE_FORMAT));
    for (QChar& ch : strDate)
        if (ch.isDigit())
            ch = widest;
    return m_texts.Get(strDate).cxText + kCellInsetLeft + kCellInsetRight;
}

void CLstView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, void* /*pHint*/)
{
    // A new result: its rows are read afresh, and its errors are new ones.
    ForgetRows();
    ForgetReadErrors();
    ScrollBodyTo(GetScrollPosition().x(), 0);
    if (RecalcScrollSizes())
        viewport()->update();
    else
        viewport()->update(GetBodyRect());
    m_nActiveRow = -1;
}

void CLstView::RedrawAll()
{
    ForgetRows();
    CRowView::RedrawAll();
}

void CLstView::ResetContents()
{
    m_nActiveRow = -1;
    m_nAnchorRow = -1;
    m_wndHeader.ClearColumns();
    ForgetRows();
}

void CLstView::MoveColumn(int nFrom, int nTo)
{
    m_wndHeader.MoveEntry(this, nFrom, nTo);
}

LRESULT CLstView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_GET_SORT_STATE:
        return m_wndHeader.GetSortState(long(wParam));
    case UM_DATABASE_OPENED:
        if (CLumarionDoc* pDoc = GetDoc(); pDoc && pDoc->m_bDatabaseOpen) {
            BuildHeader(TRUE);
            CRowView::OnInitialUpdate();
        }
        return 0;
    case UM_DATABASE_CLOSED:
        m_wndHeader.Invalidate();
        ForgetRows();
        return 0;
    default:
        return CRowView::WindowProc(message, wParam, lParam);
    }
}

// ---- The operations of the main record view.

void CLstView::InvalidateBody(BOOL /*bErase*/)
{
    // Every pixel of the body is painted (rows, then black where there are
    // none), so erasing first changes nothing on the screen.
    ForgetRows();
    viewport()->repaint(GetBodyRect());
}

void CLstView::InvalidateHeader()
{
    const int xFrom = GetThumbWidth() + m_wndHeader.m_cxNoColumn;
    const int cx = m_wndHeader.GetTotalWidth();
    viewport()->update(QRect(xFrom - GetScrollPosition().x(), kLabelTop, cx, kLabelBottom - kLabelTop));
}

void CLstView::RebuildHeader()
{
    BuildHeader(FALSE);
    ForgetRows();
}

void CLstView::OnShowThumbnailColumn()
{
    SetThumbnailColumn(TRUE);
}

void CLstView::OnHideThumbnailColumn()
{
    SetThumbnailColumn(FALSE);
}

void CLstView::SetThumbnailColumn(BOOL bShow)
{
    if (!m_wndHeader.SetSortState(HEADER_NO_COLUMN, bShow))
        return;
    ForgetRows(); // rows keep their thumbnail blobs only while the column is shown
    RecalcScrollSizes();
    m_wndHeader.PlaceButtons(this);
    viewport()->repaint();
    SetSelectionRepaint(FALSE);
}

void CLstView::OnSortAscending(UINT nID)
{
    if (!m_wndHeader.SetSortState(long(nID), TRUE))
        return;
    if (CLumarionDoc* pDoc = GetDoc())
        pDoc->RequeryForSort(this);
    InvalidateBody(TRUE);
}

void CLstView::OnSortDescending(UINT nID)
{
    if (!m_wndHeader.SetSortState(long(nID - (ID_SORT_DESCEND_FIRST - ID_SORT_ASCEND_FIRST)), FALSE))
        return;
    if (CLumarionDoc* pDoc = GetDoc())
        pDoc->RequeryForSort(this);
    InvalidateBody(TRUE);
}

// ---- Rows and the active row.

int CLstView::GetRowCount() const
{
    const CJoinQuerySet* pSet = GetJoinSet();
    return pSet ? int(pSet->GetRecordCount()) : 0;
}

void CLstView::GetRowExtent(QPainter* /*pDC*/, int& cxRow, int& cyRow, int& cxChar)
{
    if (m_wndHeader.GetEntries().empty()) {
        cxRow = kCxDefaultRow;
        cyRow = kCyDefaultRow;
        cxChar = kCxDefaultChar;
        return;
    }
    cyRow = IsThumbColumnShown() ? kCyRowThumbs : kCyRowPlain;
    cxRow = m_wndHeader.GetTotalWidth() + m_wndHeader.m_cxNoColumn + GetThumbWidth();
    cxChar = QFontMetrics(m_fontRow).averageCharWidth();
}

void CLstView::SelectRow(int nRow)
{
    SelectWholeRow(m_nActiveRow, nRow);
}

void CLstView::SelectAdjacentRow(BOOL bDown)
{
    SelectAdjacentWholeRow(m_nActiveRow, bDown);
}
