#pragma once
// The base of the record views: rows of one fixed height under a header
// band, scrolling, painting row by row with the selection highlight, and the
// mouse and keyboard rules of the selection. The record list derives from it
// directly, the thumbnail matrix through the cell grid (cel_view.h). The
// document reaches it only through CResultView (data/result_view.h).
//
// Rows are the records of the document's current result in their order; row
// n is the n-th record. A derived view supplies the row count, the active
// row, the row extent, the header height and the drawing of one row (the
// pure operations below).
//
// Coordinates. The viewport is the client area. Its top GetHeaderHeight()
// pixels are the header band: it scrolls horizontally with the rows but
// never vertically. Below it is the body. Two logical systems:
//   - header: x + scroll x, y as on the viewport (0 .. header height);
//   - rows:   x + scroll x, y - header height + scroll y, so logical y 0 is
//     the top of row 0 right under the band and row n starts at n * m_cyRow.
// OnPrepareDC gives a painter the scroll origin (-scroll x, -scroll y);
// OnDraw moves it down by the header height before it paints rows and moves
// it back afterwards. BodyToLogical and LogicalToViewport convert points and
// rectangles of the body. The scroll range covers min(row count,
// GetMaxDrawableRow()) rows plus the band; coordinates are 32-bit.
//
// Invariants a derived view may rely on:
//   - Painting never waits: the base reads only memory and runs no event
//     loop while it paints; DrawRow must not wait for anything either (no
//     event loop, no decoding).
//   - Every selection step (a click, a release, a key, a Ctrl toggle) ends in
//     NotifySelectionChanged, which reports the selection to the catalogue
//     window with UM_SHOW_RECORD_INFO (the single selected row, or "many or
//     none").
//   - The selection (views/row_selection.h) is one object shared with every
//     other row view; this view holds it for its whole life, so it is never
//     missing, and rows outside it read as not selected.
//   - Keyboard moves extend or toggle with the Shift and Ctrl states
//     recorded at the last left-button press, never with the keys held now.
//   - IsSelectionRepaint() is TRUE only while rows are repainted at once for
//     a change of their selection state; DrawRow may then skip what does not
//     depend on the selection (thumbnails, separators): the viewport paints
//     opaquely, so what it drew before stays under them.
//   - Rows at or beyond GetMaxDrawableRow() - 1 are never drawn or selected
//     through the keys; the text of IDS_CANNOT_DRAW_MORE stands where the
//     limit is reached.
//   - Thumbnails come from the document's cache (data/thumbnail_cache.h)
//     through ThumbnailFor: DrawRow or DrawCell draws what is decoded, or a
//     placeholder, and the item is repainted when its picture arrives. No
//     picture is ever decoded while painting.
//
// Printing: the base prints whole rows on the program's printer (the print
// dialog offers the selection, no page numbers; at least one row a page).
// The record views replace all four printing steps with their own pages.
//
// Mouse and keys arrive as Qt events and are handed to the virtual handlers
// OnLButtonDown, OnLButtonUp, OnMouseMove, OnKeyDown and OnSize; a derived
// view overrides them, handles its own areas (header strip, icons, drags)
// and calls the base for presses and releases on rows. A press that selects
// holds its release for the view (HasCapture); the base's release rule runs
// only then, so a release after a press elsewhere changes no selection.
//
// Interface thread only.

#include "data/result_view.h"
#include "data/thumbnail_cache.h"
#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"
#include "platform/docview/print_job.h"
#include "views/result_stamp.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>

class CLumarionDoc;
class CMenu;
class CRowSelection;
class QPainter;

// Mouse flags of the handlers (the modifier keys held at the event).
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

