#pragma once
// The registered catalogue databases: the list of paths (most recently
// opened first) and the logical name of each, kept in the settings globals
// g_lstDatabaseFiles and g_mapDatabaseNames. Paths and logical names are
// compared exactly (case matters); a path is registered at most once and
// logical names are unique.

#include <QString>

// Row of the database list that shows the open catalogue, -1 for none.
extern int g_nCurrentDatabaseItem;
// Number in the proposed names of the next new database; counts up for the
// run whenever the new or the open dialog is confirmed.
extern int g_nNewDatabaseNo;

// Position of the path in g_lstDatabaseFiles, -1 when it is not registered.
int FindDatabasePath(const QString& strPath);
bool IsDatabasePathRegistered(const QString& strPath);
// True when a registered path names the same file as strPath, through
// whatever spelling (links, "." and ".."): such a file must never be
// overwritten by a new catalogue.
bool IsSameFileRegistered(const QString& strPath);
// True when some registered database has this logical name.
bool IsLogicalNameRegistered(const QString& strName);

// Puts the path at the head of the list with its logical name.
void AddDatabaseAtHead(const QString& strPath, const QString& strLogicalName);
// Moves a registered path to the head of the list; nothing when absent.
void MoveDatabaseToHead(const QString& strPath);
// Takes the path out of the list and the names.
void RemoveDatabase(const QString& strPath);

// The proposed names of a new database: the stems from the settings
// followed by g_nNewDatabaseNo (the file name with ".mdb"). The stems are
// plain text, never a format.
QString ProposedDatabaseFileName();
QString ProposedLogicalName();
