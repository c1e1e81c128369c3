#include "data/record_row.h"

#include "data/join_query_set.h"

namespace {

// Binds only ID and Type for its lifetime, on every way out.
class CIDOnlyScope {
public:
    explicit CIDOnlyScope(CJoinQuerySet& set) : m_set(set), m_nFields(set.m_nFields)
    {
        m_set.m_bIDOnly = TRUE;
        m_set.m_nFields = 2;
    }
    ~CIDOnlyScope()
    {
        m_set.m_bIDOnly = FALSE;
        m_set.m_nFields = m_nFields;
    }
    CIDOnlyScope(const CIDOnlyScope&) = delete;
    CIDOnlyScope& operator=(const CIDOnlyScope&) = delete;

private:
    CJoinQuerySet& m_set;
    int m_nFields;
};

} // namespace

namespace {

// Calls visit(row, id) for each row from the first, reading only ID and
// Type, until it returns false; then back on the first row with every
// column.
template <class Visit>
void WalkRecordIDs(CJoinQuerySet& set, Visit visit)
{
    if (!set.IsOpen() || (set.IsBOF() && set.IsEOF()))
        return;
    {
        CIDOnlyScope idOnly(set);
        int nRow = 0;
        for (set.MoveFirst(); !set.IsEOF(); set.MoveNext(), ++nRow) {
            if (!visit(nRow, set.m_ID))
                break;
        }
    }
    set.SetAbsolutePosition(0);
}

} // namespace

int FindRecordRow(CJoinQuerySet& set, long lID)
{
    int nFound = -1;
    WalkRecordIDs(set, [&](int nRow, long lRowID) {
        if (lRowID != lID)
            return true;
        nFound = nRow;
        return false;
    });
    return nFound;
}

std::vector<int> FindRecordRows(CJoinQuerySet& set, const QSet<long>& ids)
{
    std::vector<int> rows;
    if (ids.isEmpty())
        return rows;
    WalkRecordIDs(set, [&](int nRow, long lRowID) {
        if (ids.contains(lRowID))
            rows.push_back(nRow);
        return rows.size() < size_t(ids.size());
    });
    return rows;
}
