// The matrix's card store: the records of the cells near the screen, read
// through the join set before anything paints them, and their thumbnails.

#include "views/matrix_view.h"

#include "data/field_items.h"
#include "data/lumarion_doc.h"
#include "views/matrix_cards.h"
#include "views/matrix_layout.h"

#include <QPainter>

#include <algorithm>

void CMatrixView::GetVisibleCells(int& nFirst, int& nLast) const
{
    GetCellsInRect(GetBodyLogicalRect(), nFirst, nLast, TRUE);
    nFirst = std::max(0, nFirst);
    // Cells beyond the coordinate limit are never drawn.
    nLast = std::min(nLast, GetMaxDrawableCell() - 1);
}

void CMatrixView::LoadVisibleCards()
{
    CLumarionDoc* pDoc = GetDoc();
    const int nCount = GetCellCount();
    if (!pDoc || !pDoc->m_bDatabaseOpen || nCount <= 0 || m_cyRow <= 0) {
        m_pCards->Clear();
        return;
    }
    int nFirst = 0, nLast = -1;
    GetVisibleCells(nFirst, nLast);
    if (nLast < nFirst) {
        m_pCards->Clear();
        return;
    }
    // A line on either side, so that scrolling by a line finds its cards.
    const int nKeepFirst = std::max(0, nFirst - m_nCellsPerRow);
    const int nKeepLast = std::min(nCount - 1, nLast + m_nCellsPerRow);
    m_pCards->KeepOnly(nKeepFirst, nKeepLast);

    CJoinQuerySet& set = *pDoc->m_pJoinSet;
    auto read = [&](int nCell) {
        if (m_pCards->Contains(nCell))
            return;
        try {
            set.SetAbsolutePosition(nCell);
            if (set.IsEOF())
                set.MoveLast();
            MatrixCard card = ReadMatrixCard(*pDoc, set, pDoc->m_lstThumbItems);
            card.title = LaidOutText(QStringLiteral("%1. %2").arg(nCell + 1).arg(card.strTitle), m_fontTitle);
            for (const QString& strCaption : card.captions)
                card.captionTexts.push_back(LaidOutText(strCaption, m_fontCell));
            card.appText = LaidOutText(card.strAppName, m_fontCell);
            m_pCards->Insert(nCell, std::move(card));
        } catch (const CDaoException& e) {
            // Its card stays an empty frame until the cell is read again
            // (it went far from the screen, or the records changed).
            m_pCards->MarkUnreadable(nCell);
            ReportReadError(e.m_pErrorInfo->m_strDescription);
            e.Delete();
        }
    };
    // What the user sees first, top to bottom; then the lines around it.
    for (int nCell = nFirst; nCell <= nLast; ++nCell)
        read(nCell);
    for (int nCell = nFirst - 1; nCell >= nKeepFirst; --nCell)
        read(nCell);
    for (int nCell = nLast + 1; nCell <= nKeepLast; ++nCell)
        read(nCell);
}

void CMatrixView::ReloadCards()
{
    m_pCards->Clear();
    m_mapLabelTabs.clear();
    LoadVisibleCards();
}

QImage CMatrixView::CardPicture(const MatrixCard& card, int nCell)
{
    MatrixCard* pCard = m_pCards->Find(nCell);
    const int nEdge = GetEdge();
    if (pCard && pCard->nPictureEdge == nEdge && !pCard->picture.isNull())
        return pCard->picture;
    const QImage image = ThumbnailFor(card.nID, card.blob, nCell);
    if (image.isNull())
        return QImage();
    const bool bMedia = card.nType == RECTYPE_SOUND || card.nType == RECTYPE_VIDEO;
    const QRect rc = matrixlayout::FitPicture(matrixlayout::ThumbnailBox(nEdge, bMedia), image.size());
    QImage picture = image;
    if (rc.size() != image.size()) {
        // Bilinear, as the painter scales: the box is never far from the
        // thumbnail's own size.
        picture = QImage(rc.size(), QImage::Format_RGB32);
        QPainter dc(&picture);
        dc.setRenderHint(QPainter::SmoothPixmapTransform);
        dc.drawImage(picture.rect(), image);
    }
    if (pCard) {
        pCard->picture = picture;
        pCard->nPictureEdge = nEdge;
    }
    return picture;
}
