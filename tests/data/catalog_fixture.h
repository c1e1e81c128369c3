#pragma once
// Catalogue files for tests: fresh copies of the template or of the older
// level fixtures, and records added through the real record sets.

#include "data/main_set.h"
#include "platform/dao/dao_database.h"

#include <QString>

#include <functional>
#include <vector>

namespace fixture {

// A new catalogue written from the template into a fresh folder.
QString NewCatalog(const QString& name);
// A copy of the level-0 or level-1 catalogue made at build time.
QString OlderCatalog(int nLevel, const QString& name);

struct Record {
    long id;
    QString name;
    long size;
    QString registered; // "YYYY-MM-DD HH:MM:SS"
    long groupId = 0;
    QString title = QStringLiteral("No Title");
    long type = 1;        // RecordType
    QString path;         // empty: "/pictures/" + name
    long playTime = -1;   // milliseconds, -1 not measured
};
// Adds the records through CMainSet on an open database.
void AddRecords(CDaoDatabase& db, const std::vector<Record>& records);

// Adds nCount records through CMainSet: write fills record n (0 ..
// nCount - 1) between AddNew and Update. On an open database, or on a
// catalogue file that is opened for it and closed again.
using RecordFiller = std::function<void(CMainSet& set, int n)>;
void AddRecordsWith(CDaoDatabase& db, int nCount, const RecordFiller& write);
void AddRecordsTo(const QString& path, int nCount, const RecordFiller& write);
// Adds a group and returns its GID.
long AddGroup(CDaoDatabase& db, const QString& name, long parentId = 0);

} // namespace fixture
