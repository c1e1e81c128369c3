// The cell grid's geometry, painting and selection rules. Cell positions are
// computed in 64 bits and clamped like the rows of the row view.

#include "views/cel_view.h"

#include "views/row_selection.h"
#include "views/view_coords.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

using viewcoords::ClampToInt;
using viewcoords::FloorDiv;

CCelView::CCelView(QWidget* parent) : CRowView(parent) {}

CCelView::~CCelView() = default;

// ---- Geometry.

void CCelView::MeasureRows(QPainter* pDC)
{
    MeasureCells(pDC);
}

void CCelView::MeasureCells(QPainter* pDC)
{
    // The cell's width and height go into the base's row members, so the base's line arithmetic
    // works on lines of cells.
    GetCellExtent(pDC, m_cxRow, m_cyRow, m_cxChar, m_nCellsPerRow);
    // Line and column computations divide by this count, so 0 from a derived view must not get
    // through.
    m_nCellsPerRow = std::max(1, m_nCellsPerRow);
}

void CCelView::GetRowExtent(QPainter* /*pDC*/, int& /*cxRow*/, int& /*cyRow*/, int& /*cxChar*/) {}

void CCelView::DrawRow(QPainter* /*pDC*/, int /*nRow*/, int /*y*/, BOOL /*bSelected*/) {}

int CCelView::GetRowCount() const
{
    // Rounds up: 10 cells at 4 per line give (10 + 3) / 4 = 3 lines. The sum is 64-bit so that it
    // cannot overflow near the int limit.
    const qint64 nCells = std::max(0, GetCellCount());
    return int((nCells + m_nCellsPerRow - 1) / m_nCellsPerRow);
}

int CCelView::GetCellTop(int nCell) const
{
    return ClampToInt(qint64(nCell / m_nCellsPerRow) * m_cyRow);
}

int CCelView::GetCellRow(int nCell) const
{
    // Derived from the clamped top, so the line agrees with the coordinate in use. Before the
    // first measuring the height may be 0, hence the test.
    return m_cyRow > 0 ? GetCellTop(nCell) / m_cyRow : 0;
}

int CCelView::GetFirstCellOfRow(int nRow) const
{
    return ClampToInt(qint64(nRow) * m_nCellsPerRow);
}

int CCelView::GetLastCellOfRow(int nRow) const
{
    return ClampToInt(std::min<qint64>(qint64(GetFirstCellOfRow(nRow)) + m_nCellsPerRow - 1,
                                       qint64(GetCellCount()) - 1));
}

int CCelView::GetMaxDrawableCell() const
{
    return ClampToInt(qint64(GetMaxDrawableRow()) * m_nCellsPerRow);
}

QRect CCelView::GetCellRect(int nCell) const
{
    if (nCell < 0)
        return QRect();
    const QRect rcLogical(m_cxRow * (nCell % m_nCellsPerRow), GetCellTop(nCell), m_cxRow, m_cyRow);
    return LogicalToViewport(rcLogical);
}

void CCelView::GetCellsInRect(const QRect& rcLogical, int& nFirst, int& nLast, BOOL bPartial) const
{
    // Without a cell size there is nothing to divide by; 0 and -1 form an empty range.
    if (m_cxRow <= 0 || m_cyRow <= 0) {
        nFirst = 0;
        nLast = -1;
        return;
    }
    const qint64 a = bPartial ? 0 : m_cyRow - 1;
    const qint64 b = bPartial ? 0 : m_cxRow - 1;
    const qint64 left = rcLogical.left();
    const qint64 top = rcLogical.top();
    const qint64 right = left + rcLogical.width(); // one past the last pixel
    const qint64 bottom = top + rcLogical.height();
    const qint64 nLastColumn = m_nCellsPerRow - 1;
    // The two results bound a run in reading order, not a block: over several lines the run also
    // takes in cells beside the rectangle. nFirst is not capped at the cell count, so callers must
    // check it or compare it with nLast.
    const qint64 first =
        FloorDiv(top + a, m_cyRow) * m_nCellsPerRow + std::min(FloorDiv(left + b, m_cxRow), nLastColumn);
    const qint64 lastLine = std::min<qint64>(FloorDiv(bottom - a - 1, m_cyRow), qint64(GetRowCount()) - 1);
    // A rectangle wider than the lines ends in the line's last column.
    const qint64 last = std::min(FloorDiv(right - b - 1, m_cxRow), nLastColumn) + lastLine * m_nCellsPerRow;
    nFirst = ClampToInt(first);
    nLast = ClampToInt(std::min<qint64>(last, qint64(GetCellCount()) - 1));
}

