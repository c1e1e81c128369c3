#pragma once
// The catalogue's version row; Third is its schema level (read only).

#include "data/catalog_recordset.h"

class CVersionSet : public CCatalogRecordset {
public:
    explicit CVersionSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_First = 0;
    long m_Second = 0;
    long m_Third = 0;
    long m_Forth = 0;
};
