// Drawing the record list. A row, top to bottom of its steps: the row
// background (the highlight, or the dark texture laid on a 112-pixel
// period from the top of the rows, so it runs on from row to row), the
// row-number cell, three separator lines at the row's bottom, the row
// number, the state icon, the thumbnail, then one cell per shown field.
// With T the thumbnail column's width (40 or 0), N the row-number width and
// H the row height (40 with thumbnails, else 20):
//
//   x 0 .. T + N        the row-number cell, dark lines; with thumbnails a
//                       white square (2, 1)-(37, 35) with a sunken frame
//                       and the picture fitted into 32 x 31 at (4, 3)
//   x T + N .. width    the fields; a field w wide writes its text between
//                       x + 5 and x + w - 10, the related application's
//                       after its 16 x 16 launch icon (18 pixels)
//
// An unselected row's text is written in the text colour one pixel up and
// left of its place, then in white at its place; a selected row's once in
// the highlight text colour. While only the selection is repainted, the
// parts that do not depend on it (the row-number cell with its number, icon
// and thumbnail) are left as they are.
//
// Drawing reads the row cache only (lst_view_rows.cpp).

#include "views/lst_view.h"

#include "app/res_images.h"
#include "data/lumarion_doc.h"
#include "platform/core/syscolors.h"
#include "res/image_ids.h"
#include "views/row_texture.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSeparatorLines = 3;
constexpr int kIconSize = 16;
constexpr int kLaunchTextShift = 18;
constexpr QRect kThumbBox(4, 3, 32, 31);      // within the row
constexpr QRect kThumbSquare(2, 1, 35, 34);   // the white square, frame included

// The row-number cell's lines from the row top, then black to its bottom.
constexpr QRgb kNumberLinesThumbs[] = {qRgb(16, 20, 16), qRgb(57, 60, 57), qRgb(82, 81, 82), qRgb(82, 81, 82),
                                       qRgb(49, 52, 49), qRgb(8, 12, 8)};
constexpr int kNumberLinesThumbsTop = 13;
constexpr QRgb kNumberLinesPlain[] = {qRgb(16, 20, 16), qRgb(57, 60, 57), qRgb(82, 81, 82), qRgb(49, 52, 49),
                                      qRgb(8, 12, 8)};
constexpr int kNumberLinesPlainTop = 4;

} // namespace

QSize CLstView::FitThumbnailSize(const QSize& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0)
        return QSize();
    if (w < h) {
        if (h < kThumbBox.height() + 1)
            return picture;
        return QSize(std::max(1, w * kThumbBox.height() / h), kThumbBox.height());
    }
    if (w <= kThumbBox.width())
        return picture;
    return QSize(kThumbBox.width(), std::max(1, h * kThumbBox.width() / w));
}

QColor CLstView::GetBodyBackground() const
{
    return QColor(Qt::black);
}

void CLstView::OnDraw(QPainter* pDC)
{
    const BOOL bPrinting = IsPrinting(pDC);
    if (!bPrinting && DrawSnapshot(pDC))
        return;
    if (!m_wndHeader.IsValid()) {
        if (!bPrinting) {
            pDC->save();
            pDC->resetTransform();
            pDC->fillRect(viewport()->rect(), GetBodyBackground());
            pDC->restore();
        }
        return;
    }
    CRowView::OnDraw(pDC);
}

void CLstView::DrawHeaderBand(QPainter* pDC)
{
    m_wndHeader.Paint(pDC);
}

void CLstView::DrawItems(QPainter* pDC, const QRect& rcClip, BOOL bPrinting)
{
    int nFirst = 0, nLast = -1;
    GetRowsInRect(rcClip, nFirst, nLast, TRUE);
    PrepareRows(nFirst, std::min(nLast, GetMaxDrawableRow() - 2));
    pDC->setFont(m_fontRow);
    m_rcDrawClip = rcClip;
    CRowView::DrawItems(pDC, rcClip, bPrinting);
}

QRect CLstView::GetItemRect(int nRow) const
{
    const QRect rcRow = GetRowRect(nRow);
    if (rcRow.isEmpty() || !IsThumbColumnShown())
        return rcRow;
    return kThumbSquare.translated(-GetScrollPosition().x(), rcRow.top());
}

