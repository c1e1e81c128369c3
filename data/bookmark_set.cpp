/*
 * Binds the seven columns of the Bookmark table to members through DAO field exchange.
 */
#include "data/bookmark_set.h"

// The 7 must equal the number of DFX calls in DoFieldExchange.
CBookmarkSet::CBookmarkSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "Bookmark", 7)
{
}

void CBookmarkSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[BID]", m_BID);
    DFX_Long(pFX, "[RecID]", m_RecID);
    DFX_Text(pFX, "[Name]", m_Name);
    DFX_DateTime(pFX, "[DateTime]", m_DateTime);
    DFX_Long(pFX, "[Sequence]", m_Sequence);
    DFX_Text(pFX, "[FilePath]", m_FilePath);
    DFX_Bool(pFX, "[IsShow]", m_IsShow);
}
