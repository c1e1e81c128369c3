/*
 * Arranges bands in rows, places their child windows, paints the strip and lets grips be dragged.
 * RecalcLayout is the centre: inserting a band, resizing the control and dragging a grip all lead
 * to it, and it writes the nRow and rc of each band that painting and hit testing read. info.cx
 * holds the width a band asks for, rc the width it got. When the height comes out different, the
 * control resizes itself and, once created, notifies its parent window.
 */
#include "app/rebar_ctrl.h"

#include "app/draw_3d.h"
#include "app/parent_wnd.h"
#include "platform/core/syscolors.h"
#include "platform/core/winstyles.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace {

// Before the caption: 2 pixels, the 3-pixel grip and 4 pixels of space;
// after it 4 pixels.
constexpr int kGripLeft = 2;
constexpr int kGripBarWidth = 3;
// 2 + 3 + 4 = 9 pixels in all.
constexpr int kGripWidth = kGripLeft + kGripBarWidth + 4;
constexpr int kNoGripWidth = 4;
constexpr int kCaptionGap = 4;
constexpr int kChildRightGap = 0;
constexpr int kChildEdge = 2;      // above and below a child with RBBS_CHILDEDGE
constexpr int kBandBorder = 2;     // the etched line under a row

} // namespace

CReBarCtrl::CReBarCtrl(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole area itself.
    setAutoFillBackground(false);
}

CReBarCtrl::~CReBarCtrl() = default;

