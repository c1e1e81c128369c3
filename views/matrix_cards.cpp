/*
 * Copies the current record of an already positioned join set into a card, and keeps such cards by
 * cell number. Reading a card leaves its laid-out texts and scaled picture empty. The cards and
 * the unreadable marks sit in ordered containers, so whole ranges of cells can be dropped at
 * either end.
 */
#include "views/matrix_cards.h"

#include "data/field_items.h"
#include "data/join_query_set.h"
#include "views/lst_cell_text.h"

MatrixCard ReadMatrixCard(CLumarionDoc& doc, const CJoinQuerySet& set, const QList<long>& captionItems)
{
    MatrixCard card;
    card.nID = set.m_ID;
    card.nType = set.m_Type;
    card.strTitle = set.m_Title;
    card.nStateIcon = ListStateIcon(set);
    // The group name is looked up only when a caption asks for it; otherwise FormatListCell gets
    // an empty string.
    const QString strGroup = captionItems.contains(ITEM_GROUP_NAME) ? ListGroupName(doc, set) : QString();
    card.captions.reserve(size_t(captionItems.size()));
    for (const long nItemID : captionItems)
        card.captions.push_back(nItemID == ITEM_COMMENT ? set.m_Comment
                                                        : FormatListCell(nItemID, set, strGroup).text);
    card.strAppName = set.m_RelatedAppName;
    card.blob = set.m_Binary.m_data;
    return card;
}

QStaticText LaidOutText(const QString& strText, const QFont& font)
{
    QStaticText text(strText);
    // Plain format keeps a title holding something like "<b>" from being read as markup.
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font);
    return text;
}

MatrixCard* CMatrixCards::Find(int nCell)
{
    const auto it = m_cards.find(nCell);
    return it == m_cards.end() ? nullptr : &it->second;
}

const MatrixCard* CMatrixCards::Find(int nCell) const
{
    const auto it = m_cards.find(nCell);
    return it == m_cards.end() ? nullptr : &it->second;
}

void CMatrixCards::Insert(int nCell, MatrixCard card)
{
    m_cards.insert_or_assign(nCell, std::move(card));
}

void CMatrixCards::KeepOnly(int nFirst, int nLast)
{
    // Both bounds stay: KeepOnly(10, 20) drops 9 and 21 but keeps 10 and 20. A range with nFirst
    // above nLast empties both containers.
    m_cards.erase(m_cards.begin(), m_cards.lower_bound(nFirst));
    m_cards.erase(m_cards.upper_bound(nLast), m_cards.end());
    m_unreadable.erase(m_unreadable.begin(), m_unreadable.lower_bound(nFirst));
    m_unreadable.erase(m_unreadable.upper_bound(nLast), m_unreadable.end());
}

std::vector<int> CMatrixCards::CellsOf(long nRecordID) const
{
    std::vector<int> cells;
    for (const auto& [nCell, card] : m_cards)
        if (card.nID == nRecordID)
            cells.push_back(nCell);
    return cells;
}

void CMatrixCards::DropPictures()
{
    for (auto& [nCell, card] : m_cards) {
        card.picture = QImage();
        // The blob stays, so the picture can be made again.
        card.nPictureEdge = 0;
    }
}
