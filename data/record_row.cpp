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

int FindRecordRow(CJoinQuerySet& set, long lID)
{
    if (!set.IsOpen() || (set.IsBOF() && set.IsEOF()))
        return -1;
    int nFound = -1;
    {
        CIDOnlyScope idOnly(set);
        int nRow = 0;
        for (set.MoveFirst(); !set.IsEOF(); set.MoveNext(), ++nRow) {
            if (set.m_ID == lID) {
                nFound = nRow;
                break;
            }
        }
    }
    // Back on the first row with every column.
    set.SetAbsolutePosition(0);
    return nFound;
}