// ---- Scrolling.

BOOL CCelView::RecalcScrollSizes()
{
    // Setting the sizes can show or hide the vertical scroll bar, which changes the width the
    // cells per line were measured from. TRUE reports that.
    const int cxBefore = viewport()->width();
    MeasureOnClient();
    const qint64 nLines = std::min<qint64>(GetRowCount(), std::max(0, GetMaxDrawableRow()));
    const QSize sizeTotal(ClampToInt(qint64(m_nCellsPerRow) * m_cxRow),
                          ClampToInt(nLines * m_cyRow + GetHeaderHeight()));
    const int cyClient = viewport()->height();
    // A page is one line less than the whole lines in the client: 450 high with lines of 100
    // scrolls 300. It is at least one line.
    const int cyPage = m_cyRow > 0 ? std::max(m_cyRow, m_cyRow * (cyClient / m_cyRow - 1)) : 0;
    SetScrollSizes(sizeTotal, QSize(m_cxRow / 5, cyPage), QSize(m_cxRow / 20, m_cyRow));
    return viewport()->width() != cxBefore;
}

void CCelView::OnSize(int /*cx*/, int cy)
{
    // The new width can change the cells per line, and the line count below depends on that.
    MeasureOnClient();
    if (m_cyRow != 0) {
        const qint64 cyLines = std::min<qint64>(GetRowCount(), std::max(0, GetMaxDrawableRow())) * m_cyRow;
        const QPoint scroll = GetScrollPosition();
        // Fewer lines may leave a blank below the last one. With 1000 of lines, a client of 450
        // and a scroll of 700, only 300 remain, so the view goes back to 550 / 100 = 5 lines, or
        // 500.
        if (cyLines - scroll.y() < cy)
            ScrollBodyTo(scroll.x(), ClampToInt(m_cyRow * ((std::max<qint64>(cyLines, cy) - cy) / m_cyRow)));
    }
    RecalcScrollSizes();
}

BOOL CCelView::EnsureCellVisible(int nCell)
{
    if (nCell < 0 || GetCellRow(nCell) >= GetMaxDrawableRow())
        return FALSE;
    const QRect body = GetBodyLogicalRect();
    int nFirst = 0, nLast = -1;
    // Only whole cells count here, so a cell cut off at an edge is scrolled too. Upwards its top
    // meets the body's top, downwards its bottom meets the body's bottom.
    GetCellsInRect(body, nFirst, nLast, FALSE);
    int y = -1;
    if (nCell < nFirst)
        y = GetCellTop(nCell);
    else if (nCell > nLast)
        y = std::max(0, ClampToInt(qint64(GetCellTop(nCell)) + m_cyRow - body.height()));
    if (y < 0)
        return FALSE;
    const int yBefore = GetScrollPosition().y();
    ScrollBodyTo(body.x(), y);
    return GetScrollPosition().y() != yBefore;
}

// ---- Painting.

void CCelView::DrawItems(QPainter* pDC, const QRect& rcClip, BOOL bPrinting)
{
    const int nLines = GetRowCount();
    const int nMaxRow = GetMaxDrawableRow();
    if (!bPrinting && !m_pStateCells)
        FillUncovered(pDC, rcClip, ClampToInt(qint64(m_nCellsPerRow) * m_cxRow),
                      std::min<qint64>(nLines, std::max(0, nMaxRow)));
    if (nLines <= 0 || m_cxRow <= 0 || m_cyRow <= 0)
        return;

    if (m_pStateCells) {
        // Only the marking of the cells whose state changed.
        for (const int nCell : *m_pStateCells) {
            const QRect rc(m_cxRow * (nCell % m_nCellsPerRow), GetCellTop(nCell), m_cxRow, m_cyRow);
            if (rc.intersects(rcClip))
                RedrawCellState(pDC, rc, nCell, IsRowSelected(nCell));
        }
        return;
    }

    int nFirst = 0, nLast = -1;
    GetCellsInRect(rcClip, nFirst, nLast, TRUE);
    nFirst = std::max(0, nFirst);
    if (nLast < nFirst)
        return;
    const int nLineFirst = nFirst / m_nCellsPerRow;
    const int nLineLast = nLast / m_nCellsPerRow;
    for (int nLine = nLineFirst; nLine <= nLineLast; ++nLine) {
        const int y = GetRowTop(nLine);
        // The last drawable line carries the limit text instead of cells. SelectCell and SelectRow
        // stop before this line to match.
        if (nLine >= nMaxRow - 1) {
            DrawLimitText(pDC, y);
            break;
        }
        DrawRowBackground(pDC, nLine, y);
        const int nCellFrom = std::max(GetFirstCellOfRow(nLine), nFirst);
        const int nCellTo = std::min(GetLastCellOfRow(nLine), nLast);
        for (int nCell = nCellFrom; nCell <= nCellTo; ++nCell) {
            const int x = m_cxRow * (nCell % m_nCellsPerRow);
            const BOOL bSelected = IsRowSelected(nCell);
            if (bPrinting) {
                DrawCell(pDC, nCell, x, y, bSelected);
                continue;
            }
            // SetItemColors changes the painter, so its state is restored before the next cell.
            // Printing keeps the painter's own colours.
            pDC->save();
            SetItemColors(pDC, bSelected);
            DrawCell(pDC, nCell, x, y, bSelected);
            pDC->restore();
        }
    }
}

