#include "media/zoom_base.h"

#include "media/classic_scroll_bar.h"
#include "media/zoom_math.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// What keeps this file right: m_sizeTotalDev is the only total size, and
// m_sizeClient (in UpdateBars) the only client size; both change only in
// UpdateBars' callers, which lay the bars out before anything reads them.
// Every conversion between logical and client coordinates goes through
// ViewportOrigin, so painting, hit testing and centring agree.

namespace {

// A rectangle smaller than this (in client pixels, both ways) is a click:
// it zooms in one step instead.
constexpr int kMinZoomRectangle = 20;

int Truncate(double value)
{
    return int(std::trunc(value));
}

} // namespace

CZoomBase::CZoomBase(QWidget* pParent)
    : QAbstractScrollArea(pParent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBar(new CClassicScrollBar(Qt::Horizontal));
    setVerticalScrollBar(new CClassicScrollBar(Qt::Vertical));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CZoomBase::~CZoomBase() = default;

QSize CZoomBase::GetTrueClientSize() const
{
    const QRect rc = contentsRect();
    return QSize(std::max(0, rc.width()), std::max(0, rc.height()));
}

QPoint CZoomBase::GetScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CZoomBase::SetScrollBarsShown(BOOL bShown)
{
    if (m_bBarsShown == bShown)
        return;
    m_bBarsShown = bShown;
    UpdateBars();
}

void CZoomBase::UpdateBars()
{
    // Laying the bars out resizes the viewport, which comes back here as a
    // resize; the outer call finishes the work.
    if (m_bLayingOutBars)
        return;
    const LayingOutGuard guard(&m_bLayingOutBars);
    const QSize avail = GetTrueClientSize();
    const int nBarWidth = verticalScrollBar()->sizeHint().width();
    const int nBarHeight = horizontalScrollBar()->sizeHint().height();
    bool bNeedH = false;
    bool bNeedV = false;
    if (m_bBarsShown) {
        // One bar can make the other necessary; two rounds settle it.
        for (int i = 0; i < 2; ++i) {
            bNeedH = m_sizeTotalDev.width() > avail.width() - (bNeedV ? nBarWidth : 0);
            bNeedV = m_sizeTotalDev.height() > avail.height() - (bNeedH ? nBarHeight : 0);
        }
    }
    const QSize estimate(std::max(0, avail.width() - (bNeedV ? nBarWidth : 0)),
                         std::max(0, avail.height() - (bNeedH ? nBarHeight : 0)));
    // Setting a policy lays the bars out again even when it is the same.
    const Qt::ScrollBarPolicy policyH = bNeedH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy policyV = bNeedV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != policyH)
        setHorizontalScrollBarPolicy(policyH);
    if (verticalScrollBarPolicy() != policyV)
        setVerticalScrollBarPolicy(policyV);
    // A shown view has laid its bars out by now; its viewport is the truth.
    m_sizeClient = isVisible() ? viewport()->size() : estimate;
    const QSize client = m_sizeClient;

    QScrollBar* pH = horizontalScrollBar();
    QScrollBar* pV = verticalScrollBar();
    pH->setRange(0, std::max(0, m_sizeTotalDev.width() - client.width()));
    pV->setRange(0, std::max(0, m_sizeTotalDev.height() - client.height()));
    // The bars' thumbs show the visible part; a line is the view's line.
    pH->setPageStep(std::max(1, client.width()));
    pV->setPageStep(std::max(1, client.height()));
    pH->setSingleStep(std::max(1, m_sizeLineDev.width()));
    pV->setSingleStep(std::max(1, m_sizeLineDev.height()));
    viewport()->update();
}

void CZoomBase::RecalcScrollSizes()
{
    // A size not given (or given upside down) counts as its magnitude;
    // an empty one as zero.
    QSize page(std::abs(m_sizeOrigPage.width()), std::abs(m_sizeOrigPage.height()));
    QSize line(std::abs(m_sizeOrigLine.width()), std::abs(m_sizeOrigLine.height()));
    if (!m_sizeOrigPage.isValid())
        page = QSize(0, 0);
    if (!m_sizeOrigLine.isValid())
        line = QSize(0, 0);
    if (page.width() == 0)
        page.setWidth(m_sizeTotalDev.width() / 10);
    if (page.height() == 0)
        page.setHeight(m_sizeTotalDev.height() / 10);
    if (line.width() == 0)
        line.setWidth(page.width() / 10);
    if (line.height() == 0)
        line.setHeight(page.height() / 10);
    m_sizePageDev = page;
    m_sizeLineDev = line;
    UpdateBars();
}

