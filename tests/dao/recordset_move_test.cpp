// Positions in the keyset: BOF and EOF, absolute positions, the errors of
// moves without a current record, column values as read, and bindings that
// change between moves.

#include "tests/dao/dao_fixture.h"

#include <cstring>

using namespace daotest;

namespace {

enum class Op { First, Last, Next, Prev, Move, SetPos };

// One move and the state it must leave behind. The id is compared only when pos is 0 or more, so
// steps that end at BOF or EOF carry a 0 there that nothing reads.
struct Step {
    Op op;
    long arg;
    long error;   // expected error number, 0 for none
    long pos;     // expected absolute position afterwards (-1 at BOF/EOF)
    bool bof;
    bool eof;
    long id;      // expected m_ID when on a row
};

// Only Move and SetPos use arg; the other operations ignore it.
void apply(CDaoRecordset& set, Op op, long arg)
{
    switch (op) {
    case Op::First: set.MoveFirst(); break;
    case Op::Last: set.MoveLast(); break;
    case Op::Next: set.MoveNext(); break;
    case Op::Prev: set.MovePrev(); break;
    case Op::Move: set.Move(arg); break;
    case Op::SetPos: set.SetAbsolutePosition(arg); break;
    }
}

// Each step starts from where the one before left the set, so steps cannot be reordered or dropped
// without working out the later ones again. The state is checked after a failing step too, which
// shows that an error leaves the position alone.
void runSteps(ItemSet& set, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(DaoError([&] { apply(set, s.op, s.arg); }), s.error);
        EXPECT_EQ(set.GetAbsolutePosition(), s.pos);
        // The set answers with a BOOL; comparing it with FALSE gives a real bool to hold against
        // the expected one.
        EXPECT_EQ(set.IsBOF() != FALSE, s.bof);
        EXPECT_EQ(set.IsEOF() != FALSE, s.eof);
        if (s.pos >= 0) {
            EXPECT_EQ(set.m_ID, s.id);
        }
    }
}

constexpr long kNoRecord = DAO_ERR_NO_CURRENT_RECORD;

TEST_F(DaoTest, MovesWalkTheKeysetAndStopAtItsEnds)
{
    ItemSet set(&m_db);
    set.Open();
    EXPECT_EQ(set.GetRecordCount(), 5);
    EXPECT_EQ(set.GetAbsolutePosition(), 0);
    EXPECT_EQ(set.m_ID, 1);
    // Stepping off an end is no error the first time: Next from position 4 gives EOF, and only a
    // second Next fails. Prev from EOF comes back to the last row, and Next from BOF to the first.
    // Move(10) from position 1 stops at EOF and Move(-10) from there at BOF, without counting the
    // overshoot. For SetPos, 5 is one past the last of five rows and gives EOF, while -1 gives
    // BOF. Move(0) fails at BOF because there is no row to read again.
    runSteps(set, {
        {Op::Next, 0, 0, 1, false, false, 2},
        {Op::Last, 0, 0, 4, false, false, 5},
        {Op::Next, 0, 0, -1, false, true, 0},
        {Op::Next, 0, kNoRecord, -1, false, true, 0},
        {Op::Prev, 0, 0, 4, false, false, 5},
        {Op::First, 0, 0, 0, false, false, 1},
        {Op::Prev, 0, 0, -1, true, false, 0},
        {Op::Prev, 0, kNoRecord, -1, true, false, 0},
        {Op::Move, 0, kNoRecord, -1, true, false, 0},
        {Op::Next, 0, 0, 0, false, false, 1},
        {Op::Move, 3, 0, 3, false, false, 4},
        {Op::Move, -2, 0, 1, false, false, 2},
        {Op::Move, 0, 0, 1, false, false, 2},
        {Op::Move, 10, 0, -1, false, true, 0},
        {Op::Move, -10, 0, -1, true, false, 0},
        {Op::SetPos, 2, 0, 2, false, false, 3},
        {Op::SetPos, 5, 0, -1, false, true, 0},
        {Op::SetPos, 4, 0, 4, false, false, 5},
        {Op::SetPos, -1, 0, -1, true, false, 0},
        {Op::SetPos, 0, 0, 0, false, false, 1},
    });
}

