// Filters and sorts: read at Open and Requery only, translated (never
// pasted) into the keyset query, text compared without regard to case, and
// a refused filter leaving the set as it was.

#include "tests/dao/dao_fixture.h"

using namespace daotest;

namespace {

// Collects the IDs in the order of the set and leaves it at EOF, so a caller that needs a current
// row has to move again. The empty set is caught first because MoveFirst raises an error there.
QList<long> idsOf(ItemSet& set)
{
    QList<long> ids;
    if (set.IsBOF() && set.IsEOF())
        return ids;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        ids << set.m_ID;
    return ids;
}

TEST_F(DaoTest, FilterAndSortTakeEffectAtRequery)
{
    ItemSet set(&m_db);
    set.m_strFilter = "[Size] >= 20";
    set.m_strSort = "[Size] DESC";
    set.Open();
    EXPECT_EQ(idsOf(set), (QList<long>{5, 1, 3}));

    set.m_strFilter = "[Size] < 20";
    set.m_strSort = "[ID] DESC";
    EXPECT_EQ(set.GetRecordCount(), 3) << "nothing changes before Requery";
    set.MoveFirst();
    // ID 5 comes first under the old descending size; the new filter would not even let it in.
    EXPECT_EQ(set.m_ID, 5);

    set.Requery();
    EXPECT_EQ(set.GetAbsolutePosition(), 0);
    // Only ID 2, with size 10, is below 20. ID 4 has a Null size and turns up under neither this
    // filter nor the one before.
    EXPECT_EQ(idsOf(set), (QList<long>{2}));

    set.m_strFilter.clear();
    set.m_strSort.clear();
    set.Requery();
    // Without a sort the rows come in the order of their key.
    EXPECT_EQ(idsOf(set), (QList<long>{1, 2, 3, 4, 5}));

    set.m_strFilter = "[ID] = -1";
    set.Requery();
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetRecordCount(), 0);
}

TEST_F(DaoTest, TextSortsAndComparesWithoutRegardToCase)
{
    ItemSet set(&m_db);
    set.m_strSort = "[Name]";
    // The name of ID 4 is Null; the filter keeps it out of the sorted lists below.
    set.m_strFilter = "[Name] Is Not Null";
    set.Open();
    // Apple, apple pie, banana, cherry: capitals sort with their small letters.
    EXPECT_EQ(idsOf(set), (QList<long>{2, 5, 1, 3}));

    set.m_strSort = "[Name] DESC";
    set.Requery();
    EXPECT_EQ(idsOf(set), (QList<long>{3, 1, 5, 2}));

    set.m_strSort.clear();
    set.m_strFilter = "[Name] = 'APPLE'";
    set.Requery();
    EXPECT_EQ(idsOf(set), (QList<long>{2}));

    // The wildcard is the asterisk, as in Access, and the pattern ignores case too: it takes Apple
    // and apple pie.
    set.m_strFilter = "[Name] Like 'APP*'";
    set.Requery();
    EXPECT_EQ(idsOf(set), (QList<long>{2, 5}));

    // Equal names keep one order: the key breaks the tie.
    m_db.ExecuteSQL("UPDATE Item SET Name = 'same' WHERE ID IN (1, 3, 4)");
    set.m_strFilter = "[Name] = 'Same'";
    set.m_strSort = "[Name]";
    set.Requery();
    EXPECT_EQ(idsOf(set), (QList<long>{1, 3, 4}));
}

TEST_F(DaoTest, CaseIsIgnoredBeyondAscii)
{
    m_db.ExecuteSQL("DELETE FROM Item");
    // The IDs do not follow the alphabet, so a list that comes out in key order cannot pass for a
    // sorted one. SQLite's built-in NOCASE folds only A to Z; with it the two names in capital É
    // would come before both in small é.
    m_db.ExecuteSQL("INSERT INTO Item (ID, Name) VALUES (1, 'Ébène'), (2, 'ébauche'), (3, 'écrin'), "
                    "(4, 'ÉCHO'), (5, 'ÅNGSTRÖM')");
    ItemSet set(&m_db);
    set.m_strSort = "[Name]";
    set.m_strFilter = "[Name] Like 'é*'";
    set.Open();
    // Capital and small accented letters sort together: ébauche, Ébène, ÉCHO, écrin.
    EXPECT_EQ(idsOf(set), (QList<long>{2, 1, 4, 3}));

    set.m_strSort.clear();
    set.m_strFilter = "[Name] = 'ångström'";
    set.Requery();
    EXPECT_EQ(idsOf(set), (QList<long>{5}));

    // A text column declared without a collation compares the same way.
    LooseSet loose(&m_db);
    loose.m_strFilter = "[Label] = 'TEN'";
    loose.Open();
    EXPECT_EQ(loose.GetRecordCount(), 1);
    EXPECT_EQ(loose.m_Label, "ten");
}