void CZoomBase::SetImageSize(int cx, int cy, QSize sizePage, QSize sizeLine)
{
    const ZoomingGuard zooming(this);
    m_sizeOrigTotal = QSize(cx, cy);
    m_sizeOrigPage = sizePage;
    m_sizeOrigLine = sizeLine;
    m_sizeTotalDev = QSize(cx, cy);
    RecalcScrollSizes();
    OnZoomChanged();
}

QPoint CZoomBase::ViewportOrigin() const
{
    QPoint origin = -GetScrollPosition();
    if (m_sizeTotalDev.width() < m_sizeClient.width())
        origin.setX((m_sizeClient.width() - m_sizeTotalDev.width()) / 2);
    if (m_sizeTotalDev.height() < m_sizeClient.height())
        origin.setY((m_sizeClient.height() - m_sizeTotalDev.height()) / 2);
    return origin;
}

void CZoomBase::OnPrepareDC(QPainter* pDC) const
{
    pDC->translate(ViewportOrigin());
}

void CZoomBase::ClientToLogical(QPoint* pPoints, int nCount) const
{
    const QPoint origin = ViewportOrigin();
    for (int i = 0; i < nCount; ++i)
        pPoints[i] -= origin;
}

void CZoomBase::LogicalToClient(QPoint* pPoints, int nCount) const
{
    const QPoint origin = ViewportOrigin();
    for (int i = 0; i < nCount; ++i)
        pPoints[i] += origin;
}

QPoint CZoomBase::GetClientCentre() const
{
    QPoint centre(m_sizeClient.width() / 2, m_sizeClient.height() / 2);
    ClientToLogical(&centre, 1);
    return centre;
}

void CZoomBase::ScrollToPosition(QPoint ptDevice)
{
    // The bars keep the position within their range.
    horizontalScrollBar()->setValue(ptDevice.x());
    verticalScrollBar()->setValue(ptDevice.y());
}

void CZoomBase::ScrollToCentre(QPoint ptLogical)
{
    QPoint pt = ptLogical;
    LogicalToClient(&pt, 1);
    pt += GetScrollPosition();
    ScrollToPosition(QPoint(pt.x() - m_sizeClient.width() / 2, pt.y() - m_sizeClient.height() / 2));
}

void CZoomBase::ApplyZoomFactor(float fFactor)
{
    m_fZoom = fFactor;
    m_sizeTotalDev = QSize(Truncate(double(m_sizeOrigTotal.width()) * double(fFactor)),
                           Truncate(double(m_sizeOrigTotal.height()) * double(fFactor)));
    RecalcScrollSizes();
}

BOOL CZoomBase::SetZoomStep(const QPoint* pCentre, int nStep)
{
    const ZoomingGuard zooming(this);
    const float fOld = m_fZoom;
    const QPoint ptCentre = pCentre ? *pCentre : GetClientCentre();
    m_nZoomStep = std::clamp(nStep, kMinZoomStep, kMaxZoomStep);
    const float fNew = std::clamp(ZoomFactorOfStep(m_nZoomStep), kMinZoomFactor, kMaxZoomFactor);
    ApplyZoomFactor(fNew);
    const double ratio = fOld > 0.0f ? double(fNew) / double(fOld) : 1.0;
    ScrollToCentre(QPoint(Truncate(ptCentre.x() * ratio), Truncate(ptCentre.y() * ratio)));
    OnZoomChanged();
    return TRUE;
}

BOOL CZoomBase::ZoomInSteps(const QPoint* pCentre, int n)
{
    return SetZoomStep(pCentre, std::min(m_nZoomStep + n, kMaxZoomStep));
}

BOOL CZoomBase::ZoomOutSteps(const QPoint* pCentre, int n)
{
    return SetZoomStep(pCentre, std::max(m_nZoomStep - n, kMinZoomStep));
}

BOOL CZoomBase::ZoomToRectangle(QRect rcLogical)
{
    // The corners in order (QRect::normalized would shift them by one).
    const int left = std::min(rcLogical.left(), rcLogical.right());
    const int right = std::max(rcLogical.left(), rcLogical.right());
    const int top = std::min(rcLogical.top(), rcLogical.bottom());
    const int bottom = std::max(rcLogical.top(), rcLogical.bottom());
    const int width = right - left;
    const int height = bottom - top;
    const QPoint ptCentre((left + right) / 2, (top + bottom) / 2);
    QPoint corners[2] = {QPoint(left, top), QPoint(right, bottom)};
    LogicalToClient(corners, 2);
    const int nClientW = std::abs(corners[1].x() - corners[0].x());
    const int nClientH = std::abs(corners[1].y() - corners[0].y());
    if (std::max(nClientW, nClientH) < kMinZoomRectangle)
        return ZoomInSteps(&ptCentre, 1);
    const ZoomingGuard zooming(this);

    const float fOld = m_fZoom;
    // A side of no length does not limit the zoom.
    double ratio = HUGE_VAL;
    if (height > 0)
        ratio = std::min(ratio, double(m_sizeClient.height() + 1) / double(height));
    if (width > 0)
        ratio = std::min(ratio, double(m_sizeClient.width() + 1) / double(width));
    const float fNew = float(std::min(double(fOld) * ratio, double(kMaxZoomFactor)));
    m_nZoomStep = ZoomStepOfFactor(fNew);
    ApplyZoomFactor(fNew);
    const double scale = fOld > 0.0f ? double(fNew) / double(fOld) : 1.0;
    ScrollToCentre(QPoint(Truncate(ptCentre.x() * scale), Truncate(ptCentre.y() * scale)));
    OnZoomChanged();
    return TRUE;
}

