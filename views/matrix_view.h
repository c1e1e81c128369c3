#pragma once
// The thumbnail matrix of a catalogue window: the records of the current
// result as a grid of cards, one per record in the result's order. A card
// has a title tab with the record's number and title, the thumbnail,
// caption lines with the fields chosen for captions, optionally a line with
// the related application and its launch icon, and for sound and video
// records a play bar of four buttons that plays the file inside the card.
// Three size modes (0 large, 1 middle, 2 small) take their thumbnail edges
// from the catalogue's profile. The header band carries the matrix's column
// strip (CMatrixHeaderBar): the shown fields as sort columns.
//
// What makes it correct:
//   - Painting reads memory only. The records of the cells on the screen
//     (and a line on either side) are read through the join set into the
//     card store (matrix_cards.h) whenever what the screen shows may change
//     (scrolling, resizing, a new result, new settings), before anything
//     paints them. Thumbnails are decoded off the interface thread by the
//     document's thumbnail cache (data/thumbnail_cache.h) and drawn once
//     ready; a card whose thumbnail is not ready yet is drawn without it
//     and repainted when it arrives. A card whose record is not read yet
//     (it should not happen) is drawn as an empty frame and read right
//     after the paint.
//   - A record that cannot be read is drawn as an empty frame and reported
//     as the list reports it: after the present event, each error once for
//     a result. Its cell is not read again until it comes back near the
//     screen or the records change, so nothing keeps reading and painting.
//   - At most one video and one sound play at a time in the whole view.
//     m_bVideoOpen / m_bSoundOpen are set only after the file opened and
//     started; a file that cannot be opened beeps and is never shown as
//     playing.
//   - The video stops whenever its card may move or change: scrolling,
//     resizing, a new layout, sorting, a size-mode change, hiding. The sound
//     has no picture to keep in place and plays on across those, except
//     when the result is queried again (its card may then be another
//     record).
//   - Selection follows the cell grid (cel_view.h); the selection-only
//     repaint redraws a card's frame and title tab only.
//
// Messages to the catalogue window: UM_SHOW_RECORD_INFO (the row view),
// UM_OPEN_DETAIL, UM_DRAG_RECORDS_OVER, UM_DROP_RECORDS, UM_LAUNCH_REQUEST
// with the cell index as the row.
//
// Interface thread only.

#include "views/cel_view.h"
#include "views/column_header_bar.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStaticText>

#include <memory>

class CFxvid32;
class CLumarionDoc;
class CMatrixCards;
class CMCIObject;
struct MatrixCard;

class CMatrixView : public CCelView {
public:
    // nSizeMode: 0 large, 1 middle, 2 small.
    explicit CMatrixView(int nSizeMode = 0, QWidget* parent = nullptr);
    ~CMatrixView() override;
    // Dynamic creation: size mode 0.
    static CMatrixView* CreateObject();

    // ---- Called by the main record view.
    void SetThumbnailSizeMode(int nMode);
    int GetThumbnailSizeMode() const { return m_nSizeMode; }
    // The thumbnail settings from the document, and a new layout.
    void ApplyThumbnailSettings(BOOL bForce);
    void StopPlayingVideo();
    // Repaints the cards now (their records read again).
    void InvalidateBody(BOOL bErase);
    // Repaints the strip's label band.
    void InvalidateHeader();
    void RebuildHeader();

    // ---- The framework's view and the row view.
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, void* pHint) override;
    void OnDraw(QPainter* pDC) override;
    void RedrawAll() override;
    void ResetRows() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetSelectionRepaint(BOOL bSelectionOnly) override { m_bSelectionRepaint = bSelectionOnly; }
    BOOL IsSelectionRepaint() const override { return m_bSelectionRepaint; }
    void MoveColumn(int nFrom, int nTo) override;
    void ResetContents() override;
    int GetHeaderHeight() const override;
    void DrawHeaderBand(QPainter* pDC) override;

    // ---- The cell grid.
    void DrawRowBackground(QPainter* pDC, int nRow, int y) override;
    void RedrawCellState(QPainter* pDC, const QRect& rcLogical, int nCell, BOOL bSelected) override;
    void GetCellExtent(QPainter* pDC, int& cxCell, int& cyCell, int& cxChar, int& nCellsPerRow) override;
    int GetActiveCell() const override { return m_nActiveCell; }
    void SetActiveCell(int nCell) override { m_nActiveCell = nCell; }
    int GetCellCount() const override;
    void DrawCell(QPainter* pDC, int nCell, int x, int y, BOOL bSelected) override;
    void PrepareScroll() override;

    // ---- Playing in a card.
    // Stops the video playing in a card and restores the card's picture.
    void StopCellVideo();
    // Stops the sound playing for a card.
    void StopCellSound();
    // What a released play button (0 back, 1 play, 2 stop, 3 forward) does
    // on its cell.
    void PlayButton(int nCell, int nButton);
    // The edge of the current size mode.
    int GetEdge() const;
    // The video control; null until the view was initialised on an open
    // catalogue.
    CFxvid32* GetVideoControl() const { return m_wndVideo.get(); }
    // The card's top left on the viewport.
    QPoint GetCardOrigin(int nCell) const;

    // The members, in the order of the view's description.
    int m_nSizeMode = 0;
    CMatrixHeaderBar m_wndHeader;
    int m_nActiveCell = -1;
    BOOL m_bSelectionRepaint = FALSE;
    QRect m_rcLaunchIcon;
    BOOL m_bLaunchPressed = FALSE;
    int m_nLaunchCell = -1;
    QRect m_rcPlayBar;
    BOOL m_bPlayPressed = FALSE;
    int m_nPlayButton = -1;
    int m_nPlayCell = -1;
    BOOL m_bVideoOpen = FALSE;
    int m_nVideoCell = -1;
    BOOL m_bSoundOpen = FALSE;
    int m_nSoundCell = -1;
    long m_nMediaLength = 0;
    BOOL m_bCDTrack = FALSE;
    QImage m_bmpVideoBack;
    BOOL m_bPlacingVideo = FALSE;
    BOOL m_bRestoreVideoBack = FALSE;
    int m_cxMargin = 5;
    int m_cyMarginTop = 5;
    int m_cyMarginBottom = 5;
    int m_cyCaptionLine = 17;
    int m_cyAppLine = 18;
    int m_nCaptionLines = 1;
    BOOL m_bAppLine = TRUE;
    int m_nEdgeSmall = 80;
    int m_nEdgeMiddle = 140;
    int m_nEdgeLarge = 220;
    int m_nLabelLimit = 100;
    std::unique_ptr<CFxvid32> m_wndVideo;
    std::unique_ptr<CMCIObject> m_mci;
    QFont m_fontCell;

