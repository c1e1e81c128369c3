/*
 * Binds the one-column counter table and resets its flag on each opening.
 */
#include "data/max_id_set.h"

CMaxIDSet::CMaxIDSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "MaxID", 1)
{
}

void CMaxIDSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
}

void CMaxIDSet::Open(int nOpenType, const QString& lpszSQL, int nOptions)
{
    // Cleared before the base call, so it is FALSE even if opening throws.
    m_bPastRecordIDs = FALSE;
    CCatalogRecordset::Open(nOpenType, lpszSQL, nOptions);
}
