// The row view's geometry, painting and selection rules. The arithmetic on
// row positions runs in 64 bits and is clamped to the 32-bit coordinate
// space that GetMaxDrawableRow describes, so no row count can overflow it.

#include "views/row_view.h"

#include "app/app_printer.h"
#include "data/lumarion_doc.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/core/string_table.h"
#include "platform/core/syscolors.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "views/row_selection.h"
#include "views/view_coords.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

using viewcoords::ClampToInt;
using viewcoords::FloorDiv;

namespace {

constexpr qint64 kLargeCoordLimit = INT_MAX; // 32-bit coordinates
constexpr qint64 kSmallCoordLimit = 32767;   // 16-bit coordinates

// On a release, buttons() no longer holds the button that went up, so the flags of a left release
// come without MK_LBUTTON.
UINT MouseFlags(const QMouseEvent* e)
{
    UINT nFlags = 0;
    if (e->buttons() & Qt::LeftButton)
        nFlags |= MK_LBUTTON;
    if (e->modifiers() & Qt::ShiftModifier)
        nFlags |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier)
        nFlags |= MK_CONTROL;
    return nFlags;
}

// The painter's clip box in its current logical coordinates; the whole
// device when it does not clip.
QRect ClipBox(const QPainter* pDC)
{
    // toAlignedRect rounds outwards, so a row that the clip touches by part of a pixel still
    // counts as inside it.
    if (pDC->hasClipping())
        return pDC->clipBoundingRect().toAlignedRect();
    const QPaintDevice* pDevice = pDC->device();
    return pDC->transform().inverted().mapRect(QRect(0, 0, pDevice->width(), pDevice->height()));
}

} // namespace

CRowView::CRowView(QWidget* parent)
    : QAbstractScrollArea(parent), m_pSelection(JoinRowSelection())
{
    // Rows paint every pixel of what they repaint; what lies under a
    // selection-only repaint stays as it was drawn.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    // Both bars start hidden; UpdateScrollBars turns them on and off by the sizes.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    OnCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

CRowView::~CRowView() = default;

// ---- The framework's view.

void CRowView::OnPrepareDC(QPainter* pDC, CPrintInfo* pInfo)
{
    // Without print info the painter belongs to the viewport and is moved by the scroll position,
    // so that drawing works in logical coordinates. With print info it stays where it is, and
    // OnPrint moves it page by page.
    if (!pInfo) {
        const QPoint scroll = GetScrollPosition();
        pDC->translate(-scroll.x(), -scroll.y());
    }
    MeasureRows(pDC);
}

void CRowView::OnInitialUpdate()
{
    ForgetThumbnailWaits();
    m_bLargeCoords = TRUE; // every coordinate here is 32 bits
    // The count is stored together with the reset of the selection, because MarkActiveRow compares
    // it with GetRowCount() and throws the selection away when the two differ.
    m_nKnownRowCount = GetRowCount();
    m_nAnchorRow = GetActiveRow();
    ResetSelection(m_nKnownRowCount, m_nAnchorRow);
    OnUpdate(this, 0, nullptr);
}

void CRowView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, void* /*pHint*/)
{
    RecalcScrollSizes();
    viewport()->update();
}

void CRowView::RedrawAll()
{
    viewport()->update();
}

void CRowView::DrawHeaderBand(QPainter* pDC)
{
    pDC->fillRect(ClipBox(pDC), GetSysQColor(COLOR_BTNFACE));
}

QColor CRowView::GetBodyBackground() const
{
    return GetSysQColor(COLOR_WINDOW);
}

