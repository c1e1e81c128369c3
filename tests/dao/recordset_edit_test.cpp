// AddNew, Edit, Update, CancelUpdate and Delete: what is written, what stays
// Null, what a failed Update leaves, and how positions shift after Delete.

#include "tests/dao/dao_fixture.h"

using namespace daotest;

namespace {

TEST_F(DaoTest, AddNewWritesOnlyTheColumnsSet)
{
    ItemSet set(&m_db);
    set.Open();
    // Positions count from 0, so 2 is the third record, ID 3.
    set.SetAbsolutePosition(2); // on "cherry"

    set.AddNew();
    EXPECT_EQ(set.GetEditMode(), dbEditAdd);
    // Every member starts empty.
    EXPECT_EQ(set.m_ID, 0);
    EXPECT_EQ(set.m_Name, "");
    EXPECT_EQ(set.m_Size, 0);
    EXPECT_EQ(set.m_Stamp.GetStatus(), COleDateTime::null);
    // AddNew marks the fields Null, and assigning a member a value is enough to lift that, as the
    // check after the assignments shows.
    EXPECT_TRUE(set.IsFieldNull(&set.m_Name));
    set.m_ID = 50;
    set.m_Name = "plum";
    set.m_Stamp = COleDateTime(2022, 2, 3, 4, 5, 6);
    set.m_Data.m_data = QByteArray(100, 'x');
    EXPECT_FALSE(set.IsFieldNull(&set.m_Name));
    set.Update();
    EXPECT_EQ(set.GetEditMode(), dbEditNone);

    EXPECT_EQ(Scalar(m_db, "SELECT Name FROM Item WHERE ID = 50"), "plum");
    EXPECT_EQ(Scalar(m_db, "SELECT Stamp FROM Item WHERE ID = 50"), "2022-02-03 04:05:06");
    EXPECT_EQ(Scalar(m_db, "SELECT length(Data) FROM Item WHERE ID = 50"), "100");
    for (const char* col : {"Size", "Flag", "Qty"})
        EXPECT_EQ(Scalar(m_db, QStringLiteral("SELECT %1 FROM Item WHERE ID = 50").arg(col)), "NULL")
            << col << " was never set and must stay Null";

    // The set stays on the record it was on; the new one is at the end.
    EXPECT_EQ(set.GetAbsolutePosition(), 2);
    EXPECT_EQ(set.m_ID, 3);
    EXPECT_EQ(set.m_Name, "cherry");
    // The new record joins the open set without a Requery, although the current position does not
    // move to it.
    EXPECT_EQ(set.GetRecordCount(), 6);
    set.MoveLast();
    EXPECT_EQ(set.m_ID, 50);
    EXPECT_EQ(set.m_Stamp, COleDateTime(2022, 2, 3, 4, 5, 6));
}

TEST_F(DaoTest, AddingThroughAnEmptySetThenFindingTheRecordById)
{
    // How single records are added and edited: a set filtered to no row.
    ItemSet set(&m_db);
    // No record has this ID, so the set opens empty but can still take an AddNew.
    set.m_strFilter = "[ID] = -1";
    set.Open();
    ASSERT_TRUE(set.IsBOF() && set.IsEOF());
    set.AddNew();
    set.m_ID = 60;
    set.m_Name = "sixty";
    set.m_Size = 6;
    set.Update();
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
    // Adding does not make the new record current: the set still stands at both ends with no
    // position.
    EXPECT_EQ(set.GetAbsolutePosition(), -1);

    set.m_strFilter = "[ID] = 60";
    // A changed filter takes effect only when the query is run again; Requery then also loads the
    // first record.
    set.Requery();
    ASSERT_EQ(set.GetRecordCount(), 1);
    EXPECT_EQ(set.m_Name, "sixty");
    set.Edit();
    set.m_Size = 66;
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Size FROM Item WHERE ID = 60"), "66");
}

TEST_F(DaoTest, SetFieldNullDecidesWhatAnEmptyValueWrites)
{
    ItemSet set(&m_db);
    set.Open();

    // AddNew: a zero marked non-Null is written; one left alone is not.
    set.AddNew();
    set.m_Name = "zeroes";
    set.m_Size = 0;
    // FALSE marks the field as having a value, which is the way to store a real zero.
    set.SetFieldNull(&set.m_Size, FALSE);
    // Assigning the value the member already has after AddNew cannot be told from leaving it
    // alone, so Qty stays Null.
    set.m_Qty = 0;
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Size FROM Item WHERE Name = 'zeroes'"), "0");
    EXPECT_EQ(Scalar(m_db, "SELECT Qty FROM Item WHERE Name = 'zeroes'"), "NULL");

    // Edit: SetFieldNull writes Null and empties the member.
    set.MoveFirst();
    set.Edit();
    set.SetFieldNull(&set.m_Stamp);
    set.SetFieldNull(&set.m_Name);
    EXPECT_EQ(set.m_Name, "");
    EXPECT_TRUE(set.IsFieldNull(&set.m_Stamp));
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Stamp FROM Item WHERE ID = 1"), "NULL");
    EXPECT_EQ(Scalar(m_db, "SELECT Name FROM Item WHERE ID = 1"), "NULL");
    EXPECT_EQ(Scalar(m_db, "SELECT Size FROM Item WHERE ID = 1"), "30");
    EXPECT_TRUE(set.IsFieldNull(&set.m_Name));

    // A date member whose status is Null writes Null too.
    set.SetAbsolutePosition(1);
    set.Edit();
    // The status alone is changed, without SetFieldNull; the date still held in the member must
    // not be written.
    set.m_Stamp.SetStatus(COleDateTime::null);
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Stamp FROM Item WHERE ID = 2"), "NULL");
}

TEST_F(DaoTest, EditWritesOnlyChangedColumns)
{
    ItemSet set(&m_db);
    set.Open();
    set.Edit();
    EXPECT_EQ(set.GetEditMode(), dbEditInProgress);
    set.m_Name = "Banana split";
    set.m_Flag = TRUE; // unchanged: still TRUE
    // Changed behind the set's back after Edit: Update must not write the
    // stale member over it.
    m_db.ExecuteSQL("UPDATE Item SET Size = 777 WHERE ID = 1");
    // m_Size still holds 30 while the table has 777. Update leaves the column out because the
    // member has not changed since Edit.
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Name FROM Item WHERE ID = 1"), "Banana split");
    EXPECT_EQ(Scalar(m_db, "SELECT Size FROM Item WHERE ID = 1"), "777");
    EXPECT_EQ(set.m_Name, "Banana split");

    // Update with nothing changed is a quiet success.
    set.Edit();
    EXPECT_EQ(DaoError([&] { set.Update(); }), 0);

    // A Boolean member is written as 1 or 0.
    set.SetAbsolutePosition(1);
    set.Edit();
    // A nonzero value other than 1 is stored as 1, so queries that compare the column with 1 still
    // find the row.
    set.m_Flag = 5;
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Flag FROM Item WHERE ID = 2"), "1");
}

// One set writes row after row whose columns differ from the last: each
// row gets exactly its own columns and values, whatever was written before
// it (a write of other columns, a longer or shorter text, a date beside a
// text), and edits that change other columns in turn do the same.
TEST_F(DaoTest, RowAfterRowWritesExactlyItsOwnColumns)
{
    // One record to add. Each unset marker is also the value a member has after AddNew, so the
    // column is expected to stay Null.
    struct Row {
        long id;
        const char* name;  // nullptr: not set
        long size;         // 0: not set
        const char* stamp; // nullptr: not set
        QByteArray data;   // empty: not set
    };
    // 300 characters of three UTF-8 bytes each, then one outside the basic plane that takes a
    // surrogate pair, then plain letters. This tests the length in bytes and in UTF-16 units.
    const QString longName = QString(300, QChar(0x6F22)) + QStringLiteral("\U0001F600end");
    // Rows 100 and 103 carry the same values with other column sets between them, so anything left
    // over from the rows before would show.
    const Row rows[] = {
        {100, "short", 1, "2001-02-03 04:05:06", QByteArray(3, 'a')},
        {101, nullptr, 2, nullptr, {}},
        {102, "写真の名前", 0, "1999-12-31 23:59:59", {}},
        {103, "short", 1, "2001-02-03 04:05:06", QByteArray(3, 'a')},
        {104, "x", 0, nullptr, QByteArray(5000, 'z')},
        {105, nullptr, 0, "2030-01-01 00:00:00", {}},
        {106, "", 7, nullptr, {}},
    };
    ItemSet set(&m_db);
    set.Open();
    for (const Row& row : rows) {
        set.AddNew();
        set.m_ID = row.id;
        // The "x" of row 104 only stands in for longName, which cannot be written in the constant
        // table.
        if (row.name)
            set.m_Name = row.id == 104 ? longName : QString::fromUtf8(row.name);
        set.m_Size = row.size;
        if (row.stamp)
            set.m_Stamp = COleDateTime::FromStorage(QString::fromLatin1(row.stamp));
        set.m_Data.m_data = row.data;
        set.Update();
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const QString where = QStringLiteral(" FROM Item WHERE ID = %1").arg(row.id);
        const QString name = row.id == 104 ? longName : QString::fromUtf8(row.name ? row.name : "");
        // An empty name, as in row 106, is expected as Null just like one that was not set.
        EXPECT_EQ(Scalar(m_db, "SELECT ifnull(Name, 'NULL')" + where),
                  row.name && *row.name ? name : QStringLiteral("NULL"));
        EXPECT_EQ(Scalar(m_db, "SELECT Size" + where), row.size ? QString::number(row.size) : "NULL");
        EXPECT_EQ(Scalar(m_db, "SELECT Stamp" + where), row.stamp ? QString::fromLatin1(row.stamp) : "NULL");
        EXPECT_EQ(Scalar(m_db, "SELECT ifnull(length(Data), 'NULL')" + where),
                  row.data.isEmpty() ? QStringLiteral("NULL") : QString::number(row.data.size()));
        EXPECT_EQ(Scalar(m_db, "SELECT Flag IS NULL AND Qty IS NULL" + where), "1");
    }

    // Edits of the same row, changing one column and then another.
    set.m_strFilter = "[ID] = 101";
    set.Requery();
    const struct {
        const char* name;
        long size;
    } edits[] = {{"first", 2}, {"first", 9}, {"second", 9}, {"third", 10}};
    for (const auto& edit : edits) {
        set.Edit();
        set.m_Name = QString::fromLatin1(edit.name);
        set.m_Size = edit.size;
        set.Update();
        // In SQL, joining with a Null gives Null, so this single text also proves that both
        // columns hold a value.
        EXPECT_EQ(Scalar(m_db, "SELECT Name || '/' || Size FROM Item WHERE ID = 101"),
                  QStringLiteral("%1/%2").arg(QLatin1String(edit.name)).arg(edit.size));
    }
}

TEST_F(DaoTest, ChangingTheKeyColumnKeepsTheRecordInTheSet)
{
    ItemSet set(&m_db);
    set.Open();
    set.SetAbsolutePosition(2);
    set.Edit();
    set.m_ID = 30;
    set.Update();
    // Moving away and back loads the record again by its key. It is found only if the set has
    // replaced key 3 with 30 in its own list.
    set.MoveNext();
    set.MovePrev();
    EXPECT_EQ(set.m_ID, 30);
    EXPECT_EQ(set.m_Name, "cherry");
}

TEST_F(DaoTest, AFailedUpdateCancelsTheEdit)
{
    ItemSet set(&m_db);
    set.Open();
    set.SetAbsolutePosition(1);

    set.Edit();
    set.m_Qty = -1; // refused by the table's CHECK
    set.m_Name = "changed";
    QString text;
    // One refused column fails the whole statement, so the valid name is not written either.
    const long code = DaoError([&] { set.Update(); }, &text);
    EXPECT_EQ(code, 19); // SQLITE_CONSTRAINT
    EXPECT_TRUE(text.contains("CHECK constraint failed")) << text.toStdString();
    EXPECT_EQ(set.GetEditMode(), dbEditNone);
    // The members are back to the stored values, so the caller sees the record as it is and not
    // the rejected input.
    EXPECT_EQ(set.m_Qty, 2);
    EXPECT_EQ(set.m_Name, "Apple");
    EXPECT_EQ(Scalar(m_db, "SELECT Name FROM Item WHERE ID = 2"), "Apple");
    // The failed Update has ended the edit. To try again, the caller must call Edit and set the
    // members once more.
    EXPECT_EQ(DaoError([&] { set.Update(); }), DAO_ERR_NO_EDIT);

    set.AddNew();
    set.m_Name = "bad";
    set.m_Qty = -5;
    EXPECT_EQ(DaoError([&] { set.Update(); }), 19);
    EXPECT_EQ(set.GetEditMode(), dbEditNone);
    EXPECT_EQ(set.m_ID, 2) << "members are back to the current record";
    EXPECT_EQ(set.m_Name, "Apple");
    EXPECT_EQ(set.GetRecordCount(), 5);
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Item"), "5");
}

TEST_F(DaoTest, CancelUpdateAndMovesDropThePendingEdit)
{
    ItemSet set(&m_db);
    set.Open();
    // Without a pending edit, cancelling is an error just as updating is.
    EXPECT_EQ(DaoError([&] { set.CancelUpdate(); }), DAO_ERR_NO_EDIT);
    EXPECT_EQ(DaoError([&] { set.Update(); }), DAO_ERR_NO_EDIT);

    set.Edit();
    set.m_Name = "discarded";
    set.m_Size = 1;
    set.SetFieldNull(&set.m_Qty);
    set.CancelUpdate();
    EXPECT_EQ(set.GetEditMode(), dbEditNone);
    EXPECT_EQ(set.m_Name, "banana");
    EXPECT_EQ(set.m_Size, 30);
    EXPECT_EQ(set.m_Qty, 1);
    // Cancelling restores the Null marks along with the values.
    EXPECT_FALSE(set.IsFieldNull(&set.m_Qty));

    set.AddNew();
    set.m_Name = "never added";
    set.CancelUpdate();
    EXPECT_EQ(set.m_Name, "banana");
    EXPECT_EQ(set.m_ID, 1);

    set.Edit();
    set.m_Name = "moved away";
    // Moving does not save: the edit is dropped without an error, and the old name is there again
    // on coming back.
    set.MoveNext();
    EXPECT_EQ(set.GetEditMode(), dbEditNone);
    set.MovePrev();
    EXPECT_EQ(set.m_Name, "banana");

    set.Edit();
    set.m_Name = "requeried";
    set.Requery();
    EXPECT_EQ(set.GetEditMode(), dbEditNone);
    EXPECT_EQ(set.m_Name, "banana");
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Item WHERE Name IN ('discarded', 'never added', "
                           "'moved away', 'requeried')"),
              "0");
}

