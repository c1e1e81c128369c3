/*
 * Keeps the splitter bar within limits on two paths that share the virtual ClampTrackPoint: mouse
 * events are moved inside the limits before the base class handles them, and LimitPaneSize puts a
 * pane size through the same clamp. Derived classes therefore change the limits by overriding that
 * one method. Each RecalcLayout lets CSplitterWnd lay out first, then reads the resulting size and
 * reports it to the frame.
 */
#include "app/limit_splitters.h"

#include "res/messages.h"

#include <QMouseEvent>

int CLimitSplitterWnd::s_nLayoutPasses = 0;

CLimitSplitterWnd::CLimitSplitterWnd() = default;

int CLimitSplitterWnd::ShowFirstPane(BOOL bShow)
{
    m_bShowFirstPane = bShow;
    m_cxBorderShare = m_cyBorderShare = 0;
    if (bShow) {
        m_cxSplitter = m_cySplitter = 7;
        m_cxSplitterGap = m_cySplitterGap = 7;
        m_cxBorder = m_cyBorder = 2;
    } else {
        // Only the column values shrink, as the bar stands between two columns.
        m_cxSplitter = 1;
        m_cySplitter = 7;
        m_cxSplitterGap = m_bWideGap ? 3 : 1;
        m_cySplitterGap = 7;
        m_cxBorder = 1;
        m_cyBorder = 2;
    }
    ApplyBarMetrics();
    return 0;
}

void CLimitSplitterWnd::ReportPaneSize(int nSize)
{
    // The cast to CWnd* comes first because that base may lie at another address than this, and
    // the receiver gets only the raw value.
    SendMessageTo(GetParentFrame(), UM_SPLITTER_MOVED, WPARAM(nSize), reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
}

void CLimitSplitterWnd::RecalcLayout()
{
    if (!AllPanesCreated())
        return;
    CSplitterWnd::RecalcLayout();
    // Tested before the count goes up: the first two layouts see 0 and 1, the third sees 2 and
    // reports. A call that returned early is not counted.
    if (s_nLayoutPasses > 1) {
        int cxCur = 0;
        int cxMin = 0;
        GetColumnInfo(0, cxCur, cxMin);
        ReportPaneSize(cxCur);
    }
    if (s_nLayoutPasses < 2)
        ++s_nLayoutPasses;
}

QPoint CLimitSplitterWnd::ClampTrackPoint(const QPoint& pt) const
{
    const int w = GetClientRect().width();
    QPoint clamped = pt;
    if (clamped.x() < m_nMinWidth)
        clamped.setX(m_nMinWidth);
    // A width of 500 with m_nMinWidth 100 holds x to 100..400. Below 200 both limits cannot hold,
    // and this later test wins.
    if (clamped.x() > w - m_nMinWidth)
        clamped.setX(w - m_nMinWidth);
    return clamped;
}

int CLimitSplitterWnd::LimitPaneSize(int nIndex, int nSize) const
{
    // A hidden pane has size 0, which the clamp would otherwise raise to the minimum.
    if (nIndex != 0 || !m_bShowFirstPane)
        return nSize;
    // The bar's position in client coordinates is the first pane's far edge.
    const bool bRows = orientation() == Qt::Vertical;
    // Offset between pane sizes and client coordinates, added before the clamp and taken off after
    // it. With offset 0, width 500 and minimum 100, a size of 450 becomes 400.
    const int nOrigin = (bRows ? contentsRect().top() : contentsRect().left()) - frameWidth();
    const QPoint ptBar = bRows ? QPoint(0, nOrigin + nSize) : QPoint(nOrigin + nSize, 0);
    const QPoint ptLimited = ClampTrackPoint(ptBar);
    return (bRows ? ptLimited.y() : ptLimited.x()) - nOrigin;
}

void CLimitSplitterWnd::OnBarMouseMove(CSplitterBar* pBar, QMouseEvent* e)
{
    QMouseEvent clamped = MovedEvent(pBar, e, ClampTrackPoint(ClientPointOf(pBar, e)));
    CSplitterWnd::OnBarMouseMove(pBar, &clamped);
}

void CLimitSplitterWnd::OnBarMouseRelease(CSplitterBar* pBar, QMouseEvent* e)
{
    // The bar lands where the tracker was, inside the limits.
    if (e->button() == Qt::LeftButton && pBar->IsTracking())
        s_nLayoutPasses = 2;
    // The counter has to be set before the base class handles the release, so that a layout it
    // causes already reports.
    QMouseEvent clamped = MovedEvent(pBar, e, ClampTrackPoint(ClientPointOf(pBar, e)));
    CSplitterWnd::OnBarMouseRelease(pBar, &clamped);
}

// ------------------------------------------------------------------------

void CLimitSplitterWndEx::RecalcLayout()
{
    if (!AllPanesCreated())
        return;
    // Calls CSplitterWnd directly, since CLimitSplitterWnd's version would also report column 0
    // and advance the shared counter.
    CSplitterWnd::RecalcLayout();
    int cxCur = 0;
    int cxMin = 0;
    GetColumnInfo(1, cxCur, cxMin);
    ReportPaneSize(cxCur);
}

QPoint CLimitSplitterWndEx::ClampTrackPoint(const QPoint& pt) const
{
    const int w = GetClientRect().width();
    QPoint clamped = pt;
    // A width of 600 with m_nMinWidth 100 holds x to 300..500.
    if (clamped.x() < w / 2)
        clamped.setX(w / 2);
    if (clamped.x() > w - m_nMinWidth)
        clamped.setX(w - m_nMinWidth);
    return clamped;
}

// ------------------------------------------------------------------------

int CVerLimitSplitterWnd::ShowFirstPane(BOOL bShow)
{
    m_bShowFirstPane = bShow;
    m_cxBorderShare = m_cyBorderShare = 0;
    m_cxBorder = m_cyBorder = 2;
    if (bShow) {
        m_cxSplitter = m_cySplitter = 7;
        m_cxSplitterGap = m_cySplitterGap = 7;
    } else {
        m_cxSplitter = 7;
        m_cySplitter = 1;
        m_cxSplitterGap = 7;
        m_cySplitterGap = m_bWideRowGap ? 2 : 1;
    }
    ApplyBarMetrics();
    return 0;
}

void CVerLimitSplitterWnd::RecalcLayout()
{
    if (!AllPanesCreated())
        return;
    CSplitterWnd::RecalcLayout();
    int cyCur = 0;
    int cyMin = 0;
    GetRowInfo(1, cyCur, cyMin);
    ReportPaneSize(cyCur);
}

QPoint CVerLimitSplitterWnd::ClampTrackPoint(const QPoint& pt) const
{
    const int h = GetClientRect().height();
    QPoint clamped = pt;
    // A height of 400 keeps y at 200 or more; m_nMinWidth plays no part here.
    if (clamped.y() < h / 2)
        clamped.setY(h / 2);
    return clamped;
}
