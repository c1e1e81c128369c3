/*
 * Binds the columns of JoinSet by schema level. The count given to the base and the columns
 * exchanged follow from the same level, so a change to one needs the other changed too.
 */
#include "data/join_query_set.h"

CJoinQuerySet::CJoinQuerySet(CDaoDatabase* pDatabase, int nSchemaLevel)
    : CCatalogRecordset(pDatabase, "JoinSet", FieldCountForLevel(nSchemaLevel)),
      m_nSchemaLevel(nSchemaLevel)
{
}

int CJoinQuerySet::FieldCountForLevel(int nSchemaLevel)
{
    // A level above 2 comes from a newer program; read what level 2 knows.
    if (nSchemaLevel <= 0)
        return 39;
    return nSchemaLevel == 1 ? 41 : 42;
}

void CJoinQuerySet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeKey(pFX);
    // Ids-only mode stops after the key columns.
    if (m_bIDOnly)
        return;
    ExchangeFileColumns(pFX);
    DFX_Text(pFX, "[RelatedAppName]", m_RelatedAppName);
    DFX_Text(pFX, "[RelatedAppExePath]", m_RelatedAppExePath);
    DFX_LongBinary(pFX, "[RelatedAppIcon]", m_RelatedAppIcon);
    ExchangeUserFields(pFX);
    DFX_Text(pFX, "[GroupName]", m_GroupName);
    DFX_Long(pFX, "[ParentID]", m_ParentID);
    DFX_Long(pFX, "[GID]", m_GID);
    ExchangePlayColumns(pFX);
    // Level 1 adds the volume columns (39 to 41) and level 2 adds Reserved3 (42).
    if (m_nSchemaLevel >= 1)
        ExchangeVolumeColumns(pFX);
    if (m_nSchemaLevel >= 2)
        DFX_Long(pFX, "[Reserved3]", m_Reserved3);
}
