#pragma once
// Every record of the catalogue, ids only: its count is the catalogue's size whatever the views' filter.

#include "data/catalog_recordset.h"

class CMainAllSet : public CCatalogRecordset {
public:
    explicit CMainAllSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_ID = 0;
};
