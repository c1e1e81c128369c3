/*
 * Carries one condition row between the table and CQueryStore.
 */
#pragma once
// The condition rows of the saved searches.

#include "data/catalog_recordset.h"

class CQueryItemSet : public CCatalogRecordset {
public:
    explicit CQueryItemSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_QueryID = 0;
    // Position within its query, counted from 0 by CQueryStore::AddItems.
    long m_ItemSeq = 0;
    long m_ItemNo = 0;
    QString m_Operation;
    QString m_Value;
    QString m_Condition;
    BOOL m_IsCaps = FALSE;
};
