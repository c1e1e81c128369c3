/*
 * Binds the three columns of table Query; the conditions themselves are kept in QueryItem.
 */
#include "data/query_set.h"

CQuerySet::CQuerySet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "Query", 3)
{
}

void CQuerySet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    DFX_Text(pFX, "[QueryName]", m_QueryName);
    DFX_DateTime(pFX, "[CreatedDate]", m_CreatedDate);
}