TEST_F(DaoTest, AnEmptySetIsAtBothEndsAndHasNoCurrentRecord)
{
    // The second argument makes the set read another table than its default one, here one without
    // rows.
    LooseSet set(&m_db, "[Spare]");
    set.Open();
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetRecordCount(), 0);
    EXPECT_EQ(set.GetAbsolutePosition(), -1);
    // In a set with rows, First and Last work from either end. Here they fail as well, since there
    // is no row to go to, and both end flags must stay set after each failure.
    for (Op op : {Op::First, Op::Last, Op::Next, Op::Prev}) {
        EXPECT_EQ(DaoError([&] { apply(set, op, 0); }), kNoRecord) << int(op);
        EXPECT_TRUE(set.IsBOF());
        EXPECT_TRUE(set.IsEOF());
    }
    EXPECT_EQ(DaoError([&] { set.Move(2); }), kNoRecord);
    // Setting a position is not a relative move and needs no current record. With no rows, 0 is
    // already one past the last, as 5 is in a set of five, so it gives no error.
    EXPECT_EQ(DaoError([&] { set.SetAbsolutePosition(0); }), 0);
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(DaoError([&] { set.Edit(); }), kNoRecord);
    EXPECT_EQ(DaoError([&] { set.Delete(); }), kNoRecord);
}

TEST_F(DaoTest, ColumnsReadIntoTheirMembersWithNullFlags)
{
    ItemSet set(&m_db);
    set.Open();
    // Row 1: every column has a value.
    EXPECT_EQ(set.m_Name, "banana");
    EXPECT_EQ(set.m_Size, 30);
    EXPECT_EQ(set.m_Flag, TRUE);
    EXPECT_EQ(set.m_Stamp, COleDateTime(2023, 4, 5, 6, 7, 8));
    EXPECT_EQ(set.m_Data.m_data, QByteArray("\x01\x02", 2));
    EXPECT_EQ(set.m_Qty, 1);
    // Without a member to ask about, the question is whether any bound field is Null, and in this
    // row none is.
    EXPECT_FALSE(set.IsFieldNull(nullptr));
    EXPECT_FALSE(set.IsFieldNull(&set.m_Stamp));

    // Row 3: a Boolean of 7 reads TRUE; Null date and blob.
    set.SetAbsolutePosition(2);
    EXPECT_EQ(set.m_Flag, TRUE);
    EXPECT_EQ(set.m_Stamp.GetStatus(), COleDateTime::null);
    EXPECT_TRUE(set.IsFieldNull(&set.m_Stamp));
    EXPECT_TRUE(set.m_Data.IsEmpty());
    EXPECT_TRUE(set.IsFieldNull(&set.m_Data));
    EXPECT_FALSE(set.IsFieldNull(&set.m_Flag));

    // Row 4: only the id; every other member holds its empty value.
    set.MoveNext();
    EXPECT_EQ(set.m_ID, 4);
    EXPECT_EQ(set.m_Name, "");
    EXPECT_EQ(set.m_Size, 0);
    EXPECT_EQ(set.m_Flag, FALSE);
    EXPECT_EQ(set.m_Stamp.GetStatus(), COleDateTime::null);
    EXPECT_TRUE(set.m_Data.IsEmpty());
    EXPECT_EQ(set.m_Qty, 0);
    // The members hold 0, FALSE or an empty text, which a stored value could be as well. Only the
    // flag, looked up by the address of the member, tells Null from such a value.
    for (void* member : std::initializer_list<void*>{&set.m_Name, &set.m_Size, &set.m_Flag,
                                                     &set.m_Stamp, &set.m_Data, &set.m_Qty})
        EXPECT_TRUE(set.IsFieldNull(member));
    EXPECT_FALSE(set.IsFieldNull(&set.m_ID));

    // Row 5: a size over 32 bits.
    set.MoveNext();
    // 8589934592 is 2 to the power of 33, so a read cut to 32 bits would give 0.
    EXPECT_EQ(set.m_Size, 8589934592L);
}

