/*
 * Steps a subclass's bound members through the rows of one table or view and writes edits back.
 * Open settles the source name and the database, then either reads the keyset or starts a single
 * forward-only statement. After that the position lives in cur, bof, eof and deleted, which the
 * moves change and the edits consult. An edit runs from AddNew or Edit to Update or CancelUpdate;
 * starting another one, a keyset Requery, Delete or Close cancels it.
 */
#include "platform/dao/dao_recordset.h"

#include "platform/dao/dao_database.h"
#include "platform/dao/dao_errors.h"
#include "platform/dao/recordset_impl.h"

#include <sqlite3.h>

using namespace dao_detail;

// The public face of the record set; the work is in recordset_impl.cpp.

namespace {

// "[Main]" or "Main" to Main; anything else (SQL text) is refused.
QString sourceNameOf(const QString& sql)
{
    const QString text = sql.trimmed();
    QString name;
    if (text.size() >= 2 && text.startsWith(u'[') && text.endsWith(u']')) {
        name = text.mid(1, text.size() - 2);
        // An inner bracket means more than one name: "[A][B]" would otherwise pass as "A][B".
        if (name.contains(u'[') || name.contains(u']'))
            name.clear();
    } else {
        // Without brackets only letters, digits and underscores pass, so "SELECT * FROM Main"
        // fails at its first space. A name with spaces needs the brackets.
        bool plain = !text.isEmpty();
        for (QChar c : text) {
            if (!(c.isLetterOrNumber() || c == u'_'))
                plain = false;
        }
        if (plain)
            name = text;
    }
    // Catches the refused texts, left empty above, and also a blank name such as "[ ]".
    if (name.trimmed().isEmpty())
        throw CDaoException(kErrNoSuchTable,
                            QStringLiteral("'%1' is not the name of a table or query.").arg(sql));
    return name;
}

} // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase), d(std::make_unique<Impl>(this))
{
}

CDaoRecordset::~CDaoRecordset()
{
    // The subclass's members are gone by now: close without touching them.
    d->endEdit();
    // In a destructor the virtual call runs this class's Close, never an override.
    Close();
}

QString CDaoRecordset::GetDefaultDBName()
{
    return QString();
}

QString CDaoRecordset::GetDefaultSQL()
{
    return QString();
}

void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*) {}

void CDaoRecordset::Open(int nOpenType, const QString& lpszSQL, int /*nOptions*/)
{
    // Closing comes before the name is checked, so a refused name leaves a set that was open
    // closed.
    if (d->open)
        Close();
    const QString name = sourceNameOf(lpszSQL.isEmpty() ? GetDefaultSQL() : lpszSQL);

    if (m_pDatabase == nullptr) {
        // The database is held locally until its Open succeeds; a throw leaves m_pDatabase null,
        // and the next Open tries again.
        auto own = std::make_unique<CDaoDatabase>();
        own->Open(GetDefaultDBName());
        d->ownDb = std::move(own);
        m_pDatabase = d->ownDb.get();
    }
    if (!m_pDatabase->IsOpen())
        throw CDaoException(DAO_ERR_NOT_OPEN, QStringLiteral("The database is not open."));

    d->db = m_pDatabase;
    d->h = m_pDatabase->Handle();
    // Every other value, AFX_DAO_USE_DEFAULT_TYPE included, takes the keyset path.
    d->forwardOnly = nOpenType == dbOpenForwardOnly;
    try {
        d->loadSource(name);
        if (d->forwardOnly) {
            d->open = true;
            d->startForward();
            m_pDatabase->AttachRecordset(this);
            return;
        }
        d->readKeyset(d->keys, d->activeKeysetSql);
        d->open = true;
        d->exchange();
        d->fetchStatement(d->fx.m_bindings); // a name that is no column shows here
        d->adoptBindingsAsNull();
        // An empty set stays like this, at BOF and EOF at once; otherwise moveTo(0) goes to the
        // first row.
        d->bof = d->eof = true;
        if (!d->keys.empty())
            d->moveTo(0);
    } catch (...) {
        // Undoes a half-made open before passing the error on. Statements are finalized before an
        // owned database is released, and m_pDatabase returns to null so that it does not dangle.
        d->open = false;
        d->keys.clear();
        d->finalizeAll();
        d->db = nullptr;
        d->h = nullptr;
        if (d->ownDb) {
            d->ownDb.reset();
            m_pDatabase = nullptr;
        }
        throw;
    }
    m_pDatabase->AttachRecordset(this);
}