TEST_F(DaoTest, EditOfARowDeletedMeanwhileIsReported)
{
    ItemSet set(&m_db);
    set.Open();
    set.Edit();
    set.m_Name = "too late";
    m_db.ExecuteSQL("DELETE FROM Item WHERE ID = 1");
    // The update finds no row with the remembered key. That is reported as an error, since
    // otherwise the caller would take the edit as saved.
    EXPECT_EQ(DaoError([&] { set.Update(); }), DAO_ERR_RECORD_DELETED);
    EXPECT_EQ(set.GetEditMode(), dbEditNone);
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Item WHERE Name = 'too late'"), "0");
}

// Delete at `row` of the five items, then one move: where it lands.
struct DeleteCase {
    long row;
    bool next;        // MoveNext, else MovePrev
    long landsAt;     // absolute position, -1 at BOF/EOF
    // Not compared when landsAt is -1, as there is no current record then; the table gives 0 in
    // those cases.
    long id;          // m_ID there
    bool eof;
    bool bof;
};

// Takes the items from DaoTest with a fresh set for each case, and the row and move from the
// parameter.
class DaoDeleteTest : public DaoTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DaoDeleteTest, LaterRowsShiftDown)
{
    const DeleteCase c = GetParam();
    ItemSet set(&m_db);
    set.Open();
    set.SetAbsolutePosition(c.row);
    // Remembered before Delete, because afterwards there is no current record to take the ID from.
    const long deletedId = set.m_ID;
    set.Delete();
    EXPECT_TRUE(set.IsDeleted());
    // The set now stands on a gap: it has no position and refuses Edit and Delete until a move
    // leaves the gap.
    EXPECT_EQ(set.GetAbsolutePosition(), -1);
    EXPECT_EQ(set.GetRecordCount(), 4);
    EXPECT_EQ(DaoError([&] { set.Edit(); }), DAO_ERR_NO_CURRENT_RECORD);
    EXPECT_EQ(DaoError([&] { set.Delete(); }), DAO_ERR_NO_CURRENT_RECORD);
    EXPECT_EQ(Scalar(m_db, QStringLiteral("SELECT count(*) FROM Item WHERE ID = %1").arg(deletedId)), "0");

