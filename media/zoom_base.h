#pragma once
// A scroll view that shows a picture at a zoom factor. It keeps the
// picture's unzoomed size, the factor and its step, and recomputes the
// scroll range after every change; it zooms by steps around a point, to a
// rectangle, and to the window, and pans line by line while a mouse button
// is held. It draws nothing itself: the derived view paints the picture
// stretched to the zoomed size in OnDraw.
//
// Coordinates. "Logical" coordinates are pixels of the zoomed picture;
// "client" coordinates are pixels of the viewport. The logical total size
// always equals the device total size, so the two differ only by a shift:
// minus the scroll position, or, along an axis where the picture is smaller
// than the viewport, the offset that centres it (ViewportOrigin). After
// every zoom the total size is the unzoomed size times the factor,
// truncated; a fit makes it the fitted size itself.
//
// Scroll bars are laid out here, at once, whenever the total size changes
// (their policy is set from the sizes, never left to a later layout pass),
// so every computation that follows a change sees the viewport as it will
// be painted. A derived view may hide them (SetScrollBarsShown); the scroll
// range stays, so panning still moves a picture larger than the window.
//
// Interface thread only.

#include "platform/core/wintypes.h"
#include "platform/docview/docview.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

class CZoomBase : public QAbstractScrollArea, public CView {
public:
    explicit CZoomBase(QWidget* pParent = nullptr);
    ~CZoomBase() override;

    // The picture's size at factor 1.0 with its page and line sizes (a zero
    // component: a tenth of the total, a tenth of the page). Leaves the
    // factor and step alone; the caller resets them first.
    void SetImageSize(int cx, int cy, QSize sizePage = QSize(), QSize sizeLine = QSize());

    // Zooms by n steps, or to one step, around a logical point (null: the
    // client centre), keeping that picture point at the window's centre.
    BOOL ZoomInSteps(const QPoint* pCentre, int n);
    BOOL ZoomOutSteps(const QPoint* pCentre, int n);
    BOOL SetZoomStep(const QPoint* pCentre, int nStep);
    // Zooms so that a logical rectangle fills the window; a rectangle under
    // 20 client pixels both ways zooms in one step around its centre. The
    // rectangle runs between two corner points (QRect(ptA, ptB)); its width
    // and height are the corners' differences.
    BOOL ZoomToRectangle(QRect rcLogical);
    // The whole picture as large as the window holds it.
    BOOL ZoomToWindow();

    // Starts panning from a client point: while endButton is held, every
    // mouse move scrolls one line per axis against the cursor's direction;
    // releasing endButton (or pressing the right button) ends it.
    void PanWithCursor(Qt::MouseButton endButton, int x, int y);
    BOOL IsPanning() const { return m_bPanning; }

    void ClientToLogical(QPoint* pPoints, int nCount) const;
    void LogicalToClient(QPoint* pPoints, int nCount) const;
    QPoint GetClientCentre() const;

    int GetZoomStep() const { return m_nZoomStep; }
    float GetZoomFactor() const { return m_fZoom; }
    QSize GetTotalSize() const { return m_sizeTotalDev; }
    QSize GetOrigTotalSize() const { return m_sizeOrigTotal; }
    QPoint GetScrollPosition() const;
    QSize GetLineSize() const { return m_sizeLineDev; }
    QSize GetPageSize() const { return m_sizePageDev; }
    // The client area with any scroll bars given back, and as the bars
    // leave it.
    QSize GetTrueClientSize() const;
    QSize GetClientSize() const { return m_sizeClient; }

protected:
    // Called after every change of zoom or picture size.
    virtual void OnZoomChanged() {}
    // Called before (bBefore TRUE) and after each pan scroll.
    virtual void OnPanStep(int x, int y, BOOL bBefore)
    {
        (void)x;
        (void)y;
        (void)bBefore;
    }
    // Paints in logical coordinates (the painter is prepared).
    virtual void OnDraw(QPainter* pDC) = 0;
    // TRUE when a scroll may move the painted pixels instead of painting
    // everything again (nothing drawn stays put in the window).
    virtual BOOL CanScrollPixels() const { return TRUE; }
    // Paints what lies outside the picture; the default leaves it alone.
    virtual void OnEraseBkgnd(QPainter* pDC, const QRect& rcClient)
    {
        (void)pDC;
        (void)rcClient;
    }

    // The logical origin in client coordinates: minus the scroll position,
    // or the centring offset where the picture is smaller than the window.
    QPoint ViewportOrigin() const;
    // Moves the painter's origin there.
    void OnPrepareDC(QPainter* pDC) const;

    // Scroll bars shown when the picture needs them (TRUE), or never.
    void SetScrollBarsShown(BOOL bShown);
    // Scrolls so that the logical point stands at the client centre.
    void ScrollToCentre(QPoint ptLogical);
    void ScrollToPosition(QPoint ptDevice);
    void RecalcScrollSizes();

    void paintEvent(QPaintEvent* pEvent) override;
    // Runs whenever the client area changes size: the view's own window, or
    // the viewport as scroll bars come and go. While this view lays its own
    // bars out (IsLayingOutBars) the size is not final yet: a derived view
    // acts on the size only afterwards.
    void resizeEvent(QResizeEvent* pEvent) override;
    BOOL IsLayingOutBars() const { return m_bLayingOutBars; }
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

    QSize m_sizeOrigTotal;
    QSize m_sizeOrigPage;
    QSize m_sizeOrigLine;
    int m_nZoomStep = 0;
    float m_fZoom = 1.0f;

private:
    // Total size := unzoomed size x factor, then the scroll sizes.
    void ApplyZoomFactor(float fFactor);
    // Lays out the scroll bars for the current total size.
    void UpdateBars();
    void PanStep(QPoint ptCursor);
    void EndPan();

    // Set while the zoom or the picture size changes: the whole window is
    // painted afterwards, so scrolls on the way move no pixels.
    struct ZoomingGuard {
        explicit ZoomingGuard(CZoomBase* pView) : m_pView(pView), m_bWas(pView->m_bZooming) { pView->m_bZooming = TRUE; }
        ~ZoomingGuard() { m_pView->m_bZooming = m_bWas; }
        ZoomingGuard(const ZoomingGuard&) = delete;
        ZoomingGuard& operator=(const ZoomingGuard&) = delete;
        CZoomBase* m_pView;
        BOOL m_bWas;
    };
    BOOL m_bZooming = FALSE;
    struct LayingOutGuard {
        explicit LayingOutGuard(BOOL* pFlag) : m_pFlag(pFlag) { *pFlag = TRUE; }
        ~LayingOutGuard() { *m_pFlag = FALSE; }
        LayingOutGuard(const LayingOutGuard&) = delete;
        LayingOutGuard& operator=(const LayingOutGuard&) = delete;
        BOOL* m_pFlag;
    };
    BOOL m_bLayingOutBars = FALSE;

    QSize m_sizeTotalDev;
    QSize m_sizeClient; // the viewport as the bars leave it
    QSize m_sizePageDev;
    QSize m_sizeLineDev;
    BOOL m_bBarsShown = TRUE;

    BOOL m_bPanning = FALSE;
    Qt::MouseButton m_panButton = Qt::NoButton;
    QPoint m_ptPanLast;
};
