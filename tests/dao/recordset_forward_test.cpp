// Forward-only record sets: one pass over the rows of a filter and sort, in
// the order a dynaset gives them, and nothing but that.

#include "tests/dao/dao_fixture.h"

using namespace daotest;

namespace {

TEST_F(DaoTest, ForwardOnlyReadsWhatADynasetShowsInItsOrder)
{
    // 'Tango' and 'tango' differ only in case and one label is Null, so the label sorts below have
    // to settle a tie and place a Null.
    Exec(m_path, "INSERT INTO Loose VALUES (40, 'Tango'), (50, 'alpha'), (60, NULL), (70, 'Beta'), (80, 'tango')");
    struct Case {
        const char* filter;
        const char* sort;
    };
    const Case cases[] = {
        {"", ""},
        {"", "[Label]"},                  // a column without a collation: case still ignored
        {"", "[Label] DESC, [Seq] DESC"},
        {"[Seq] > 15 And [Label] Like 't*'", "[Label], [Seq]"},
        {"[Seq] = -1", ""},
    };
    // The dynaset serves as the reference: both sets get the same filter and sort, and the rows of
    // one are the expected rows of the other, ties included.
    for (const Case& c : cases) {
        LooseSet dynaset(&m_db);
        dynaset.m_strFilter = c.filter;
        dynaset.m_strSort = c.sort;
        dynaset.Open();
        LooseSet forward(&m_db);
        forward.m_strFilter = c.filter;
        forward.m_strSort = c.sort;
        forward.Open(dbOpenForwardOnly);
        EXPECT_EQ(forward.IsBOF(), dynaset.IsBOF()) << c.filter << " / " << c.sort;
        QList<QString> expected;
        for (; !dynaset.IsEOF(); dynaset.MoveNext())
            expected << QStringLiteral("%1 %2").arg(dynaset.m_Seq).arg(dynaset.m_Label);
        QList<QString> got;
        for (; !forward.IsEOF(); forward.MoveNext()) {
            got << QStringLiteral("%1 %2").arg(forward.m_Seq).arg(forward.m_Label);
            // A forward-only set counts the rows it has visited, so this is 1 on the first row and
            // reaches the full number only with the last one. A dynaset knows its full count right
            // after Open.
            EXPECT_EQ(forward.GetRecordCount(), got.size());
        }
        EXPECT_EQ(got, expected) << c.filter << " / " << c.sort;
        EXPECT_EQ(forward.GetRecordCount(), expected.size());
    }
}

TEST_F(DaoTest, ForwardOnlyStartsAgainAtRequeryAndReadsNulls)
{
    ItemSet set(&m_db);
    set.m_strFilter = "[Size] >= 20";
    set.m_strSort = "[Size] DESC";
    set.Open(dbOpenForwardOnly);
    QList<long> ids;
    for (; !set.IsEOF(); set.MoveNext())
        ids << set.m_ID;
    // ID 5 holds 8589934592 and ID 1 holds 30. ID 2 with 10 is too small, and the Null size of ID
    // 4 does not meet the comparison.
    EXPECT_EQ(ids, (QList<long>{5, 1, 3}));

    set.m_strFilter = "[ID] = 4";
    // The set stands at EOF here. Requery reads the new filter and lands on its first row without
    // a further move.
    set.Requery();
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_ID, 4);
    EXPECT_TRUE(set.IsFieldNull(&set.m_Name));
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    // Running off the last row is no error, but a move from EOF is.
    EXPECT_EQ(DaoError([&] { set.MoveNext(); }), DAO_ERR_NO_CURRENT_RECORD);

    // A filter it cannot read is refused at once.
    set.m_strFilter = "[Nothing] = 1";
    EXPECT_EQ(DaoError([&] { set.Requery(); }), DAO_ERR_FIELD_UNKNOWN);
}

TEST_F(DaoTest, ForwardOnlyNeitherGoesBackNorWrites)
{
    ItemSet set(&m_db);
    set.Open(dbOpenForwardOnly);
    ASSERT_FALSE(set.IsEOF());
    // Even Move(0), which would go nowhere, is refused, and editing is refused at Edit and AddNew,
    // before there is anything to Update.
    for (const auto& step : std::vector<std::function<void()>>{
             [&] { set.MovePrev(); }, [&] { set.MoveFirst(); }, [&] { set.MoveLast(); },
             [&] { set.Move(0); }, [&] { set.SetAbsolutePosition(2); }, [&] { set.Edit(); },
             [&] { set.AddNew(); }, [&] { set.Delete(); }})
        EXPECT_EQ(DaoError(step), DAO_ERR_NOT_SUPPORTED);
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Item"), QStringLiteral("5"));
    // Still where it was.
    EXPECT_EQ(set.m_ID, 1);
    // A positive Move is still allowed: two rows on from ID 1 is ID 3.
    set.Move(2);
    EXPECT_EQ(set.m_ID, 3);
}

} // namespace
