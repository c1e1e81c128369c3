#pragma once
// Condition rows written the way the search dialog stores them.

#include "data/condition_row.h"
#include "data/field_items.h"

#include <QString>

namespace searchtest {

inline ConditionRow Row(long nItemID, const char* op, const QString& value, const char* conj = "",
                        bool bCaseSensitive = false)
{
    ConditionRow row;
    row.dwItemData = MakeConditionItemData(nItemID, bCaseSensitive);
    row.nImage = GetConditionType(nItemID);
    row.strOperation = QString::fromUtf8(op);
    row.strValue = value;
    row.strConjunction = QString::fromUtf8(conj);
    return row;
}

// A case-sensitive text row.
inline ConditionRow Exact(long nItemID, const char* op, const QString& value, const char* conj = "")
{
    return Row(nItemID, op, value, conj, true);
}

} // namespace searchtest
