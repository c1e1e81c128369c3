// Catalogue files as files: closed, a catalogue is one self-contained file;
// a new catalogue never takes in what a crash of an older file at its path
// left beside it; a file that is no catalogue is refused without a byte of
// it changed.

#include "tests/data/catalog_fixture.h"

#include "app/settings/settings_globals.h"
#include "data/lumarion_doc.h"
#include "res/template_resource.h"
#include "tests/data/file_rights.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The endings SQLite adds to the name of a database for its write-ahead log, the shared memory
// that goes with it, and the rollback journal.
const char* const kSideFiles[] = {"-wal", "-shm", "-journal"};

std::string Hash(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// An unreadable file gives a marker that is no hex digest, so it cannot pass for the hash of known
// bytes.
std::string Hash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? Hash(f.readAll()) : std::string("<unreadable>");
}

// The names come in the fixed order of kSideFiles, so lists taken before and after can be compared
// directly.
QStringList SideFiles(const QString& path)
{
    QStringList found;
    for (const char* suffix : kSideFiles) {
        if (QFile::exists(path + suffix))
            found << path + suffix;
    }
    return found;
}

// Runs statements on a plain SQLite connection, as another program would.
void RunSql(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    // A failed ASSERT leaves only this function, which must return void for that; the test that
    // called it goes on.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// Uses the catalogue at `path` as another program would and leaves beside
// it the write-ahead log that a crash in the middle of that use leaves.
void LeaveLogOfACrash(const QString& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // With automatic checkpoints off, the writes below stay in the log until the connection
    // closes.
    RunSql(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0");
    // 300 records of 3000 random bytes each, about 900 KB, spread the log over many pages. Were it
    // applied to a fresh catalogue, the damage or the extra records would show.
    RunSql(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
               "INSERT INTO Main (ID, OriginalName, Binary) SELECT i, 'old' || i, randomblob(3000) FROM n");
    RunSql(db, "UPDATE MaxID SET ID = 300; DELETE FROM Sort WHERE Sequence > 3");
    const QString log = path + "-wal";
    // The copy has to be taken while the connection is open, since the close removes the log. The
    // rename further down puts it back under the name SQLite looks for.
    ASSERT_TRUE(QFile::copy(log, log + ".kept"));
    sqlite3_close(db); // a clean close folds the log in and removes it
    ASSERT_FALSE(QFile::exists(log));
    ASSERT_TRUE(QFile::rename(log + ".kept", log));
}

// What a check of the whole file says ("ok" when sound), and its records.
std::pair<std::string, std::string> CheckCatalog(const QString& path)
{
    CDaoDatabase db;
    db.Open(path, TRUE);
    std::string check, count;
    sqlite3_stmt* st = nullptr;
    // Each query writes its first column to its own string. If it fails, the SQLite message goes
    // there instead, so a comparison with "ok" fails and shows the cause.
    for (auto [sql, out] : {std::pair{"PRAGMA integrity_check", &check}, {"SELECT count(*) FROM Main", &count}}) {
        if (sqlite3_prepare_v2(db.Handle(), sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            *out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            *out = sqlite3_errmsg(db.Handle());
        // Finalizing is fine after a failed prepare too: the statement is then null, which SQLite
        // ignores.
        sqlite3_finalize(st);
    }
    return {check, count};
}

TEST(CatalogFile, NewCatalogueOverTheLogOfACrashComesOutClean)
{
    const QString path = fixture::NewCatalog("stale_log");
    LeaveLogOfACrash(path);
    // Without a log beside the file the rest of the test would prove nothing.
    ASSERT_FALSE(SideFiles(path).isEmpty());

    QString error;
    ASSERT_TRUE(WriteCatalogTemplate(path, &error)) << error.toStdString();
    EXPECT_TRUE(SideFiles(path).isEmpty());
    // The file has to match the template byte for byte. This is checked before CheckCatalog opens
    // it, as opening is the moment when a leftover log would be read in.
    EXPECT_EQ(Hash(path), Hash(LoadCatalogTemplate()));
    const auto [check, count] = CheckCatalog(path);
    EXPECT_EQ(check, "ok");
    // None of the 300 records from the log may appear.
    EXPECT_EQ(count, "0");
}

TEST(CatalogFile, NewCatalogueIsRefusedWhileItsPathIsOpen)
{
    const QString path = fixture::NewCatalog("held_target");
    CDaoDatabase holder;
    holder.Open(path, TRUE);
    fixture::AddRecords(holder, {{1, "kept.jpg", 10, "2001-01-01 00:00:00"}});
    // Taken while the holder still has the catalogue open, so the side files it may have at that
    // point count as the expected state.
    const std::string before = Hash(path);
    const QStringList sides = SideFiles(path);

    QString error;
    EXPECT_FALSE(WriteCatalogTemplate(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Hash(path), before);
    EXPECT_EQ(SideFiles(path), sides);
    holder.Close();
    // The record added through the holder is still there once it has closed, so the refused
    // attempt cost no data.
    EXPECT_EQ(CheckCatalog(path).second, "1");
    // Nothing of the attempt is left in the folder.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{"catalog.mdb"});
}

class CatalogFileDoc : public ::testing::Test {
protected:
    UiRecorder ui;
    CLumarionDoc doc;
};

TEST_F(CatalogFileDoc, ClosedCatalogueIsOneSelfContainedFile)
{
    g_strDatabasePath = fixture::NewCatalog("self_contained");
    {
        CDaoDatabase db;
        db.Open(g_strDatabasePath, TRUE);
        fixture::AddRecords(db, {{1, "a.jpg", 10, "2001-01-01 00:00:00"}, {2, "b.jpg", 20, "2001-01-02 00:00:00"}});
    }
    ASSERT_TRUE(doc.OpenDatabaseFile(g_strDatabasePath));
    // A change made just before the close, looked for again after the copy is opened at the end.
    doc.m_nNoFieldWidth = 91;
    doc.CloseDatabaseFile(nullptr);
    EXPECT_TRUE(SideFiles(g_strDatabasePath).isEmpty());

    // Closed in rollback-journal mode: whoever opens the file next needs
    // nothing beside it, not even a writable folder to read it.
    QFile file(g_strDatabasePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Bytes 18 and 19 of an SQLite header are the write and read versions: 1 stands for a rollback
    // journal, 2 for a write-ahead log. Twenty bytes are just enough to reach both.
    const QByteArray header = file.read(20);
    EXPECT_EQ(int(header[18]), 1);
    EXPECT_EQ(int(header[19]), 1);

    // The file alone, copied elsewhere, holds everything.
    const QString copy = testenv::MakeDir("self_contained_copy") + "/copy.mdb";
    // Only the main file is copied; anything left in a side file would be missing from the copy.
    ASSERT_TRUE(QFile::copy(g_strDatabasePath, copy));
    ASSERT_TRUE(doc.OpenDatabaseFile(copy));
    EXPECT_EQ(doc.m_mainAllSet.GetRecordCount(), 2);
    EXPECT_EQ(doc.m_nNoFieldWidth, 91);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(CatalogFileDoc, ForeignSqliteFileIsRefusedWithoutAByteChanged)
{
    doc.m_bFirstOpenDone = TRUE;
    // A file in WAL mode is the harder case, since merely reading it can create side files next to
    // it.
    for (const char* mode : {"DELETE", "WAL"}) {
        const QString path = testenv::MakeDir(QStringLiteral("foreign_%1").arg(mode)) + "/notes.mdb";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        RunSql(db, (QByteArray("PRAGMA journal_mode=") + mode).constData());
        RunSql(db, "CREATE TABLE Notes (Body TEXT); INSERT INTO Notes VALUES ('mine, not a catalogue')");
        // Closing the last connection folds in the log and removes it, so both files start out
        // alone in their folder.
        sqlite3_close(db);
        ASSERT_TRUE(SideFiles(path).isEmpty());
        const std::string before = Hash(path);

        ui.Clear();
        EXPECT_FALSE(doc.OpenDatabaseFile(path)) << mode;
        ASSERT_EQ(ui.boxes.size(), 1) << mode;
        // Only the fixed beginning is compared; the cause that follows is left open.
        EXPECT_TRUE(ui.boxes[0].startsWith(QStringLiteral("Lumarionが認識できないﾌｫｰﾏｯﾄです。\n\nCause:\n")));
        EXPECT_FALSE(doc.m_bDatabaseOpen);
        EXPECT_EQ(Hash(path), before) << mode;
        EXPECT_TRUE(SideFiles(path).isEmpty()) << mode;
    }
}

TEST_F(CatalogFileDoc, CatalogueThatCannotBeWrittenIsRefusedByItsCauseUntouched)
{
    doc.m_bFirstOpenDone = TRUE;
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // A folder needs its execute bits to be entered. Without them the file could not be reached at
    // all, and the open would fail for another reason than the one tested.
    const QFileDevice::Permissions readOnlyFolder = readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                    QFileDevice::ExeOther;
    const struct {
        const char* name;
        bool folder; // else the file itself is read-only
        const char* text;
    } cases[] = {
        {"ro_file", false, "ﾃﾞｰﾀﾍﾞｰｽﾌｧｲﾙ \"%1\" に書き込むことができません。\nﾌｧｲﾙが読み取り専用か、書き込みできない媒体にあります。"},
        {"ro_folder", true, "ﾃﾞｰﾀﾍﾞｰｽﾌｧｲﾙ \"%1\" のあるﾌｫﾙﾀﾞに書き込むことができません。\nﾌｫﾙﾀﾞが読み取り専用か、書き込みできない媒体にあります。"},
    };
    for (const auto& c : cases) {
        const QString path = fixture::NewCatalog(c.name);
        const QString folder = QFileInfo(path).path();
        const std::string before = Hash(path);
        // Both permissions are noted before either changes, so that one restore serves both cases.
        const QFileDevice::Permissions filePerms = QFile::permissions(path);
        const QFileDevice::Permissions folderPerms = QFile::permissions(folder);
        ASSERT_TRUE(c.folder ? QFile::setPermissions(folder, readOnlyFolder) : QFile::setPermissions(path, readOnly));

        ui.Clear();
        {
            // Permission bits do not hold back a process with override rights, such as root. The
            // object lives for this block alone, so it covers the open and is gone before the
            // permissions are set back.
            WithoutOverrideRights asAUser;
            EXPECT_FALSE(doc.OpenDatabaseFile(path)) << c.name;
        }
        // This comes before the checks, since a failed ASSERT below would leave the test with the
        // folder still read-only.
        QFile::setPermissions(folder, folderPerms);
        QFile::setPermissions(path, filePerms);

        EXPECT_FALSE(doc.m_bDatabaseOpen);
        ASSERT_EQ(ui.boxes.size(), 1) << c.name;
        // The message has to name the path and tell a read-only file from a read-only folder.
        EXPECT_EQ(ui.boxes[0].toStdString(), QString::fromUtf8(c.text).arg(path).toStdString());
        EXPECT_EQ(ui.boxTypes[0], MB_ICONEXCLAMATION);
        EXPECT_EQ(ui.beeps.size(), 1u);
        EXPECT_EQ(Hash(path), before) << c.name;
        EXPECT_TRUE(SideFiles(path).isEmpty()) << c.name;
    }
}

} // namespace