TEST_F(DaoTest, IdsOnlyBindingFetchesOnlyIdAndType)
{
    JoinSetRs set(&m_db);
    set.Open();
    EXPECT_EQ(set.GetRecordCount(), 4);
    EXPECT_EQ(set.m_Title, "One");
    EXPECT_EQ(set.m_GroupName, "Photos");

    // This text stands in no row. If a fetch wrote to the title, the mark would be gone.
    set.m_Title = "untouched";
    // The flag changes which columns the set binds and m_nFields states how many, so the two have
    // to change together. The set stays open, and the next move picks up the new binding.
    set.m_bIDOnly = TRUE;
    set.m_nFields = 2;
    set.SetAbsolutePosition(1);
    EXPECT_EQ(set.m_ID, 2);
    EXPECT_EQ(set.m_Type, 2);
    EXPECT_EQ(set.m_Title, "untouched");
    set.SetAbsolutePosition(2);
    EXPECT_EQ(set.m_ID, 3);
    EXPECT_EQ(set.m_Title, "untouched");

    set.m_bIDOnly = FALSE;
    set.m_nFields = 6;
    // The set is already at position 2. Setting the same position again still fetches the row, now
    // with all six columns, and that replaces the mark.
    set.SetAbsolutePosition(2);
    EXPECT_EQ(set.m_Title, "Three");
    EXPECT_EQ(set.m_GroupName, ""); // group 99 does not exist
    EXPECT_TRUE(set.IsFieldNull(&set.m_GroupName));
}

// Binds a number column named in a buffer of its own, which may name
// another column at the next move.
class NamedColumnSet : public CDaoRecordset {
public:
    // The count has to match the two DFX calls in DoFieldExchange; a set whose binding and count
    // disagree is refused when it moves.
    explicit NamedColumnSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 2; }
    long m_ID = 0;
    long m_Number = 0;
    // Room for a bracketed name of up to 15 characters and its closing zero.
    char m_szColumn[16] = "[Size]";
    QString GetDefaultSQL() override { return QStringLiteral("[Item]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        // The field type has to be set before the DFX calls, which act according to it.
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, "[ID]", m_ID);
        DFX_Long(pFX, m_szColumn, m_Number);
    }
};

TEST_F(DaoTest, AColumnNameThatChangesInPlaceBindsTheNewColumn)
{
    NamedColumnSet set(&m_db);
    set.Open();
    // Row 2: Size 10, Qty 2.
    set.SetAbsolutePosition(1);
    EXPECT_EQ(set.m_Number, 10);
    // The pointer handed to DFX_Long stays the same and only the characters behind it change. A
    // binding remembered by pointer would go on reading Size, so the set has to look at the text
    // of the name.
    std::strcpy(set.m_szColumn, "[Qty]");
    // Setting the same position fetches row 2 again, this time with Qty bound: 2 in place of 10.
    set.SetAbsolutePosition(1);
    EXPECT_EQ(set.m_ID, 2);
    EXPECT_EQ(set.m_Number, 2);
    std::strcpy(set.m_szColumn, "[Size]");
    set.SetAbsolutePosition(1);
    EXPECT_EQ(set.m_Number, 10);
}

TEST_F(DaoTest, BindingsThatDoNotMatchTheFieldCountAreRefused)
{
    JoinSetRs set(&m_db);
    set.Open();
    set.SetAbsolutePosition(1);
    // The set now binds its two short columns while the count still says six.
    set.m_bIDOnly = TRUE; // m_nFields left at 6
    QString text;
    EXPECT_EQ(DaoError([&] { set.SetAbsolutePosition(3); }, &text), DAO_ERR_FIELD_COUNT);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(set.GetAbsolutePosition(), 1) << "a refused move stays where it was";
    // The check covers relative moves and Requery as well, and each refusal leaves position 1 in
    // place.
    EXPECT_EQ(DaoError([&] { set.MoveNext(); }), DAO_ERR_FIELD_COUNT);
    EXPECT_EQ(DaoError([&] { set.Requery(); }), DAO_ERR_FIELD_COUNT);
    EXPECT_EQ(set.GetAbsolutePosition(), 1);
    // Setting the flag back is enough: binding and count agree again, and the next move goes on
    // from position 1 to ID 3.
    set.m_bIDOnly = FALSE;
    set.MoveNext();
    EXPECT_EQ(set.m_ID, 3);
}

