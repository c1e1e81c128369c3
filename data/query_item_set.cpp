/*
 * Binds the seven columns of table QueryItem, where one row is one condition.
 */
#include "data/query_item_set.h"

CQueryItemSet::CQueryItemSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "QueryItem", 7)
{
}

void CQueryItemSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[QueryID]", m_QueryID);
    // Table rows have no order of their own; sorting on this column restores it.
    DFX_Long(pFX, "[ItemSeq]", m_ItemSeq);
    DFX_Long(pFX, "[ItemNo]", m_ItemNo);
    DFX_Text(pFX, "[Operation]", m_Operation);
    DFX_Text(pFX, "[Value]", m_Value);
    DFX_Text(pFX, "[Condition]", m_Condition);
    DFX_Bool(pFX, "[IsCaps]", m_IsCaps);
}
