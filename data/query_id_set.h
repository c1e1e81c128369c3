#pragma once
// The next free saved-search id (one row, used as a counter).

#include "data/catalog_recordset.h"

class CQueryIDSet : public CCatalogRecordset {
public:
    explicit CQueryIDSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_ID = 0;
};