TEST_F(DaoTest, SourceNamesAndColumnsAreChecked)
{
    // A source is the name of a table, with or without brackets, in any case and with blanks
    // around it. Statements are not accepted and give the same error as a table that does not
    // exist.
    const struct {
        const char* sql;
        long error;
    } cases[] = {
        {"[Item]", 0},
        {"Item", 0},
        {"[item]", 0},
        {"  [ITEM]  ", 0},
        {"SELECT * FROM Item", 3078},
        {"[Item]; DROP TABLE Item", 3078},
        {"[NoSuchTable]", 3078},
    };
    for (const auto& c : cases) {
        ItemSet set(&m_db);
        EXPECT_EQ(DaoError([&] { set.Open(AFX_DAO_USE_DEFAULT_TYPE, QString::fromLatin1(c.sql)); }),
                  c.error)
            << c.sql;
        // A refused Open leaves the set closed, not half open.
        EXPECT_EQ(set.IsOpen() != FALSE, c.error == 0) << c.sql;
    }
    // The rows are still there, so the text after the semicolon was not run.
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Item"), "5");

    BadColumnSet bad(&m_db);
    QString text;
    // The unknown column is found at Open, and the message names it so that the faulty binding can
    // be traced.
    EXPECT_EQ(DaoError([&] { bad.Open(); }, &text), DAO_ERR_FIELD_UNKNOWN);
    EXPECT_TRUE(text.contains("Nothing")) << text.toStdString();
    EXPECT_FALSE(bad.IsOpen());
}

TEST_F(DaoTest, ATableWithoutPrimaryKeyIsKeyedByRowid)
{
    LooseSet set(&m_db);
    set.Open();
    EXPECT_EQ(set.GetRecordCount(), 3);
    EXPECT_EQ(set.m_Seq, 10);
    set.MoveLast();
    EXPECT_EQ(set.m_Label, "thirty");
    EXPECT_TRUE(set.GetKeysetSQL().contains("rowid")) << set.GetKeysetSQL().toStdString();

    // The change has to find its way back to the right row through rowid, as the table has no key
    // column to name.
    set.SetAbsolutePosition(1);
    set.Edit();
    set.m_Label = "TWENTY";
    set.Update();
    EXPECT_EQ(Scalar(m_db, "SELECT Label FROM Loose WHERE Seq = 20"), "TWENTY");

    set.AddNew();
    set.m_Seq = 40;
    set.Update();
    // The added row joins the keyset at once, 3 and 1 making 4, without a Requery. It comes last,
    // where MoveLast finds it.
    EXPECT_EQ(set.GetRecordCount(), 4);
    set.MoveLast();
    EXPECT_EQ(set.m_Seq, 40);
    set.Delete();
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Loose"), "3");
}

TEST_F(DaoTest, ARowGoneFromUnderTheSetIsReportedAsDeleted)
{
    ItemSet set(&m_db);
    set.Open();
    // The row is deleted behind the back of the set, whose keyset was read at Open and still lists
    // ID 2.
    m_db.ExecuteSQL("DELETE FROM Item WHERE ID = 2");
    QString text;
    // The move fails when it comes to fetch the row, yet the set has advanced onto the missing
    // key; otherwise the next MoveNext would meet ID 2 again.
    EXPECT_EQ(DaoError([&] { set.MoveNext(); }, &text), DAO_ERR_RECORD_DELETED);
    EXPECT_EQ(text, "Record is deleted.");
    // The keyset still holds the key: the walk goes on past it.
    set.MoveNext();
    EXPECT_EQ(set.m_ID, 3);
    // Requery collects the keys afresh, and only now does the count drop from 5 to 4.
    set.Requery();
    EXPECT_EQ(set.GetRecordCount(), 4);
}

} // namespace