void CCelView::RepaintCellStates(const std::vector<int>& cells)
{
    QRegion region;
    for (const int nCell : cells)
        region += GetCellRect(nCell);
    region &= GetBodyRect();
    if (region.isEmpty())
        return;
    // The pointer borrows the caller's vector for the length of this call. repaint() paints before
    // it returns; update() would paint after the pointer is cleared and draw whole cells.
    m_pStateCells = &cells;
    viewport()->repaint(region);
    m_pStateCells = nullptr;
}

// ---- The selection.

void CCelView::OnInitialUpdate()
{
    ForgetThumbnailWaits();
    m_bLargeCoords = TRUE;
    // Measuring comes first, because GetRowCount divides by the cells per line it sets.
    MeasureOnClient();
    m_nAnchorCell = GetActiveCell();
    m_nKnownRowCount = GetRowCount();
    m_nAnchorRow = GetActiveCell();
    ResetSelection(GetCellCount(), m_nAnchorCell);
    OnUpdate(this, 0, nullptr);
}

void CCelView::ResetRows()
{
    ForgetThumbnailWaits();
    MeasureOnClient();
    m_nAnchorCell = -1;
    m_nKnownRowCount = GetRowCount();
    m_nAnchorRow = -1;
    // Clears the derived view's active cell through SetActiveCell(-1), so neither an anchor nor an
    // active cell survives from the old rows.
    ClearActiveRow();
    ResetSelection(GetCellCount(), -1);
    OnUpdate(this, 0, nullptr);
}

void CCelView::MarkActiveCell(int nCell, BOOL bSelectionOnly)
{
    if (nCell < 0)
        return;
    const int nLines = GetRowCount();
    if (nLines != m_nKnownRowCount) {
        RecalcScrollSizes();
        ResetSelection(GetCellCount(), m_nAnchorCell);
        m_nKnownRowCount = nLines;
    }
    int nFirst = 0, nLast = -1;
    GetCellsInRect(GetBodyLogicalRect(), nFirst, nLast, FALSE);
    BOOL bScrolled = FALSE;
    if (nCell < nFirst || nCell > nLast) {
        PrepareScroll();
        bScrolled = EnsureCellVisible(nCell);
        SetSelectionRepaint(FALSE);
    } else {
        SetSelectionRepaint(bSelectionOnly);
    }

    CRowSelection& selection = GetSelection();
    const std::vector<int> cells{nCell};
    // After a scroll redrawing the marking is enough; otherwise the whole cell is repainted.
    auto repaintCell = [&] {
        if (bScrolled)
            RepaintCellStates(cells);
        else
            viewport()->repaint(GetCellRect(nCell) & GetBodyRect());
    };
    if (m_bCtrlDown) {
        selection.Toggle(nCell);
        repaintCell();
    } else {
        if (selection.IsRowSelected(nCell)) {
            // A press on a selected cell keeps a multiple selection until
            // the button is released.
            CaptureIfFocused();
            SetSelectionRepaint(FALSE);
            // Leaves before ExtendSelection and NotifySelectionChanged, as the selection has not
            // changed.
            return;
        }
        selection.Select(nCell, TRUE);
        repaintCell();
        CaptureIfFocused();
    }
    // Reads the active cell back, so callers must set it before this step, as SelectCell and
    // SelectRow do.
    ExtendSelection(GetActiveCell(), m_bShiftDown, m_bCtrlDown);
    SetSelectionRepaint(FALSE);
    NotifySelectionChanged();
}