void CDaoRecordset::Close()
{
    d->cancelEdit();
    // Uses the database noted at Open, since the public m_pDatabase may have been changed in
    // between. It is null when the set was never opened or its Open failed.
    if (d->db != nullptr)
        d->db->DetachRecordset(this);
    // Must come before ownDb is released: SQLite does not fully close a connection that still has
    // live statements.
    d->finalizeAll();
    d->open = false;
    d->keys.clear();
    d->keys.shrink_to_fit();
    d->bof = d->eof = true;
    d->deleted = false;
    d->cur = 0;
    d->bound.clear();
    d->nulls.clear();
    d->db = nullptr;
    d->h = nullptr;
    if (d->ownDb) {
        d->ownDb.reset();
        m_pDatabase = nullptr;
    }
}

BOOL CDaoRecordset::IsOpen() const
{
    return d->open ? TRUE : FALSE;
}

void CDaoRecordset::Requery()
{
    d->requireOpen();
    if (d->forwardOnly) {
        d->startForward();
        return;
    }
    // Read into locals, so a filter or sort that throws leaves the old keyset, position and
    // pending edit untouched.
    std::vector<long long> keys;
    std::string sql;
    d->readKeyset(keys, sql);
    if (!keys.empty())
        d->exchange(); // a binding fault shows before anything changes
    d->cancelEdit();
    d->keys.swap(keys);
    d->activeKeysetSql = sql;
    d->moveTo(0);
}

BOOL CDaoRecordset::IsBOF() const
{
    // A closed set reports both BOF and EOF, so a loop that runs until IsEOF ends at once.
    return (!d->open || d->bof) ? TRUE : FALSE;
}

BOOL CDaoRecordset::IsEOF() const
{
    return (!d->open || d->eof) ? TRUE : FALSE;
}

BOOL CDaoRecordset::IsDeleted() const
{
    return (d->open && d->deleted) ? TRUE : FALSE;
}

void CDaoRecordset::MoveFirst()
{
    d->requireOpen();
    if (d->forwardOnly)
        ThrowForwardOnly();
    if (d->keys.empty())
        ThrowNoCurrentRecord();
    d->moveTo(0);
}

void CDaoRecordset::MoveLast()
{
    d->requireOpen();
    if (d->forwardOnly)
        ThrowForwardOnly();
    if (d->keys.empty())
        ThrowNoCurrentRecord();
    d->moveTo(long(d->keys.size()) - 1);
}

void CDaoRecordset::MoveNext()
{
    Move(1);
}

void CDaoRecordset::MovePrev()
{
    Move(-1);
}

void CDaoRecordset::Move(long lRows)
{
    d->requireOpen();
    if (d->forwardOnly) {
        if (lRows < 1)
            ThrowForwardOnly();
        // Move(3) takes three single steps. If EOF comes up before the last of them it throws, and
        // the rows already passed stay passed.
        for (long i = 0; i < lRows; ++i) {
            if (d->eof)
                ThrowNoCurrentRecord();
            d->stepForward();
        }
        return;
    }
    const long count = long(d->keys.size());
    // Tested before the empty check, so that after deleting the only row MoveNext goes to EOF
    // instead of throwing.
    if (d->deleted) {
        // The deleted row sat between the rows now at cur - 1 and cur.
        if (lRows == 0)
            ThrowNoCurrentRecord();
        // The erase already moved the next row into cur, so a forward move counts from cur - 1.
        // With row 2 deleted, Move(1) targets 2, the row that followed it, and Move(-1) targets 1.
        const long target = lRows > 0 ? d->cur - 1 + lRows : d->cur + lRows;
        d->moveTo(target < 0 ? -1 : (target >= count ? count : target));
        return;
    }
    if (count == 0)
        ThrowNoCurrentRecord();
    if (lRows == 0) {
        if (!d->onRow())
            ThrowNoCurrentRecord();
        // Move(0) stays in place but fetches the current row again.
        d->moveTo(d->cur);
        return;
    }
    if ((lRows > 0 && d->eof) || (lRows < 0 && d->bof))
        ThrowNoCurrentRecord();
    // BOF counts as position -1 and EOF as count. In a set of five rows, Move(-2) from EOF gives 5
    // - 2 = 3, and Move(1) from BOF gives 0.
    const long base = d->bof ? -1 : (d->eof ? count : d->cur);
    const long target = base + lRows;
    // Overshoot is clamped to one place outside the rows, -1 or count, however large lRows is.
    d->moveTo(target < 0 ? -1 : (target >= count ? count : target));
}

void CDaoRecordset::SetAbsolutePosition(long lPosition)
{
    d->requireOpen();
    if (d->forwardOnly)
        ThrowForwardOnly();
    d->moveTo(lPosition < 0 ? -1 : lPosition);
}

long CDaoRecordset::GetAbsolutePosition() const
{
    return d->onRow() ? d->cur : -1;
}

long CDaoRecordset::GetRecordCount() const
{
    if (d->forwardOnly)
        return d->open ? d->rowsRead : 0;
    return d->open ? long(d->keys.size()) : 0;
}

