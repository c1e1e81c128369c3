/*
 * Keeps the selection as one byte per row plus a running count, and hands the row views one common
 * object through a weak pointer. Single changes go through Select, which moves the count by one
 * only when a byte really changes; SelectAll and Reset rewrite the whole array and set the count
 * outright.
 */
#include "views/row_selection.h"

#include <algorithm>

std::weak_ptr<CRowSelection> g_pRowSelection;

std::shared_ptr<CRowSelection> JoinRowSelection()
{
    // lock() gives a strong reference or nothing, so the object cannot vanish between the test and
    // the return.
    if (auto pShared = g_pRowSelection.lock())
        return pShared;
    auto pNew = std::make_shared<CRowSelection>();
    g_pRowSelection = pNew;
    return pNew;
}

BYTE CRowSelection::GetAt(int nRow) const
{
    return nRow >= 0 && nRow < GetSize() ? m_bytes[size_t(nRow)] : 0;
}

BOOL CRowSelection::Select(int nRow, BOOL bSelected)
{
    if (nRow < 0 || nRow >= GetSize())
        return FALSE;
    BYTE& b = m_bytes[size_t(nRow)];
    const BYTE want = bSelected ? 1 : 0;
    if (b == want)
        return FALSE;
    b = want;
    m_nSelected += want ? 1 : -1;
    return TRUE;
}

BOOL CRowSelection::Toggle(int nRow)
{
    return Select(nRow, !IsRowSelected(nRow));
}

void CRowSelection::SelectAll()
{
    std::fill(m_bytes.begin(), m_bytes.end(), BYTE(1));
    m_nSelected = GetSize();
}

void CRowSelection::Reset(int nRows, int nActive)
{
    m_bytes.assign(size_t(std::max(0, nRows)), BYTE(0));
    m_nSelected = 0;
    // Select refuses an index outside the new array, so nActive = -1 leaves the count at 0.
    Select(nActive, TRUE);
}

int CRowSelection::GetSingleSelectedRow() const
{
    if (m_nSelected != 1)
        return -1;
    return int(std::find(m_bytes.begin(), m_bytes.end(), BYTE(1)) - m_bytes.begin());
}

std::vector<int> CRowSelection::GetSelectedRows() const
{
    std::vector<int> rows;
    rows.reserve(size_t(m_nSelected));
    for (int i = 0; i < GetSize(); ++i)
        if (m_bytes[size_t(i)])
            rows.push_back(i);
    return rows;
}
