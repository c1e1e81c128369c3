/*
 * Holds the current Bookmark row in plain members, which field exchange fills on reading and takes
 * values from on writing.
 */
#pragma once
// Bookmarks on records, in their list order.

#include "data/catalog_recordset.h"

class CBookmarkSet : public CCatalogRecordset {
public:
    explicit CBookmarkSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_BID = 0;
    long m_RecID = 0;
    QString m_Name;
    COleDateTime m_DateTime;
    long m_Sequence = 0;
    QString m_FilePath;
    BOOL m_IsShow = FALSE;
};
