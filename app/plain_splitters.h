#pragma once
// Splitters that the user cannot drag.
//
//   CMySplitterWnd        bars ignore the mouse and show the normal arrow.
//   CNoBorderSplitter     also draws no bars: panes one pixel apart, with a
//                         raised border around each pane when m_bDrawBorder.
//   CNoBorderSplitterEx   paints only a light edge along its right side
//                         (a button-face line beside a highlight line).

#include "app/splitter_wnd.h"

class CMySplitterWnd : public CSplitterWnd {
public:
    CMySplitterWnd() = default;

protected:
    void OnBarMousePress(CSplitterBar* pBar, QMouseEvent* e) override;
    void OnBarMouseMove(CSplitterBar* pBar, QMouseEvent* e) override;
    void SetupBar(CSplitterBar* pBar) override;
};

class CNoBorderSplitter : public CMySplitterWnd {
public:
    explicit CNoBorderSplitter(BOOL bDrawBorder);

    void OnDrawSplitter(QPainter* pDC, ESplitType nType, const QRect& rect) override;

    BOOL m_bDrawBorder;
};

class CNoBorderSplitterEx : public CNoBorderSplitter {
public:
    explicit CNoBorderSplitterEx(BOOL bDrawBorder);

protected:
    void paintEvent(QPaintEvent* e) override;
};
