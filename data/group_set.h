#pragma once
// The group tree: one row per group, its parent 0 at the top.

#include "data/catalog_recordset.h"

class CGroupSet : public CCatalogRecordset {
public:
    explicit CGroupSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    QString m_GroupName;
    long m_ParentID = 0;
    long m_GID = 0;
};
