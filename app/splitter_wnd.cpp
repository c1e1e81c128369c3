/*
 * Lays out a single row or column of panes on top of QSplitter, with sizes, bars and borders under
 * its own control. CreateStatic fixes the grid, CreateView or a nested CreateStatic fills each
 * place, and RecalcLayout does nothing until all are filled. Ideal sizes are the input of a layout
 * and current sizes its result. Mouse events on a bar go to the splitter's OnBar handlers and back
 * to the bar's Default methods; a finished drag returns through OnBarDragged, which stores a new
 * ideal size and lays out again. Bars and pane borders are painted by the splitter itself.
 */
#include "app/splitter_wnd.h"

#include "app/draw_3d.h"
#include "platform/core/syscolors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSizePolicy>

#include <algorithm>

// ---------------------------------------------------------------- the bar

CSplitterBar::CSplitterBar(Qt::Orientation orientation, CSplitterWnd* pSplitter)
    : QSplitterHandle(orientation, pSplitter)
    , m_pSplitter(pSplitter)
{
}

QSize CSplitterBar::sizeHint() const
{
    // Exactly the gap, whatever the style would add.
    const int hw = splitter()->handleWidth();
    // Both sides carry the bar width, so the same hint serves an upright and a level bar.
    return QSize(hw, hw);
}

void CSplitterBar::DefaultMousePress(QMouseEvent* e)
{
    // Only a left press starts a drag. Without this flag the default move and release handlers do
    // nothing.
    if (e->button() == Qt::LeftButton)
        m_bTracking = true;
    QSplitterHandle::mousePressEvent(e);
}

void CSplitterBar::DefaultMouseMove(QMouseEvent* e)
{
    if (m_bTracking)
        QSplitterHandle::mouseMoveEvent(e);
}

void CSplitterBar::DefaultMouseRelease(QMouseEvent* e)
{
    // A release without a drag of ours (the press went elsewhere) moves nothing.
    if (!m_bTracking || e->button() != Qt::LeftButton)
        return;
    // Cleared before the base call, because with opaque resizing off that call moves the panes and
    // runs OnBarDragged and a whole layout.
    m_bTracking = false;
    QSplitterHandle::mouseReleaseEvent(e);
}

void CSplitterBar::mousePressEvent(QMouseEvent* e)
{
    m_pSplitter->OnBarMousePress(this, e);
}

void CSplitterBar::mouseMoveEvent(QMouseEvent* e)
{
    m_pSplitter->OnBarMouseMove(this, e);
}

void CSplitterBar::mouseReleaseEvent(QMouseEvent* e)
{
    m_pSplitter->OnBarMouseRelease(this, e);
}

void CSplitterBar::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A static splitter does nothing on a double click.
    e->accept();
}

void CSplitterBar::paintEvent(QPaintEvent*)
{
    // The splitter paints the bar underneath.
}

// ----------------------------------------------------------- the splitter

CSplitterWnd::CSplitterWnd()
    : QSplitter(Qt::Horizontal)
    // The classic metrics: a seven-pixel bar and gap, a two-pixel border.
    , m_cxSplitter(7)
    , m_cySplitter(7)
    , m_cxBorderShare(0)
    , m_cyBorderShare(0)
    , m_cxSplitterGap(7)
    , m_cySplitterGap(7)
    , m_cxBorder(2)
    , m_cyBorder(2)
{
    setFrameStyle(QFrame::NoFrame);
    // Drag with a tracker line; the panes change once, when the bar is let go.
    setOpaqueResize(false);
    // Sent when a bar is moved, but not by setSizes, so the RecalcLayout inside OnBarDragged does
    // not call itself again.
    connect(this, &QSplitter::splitterMoved, this, [this](int pos, int index) { OnBarDragged(pos, index); });
    ApplyBarMetrics();
}

CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(QWidget* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // One of the two counts must be 1, and a grid that has been set up cannot be set up again.
    if (nRows < 1 || nCols < 1 || (nRows > 1 && nCols > 1) || !m_panes.empty())
        return FALSE;
    m_nRows = nRows;
    m_nCols = nCols;
    m_nID = nID;
    setOrientation(nRows > 1 ? Qt::Vertical : Qt::Horizontal);
    m_rowInfo.assign(size_t(nRows), CRowColInfo{});
    m_colInfo.assign(size_t(nCols), CRowColInfo{});
    m_panes.assign(size_t(nRows * nCols), nullptr);

    if (dwStyle & WS_BORDER) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    // The orientation may have changed since the constructor, and it decides which of the two gaps
    // is the handle width.
    ApplyBarMetrics();

    if (auto* pParentSplitter = dynamic_cast<CSplitterWnd*>(pParentWnd)) {
        // Undoes IdFromRowCol: AFX_IDW_PANE_FIRST plus kPaneIdsPerRow is row 1, column 0 of the
        // parent. An id below the first gives -1, which AttachPane refuses.
        const int nPane = int(nID) - int(AFX_IDW_PANE_FIRST);
        const int nIndex = nPane < 0 ? -1 : pParentSplitter->PaneIndex(nPane / kPaneIdsPerRow, nPane % kPaneIdsPerRow);
        if (!pParentSplitter->AttachPane(nIndex, this))
            return FALSE;
    } else if (pParentWnd) {
        setParent(pParentWnd);
    }
    // Done after the splitter has its parent. An explicit hide also keeps it hidden when the
    // parent is shown later.
    if (!(dwStyle & WS_VISIBLE))
        setVisible(false);
    else if (pParentWnd)
        setVisible(true);
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, QWidget* pWnd, QSize sizeInit)
{
    const int nIndex = PaneIndex(row, col);
    if (!pWnd || nIndex < 0 || m_panes[size_t(nIndex)])
        return FALSE;
    // Both directions are recorded, but RecalcLayout reads only the ideal size along the split.
    // The minimum is left as it was.
    m_colInfo[size_t(col)].nIdealSize = sizeInit.width();
    m_rowInfo[size_t(row)].nIdealSize = sizeInit.height();
    return AttachPane(nIndex, pWnd);
}

int CSplitterWnd::PaneIndex(int row, int col) const
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return -1;
    // With only one row or one column, a single number names a pane. In a grid of one row and
    // three columns, (0, 2) gives 2 and (1, 0) gives -1.
    return m_nRows > 1 ? row : col;
}

BOOL CSplitterWnd::AttachPane(int nIndex, QWidget* pWnd)
{
    if (nIndex < 0 || nIndex >= int(m_panes.size()) || m_panes[size_t(nIndex)])
        return FALSE;
    // The splitter alone decides pane sizes: no minimum from the pane's
    // contents; only the last pane takes up room left over by a resize.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    if (nIndex == int(m_panes.size()) - 1) {
        if (IsHorizontal())
            policy.setHorizontalStretch(1);
        else
            policy.setVerticalStretch(1);
    }
    pWnd->setSizePolicy(policy);

    // Panes may be created in any order, while QSplitter counts only those it already has. If pane
    // 2 comes first it is inserted at 0; pane 0 then goes in at 0, and pane 1 at 1, between them.
    int nPosition = 0;
    for (int i = 0; i < nIndex; ++i)
        if (m_panes[size_t(i)])
            ++nPosition;
    m_panes[size_t(nIndex)] = pWnd;
    // QSplitter becomes the pane's parent here and so its owner.
    insertWidget(nPosition, pWnd);
    return TRUE;
}

bool CSplitterWnd::AllPanesCreated() const
{
    // all_of is true for an empty list, so a splitter without a grid has to be ruled out
    // separately.
    return !m_panes.empty() && std::all_of(m_panes.begin(), m_panes.end(), [](QWidget* p) { return p != nullptr; });
}

QWidget* CSplitterWnd::GetPane(int row, int col) const
{
    const int nIndex = PaneIndex(row, col);
    return nIndex < 0 ? nullptr : m_panes[size_t(nIndex)];
}

UINT CSplitterWnd::IdFromRowCol(int row, int col) const
{
    return AFX_IDW_PANE_FIRST + UINT(row * kPaneIdsPerRow + col);
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nRows)
        return;
    m_rowInfo[size_t(row)].nIdealSize = cyIdeal;
    m_rowInfo[size_t(row)].nMinSize = cyMin;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= m_nRows)
        return;
    cyCur = m_rowInfo[size_t(row)].nCurSize;
    cyMin = m_rowInfo[size_t(row)].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nCols)
        return;
    m_colInfo[size_t(col)].nIdealSize = cxIdeal;
    m_colInfo[size_t(col)].nMinSize = cxMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= m_nCols)
        return;
    cxCur = m_colInfo[size_t(col)].nCurSize;
    cxMin = m_colInfo[size_t(col)].nMinSize;
}

