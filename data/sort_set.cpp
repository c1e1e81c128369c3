/*
 * Ties the seven columns of the Sort table to the members; the 7 given to the base equals the
 * number of DFX calls.
 */
#include "data/sort_set.h"

CSortSet::CSortSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "Sort", 7)
{
}

void CSortSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // Marks the calls that follow as result columns, so it comes before them.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[Sequence]", m_Sequence);
    DFX_Long(pFX, "[ItemID]", m_ItemID);
    DFX_Text(pFX, "[ItemName]", m_ItemName);
    DFX_Bool(pFX, "[IsAscend]", m_IsAscend);
    DFX_Long(pFX, "[RowWidth]", m_RowWidth);
    DFX_Bool(pFX, "[IsShow]", m_IsShow);
    DFX_Long(pFX, "[ItemColor]", m_ItemColor);
}
