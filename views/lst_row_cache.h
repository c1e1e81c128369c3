#pragma once
// The rows of the record list as painting needs them: each row read once
// through the join set (its cell texts laid out, its state icon, its
// thumbnail blob) and kept by row index, so that painting a row again (a
// selection change, a thumbnail that arrived, an expose) reads nothing.
//
// What keeps it right and small:
//   - The rows belong to one result: the join set object, its filter and
//     sort and its record count, and the number of records whose group was
//     changed since the last query (ResultStamp). Painting
//     compares the stamp first; another result empties the cache. Whoever
//     changes what rows show without a new result (a record edited, a group
//     changed, columns rebuilt) empties it with Clear.
//   - At most GetCapacity() rows are held; the least recently used go
//     first. The view keeps the capacity above the rows one screen shows, so
//     the rows being painted are never the ones dropped.
//   - Texts are laid out once for all the rows that show them (CLstTextCache):
//     cells of one column often repeat (dates to the day, extensions,
//     titles, groups), and laying out is most of what reading a row costs.
//
// Interface thread only.

#include "data/field_items.h"
#include "platform/core/wintypes.h"
#include "views/result_stamp.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QString>

#include <array>
#include <list>
#include <vector>

// A text laid out for the row font, and its width; shared by the cells
// that show it.
struct LstText {
    QStaticText text;
    int cxText = 0;
};

struct LstCell {
    LstText text;
    bool bRight = false;
};

// Laid-out texts by their characters, for one font. Bounded to two
// generations of kMaxTexts: when the newer is full it becomes the older one
// and the oldest texts go; a text found in the older generation moves back
// to the newer, so the texts that keep coming back stay laid out.
class CLstTextCache {
public:
    static constexpr int kMaxTexts = 4096;
    explicit CLstTextCache(const QFont& font) : m_font(font) {}
    // The text laid out; an empty text for an empty string.
    LstText Get(const QString& str);
    void Clear();

private:
    QFont m_font;
    QHash<QString, LstText> m_newer;
    QHash<QString, LstText> m_older;
};

struct LstRow {
    long nID = 0;
    long nType = 0;
    UINT nStateIcon = 0;
    LstText number; // the row number
    // The cells of the shown items, and where each field item's cell is in
    // them (by id - ITEM_FIRST; -1 for an item not read).
    std::vector<LstCell> cells;
    std::array<qint8, ITEM_COUNT> cellIndex;
    LstRow() { cellIndex.fill(-1); }
    const LstCell* Cell(long nItemID) const
    {
        const int i = IsFieldItem(nItemID) ? cellIndex[size_t(nItemID - ITEM_FIRST)] : -1;
        return i < 0 ? nullptr : &cells[size_t(i)];
    }
    // The Binary column, kept while the thumbnail column is shown so that
    // the picture can be asked for again; empty for a record without one.
    QByteArray thumbBlob;
    // The picture fitted to the thumbnail box, once it is ready.
    QImage thumb;
};

class CLstRowCache {
public:
    explicit CLstRowCache(int nCapacity = 256) : m_nCapacity(nCapacity) {}

    // The row when held (now the most recently used); null otherwise.
    LstRow* Find(int nRow);
    // The row when held, without touching its age.
    const LstRow* Peek(int nRow) const;
    // Keeps the row (replacing one of the same index) and drops the least
    // recently used beyond the capacity.
    LstRow& Insert(int nRow, LstRow&& row);
    void Clear();

    // Empties the cache when the rows came from another result; TRUE when
    // it was emptied.
    BOOL Validate(const ResultStamp& stamp);

    void SetCapacity(int nCapacity);
    int GetCapacity() const { return m_nCapacity; }
    int GetCount() const { return int(m_lru.size()); }

private:
    using Entry = std::pair<int, LstRow>;
    void Trim();

    int m_nCapacity;
    std::list<Entry> m_lru; // most recently used first
    QHash<int, std::list<Entry>::iterator> m_index;
    ResultStamp m_stamp;
};
