/*
 * Ties the two SubBinary columns to their members, the second as a long binary; the 2 given to the
 * base matches them.
 */
#include "data/sub_binary_set.h"

CSubBinarySet::CSubBinarySet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "SubBinary", 2)
{
}

void CSubBinarySet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    DFX_LongBinary(pFX, "[SubBinary]", m_SubBinary);
}
