#pragma once
// The record list of a catalogue window: one row per record of the
// document's current result (its join set, in its order), one column per
// shown field in display order, a row-number column and, when chosen, a
// thumbnail column at the far left. The column header strip stands in the
// header band. The main record view keeps the list as its first tab and
// calls it directly.
//
// Besides showing records it starts three things, all by messages to the
// windows that act on them:
//   - a double-click opens the row's record in the detail window
//     (UM_OPEN_DETAIL to the active catalogue window);
//   - dragging rows reports the cursor and the drop point to the catalogue
//     window (UM_DRAG_RECORDS_OVER, UM_DROP_RECORDS), which offers groups,
//     the application list and the sound player as targets;
//   - a click on the launch icon of the related-application column asks the
//     catalogue window to start that application with the record's file
//     (UM_LAUNCH_REQUEST).
//
// How painting stays fast and never waits:
//   - Rows are read through the join set once and kept by row index
//     (lst_row_cache.h): before a paint draws anything, the rows it will
//     draw that are not held yet are read, their cell texts formatted and
//     laid out. Drawing then reads memory only; a repaint of a row (a
//     selection change, a thumbnail that arrived, an expose) reads nothing.
//     The rows held belong to one result; a new result, a sort, a column
//     change or InvalidateBody empties them.
//   - Thumbnails are decoded by the document's thumbnail cache on its own
//     threads; the list draws the ones that are ready, fitted to the
//     32 x 31 box once, and repaints a row when its picture arrives.
//   - A read that fails is reported after the paint (no message box runs
//     inside a paint), once for each error until the result changes; the
//     row stays partly drawn.
//
// Interface thread only.

#include "views/column_header_bar.h"
#include "views/lst_row_cache.h"
#include "views/row_view.h"

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class CJoinQuerySet;
class CLumarionDoc;

class CLstView : public CRowView {
public:
    explicit CLstView(QWidget* parent = nullptr);
    ~CLstView() override;

    // ---- Called by the main record view and the record commands.

    // Repaints the client area below the header band now.
    void InvalidateBody(BOOL bErase);
    // Repaints the labels of the header strip.
    void InvalidateHeader();
    // The shown columns changed: the strip is built again.
    void RebuildHeader();
    // ID_SHOW_THUMBNAIL_COLUMN and ID_HIDE_THUMBNAIL_COLUMN.
    void OnShowThumbnailColumn();
    void OnHideThumbnailColumn();
    // The sort buttons' commands: 10000-10029 ascending, 20000-20029
    // descending.
    void OnSortAscending(UINT nID);
    void OnSortDescending(UINT nID);

    CColumnHeaderBar& GetHeader() { return m_wndHeader; }

    // ---- The framework's view and the row view.

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, void* pHint) override;
    void OnDraw(QPainter* pDC) override;
    void RedrawAll() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetSelectionRepaint(BOOL bSelectionOnly) override { m_bSelectionRepaint = bSelectionOnly; }
    BOOL IsSelectionRepaint() const override { return m_bSelectionRepaint; }
    void ClearActiveRow() override { m_nActiveRow = -1; }
    void MoveColumn(int nFrom, int nTo) override;
    void ResetContents() override;
    void GetRowExtent(QPainter* pDC, int& cxRow, int& cyRow, int& cxChar) override;
    int GetActiveRow() const override { return m_nActiveRow; }
    int GetRowCount() const override;
    void DrawRow(QPainter* pDC, int nRow, int y, BOOL bSelected) override;
    void SelectRow(int nRow) override;
    void SelectAdjacentRow(BOOL bDown) override;
    int GetHeaderHeight() const override { return m_wndHeader.GetHeight(); }
    void DrawHeaderBand(QPainter* pDC) override;
    // What a row's arriving thumbnail repaints: its square in the thumbnail
    // column (the rest of the row stays as it is).
    QRect GetItemRect(int nRow) const override;

    // The size a picture of this size is drawn at in the thumbnail box: no
    // larger than 32 x 31 (a portrait picture at most 31 high, any other at
    // most 32 wide), proportions kept, a smaller one at its own size.
    static QSize FitThumbnailSize(const QSize& picture);
    // The picture at that size.
    static QImage FitThumbnail(const QImage& picture);

    QRect m_rcLaunchIcon; // x, y within the row, right and bottom of the launch icon
    BOOL m_bLaunchPressed = FALSE;
    int m_nLaunchRow = -1;
    int m_nActiveRow = -1;
    BOOL m_bSelectionRepaint = FALSE;
    QFont m_fontRow;

protected:
    void OnLButtonDown(UINT nFlags, const QPoint& point) override;
    void OnLButtonUp(UINT nFlags, const QPoint& point) override;
    void OnLButtonDblClk(UINT nFlags, const QPoint& point) override;
    void OnRButtonDown(UINT nFlags, const QPoint& point) override;
    void OnMouseMove(UINT nFlags, const QPoint& point) override;
    QColor GetBodyBackground() const override;
    void DrawItems(QPainter* pDC, const QRect& rcClip, BOOL bPrinting) override;

private:
    // A field's text stands between x + 5 and x + width - 10 of its column.
    static constexpr int kCellInsetLeft = 5;
    static constexpr int kCellInsetRight = 10;

    // The document's join set while it is open; null otherwise.
    CJoinQuerySet* GetJoinSet() const;
    // Builds the header strip for the document's columns, each date column
    // first widened to hold a whole date in the row font.
    void BuildHeader(BOOL bCreate);
    // The width a date column needs: the widest date in the row font
    // between the cell's insets.
    int GetDateColumnWidth();
    void SetThumbnailColumn(BOOL bShow);

    // ---- Rows (lst_view_rows.cpp).

    // Reads the rows of [nFirst, nLast] that are not held yet.
    void PrepareRows(int nFirst, int nLast);
    // One row through the join set; FALSE (reported) when the engine fails.
    BOOL ReadRow(int nRow, LstRow& row);
    void ForgetRows();

    // ---- Drawing (lst_view_draw.cpp).

    BOOL IsThumbColumnShown() const { return m_wndHeader.m_bThumbColumn; }
    int GetThumbWidth() const { return IsThumbColumnShown() ? m_wndHeader.m_cxThumbColumn : 0; }
    void DrawRowBackground(QPainter* pDC, int y, int cyBack, BOOL bSelected);
    void DrawNumberCell(QPainter* pDC, const LstText& number, int y);
    void DrawCells(QPainter* pDC, const LstRow& row, int nRow, int y, BOOL bSelected);
    // The row-number cell's background for the current widths, made once.
    const QPixmap& NumberCellPixmap();
    // The launch icon of a row in the rows' logical coordinates; empty while
    // the related-application column is not shown.
    QRect LaunchIconRect(int nRow) const;
    // Repaints the launch icon of a row now.
    void RepaintLaunchIcon(int nRow);

    // ---- Input (lst_view_input.cpp).

    // The row under a client point in the rows; -1 in the header band,
    // below the last row or below the client area.
    int RowAtPoint(const QPoint& point) const;
    void LaunchRelatedApplication(int nRow);

    CColumnHeaderBar m_wndHeader;
    CLstRowCache m_rows;
    CLstTextCache m_texts;
    QPixmap m_pmNumberCell;
    QSize m_sizeNumberCell;
    BOOL m_bLaunchShownPressed = FALSE;
    QRect m_rcDrawClip;             // while rows are drawn: the clip box in their coordinates
};
