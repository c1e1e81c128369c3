#pragma once
// The selection of the current result: one byte per row (one per record),
// 1 selected, 0 not. Every record view of the program (the list, the
// thumbnail matrix) works on the same object, and the main record view and
// the detail window read it.
//
// What makes it safe to use:
//   - While any row view lives, g_pRowSelection names one live object, the
//     same for all of them. Each row view holds a strong reference to it
//     (JoinRowSelection), so a view never finds it gone, whatever order the
//     views of a window are destroyed in; the object goes with the last view
//     and g_pRowSelection then gives null. Other readers lock it for the
//     time of one use and never keep it.
//   - Every access is bounds-checked: a row outside the array reads as not
//     selected, and a write there changes nothing.
//   - Its size is the row count it was last reset for; readers elsewhere take
//     that size as the row count of the current result.
//   - The number of selected rows is kept with every change, so asking for
//     it costs nothing.
//
// Interface thread only; nothing locks.

#include "platform/core/wintypes.h"

#include <memory>
#include <vector>

class CRowSelection {
public:
    int GetSize() const { return int(m_bytes.size()); }
    BOOL IsRowSelected(int nRow) const { return GetAt(nRow) != 0; }
    // The byte of a row: 1 or 0; 0 outside the array.
    BYTE GetAt(int nRow) const;

    // Marks or clears one row. TRUE when the row's state changed; FALSE when
    // it already was so or lies outside the array.
    BOOL Select(int nRow, BOOL bSelected);
    // Flips one row. FALSE (nothing done) outside the array.
    BOOL Toggle(int nRow);
    // Marks every row.
    void SelectAll();
    // A new array of nRows bytes (none for a negative count) with only row
    // nActive marked (-1 or a row outside: none).
    void Reset(int nRows, int nActive);
    void RemoveAll() { Reset(0, -1); }

    int GetSelectedCount() const { return m_nSelected; }
    // The one selected row when exactly one is selected; -1 otherwise.
    int GetSingleSelectedRow() const;
    // The selected rows in row order.
    std::vector<int> GetSelectedRows() const;

private:
    std::vector<BYTE> m_bytes;
    int m_nSelected = 0;
};

// The selection every row view shares; null (lock() gives nothing) while no
// row view exists.
extern std::weak_ptr<CRowSelection> g_pRowSelection;

// For a row view: the selection the other row views hold, or, when none
// lives, a new empty one that g_pRowSelection then names.
std::shared_ptr<CRowSelection> JoinRowSelection();
