/*
 * Keeps two settings globals in step: the ordered path list and the map from path to logical name.
 * Adding or removing a database changes both, while moving one to the head changes only the list.
 * The lookups scan in order and change nothing. Adding makes no check of its own, so a caller
 * tests the path and the name first.
 */
#include "data/registered_databases.h"

#include "app/settings/settings_globals.h"

#include <QFileInfo>

int g_nCurrentDatabaseItem = -1;
int g_nNewDatabaseNo = 1;

int FindDatabasePath(const QString& strPath)
{
    return int(g_lstDatabaseFiles.indexOf(strPath));
}

bool IsDatabasePathRegistered(const QString& strPath)
{
    return FindDatabasePath(strPath) >= 0;
}

bool IsSameFileRegistered(const QString& strPath)
{
    if (IsDatabasePathRegistered(strPath))
        return true;
    const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
    // canonicalFilePath gives an empty string for a file that does not exist; without this exit, a
    // missing path would match any registered path whose file is gone.
    if (strCanonical.isEmpty())
        return false; // no such file: nothing to overwrite
    for (const QString& strRegistered : g_lstDatabaseFiles) {
        if (QFileInfo(strRegistered).canonicalFilePath() == strCanonical)
            return true;
    }
    return false;
}

bool IsLogicalNameRegistered(const QString& strName)
{
    for (auto it = g_mapDatabaseNames.cbegin(); it != g_mapDatabaseNames.cend(); ++it) {
        if (it.value() == strName)
            return true;
    }
    return false;
}

void AddDatabaseAtHead(const QString& strPath, const QString& strLogicalName)
{
    g_lstDatabaseFiles.prepend(strPath);
    g_mapDatabaseNames.insert(strPath, strLogicalName);
}

void MoveDatabaseToHead(const QString& strPath)
{
    const int nIndex = FindDatabasePath(strPath);
    // Index 0 is already the head and -1 is absent, so both leave the list alone; moving C in [A,
    // B, C] gives [C, A, B].
    if (nIndex > 0)
        g_lstDatabaseFiles.move(nIndex, 0);
}

void RemoveDatabase(const QString& strPath)
{
    g_lstDatabaseFiles.removeAll(strPath);
    g_mapDatabaseNames.remove(strPath);
}

QString ProposedDatabaseFileName()
{
    return g_strDefaultPhysicalName + QString::number(g_nNewDatabaseNo) + QStringLiteral(".mdb");
}

QString ProposedLogicalName()
{
    return g_strDefaultLogicalName + QString::number(g_nNewDatabaseNo);
}
