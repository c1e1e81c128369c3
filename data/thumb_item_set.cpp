/*
 * Ties the two ThumbNailItem columns to their members; the 2 given to the base equals the number
 * of DFX calls.
 */
#include "data/thumb_item_set.h"

CThumbItemSet::CThumbItemSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "ThumbNailItem", 2)
{
}

void CThumbItemSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[Sequence]", m_Sequence);
    DFX_Long(pFX, "[ItemID]", m_ItemID);
}
