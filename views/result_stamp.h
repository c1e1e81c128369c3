#pragma once
// Which result of the document the record views' records come from: the
// join set object, its filter and sort, its record count, and the number of
// records whose group was changed since the last query. Two reads of the
// same stamp read the same records in the same order.

#include <QString>

struct ResultStamp {
    const void* pSet = nullptr;
    long nCount = 0;
    QString strQuery;
    qsizetype nGroupChanges = 0;
    bool operator==(const ResultStamp&) const = default;
};
