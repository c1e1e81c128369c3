/*
 * Ties the four version columns to the members of like name, so one field exchange moves all four.
 */
#include "data/version_set.h"

CVersionSet::CVersionSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "Version", 4)
{
}

void CVersionSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[First]", m_First);
    DFX_Long(pFX, "[Second]", m_Second);
    DFX_Long(pFX, "[Third]", m_Third);
    DFX_Long(pFX, "[Forth]", m_Forth);
}
