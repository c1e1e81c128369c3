// Opening catalogue files: errors for files that are missing or no
// database, exclusive use within this process and against another one,
// transactions, and record sets closed with their database.

#include "tests/dao/dao_fixture.h"

#include "platform/dao/database_file.h"
#include "tests/support/fifo_watch.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <iostream>
#include <string>

using namespace daotest;

namespace {

// A file that cannot be opened gives empty bytes, just as an empty file does, and records no
// failure here; the caller's comparison has to show the difference.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE leaves only this helper when it fails. The calling test is marked as failed but
    // goes on with its next statement.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// ---------------------------------------------------------------------------
// Files that cannot be opened

TEST(DaoDatabaseOpen, MissingFileIsReportedByName)
{
    const QString path = testenv::MakeDir("missing") + "/nothing.mdb";
    CDaoDatabase db;
    QString text;
    // DaoError runs the lambda and returns the code of the error it raised, or 0 when there was
    // none; the optional second argument receives the message.
    EXPECT_EQ(DaoError([&] { db.Open(path, TRUE); }, &text), DAO_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(text, QStringLiteral("Could not find file '%1'.").arg(path));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(QFile::exists(path)) << "opening must never create the file";
}

TEST(DaoDatabaseOpen, FilesThatAreNoDatabaseAreRefusedUntouched)
{
    // 2048 zero bytes with the 15 characters of the signature laid over bytes 4 to 18. The
    // replacement is as long as what it removes, so the size stays 2048.
    QByteArray jetHeader(2048, '\0');
    jetHeader.replace(4, 15, "Standard Jet DB");
    // The empty file is a case of its own because SQLite by itself takes a file of zero length for
    // a new, empty database. Here it must be refused like the other two.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text.mdb", QByteArray("This is a text file, not a catalogue.\n").repeated(40)},
        {"jet.mdb", jetHeader},
        {"empty.mdb", QByteArray()},
    };
    const QString dir = testenv::MakeDir("notdb");
    for (const auto& c : cases) {
        const QString path = dir + "/" + c.name;
        writeFile(path, c.bytes);
        for (BOOL exclusive : {FALSE, TRUE}) {
            CDaoDatabase db;
            QString text;
            EXPECT_EQ(DaoError([&] { db.Open(path, exclusive); }, &text), DAO_ERR_NOT_A_DATABASE)
                << c.name;
            EXPECT_EQ(text, QStringLiteral("Unrecognized database format '%1'.").arg(path));
            EXPECT_FALSE(db.IsOpen());
        }
        EXPECT_EQ(readAll(path), c.bytes) << c.name << " was changed by the failed open";
        // SQLite in write-ahead mode keeps its log beside the database under this suffix, so a
        // leftover would show that the refused open had begun to work on the file.
        EXPECT_FALSE(QFile::exists(path + "-wal")) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Exclusive use within this process

TEST(DaoDatabaseOpen, ExclusiveOpenKeepsEveryOtherOpenerOut)
{
    const QString path = NewFixture("excl");
    CDaoDatabase holder;
    holder.Open(path, TRUE);
    ASSERT_TRUE(holder.IsOpen());

    // The shared request must fail as well as the exclusive one: an exclusive holder admits no
    // second connection, whatever that one asks for.
    for (BOOL exclusive : {FALSE, TRUE}) {
        CDaoDatabase other;
        QString text;
        EXPECT_EQ(DaoError([&] { other.Open(path, exclusive); }, &text), DAO_ERR_FILE_IN_USE)
            << "exclusive=" << exclusive;
        EXPECT_EQ(text, QStringLiteral("Couldn't use '%1'; file already in use.").arg(path));
        EXPECT_FALSE(other.IsOpen());
    }
    // The holder itself still reads and writes.
    holder.ExecuteSQL("UPDATE Item SET Size = 31 WHERE ID = 1");
    EXPECT_EQ(Scalar(holder, "SELECT Size FROM Item WHERE ID = 1"), "31");

    // The holder has to let go before the next exclusive open. Reading 31 through the new
    // connection then shows that the update reached the file.
    holder.Close();
    CDaoDatabase next;
    EXPECT_EQ(DaoError([&] { next.Open(path, TRUE); }), 0);
    EXPECT_EQ(Scalar(next, "SELECT Size FROM Item WHERE ID = 1"), "31");
}

TEST(DaoDatabaseOpen, SharedOpenersShareButRefuseAnExclusiveOne)
{
    const QString path = NewFixture("shared");
    CDaoDatabase a, b;
    a.Open(path);
    // Open without further arguments asks for shared use, so the second connection is admitted
    // beside the first.
    EXPECT_EQ(DaoError([&] { b.Open(path); }), 0);
    a.ExecuteSQL("UPDATE Item SET Size = 99 WHERE ID = 2");
    // No transaction is open on a, so its update takes effect at once and b sees 99 without
    // reopening.
    EXPECT_EQ(Scalar(b, "SELECT Size FROM Item WHERE ID = 2"), "99");

    CDaoDatabase excl;
    EXPECT_EQ(DaoError([&] { excl.Open(path, TRUE); }), DAO_ERR_FILE_IN_USE);
    a.Close();
    b.Close();
    // The object that was refused is tried again, so a failed open must leave it fit for another
    // attempt. Both shared connections have to be closed by now, since either would still stand in
    // its way.
    EXPECT_EQ(DaoError([&] { excl.Open(path, TRUE); }), 0);
}

TEST(DaoDatabaseOpen, ReadOnlyOpenRefusesWrites)
{
    const QString path = NewFixture("readonly");
    CDaoDatabase db;
    // The second argument asks for exclusive use, the third for read-only access.
    db.Open(path, FALSE, TRUE);
    // Any error will do here; the record count of 5 at the end shows that the DELETE removed
    // nothing.
    EXPECT_NE(DaoError([&] { db.ExecuteSQL("DELETE FROM Item"); }), 0);
    ItemSet set(&db);
    set.Open();
    EXPECT_FALSE(set.CanUpdate());
    EXPECT_EQ(DaoError([&] { set.Edit(); }), DAO_ERR_NOT_UPDATABLE);
    EXPECT_EQ(DaoError([&] { set.AddNew(); }), DAO_ERR_NOT_UPDATABLE);
    EXPECT_EQ(set.GetRecordCount(), 5);
}

// ---------------------------------------------------------------------------
// Exclusive use against another process. The test program runs itself as
// the other process: with LUMARION_DAO_CHILD_FILE set, the DaoChildProcess
// tests below act on that file and report on stdout.

const char* const kChildFile = "LUMARION_DAO_CHILD_FILE";
// Chooses what the child does: "probe" tries a shared and an exclusive open and reports both
// codes, "hold" opens exclusively and keeps the file until it is told to let go.
const char* const kChildMode = "LUMARION_DAO_CHILD_MODE";

TEST(DaoChildProcess, Act)
{
    const char* file = std::getenv(kChildFile);
    if (file == nullptr)
        GTEST_SKIP() << "runs only as the child of the cross-process tests";
    const QString path = QString::fromUtf8(file);
    // An unset mode becomes an empty string, which matches neither branch, so the child then ends
    // without touching the file.
    const std::string mode = std::getenv(kChildMode) ? std::getenv(kChildMode) : "";
    if (mode == "probe") {
        for (BOOL exclusive : {FALSE, TRUE}) {
            // The object lives for one pass, so a successful shared open is closed again before
            // the exclusive one is tried. Otherwise the child would refuse itself.
            CDaoDatabase db;
            const long code = DaoError([&] { db.Open(path, exclusive); });
            // The parent finds these lines by pattern, for example "PROBE exclusive=0 code=0", so
            // the wording here and the patterns must change together. std::endl flushes, which a
            // pipe needs for the line to arrive at once.
            std::cout << "PROBE exclusive=" << exclusive << " code=" << code << std::endl;
        }
    } else if (mode == "hold") {
        CDaoDatabase db;
        const long code = DaoError([&] { db.Open(path, TRUE); });
        std::cout << "HOLD code=" << code << std::endl;
        std::string line;
        // getline returns on a newline and also at end of input, so the child lets go even when
        // the parent merely closes the channel.
        std::getline(std::cin, line); // the parent says when to let go
        // Closing comes before the report, so a parent that has read RELEASED can count on the
        // file being free.
        db.Close();
        std::cout << "RELEASED" << std::endl;
    }
}

// Runs this same program as a second process and talks to it over stdin and stdout. A test calls
// start, then waitFor for each line it expects, and expectCleanExit at the end; TearDown ends a
// child that is still running.
class DaoCrossProcess : public ::testing::Test {
protected:
    void start(const QString& path, const char* mode)
    {
        // The child gets the whole environment of this process plus the two variables, because
        // setting a process environment replaces the inherited one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildFile, path);
        env.insert(kChildMode, mode);
        m_child.setProcessEnvironment(env);
        m_child.setProcessChannelMode(QProcess::SeparateChannels);
        // The filter limits the child to the one test that acts on the file. Without it the child
        // would run the cross-process tests too and start children of its own.
        m_child.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=DaoChildProcess.Act")});
        ASSERT_TRUE(m_child.waitForStarted(30000));
    }

    // Reads the child's output until `pattern` matches; its first group.
    QString waitFor(const QString& pattern)
    {
        const QRegularExpression re(pattern);
        // At most 600 rounds of up to 100 ms, so about a minute. The pattern is tried against
        // everything read so far, so a line that arrived together with an earlier one is still
        // found.
        for (int i = 0; i < 600; ++i) {
            const QRegularExpressionMatch m = re.match(QString::fromUtf8(m_output));
            if (m.hasMatch())
                return m.captured(1);
            // Once the child has ended and nothing is left to read, no further output can come, so
            // the wait stops early.
            if (m_child.state() == QProcess::NotRunning && !m_child.bytesAvailable())
                break;
            m_child.waitForReadyRead(100);
            m_output += m_child.readAllStandardOutput();
        }
        // The failure is recorded here because the empty result would not show it: toLong turns it
        // into 0, which the callers read as a successful open.
        ADD_FAILURE() << "child never wrote " << pattern.toStdString() << "; output:\n"
                      << m_output.toStdString() << m_child.readAllStandardError().toStdString();
        return QString();
    }

    // Waits for the child to end: cleanly, with code 0 (a sanitizer report in
    // the child ends it with another code).
    void expectCleanExit()
    {
        ASSERT_TRUE(m_child.waitForFinished(30000));
        EXPECT_EQ(m_child.exitStatus(), QProcess::NormalExit);
        // The exit code means something only after a normal exit. googletest ends with a nonzero
        // code when a test in the child failed.
        EXPECT_EQ(m_child.exitCode(), 0) << m_child.readAllStandardError().toStdString();
    }

    // Also runs when an ASSERT has left the test body early. The newline and the closed channel
    // both end the getline of a holding child; one that still does not finish within 30 seconds is
    // killed.
    void TearDown() override
    {
        if (m_child.state() != QProcess::NotRunning) {
            m_child.write("\n");
            m_child.closeWriteChannel();
            if (!m_child.waitForFinished(30000))
                m_child.kill();
        }
    }

    QProcess m_child;
    // Everything read from the child's stdout since the test began or last cleared it. It is not
    // emptied by start.
    QByteArray m_output;
};

TEST_F(DaoCrossProcess, AnotherProcessIsRefusedWhileWeHoldTheFile)
{
    const QString path = NewFixture("xproc_we_hold");
    {
        // The inner scope ends the holder's life, and with it the lock, before the second half of
        // the test.
        CDaoDatabase holder;
        holder.Open(path, TRUE);
        start(path, "probe");
        EXPECT_EQ(waitFor("PROBE exclusive=0 code=(-?\\d+)").toLong(), DAO_ERR_FILE_IN_USE);
        EXPECT_EQ(waitFor("PROBE exclusive=1 code=(-?\\d+)").toLong(), DAO_ERR_FILE_IN_USE);
        expectCleanExit();
    }
    // Closed: the other process gets the file.
    m_output.clear();
    // The output was cleared first because the refused codes of the first child would otherwise
    // match the same patterns again.
    start(path, "probe");
    EXPECT_EQ(waitFor("PROBE exclusive=0 code=(-?\\d+)").toLong(), 0);
    EXPECT_EQ(waitFor("PROBE exclusive=1 code=(-?\\d+)").toLong(), 0);
    expectCleanExit();
}

TEST_F(DaoCrossProcess, WeAreRefusedWhileAnotherProcessHoldsTheFile)
{
    const QString path = NewFixture("xproc_they_hold");
    start(path, "hold");
    // Waiting for this line makes sure the child has the file before we try; without it our own
    // open could come first and succeed.
    ASSERT_EQ(waitFor("HOLD code=(-?\\d+)").toLong(), 0);

    for (BOOL exclusive : {FALSE, TRUE}) {
        CDaoDatabase db;
        EXPECT_EQ(DaoError([&] { db.Open(path, exclusive); }), DAO_ERR_FILE_IN_USE)
            << "exclusive=" << exclusive;
    }
    m_child.write("\n");
    m_child.closeWriteChannel();
    // The file is opened below only after the child has reported its release, so the two processes
    // do not race for it.
    waitFor("(RELEASED)");
    expectCleanExit();

    CDaoDatabase db;
    EXPECT_EQ(DaoError([&] { db.Open(path, TRUE); }), 0);
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Item"), "5");
}

TEST_F(DaoCrossProcess, ANewFileIsNeverPutOverOneAnotherProcessHolds)
{
    const QString path = NewFixture("xproc_replace");
    // Read before the child starts, so it can be compared with the file once the child has held
    // and released it.
    const QByteArray before = readAll(path);
    const QByteArray replacement = readAll(NewFixture("xproc_replacement"));
    start(path, "hold");
    ASSERT_EQ(waitFor("HOLD code=(-?\\d+)").toLong(), 0);

    EXPECT_TRUE(IsDatabaseFileInUse(path));
    QString error;
    EXPECT_FALSE(WriteDatabaseFile(path, replacement, &error));
    EXPECT_FALSE(error.isEmpty());
    m_child.write("\n");
    m_child.closeWriteChannel();
    waitFor("(RELEASED)");
    // The child must be gone before the bytes are compared, so nothing of its closing can still
    // change the file.
    ASSERT_TRUE(m_child.waitForFinished(30000));
    EXPECT_EQ(readAll(path), before);

    EXPECT_FALSE(IsDatabaseFileInUse(path));
    // The same call as above now succeeds, so the earlier refusal came from the holder and not
    // from the path or the new bytes.
    EXPECT_TRUE(WriteDatabaseFile(path, replacement, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), replacement);
}

TEST(DaoDatabaseFile, InUseWhileAnyConnectionOfThisProcessHasIt)
{
    const QString path = NewFixture("inproc_use");
    EXPECT_FALSE(IsDatabaseFileInUse(path));
    for (BOOL exclusive : {FALSE, TRUE}) {
        CDaoDatabase db;
        db.Open(path, exclusive);
        EXPECT_TRUE(IsDatabaseFileInUse(path)) << "exclusive=" << exclusive;
        // Asking must not cost the holder its lock.
        CDaoDatabase other;
        // POSIX record locks are dropped when the process closes any descriptor of the file, so a
        // careless query could release the holder's lock. The second open must therefore still be
        // refused after the query.
        if (exclusive)
            EXPECT_EQ(DaoError([&] { other.Open(path, TRUE); }), DAO_ERR_FILE_IN_USE);
        db.Close();
        EXPECT_FALSE(IsDatabaseFileInUse(path)) << "exclusive=" << exclusive;
    }
    // A path with no file counts as not in use.
    EXPECT_FALSE(IsDatabaseFileInUse(path + ".none"));
}

// A FIFO where a new catalogue goes is no catalogue in use: asking never
// opens it for reading (that open would wait for a writer), and the new
// file takes its place.
TEST(DaoDatabaseFile, AFifoInTheWayIsNeverOpenedAndIsReplaced)
{
    const QString path = testenv::MakeDir("fifo_target") + "/pipe.mdb";
    ASSERT_TRUE(testfifo::MakeFifo(path));
    // Starts as true so that the false expected below can come only from the call.
    bool inUse = true;
    EXPECT_FALSE(testfifo::OpenedForReadingDuring(path, [&] { inUse = IsDatabaseFileInUse(path); }));
    EXPECT_FALSE(inUse);

    const QByteArray replacement = readAll(NewFixture("fifo_replacement"));
    QString error;
    bool written = false;
    EXPECT_FALSE(testfifo::OpenedForReadingDuring(path, [&] { written = WriteDatabaseFile(path, replacement, &error); }));
    EXPECT_TRUE(written) << error.toStdString();
    // Opening a FIFO for reading would block without a writer, so this plain read also relies on a
    // regular file having taken its place.
    EXPECT_EQ(readAll(path), replacement);
}

// ---------------------------------------------------------------------------
// Transactions, plain SQL, closing

TEST_F(DaoTest, RollbackUndoesRecordSetWritesAndCommitKeepsThem)
{
    ItemSet set(&m_db);
    set.Open();

    m_db.BeginTrans();
    EXPECT_TRUE(m_db.InTransaction());
    set.AddNew();
    set.m_Name = "rolled back";
    set.Update();
    // Update after AddNew leaves the set on the record it was on, so this edit goes to ID 1 and
    // not to the new row. Its Size must be 30 again after the rollback.
    set.Edit();
    set.m_Size = 12345;
    set.Update();
    m_db.Rollback();
    EXPECT_FALSE(m_db.InTransaction());
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Item WHERE Name = 'rolled back'"), "0");
    EXPECT_EQ(Scalar(m_db, "SELECT Size FROM Item WHERE ID = 1"), "30");

    // Nested: the inner rollback undoes only its own part.
    m_db.BeginTrans();
    m_db.ExecuteSQL("UPDATE Item SET Size = 1 WHERE ID = 1");
    m_db.BeginTrans();
    m_db.ExecuteSQL("UPDATE Item SET Size = 2 WHERE ID = 2");
    m_db.Rollback();
    m_db.CommitTrans();
    // The outer commit keeps Size 1 for ID 1, while the inner rollback has put ID 2 back to 10.
    EXPECT_EQ(Scalar(m_db, "SELECT Size FROM Item WHERE ID = 1"), "1");
    EXPECT_EQ(Scalar(m_db, "SELECT Size FROM Item WHERE ID = 2"), "10");

    // Both levels are finished by now, so neither a commit nor a rollback has a transaction to act
    // on.
    EXPECT_NE(DaoError([&] { m_db.CommitTrans(); }), 0);
    EXPECT_NE(DaoError([&] { m_db.Rollback(); }), 0);
}

TEST_F(DaoTest, ExecuteSqlReportsTheEnginesText)
{
    QString text;
    const long code = DaoError([&] { m_db.ExecuteSQL("UPDATE NoSuchTable SET x = 1"); }, &text);
    EXPECT_EQ(code, 1); // SQLITE_ERROR
    EXPECT_TRUE(text.contains("no such table: NoSuchTable")) << text.toStdString();
}

TEST_F(DaoTest, ClosingTheDatabaseClosesItsRecordSets)
{
    ItemSet items(&m_db);
    JoinSetRs join(&m_db);
    items.Open();
    join.Open();
    items.Edit();
    items.m_Name = "never written";
    // Closes both sets and drops the pending edit rather than writing it; the count after
    // reopening confirms that.
    m_db.Close();
    EXPECT_FALSE(items.IsOpen());
    EXPECT_FALSE(join.IsOpen());
    EXPECT_EQ(items.GetEditMode(), dbEditNone);
    EXPECT_EQ(DaoError([&] { items.MoveNext(); }), DAO_ERR_NOT_OPEN);

    m_db.Open(m_path);
    EXPECT_EQ(Scalar(m_db, "SELECT count(*) FROM Item WHERE Name = 'never written'"), "0");
    items.Open(); // reopens on the same database object
    EXPECT_EQ(items.GetRecordCount(), 5);
}

TEST(DaoRecordsetOwnDatabase, OpensAndClosesItsOwnDatabase)
{
    const QString path = NewFixture("own_db");
    ItemSet set; // no database given: opens GetDefaultDBName()
    set.m_strDbName = path;
    set.Open();
    ASSERT_NE(set.m_pDatabase, nullptr);
    // The set created this database object itself from m_strDbName, which must therefore be filled
    // in before Open.
    EXPECT_EQ(set.m_pDatabase->GetName(), path);
    EXPECT_EQ(set.GetRecordCount(), 5);
    set.Close();
    EXPECT_EQ(set.m_pDatabase, nullptr);

    // Not exclusive while open, and released after Close.
    set.Open();
    CDaoDatabase other;
    EXPECT_EQ(DaoError([&] { other.Open(path); }), 0);
    other.Close();
    set.Close();
    // An exclusive open succeeds only if the set has really given up its connection, so this shows
    // more than the null pointer above.
    EXPECT_EQ(DaoError([&] { other.Open(path, TRUE); }), 0);

    ItemSet missing;
    missing.m_strDbName = path + ".gone";
    EXPECT_EQ(DaoError([&] { missing.Open(); }), DAO_ERR_FILE_NOT_FOUND);
    EXPECT_FALSE(missing.IsOpen());
    // A failed open must not leave a database object behind in the set.
    EXPECT_EQ(missing.m_pDatabase, nullptr);
}

} // namespace
