/*
 * Supplies the database name and SQL text a DAO record set falls back on when opened without them.
 */
#include "data/catalog_recordset.h"

#include "app/settings/settings_globals.h"

CCatalogRecordset::CCatalogRecordset(CDaoDatabase* pDatabase, const char* szTable, int nFields)
    : CDaoRecordset(pDatabase), m_szTable(szTable)
{
    m_nFields = nFields;
    m_nDefaultType = dbOpenDynaset;
}

QString CCatalogRecordset::GetDefaultDBName()
{
    return g_strDatabasePath;
}

QString CCatalogRecordset::GetDefaultSQL()
{
    // The brackets keep a name such as Default an identifier, not an SQL word.
    return QStringLiteral("[%1]").arg(QLatin1String(m_szTable));
}