QColor CRowView::GetRowTextColor(BOOL bSelected) const
{
    return GetSysQColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

BOOL CRowView::IsPrinting(const QPainter* pDC)
{
    return pDC->device() && pDC->device()->devType() == QInternal::Printer;
}

void CRowView::OnDraw(QPainter* pDC)
{
    const BOOL bPrinting = IsPrinting(pDC);
    const int cyHeader = bPrinting ? 0 : GetHeaderHeight();
    if (!bPrinting && cyHeader > 0) {
        // The band: scrolled horizontally only.
        const QPoint scroll = GetScrollPosition();
        pDC->save();
        // Cancels the vertical scroll that OnPrepareDC put into the painter. Scrolled down by 200,
        // the painter stands at -200, and adding 200 brings the band back to the top of the
        // viewport; the sideways offset stays, so the band moves with the columns.
        pDC->translate(0, scroll.y());
        const QRect band(scroll.x(), 0, viewport()->width(), cyHeader);
        if (ClipBox(pDC).intersects(band)) {
            pDC->setClipRect(band, Qt::IntersectClip);
            DrawHeaderBand(pDC);
        }
        pDC->restore();
    }

    pDC->save();
    // From here on logical y 0 is the top of row 0, which is what GetRowTop and GetRowsInRect
    // count from. The clip that follows keeps a half scrolled row from painting over the header
    // band.
    pDC->translate(0, cyHeader);
    if (!bPrinting)
        pDC->setClipRect(GetBodyLogicalRect(), Qt::IntersectClip);
    m_bPainting = TRUE;
    DrawItems(pDC, ClipBox(pDC), bPrinting);
    m_bPainting = FALSE;
    pDC->restore();
}

void CRowView::DrawItems(QPainter* pDC, const QRect& rcClip, BOOL bPrinting)
{
    const int nCount = GetRowCount();
    // The viewport is marked as painting every pixel itself, so the area right of the rows and
    // below them has to be filled here, even when there are no rows at all.
    if (!bPrinting)
        FillUncovered(pDC, rcClip, m_cxRow, std::min<qint64>(nCount, std::max(0, GetMaxDrawableRow())));
    if (nCount <= 0 || m_cyRow <= 0)
        return;
    int nFirst = 0, nLast = -1;
    GetRowsInRect(rcClip, nFirst, nLast, TRUE);
    // The last drawable line is given up for the notice that no more can be drawn. If
    // GetMaxDrawableRow() is 1636, rows 0 to 1634 are drawn and the notice stands in the place of
    // row 1635.
    const int nLimitRow = GetMaxDrawableRow() - 1;
    for (int nRow = std::max(0, nFirst); nRow <= nLast; ++nRow) {
        const int y = GetRowTop(nRow);
        if (nRow >= nLimitRow) {
            DrawLimitText(pDC, y);
            break;
        }
        const BOOL bSelected = IsRowSelected(nRow);
        if (bPrinting) {
            DrawRow(pDC, nRow, y, bSelected);
            continue;
        }
        pDC->save();
        SetItemColors(pDC, bSelected);
        DrawRow(pDC, nRow, y, bSelected);
        pDC->restore();
    }
}

// Sets pen, brush and background alike to the fill colour, the highlight colour for a selected
// row. DrawItems calls it between save and restore, so the colours of one row do not reach the
// next; printed rows do without it.
void CRowView::SetItemColors(QPainter* pDC, BOOL bSelected) const
{
    const QColor fill = GetSysQColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    pDC->setBrush(fill);
    pDC->setPen(fill);
    pDC->setBackground(fill);
}

// Fills up to two rectangles, the strip right of cxItems and the strip below the last line.
// QRect's right() and bottom() name the last pixel inside, hence the >= tests: with a clip of x 0
// to 799 and cxItems 600, pixels 600 to 799 are filled. The larger of clip edge and row edge keeps
// the fill inside the clip.
void CRowView::FillUncovered(QPainter* pDC, const QRect& rcClip, int cxItems, qint64 nLines) const
{
    const QColor background = GetBodyBackground();
    if (rcClip.right() >= cxItems)
        pDC->fillRect(QRect(QPoint(std::max(rcClip.left(), cxItems), rcClip.top()), rcClip.bottomRight()),
                      background);
    const qint64 yEnd = nLines * std::max(1, m_cyRow);
    if (rcClip.bottom() >= yEnd)
        pDC->fillRect(
            QRect(QPoint(rcClip.left(), ClampToInt(std::max<qint64>(rcClip.top(), yEnd))), rcClip.bottomRight()),
            background);
}

void CRowView::DrawLimitText(QPainter* pDC, int y)
{
    pDC->save();
    // On the screen the line is cleared first, as far as the right edge of the viewport in logical
    // coordinates, since the rows may be narrower than the window.
    if (!IsPrinting(pDC))
        pDC->fillRect(QRect(0, y, std::max(m_cxRow, viewport()->width() + GetScrollPosition().x()), m_cyRow),
                      GetBodyBackground());
    pDC->setPen(GetSysQColor(COLOR_WINDOWTEXT));
    pDC->drawText(QRect(0, y, INT_MAX / 2, std::max(m_cyRow, pDC->fontMetrics().height())),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, LoadResString(IDS_CANNOT_DRAW_MORE));
    pDC->restore();
}

// ---- Printing by whole rows.

BOOL CRowView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // Lets the print dialog offer the selection, but no range of pages.
    pInfo->m_dwFlags &= ~PD_NOSELECTION;
    pInfo->m_dwFlags |= PD_NOPAGENUMS;
    return DoPreparePrinting(this, pInfo);
}