BOOL CReBarCtrl::Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID)
{
    m_dwStyle = dwStyle;
    m_nID = nID;
    // setParent hides a widget, so it is skipped when the parent is already right, and visibility
    // is set last.
    if (pParentWnd && parentWidget() != pParentWnd)
        setParent(pParentWnd);
    setGeometry(rect);
    // The height it is made with is no change to tell of.
    RecalcLayout();
    // Set only after the first layout, because RecalcLayout sends its notice only when this is
    // true.
    m_bCreated = true;
    setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CReBarCtrl::InsertBand(int nBand, const REBARBANDINFO& band)
{
    if (nBand < 0 || nBand > GetBandCount())
        nBand = GetBandCount();
    Band entry;
    entry.info = band;
    if (band.hwndChild) {
        // The control becomes the child's Qt parent and so deletes it in the end. Changing the
        // parent hides the child, hence the show.
        band.hwndChild->setParent(this);
        band.hwndChild->show();
    }
    m_bands.insert(m_bands.begin() + nBand, entry);
    RecalcLayout();
    update();
    return TRUE;
}

BOOL CReBarCtrl::GetBandInfo(int nBand, REBARBANDINFO* pInfo) const
{
    if (!pInfo || nBand < 0 || nBand >= GetBandCount())
        return FALSE;
    *pInfo = m_bands[std::size_t(nBand)].info;
    return TRUE;
}

QRect CReBarCtrl::GetBandRect(int nBand) const
{
    if (nBand < 0 || nBand >= GetBandCount())
        return {};
    return m_bands[std::size_t(nBand)].rc;
}

QRect CReBarCtrl::GetGripRect(int nBand) const
{
    if (nBand < 0 || nBand >= GetBandCount())
        return {};
    const Band& band = m_bands[std::size_t(nBand)];
    return QRect(band.rc.x(), band.rc.y(), HeaderWidth(band), band.rc.height());
}

int CReBarCtrl::GetRowCount() const
{
    // Row numbers never fall along m_bands, so the last band has the highest.
    return m_bands.empty() ? 0 : m_bands.back().nRow + 1;
}

int CReBarCtrl::BorderWidth() const
{
    return (m_dwStyle & WS_BORDER) ? 1 : 0;
}

// Depends on the number of bands: inserting a second one gives the first its grip and widens its
// header, so the whole layout must be redone then.
bool CReBarCtrl::HasGripper(const Band& band) const
{
    // A lone band cannot be moved and shows no grip.
    return !(band.info.fStyle & RBBS_NOGRIPPER) && m_bands.size() > 1;
}

int CReBarCtrl::HeaderWidth(const Band& band) const
{
    int cx = HasGripper(band) ? kGripWidth : kNoGripWidth;
    if (!band.info.lpText.isEmpty())
        cx += QFontMetrics(font()).horizontalAdvance(band.info.lpText) + kCaptionGap;
    return cx;
}

int CReBarCtrl::MinWidth(const Band& band) const
{
    return HeaderWidth(band) + band.info.cxMinChild + kChildRightGap;
}

// The edge belongs to a band, the etched line to the row. A child 22 high with RBBS_CHILDEDGE
// needs 22 + 4 = 26, and RBS_BANDBORDERS makes the row 28.
int CReBarCtrl::RowHeight(int nRow) const
{
    int cy = 0;
    for (const Band& band : m_bands) {
        if (band.nRow != nRow)
            continue;
        const int cyEdge = (band.info.fStyle & RBBS_CHILDEDGE) ? 2 * kChildEdge : 0;
        cy = std::max(cy, band.info.cyMinChild + cyEdge);
    }
    return cy + ((m_dwStyle & RBS_BANDBORDERS) ? kBandBorder : 0);
}

void CReBarCtrl::RecalcLayout()
{
    int nRow = -1;
    for (std::size_t i = 0; i < m_bands.size(); ++i) {
        // Testing i == 0 first puts the first band in row 0 with or without RBBS_BREAK.
        if (i == 0 || (m_bands[i].info.fStyle & RBBS_BREAK))
            ++nRow;
        m_bands[i].nRow = nRow;
    }

    const int nBorder = BorderWidth();
    const int cxAvail = std::max(0, width() - 2 * nBorder);
    int y = nBorder;
    // Without bands nRow is still -1, the loop does not run and the height is just the two
    // borders.
    for (int r = 0; r <= nRow; ++r) {
        std::vector<Band*> row;
        for (Band& band : m_bands) {
            if (band.nRow == r)
                row.push_back(&band);
        }
        // Each band its width, the last one what is left; a narrow row takes
        // the room back from the right.
        std::vector<int> widths;
        std::vector<int> minimums;
        for (const Band* pBand : row) {
            minimums.push_back(MinWidth(*pBand));
            widths.push_back(std::max(pBand->info.cx, minimums.back()));
        }
        // Each row number was given to at least one band, so the subtraction cannot wrap round.
        const std::size_t nLast = row.size() - 1;
        int cxOthers = 0;
        for (std::size_t k = 0; k < nLast; ++k)
            cxOthers += widths[k];
        // What the row lacks once its last band is at its minimum. With minimums of 60, widths 150
        // and 100 before the last band and 250 available, it is 250 + 60 - 250 = 60: the second
        // band gives 40, the first 20, and the row becomes 130, 60 and 60.
        int nExcess = cxOthers + minimums[nLast] - cxAvail;
        // The test lowers k before the body runs, so the loop starts left of the last band and
        // ends after index 0.
        for (std::size_t k = nLast; k-- > 0 && nExcess > 0;) {
            const int nGive = std::min(nExcess, widths[k] - minimums[k]);
            // Only the local width shrinks. info.cx keeps the wish, so the band grows back when
            // the control gets wider.
            widths[k] -= nGive;
            cxOthers -= nGive;
            nExcess -= nGive;
        }
        // If even the minimums do not fit, the row runs past the right edge.
        widths[nLast] = std::max(minimums[nLast], cxAvail - cxOthers);

        const int cyRow = RowHeight(r);
        const int cyBorder = (m_dwStyle & RBS_BANDBORDERS) ? kBandBorder : 0;
        int x = nBorder;
        for (std::size_t k = 0; k < row.size(); ++k) {
            Band& band = *row[k];
            band.rc = QRect(x, y, widths[k], cyRow);
            if (QWidget* pChild = band.info.hwndChild) {
                const int cxHeader = HeaderWidth(band);
                const int cyChild = band.info.cyMinChild;
                // Centred above the etched line: in a row of 28 with a 2-pixel line, a child 22
                // high starts (28 - 2 - 22) / 2 = 2 pixels down.
                pChild->setGeometry(x + cxHeader, y + (cyRow - cyBorder - cyChild) / 2,
                                    std::max(0, widths[k] - cxHeader - kChildRightGap), cyChild);
            }
            x += widths[k];
        }
        y += cyRow;
    }

    const int cyBar = y + nBorder;
    const bool bChanged = cyBar != m_nBarHeight;
    // Stored before resize, which can call RecalcLayout again through resizeEvent; that inner run
    // then finds no change and sends no second notice.
    m_nBarHeight = cyBar;
    if (height() != cyBar)
        resize(width(), cyBar);
    if (bChanged && m_bCreated) {
        // Lives on the stack, so the receiver may use it only until SendMessageTo returns.
        NMHDR hdr;
        hdr.hwndFrom = this;
        hdr.idFrom = m_nID;
        hdr.code = RBN_HEIGHTCHANGE;
        SendMessageTo(ParentWndOf(this), WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&hdr));
    }
}

