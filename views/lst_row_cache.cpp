/*
 * Two caches spare repeated work: one holds laid-out texts by string, the other whole rows by
 * index. Rows sit in a list ordered by use, with a hash of iterators into it, so both must change
 * together. Find and Peek don't check the stamp, so Validate has to run before them.
 */
#include "views/lst_row_cache.h"

#include <algorithm>
#include <cmath>

LstText CLstTextCache::Get(const QString& str)
{
    if (str.isEmpty()) {
        static const LstText empty; // shared: copies allocate nothing
        return empty;
    }
    if (const auto it = m_newer.constFind(str); it != m_newer.constEnd())
        return *it;
    // The full generation becomes the older one before the lookup below, so its 4096 texts are
    // still found there.
    if (m_newer.size() >= kMaxTexts) {
        m_older.swap(m_newer);
        m_newer.clear();
    }
    if (const auto it = m_older.constFind(str); it != m_older.constEnd()) {
        const LstText laid = *it;
        m_newer.insert(str, laid);
        return laid;
    }
    LstText laid;
    laid.text = QStaticText(str);
    laid.text.setTextFormat(Qt::PlainText);
    laid.text.prepare(QTransform(), m_font);
    laid.cxText = int(std::ceil(laid.text.size().width()));
    m_newer.insert(str, laid);
    return laid;
}

void CLstTextCache::Clear()
{
    m_newer.clear();
    m_older.clear();
}

LstRow* CLstRowCache::Find(int nRow)
{
    const auto it = m_index.constFind(nRow);
    if (it == m_index.constEnd())
        return nullptr;
    // Splicing relinks the node without invalidating iterators, so the index entry stays right.
    m_lru.splice(m_lru.begin(), m_lru, *it);
    return &m_lru.front().second;
}

const LstRow* CLstRowCache::Peek(int nRow) const
{
    const auto it = m_index.constFind(nRow);
    return it == m_index.constEnd() ? nullptr : &(*it)->second;
}

LstRow& CLstRowCache::Insert(int nRow, LstRow&& row)
{
    if (const auto it = m_index.constFind(nRow); it != m_index.constEnd()) {
        m_lru.erase(*it);
        m_index.remove(nRow);
    }
    m_lru.emplace_front(nRow, std::move(row));
    m_index.insert(nRow, m_lru.begin());
    Trim();
    return m_lru.front().second;
}

void CLstRowCache::Clear()
{
    m_lru.clear();
    m_index.clear();
}

BOOL CLstRowCache::Validate(const ResultStamp& stamp)
{
    if (stamp == m_stamp)
        return FALSE;
    m_stamp = stamp;
    Clear();
    return TRUE;
}

void CLstRowCache::SetCapacity(int nCapacity)
{
    // At least 1, so Trim leaves Insert a front row to return.
    m_nCapacity = std::max(1, nCapacity);
    Trim();
}

void CLstRowCache::Trim()
{
    while (int(m_lru.size()) > m_nCapacity) {
        // The key lives in the entry, so the index is updated before the pop.
        m_index.remove(m_lru.back().first);
        m_lru.pop_back();
    }
}
