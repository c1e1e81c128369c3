#pragma once
// The list columns: order, label, width, sort direction, colour and whether shown.

#include "data/catalog_recordset.h"

class CSortSet : public CCatalogRecordset {
public:
    explicit CSortSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_Sequence = 0;
    long m_ItemID = 0;
    QString m_ItemName;
    BOOL m_IsAscend = FALSE;
    long m_RowWidth = 0;
    BOOL m_IsShow = FALSE;
    long m_ItemColor = 0;
};
