/*
 * Splitters with fixed bars, each class cutting away more of the base behaviour. The first accepts
 * presses and moves without passing them to the base class, and lets the mouse through its bars.
 * The second adds narrow metrics and forwards only pane borders to the base drawing; the third
 * replaces the whole paint step.
 */
#include "app/plain_splitters.h"

#include "platform/core/syscolors.h"

#include <QMouseEvent>
#include <QPainter>

void CMySplitterWnd::OnBarMousePress(CSplitterBar*, QMouseEvent* e)
{
    // No drag can start.
    e->accept();
}

void CMySplitterWnd::OnBarMouseMove(CSplitterBar*, QMouseEvent* e)
{
    e->accept();
}

void CMySplitterWnd::SetupBar(CSplitterBar* pBar)
{
    pBar->setCursor(Qt::ArrowCursor);
    // A hairline bar grabs a few pixels of its panes for dragging; a bar
    // that cannot be dragged leaves those clicks to the panes.
    pBar->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// ------------------------------------------------------------------------

CNoBorderSplitter::CNoBorderSplitter(BOOL bDrawBorder)
    : m_bDrawBorder(bDrawBorder)
{
    m_cxSplitter = m_cySplitter = 4;
    m_cxBorderShare = m_cyBorderShare = 2;
    m_cxSplitterGap = m_cySplitterGap = 1;
    m_cxBorder = m_cyBorder = 2;
    ApplyBarMetrics();
}

void CNoBorderSplitter::OnDrawSplitter(QPainter* pDC, ESplitType nType, const QRect& rect)
{
    // A null painter is a request to repaint: the area is only invalidated, and nothing is drawn
    // now.
    if (!pDC) {
        update(rect);
        return;
    }
    if (nType == splitBorder && m_bDrawBorder)
        CMySplitterWnd::OnDrawSplitter(pDC, splitBorder, rect);
}

// ------------------------------------------------------------------------

CNoBorderSplitterEx::CNoBorderSplitterEx(BOOL bDrawBorder)
    : CNoBorderSplitter(bDrawBorder)
{
}

void CNoBorderSplitterEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const int fw = frameWidth();
    const QRect rcClient = GetClientRect().translated(fw, fw);
    const int t = rcClient.y();
    const int r = rcClient.x() + rcClient.width();
    const int b = t + rcClient.height();
    // For a client area at (2, 2) sized 100 by 50, r is 102 and b is 52: the face line stands at x
    // 100 from y 3, the highlight at x 101 from y 2, and both end at y 52.
    painter.fillRect(QRect(r - 2, t + 1, 1, b - t), GetSysQColor(COLOR_BTNFACE));
    painter.fillRect(QRect(r - 1, t, 1, b - t + 1), GetSysQColor(COLOR_BTNHIGHLIGHT));
}
