#pragma once
// One list column in memory: a Sort row as the document keeps it.

#include "platform/core/wintypes.h"

#include <QString>
#include <memory>
#include <vector>

struct SortItem {
    long nItemID = 0;       // FieldItemID
    QString strItemName;    // the label shown
    BOOL bAscend = TRUE;    // direction in the record order
    int nRowWidth = 0;      // list column width in pixels
    COLORREF crItemColor = 0;
};

// A list of items that owns them; an item keeps its address while it is
// moved within a list or from one list to the other.
using SortItemList = std::vector<std::unique_ptr<SortItem>>;
