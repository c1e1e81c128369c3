/*
 * Makes catalogue files for tests and fills them through the real record sets. NewCatalog and
 * OlderCatalog return the path of a file that is not held open; their failures are non-fatal, so a
 * path comes back even when no file was made. AddRecords and AddRecordsTo both end in
 * AddRecordsWith, which runs AddNew, the caller's filler and Update once per record.
 */
#include "tests/data/catalog_fixture.h"

#include "data/group_set.h"
#include "res/template_resource.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace fixture {

QString NewCatalog(const QString& name)
{
    const QString path = testenv::MakeDir(name) + "/catalog.mdb";
    QString error;
    EXPECT_TRUE(WriteCatalogTemplate(path, &error)) << error.toStdString();
    return path;
}

QString OlderCatalog(int nLevel, const QString& name)
{
    const QString source =
        testenv::BinaryDir() + QStringLiteral("/res/fixtures/catalog_level%1.mdb").arg(nLevel);
    const QString path = testenv::MakeDir(name) + "/catalog.mdb";
    // QFile::copy does not overwrite: a file already at path makes this fail.
    EXPECT_TRUE(QFile::copy(source, path)) << source.toStdString();
    return path;
}

void AddRecordsWith(CDaoDatabase& db, int nCount, const RecordFiller& write)
{
    CMainSet set(&db);
    // Matches nothing while no record has ID -1, so the set opens empty, just for appending.
    set.m_strFilter = QStringLiteral("[ID] = -1");
    set.Open();
    for (int n = 0; n < nCount; ++n) {
        set.AddNew();
        write(set, n);
        set.Update();
    }
    set.Close();
}

void AddRecordsTo(const QString& path, int nCount, const RecordFiller& write)
{
    CDaoDatabase db;
    db.Open(path, TRUE);
    AddRecordsWith(db, nCount, write);
    db.Close();
}

void AddRecords(CDaoDatabase& db, const std::vector<Record>& records)
{
    AddRecordsWith(db, int(records.size()), [&](CMainSet& set, int n) {
        const Record& r = records[size_t(n)];
        set.m_ID = r.id;
        set.m_Type = r.type;
        set.m_OriginalName = r.name;
        set.m_OriginalPath = r.path.isEmpty() ? QStringLiteral("/pictures/") + r.name : r.path;
        // Read from the path set just above: a record "sea.jpg" without a path gets
        // "/pictures/sea.jpg" and so "jpg".
        set.m_Extention = QFileInfo(set.m_OriginalPath).suffix();
        set.m_PlayTime = r.playTime;
        set.m_FileSize = r.size;
        set.m_RegistratedDate = COleDateTime::FromStorage(r.registered);
        set.m_GroupID = r.groupId;
        set.m_Title = r.title;
    });
}

long AddGroup(CDaoDatabase& db, const QString& name, long parentId)
{
    CGroupSet set(&db);
    set.Open();
    set.AddNew();
    set.m_GroupName = name;
    set.m_ParentID = parentId;
    set.Update();
    // Highest GID first, so after Requery the set stands on the group just added, provided new
    // GIDs keep growing.
    set.m_strSort = QStringLiteral("[GID] DESC");
    set.Requery();
    const long gid = set.m_GID;
    set.Close();
    return gid;
}

} // namespace fixture
