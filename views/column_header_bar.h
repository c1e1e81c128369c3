#pragma once
// The column header strip in the header band of a record view: one header
// cell per shown field of the catalogue in the document's display order,
// each with a thin ascending sort button along its top and a descending one
// along its bottom, a resize grip at its right edge, and a label that can be
// dragged onto another column to reorder them. The record list adds a
// row-number column ("No") whose two buttons show and hide the thumbnail
// column, and over the thumbnail column's header the animated link button.
// The thumbnail matrix uses CMatrixHeaderBar: equal columns that always fill
// the window, no row-number or thumbnail column, no resizing.
//
// The strip is no window. It is a member of its view, paints into the view's
// header band (Paint) and makes its buttons children of the view's client
// area. The view hands it its mouse presses, moves and releases in the band
// (BeginTrack, Track, EndTrack); the strip runs column sizing and dragging,
// with the tracking line and the drop marker drawn as overlays above the
// band, and tells the view what changed so the view can re-query.
//
// What makes it correct:
//   - The fields, labels, directions, widths and colours are the document's
//     (its shown and hidden SortItem lists and the profile members
//     m_bListThumb and m_nNoFieldWidth). The strip edits them in place and
//     keeps no copies of them except m_bThumbColumn and m_cxNoColumn, which it
//     writes back with every change; the document saves them when its
//     catalogue closes.
//   - m_lstEntries holds the columns in the document's shown order (the
//     row-number entry first in the list); every move of one is made to both.
//   - Rectangles are in the view's header coordinates: x scrolls with the
//     rows (logical), y is 0 .. m_cyHeight. Buttons are placed at x minus the
//     view's horizontal scroll position and move with the client area when it
//     scrolls sideways.
//   - Nothing divides by a column count of 0: with no shown field the strip
//     has no field columns and the matrix's column width is 0.
//
// Interface thread only.

#include "data/sort_item.h"
#include "platform/core/wintypes.h"

#include <QCursor>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class CAnimatedLinkButton;
class CLumarionDoc;
class CRowView;
class CSortHeaderButton;
class QPainter;
class QWidget;

// The row-number column's id (also the command that shows the thumbnail
// column; ID_SHOW_THUMBNAIL_COLUMN).
constexpr long HEADER_NO_COLUMN = 15000;
// HitTest results: the column id plus one of these.
constexpr UINT HEADER_HIT_LABEL = 0x10000;
constexpr UINT HEADER_HIT_SIZER = 0x20000;

struct HeaderColumnEntry {
    HeaderColumnEntry();
    ~HeaderColumnEntry();
    long m_nID = 0;  // field item id, or HEADER_NO_COLUMN
    QRect m_rcSizer; // the resize grip
    QRect m_rcLabel; // the label; empty for the row-number column
    std::unique_ptr<CSortHeaderButton> m_btnAscend;
    std::unique_ptr<CSortHeaderButton> m_btnDescend;
};

// What the end of a press in the band changed.
enum class HeaderTrackResult {
    None,          // nothing (no tracking, or a drop that changed nothing)
    ColumnResized, // a column's width: the view recomputes its scroll sizes
    ColumnMoved,   // the column order: the view re-queries and repaints rows
};

class CColumnHeaderBar {
public:
    CColumnHeaderBar();
    virtual ~CColumnHeaderBar();
    CColumnHeaderBar(const CColumnHeaderBar&) = delete;
    CColumnHeaderBar& operator=(const CColumnHeaderBar&) = delete;

    // Width kept free at the right when columns fill the window.
    virtual int GetReservedWidth() const { return 0; }
    // Builds the columns and buttons for the view's document; TRUE once the
    // strip is valid.
    virtual BOOL Create(CRowView* pView);
    // Paints the band (painter in header coordinates). Nothing while the
    // document has no open catalogue.
    virtual void Paint(QPainter* pDC);
    // Recomputes every rectangle from the current widths and moves the
    // buttons there.
    virtual void PlaceButtons(CRowView* pView);
    // Every column cx wide, the last one taking the rest (the matrix).
    virtual void FitColumns(int cx, CRowView* pView);
    virtual BOOL Rebuild(CRowView* pView);
    virtual BOOL Build(CRowView* pView);
    // Forgets the document's lists and frees the columns and their buttons.
    virtual void ClearColumns();

    // Sorting and the thumbnail column. SetSortState: for HEADER_NO_COLUMN
    // shows or hides the thumbnail column, for a field sets its direction.
    // FALSE when nothing changed (or no such column); the views re-query only
    // on TRUE.
    BOOL SetSortState(long nID, BOOL bAscending);
    // The direction of a field (the thumbnail column's state for
    // HEADER_NO_COLUMN); FALSE for an id without a column.
    BOOL GetSortState(long nID) const;
    // A sort button's command (10000-10029 ascending, 20000-20029
    // descending) applied; TRUE when the order changed.
    BOOL OnSortCommand(UINT nID);

    int GetTotalWidth() const;
    int GetColumnWidth(long nID) const;
    // "No" for the row-number column, else the field's label and colour;
    // empty and colour 0 for an id without a column.
    QString GetColumnLabel(long nID, COLORREF* pcrColor) const;

    // In header coordinates. A grip gives HEADER_HIT_SIZER + id with the
    // grip's rectangle, the smallest x it may be dragged to and the column's
    // index; a label HEADER_HIT_LABEL + id with its rectangle; else 0.
    UINT HitTest(const QPoint& pt, QRect* prc = nullptr, int* pxMin = nullptr, int* pnIndex = nullptr) const;
    // The first column whose label widened by 5 on each side holds the
    // point: its id, with that rectangle; 0 when none.
    UINT HitTestLabel(const QPoint& pt, QRect* prc = nullptr, int* pnIndex = nullptr) const;