void CReBarCtrl::resizeEvent(QResizeEvent*)
{
    RecalcLayout();
}

void CReBarCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor clrLight = GetSysQColor(COLOR_BTNHIGHLIGHT);
    const QColor clrShadow = GetSysQColor(COLOR_BTNSHADOW);
    painter.fillRect(rect(), GetSysQColor(COLOR_BTNFACE));
    const bool bBorders = (m_dwStyle & RBS_BANDBORDERS) != 0;
    for (std::size_t i = 0; i < m_bands.size(); ++i) {
        const Band& band = m_bands[i];
        const QRect& rc = band.rc;
        // A colour nobody set is invalid and leaves the bar's face showing; the caption likewise
        // falls back to the system's text colour.
        if (band.info.clrBack.isValid())
            painter.fillRect(rc, band.info.clrBack);
        if (bBorders) {
            // A sunken line under the row and before every band but the
            // row's first.
            painter.fillRect(QRect(rc.left(), rc.bottom() - 1, rc.width(), 1), clrShadow);
            // QRect::bottom is the last pixel row inside the rectangle, so the two lines fill
            // exactly the kBandBorder pixels that RowHeight added.
            painter.fillRect(QRect(rc.left(), rc.bottom(), rc.width(), 1), clrLight);
            if (i > 0 && m_bands[i - 1].nRow == band.nRow) {
                painter.fillRect(QRect(rc.left(), rc.top(), 1, rc.height() - kBandBorder), clrShadow);
                painter.fillRect(QRect(rc.left() + 1, rc.top(), 1, rc.height() - kBandBorder), clrLight);
            }
        }
        const int cyInner = rc.height() - (bBorders ? kBandBorder : 0);
        int x = rc.left();
        if (HasGripper(band)) {
            Draw3dRect(&painter, QRect(x + kGripLeft, rc.top() + 2, kGripBarWidth, cyInner - 4), clrLight, clrShadow);
            x += kGripWidth;
        } else {
            x += kNoGripWidth;
        }
        if (!band.info.lpText.isEmpty()) {
            painter.setPen(band.info.clrFore.isValid() ? band.info.clrFore : GetSysQColor(COLOR_BTNTEXT));
            painter.drawText(QRect(x, rc.top(), rc.right() - x, cyInner), Qt::AlignLeft | Qt::AlignVCenter,
                             band.info.lpText);
        }
    }
    if (BorderWidth())
        Draw3dRect(&painter, rect(), clrShadow, clrShadow);
}

void CReBarCtrl::mousePressEvent(QMouseEvent* event)
{
    m_nDragBand = -1;
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint();
    // Starts at 1 and wants a neighbour in the same row, because a drag changes the width of the
    // band before; a row's first band has none.
    for (int i = 1; i < GetBandCount(); ++i) {
        const Band& band = m_bands[std::size_t(i)];
        if (band.nRow == m_bands[std::size_t(i - 1)].nRow && HasGripper(band) && GetGripRect(i).contains(pt)) {
            m_nDragBand = i;
            // Keeps the grip at the same place under the pointer instead of jumping to it.
            m_nDragOffset = pt.x() - band.rc.left();
            return;
        }
    }
}

void CReBarCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nDragBand < 1)
        return;
    Band& before = m_bands[std::size_t(m_nDragBand - 1)];
    const int nLeft = int(event->position().x()) - m_nDragOffset;
    // With the earlier band at 0, an offset of 5 and the mouse at 125, it asks for 120 pixels.
    // Only the lower bound is set here; RecalcLayout takes back what the row cannot hold.
    before.info.cx = std::max(MinWidth(before), nLeft - before.rc.left());
    RecalcLayout();
    update();
}

void CReBarCtrl::mouseReleaseEvent(QMouseEvent*)
{
    m_nDragBand = -1;
}
