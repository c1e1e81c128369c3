// The catalogue's record sets against real catalogue files of each schema level.

#include "tests/data/catalog_fixture.h"

#include "data/join_query_set.h"
#include "data/max_id_set.h"
#include "data/version_set.h"

#include <gtest/gtest.h>

namespace {

// Sorted by [ID], zero-based position n holds ID n + 1, which the moves below rely on. Fields left
// out take the defaults of Record.
const std::vector<fixture::Record> kThree = {
    {1, "sea.jpg", 100, "1999-01-02 10:00:00"},
    {2, "Moon.png", 200, "1999-01-03 10:00:00"},
    {3, "apple.bmp", 300, "1999-01-04 10:00:00"},
};

// Opens one catalogue per schema level and checks that the set binds 39, 41 or 42 fields, and that
// fields outside its level keep their empty values.
TEST(JoinQuerySet, BindsTheColumnsOfItsSchemaLevel)
{
    struct Case {
        int level;
        int fields;
    };
    for (const Case c : {Case{0, 39}, Case{1, 41}, Case{2, 42}}) {
        const QString path =
            c.level == 2 ? fixture::NewCatalog("level2") : fixture::OlderCatalog(c.level, QStringLiteral("level%1").arg(c.level));
        CDaoDatabase db;
        db.Open(path, TRUE);
        CVersionSet version(&db);
        version.Open();
        EXPECT_EQ(version.m_Third, c.level);
        fixture::AddRecords(db, kThree);
        // Fills the newer columns in Main at every level, so an empty field below means the set
        // did not bind it, not that the data was missing.
        db.ExecuteSQL("UPDATE Main SET VolumeSerialNo = 'F-1234', Reserved1 = 'DATA', Reserved3 = 1");

        // The older fixtures' JoinSet lacks the newer columns: opening
        // proves the set never names them.
        CJoinQuerySet join(&db, int(version.m_Third));
        EXPECT_EQ(join.m_nFields, c.fields);
        join.m_strSort = QStringLiteral("[ID]");
        ASSERT_NO_THROW(join.Open()) << c.level;
        EXPECT_EQ(join.GetRecordCount(), 3);
        EXPECT_EQ(join.m_OriginalName, QStringLiteral("sea.jpg"));
        EXPECT_EQ(join.m_VolumeSerialNo, QString(c.level >= 1 ? "F-1234" : ""));
        EXPECT_EQ(join.m_Reserved1, QString(c.level >= 1 ? "DATA" : ""));
        // Level 1 binds the two strings but not this field: it reads 0 although Main holds 1.
        EXPECT_EQ(join.m_Reserved3, c.level >= 2 ? 1 : 0);
    }
}

TEST(JoinQuerySet, IdsOnlyModeFetchesIdAndTypeAlone)
{
    CDaoDatabase db;
    db.Open(fixture::NewCatalog("idsonly"), TRUE);
    fixture::AddRecords(db, kThree);
    CJoinQuerySet join(&db, 2);
    join.m_strSort = QStringLiteral("[ID]");
    join.Open();
    ASSERT_EQ(join.m_OriginalName, QStringLiteral("sea.jpg"));

    // The flag and the field count form a pair and must both be changed before the next move; 2
    // covers just the ID and the type.
    join.m_bIDOnly = TRUE;
    join.m_nFields = 2;
    join.SetAbsolutePosition(2);
    EXPECT_EQ(join.m_ID, 3);
    // Still the name from record 1, where Open left the set, although the set now stands on record
    // 3.
    EXPECT_EQ(join.m_OriginalName, QStringLiteral("sea.jpg")); // not fetched
    join.m_bIDOnly = FALSE;
    // 42 is the full count for level 2, the level this set was built with.
    join.m_nFields = 42;
    join.SetAbsolutePosition(1);
    EXPECT_EQ(join.m_ID, 2);
    EXPECT_EQ(join.m_OriginalName, QStringLiteral("Moon.png"));

    // Changing one of the pair without the other is refused at the move.
    join.m_bIDOnly = TRUE;
    // The flag is set but m_nFields is still 42, so the move throws.
    EXPECT_THROW(join.SetAbsolutePosition(0), CDaoException);
}

TEST(MainSet, EmptyFilterSetAndOneRecordEdit)
{
    CDaoDatabase db;
    db.Open(fixture::NewCatalog("mainset"), TRUE);
    fixture::AddRecords(db, kThree);

    CMainSet set(&db);
    set.m_strFilter = QStringLiteral("[ID] = -1");
    set.Open();
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());

    // A changed filter takes effect at Requery, so one open set can go from no rows to record 2
    // and back.
    set.m_strFilter = QStringLiteral("[ID] = 2");
    set.Requery();
    ASSERT_FALSE(set.IsEOF());
    set.Edit();
    set.m_Title = QStringLiteral("月");
    set.Update();
    set.m_strFilter = QStringLiteral("[ID] = -1");
    set.Requery();
    EXPECT_TRUE(set.IsEOF());

    // Reads the title back through a second set, which shows that Update reached the database and
    // that a filter can hold non-ASCII text.
    CJoinQuerySet join(&db, 2);
    join.m_strFilter = QStringLiteral("[Title] = '月'");
    join.Open();
    ASSERT_EQ(join.GetRecordCount(), 1);
    EXPECT_EQ(join.m_ID, 2);
}

TEST(MaxIDSet, HandsOutIdsAsACounter)
{
    CDaoDatabase db;
    db.Open(fixture::NewCatalog("maxid"), TRUE);
    for (long expected = 1; expected <= 3; ++expected) {
        // A fresh set each round, so the count must come from the database: the new catalogue
        // starts at 0 and the rounds give 1, 2 and 3.
        CMaxIDSet set(&db);
        set.Open();
        set.Edit();
        set.m_ID += 1;
        set.Update();
        EXPECT_EQ(set.m_ID, expected);
    }
}

} // namespace