    if (c.next)
        set.MoveNext();
    else
        set.MovePrev();
    EXPECT_FALSE(set.IsDeleted());
    EXPECT_EQ(set.GetAbsolutePosition(), c.landsAt);
    // IsEOF and IsBOF return BOOL, so the comparison with FALSE turns them into bool for the
    // check.
    EXPECT_EQ(set.IsEOF() != FALSE, c.eof);
    EXPECT_EQ(set.IsBOF() != FALSE, c.bof);
    if (c.landsAt >= 0) {
        EXPECT_EQ(set.m_ID, c.id);
    }
}

// Deleting position 1 removes ID 2. ID 3 moves down into its place, so MoveNext lands on position
// 1 again and not on 2, while MovePrev goes to position 0. At the edges the move ends at BOF or
// EOF.
INSTANTIATE_TEST_SUITE_P(Positions, DaoDeleteTest,
                         ::testing::Values(DeleteCase{1, true, 1, 3, false, false},
                                           DeleteCase{1, false, 0, 1, false, false},
                                           DeleteCase{0, true, 0, 2, false, false},
                                           DeleteCase{0, false, -1, 0, false, true},
                                           DeleteCase{4, true, -1, 0, true, false},
                                           DeleteCase{4, false, 3, 4, false, false}));

TEST_F(DaoTest, DeletingTheOnlyRecordLeavesAnEmptySet)
{
    LooseSet set(&m_db);
    // Must run before Open, so that the set finds a single record.
    m_db.ExecuteSQL("DELETE FROM Loose WHERE Seq > 10");
    set.Open();
    ASSERT_EQ(set.GetRecordCount(), 1);
    set.Delete();
    // Leaving the deleted record is allowed even when none remains; the set then reports both
    // ends, and only a further MoveFirst fails.
    EXPECT_EQ(DaoError([&] { set.MoveNext(); }), 0);
    EXPECT_TRUE(set.IsEOF());
    EXPECT_TRUE(set.IsBOF());
    EXPECT_EQ(DaoError([&] { set.MoveFirst(); }), DAO_ERR_NO_CURRENT_RECORD);
}