void CLstView::DrawRow(QPainter* pDC, int nRow, int y, BOOL bSelected)
{
    const int cyRow = m_cyRow;
    const BOOL bThumbs = IsThumbColumnShown();
    DrawRowBackground(pDC, y, bThumbs ? cyRow - kSeparatorLines : cyRow, bSelected);
    const LstRow* pRow = m_rows.Peek(nRow);
    if (!m_bSelectionRepaint)
        DrawNumberCell(pDC, pRow ? pRow->number : m_texts.Get(QString::number(qint64(nRow) + 1)), y);
    const int cxRow = std::max(m_cxRow, GetThumbWidth() + m_wndHeader.m_cxNoColumn);
    pDC->fillRect(0, y + cyRow - 3, cxRow, 1, GetSysQColor(COLOR_BTNHIGHLIGHT));
    pDC->fillRect(0, y + cyRow - 2, cxRow, 1, GetSysQColor(COLOR_BTNFACE));
    pDC->fillRect(0, y + cyRow - 1, cxRow, 1, GetSysQColor(COLOR_BTNSHADOW));

    if (!pRow)
        return; // the record could not be read: the row stays as far as it got
    if (!m_bSelectionRepaint) {
        if (pRow->nStateIcon != 0)
            pDC->drawPixmap(bThumbs ? GetThumbWidth() : 1, y + (bThumbs ? 2 : 1), LoadResIcon(pRow->nStateIcon));
        if (bThumbs && !pRow->thumb.isNull()) {
            const QSize size = pRow->thumb.size();
            pDC->drawImage(QPoint(kThumbBox.left() + (kThumbBox.width() - size.width()) / 2,
                                  y + kThumbBox.top() + (kThumbBox.height() - size.height()) / 2),
                           pRow->thumb);
        }
    }
    DrawCells(pDC, *pRow, nRow, y, bSelected);
}

void CLstView::DrawRowBackground(QPainter* pDC, int y, int cyBack, BOOL bSelected)
{
    const int x0 = GetThumbWidth() + m_wndHeader.m_cxNoColumn;
    const int xEnd = m_cxRow;
    if (xEnd <= x0 || cyBack <= 0)
        return;
    if (bSelected) {
        pDC->fillRect(x0, y, xEnd - x0, cyBack, pDC->brush());
        return;
    }
    DrawRowTexture(pDC, x0, xEnd, y, cyBack);
}

const QPixmap& CLstView::NumberCellPixmap()
{
    const BOOL bThumbs = IsThumbColumnShown();
    const QSize size(GetThumbWidth() + m_wndHeader.m_cxNoColumn, m_cyRow - kSeparatorLines);
    if (size == m_sizeNumberCell && !m_pmNumberCell.isNull())
        return m_pmNumberCell;
    m_sizeNumberCell = size;
    m_pmNumberCell = QPixmap(std::max(1, size.width()), std::max(1, size.height()));
    m_pmNumberCell.fill(Qt::black);
    QPainter dc(&m_pmNumberCell);
    const int nTop = bThumbs ? kNumberLinesThumbsTop : kNumberLinesPlainTop;
    const QRgb* pLines = bThumbs ? kNumberLinesThumbs : kNumberLinesPlain;
    const int nLines = bThumbs ? int(std::size(kNumberLinesThumbs)) : int(std::size(kNumberLinesPlain));
    for (int i = 0; i < nLines; ++i)
        dc.fillRect(0, nTop + i, size.width(), 1, QColor(pLines[i]));
    dc.fillRect(size.width() - 1, 0, 1, size.height(), Qt::black);
    if (bThumbs) {
        const QRect& sq = kThumbSquare;
        dc.fillRect(sq, Qt::white);
        // A sunken frame of two rings.
        auto ring = [&](const QRect& rc, const QColor& topLeft, const QColor& bottomRight) {
            dc.fillRect(rc.left(), rc.top(), rc.width(), 1, topLeft);
            dc.fillRect(rc.left(), rc.top(), 1, rc.height(), topLeft);
            dc.fillRect(rc.left(), rc.bottom(), rc.width(), 1, bottomRight);
            dc.fillRect(rc.right(), rc.top(), 1, rc.height(), bottomRight);
        };
        ring(sq, GetSysQColor(COLOR_BTNFACE), GetSysQColor(COLOR_BTNHIGHLIGHT));
        ring(sq.adjusted(1, 1, -1, -1), GetSysQColor(COLOR_BTNSHADOW), GetSysQColor(COLOR_3DLIGHT));
    }
    return m_pmNumberCell;
}

