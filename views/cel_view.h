#pragma once
// The row view (row_view.h) as a grid of equal cells: one cell per record
// of the current result, laid left to right and top to bottom, a fixed
// number of cells per line. The thumbnail matrix derives from it and
// supplies the cell extent, the cell count, the active cell and the drawing.
//
// What changes from the row view:
//   - A "row" of the base is one line of cells: m_cxRow and m_cyRow hold the
//     cell width and height, GetRowCount() the number of lines,
//     m_nKnownRowCount the number of lines the selection was last sized for.
//   - The selection keeps one byte per cell (per record), so the list and the
//     grid share it unchanged. m_nAnchorCell is the anchor of Shift-extension.
//   - Cell n lies in line n / m_nCellsPerRow at column n % m_nCellsPerRow.
//     m_nCellsPerRow comes from GetCellExtent on every measuring (the client
//     width divided by the cell width, at least 1); a resize that changes
//     the number of lines makes the next selection step rebuild the
//     selection with only the anchor cell marked.
//   - Painting goes line by line: DrawRowBackground, then DrawCell for each
//     touched cell with the row view's colours. A change of a cell's
//     selection state repaints it at once through RedrawCellState, which
//     redraws only the marking (frame, title) in place.
//   - PrepareScroll is called before the view scrolls to bring a cell into
//     view (the matrix stops a playing video there).
//
// The cell-selection operations (SelectCell, SelectAdjacentCell, SelectRow,
// SelectAdjacentRow) follow the grid's rules here; a derived view supplies
// where its active cell is kept (GetActiveCell, SetActiveCell).
//
// Interface thread only.

#include "views/row_view.h"

#include <vector>

class CCelView : public CRowView {
public:
    explicit CCelView(QWidget* parent = nullptr);
    ~CCelView() override;

    // ---- Overrides of the row view.
    void OnInitialUpdate() override;
    BOOL RecalcScrollSizes() override;
    void ExtendSelection(int nCell, BOOL bShift, BOOL bCtrl) override;
    void ResetRows() override;
    // Cells are measured instead of rows.
    void MeasureRows(QPainter* pDC) override;
    // Number of lines: cells / cells per line, rounded up.
    int GetRowCount() const override;
    // The grid has no active row of its own.
    int GetActiveRow() const override { return 0; }
    int GetActiveItem() const override { return GetActiveCell(); }
    void ClearActiveRow() override { SetActiveCell(-1); }
    // Lines are drawn cell by cell; the row forms are not used.
    void GetRowExtent(QPainter* pDC, int& cxRow, int& cyRow, int& cxChar) override;
    void DrawRow(QPainter* pDC, int nRow, int y, BOOL bSelected) override;
    // The first cell of line nRow becomes active, then the selection step.
    void SelectRow(int nRow) override;
    // One line down or up.
    void SelectAdjacentRow(BOOL bDown) override;
    QRect GetItemRect(int nCell) const override { return GetCellRect(nCell); }

    // ---- The grid's own operations.

    // The selection step at a cell; bSelectionOnly is the selection-repaint
    // flag to use when no scrolling is needed.
    virtual void MarkActiveCell(int nCell, BOOL bSelectionOnly);
    virtual void MeasureCells(QPainter* pDC);
    // The cell's rectangle on the viewport.
    virtual QRect GetCellRect(int nCell) const;
    virtual int GetCellTop(int nCell) const;
    // First and last cell that a logical rectangle of the body shows.
    virtual void GetCellsInRect(const QRect& rcLogical, int& nFirst, int& nLast, BOOL bPartial) const;
    virtual int GetCellRow(int nCell) const;
    virtual int GetFirstCellOfRow(int nRow) const;
    virtual int GetLastCellOfRow(int nRow) const;
    virtual int GetMaxDrawableCell() const;
    // Paints what lies behind one line of cells.
    virtual void DrawRowBackground(QPainter* pDC, int nRow, int y) = 0;
    // Scrolls the cell's line wholly into view; TRUE when the view scrolled.
    virtual BOOL EnsureCellVisible(int nCell);
    // Repaints the selection marking of one cell in place (rcLogical is the
    // cell in the rows' logical coordinates).
    virtual void RedrawCellState(QPainter* pDC, const QRect& rcLogical, int nCell, BOOL bSelected) = 0;
    virtual void GetCellExtent(QPainter* pDC, int& cxCell, int& cyCell, int& cxChar, int& nCellsPerRow) = 0;
    virtual int GetActiveCell() const = 0;
    // Where the derived view keeps its active cell (-1 none).
    virtual void SetActiveCell(int nCell) = 0;
    // The number of cells (records).
    virtual int GetCellCount() const = 0;
    // Draws one cell with its top left at logical (x, y).
    virtual void DrawCell(QPainter* pDC, int nCell, int x, int y, BOOL bSelected) = 0;
    // Makes a cell the active one and applies the selection step.
    virtual void SelectCell(int nCell, BOOL bSelectionOnly);
    // Moves the active cell one to the right or left.
    virtual void SelectAdjacentCell(BOOL bRight);
    // Called just before the view scrolls to bring a cell into view.
    virtual void PrepareScroll() = 0;

    int GetCellsPerRow() const { return m_nCellsPerRow; }

    int m_nAnchorCell = -1;

protected:
    void OnLButtonDown(UINT nFlags, const QPoint& point) override;
    BOOL OnKeyDown(int nKey) override;
    void OnSize(int cx, int cy) override;
    void DrawItems(QPainter* pDC, const QRect& rcClip, BOOL bPrinting) override;

    // Repaints the marking of these cells at once (RedrawCellState); cells
    // off the screen are skipped.
    void RepaintCellStates(const std::vector<int>& cells);

    int m_nCellsPerRow = 1;

private:
    // While RepaintCellStates runs, painting redraws only these cells' marking.
    const std::vector<int>* m_pStateCells = nullptr;
};