class CRowView : public QAbstractScrollArea,
                 public CView,
                 public CResultView,
                 public CPrintable,
                 public CThumbnailListener {
public:
    explicit CRowView(QWidget* parent = nullptr);
    ~CRowView() override;

    // ---- The framework's view.

    // Screen (pInfo null): the scroll origin, then MeasureRows. Printer: no
    // origin of its own, then MeasureRows on the printer.
    void OnPrepareDC(QPainter* pDC, CPrintInfo* pInfo = nullptr) override;
    // Sizes the selection for the current rows with the active row marked
    // and updates the view. Called again by the derived views when a
    // database was opened.
    void OnInitialUpdate() override;
    // Paints the header band (DrawHeaderBand) and the rows the clip box
    // touches. On the printer only the rows, without highlight.
    virtual void OnDraw(QPainter* pDC);
    // The rows changed as a whole (the default repaints everything).
    virtual void OnUpdate(CView* pSender, LPARAM lHint, void* pHint);
    void RedrawAll() override;

    // Base printing by whole rows; the record views replace all of it.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(QPainter* pDC, CPrintInfo* pInfo) override;
    void OnPrint(QPainter* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(QPainter* pDC, CPrintInfo* pInfo) override;
    // ID_FILE_PRINT and ID_FILE_PRINT_PREVIEW, on the program's printer.
    void OnFilePrint();
    void OnFilePrintPreview();

    // ---- The row view's own operations.

    // While TRUE a row repaint redraws only what the selection changes.
    virtual void SetSelectionRepaint(BOOL bSelectionOnly) = 0;
    virtual BOOL IsSelectionRepaint() const = 0;
    // Active row := -1.
    virtual void ClearActiveRow() = 0;
    // The selection step at a row, run after the active row changed (by
    // SelectRow, SelectAdjacentRow or a press).
    virtual void MarkActiveRow(int nRow);
    // GetRowExtent into m_cxRow, m_cyRow, m_cxChar.
    virtual void MeasureRows(QPainter* pDC);
    // Sets the scroll sizes; TRUE when the client width changed (a scroll bar
    // appeared or went).
    virtual BOOL RecalcScrollSizes();
    // The row's rectangle on the viewport (client width wide); empty for a
    // row below 0 or at or beyond the row count.
    virtual QRect GetRowRect(int nRow) const;
    virtual int GetRowTop(int nRow) const;
    // First and last row that a logical rectangle of the body shows, with or
    // without partly shown rows; last is capped at row count - 1 (and may lie
    // before first when the rectangle shows none).
    virtual void GetRowsInRect(const QRect& rcLogical, int& nFirst, int& nLast, BOOL bPartial) const;
    // The largest row index the coordinate space can hold.
    virtual int GetMaxDrawableRow() const;
    // The modifier rule around the anchor after a step at nRow.
    virtual void ExtendSelection(int nRow, BOOL bShift, BOOL bCtrl);
    // The item (row, or cell in the grid) that selection steps act on.
    virtual int GetActiveItem() const { return GetActiveRow(); }
    // After the result changed: no selection, no anchor, no active row.
    void ResetRows() override;
    // Tells the catalogue window about the selection: UM_SHOW_RECORD_INFO
    // with the row when exactly one is selected, else wParam 0, lParam 1.
    virtual void NotifySelectionChanged();

    // Row width and height and the font's average character width.
    virtual void GetRowExtent(QPainter* pDC, int& cxRow, int& cyRow, int& cxChar) = 0;
    virtual int GetActiveRow() const = 0;
    virtual int GetRowCount() const = 0;
    // Draws one row whose top is at logical y (the painter's brush, pen and
    // background are the row's colours on the screen).
    virtual void DrawRow(QPainter* pDC, int nRow, int y, BOOL bSelected) = 0;
    // Makes a row the active one and applies the selection step.
    virtual void SelectRow(int nRow) = 0;
    // Moves the active row by one.
    virtual void SelectAdjacentRow(BOOL bDown) = 0;
    // Height of the header band in pixels.
    virtual int GetHeaderHeight() const = 0;
    // Paints the header band (painter origin at the band's logical (0, 0)).
    // The default fills it with the button face.
    virtual void DrawHeaderBand(QPainter* pDC);

    // ---- Non-virtual operations.

    // A new selection of nRows bytes with only nActive marked (-1 none).
    void ResetSelection(int nRows, int nActive);
    BOOL IsRowSelected(int nRow) const;
    // The selection this view shares with the other row views.
    CRowSelection& GetSelection() const { return *m_pSelection; }
    // Scrolls vertically so that the row lies wholly in the body; TRUE when
    // the view scrolled.
    BOOL EnsureRowVisible(int nRow);
    // Sets both scroll positions; only the body moves vertically.
    void ScrollBodyTo(int x, int y);

    // Scroll state.
    QPoint GetScrollPosition() const;
    QSize GetTotalSize() const { return m_sizeTotal; }
    QSize GetPageSize() const { return m_sizePage; }
    QSize GetLineSize() const { return m_sizeLine; }
    // The body on the viewport and as a logical rectangle of the rows.
    QRect GetBodyRect() const;
    QRect GetBodyLogicalRect() const;
    QPoint BodyToLogical(const QPoint& ptViewport) const;
    QRect LogicalToViewport(const QRect& rcLogical) const;
    // Repaints these rows now.
    void RepaintRows(int nFirst, int nLast);
    // The viewport rectangle of one item (a row here, a cell in the grid).
    virtual QRect GetItemRect(int nItem) const { return GetRowRect(nItem); }
    // Asks for a repaint of one item when it is on the screen.
    void InvalidateItem(int nItem);
    // While a modal box is up over a changing result the view shows a
    // snapshot of what it showed and paints nothing else (DrawSnapshot);
    // UnfreezeDisplay drops it and paints the view again.
    void FreezeDisplay();
    void UnfreezeDisplay();
    BOOL IsFrozen() const { return m_bFrozen; }

    // ---- Thumbnails (the document's cache, data/thumbnail_cache.h).

    // The picture of a record's thumbnail blob for item nItem when it is
    // decoded; otherwise a null image, the decode is asked for and the item
    // is repainted when it arrives. For DrawRow and DrawCell: it only reads
    // memory and never waits.
    QImage ThumbnailFor(long nRecordID, const QByteArray& blob, int nItem);
    // The cache of the view's document; null without a catalogue document.
    CThumbnailCache* GetThumbnailCache() const;
    void OnThumbnailReady(long nRecordID) override;

    // The Shift and Ctrl states of the last left-button press.
    BOOL m_bShiftDown = FALSE;
    BOOL m_bCtrlDown = FALSE;
    // Anchor of Shift-extension; -1 none.
    int m_nAnchorRow = -1;
    // Painting from the snapshot (FreezeDisplay).
    BOOL m_bFrozen = FALSE;
    QPixmap m_bmpSnapshot;

protected:
    // Handlers of the window's input. Flags are MK_* of the event.
    virtual void OnLButtonDown(UINT nFlags, const QPoint& point);
    virtual void OnLButtonUp(UINT nFlags, const QPoint& point);
    virtual void OnLButtonDblClk(UINT nFlags, const QPoint& point);
    virtual void OnRButtonDown(UINT nFlags, const QPoint& point);
    virtual void OnMouseMove(UINT nFlags, const QPoint& point);
    // A key press; FALSE hands it to the window's default handling.
    virtual BOOL OnKeyDown(int nKey);
    virtual void OnSize(int cx, int cy);

    // Paints the body parts that no row covers (right of the rows, below the
    // last one) in this colour; the default is the window colour.
    virtual QColor GetBodyBackground() const;
    // The text colour of a row (the highlight text colour when selected).
    QColor GetRowTextColor(BOOL bSelected) const;

    // The mouse is held for this view until the coming release.
    void SetCapture() { m_bCaptured = TRUE; }
    void ReleaseCapture() { m_bCaptured = FALSE; }
    BOOL HasCapture() const { return m_bCaptured; }
    // Ends the press part of a selection step: when a press is in progress
    // (m_bButtonDown), its release is held for this view (HasCapture);
    // m_bButtonDown is cleared. A key step has no release to wait for.
    void CaptureIfFocused();
    // The modifier rule on the selection, for rows and cells alike: Ctrl
    // changes nothing; Shift makes exactly [anchor, nItem] selected (nItem
    // itself untouched); neither clears all but nItem and makes it the
    // anchor. onChanged is called for every item whose state changed. TRUE
    // when one did.
    BOOL ApplyModifierRule(int nItem, BOOL bShift, BOOL bCtrl, int& nAnchor,
                           const std::function<void(int)>& onChanged);
    // SelectRow and SelectAdjacentRow of a view whose items are whole rows
    // (the record list): the active row moves only within the rows the keys
    // may select (below min(row count, GetMaxDrawableRow() - 1)), then the
    // selection step runs at it.
    void SelectWholeRow(int& nActiveRow, int nRow);
    void SelectAdjacentWholeRow(int& nActiveRow, BOOL bDown);

    // Qt's events, handed to the handlers above.
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

    // The rows changed: no item waits for a thumbnail any more.
    void ForgetThumbnailWaits() { m_mapThumbnailWaits.clear(); }
    // MeasureRows on a painter with the view's font.
    void MeasureOnClient();
    // Sets the scroll sizes and the scroll bars for them.
    void SetScrollSizes(const QSize& sizeTotal, const QSize& sizePage, const QSize& sizeLine);
    // TRUE on a painter that draws on a printer (or its preview).
    static BOOL IsPrinting(const QPainter* pDC);
    // Paints the rows (the cells in the grid) that the clip box of the body
    // touches; the painter's origin is the top of row 0.
    virtual void DrawItems(QPainter* pDC, const QRect& rcClip, BOOL bPrinting);
    // The brush, pen and background of a row or cell on the screen.
    void SetItemColors(QPainter* pDC, BOOL bSelected) const;
    // Fills what no item covers: right of cxItems, below nLines rows.
    void FillUncovered(QPainter* pDC, const QRect& rcClip, int cxItems, qint64 nLines) const;
    // Paints the row at the coordinate limit: the text that nothing more can
    // be drawn, at (0, y).
    void DrawLimitText(QPainter* pDC, int y);
    // While frozen: paints the snapshot over the viewport and returns TRUE.
    BOOL DrawSnapshot(QPainter* pDC);

    // The catalogue document; null without one.
    CLumarionDoc* GetDoc() const;
    // The catalogue window the view reports to.
    CWnd* GetParentFrame() const;

    // ---- The record gestures of the list and the matrix
    // (row_view_records.cpp).

    // A press on an item that starts a selection step: where a record drag
    // would start from.
    void BeginRecordDrag(const QPoint& point);
    // A move while the press holds the mouse for this view: once the cursor
    // has left the 8 x 8 box around the press, the catalogue window is told
    // where the records are (UM_DRAG_RECORDS_OVER, screen point).
    void DragRecords(const QPoint& point);
    // The release of such a press offers the records to the catalogue
    // window (UM_DROP_RECORDS). TRUE when a target took them: the
    // application list, a tool list or the sound player (1 in the answer's
    // high word), or the group tree (anything in its low word, whose changes
    // are painted now); the release is then done.
    BOOL DropRecords(const QPoint& point);
    // A record's file (its stored path and [ID]) as it is found now: the
    // path moved onto the mount that now holds the record's volume.
    QString ResolveRecordFile(const QString& strPath, long nID) const;
    // Asks the catalogue window to start a record's related program with
    // the file as one argument, whatever it holds (UM_LAUNCH_REQUEST, for
    // item nItem of record kind nKind).
    void LaunchRecordFile(const QString& strProgram, const QString& strFile, int nItem, long nKind);
    // The 16 x 16 launch icon at rcIcon's top left: the left half of its
    // bitmap at rest, the right half while held.
    static void DrawLaunchIcon(QPainter* pDC, const QRect& rcIcon, BOOL bPressed);
    // A double-click on item nItem: the catalogue window opens the detail
    // window on it; presses that arrive meanwhile select nothing.
    void OpenRecordDetail(int nItem);
    // The record context menu at a viewport point, owned by the main window
    // so that its commands reach the active catalogue window through the
    // ordinary routing; a beep when there is no menu or it cannot be shown.
    void TrackRecordMenu(CMenu* pPopup, const QPoint& point);

    // ---- Records that cannot be read (row_view_records.cpp).

    // The result the view's records come from now; an empty stamp while the
    // document's join set is not open.
    ResultStamp GetResultStamp() const;
    // The engine's text of a record that could not be read. It is shown once
    // the present event is over (a box run inside a paint would paint the
    // view again under it, fail again and stack boxes), and each error once
    // for a result, however often its record is read again; while one waits
    // to be shown, others are dropped.
    void ReportReadError(const QString& strError);
    // A new result: its errors are new ones.
    void ForgetReadErrors();

    int m_cxRow = 0;
    int m_cyRow = 0;
    int m_cxChar = 0;
    int m_nKnownRowCount = 0;
    int m_nRowsPerPage = 0;
    BOOL m_bPainting = FALSE;
    BOOL m_bButtonDown = FALSE;
    BOOL m_bLargeCoords = TRUE;
    QPoint m_ptPress;           // the last left press on the items
    BOOL m_bDragStarted = FALSE;
    BOOL m_bOpening = FALSE;    // the detail window is being opened

private:
    // The scroll bars for the current sizes; nothing while already doing it.
    void UpdateScrollBars();

    std::shared_ptr<CRowSelection> m_pSelection;
    // Items drawn without their thumbnail, by record id; forgotten when the
    // rows change and pruned to the items on the screen.
    QHash<long, int> m_mapThumbnailWaits;
    QSize m_sizeTotal;
    QSize m_sizePage;
    QSize m_sizeLine;
    BOOL m_bCaptured = FALSE;
    BOOL m_bInsideUpdate = FALSE;
    // The read errors already shown, and for which result.
    ResultStamp m_stampReported;
    QStringList m_lstReportedErrors;
    BOOL m_bErrorPending = FALSE;
};