    // A column's new width; FALSE for a field without a column.
    BOOL SetColumnWidth(long nID, int cx, CRowView* pView);
    // Ends a column drag: the source moves next to the target in the
    // document's list and here, and the document's other row views move it
    // too.
    void MoveColumnEntry(CRowView* pView);
    // The same move in this strip's columns only (another view moved it).
    void MoveEntry(CRowView* pView, long nFrom, long nTo);

    // Mouse in the band, points in the view's client coordinates. BeginTrack
    // starts sizing (on a grip, when the strip sizes) or dragging (on a
    // label) and answers TRUE; Track follows the mouse; EndTrack finishes.
    BOOL BeginTrack(CRowView* pView, const QPoint& ptClient);
    BOOL IsTracking() const { return m_nTrack != TrackMode::None; }
    void Track(CRowView* pView, const QPoint& ptClient);
    HeaderTrackResult EndTrack(CRowView* pView, const QPoint& ptClient);
    // The cursor over the band: the sizing cursor over a grip. TRUE when the
    // point is over a grip.
    BOOL UpdateCursor(CRowView* pView, const QPoint& ptClient);
    // Whether a grip starts sizing (the list) or does nothing (the matrix).
    virtual BOOL CanResizeColumns() const { return TRUE; }

    // The catalogue closed: nothing is drawn until the next Create; the
    // animated button is hidden.
    void Invalidate();
    BOOL IsValid() const { return m_bValid; }
    int GetHeight() const { return m_cyHeight; }
    const std::vector<std::unique_ptr<HeaderColumnEntry>>& GetEntries() const { return m_lstEntries; }
    CAnimatedLinkButton* GetBusyButton() const { return m_btnBusy.get(); }

    int m_nColumns = 0;
    int m_cyHeight = 29;
    BOOL m_bValid = FALSE;
    BOOL m_bThumbColumn = FALSE;
    QCursor m_hcurSize;
    QCursor m_hcurMove;
    int m_cxMinColumn = 30;
    int m_cxThumbColumn = 40;
    int m_cyButton = 7;
    int m_nButtonInset = 0;
    int m_cxNoColumn = 0;
    BOOL m_bBusyShown = FALSE;
    SortItemList* m_pShownItems = nullptr;
    SortItemList* m_pHiddenItems = nullptr;

protected:
    // The document of the view the strip was built for; null without one.
    CLumarionDoc* GetDoc() const;
    // The document's shown item with this id; null when none.
    SortItem* FindItem(long nID) const;
    int FindEntry(long nID) const;
    // Attaches the document's lists (and, in the list, its profile values).
    // FALSE when the document has no open catalogue.
    virtual BOOL AttachDocument(CRowView* pView);
    // Adds the field entries with their buttons, then lays them out.
    void AddFieldEntries(CRowView* pView, int xStart, int cxEqual, int xEnd);
    // Sets every entry's rectangles and moves its buttons there (shifted by
    // the view's horizontal scroll). Field widths are the items' own, or
    // cxEqual for every column when it is not negative, the last one then
    // reaching xEnd.
    void Layout(CRowView* pView, int xStart, int cxEqual, int xEnd);
    // Fills the band in light grey across the client and the rows; FALSE
    // (nothing painted) while the document has no open catalogue.
    BOOL PaintBand(QPainter* pDC);
    // Paints one header cell (15 pixels between the two buttons).
    void DrawHeaderCell(QPainter* pDC, const QRect& rcCell, long nID) const;
    // The client width the matrix fills.
    int GetFillWidth(CRowView* pView) const;

    CRowView* m_pView = nullptr;
    std::vector<std::unique_ptr<HeaderColumnEntry>> m_lstEntries;
    std::unique_ptr<CAnimatedLinkButton> m_btnBusy;

private:
    enum class TrackMode { None, Sizing, Dragging };
    // Shows or hides the animated button; hiding also stops it.
    void ShowBusyButton(BOOL bShow);
    void ShowTrackLine(CRowView* pView, int x);
    void ShowDropMarker(CRowView* pView, const QRect& rcMarker);
    void HideOverlays();

    // Drag state.
    TrackMode m_nTrack = TrackMode::None;
    long m_nSizeID = 0;
    int m_xSizeMin = 0;
    long m_nDragID = 0;
    QRect m_rcDragSource;
    int m_nDragIndex = -1;
    long m_nTargetID = 0;
    int m_nTargetIndex = -1;
    QRect m_rcTarget;
    BOOL m_bMarkerShown = FALSE;
    BOOL m_bOverSizer = FALSE;
    std::unique_ptr<QWidget> m_pTrackLine;
    std::unique_ptr<QWidget> m_pDropMarker;
};

// The matrix's strip: equal columns that fill the client width.
class CMatrixHeaderBar : public CColumnHeaderBar {
public:
    BOOL Create(CRowView* pView) override;
    void Paint(QPainter* pDC) override;
    void PlaceButtons(CRowView* pView) override;
    void FitColumns(int cx, CRowView* pView) override;
    BOOL Build(CRowView* pView) override;
    void ClearColumns() override;
    BOOL CanResizeColumns() const override { return FALSE; }

    // The width of one column (the same for all).
    int m_cxColumn = 0;

protected:
    BOOL AttachDocument(CRowView* pView) override;
};
