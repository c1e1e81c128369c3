/*
 * Ties the settings members to the columns of table Profile. One list of bindings serves both
 * reading and writing, with pFX carrying the direction.
 */
#include "data/profile_set.h"

// 11 is the number of DFX calls in DoFieldExchange; binding another column changes both.
CProfileSet::CProfileSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "Profile", 11)
{
}

void CProfileSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Bool(pFX, "[IsListThumb]", m_IsListThumb);
    DFX_Long(pFX, "[NoFieldWidth]", m_NoFieldWidth);
    DFX_Long(pFX, "[IndexSizeLarge]", m_IndexSizeLarge);
    DFX_Long(pFX, "[IndexSizeMiddle]", m_IndexSizeMiddle);
    DFX_Long(pFX, "[IndexSizeSmall]", m_IndexSizeSmall);
    DFX_Bool(pFX, "[IsQueryAutoSave]", m_IsQueryAutoSave);
    DFX_Bool(pFX, "[IsRelatedApp]", m_IsRelatedApp);
    DFX_Long(pFX, "[StartScreen]", m_StartScreen);
    DFX_Long(pFX, "[ThumbnailQuality]", m_ThumbnailQuality);
    DFX_Long(pFX, "[ThumbnailLabelLimit]", m_ThumbnailLabelLimit);
    DFX_Long(pFX, "[PCDResolution]", m_PCDResolution);
}