void CCelView::ExtendSelection(int nCell, BOOL bShift, BOOL bCtrl)
{
    int nVisFirst = 0, nVisLast = -1;
    GetCellsInRect(GetBodyLogicalRect(), nVisFirst, nVisLast, TRUE);
    std::vector<int> changed;
    // Changed cells are gathered first and repainted together once the rule has finished, so
    // painting reads their final state.
    ApplyModifierRule(nCell, bShift, bCtrl, m_nAnchorCell, [&](int nChanged) {
        if (nChanged >= nVisFirst && nChanged <= nVisLast)
            changed.push_back(nChanged);
    });
    RepaintCellStates(changed);
}

void CCelView::SelectCell(int nCell, BOOL bSelectionOnly)
{
    // With 1000 drawable lines of 4 cells the limit is 999 * 4 = 3996, the first cell of the limit
    // text's line.
    const qint64 nLimit = std::min<qint64>(qint64(GetMaxDrawableRow() - 1) * m_nCellsPerRow, GetCellCount());
    if (nCell < 0 || nCell >= nLimit)
        return;
    SetActiveCell(nCell);
    MarkActiveCell(nCell, bSelectionOnly);
    SetSelectionRepaint(FALSE);
}

void CCelView::SelectAdjacentCell(BOOL bRight)
{
    const int nActive = GetActiveCell();
    int nCell = nActive;
    if (bRight) {
        const qint64 nLimit =
            std::min<qint64>(qint64(GetMaxDrawableRow() - 2) * m_nCellsPerRow, qint64(GetCellCount()) - 1);
        if (nActive < nLimit)
            ++nCell;
    } else if (nActive > 0) {
        --nCell;
    }
    if (nCell != nActive)
        SelectCell(nCell, TRUE);
}

void CCelView::SelectRow(int nRow)
{
    const qint64 nCell = qint64(nRow) * m_nCellsPerRow;
    // Checked in 64 bits before the casts to int below, which therefore lose nothing.
    const qint64 nLimit = std::min<qint64>(qint64(GetMaxDrawableRow() - 1) * m_nCellsPerRow, GetCellCount());
    if (nRow < 0 || nCell >= nLimit)
        return;
    SetActiveCell(int(nCell));
    MarkActiveCell(int(nCell), TRUE);
    SetSelectionRepaint(FALSE);
}

void CCelView::SelectAdjacentRow(BOOL bDown)
{
    const int nActive = GetActiveCell();
    int nCell = nActive;
    if (bDown) {
        // The second bound makes sure that a cell exists directly below: with 10 cells at 4 per
        // line, cell 5 moves to 9 but cell 6 stays.
        const qint64 nLimit =
            std::min<qint64>(qint64(GetMaxDrawableRow() - m_nCellsPerRow - 1) * m_nCellsPerRow,
                             qint64(GetCellCount()) - m_nCellsPerRow);
        if (nActive < nLimit)
            nCell = nActive < 0 ? 0 : nActive + m_nCellsPerRow;
    } else if (nActive >= m_nCellsPerRow) {
        nCell = nActive - m_nCellsPerRow;
    }
    if (nCell == nActive)
        return;
    SetActiveCell(nCell);
    MarkActiveCell(nCell, TRUE);
    SetSelectionRepaint(FALSE);
}

// ---- Input.

void CCelView::OnLButtonDown(UINT nFlags, const QPoint& point)
{
    m_bShiftDown = (nFlags & MK_SHIFT) ? TRUE : FALSE;
    m_bCtrlDown = (nFlags & MK_CONTROL) ? TRUE : FALSE;
    m_bButtonDown = TRUE;
    int nFirst = 0, nLast = -1;
    // A one-pixel rectangle with partial cells yields the cell under the point in nFirst. A press
    // past the last cell gives an index at or above the count and is ignored.
    GetCellsInRect(QRect(BodyToLogical(point), QSize(1, 1)), nFirst, nLast, TRUE);
    if (nFirst >= 0 && nFirst < GetCellCount())
        SelectCell(nFirst, TRUE);
}

BOOL CCelView::OnKeyDown(int nKey)
{
    switch (nKey) {
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        SelectAdjacentRow(FALSE);
        return TRUE;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        SelectAdjacentRow(TRUE);
        return TRUE;
    case Qt::Key_Home:
        SelectCell(0, TRUE);
        return TRUE;
    case Qt::Key_End:
        // Goes to the first cell of the last line that shows cells. An empty grid gives a negative
        // cell, which SelectCell ignores.
        SelectCell(GetFirstCellOfRow(std::min(GetRowCount() - 1, GetMaxDrawableRow() - 2)), TRUE);
        return TRUE;
    case Qt::Key_Left:
        SelectAdjacentCell(FALSE);
        return TRUE;
    case Qt::Key_Right:
        SelectAdjacentCell(TRUE);
        return TRUE;
    default:
        return FALSE;
    }
}
