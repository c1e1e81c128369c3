#include "platform/dao/dao_database.h"

#include "platform/dao/database_file.h"
#include "platform/dao/dao_recordset.h"
#include "platform/dao/jet_sql.h"
#include "platform/dao/sqlite_util.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr long kErrNoTransaction = 3034;

QString inUseText(const QString& path)
{
    return QStringLiteral("Couldn't use '%1'; file already in use.").arg(path);
}

QString notADatabaseText(const QString& path)
{
    return QStringLiteral("Unrecognized database format '%1'.").arg(path);
}

// Whether this process may write `path`, asked with its effective rights
// (those the engine's writes will have).
bool mayWrite(const QString& path, int mode)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

// Runs statements on a connection that is still being opened; the result
// code, with the connection left open for the caller to close.
int execRaw(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Reads the schema once: this is where a file that is not a database, or one
// that someone else holds, shows itself.
int readSchema(sqlite3* db)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &raw, nullptr);
    const dao_detail::Statement stmt(raw);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW)
            rc = SQLITE_OK;
    }
    return rc;
}

} // namespace

void ThrowSqliteError(sqlite3* db, int rc, const QString& context)
{
    CDaoException error = dao_detail::SqliteError(db, rc);
    if (context.isEmpty())
        throw error;
    throw CDaoException(rc, error.m_errorInfo.m_strDescription + QStringLiteral(" (%1)").arg(context));
}

CDaoDatabase::CDaoDatabase() = default;

CDaoDatabase::~CDaoDatabase()
{
    Close();
}

void CDaoDatabase::Open(const QString& lpszName, BOOL bExclusive, BOOL bReadOnly,
                        const QString& /*lpszConnect*/)
{
    if (IsOpen())
        Close();

    const QFileInfo info(lpszName);
    if (!info.exists())
        throw CDaoException(DAO_ERR_FILE_NOT_FOUND,
                            QStringLiteral("Could not find file '%1'.").arg(lpszName));
    // An empty file would be taken for an empty database and silently made
    // into one; a catalogue is never empty.
    if (!info.isFile() || info.size() == 0)
        throw CDaoException(DAO_ERR_NOT_A_DATABASE, notADatabaseText(lpszName));
    if (!bReadOnly && !mayWrite(lpszName, W_OK))
        throw CDaoException(DAO_ERR_FILE_READ_ONLY,
                            QStringLiteral("The file '%1' cannot be written.").arg(lpszName));
    if (!bReadOnly && !mayWrite(info.absolutePath(), W_OK | X_OK))
        throw CDaoException(DAO_ERR_FOLDER_READ_ONLY,
                            QStringLiteral("The folder of '%1' cannot be written.").arg(lpszName));

    sqlite3* db = nullptr;
    const int flags = (bReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(lpszName.toUtf8().constData(), &db, flags, nullptr);

    auto fail = [&](int code) {
        const int primary = code & 0xFF;
        QString text;
        long daoCode = code;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            daoCode = DAO_ERR_FILE_IN_USE;
            text = inUseText(lpszName);
        } else if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
            daoCode = DAO_ERR_NOT_A_DATABASE;
            text = notADatabaseText(lpszName);
        } else if (db != nullptr) {
            text = QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" (%1)").arg(lpszName);
        } else {
            text = QString::fromUtf8(sqlite3_errstr(code)) + QStringLiteral(" (%1)").arg(lpszName);
        }
        sqlite3_close_v2(db);
        throw CDaoException(daoCode, text);
    };

    if (rc != SQLITE_OK)
        fail(rc);
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, 0);

    const bool readOnly = bReadOnly || sqlite3_db_readonly(db, "main") == 1;
    if (bExclusive) {
        // The exclusive lock is taken by an empty write transaction, which
        // writes nothing, and kept until the connection closes, so every
        // other opener, in this process or another, is refused. (Read-only,
        // the kept read lock still keeps writers out.)
        rc = execRaw(db, "PRAGMA locking_mode=EXCLUSIVE");
        if (rc == SQLITE_OK)
            rc = readSchema(db);
        if (rc == SQLITE_OK && !readOnly)
            rc = execRaw(db, "BEGIN EXCLUSIVE; COMMIT;");
    } else {
        rc = readSchema(db);
    }
    if (rc == SQLITE_OK)
        rc = execRaw(db, "PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF;");
    if (rc != SQLITE_OK)
        fail(rc);

    jet::RegisterFunctions(db);

    m_pdb = db;
    m_strName = lpszName;
    m_nTransDepth = 0;
    m_bWritesPrepared = readOnly;
    m_bWriteAhead = false;
    struct stat st;
    if (::stat(QFile::encodeName(lpszName).constData(), &st) == 0) {
        m_fileDev = st.st_dev;
        m_fileIno = st.st_ino;
        dao_detail::NoteFileOpened(dev_t(m_fileDev), ino_t(m_fileIno));
    }
}

