#pragma once
// One open catalogue file. "Exclusive" means that while this object has the
// file open, any other opener (in this process or another) is refused with a
// CDaoException.
//
// Nothing is written to the file until something asks for a write: opening
// only reads, so a file that turns out to be no catalogue is left exactly as
// it was. From the first write on, commits go to a write-ahead log beside
// the file (a commit then costs no sync of the file itself); Close folds the
// log back in and leaves the file in rollback-journal mode, so a closed
// catalogue is one self-contained file whoever opens it next.

#include "platform/core/wintypes.h"
#include "platform/dao/dao_exception.h"

#include <QString>
#include <vector>

struct sqlite3;
class CDaoRecordset;

class CDaoDatabase {
public:
    CDaoDatabase();
    virtual ~CDaoDatabase(); // closes

    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Opens an existing catalogue file. Throws CDaoException when the file
    // is missing, is not a database, or is held exclusively by another opener
    // (or when bExclusive and anyone else has it open). Unless bReadOnly,
    // a file that cannot be written, or whose folder cannot (the engine
    // keeps its journal there), is refused before anything touches it.
    // Never creates a file.
    virtual void Open(const QString& lpszName, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE,
                      const QString& lpszConnect = QString());
    // Closes every record set still open on it, then the file.
    virtual void Close();
    BOOL IsOpen() const { return m_pdb != nullptr; }
    QString GetName() const { return m_strName; }

    // One transaction around several writes; record-set updates made in
    // between commit or roll back together. Code of the program writes
    // several rows through a CDaoTransaction guard (dao_transaction.h).
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    // Rollback for a guard on its way out, which must not throw. When the
    // engine cannot go back to the innermost transaction's start, the whole
    // transaction is rolled back (as the engine itself does after an I/O
    // failure), so nothing of it is ever committed by an enclosing one.
    void RollbackQuietly() noexcept;
    bool InTransaction() const { return m_nTransDepth > 0; }

    // Runs plain SQL that the program itself wrote (schema building, tests,
    // benchmarks); never user text.
    void ExecuteSQL(const QString& sql);

    // Called before the first write (by BeginTrans, ExecuteSQL and the
    // record sets' edits): moves the file to write-ahead logging.
    void PrepareForWrites();

    sqlite3* Handle() const { return m_pdb; }

    // Record sets register themselves while open so that Close can close them.
    void AttachRecordset(CDaoRecordset* pSet);
    void DetachRecordset(CDaoRecordset* pSet);

private:
    sqlite3* m_pdb = nullptr;
    QString m_strName;
    int m_nTransDepth = 0;
    bool m_bWritesPrepared = false;
    bool m_bWriteAhead = false; // the log was started by this connection
    unsigned long long m_fileDev = 0, m_fileIno = 0;
    std::vector<CDaoRecordset*> m_openSets;
};

// Throws the CDaoException for the last error of `db` (or for `rc`).
[[noreturn]] void ThrowSqliteError(sqlite3* db, int rc, const QString& context = QString());
