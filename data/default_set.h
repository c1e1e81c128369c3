#pragma once
// Factory label, description and colour of each field item (never written).

#include "data/catalog_recordset.h"

class CDefaultSet : public CCatalogRecordset {
public:
    explicit CDefaultSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_ItemID = 0;
    QString m_DefaultName;
    QString m_Description;
    long m_DefaultColor = 0;
};
