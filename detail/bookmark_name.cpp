/*
 * Picks the record field whose value names a new bookmark, fixed ids by switch and the numbered
 * fields by range, with the file name for every other id.
 */
#include "detail/bookmark_name.h"

#include "data/field_items.h"
#include "detail/detail_record.h"

QString DefaultBookmarkName(const DetailRecord& record, int nFieldItem)
{
    switch (nFieldItem) {
    case ITEM_ORIGINAL_PATH:
        return record.OriginalPath;
    case ITEM_TITLE:
        return record.Title;
    case ITEM_GROUP_NAME:
        return record.GroupName;
    case ITEM_VOLUME_NAME:
        return record.Reserved1;
    default:
        break;
    }
    // The ids of a range are consecutive and the accessors count from 1: ITEM_FIELD1 + 2 gives
    // TextField(3).
    if (nFieldItem >= ITEM_FIELD1 && nFieldItem <= ITEM_FIELD5)
        return record.TextField(nFieldItem - ITEM_FIELD1 + 1);
    if (nFieldItem >= ITEM_NUM_FIELD1 && nFieldItem <= ITEM_NUM_FIELD5)
        return QString::number(record.NumField(nFieldItem - ITEM_NUM_FIELD1 + 1));
    if (nFieldItem >= ITEM_DATE_FIELD1 && nFieldItem <= ITEM_DATE_FIELD5)
        return record.DateField(nFieldItem - ITEM_DATE_FIELD1 + 1).Format(0UL);
    return record.OriginalName;
}
