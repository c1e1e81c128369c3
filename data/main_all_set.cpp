/*
 * Binds one column, the ID of table Main, so no other field of a record is fetched.
 */
#include "data/main_all_set.h"

CMainAllSet::CMainAllSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "Main", 1)
{
}

void CMainAllSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
}