void CRowView::OnBeginPrinting(QPainter* pDC, CPrintInfo* pInfo)
{
    MeasureRows(pDC);
    // At least one row a page, however small the paper.
    m_nRowsPerPage = std::max(1, pInfo->m_rectDraw.height() / std::max(1, m_cyRow));
    // The cap keeps the page count within the drawable rows plus the line of the notice. The
    // division below rounds up: 45 rows at 20 a page make (45 + 19) / 20 = 3 pages, and an empty
    // result still makes one.
    const qint64 nRows = std::min<qint64>(GetRowCount(), qint64(GetMaxDrawableRow()) + 1);
    pInfo->SetMaxPage(UINT(std::max<qint64>(1, (nRows + m_nRowsPerPage - 1) / m_nRowsPerPage)));
    pInfo->m_nCurPage = 1;
}

void CRowView::OnPrint(QPainter* pDC, CPrintInfo* pInfo)
{
    // With 20 rows a page, each 18 high, page 3 starts at 2 * 20 * 18 = 720. The painter moves up
    // by that much and the clip covers 720 to 1079, from which DrawItems works out rows 40 to 59.
    // The clip therefore chooses the rows of the page, not only its edges.
    const qint64 yPage = qint64(pInfo->m_nCurPage - 1) * m_nRowsPerPage * m_cyRow;
    pDC->translate(0, -double(yPage));
    pDC->setClipRect(QRect(0, ClampToInt(yPage), pInfo->m_rectDraw.width(), m_nRowsPerPage * m_cyRow));
    OnDraw(pDC);
}

