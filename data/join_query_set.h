#pragma once
// The records the views show: every Main row with its group's columns, read
// through the view JoinSet. How many columns it binds depends on the
// catalogue's schema level (39, 41 or 42). In ids-only mode (m_bIDOnly set
// together with m_nFields = 2) a move fetches only ID and Type.

#include "data/catalog_recordset.h"
#include "data/record_fields.h"

class CJoinQuerySet : public CCatalogRecordset, public CRecordFields {
public:
    CJoinQuerySet(CDaoDatabase* pDatabase = nullptr, int nSchemaLevel = 2);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    // The bound columns of a level: 39 for 0, 41 for 1, 42 for 2 and up.
    static int FieldCountForLevel(int nSchemaLevel);

    int m_nSchemaLevel;
    BOOL m_bIDOnly = FALSE;

    QString m_GroupName;
    long m_ParentID = 0;
    long m_GID = 0;
};
