#pragma once
// The records of the thumbnail matrix's cards that are on the screen, held
// in memory so that painting never reads the catalogue. The view reads a
// card when its cell comes near the screen (matrix_view.h says when) and
// drops the cards that went far from it, so the store stays a few lines of
// cards whatever the size of the result.
//
// A card keeps what painting needs of its record: the identity and kind,
// the title, the state icon, the caption texts, the related application
// and the thumbnail blob (the thumbnail cache decodes it by record id), its
// texts laid out, and the thumbnail scaled for the size mode it was last
// painted in.

#include "platform/core/wintypes.h"

#include <QByteArray>
#include <QList>
#include <QImage>
#include <QStaticText>
#include <QString>

#include <map>
#include <set>
#include <vector>

class CJoinQuerySet;
class CLumarionDoc;

struct MatrixCard {
    long nID = 0;
    long nType = 0;
    QString strTitle;
    UINT nStateIcon = 0;
    std::vector<QString> captions; // one per caption item, in their order
    QString strAppName;            // the related application's name
    QByteArray blob;               // the thumbnail blob; empty: no thumbnail
    QImage picture;                // the thumbnail as painted at nPictureEdge
    int nPictureEdge = 0;
    // The texts laid out once for the fonts they are drawn in: the title
    // tab's "n. title", the caption values, the application's name.
    QStaticText title;
    std::vector<QStaticText> captionTexts;
    QStaticText appText;
};

// A text laid out once for a font, plain (no markup).
QStaticText LaidOutText(const QString& strText, const QFont& font);

// The card of the join set's current record. Caption texts are the record
// list's cell texts (lst_cell_text.h), all kept to the left, the comment
// item showing the comment itself.
MatrixCard ReadMatrixCard(CLumarionDoc& doc, const CJoinQuerySet& set, const QList<long>& captionItems);

// A cell whose record could not be read is held too, without a card, so
// that it is not read again (and fails again) at every paint; it goes like
// a card when its cell goes far from the screen or the store is cleared.
class CMatrixCards {
public:
    MatrixCard* Find(int nCell);
    const MatrixCard* Find(int nCell) const;
    // Whether the cell was read: it has a card, or its record cannot be read.
    bool Contains(int nCell) const { return m_cards.count(nCell) != 0 || IsUnreadable(nCell); }
    void Insert(int nCell, MatrixCard card);
    void MarkUnreadable(int nCell) { m_unreadable.insert(nCell); }
    bool IsUnreadable(int nCell) const { return m_unreadable.count(nCell) != 0; }
    // Drops every cell outside [nFirst, nLast].
    void KeepOnly(int nFirst, int nLast);
    void Clear()
    {
        m_cards.clear();
        m_unreadable.clear();
    }
    int GetCount() const { return int(m_cards.size()); }
    // The cells whose card shows this record.
    std::vector<int> CellsOf(long nRecordID) const;
    // Forgets every card's scaled picture.
    void DropPictures();

private:
    std::map<int, MatrixCard> m_cards;
    std::set<int> m_unreadable;
};
