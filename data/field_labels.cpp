/*
 * Finds a field item's label by searching the shown items first and then the hidden ones.
 */
#include "data/field_labels.h"

#include "data/lumarion_doc.h"

QString FieldItemLabel(const CLumarionDoc& doc, long nItemID)
{
    for (const SortItemList* pList : {&doc.m_lstShownItems, &doc.m_lstHiddenItems}) {
        for (const auto& pItem : *pList) {
            if (pItem->nItemID == nItemID)
                return pItem->strItemName;
        }
    }
    return {};
}