void CSplitterWnd::RecalcLayout()
{
    if (!AllPanesCreated())
        return;
    std::vector<CRowColInfo>& info = PaneInfo();
    const int n = int(info.size());
    const QRect rcContents = contentsRect();
    const int nTotal = IsHorizontal() ? rcContents.width() : rcContents.height();
    // The room left for panes once the gaps are taken out. With 600 pixels, three panes and gaps
    // of 7 this is 586; ideal sizes of 200 and 150, both above their minimums, then leave 236 for
    // the last pane.
    int nLeft = std::max(0, nTotal - handleWidth() * (n - 1));

    QList<int> sizes;
    for (int i = 0; i < n - 1; ++i) {
        // A pane whose ideal size is under its minimum is closed, not raised to the minimum: ideal
        // 30 with minimum 50 gives 0.
        int nSize = info[size_t(i)].nIdealSize < info[size_t(i)].nMinSize ? 0 : info[size_t(i)].nIdealSize;
        // Held to the room first: an ideal size from a settings file may be
        // any int, and the limits add offsets to it.
        nSize = std::clamp(LimitPaneSize(i, std::clamp(nSize, 0, nLeft)), 0, nLeft);
        sizes.append(nSize);
        nLeft -= nSize;
    }
    // The last pane takes the remainder, and its own ideal size is not looked at.
    sizes.append(nLeft);
    setSizes(sizes);

    // Read back from QSplitter, which may have adjusted the request, so that GetRowInfo and
    // GetColumnInfo report what is on the screen.
    const QList<int> actual = this->sizes();
    for (int i = 0; i < n; ++i)
        info[size_t(i)].nCurSize = actual.value(i);
    UpdateCrossSize();
}

int CSplitterWnd::LimitPaneSize(int, int nSize) const
{
    // Accepts any size. RecalcLayout clamps the answer again, so a limit applied here cannot push
    // a pane past the room left.
    return nSize;
}

void CSplitterWnd::UpdateCrossSize()
{
    const QRect rcContents = contentsRect();
    std::vector<CRowColInfo>& cross = IsHorizontal() ? m_rowInfo : m_colInfo;
    // Across the split there is just one row or column, and it fills the whole contents.
    for (CRowColInfo& info : cross)
        info.nCurSize = IsHorizontal() ? rcContents.height() : rcContents.width();
}

void CSplitterWnd::OnBarDragged(int, int index)
{
    // The pane before the bar keeps the size the drag gave it.
    std::vector<CRowColInfo>& info = PaneInfo();
    // Bar 1 lies between panes 0 and 1, so valid numbers run from 1 to the pane count less one.
    if (index < 1 || index > int(info.size()) - 1)
        return;
    // Only this pane's ideal size changes, and the last pane absorbs the difference. With sizes
    // 200, 150 and 236, dragging the first bar to 260 gives 260, 150 and 176.
    info[size_t(index - 1)].nIdealSize = sizes().value(index - 1);
    RecalcLayout();
}

void CSplitterWnd::ApplyBarMetrics()
{
    setHandleWidth(std::max(0, IsHorizontal() ? m_cxSplitterGap : m_cySplitterGap));
    // The margins keep room at the outer edges for the pane borders, which paintEvent draws
    // outside the panes.
    setContentsMargins(m_cxBorder, m_cyBorder, m_cxBorder, m_cyBorder);
    update();
}

CWnd* CSplitterWnd::GetParentFrame() const
{
    if (m_pFrame)
        return m_pFrame;
    for (QWidget* pWidget = parentWidget(); pWidget; pWidget = pWidget->parentWidget()) {
        // Enclosing splitters are passed over, so a nested one finds the same window as the
        // splitter around it.
        if (dynamic_cast<CSplitterWnd*>(pWidget))
            continue;
        if (auto* pWnd = dynamic_cast<CWnd*>(pWidget))
            return pWnd;
    }
    return nullptr;
}

QRect CSplitterWnd::GetClientRect() const
{
    const int fw = frameWidth();
    // Client coordinates start inside the frame, at (0, 0). ClientPointOf and MovedEvent take off
    // or add the frame width to match: with a frame of 1, widget point (10, 5) is client point (9,
    // 4).
    return QRect(0, 0, std::max(0, width() - 2 * fw), std::max(0, height() - 2 * fw));
}

QPoint CSplitterWnd::ClientPointOf(CSplitterBar*, const QMouseEvent* e) const
{
    const int fw = frameWidth();
    return mapFromGlobal(e->globalPosition().toPoint()) - QPoint(fw, fw);
}

QMouseEvent CSplitterWnd::MovedEvent(CSplitterBar* pBar, const QMouseEvent* e, const QPoint& ptClient) const
{
    const int fw = frameWidth();
    // Local and global positions are both derived from the new point, so they agree in the event
    // that is built. Type, buttons and modifiers stay those of the original.
    const QPoint ptGlobal = mapToGlobal(ptClient + QPoint(fw, fw));
    return QMouseEvent(e->type(), QPointF(pBar->mapFromGlobal(ptGlobal)), QPointF(ptGlobal), e->button(),
                       e->buttons(), e->modifiers(), e->pointingDevice());
}

