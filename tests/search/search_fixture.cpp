/*
 * Builds a catalogue file from the template, fills it with SQL while no document has it open, then
 * opens it through a real document and reads back which records that document shows. The path
 * reaches the document by way of the global database path, so the file must be filled and the
 * global set before OnNewDocument runs.
 */
#include "tests/search/search_fixture.h"

#include "app/settings/settings_globals.h"
#include "res/template_resource.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace searchtest {

void ExecuteOn(const QString& strPath, const QStringList& statements)
{
    CDaoDatabase db;
    db.Open(strPath, TRUE);
    for (const QString& sql : statements)
        db.ExecuteSQL(sql);
    db.Close();
}

QString MakeSearchCatalog(const QString& name)
{
    const QString path = testenv::MakeDir(name) + QStringLiteral("/catalog.mdb");
    QString error;
    // The function returns a string, so a fatal assertion cannot be used here; a failed write is
    // reported and the inserts still run.
    EXPECT_TRUE(WriteCatalogTemplate(path, &error)) << error.toStdString();
    // The groups are inserted without ids, so Beach's parent 1 and the GroupID values below rely
    // on numbering from 1 in this order. MaxID is set to 8, the highest ID inserted.
    ExecuteOn(path, {
        "INSERT INTO \"Group\" (GroupName, ParentID) VALUES ('Sea', 0), ('Beach', 1), ('Sky', 0), ('O''Brien', 0)",
        "INSERT INTO Main (ID, Type, OriginalName, Title, FileSize, Width, CreatedDate, GroupID, Field1) VALUES"
        " (1, 1, 'sea_01.JPG', 'Sea Breeze', 1000, 640, '1999-12-31 00:00:00', 1, 'a'),"
        " (2, 1, 'Shell.jpg', 'seashell', 2000, 800, '1999-12-31 12:30:00', 2, 'b'),"
        " (3, 1, 'peak7.png', 'Mountain''s Peak', 3000, 1024, '2000-01-01 00:00:00', 4, 'Sky'),"
        " (4, 1, 'IMG_2023.bmp', NULL, 4000, NULL, NULL, 0, NULL),"
        " (5, 1, '写真1.jpg', 'ｶﾀｶﾅ', 5000, 320, '2001-06-15 08:05:09', 3, '旅行'),"
        " (6, 1, 'abc[1].gif', 'Sky', 6000, 0, '1999-12-30 23:59:59', 0, 'a'),"
        " (7, 1, 'x-ray.TIF', 'Straße', 5000000000, 4000, '2010-10-10 10:10:10', 2, 'b'),"
        " (8, 1, 'sea*.png', '50% *off*', 4294967295, 640, '1998-03-03 00:00:00', 1, 'c')",
        "UPDATE MaxID SET ID = 8",
    });
    return path;
}

QList<long> ShownIds(CLumarionDoc& doc)
{
    QList<long> ids;
    // A missing or closed set gives an empty list, the same as a search that finds nothing.
    CJoinQuerySet* pSet = doc.m_pJoinSet.get();
    if (!pSet || !pSet->IsOpen())
        return ids;
    for (long i = 0; i < pSet->GetRecordCount(); ++i) {
        pSet->SetAbsolutePosition(i);
        ids << pSet->m_ID;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void SearchDocTest::Open(const QString& name)
{
    path = MakeSearchCatalog(name);
    g_strDatabasePath = path;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.m_bDatabaseOpen);
}

void SearchDocTest::Close()
{
    doc.CloseDatabase(FALSE);
}

} // namespace searchtest
