#pragma once
// A small catalogue-like SQLite file made with plain SQL, and record sets
// over its tables and its view.
//
//   Item    INTEGER PRIMARY KEY ID; every binding type; Qty must not be
//           negative (a CHECK the engine enforces at Update)
//   Loose   no primary key: keyed by rowid
//   Spare   empty
//   Main, Group and the view JoinSet (Main LEFT JOIN Group, keyed by ID,
//           with INSTEAD OF UPDATE and DELETE triggers onto Main)

#include "platform/dao/dao_database.h"
#include "platform/dao/dao_recordset.h"

#include <QString>
#include <gtest/gtest.h>
#include <functional>

namespace daotest {

// Makes the fixture file at `path` (replacing one that is there).
void MakeFixture(const QString& path);

// A fresh fixture file in a folder of its own; returns its path.
QString NewFixture(const QString& name);

// Runs one statement on a connection of its own (not while the file is
// held exclusively).
void Exec(const QString& path, const QString& sql);

// The first column of the first row of `sql` on `db`, as text ("NULL" for
// Null, "<none>" when there is no row).
QString Scalar(CDaoDatabase& db, const QString& sql);

// Runs `f` and gives the error number of the CDaoException it throws
// (0 when it throws none); the description goes to *text.
long DaoError(const std::function<void()>& f, QString* text = nullptr);

class ItemSet : public CDaoRecordset {
public:
    explicit ItemSet(CDaoDatabase* db = nullptr) : CDaoRecordset(db) { m_nFields = 7; }
    long m_ID = 0;
    QString m_Name;
    long m_Size = 0;
    BOOL m_Flag = FALSE;
    COleDateTime m_Stamp;
    CLongBinary m_Data;
    long m_Qty = 0;
    QString m_strDbName; // for GetDefaultDBName

    QString GetDefaultDBName() override { return m_strDbName; }
    QString GetDefaultSQL() override { return QStringLiteral("[Item]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
};

class LooseSet : public CDaoRecordset {
public:
    explicit LooseSet(CDaoDatabase* db, const char* table = "[Loose]") : CDaoRecordset(db), m_table(table)
    {
        m_nFields = 2;
    }
    long m_Seq = 0;
    QString m_Label;
    QString GetDefaultSQL() override { return QString::fromLatin1(m_table); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

private:
    const char* m_table;
};

// Over the view, with an ids-only mode that binds ID and Type alone.
class JoinSetRs : public CDaoRecordset {
public:
    explicit JoinSetRs(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 6; }
    long m_ID = 0;
    long m_Type = 0;
    QString m_Title;
    long m_FileSize = 0;
    long m_GroupID = 0;
    QString m_GroupName;
    BOOL m_bIDOnly = FALSE;
    QString GetDefaultSQL() override { return QStringLiteral("[JoinSet]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
};

// Binds a column the table does not have.
class BadColumnSet : public CDaoRecordset {
public:
    explicit BadColumnSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 2; }
    long m_ID = 0;
    long m_Nothing = 0;
    QString GetDefaultSQL() override { return QStringLiteral("[Item]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
};

// Every test starts from a fresh fixture, opened not exclusively.
class DaoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString m_path;
    CDaoDatabase m_db;
};

} // namespace daotest
