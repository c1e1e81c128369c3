#pragma once
// The last record id given out (one row, used as a counter).

#include "data/catalog_recordset.h"

class CMaxIDSet : public CCatalogRecordset {
public:
    explicit CMaxIDSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_ID = 0;
};
