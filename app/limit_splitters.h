#pragma once
// Splitters whose bar the user may drag only within limits, and which tell
// their frame the new pane size after every layout (UM_SPLITTER_MOVED, with
// the size in wParam and the splitter, as a CWnd*, in lParam).
//
//   CLimitSplitterWnd     1 x 2; the bar stays m_nMinWidth pixels away from
//                         both edges; reports the width of column 0, except
//                         in the program's first two layouts (counted over
//                         all its instances), which happen while the window
//                         is being built.
//   CLimitSplitterWndEx   1 x 2; column 1 gets at most half the width and at
//                         least m_nMinWidth; reports the width of column 1.
//   CVerLimitSplitterWnd  2 x 1; row 1 gets at most half the height;
//                         reports the height of row 1.
//
// The same limits hold in every layout while the limited pane is shown, so
// a size the window cannot hold (a saved one from a bigger screen, or a
// broken settings file) is shown, and reported, within them.
//
// ShowFirstPane shrinks the bar to a hairline while the owner has hidden
// the pane (and set its size to 0), and restores the ordinary bar when the
// pane is shown again.
//
// The first two layouts do not report; a drag by the user comes after the
// windows are built, so from the first drag on every layout reports.

#include "app/splitter_wnd.h"

class CLimitSplitterWnd : public CSplitterWnd {
public:
    CLimitSplitterWnd();

    // The frame calls this with FALSE when it hides the limited pane and
    // with TRUE when it shows it again. The result means nothing.
    virtual int ShowFirstPane(BOOL bShow);

    void RecalcLayout() override;

    int m_nMinWidth = 0;
    BOOL m_bShowFirstPane = TRUE;
    BOOL m_bWideGap = FALSE;

    // Layouts seen so far by all instances, counted up to 2.
    static int s_nLayoutPasses;

protected:
    // The mouse position (client coordinates) moved inside the drag limits.
    virtual QPoint ClampTrackPoint(const QPoint& pt) const;
    // Sends UM_SPLITTER_MOVED with nSize to the frame.
    void ReportPaneSize(int nSize);
    // The first pane's size held to the drag limits (the bar where a drag
    // inside them would leave it).
    int LimitPaneSize(int nIndex, int nSize) const override;

    void OnBarMouseMove(CSplitterBar* pBar, QMouseEvent* e) override;
    void OnBarMouseRelease(CSplitterBar* pBar, QMouseEvent* e) override;
};

class CLimitSplitterWndEx : public CLimitSplitterWnd {
public:
    CLimitSplitterWndEx() = default;
    void RecalcLayout() override;

protected:
    QPoint ClampTrackPoint(const QPoint& pt) const override;
};

class CVerLimitSplitterWnd : public CLimitSplitterWnd {
public:
    CVerLimitSplitterWnd() = default;
    int ShowFirstPane(BOOL bShow) override;
    void RecalcLayout() override;

    BOOL m_bWideRowGap = FALSE;

protected:
    QPoint ClampTrackPoint(const QPoint& pt) const override;
};