void CDaoRecordset::AddNew()
{
    d->requireOpen();
    d->requireWritable();
    if (d->isView)
        throw CDaoException(DAO_ERR_NOT_UPDATABLE,
                            QStringLiteral("Records cannot be added through the query '%1'.").arg(d->source));
    d->cancelEdit();
    // beginEdit comes before the members are emptied, because cancelEdit has to bring back the
    // values they held before AddNew.
    d->beginEdit(dbEditAdd);
    for (const Binding& b : d->editBound)
        SetEmpty(b);
    // Each bound field of the new record starts out Null.
    d->nulls.assign(d->bound.size(), 1);
}

void CDaoRecordset::Edit()
{
    d->requireOpen();
    d->requireWritable();
    // Runs before the row check, so a pending edit is dropped even when this call then throws.
    d->cancelEdit();
    if (!d->onRow())
        ThrowNoCurrentRecord();
    d->beginEdit(dbEditInProgress);
}

void CDaoRecordset::Update()
{
    d->requireOpen();
    if (d->editMode == dbEditNone)
        throw CDaoException(DAO_ERR_NO_EDIT,
                            QStringLiteral("Update without AddNew or Edit."));
    try {
        if (d->editMode == dbEditAdd)
            d->updateAdd();
        else
            d->updateEdit();
    } catch (...) {
        // A failed write ends the edit too; the caller must start again with AddNew or Edit.
        d->cancelEdit();
        throw;
    }
    if (d->editMode == dbEditAdd) {
        // The set stays on the record it was on before AddNew, its members
        // back as they were then.
        d->cancelEdit();
    } else {
        // After Edit the members keep their new values, which now match the row.
        d->endEdit();
    }
}

void CDaoRecordset::CancelUpdate()
{
    d->requireOpen();
    if (d->editMode == dbEditNone)
        throw CDaoException(DAO_ERR_NO_EDIT,
                            QStringLiteral("CancelUpdate without AddNew or Edit."));
    d->cancelEdit();
}

void CDaoRecordset::Delete()
{
    d->requireOpen();
    d->requireWritable();
    d->cancelEdit();
    if (!d->onRow())
        ThrowNoCurrentRecord();
    const long long key = d->keys[size_t(d->cur)];
    // Through a view the DELETE is run by key, so the key is checked against the view first.
    if (d->isView)
        d->requireRowOfView(key);
    // The key is bound as a parameter; table and column names cannot be bound in SQL and are
    // joined into the text.
    sqlite3_stmt* st = d->writeStatement("DELETE FROM " + d->sourceSql + " WHERE " + d->keySql + " = ?1");
    sqlite3_bind_int64(st, 1, key);
    d->runWrite(st);
    // No row changed means the row had already gone from the table. The throw comes before the
    // keyset is touched, so the stale key stays in it.
    if (!d->isView && sqlite3_changes(d->h) == 0)
        ThrowRecordDeleted();
    // cur is left as it is and now indexes the following row: keys 10, 20, 30 with cur 1 become
    // 10, 30. The deleted flag tells Move that this row is not the current one.
    d->keys.erase(d->keys.begin() + d->cur);
    d->deleted = true;
}

int CDaoRecordset::GetEditMode() const
{
    return d->editMode;
}

BOOL CDaoRecordset::CanUpdate() const
{
    // sqlite3_db_readonly gives 1 for a read-only database. The open test comes first because the
    // handle is null on a closed set.
    return (d->open && sqlite3_db_readonly(d->h, "main") != 1) ? TRUE : FALSE;
}

void CDaoRecordset::SetFieldNull(void* pv, BOOL bNull)
{
    d->requireOpen();
    if (pv == nullptr) {
        // Nothing may be bound yet, so the members are bound first; otherwise the loop would have
        // no fields to set.
        if (d->bound.empty()) {
            d->exchange();
            d->adoptBindingsForEdit();
        }
        for (size_t i = 0; i < d->bound.size(); ++i)
            d->setFieldNull(i, bNull != FALSE);
        return;
    }
    d->setFieldNull(size_t(d->boundIndex(pv)), bNull != FALSE);
}

BOOL CDaoRecordset::IsFieldNull(void* pv)
{
    d->requireOpen();
    // TRUE only if no bound field holds a value, which includes a set with nothing bound.
    if (pv == nullptr) {
        for (size_t i = 0; i < d->bound.size(); ++i) {
            if (!d->fieldIsNull(i))
                return FALSE;
        }
        return TRUE;
    }
    return d->fieldIsNull(size_t(d->boundIndex(pv))) ? TRUE : FALSE;
}

QString CDaoRecordset::GetKeysetSQL() const
{
    return QString::fromStdString(d->activeKeysetSql);
}