TEST_F(DaoTest, TheViewWritesThroughToItsBaseTable)
{
    JoinSetRs set(&m_db);
    set.Open();
    set.SetAbsolutePosition(1);
    ASSERT_EQ(set.m_ID, 2);

    set.Edit();
    set.m_Title = "Two, renamed";
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Title FROM Main WHERE ID = 2"), "Two, renamed");
    // Updating through the view must leave the other columns of the base row as they were.
    EXPECT_EQ(Scalar(m_db, "SELECT FileSize FROM Main WHERE ID = 2"), "200");

    set.Delete();
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Main WHERE ID = 2"), "0");
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM \"Group\""), "2") << "only the Main row goes";
    // Three of the view's four records remain, and the next one, ID 3, moves down to position 1.
    EXPECT_EQ(set.GetRecordCount(), 3);
    set.MoveNext();
    EXPECT_EQ(set.GetAbsolutePosition(), 1);
    EXPECT_EQ(set.m_ID, 3);

    // A record gone from the base table cannot be edited or deleted.
    m_db.ExecuteSQL("DELETE FROM Main WHERE ID = 3");
    // Edit works on the values already loaded, so the missing row is noticed only when Update
    // tries to write it.
    set.Edit();
    set.m_Title = "ghost";
    EXPECT_EQ(DaoError([&] { set.Update(); }), DAO_ERR_RECORD_DELETED);
    EXPECT_EQ(DaoError([&] { set.Delete(); }), DAO_ERR_RECORD_DELETED);

    // Records are added to the table, not through the view.
    EXPECT_EQ(DaoError([&] { set.AddNew(); }), DAO_ERR_NOT_UPDATABLE);
    // A refused AddNew must not leave the set in add mode.
    EXPECT_EQ(set.GetEditMode(), dbEditNone);
}

TEST_F(DaoTest, LargeNumbersRoundTrip)
{
    // 2 to the power of 33 is 8589934592, more than 32 bits can hold, so this needs a 64-bit long.
    // Adding 7 gives the 8589934599 expected below and would show a loss of the low digits.
    const long big = 1L << 33;
    ItemSet set(&m_db);
    set.Open();
    set.AddNew();
    set.m_Name = "huge";
    set.m_Size = big + 7;
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Size FROM Item WHERE Name = 'huge'"), "8589934599");
    set.MoveLast();
    EXPECT_EQ(set.m_Size, big + 7);
    set.Edit();
    set.m_Size = -big;
    set.Update();
    // Going to the first record and back makes the set load the row again, so the check does not
    // just see the value assigned to the member.
    set.MoveFirst();
    set.MoveLast();
    EXPECT_EQ(set.m_Size, -big);
}

} // namespace
