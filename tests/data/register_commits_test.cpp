// The batches of a registration run on a real catalogue: rows reach the
// file a batch at a time, whatever is pending when the run ends is
// committed, and a commit the engine refuses takes the batch's rows back
// whole, says so once and leaves the connection ready for the next batch.

#include "tests/data/catalog_fixture.h"

#include "data/register_commits.h"
#include "tests/support/ui_recorder.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

namespace {

// A connection of its own on the catalogue file, as another program's.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path)
    {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~OtherConnection() { sqlite3_close_v2(m_db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    // Runs statements; their result code.
    int Execute(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // The ids of Main as this connection sees them, ascending.
    std::vector<long> Ids()
    {
        std::vector<long> ids;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, "SELECT ID FROM Main ORDER BY ID", -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            ids.push_back(long(sqlite3_column_int64(st, 0)));
        sqlite3_finalize(st);
        return ids;
    }

private:
    sqlite3* m_db = nullptr;
};

// One file's row, as the registration writes it.
void AddRow(CDaoDatabase& db, long nID)
{
    fixture::AddRecordsWith(db, 1, [nID](CMainSet& set, int) {
        set.m_ID = nID;
        set.m_Type = 1;
        set.m_OriginalName = QStringLiteral("file%1.jpg").arg(nID);
        set.m_OriginalPath = QStringLiteral("/pictures/file%1.jpg").arg(nID);
        set.m_Title = QStringLiteral("No Title");
    });
}

// Until a batch opened now is old enough to be committed.
void LetABatchAge()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < CRegisterCommits::kBatchMs + 10)
        QThread::msleep(10);
}

bool InTransaction(const CDaoDatabase& db)
{
    return sqlite3_get_autocommit(db.Handle()) == 0;
}

TEST(RegisterCommits, RowsReachTheFileInBatchesAndWhatIsPendingWhenTheRunEnds)
{
    const QString path = fixture::NewCatalog(QStringLiteral("batches"));
    OtherConnection other(path);
    CDaoDatabase db;
    db.Open(path, FALSE);
    {
        CRegisterCommits commits(&db);
        // The first file opens a batch: its row is not in the file yet.
        commits.BeforeFile();
        AddRow(db, 1);
        EXPECT_EQ(other.Ids(), std::vector<long>{});
        // A file done once the batch is old enough commits it.
        LetABatchAge();
        commits.BeforeFile();
        AddRow(db, 2);
        commits.AfterFile();
        EXPECT_EQ(other.Ids(), (std::vector<long>{1, 2}));
        EXPECT_FALSE(InTransaction(db));
        // The next files share a new batch, which the end of the run commits.
        commits.BeforeFile();
        AddRow(db, 3);
        commits.BeforeFile();
        AddRow(db, 4);
        EXPECT_EQ(other.Ids(), (std::vector<long>{1, 2}));
    }
    EXPECT_EQ(other.Ids(), (std::vector<long>{1, 2, 3, 4}));
    EXPECT_FALSE(InTransaction(db));
    db.Close();
}

TEST(RegisterCommits, ARefusedCommitTakesTheBatchBackWholeAndSaysSoOnce)
{
    const QString path = fixture::NewCatalog(QStringLiteral("refused"));
    OtherConnection other(path);
    CDaoDatabase db;
    db.Open(path, FALSE);
    UiRecorder ui;
    // Another program reads the file all along: the writer may write but
    // not finish.
    ASSERT_EQ(other.Execute("BEGIN; SELECT count(*) FROM Main;"), SQLITE_OK);
    {
        CRegisterCommits commits(&db);
        commits.BeforeFile();
        AddRow(db, 1);
        commits.BeforeFile();
        AddRow(db, 2);
        commits.Commit();
        EXPECT_FALSE(InTransaction(db));
        ASSERT_EQ(other.Execute("COMMIT"), SQLITE_OK);
        // The connection is whole again: the run's next batch commits.
        commits.BeforeFile();
        AddRow(db, 3);
    }
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_FALSE(ui.boxes[0].isEmpty());
    EXPECT_EQ(ui.beeps.size(), 1u);
    EXPECT_EQ(other.Ids(), std::vector<long>{3});
    db.Close();
}

} // namespace
