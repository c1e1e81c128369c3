#pragma once
// One list column in memory: a Sort row as the document keeps it.

#include "platform/core/wintypes.h"

#include <QString>

struct SortItem {
    long nItemID = 0;       // FieldItemID
    QString strItemName;    // the label shown
    BOOL bAscend = TRUE;    // direction in the record order
    int nRowWidth = 0;      // list column width in pixels
    COLORREF crItemColor = 0;
};
