#pragma once
// The state of an open record set: what it reads, its keyset and position,
// the bindings of the current row, a pending edit, and its prepared
// statements.

#include "platform/dao/dao_database.h"
#include "platform/dao/dao_recordset.h"
#include "platform/dao/member_values.h"
#include "platform/dao/sqlite_util.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct CDaoRecordset::Impl {
    using Binding = CDaoFieldExchange::Binding;

    using Statement = dao_detail::Statement;

    explicit Impl(CDaoRecordset* owner) : q(owner) {}

    CDaoRecordset* q;
    bool open = false;
    CDaoDatabase* db = nullptr;
    std::unique_ptr<CDaoDatabase> ownDb;
    sqlite3* h = nullptr;

    // What the set reads.
    QString source;          // the table or view as declared
    std::string sourceSql;   // quoted
    bool isView = false;
    std::string keySql;      // the key column, quoted, or rowid
    QString keyColumn;       // the key column as declared; empty for rowid
    QHash<QString, QString> columns; // lower-case name -> declared name

    // The keyset and the position in it.
    std::vector<long long> keys;
    long cur = 0;
    bool bof = true;
    bool eof = true;
    bool deleted = false;
    std::string keysetSql;            // of the prepared keysetStmt
    Statement keysetStmt;
    std::string activeKeysetSql;      // of the keyset in force

    // Bindings: `fx` collects them at every move; `bound` holds those of
    // the current row with their Null flags.
    CDaoFieldExchange fx;
    std::vector<Binding> bound;
    std::vector<char> nulls;

    struct FetchPlan {
        std::vector<QString> names;
        Statement stmt;
    };
    std::vector<FetchPlan> plans;
    size_t lastPlan = 0;

    // A forward-only set: its one statement and the rows read from it
    // (`cur` is the current row's number).
    bool forwardOnly = false;
    Statement forwardStmt;
    std::string forwardSql;
    long rowsRead = 0;

    // A pending AddNew or Edit.
    enum Forced : char { notForced = 0, forcedNull = 1, forcedValue = 2 };
    int editMode = dbEditNone;
    std::vector<Binding> editBound;
    std::vector<dao_detail::FieldValue> saved; // the members when the edit began
    std::vector<char> savedNulls;
    std::vector<char> forced;

    std::unordered_map<std::string, Statement> writeStmts;
    Statement existsStmt;

    // The statements of Update by the kind of edit and the columns it
    // writes (their bound names, in order), so that a run of rows that
    // write the same columns builds and looks up its SQL once. The
    // statements themselves are held by writeStmts.
    struct WritePlan {
        int mode = dbEditNone;
        std::vector<QString> names;
        sqlite3_stmt* stmt = nullptr;
    };
    std::vector<WritePlan> writePlans;
    size_t lastWritePlan = 0;
    // The texts of the parameters of the write in hand, one buffer per
    // parameter, kept from row to row.
    std::vector<QByteArray> bindScratch;

    // On a row (not BOF, EOF, or a deleted record).
    bool onRow() const { return open && !bof && !eof && !deleted && cur >= 0 && cur < long(keys.size()); }
    void requireOpen() const;
    void requireWritable() const;
    // Finalises every prepared statement (they hold the file open).
    void finalizeAll();

    // -- what the set reads --------------------------------------------

    // Finds the table or view, its columns and its key.
    void loadSource(const QString& name);
    // The declared name of a column named in any case; empty when none.
    QString resolve(const QString& name) const { return columns.value(name.toLower()); }
    QString resolveOrThrow(const QString& name) const;

    // -- keyset and position ---------------------------------------------

    // Reads the keys for the current filter and sort into `out`; throws
    // without touching the set's state.
    void readKeyset(std::vector<long long>& out, std::string& sqlOut);
    // Moves to `target`: below 0 is BOF, past the last row EOF.
    void moveTo(long target);
    // A forward-only set: runs its statement again from the first row, or
    // reads the next row.
    void startForward();
    void stepForward();

    // -- bindings and fetching -------------------------------------------

    // Collects the bindings into fx and checks them against m_nFields.
    void exchange();
    // Takes the collected bindings as those of the set, all Null.
    void adoptBindingsAsNull();
    // The bindings of an edit become the set's; Null flags carry over for
    // members that were bound before.
    void adoptBindingsForEdit();
    // The prepared SELECT for these bound columns.
    sqlite3_stmt* fetchStatement(const std::vector<Binding>& b);
    static bool planMatches(const FetchPlan& p, const std::vector<Binding>& b);
    // Fetches the row of `key` into the members collected by exchange().
    void fetch(long long key);

    // -- edits -----------------------------------------------------------

    void beginEdit(int mode);
    // Restores the members as they were when the edit began.
    void cancelEdit();
    void endEdit();
    void updateAdd();
    void updateEdit();
    bool isKeyBinding(const Binding& b) const;
    sqlite3_stmt* writeStatement(const std::string& sql);
    // The statement of an edit of `mode` that writes the columns `cols` of
    // editBound; buildSql gives its text when there is none yet.
    sqlite3_stmt* planStatement(int mode, const std::vector<size_t>& cols,
                                const std::function<std::string()>& buildSql);
    static bool planMatches(const WritePlan& p, int mode, const std::vector<Binding>& b,
                            const std::vector<size_t>& cols);
    void runWrite(sqlite3_stmt* st);
    // Through a view the engine counts no changed rows (its triggers do the
    // work), so the row is looked for first.
    void requireRowOfView(long long key);

    // -- Null flags ------------------------------------------------------

    // The index in `list` of the binding of member pv; -1 when none.
    static int indexOf(const std::vector<Binding>& list, const void* pv);
    // The index in `bound` of member pv (binding the members first when no
    // row was fetched yet); throws when pv is not bound.
    int boundIndex(const void* pv);
    bool fieldIsNull(size_t i);
    void setFieldNull(size_t i, bool bNull);
};
