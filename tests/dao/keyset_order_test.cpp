// The keyset of a sorted set is ordered in memory; its order must be the one
// the engine itself gives for the same sort (texts case-insensitive), over
// every kind of value a column can hold.

#include "tests/dao/dao_fixture.h"

#include <random>
#include <sqlite3.h>

namespace daotest {
namespace {

// Binds just the ID, which is enough to read back the order. The sort columns T, N and D are not
// among its fields, so sorting must not depend on a column being bound.
class MixedIdSet : public CDaoRecordset {
public:
    // m_nFields has to match the number of DFX calls in DoFieldExchange, here one.
    explicit MixedIdSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 1; }
    long m_ID = 0;
    QString GetDefaultSQL() override { return QStringLiteral("[Mixed]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override { DFX_Long(pFX, "[ID]", m_ID); }
};

// Texts that differ only by case, width, accents, or after a long shared start.
const char* const kTexts[] = {"apple", "Apple", "APPLE", "ápple", "Ápple", "ｱｯﾌﾟﾙ", "アップル", "Ａpple",
                              "ａpple", "", "prefix-shared-1", "prefix-shared-10", "prefix-shared-2",
                              "Prefix-Shared-1", "zebra", "Ω", "ω", "10", "9"};

// Fills a table with 600 mixed rows and offers the same sort in two ways: EngineOrder asks SQLite
// directly, SetOrder walks a record set.
class KeysetOrder : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        // T and D have declared types. N has none, so SQLite keeps each value there in the type it
        // was bound with.
        m_db.ExecuteSQL("CREATE TABLE Mixed (ID INTEGER PRIMARY KEY, T VARCHAR(50) COLLATE NOCASE, N, D DATETIME)");
        // The fixed seed gives the same rows on each run, so a failure can be repeated.
        std::mt19937 rng(1234);
        sqlite3_stmt* ins = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(m_db.Handle(), "INSERT INTO Mixed VALUES (?, ?, ?, ?)", -1, &ins, nullptr),
                  SQLITE_OK);
        for (int id = 1; id <= 600; ++id) {
            sqlite3_bind_int(ins, 1, id);
            // Values 0 to 18 pick one of the 19 texts; 19 to 21 give Null.
            const unsigned t = rng() % 22;
            if (t < 19)
                sqlite3_bind_text(ins, 2, kTexts[t], -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(ins, 2);
            switch (rng() % 6) { // a column of no declared type holds anything
            case 0: sqlite3_bind_null(ins, 3); break;
            case 1: sqlite3_bind_int64(ins, 3, (long long)(rng() % 7) - 3); break;
            // Gives -3.0 to 6.9 in steps of a tenth, so some values equal the integers of case 1:
            // 30 yields 0.0. Integers and reals have to be ordered together.
            case 2: sqlite3_bind_double(ins, 3, double(rng() % 70) / 10.0 - 3.0); break;
            case 3: sqlite3_bind_text(ins, 3, kTexts[rng() % 19], -1, SQLITE_STATIC); break;
            // One or two bytes, so the shorter blob is the beginning of the longer one and the
            // length must decide.
            case 4: sqlite3_bind_blob(ins, 3, "\x01\x02", int(1 + rng() % 2), SQLITE_STATIC); break;
            default: sqlite3_bind_int64(ins, 3, 1LL << 62); break;
            }
            char date[32];
            switch (rng() % 5) {
            case 0: sqlite3_bind_null(ins, 4); break;
            case 1: sqlite3_bind_text(ins, 4, "not a date", -1, SQLITE_STATIC); break;
            default:
                // There are only 3*2*2*2*3 = 72 different stamps, so many rows tie and the later
                // sort columns come into play.
                std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", 1998 + int(rng() % 3),
                              1 + int(rng() % 2), 1 + int(rng() % 2), int(rng() % 2), 0, int(rng() % 3));
                // SQLITE_TRANSIENT makes SQLite copy the text, as the buffer lasts for one pass
                // only. The constant texts can be bound without a copy.
                sqlite3_bind_text(ins, 4, date, -1, SQLITE_TRANSIENT);
                break;
            }
            ASSERT_EQ(sqlite3_step(ins), SQLITE_DONE);
            // The statement must be reset before it can be bound and run again. Reset keeps old
            // bindings, but each row binds all four columns anew.
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
    }

    std::vector<long> EngineOrder(const char* orderBy)
    {
        std::vector<long> ids;
        sqlite3_stmt* st = nullptr;
        // The ID as last key settles ties, so exactly one order is right. The set must break its
        // own ties by ascending ID too, also under DESC.
        const std::string sql = std::string("SELECT ID FROM Mixed ORDER BY ") + orderBy + ", ID";
        EXPECT_EQ(sqlite3_prepare_v2(m_db.Handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(st) == SQLITE_ROW)
            ids.push_back(long(sqlite3_column_int64(st, 0)));
        sqlite3_finalize(st);
        return ids;
    }

    std::vector<long> SetOrder(const char* sort)
    {
        MixedIdSet set(&m_db);
        set.m_strSort = QString::fromUtf8(sort);
        set.Open();
        std::vector<long> ids;
        // Each move loads the next record into m_ID, so the loop collects the IDs in keyset order.
        for (; !set.IsEOF(); set.MoveNext())
            ids.push_back(set.m_ID);
        return ids;
    }
};

TEST_F(KeysetOrder, MatchesTheEngineForEveryKindOfValue)
{
    struct Case {
        const char* sort;
        const char* engine;
    };
    // NOCASE is spelled out for the engine because N and D were declared without a collation and
    // would compare byte by byte.
    const Case cases[] = {
        {"[T]", "T COLLATE NOCASE"},
        {"[T] DESC", "T COLLATE NOCASE DESC"},
        {"[N]", "N COLLATE NOCASE"},
        {"[N] DESC, [T]", "N COLLATE NOCASE DESC, T COLLATE NOCASE"},
        {"[D] DESC, [T], [N]", "D COLLATE NOCASE DESC, T COLLATE NOCASE, N COLLATE NOCASE"},
        {"[D], [N] DESC", "D COLLATE NOCASE, N COLLATE NOCASE DESC"},
        {"[T], [D] DESC, [N]", "T COLLATE NOCASE, D COLLATE NOCASE DESC, N COLLATE NOCASE"},
    };
    for (const Case& c : cases) {
        const std::vector<long> expected = EngineOrder(c.engine);
        // Guards against two empty lists passing as equal.
        ASSERT_EQ(expected.size(), 600u);
        EXPECT_EQ(SetOrder(c.sort), expected) << c.sort;
    }
}

TEST_F(KeysetOrder, DatesOnlyColumnUsesItsDateOrder)
{
    // With every text a stored date, the first field sorts by its packed
    // date; the order must still equal the text order.
    m_db.ExecuteSQL("UPDATE Mixed SET D = '1999-01-01 00:00:00' WHERE D = 'not a date'");
    // Nulls remain in D, since the update replaced only the texts that were no dates. D needs no
    // NOCASE here: the stored dates contain no letters.
    EXPECT_EQ(SetOrder("[D] DESC, [T]"), EngineOrder("D DESC, T COLLATE NOCASE"));
    EXPECT_EQ(SetOrder("[D], [N]"), EngineOrder("D, N COLLATE NOCASE"));
}

} // namespace
} // namespace daotest
