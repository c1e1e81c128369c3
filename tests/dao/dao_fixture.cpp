/*
 * Builds a small SQLite database from a fixed script and gives the DAO tests record sets and
 * helpers to work on it. DaoTest::SetUp makes a new file through NewFixture, MakeFixture and Exec,
 * and only then opens it in m_db. Exec works on a connection of its own, while Scalar reads
 * through the handle of the database under test. The record sets bind their members to columns by
 * name, and DaoError turns a thrown CDaoException into a number that a test can compare.
 */
#include "tests/dao/dao_fixture.h"

#include "tests/support/test_env.h"

#include <QFile>
#include <sqlite3.h>

namespace daotest {

namespace {

// The rows hold edge cases. In Item, row 4 has Null in all columns but ID, row 5 a Size of 2 to
// the power 33, too big for 32 bits, and row 3 a Flag of 7. Loose gets rowids 1 to 3, which differ
// from its Seq values. Main rows 3 and 4 name groups that do not exist, so the view gives them a
// Null GroupName. SQLite views cannot be written directly, so the triggers pass changes to Main; a
// new GroupName is not passed on.
const char* const kSchema = R"sql(
CREATE TABLE Item (
    ID INTEGER PRIMARY KEY,
    Name TEXT COLLATE NOCASE,
    Size INTEGER,
    Flag BOOLEAN,
    Stamp DATETIME,
    Data BLOB,
    Qty INTEGER CHECK (Qty IS NULL OR Qty >= 0)
);
INSERT INTO Item VALUES (1, 'banana', 30, 1, '2023-04-05 06:07:08', X'0102', 1);
INSERT INTO Item VALUES (2, 'Apple', 10, 0, '2021-01-02 00:00:00', NULL, 2);
INSERT INTO Item VALUES (3, 'cherry', 20, 7, NULL, NULL, 3);
INSERT INTO Item (ID) VALUES (4);
INSERT INTO Item VALUES (5, 'apple pie', 8589934592, 0, NULL, NULL, 5);

CREATE TABLE Loose (Seq INTEGER, Label TEXT);
INSERT INTO Loose VALUES (10, 'ten');
INSERT INTO Loose VALUES (20, 'twenty');
INSERT INTO Loose VALUES (30, 'thirty');

CREATE TABLE Spare (Seq INTEGER, Label TEXT);

CREATE TABLE "Group" (GID INTEGER PRIMARY KEY AUTOINCREMENT, GroupName TEXT COLLATE NOCASE,
                      ParentID INTEGER);
INSERT INTO "Group" VALUES (1, 'Photos', 0);
INSERT INTO "Group" VALUES (2, 'Music', 0);

CREATE TABLE Main (ID INTEGER PRIMARY KEY, Type INTEGER, Title TEXT COLLATE NOCASE,
                   FileSize INTEGER, GroupID INTEGER);
INSERT INTO Main VALUES (1, 1, 'One', 100, 1);
INSERT INTO Main VALUES (2, 2, 'Two', 200, 2);
INSERT INTO Main VALUES (3, 1, 'Three', 300, 99);
INSERT INTO Main VALUES (4, 3, 'Four', 400, 0);

CREATE VIEW JoinSet AS SELECT
    Main.ID AS ID, Main.Type AS Type, Main.Title AS Title, Main.FileSize AS FileSize,
    Main.GroupID AS GroupID, "Group".GroupName AS GroupName
FROM Main LEFT JOIN "Group" ON "Group".GID = Main.GroupID;

CREATE TRIGGER JoinSet_Delete INSTEAD OF DELETE ON JoinSet
BEGIN
    DELETE FROM Main WHERE ID = OLD.ID;
END;
CREATE TRIGGER JoinSet_Update INSTEAD OF UPDATE ON JoinSet
BEGIN
    UPDATE Main SET ID = NEW.ID, Type = NEW.Type, Title = NEW.Title, FileSize = NEW.FileSize,
                    GroupID = NEW.GroupID
    WHERE ID = OLD.ID;
END;
)sql";

} // namespace

// sqlite3_exec runs all statements in the text, which lets MakeFixture send the whole script in
// one call. A failed ASSERT returns from this function only, so the caller goes on.
void Exec(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The message is copied before SQLite frees it, and the connection is closed before the check,
    // which may return early.
    const QString text = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text.toStdString();
}

void MakeFixture(const QString& path)
{
    // The script creates its tables unconditionally and would fail on a file that already has
    // them.
    QFile::remove(path);
    Exec(path, QString::fromUtf8(kSchema));
}

QString NewFixture(const QString& name)
{
    const QString path = testenv::MakeDir(name) + "/catalog.mdb";
    MakeFixture(path);
    return path;
}

QString Scalar(CDaoDatabase& db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    // An SQL error comes back as text, so a failing comparison shows the reason.
    if (sqlite3_prepare_v2(db.Handle(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("<error: %1>").arg(QString::fromUtf8(sqlite3_errmsg(db.Handle())));
    QString result = QStringLiteral("<none>");
    if (sqlite3_step(st) == SQLITE_ROW) {
        // Null is told apart by type first, because the text pointer would be null for it.
        if (sqlite3_column_type(st, 0) == SQLITE_NULL)
            result = QStringLiteral("NULL");
        else
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    // The statement owns the text just read, so it is finalized only after the copy into result.
    sqlite3_finalize(st);
    return result;
}

// Other exception types pass through. The text stays untouched when nothing is thrown.
long DaoError(const std::function<void()>& f, QString* text)
{
    try {
        f();
    } catch (const CDaoException& e) {
        if (text)
            *text = e.m_pErrorInfo->m_strDescription;
        return e.m_pErrorInfo->m_lErrorCode;
    }
    return 0;
}

void ItemSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // Marks the calls that follow as output columns. Their number, seven, matches m_nFields from
    // the constructor.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    DFX_Text(pFX, "[Name]", m_Name);
    DFX_Long(pFX, "[Size]", m_Size);
    DFX_Bool(pFX, "[Flag]", m_Flag);
    DFX_DateTime(pFX, "[Stamp]", m_Stamp);
    DFX_LongBinary(pFX, "[Data]", m_Data);
    DFX_Long(pFX, "[Qty]", m_Qty);
}

void LooseSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[Seq]", m_Seq);
    DFX_Text(pFX, "[Label]", m_Label);
}

void JoinSetRs::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    DFX_Long(pFX, "[Type]", m_Type);
    // In this mode the exchange ends after two columns, and the other four members keep their
    // earlier values.
    if (m_bIDOnly)
        return;
    DFX_Text(pFX, "[Title]", m_Title);
    DFX_Long(pFX, "[FileSize]", m_FileSize);
    DFX_Long(pFX, "[GroupID]", m_GroupID);
    DFX_Text(pFX, "[GroupName]", m_GroupName);
}

void BadColumnSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    // Item has no such column, so this binding provokes the error that the tests look for.
    DFX_Long(pFX, "[Nothing]", m_Nothing);
}

void DaoTest::SetUp()
{
    // The running test's name becomes the folder name, which keeps the files of differently named
    // tests apart.
    m_path = NewFixture(QString::fromLatin1(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    m_db.Open(m_path, FALSE, FALSE);
}

void DaoTest::TearDown()
{
    m_db.Close();
}

} // namespace daotest
