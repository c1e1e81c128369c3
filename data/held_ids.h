#pragma once
// Ids that a table already holds, for the counters that give out new ones.
// A catalogue edited by another program may hold ids at or past what its
// counter says; a counter's next id is then taken past them.

#include "platform/dao/dao_recordset.h"

#include <QString>
#include <limits>

// The largest id from nFrom up in the column of a table, read through a
// Set of that table whose member pID binds the column; nFrom - 1 when
// none is that large.
template <class Set, class Fields>
long LargestHeldID(CDaoDatabase* pDatabase, const char* szColumn, long Fields::*pID, long nFrom)
{
    Set set(pDatabase);
    const QString column = QLatin1Char('[') + QLatin1String(szColumn) + QLatin1Char(']');
    set.m_strFilter = column + QStringLiteral(" >= ") + QString::number(nFrom);
    set.m_strSort = column + QStringLiteral(" DESC");
    set.Open(dbOpenForwardOnly);
    return set.IsEOF() ? nFrom - 1 : set.*pID;
}

// The id after nLargest; -1 when the ids have run out.
inline long IdAfter(long nLargest)
{
    return nLargest == std::numeric_limits<long>::max() ? -1 : nLargest + 1;
}
