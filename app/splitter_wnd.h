#pragma once
// The static splitter: a window cut into one row or one column of panes,
// with a bar between neighbouring panes that the user may drag.
//
// Sizes follow fixed rules rather than Qt's proportional sharing:
//   - every pane but the last gets its ideal size (none at all when the
//     ideal is below the pane's minimum), as far as room allows; the last
//     pane gets what is left;
//   - a subclass may hold a pane's size to limits of its own (LimitPaneSize),
//     whatever its ideal says;
//   - dragging a bar sets the ideal size of the pane before it;
//   - the layout is recalculated on every resize (not while minimised) and
//     whenever the owner calls RecalcLayout.
//
// The bar metrics are plain members that subclasses change and then apply
// with ApplyBarMetrics: the gap is the room between two panes, the border
// the room between the panes and the client edge, the splitter width the
// part of the gap painted as the bar.
//
// Painting goes through OnDrawSplitter, once for the border around each
// pane and once for each bar; subclasses change the look there. A bar is
// dragged with a tracker line; the mouse on a bar reaches the OnBar*
// handlers, which subclasses override to limit or forbid dragging.
//
// Panes are placed by their owner: CreateView puts a window into a pane,
// and a splitter created with another splitter as its parent takes the
// pane whose id it is given.
//
// Interface thread only.

#include "platform/core/winstyles.h"
#include "platform/core/wintypes.h"
#include "platform/msg/wnd.h"
#include "res/command_ids.h"

#include <QRect>
#include <QSize>
#include <QSplitter>
#include <QSplitterHandle>

#include <vector>

class QMouseEvent;
class QPainter;

// Pane ids are packed row by row with room for kPaneIdsPerRow columns:
// pane (row, col) has the id AFX_IDW_PANE_FIRST + kPaneIdsPerRow * row + col.
constexpr int kPaneIdsPerRow = 16;

// What OnDrawSplitter is asked to draw.
enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };

class CSplitterWnd;

// The bar between two panes. It paints nothing itself (the splitter paints
// under it) and hands its mouse events to the splitter.
class CSplitterBar : public QSplitterHandle {
public:
    CSplitterBar(Qt::Orientation orientation, CSplitterWnd* pSplitter);

    CSplitterWnd* GetSplitterWnd() const { return m_pSplitter; }
    // True between a press that started a drag and its release.
    bool IsTracking() const { return m_bTracking; }

    // The ordinary handling of the events, for the splitter's handlers.
    void DefaultMousePress(QMouseEvent* e);
    void DefaultMouseMove(QMouseEvent* e);
    void DefaultMouseRelease(QMouseEvent* e);

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    CSplitterWnd* m_pSplitter;
    bool m_bTracking = false;
};

class CSplitterWnd : public QSplitter, public CWnd {
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // Makes this a splitter of nRows x nCols panes (one of the two must be
    // 1) inside pParentWnd. When the parent is a splitter, this one becomes
    // that splitter's pane nID. Styles honoured: WS_VISIBLE (hidden without
    // it) and WS_BORDER (a one-pixel line around the client area).
    virtual BOOL CreateStatic(QWidget* pParentWnd, int nRows, int nCols,
                              DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_PANE_FIRST);
    // Puts pWnd (which the splitter then owns) into pane (row, col); sizeInit
    // gives the ideal width of its column and height of its row. FALSE when
    // the pane does not exist or already holds a window.
    virtual BOOL CreateView(int row, int col, QWidget* pWnd, QSize sizeInit);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    QWidget* GetPane(int row, int col) const;
    UINT IdFromRowCol(int row, int col) const;
    UINT GetDlgCtrlID() const { return m_nID; }

    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;

    // Lays the panes out from their ideal sizes (rules above). Does nothing
    // until every pane holds a window.
    virtual void RecalcLayout();

    // Draws one part of the splitter. A null painter asks for the part to be
    // repainted later instead. The default draws the classic look: a raised
    // two-line border around each pane and a button-face bar.
    virtual void OnDrawSplitter(QPainter* pDC, ESplitType nType, const QRect& rect);

    // The frame the splitter reports to: the one set with SetParentFrame,
    // else the nearest window of ours around the splitter that is not a
    // splitter itself.
    CWnd* GetParentFrame() const;
    void SetParentFrame(CWnd* pFrame) { m_pFrame = pFrame; }

    // The client rectangle (inside the border line), at the origin.
    QRect GetClientRect() const;

protected:
    // Sets the Qt layout from the bar metrics below and repaints.
    void ApplyBarMetrics();
    // True once every pane holds a window.
    bool AllPanesCreated() const;

    // The size pane nIndex (not the last) gets in a layout, from the size
    // its ideal and the room give it. The default keeps it.
    virtual int LimitPaneSize(int nIndex, int nSize) const;

    // Mouse events on a bar, in the bar's coordinates. The defaults drag the
    // bar (move: the tracker follows, release: the new size is applied).
    virtual void OnBarMousePress(CSplitterBar* pBar, QMouseEvent* e);
    virtual void OnBarMouseMove(CSplitterBar* pBar, QMouseEvent* e);
    virtual void OnBarMouseRelease(CSplitterBar* pBar, QMouseEvent* e);
    // Called for each new bar; the default leaves the split cursor.
    virtual void SetupBar(CSplitterBar* pBar);

    // Helpers for the handlers: the mouse position in client coordinates,
    // and a copy of e moved to a client point.
    QPoint ClientPointOf(CSplitterBar* pBar, const QMouseEvent* e) const;
    QMouseEvent MovedEvent(CSplitterBar* pBar, const QMouseEvent* e, const QPoint& ptClient) const;

    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

    // Bar metrics (pixels).
    int m_cxSplitter;
    int m_cySplitter;
    int m_cxBorderShare;
    int m_cyBorderShare;
    int m_cxSplitterGap;
    int m_cySplitterGap;
    int m_cxBorder;
    int m_cyBorder;

private:
    friend class CSplitterBar;

    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };

    bool IsHorizontal() const { return orientation() == Qt::Horizontal; }
    // Ideal, minimum and current sizes along the split.
    std::vector<CRowColInfo>& PaneInfo() { return IsHorizontal() ? m_colInfo : m_rowInfo; }
    const std::vector<CRowColInfo>& PaneInfo() const { return IsHorizontal() ? m_colInfo : m_rowInfo; }
    // The index of pane (row, col) along the split; -1 when out of range.
    int PaneIndex(int row, int col) const;
    BOOL AttachPane(int nIndex, QWidget* pWnd);
    void OnBarDragged(int pos, int index);
    void UpdateCrossSize();

    int m_nRows = 0;
    int m_nCols = 0;
    UINT m_nID = AFX_IDW_PANE_FIRST;
    CWnd* m_pFrame = nullptr;
    std::vector<CRowColInfo> m_rowInfo;
    std::vector<CRowColInfo> m_colInfo;
    std::vector<QWidget*> m_panes; // by pane index; null until created
};