void CSplitterWnd::OnBarMousePress(CSplitterBar* pBar, QMouseEvent* e)
{
    // A press not handed on leaves the bar's tracking flag unset, so the moves and the release
    // after it have no effect.
    pBar->DefaultMousePress(e);
}

void CSplitterWnd::OnBarMouseMove(CSplitterBar* pBar, QMouseEvent* e)
{
    pBar->DefaultMouseMove(e);
}

void CSplitterWnd::OnBarMouseRelease(CSplitterBar* pBar, QMouseEvent* e)
{
    pBar->DefaultMouseRelease(e);
}

void CSplitterWnd::SetupBar(CSplitterBar*)
{
}

QSplitterHandle* CSplitterWnd::createHandle()
{
    // QSplitter calls this while a pane is being inserted. The bar takes the orientation of that
    // moment, and SetupBar sees it before QSplitter has received it.
    auto* pBar = new CSplitterBar(orientation(), this);
    SetupBar(pBar);
    return pBar;
}

void CSplitterWnd::resizeEvent(QResizeEvent* e)
{
    QSplitter::resizeEvent(e);
    const QRect rcClient = GetClientRect();
    // Without usable room or while minimised, the layout is skipped and the current sizes keep
    // their last values.
    if (rcClient.width() > 0 && rcClient.height() > 0 && !window()->isMinimized())
        RecalcLayout();
}

void CSplitterWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect rcContents = contentsRect();

    // Bars first, so that the pane borders stay whole where they meet a bar.
    for (int i = 1; i < count(); ++i) {
        QWidget* pBefore = widget(i - 1);
        QWidget* pAfter = widget(i);
        if (!pBefore || !pAfter || handle(i)->isHidden())
            continue;
        QRect rcBar;
        if (IsHorizontal()) {
            const int nStart = pBefore->geometry().x() + pBefore->geometry().width();
            const int nGap = pAfter->geometry().x() - nStart;
            // The drawn bar may be narrower than the gap and is then centred in it. With a pane
            // ending at 200, a gap of 7 and a bar of 3, it starts at 202. If there is no gap the
            // width is not positive and nothing is drawn.
            const int nWidth = std::min(nGap, m_cxSplitter);
            rcBar = QRect(nStart + (nGap - nWidth) / 2, rcContents.y(), nWidth, rcContents.height());
        } else {
            const int nStart = pBefore->geometry().y() + pBefore->geometry().height();
            const int nGap = pAfter->geometry().y() - nStart;
            const int nHeight = std::min(nGap, m_cySplitter);
            rcBar = QRect(rcContents.x(), nStart + (nGap - nHeight) / 2, rcContents.width(), nHeight);
        }
        if (rcBar.width() > 0 && rcBar.height() > 0)
            OnDrawSplitter(&painter, splitBar, rcBar);
    }
    for (int i = 0; i < count(); ++i) {
        QWidget* pPane = widget(i);
        if (!pPane || pPane->isHidden())
            continue;
        // The border lies around the pane and reaches into the gap. With the default metrics it
        // covers 2 pixels on each side of a 7-pixel bar, leaving 3 in view.
        OnDrawSplitter(&painter, splitBorder,
                       pPane->geometry().adjusted(-m_cxBorder, -m_cyBorder, m_cxBorder, m_cyBorder));
    }
}

void CSplitterWnd::OnDrawSplitter(QPainter* pDC, ESplitType nType, const QRect& rect)
{
    // Without a painter the call is a request to repaint the area, and the drawing follows in a
    // later paintEvent.
    if (!pDC) {
        update(rect);
        return;
    }
    switch (nType) {
    case splitBorder:
        Draw3dRect(pDC, rect, GetSysQColor(COLOR_BTNSHADOW), GetSysQColor(COLOR_BTNHIGHLIGHT));
        // This second rectangle lies one pixel inside the first, so the pair suits the default
        // border of two pixels.
        Draw3dRect(pDC, rect.adjusted(1, 1, -1, -1), GetSysQColor(COLOR_WINDOWFRAME), GetSysQColor(COLOR_BTNFACE));
        break;
    case splitBar:
        pDC->fillRect(rect, GetSysQColor(COLOR_BTNFACE));
        break;
    case splitBox:
    case splitIntersection:
        // A static splitter has neither split boxes nor crossing bars.
        break;
    }
}
