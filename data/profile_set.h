/*
 * Holds one settings row as members, filled by a read and written back through Edit and Update.
 */
#pragma once
// The catalogue's own settings, one row.

#include "data/catalog_recordset.h"

class CProfileSet : public CCatalogRecordset {
public:
    explicit CProfileSet(CDaoDatabase* pDatabase = nullptr);
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    BOOL m_IsListThumb = FALSE;
    long m_NoFieldWidth = 0;
    long m_IndexSizeLarge = 0;
    long m_IndexSizeMiddle = 0;
    long m_IndexSizeSmall = 0;
    // CQueryStore::SetAutoSave writes this together with the document's m_bQueryAutoSave.
    BOOL m_IsQueryAutoSave = FALSE;
    BOOL m_IsRelatedApp = FALSE;
    long m_StartScreen = 0;
    long m_ThumbnailQuality = 0;
    long m_ThumbnailLabelLimit = 0;
    long m_PCDResolution = 0;
};
