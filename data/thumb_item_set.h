#pragma once
// The field items printed under a thumbnail, in order.

#include "data/catalog_recordset.h"

class CThumbItemSet : public CCatalogRecordset {
public:
    explicit CThumbItemSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_Sequence = 0;
    long m_ItemID = 0;
};
