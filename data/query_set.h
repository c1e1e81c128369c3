/*
 * Holds the id, name and creation time of one saved search.
 */
#pragma once
// Saved searches by name.

#include "data/catalog_recordset.h"

class CQuerySet : public CCatalogRecordset {
public:
    explicit CQuerySet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    // QueryItem rows refer to this id in their QueryID.
    long m_ID = 0;
    QString m_QueryName;
    COleDateTime m_CreatedDate;
};
