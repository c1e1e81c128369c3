#pragma once
// What every record set of a catalogue shares: it opens the current
// catalogue by default and reads one table (or the join view).

#include "platform/dao/dao_recordset.h"

class CCatalogRecordset : public CDaoRecordset {
public:
    CCatalogRecordset(CDaoDatabase* pDatabase, const char* szTable, int nFields);

    QString GetDefaultDBName() override; // the open catalogue, g_strDatabasePath
    QString GetDefaultSQL() override;    // "[Table]"

private:
    const char* m_szTable;
};
