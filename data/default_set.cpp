/*
 * Binds the four columns of the Default table to members through DAO field exchange.
 */
#include "data/default_set.h"

// The 4 must equal the number of DFX calls below.
CDefaultSet::CDefaultSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "Default", 4)
{
}

void CDefaultSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ItemID]", m_ItemID);
    DFX_Text(pFX, "[DefaultName]", m_DefaultName);
    DFX_Text(pFX, "[Description]", m_Description);
    DFX_Long(pFX, "[DefaultColor]", m_DefaultColor);
}