BOOL CZoomBase::ZoomToWindow()
{
    if (m_sizeOrigTotal.width() <= 0 || m_sizeOrigTotal.height() <= 0)
        return TRUE;
    const ZoomingGuard zooming(this);
    // Twice: the bars of the old size may go once the size fits.
    for (int i = 0; i < 2; ++i) {
        m_sizeTotalDev = ShrinkToAspect(GetTrueClientSize(), m_sizeOrigTotal);
        UpdateBars();
    }
    m_fZoom = float(double(m_sizeTotalDev.width()) / double(m_sizeOrigTotal.width()));
    m_nZoomStep = ZoomStepOfFactor(m_fZoom);
    viewport()->update();
    OnZoomChanged();
    return TRUE;
}

// --- panning ----------------------------------------------------------------

void CZoomBase::PanWithCursor(Qt::MouseButton endButton, int x, int y)
{
    m_bPanning = TRUE;
    m_panButton = endButton;
    m_ptPanLast = QPoint(x, y);
    // The window system sends the moves to the view while the button that
    // started the pan is held; no grab of our own is needed.
}

void CZoomBase::EndPan()
{
    if (!m_bPanning)
        return;
    m_bPanning = FALSE;
    m_panButton = Qt::NoButton;
}

void CZoomBase::PanStep(QPoint ptCursor)
{
    const QPoint ptScroll = GetScrollPosition();
    const QScrollBar* pH = horizontalScrollBar();
    const QScrollBar* pV = verticalScrollBar();
    // One line per axis whatever the distance: the picture follows the
    // cursor line by line.
    auto change = [](int nNow, int nLast, int nPos, int nMin, int nMax, int nLine) {
        if (nNow > nLast && nPos > nMin)
            return -nLine;
        if (nNow < nLast && nPos < nMax)
            return nLine;
        return 0;
    };
    const int dx = change(ptCursor.x(), m_ptPanLast.x(), ptScroll.x(), pH->minimum(), pH->maximum(),
                          m_sizeLineDev.width());
    const int dy = change(ptCursor.y(), m_ptPanLast.y(), ptScroll.y(), pV->minimum(), pV->maximum(),
                          m_sizeLineDev.height());
    m_ptPanLast = ptCursor;
    if (dx == 0 && dy == 0)
        return;
    OnPanStep(ptCursor.x(), ptCursor.y(), TRUE);
    const QSize client = GetTrueClientSize();
    if (m_sizeTotalDev.width() > client.width() || m_sizeTotalDev.height() > client.height())
        ScrollToPosition(ptScroll + QPoint(dx, dy));
    OnPanStep(ptCursor.x(), ptCursor.y(), FALSE);
}

void CZoomBase::mousePressEvent(QMouseEvent* pEvent)
{
    if (m_bPanning && pEvent->button() == Qt::RightButton) {
        EndPan();
        pEvent->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(pEvent);
}

void CZoomBase::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bPanning) {
        if (!(pEvent->buttons() & m_panButton)) {
            // The button went up where we did not see it (outside, say).
            EndPan();
            return;
        }
        PanStep(pEvent->position().toPoint());
        pEvent->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(pEvent);
}

void CZoomBase::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (m_bPanning && pEvent->button() == m_panButton) {
        EndPan();
        pEvent->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(pEvent);
}

// --- painting and sizing ------------------------------------------------------

void CZoomBase::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    OnEraseBkgnd(&painter, viewport()->rect());
    OnPrepareDC(&painter);
    OnDraw(&painter);
}

void CZoomBase::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    if (!m_bLayingOutBars)
        UpdateBars();
}

void CZoomBase::scrollContentsBy(int dx, int dy)
{
    // What is already painted moves; only the strip that comes into view is
    // painted (the children stay where they are). A zoom paints everything
    // anyway.
    if (!m_bZooming && CanScrollPixels())
        viewport()->scroll(dx, dy, viewport()->rect());
    else
        viewport()->update();
}