void CLstView::DrawNumberCell(QPainter* pDC, const LstText& number, int y)
{
    const QPixmap& cell = NumberCellPixmap();
    if (m_sizeNumberCell.width() <= 0)
        return;
    pDC->drawPixmap(0, y, cell);
    // Centred in the row-number column above the separators.
    const int x = GetThumbWidth() + (m_wndHeader.m_cxNoColumn - number.cxText) / 2;
    const int yText = y + (m_cyRow - kSeparatorLines - QFontMetrics(m_fontRow).height()) / 2;
    pDC->setPen(Qt::black);
    pDC->drawStaticText(x, yText, number.text);
    pDC->setPen(Qt::white);
    pDC->drawStaticText(x + 1, yText + 1, number.text);
}

void CLstView::DrawCells(QPainter* pDC, const LstRow& row, int nRow, int y, BOOL bSelected)
{
    const CLumarionDoc* pDoc = GetDoc();
    if (!pDoc)
        return;
    const int cyRow = m_cyRow;
    const int cyLine = QFontMetrics(m_fontRow).height();
    const int yText = y + (cyRow - cyLine) / 2;
    const QColor shadow = GetRowTextColor(FALSE);
    const QColor text = bSelected ? GetRowTextColor(TRUE) : QColor(Qt::white);
    int x = GetThumbWidth() + m_wndHeader.m_cxNoColumn;
    for (const auto& pItem : pDoc->m_lstShownItems) {
        const int cx = pItem->nRowWidth;
        int xLeft = x + kCellInsetLeft;
        const int xRight = x + cx - kCellInsetRight;
        const bool bOutside = x >= m_rcDrawClip.right() + 1 || x + cx <= m_rcDrawClip.left();
        x += cx;
        if (!IsFieldItem(pItem->nItemID) || bOutside)
            continue;
        if (pItem->nItemID == ITEM_RELATED_APP_NAME) {
            m_rcLaunchIcon = QRect(xLeft, (cyRow - kIconSize) / 2, kIconSize, kIconSize);
            DrawLaunchIcon(pDC, m_rcLaunchIcon.translated(0, y),
                           m_bLaunchPressed && m_bLaunchShownPressed && nRow == m_nLaunchRow);
            xLeft += kLaunchTextShift;
        }
        const LstCell* pCell = row.Cell(pItem->nItemID);
        if (!pCell)
            continue;
        const LstCell& cell = *pCell;
        const int cxText = cell.text.cxText;
        if (cxText == 0 || xRight <= xLeft)
            continue;
        const int xText = cell.bRight ? xRight - cxText : xLeft;
        const bool bClip = cxText > xRight - xLeft;
        if (bClip) {
            pDC->save();
            pDC->setClipRect(QRect(xLeft, y, xRight - xLeft, cyRow), Qt::IntersectClip);
        }
        if (!bSelected) {
            pDC->setPen(shadow);
            pDC->drawStaticText(xText - 1, yText - 1, cell.text.text);
        }
        pDC->setPen(text);
        pDC->drawStaticText(xText, yText, cell.text.text);
        if (bClip)
            pDC->restore();
    }
}

QRect CLstView::LaunchIconRect(int nRow) const
{
    const CLumarionDoc* pDoc = GetDoc();
    if (!pDoc || nRow < 0 || m_cyRow <= 0)
        return QRect();
    int x = GetThumbWidth() + m_wndHeader.m_cxNoColumn;
    for (const auto& pItem : pDoc->m_lstShownItems) {
        if (pItem->nItemID == ITEM_RELATED_APP_NAME)
            return QRect(x + kCellInsetLeft, GetRowTop(nRow) + (m_cyRow - kIconSize) / 2, kIconSize, kIconSize);
        x += pItem->nRowWidth;
    }
    return QRect();
}

void CLstView::RepaintLaunchIcon(int nRow)
{
    const QRect rc = LogicalToViewport(LaunchIconRect(nRow)) & GetBodyRect();
    if (!rc.isEmpty())
        viewport()->repaint(rc);
}