void CRowView::OnEndPrinting(QPainter* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CRowView::OnFilePrint()
{
    RunPrintJob(*this, AfxGetAppPrinter());
}

void CRowView::OnFilePrintPreview()
{
    RunPrintPreview(*this, AfxGetAppPrinter(), this);
}

// ---- Geometry.

void CRowView::MeasureRows(QPainter* pDC)
{
    GetRowExtent(pDC, m_cxRow, m_cyRow, m_cxChar);
}

// RecalcScrollSizes needs the row sizes outside a paint event, when Qt allows no painter on the
// viewport, so they are measured on a one-pixel image instead.
void CRowView::MeasureOnClient()
{
    // A painter with the view's font stands for the client's device.
    QImage device(1, 1, QImage::Format_RGB32);
    QPainter dc(&device);
    dc.setFont(font());
    MeasureRows(&dc);
}

int CRowView::GetRowTop(int nRow) const
{
    return ClampToInt(qint64(nRow) * m_cyRow);
}

// The number of lines that fit the coordinate space, less one so that the bottom edge of the last
// line fits too. With the 16-bit limit, a header of 17 and rows of 20: (32767 - 17) / 20 - 1 =
// 1636, and 1636 * 20 + 17 = 32737 stays below the limit. Very high rows can bring it to -1, so
// callers that count lines clamp it at 0.
int CRowView::GetMaxDrawableRow() const
{
    const qint64 nLimit = m_bLargeCoords ? kLargeCoordLimit : kSmallCoordLimit;
    return int((nLimit - GetHeaderHeight()) / std::max(1, m_cyRow) - 1);
}

// With bPartial the rows that the rectangle touches, without it only those wholly inside. For rows
// of 20 and a rectangle from y 30 to 79, that is rows 1 to 3 or rows 2 to 3. Only the last row is
// held to the row count: nFirst can be negative or lie beyond nLast, which means no rows, so
// callers check it before they use it.
void CRowView::GetRowsInRect(const QRect& rcLogical, int& nFirst, int& nLast, BOOL bPartial) const
{
    if (m_cyRow <= 0) {
        nFirst = 0;
        nLast = -1;
        return;
    }
    const qint64 top = rcLogical.top();
    const qint64 bottom = qint64(rcLogical.top()) + rcLogical.height(); // one past the last pixel
    qint64 first, last;
    if (bPartial) {
        // FloorDiv rounds down below zero as well, so a y of -5 gives row -1, where plain division
        // would give row 0.
        first = FloorDiv(top, m_cyRow);
        last = FloorDiv(bottom - 1, m_cyRow);
    } else {
        first = FloorDiv(top + m_cyRow - 1, m_cyRow);
        last = FloorDiv(bottom - m_cyRow, m_cyRow);
    }
    last = std::min<qint64>(last, qint64(GetRowCount()) - 1);
    nFirst = ClampToInt(first);
    nLast = ClampToInt(last);
}

QRect CRowView::GetRowRect(int nRow) const
{
    // A row outside the result gives an empty rectangle, which adds nothing to the regions that
    // the callers build up.
    if (nRow < 0 || nRow >= GetRowCount())
        return QRect();
    const qint64 y = qint64(GetHeaderHeight()) + qint64(nRow) * m_cyRow - GetScrollPosition().y();
    return QRect(0, ClampToInt(y), viewport()->width(), m_cyRow);
}

QPoint CRowView::GetScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect CRowView::GetBodyRect() const
{
    const int cyHeader = GetHeaderHeight();
    return QRect(0, cyHeader, viewport()->width(), std::max(0, viewport()->height() - cyHeader));
}

QRect CRowView::GetBodyLogicalRect() const
{
    const QPoint scroll = GetScrollPosition();
    const QRect body = GetBodyRect();
    return QRect(scroll.x(), scroll.y(), body.width(), body.height());
}

// The inverse of LogicalToViewport. With a header of 20 and a scroll of 100, viewport y 50 becomes
// 50 - 20 + 100 = 130, and 130 + 20 - 100 leads back to 50.
QPoint CRowView::BodyToLogical(const QPoint& ptViewport) const
{
    const QPoint scroll = GetScrollPosition();
    return QPoint(ptViewport.x() + scroll.x(), ptViewport.y() - GetHeaderHeight() + scroll.y());
}

QRect CRowView::LogicalToViewport(const QRect& rcLogical) const
{
    const QPoint scroll = GetScrollPosition();
    return rcLogical.translated(-scroll.x(), GetHeaderHeight() - scroll.y());
}

// ---- Scrolling.

BOOL CRowView::RecalcScrollSizes()
{
    // The width is compared because a vertical bar that comes or goes changes it; the result tells
    // the caller that the client area became wider or narrower.
    const int cxBefore = viewport()->width();
    MeasureOnClient();
    const qint64 nRows = std::min<qint64>(GetRowCount(), std::max(0, GetMaxDrawableRow()));
    const int cyHeader = GetHeaderHeight();
    const QSize sizeTotal(m_cxRow, ClampToInt(nRows * m_cyRow + cyHeader));
    const int cyClient = viewport()->height();
    // A page is one row less than what fits, so that a row stays in sight as a link between two
    // pages: a client height of 205 with rows of 20 gives 20 * (10 - 1) = 180. It is never less
    // than one row.
    const int cyPage = m_cyRow > 0 ? std::max(m_cyRow, m_cyRow * (cyClient / m_cyRow - 1)) : 0;
    SetScrollSizes(sizeTotal, QSize(m_cxRow / 5, cyPage), QSize(m_cxRow / 20, m_cyRow));
    return viewport()->width() != cxBefore;
}

void CRowView::SetScrollSizes(const QSize& sizeTotal, const QSize& sizePage, const QSize& sizeLine)
{
    m_sizeTotal = sizeTotal;
    m_sizePage = sizePage;
    m_sizeLine = sizeLine;
    UpdateScrollBars();
}

void CRowView::UpdateScrollBars()
{
    // Switching a bar on or off can resize the viewport, which leads through resizeEvent, OnSize
    // and RecalcScrollSizes back to here. The inner call only leaves its sizes in the members and
    // returns.
    if (m_bInsideUpdate)
        return;
    m_bInsideUpdate = TRUE;
    // Which bars the sizes need, decided here so that the client size is
    // known at once (Qt would show and hide bars later by itself).
    const QSize avail = maximumViewportSize();
    const int cxBar = verticalScrollBar()->sizeHint().width();
    const int cyBar = horizontalScrollBar()->sizeHint().height();
    // Each bar takes room from the other direction. With 300 x 200 available and bars of 16,
    // content of 310 x 190 fits in height at first; it needs the horizontal bar, which leaves 184,
    // so the vertical bar is needed as well. No third test follows, since by then both are on.
    bool bVert = m_sizeTotal.height() > avail.height();
    const bool bHorz = m_sizeTotal.width() > avail.width() - (bVert ? cxBar : 0);
    if (bHorz && !bVert)
        bVert = m_sizeTotal.height() > avail.height() - cyBar;
    setVerticalScrollBarPolicy(bVert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(bHorz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QSize client = viewport()->size();
    // A view that is not visible may not have its final viewport size yet, so the client size is
    // worked out from the available room and the bars just chosen.
    if (!isVisible())
        client = QSize(avail.width() - (bVert ? cxBar : 0), avail.height() - (bHorz ? cyBar : 0));

    QScrollBar* pVert = verticalScrollBar();
    // setRange also pulls a position that now lies beyond the end back to the new maximum.
    pVert->setRange(0, std::max(0, m_sizeTotal.height() - client.height()));
    pVert->setPageStep(std::max(1, m_sizePage.height()));
    pVert->setSingleStep(std::max(1, m_sizeLine.height()));
    QScrollBar* pHorz = horizontalScrollBar();
    pHorz->setRange(0, std::max(0, m_sizeTotal.width() - client.width()));
    pHorz->setPageStep(std::max(1, m_sizePage.width()));
    pHorz->setSingleStep(std::max(1, m_sizeLine.width()));
    m_bInsideUpdate = FALSE;
}

void CRowView::ScrollBodyTo(int x, int y)
{
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void CRowView::scrollContentsBy(int dx, int dy)
{
    // Sideways the whole client area moves, header strip and its buttons
    // with it; up and down only the body below the band.
    if (dx != 0)
        viewport()->scroll(dx, 0);
    if (dy != 0)
        viewport()->scroll(0, dy, GetBodyRect());
}

// Scrolls no further than needed: a row above goes to the top edge, one below to the bottom edge.
// With a body of 100 and rows of 20 at scroll 0, row 7 gives 160 - 100 = 60. A y left at -1 means
// that the row is already wholly in view. The result is TRUE only when the position really moved,
// since the scroll bar may hold it back.
BOOL CRowView::EnsureRowVisible(int nRow)
{
    if (nRow < 0 || nRow >= GetMaxDrawableRow())
        return FALSE;
    const QRect body = GetBodyLogicalRect();
    int nFirst = 0, nLast = -1;
    GetRowsInRect(body, nFirst, nLast, FALSE);
    int y = -1;
    if (nRow < nFirst)
        y = GetRowTop(nRow);
    else if (nRow > nLast)
        y = std::max(0, GetRowTop(nRow + 1) - body.height());
    if (y < 0)
        return FALSE;
    const int yBefore = GetScrollPosition().y();
    ScrollBodyTo(body.x(), y);
    return GetScrollPosition().y() != yBefore;
}

// ---- The selection.

void CRowView::ResetSelection(int nRows, int nActive)
{
    m_pSelection->Reset(nRows, nActive);
}

BOOL CRowView::IsRowSelected(int nRow) const
{
    return m_pSelection->IsRowSelected(nRow);
}

void CRowView::ResetRows()
{
    ForgetThumbnailWaits();
    m_nKnownRowCount = GetRowCount();
    m_nAnchorRow = -1;
    ClearActiveRow();
    ResetSelection(m_nKnownRowCount, -1);
    OnUpdate(this, 0, nullptr);
}

// Gathers the rows into one region, so that they are painted in a single pass, and at once:
// repaint does not wait for the event loop as the update in InvalidateItem does.
void CRowView::RepaintRows(int nFirst, int nLast)
{
    QRegion region;
    for (int nRow = std::max(0, nFirst); nRow <= nLast; ++nRow)
        region += GetRowRect(nRow);
    region &= GetBodyRect();
    if (!region.isEmpty())
        viewport()->repaint(region);
}

void CRowView::InvalidateItem(int nItem)
{
    const QRect rc = GetItemRect(nItem) & GetBodyRect();
    if (!rc.isEmpty())
        viewport()->update(rc);
}

// ---- Thumbnails.

CThumbnailCache* CRowView::GetThumbnailCache() const
{
    CLumarionDoc* pDoc = GetDoc();
    return pDoc ? &pDoc->m_thumbnailCache : nullptr;
}

CLumarionDoc* CRowView::GetDoc() const
{
    return dynamic_cast<CLumarionDoc*>(GetDocument());
}

CWnd* CRowView::GetParentFrame() const
{
    return CFrameWnd::FromWidget(parentWidget());
}

QImage CRowView::ThumbnailFor(long nRecordID, const QByteArray& blob, int nItem)
{
    CThumbnailCache* pCache = GetThumbnailCache();
    if (!pCache)
        return QImage();
    // On a miss the caller gets a null image, and the record is noted with its item in
    // m_mapThumbnailWaits. OnThumbnailReady later invalidates that item. A record with an empty
    // blob has nothing to make a picture from, so no request is sent.
    QImage image = pCache->Lookup(nRecordID);
    if (!image.isNull() || blob.isEmpty())
        return image;
    pCache->AddListener(this);
    pCache->Request(nRecordID, blob);
    // Items scrolled out of view need no repaint when their picture arrives, so their entries can
    // go once the map has grown past 256.
    if (m_mapThumbnailWaits.size() > 256) {
        // Keep only the items still on the screen.
        const QRect body = GetBodyRect();
        for (auto it = m_mapThumbnailWaits.begin(); it != m_mapThumbnailWaits.end();)
            it = GetItemRect(it.value()).intersects(body) ? std::next(it) : m_mapThumbnailWaits.erase(it);
    }
    m_mapThumbnailWaits.insert(nRecordID, nItem);
    return image;
}

void CRowView::OnThumbnailReady(long nRecordID)
{
    // A record that is not waited for here is passed over, which also covers entries dropped when
    // the map was trimmed.
    auto it = m_mapThumbnailWaits.find(nRecordID);
    if (it == m_mapThumbnailWaits.end())
        return;
    InvalidateItem(it.value());
    m_mapThumbnailWaits.erase(it);
}

void CRowView::CaptureIfFocused()
{
    // Only a press has a release to hold; a key step captures nothing.
    if (m_bButtonDown)
        SetCapture();
    // Cleared so that one press captures at most once; key steps come through MarkActiveRow too.
    m_bButtonDown = FALSE;
}

void CRowView::FreezeDisplay()
{
    if (m_bFrozen)
        return;
    // grab paints the viewport, so the flag is set only afterwards; a paint that asked
    // DrawSnapshot in between would otherwise get an empty snapshot. Calls are not counted: a
    // second freeze keeps the first picture, and one UnfreezeDisplay ends it.
    m_bmpSnapshot = viewport()->grab();
    m_bFrozen = TRUE;
}

void CRowView::UnfreezeDisplay()
{
    if (!m_bFrozen)
        return;
    m_bmpSnapshot = QPixmap();
    m_bFrozen = FALSE;
    // What changed under the snapshot is shown now.
    viewport()->update();
}

// TRUE means that the snapshot was painted. It is a picture of the viewport, so the scroll offset
// in the painter is taken off for it.
BOOL CRowView::DrawSnapshot(QPainter* pDC)
{
    if (!m_bFrozen)
        return FALSE;
    pDC->save();
    pDC->resetTransform();
    pDC->drawPixmap(0, 0, m_bmpSnapshot);
    pDC->restore();
    return TRUE;
}

void CRowView::SelectWholeRow(int& nActiveRow, int nRow)
{
    // The upper bound leaves out the line that carries the notice. The active row is written
    // before the call, because MarkActiveRow asks GetActiveRow() how far to extend the selection.
    if (nRow >= 0 && nRow < std::min(GetRowCount(), GetMaxDrawableRow() - 1)) {
        nActiveRow = nRow;
        MarkActiveRow(nActiveRow);
    }
}

void CRowView::SelectAdjacentWholeRow(int& nActiveRow, BOOL bDown)
{
    const int nBefore = nActiveRow;
    if (bDown) {
        if (nActiveRow < std::min(GetRowCount() - 1, GetMaxDrawableRow() - 2))
            ++nActiveRow;
    } else if (nActiveRow > 0) {
        --nActiveRow;
    }
    if (nActiveRow != nBefore)
        MarkActiveRow(nActiveRow);
}

// Brings the row into view, marks it and settles the other rows. With Ctrl the row is flipped and
// the others stay. Otherwise an unselected row is marked and ExtendSelection applies Shift or
// clears the rest, while for a row already selected that step waits for OnLButtonUp.
void CRowView::MarkActiveRow(int nRow)
{
    if (nRow < 0)
        return;
    const int nCount = GetRowCount();
    // The byte array must have the size of the result before a row is marked, as Select refuses
    // rows outside it. The reset drops the former selection and leaves only the anchor row marked.
    if (nCount != m_nKnownRowCount) {
        RecalcScrollSizes();
        ResetSelection(nCount, m_nAnchorRow);
        m_nKnownRowCount = nCount;
    }
    SetSelectionRepaint(!EnsureRowVisible(nRow));

    CRowSelection& selection = GetSelection();
    if (m_bCtrlDown) {
        selection.Toggle(nRow);
        RepaintRows(nRow, nRow);
        SetSelectionRepaint(FALSE);
    } else {
        if (selection.IsRowSelected(nRow)) {
            // A press on a selected row keeps a multiple selection (for a
            // drag) until the button is released.
            CaptureIfFocused();
            SetSelectionRepaint(FALSE);
            return;
        }
        selection.Select(nRow, TRUE);
        RepaintRows(nRow, nRow);
        CaptureIfFocused();
    }
    ExtendSelection(GetActiveRow(), m_bShiftDown, m_bCtrlDown);
    SetSelectionRepaint(FALSE);
    NotifySelectionChanged();
}

// Settles every row except nItem, which the caller has dealt with, and reports each change through
// onChanged. With anchor 3, item 6, Shift, and rows 1, 4 and 6 selected, row 1 is cleared, rows 3
// and 5 are marked, and row 4 is not reported. With Ctrl neither the rows nor the anchor change.
BOOL CRowView::ApplyModifierRule(int nItem, BOOL bShift, BOOL bCtrl, int& nAnchor,
                                 const std::function<void(int)>& onChanged)
{
    if (bCtrl)
        return FALSE;
    CRowSelection& selection = GetSelection();
    const int nSize = selection.GetSize();
    BOOL bAnyChanged = FALSE;
    if (bShift) {
        // The anchor may lie below or above the item, and Shift leaves it in place, so that the
        // next Shift press spans from the same row. An anchor of -1 makes the range begin at row
        // 0.
        const int nLo = std::min(nAnchor, nItem);
        const int nHi = std::max(nAnchor, nItem);
        for (int i = 0; i < nSize; ++i)
            if (i != nItem && selection.Select(i, i >= nLo && i <= nHi)) {
                bAnyChanged = TRUE;
                onChanged(i);
            }
    } else {
        // The loop is skipped when no row but nItem can be selected: the count is then 1 with
        // nItem selected, or 0 without it.
        if (selection.GetSelectedCount() > (selection.IsRowSelected(nItem) ? 1 : 0))
            for (int i = 0; i < nSize; ++i)
                if (i != nItem && selection.Select(i, FALSE)) {
                    bAnyChanged = TRUE;
                    onChanged(i);
                }
        nAnchor = nItem;
    }
    return bAnyChanged;
}

void CRowView::ExtendSelection(int nRow, BOOL bShift, BOOL bCtrl)
{
    // Only the rows on the screen need repainting.
    int nVisFirst = 0, nVisLast = -1;
    // Rows outside the view change their state without adding to the region; they are drawn with
    // it when they scroll in.
    GetRowsInRect(GetBodyLogicalRect(), nVisFirst, nVisLast, TRUE);
    QRegion changed;
    const BOOL bAnyChanged = ApplyModifierRule(nRow, bShift, bCtrl, m_nAnchorRow, [&](int nChanged) {
        if (nChanged >= nVisFirst && nChanged <= nVisLast)
            changed += GetRowRect(nChanged);
    });
    if (bAnyChanged) {
        SetSelectionRepaint(TRUE);
        changed &= GetBodyRect();
        if (!changed.isEmpty())
            viewport()->repaint(changed);
    }
}

void CRowView::NotifySelectionChanged()
{
    CWnd* pFrame = GetParentFrame();
    const int nSingle = GetSelection().GetSingleSelectedRow();
    // The last parameter tells the two cases apart: 0 comes with a row number, 1 means that none
    // or several are selected. Without it, row 0 would look the same as no single row.
    if (nSingle >= 0)
        SendMessageTo(pFrame, UM_SHOW_RECORD_INFO, WPARAM(nSingle), 0);
    else
        SendMessageTo(pFrame, UM_SHOW_RECORD_INFO, 0, 1);
}

// ---- Input.

void CRowView::OnLButtonDown(UINT nFlags, const QPoint& point)
{
    // The modifiers are kept in members because OnLButtonUp applies those of the press, whatever
    // keys are held at the release.
    m_bShiftDown = (nFlags & MK_SHIFT) ? TRUE : FALSE;
    m_bCtrlDown = (nFlags & MK_CONTROL) ? TRUE : FALSE;
    m_bButtonDown = TRUE;
    int nFirst = 0, nLast = -1;
    // A rectangle of one pixel, taken with partial rows, gives the row under the pointer. Below
    // the last row nFirst exceeds the count and nothing is selected.
    GetRowsInRect(QRect(BodyToLogical(point), QSize(1, 1)), nFirst, nLast, TRUE);
    if (nFirst >= 0 && nFirst < GetRowCount())
        SelectRow(nFirst);
}

void CRowView::OnLButtonUp(UINT /*nFlags*/, const QPoint& /*point*/)
{
    // Finishes what MarkActiveRow put off. With rows 2 to 4 selected, a plain press on row 3 keeps
    // all three, and the release leaves only row 3. A Ctrl press takes no capture, so its release
    // ends here.
    if (!HasCapture())
        return;
    ReleaseCapture();
    SetSelectionRepaint(TRUE);
    ExtendSelection(GetActiveItem(), m_bShiftDown, m_bCtrlDown);
    SetSelectionRepaint(FALSE);
    NotifySelectionChanged();
}

void CRowView::OnLButtonDblClk(UINT /*nFlags*/, const QPoint& /*point*/) {}

void CRowView::OnRButtonDown(UINT /*nFlags*/, const QPoint& /*point*/) {}

void CRowView::OnMouseMove(UINT /*nFlags*/, const QPoint& /*point*/) {}

// The page keys and the left and right keys only scroll; Home, End, Up and Down move the active
// row. FALSE leaves the key to the base class.
BOOL CRowView::OnKeyDown(int nKey)
{
    const QRect body = GetBodyLogicalRect();
    switch (nKey) {
    case Qt::Key_PageUp:
        if (body.height() < m_sizeTotal.height())
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        if (body.height() < m_sizeTotal.height())
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_End:
        // Stops at the last row that can be drawn, one before the line of the notice. With no rows
        // the result is -1.
        SelectRow(std::min(GetRowCount() - 1, GetMaxDrawableRow() - 2));
        break;
    case Qt::Key_Home:
        SelectRow(0);
        break;
    case Qt::Key_Left:
        if (body.width() < m_sizeTotal.width())
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        if (body.width() < m_sizeTotal.width())
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        SelectAdjacentRow(FALSE);
        break;
    case Qt::Key_Down:
        SelectAdjacentRow(TRUE);
        break;
    default:
        return FALSE;
    }
    SetSelectionRepaint(FALSE);
    return TRUE;
}

void CRowView::OnSize(int /*cx*/, int cy)
{
    // Until the rows have been measured their height is 0, and the division below needs it.
    if (m_cyRow != 0) {
        const int cyTotal = m_sizeTotal.height();
        const QPoint scroll = GetScrollPosition();
        // A view grown taller near the end would show empty space, so it scrolls back to a row
        // boundary: total 1010, height 300 and rows of 20 give 20 * (710 / 20) = 700. This comes
        // before RecalcScrollSizes, whose new range would otherwise stop the position at 710, in
        // the middle of a row.
        if (cyTotal - scroll.y() < cy)
            ScrollBodyTo(scroll.x(), m_cyRow * ((std::max(cyTotal, cy) - cy) / m_cyRow));
    }
    RecalcScrollSizes();
}

void CRowView::paintEvent(QPaintEvent* e)
{
    QPainter painter(viewport());
    // The event's region is in viewport coordinates, so it is set before OnPrepareDC moves the
    // painter. DrawItems later reads this clip to draw only the rows that need it.
    painter.setClipRegion(e->region());
    OnPrepareDC(&painter, nullptr);
    OnDraw(&painter);
}

void CRowView::resizeEvent(QResizeEvent* /*e*/)
{
    OnSize(viewport()->width(), viewport()->height());
}

void CRowView::mousePressEvent(QMouseEvent* e)
{
    const QPoint point = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(MouseFlags(e), point);
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(MouseFlags(e), point);
}

void CRowView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(MouseFlags(e), e->position().toPoint());
}

void CRowView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonDblClk(MouseFlags(e), e->position().toPoint());
}

void CRowView::mouseMoveEvent(QMouseEvent* e)
{
    OnMouseMove(MouseFlags(e), e->position().toPoint());
}

void CRowView::keyPressEvent(QKeyEvent* e)
{
    if (!OnKeyDown(e->key()))
        QAbstractScrollArea::keyPressEvent(e);
}
