/*
 * Binds the columns of table Main, most of them through the blocks inherited from CRecordFields.
 */
#include "data/main_set.h"

// 40 is the number of columns bound below: 35 from the CRecordFields blocks and five named here.
CMainSet::CMainSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "Main", 40)
{
}

void CMainSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeKey(pFX);
    ExchangeFileColumns(pFX);
    ExchangeUserFields(pFX);
    DFX_Text(pFX, "[RelatedAppExePath]", m_RelatedAppExePath);
    DFX_LongBinary(pFX, "[RelatedAppIcon]", m_RelatedAppIcon);
    DFX_Text(pFX, "[RelatedAppName]", m_RelatedAppName);
    ExchangePlayColumns(pFX);
    DFX_Long(pFX, "[ImageListCount]", m_ImageListCount);
    ExchangeVolumeColumns(pFX);
    DFX_Long(pFX, "[Reserved3]", m_Reserved3);
}
