/*
 * Binds the Group table's columns to members; the 3 given to the base matches the fields exchanged
 * below.
 */
#include "data/group_set.h"

CGroupSet::CGroupSet(CDaoDatabase* pDatabase) : CCatalogRecordset(pDatabase, "Group", 3)
{
}

void CGroupSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, "[GroupName]", m_GroupName);
    DFX_Long(pFX, "[ParentID]", m_ParentID);
    DFX_Long(pFX, "[GID]", m_GID);
}
