#pragma once
// The last record id given out (one row, used as a counter).

#include "data/catalog_recordset.h"

class CMaxIDSet : public CCatalogRecordset {
public:
    explicit CMaxIDSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Opening forgets what was known of the records' ids.
    void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString& lpszSQL = QString(),
              int nOptions = 0) override;

    long m_ID = 0;
    // The counter was found at or past every record's id since the set was
    // opened; only the counter gives out ids, so it stays so.
    BOOL m_bPastRecordIDs = FALSE;
};
