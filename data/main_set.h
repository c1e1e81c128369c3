#pragma once
// Table Main, one record at a time: opened empty ("[ID] = -1"), filtered to
// one id to read or edit that record, and used to add records.

#include "data/catalog_recordset.h"
#include "data/record_fields.h"

class CMainSet : public CCatalogRecordset, public CRecordFields {
public:
    explicit CMainSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_ImageListCount = 0;
};
