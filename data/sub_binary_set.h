#pragma once
// Opened with every catalogue; nothing reads or writes its rows.

#include "data/catalog_recordset.h"

class CSubBinarySet : public CCatalogRecordset {
public:
    explicit CSubBinarySet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_ID = 0;
    CLongBinary m_SubBinary;
};