protected:
    void OnLButtonDown(UINT nFlags, const QPoint& point) override;
    void OnLButtonUp(UINT nFlags, const QPoint& point) override;
    void OnLButtonDblClk(UINT nFlags, const QPoint& point) override;
    void OnRButtonDown(UINT nFlags, const QPoint& point) override;
    void OnMouseMove(UINT nFlags, const QPoint& point) override;
    void OnSize(int cx, int cy) override;
    QColor GetBodyBackground() const override;

    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    BOOL IsDatabaseOpen() const;
    // The thumbnail settings from the document into the members.
    void ReadThumbnailSettings();
    // The video control, made once on an open catalogue.
    void CreateVideoControl();

    // ---- The card store (matrix_view_cards.cpp).
    // The cells the body shows now, partly shown ones included.
    void GetVisibleCells(int& nFirst, int& nLast) const;
    // Reads the records of the cells on the screen (and a line on either
    // side) that the store does not hold yet, and asks for their
    // thumbnails, the visible ones first.
    void LoadVisibleCards();
    // Forgets every card (their records changed) and reads the visible ones
    // again.
    void ReloadCards();
    // The card's picture at the size the current edge paints it, made once
    // from the decoded thumbnail; null while the thumbnail is not ready (it
    // is asked for, and the card repainted when it arrives).
    QImage CardPicture(const MatrixCard& card, int nCell);

    // ---- Painting (matrix_view_paint.cpp).
    // The frame and the title tab: what a change of the selection repaints.
    void DrawCardFrame(QPainter* pDC, const MatrixCard* pCard, int x, int y, BOOL bSelected);
    void DrawPlayBar(QPainter* pDC, int x, int y, int nPressed);
    // One caption line: the field's label tab (from the label limit on) and
    // its text; the related application's line ends in its launch icon.
    void DrawCaptionLine(QPainter* pDC, const QRect& rcLine, long nItemID, const QStaticText& text,
                         BOOL bIconPressed);
    // A field's label tab for lines of that height, at most cxMax wide.
    const QPixmap& LabelTab(long nItemID, int cyLine, int cxMax);
    // Repaints one part of a card (given relative to the card) now.
    void RepaintCardPart(int nCell, const QRect& rcPart);

    // ---- Mouse (matrix_view_input.cpp).
    // The cell under a point of the grid; -1 off the grid or any cell.
    int CellAt(const QPoint& ptClient) const;
    BOOL IsCellWhollyVisible(int nCell) const;
    // The play button under a point of a wholly visible sound or video
    // card; -1 when none.
    int PlayButtonAt(int nCell, const QPoint& ptClient) const;
    BOOL IsOnLaunchIcon(int nCell, const QPoint& ptClient) const;
    // The related application of a cell's record, started through the
    // catalogue window.
    void LaunchRelatedApp(int nCell);

    // ---- Playing (matrix_view_play.cpp).
    // Moves the join set to the cell's record; FALSE when there is none.
    BOOL MoveToCell(int nCell);
    // The join set's record's file as it can be opened now: its path moved
    // onto the mount that now holds its volume.
    QString ResolvedRecordPath();
    void PlayVideoButton(int nCell, int nButton);
    void PlaySoundButton(int nCell, int nButton);
    void StartCellVideo(int nCell);
    void StartCellSound(int nCell);
    // Stops what plays in other cards before a card starts playing.
    void StopOtherCards(int nCell);
    void OnSoundNotify(WPARAM wParam, LPARAM lParam);

    std::unique_ptr<CMatrixCards> m_pCards;
    QFont m_fontTitle;
    // The label tabs of the caption lines, by field and line height.
    QHash<qint64, QPixmap> m_mapLabelTabs;
    // A read of cards missing at a paint is posted.
    BOOL m_bLoadPosted = FALSE;
    // A held launch icon or play button is drawn pressed (the cursor is over
    // it).
    BOOL m_bLaunchShownPressed = FALSE;
    BOOL m_bPlayShownPressed = FALSE;
};