void CDaoDatabase::Close()
{
    // Closing a set detaches it, so work on a copy.
    const std::vector<CDaoRecordset*> sets = m_openSets;
    for (CDaoRecordset* set : sets)
        set->Close();
    m_openSets.clear();
    if (m_pdb != nullptr) {
        if (m_nTransDepth > 0)
            sqlite3_exec(m_pdb, "ROLLBACK", nullptr, nullptr, nullptr);
        // Fold the log into the file and leave it in rollback-journal mode.
        // Should that fail (another shared opener still reads the file, the
        // disk is full), the log stays beside the file with every commit in
        // it, and the engine folds it in at the next close or open.
        if (m_bWriteAhead)
            sqlite3_exec(m_pdb, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_pdb);
        m_pdb = nullptr;
        if (m_fileIno != 0)
            dao_detail::NoteFileClosed(dev_t(m_fileDev), ino_t(m_fileIno));
    }
    m_nTransDepth = 0;
    m_bWritesPrepared = false;
    m_bWriteAhead = false;
    m_fileDev = m_fileIno = 0;
    m_strName.clear();
}

void CDaoDatabase::PrepareForWrites()
{
    if (m_pdb == nullptr || m_bWritesPrepared)
        return;
    m_bWritesPrepared = true;
    // When the engine cannot start the log (a shared opener is reading), the
    // writes go through the file's rollback journal: just as safe, slower.
    QByteArray mode;
    sqlite3_exec(
        m_pdb, "PRAGMA journal_mode=WAL",
        [](void* out, int, char** values, char**) {
            *static_cast<QByteArray*>(out) = values[0] ? QByteArray(values[0]) : QByteArray();
            return 0;
        },
        &mode, nullptr);
    m_bWriteAhead = mode == "wal";
    // NORMAL is safe with the log; without it, only FULL syncs enough.
    if (!m_bWriteAhead)
        sqlite3_exec(m_pdb, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

void CDaoDatabase::BeginTrans()
{
    if (!IsOpen())
        throw CDaoException(DAO_ERR_NOT_OPEN, QStringLiteral("The database is not open."));
    PrepareForWrites();
    // Savepoints nest; the outermost one is the transaction itself.
    const QString sql = QStringLiteral("SAVEPOINT lumarion_trans_%1").arg(m_nTransDepth + 1);
    ExecuteSQL(sql);
    ++m_nTransDepth;
}

void CDaoDatabase::CommitTrans()
{
    if (!IsOpen() || m_nTransDepth == 0)
        throw CDaoException(kErrNoTransaction,
                            QStringLiteral("Commit or rollback without a transaction."));
    ExecuteSQL(QStringLiteral("RELEASE lumarion_trans_%1").arg(m_nTransDepth));
    --m_nTransDepth;
}

void CDaoDatabase::Rollback()
{
    if (!IsOpen() || m_nTransDepth == 0)
        throw CDaoException(kErrNoTransaction,
                            QStringLiteral("Commit or rollback without a transaction."));
    const QString name = QStringLiteral("lumarion_trans_%1").arg(m_nTransDepth);
    ExecuteSQL(QStringLiteral("ROLLBACK TO ") + name);
    --m_nTransDepth;
    ExecuteSQL(QStringLiteral("RELEASE ") + name);
}

void CDaoDatabase::RollbackQuietly() noexcept
{
    if (m_pdb == nullptr || m_nTransDepth == 0)
        return;
    const std::string name = "lumarion_trans_" + std::to_string(m_nTransDepth);
    --m_nTransDepth;
    const std::string sql = "ROLLBACK TO " + name + "; RELEASE " + name;
    if (sqlite3_exec(m_pdb, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    if (sqlite3_get_autocommit(m_pdb) == 0)
        sqlite3_exec(m_pdb, "ROLLBACK", nullptr, nullptr, nullptr);
    m_nTransDepth = 0;
}

void CDaoDatabase::ExecuteSQL(const QString& sql)
{
    if (!IsOpen())
        throw CDaoException(DAO_ERR_NOT_OPEN, QStringLiteral("The database is not open."));
    PrepareForWrites();
    const int rc = sqlite3_exec(m_pdb, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowSqliteError(m_pdb, rc);
}

void CDaoDatabase::AttachRecordset(CDaoRecordset* pSet)
{
    if (std::find(m_openSets.begin(), m_openSets.end(), pSet) == m_openSets.end())
        m_openSets.push_back(pSet);
}

void CDaoDatabase::DetachRecordset(CDaoRecordset* pSet)
{
    m_openSets.erase(std::remove(m_openSets.begin(), m_openSets.end(), pSet), m_openSets.end());
}
