/*
 * Binds the single column of table QueryID, which CQueryStore reads and advances.
 */
#include "data/query_id_set.h"

CQueryIDSet::CQueryIDSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "QueryID", 1)
{
}

void CQueryIDSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
}