TEST_F(DaoTest, ValuesAreBoundNeverPasted)
{
    ItemSet set(&m_db);
    // The doubled quote stands for one quote inside the literal, so the whole text up to the last
    // quote is a single value. No name equals it, hence no rows; had the OR taken effect, all five
    // would show.
    set.m_strFilter = "[Name] = 'x'' OR 1=1 --'";
    set.Open();
    EXPECT_EQ(set.GetRecordCount(), 0);
    // The value reaches the query as a parameter, so its text must not appear in the SQL.
    EXPECT_FALSE(set.GetKeysetSQL().contains("1=1")) << set.GetKeysetSQL().toStdString();
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Item"), "5");
}

TEST_F(DaoTest, ARefusedFilterOrSortKeepsThePreviousKeyset)
{
    ItemSet set(&m_db);
    set.m_strFilter = "[Size] >= 20";
    set.m_strSort = "[Size]";
    set.Open();
    set.MoveNext(); // on ID 1 (30), the second of 3, 1, 5
    ASSERT_EQ(set.m_ID, 1);
    // Kept to show that a refused Requery does not replace the query either.
    const QString keysetSql = set.GetKeysetSQL();

    // Unknown names, an unfinished comparison, a bracket that would close one around a pasted
    // filter, and a second statement behind the sort.
    const struct {
        const char* filter;
        const char* sort;
    } cases[] = {
        {"[NoSuchColumn] = 1", "[Size]"},
        {"[Size] >= ", "[Size]"},
        {"[Size] >= 20) OR (1 = 1", "[Size]"},
        {"[Size] >= 20", "[NoSuchColumn]"},
        {"[Size] >= 20", "[Size]; DROP TABLE Item"},
    };
    // The set is not rebuilt between cases, so each one also shows that the refusals before it did
    // no harm. The error numbers may differ; what counts is that there is one, with a text.
    for (const auto& c : cases) {
        set.m_strFilter = QString::fromLatin1(c.filter);
        set.m_strSort = QString::fromLatin1(c.sort);
        QString text;
        EXPECT_NE(DaoError([&] { set.Requery(); }, &text), 0) << c.filter << " / " << c.sort;
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(set.GetRecordCount(), 3) << c.filter;
        EXPECT_EQ(set.GetAbsolutePosition(), 1) << c.filter;
        EXPECT_EQ(set.m_ID, 1) << c.filter;
        EXPECT_EQ(set.GetKeysetSQL(), keysetSql);
    }
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Item"), "5");

    // An edit in progress survives a refused Requery.
    set.Edit();
    set.m_Name = "kept";
    set.m_strFilter = "[Nope] = 1";
    // The filter has to be checked before the edit is given up. Update then succeeds although the
    // bad filter is still set, because only Open and Requery read it.
    EXPECT_NE(DaoError([&] { set.Requery(); }), 0);
    EXPECT_EQ(set.GetEditMode(), dbEditInProgress);
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Name FROM Item WHERE ID = 1"), "kept");

    // The limit is 2 to the power of 32. Cut to 32 bits it would be 0 and let in every row with a
    // positive size, not just ID 5.
    set.m_strFilter = "[Size] > 4294967296";
    set.m_strSort.clear();
    set.Requery();
    EXPECT_EQ(idsOf(set), (QList<long>{5}));
}

TEST_F(DaoTest, TheViewFiltersAndSortsOnJoinedColumns)
{
    JoinSetRs set(&m_db);
    // Records 3 and 4 both have no group name, so the second sort column decides between them, and
    // descending puts 4 first.
    set.m_strSort = "[GroupName], [ID] DESC";
    set.Open();
    QList<long> ids;
    for (; !set.IsEOF(); set.MoveNext())
        ids << set.m_ID;
    // Null group names first, then Music, then Photos.
    EXPECT_EQ(ids, (QList<long>{4, 3, 2, 1}));

    // This takes record 1 by its group, whatever the case, and records 3 and 4 by their missing
    // one; record 2, in Music, drops out.
    set.m_strFilter = "[GroupName] = 'photos' Or [GroupName] Is Null";
    set.m_strSort = "[Title]";
    set.Requery();
    ids.clear();
    for (; !set.IsEOF(); set.MoveNext())
        ids << set.m_ID;
    EXPECT_EQ(ids, (QList<long>{4, 1, 3})); // Four, One, Three
}

} // namespace
