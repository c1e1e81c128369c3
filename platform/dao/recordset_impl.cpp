/*
 * Runs a record set on a SQLite connection: it turns source, filter and sort into SQL and carries
 * rows between the columns and the caller's bound members. loadSource settles the source and its
 * key, which the later statements need. After that readKeyset lists the row keys and moveTo
 * fetches one row by key, or startForward and stepForward read a single statement row by row.
 * beginEdit copies the members, updateAdd and updateEdit write what changed, and cancelEdit puts
 * the copies back. The lists bound and nulls run in parallel, as do editBound, saved and forced.
 */
#include "platform/dao/recordset_impl.h"

#include "platform/dao/keyset_sort.h"

#include "platform/dao/dao_errors.h"
#include "platform/dao/jet_sql.h"
#include "platform/dao/sqlite_util.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

using namespace dao_detail;

namespace {

void bindParam(sqlite3_stmt* st, int index, const jet::SqlValue& v)
{
    if (const auto* n = std::get_if<long long>(&v)) {
        sqlite3_bind_int64(st, index, *n);
    } else if (const auto* d = std::get_if<double>(&v)) {
        sqlite3_bind_double(st, index, *d);
    } else if (const auto* s = std::get_if<QString>(&v)) {
        const QByteArray text = s->toUtf8();
        // The UTF-8 bytes end with this block, so SQLite has to copy them; with SQLITE_STATIC the
        // statement would run on freed memory.
        sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(st, index);
    }
}

} // namespace

void CDaoRecordset::Impl::requireOpen() const
{
    if (!open)
        throw CDaoException(DAO_ERR_NOT_OPEN, QStringLiteral("The record set is not open."));
}

// The write plans hold plain pointers to statements that writeStmts owns, so both lists are
// emptied together. A statement left open would also keep the connection from closing.
void CDaoRecordset::Impl::finalizeAll()
{
    forwardStmt.reset();
    forwardSql.clear();
    keysetStmt.reset();
    keysetSql.clear();
    plans.clear();
    lastPlan = 0;
    writePlans.clear();
    lastWritePlan = 0;
    writeStmts.clear();
    existsStmt.reset();
}

void CDaoRecordset::Impl::loadSource(const QString& name)
{
    {
        const Statement st = Prepare(h, "SELECT type, name FROM sqlite_master WHERE type IN "
                                        "('table','view') AND lower(name) = lower(?1)");
        const QByteArray utf8 = name.toUtf8();
        sqlite3_bind_text(st.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE)
            throw CDaoException(kErrNoSuchTable,
                                QStringLiteral("Could not find the table or query '%1'.").arg(name));
        if (rc != SQLITE_ROW)
            throw SqliteError(h, rc);
        isView = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)), "view") == 0;
        source = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
    }
    sourceSql = QuoteIdentifier(source);

    columns.clear();
    QString integerKey;
    int pkCount = 0;
    {
        const Statement st = Prepare(h, "PRAGMA table_info(" + sourceSql + ")");
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const QString col =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2));
            columns.insert(col.toLower(), col);
            // Column 5 is the column's place in the primary key, counted from 1, and 0 outside it.
            // A key of two columns gives 1 and 2, so pkCount ends at 2 and neither column can
            // serve as the single key.
            if (sqlite3_column_int(st.get(), 5) > 0) {
                ++pkCount;
                // SQLite makes a one-column key another name of the row id only when it is
                // declared as INTEGER; a key declared INT is an ordinary column.
                if (type != nullptr && QByteArray(type).toUpper() == "INTEGER")
                    integerKey = col;
            }
        }
        if (rc != SQLITE_DONE)
            throw SqliteError(h, rc);
    }

    if (isView) {
        // A view is read and written by its record id.
        keyColumn = resolve(QStringLiteral("ID"));
        if (keyColumn.isEmpty())
            throw CDaoException(DAO_ERR_NOT_UPDATABLE,
                                QStringLiteral("The query '%1' has no ID column.").arg(source));
        keySql = QuoteIdentifier(keyColumn);
    } else if (pkCount == 1 && !integerKey.isEmpty()) {
        keyColumn = integerKey; // the row id under its own name
        keySql = QuoteIdentifier(keyColumn);
    } else {
        keyColumn.clear();
        keySql = "rowid";
        // Preparing alone is the test: a WITHOUT ROWID table has no such column, so the statement
        // does not compile, and no row has to be read.
        try {
            Prepare(h, "SELECT rowid FROM " + sourceSql + " LIMIT 0");
        } catch (const CDaoException&) {
            throw CDaoException(DAO_ERR_NOT_UPDATABLE,
                                QStringLiteral("The table '%1' has no row key.").arg(source));
        }
    }
}

// Column 0 is the key and the sort columns follow in the order of the terms, the layout
// ReadSortedKeys expects. The directions are not in the SQL; ReadSortedKeys applies them.
void CDaoRecordset::Impl::readKeyset(std::vector<long long>& out, std::string& sqlOut)
{
    const jet::ColumnResolver resolver = [this](const QString& n) { return resolve(n); };
    const jet::TranslatedSql where = jet::TranslateFilter(q->m_strFilter, resolver);
    const std::vector<jet::SortTerm> terms = jet::ParseSort(q->m_strSort, resolver);

    // With a sort, the fields are read once and ordered in memory; without
    // one the keys come in key order straight from the engine.
    std::string sql = "SELECT " + keySql;
    for (const jet::SortTerm& term : terms)
        sql += ", " + term.column;
    sql += " FROM " + sourceSql;
    if (!where.sql.empty())
        sql += " WHERE (" + where.sql + ")";
    if (terms.empty())
        sql += " ORDER BY " + keySql;

    // Filter values are bound as parameters, so a filter that differs only in those yields the
    // same text and the prepared statement serves again.
    if (!keysetStmt || sql != keysetSql) {
        keysetStmt = Prepare(h, sql);
        keysetSql = sql;
    }
    sqlite3_stmt* st = keysetStmt.get();
    for (size_t i = 0; i < where.params.size(); ++i)
        bindParam(st, int(i + 1), where.params[i]);

    out.clear();
    out.reserve(keys.size());
    int rc;
    if (terms.empty()) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out.push_back(sqlite3_column_int64(st, 0));
    } else {
        rc = dao_detail::ReadSortedKeys(st, terms, out);
    }
    if (rc != SQLITE_DONE) {
        // The error is taken before the reset, because it is built from the connection, whose last
        // error later calls can replace.
        const CDaoException error = SqliteError(h, rc);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        throw error;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlOut = sql;
}

// What can fail on a bad field name, filter or sort happens before cancelEdit, so such a failure
// leaves the open edit, the bound list and the position as they were.
void CDaoRecordset::Impl::startForward()
{
    exchange();
    const jet::ColumnResolver resolver = [this](const QString& n) { return resolve(n); };
    const jet::TranslatedSql where = jet::TranslateFilter(q->m_strFilter, resolver);
    const std::vector<jet::SortTerm> terms = jet::ParseSort(q->m_strSort, resolver);
    std::string sql = "SELECT ";
    for (size_t i = 0; i < fx.m_bindings.size(); ++i) {
        const QString col = resolveOrThrow(fx.m_bindings[i].name);
        sql += (i > 0 ? ", " : "") + QuoteIdentifier(col);
    }
    if (fx.m_bindings.empty())
        sql += "1";
    sql += " FROM " + sourceSql;
    if (!where.sql.empty())
        sql += " WHERE (" + where.sql + ")";
    // Text in the order of the keysets' own sort (the collation, whatever
    // the column declares); numbers are not affected.
    sql += " ORDER BY ";
    // The key closes the list, so each term can end in a comma and equal rows come in key order:
    // one descending term Name gives Name COLLATE NOCASE DESC, then the key.
    for (const jet::SortTerm& term : terms)
        sql += term.column + (term.descending ? " COLLATE NOCASE DESC, " : " COLLATE NOCASE, ");
    sql += keySql;

    if (!forwardStmt || sql != forwardSql) {
        forwardStmt = Prepare(h, sql);
        forwardSql = sql;
    } else {
        // SQLite refuses to bind to a statement that is still in the middle of its rows.
        sqlite3_reset(forwardStmt.get());
        sqlite3_clear_bindings(forwardStmt.get());
    }
    for (size_t i = 0; i < where.params.size(); ++i)
        bindParam(forwardStmt.get(), int(i + 1), where.params[i]);
    // cancelEdit writes back the members and flags of the old row, so it has to come before the
    // flags are set anew and the first row is read.
    cancelEdit();
    adoptBindingsAsNull();
    rowsRead = 0;
    cur = -1;
    deleted = false;
    bof = eof = false;
    stepForward();
    // With no row at all stepForward has set eof, and an empty set is at both ends.
    bof = eof;
}

void CDaoRecordset::Impl::stepForward()
{
    sqlite3_stmt* st = forwardStmt.get();
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        for (size_t i = 0; i < bound.size(); ++i)
            nulls[i] = ReadColumn(st, int(i), bound[i]) ? 1 : 0;
        // cur counts from 0 and rowsRead is one ahead: after the third row they are 2 and 3. If
        // that was the last row, the next step sets cur to 3 and the members keep its values.
        cur = rowsRead++;
        return;
    }
    // Done or failed, the statement lets go of the file.
    if (rc == SQLITE_DONE) {
        sqlite3_reset(st);
        eof = true;
        cur = rowsRead;
        return;
    }
    const CDaoException error = SqliteError(h, rc);
    sqlite3_reset(st);
    throw error;
}

// The bindings are entered over those of the previous call and counted by m_nFilled. Entries
// beyond that count are left from before and are cut off, also when DoFieldExchange throws.
void CDaoRecordset::Impl::exchange()
{
    fx.m_nFilled = 0;
    fx.m_nFieldType = CDaoFieldExchange::none;
    try {
        q->DoFieldExchange(&fx);
    } catch (...) {
        fx.m_bindings.resize(fx.m_nFilled);
        throw;
    }
    fx.m_bindings.resize(fx.m_nFilled);
    if (int(fx.m_bindings.size()) != q->m_nFields)
        throw CDaoException(DAO_ERR_FIELD_COUNT,
                            QStringLiteral("The record set binds %1 fields but declares %2.")
                                .arg(fx.m_bindings.size())
                                .arg(q->m_nFields));
}

// Until a row is read into them, the fields count as Null. The swap hands the old list to fx,
// where the next exchange can reuse its memory.
void CDaoRecordset::Impl::adoptBindingsAsNull()
{
    bound.swap(fx.m_bindings);
    nulls.assign(bound.size(), 1);
}

bool CDaoRecordset::Impl::planMatches(const FetchPlan& p, const std::vector<Binding>& b)
{
    if (p.names.size() != b.size())
        return false;
    for (size_t i = 0; i < b.size(); ++i) {
        if (!SameName(p.names[i], b[i].name))
            return false;
    }
    return true;
}

sqlite3_stmt* CDaoRecordset::Impl::fetchStatement(const std::vector<Binding>& b)
{
    // The plan used last is tried first. Plans keep the names as bound, not as resolved, so a
    // match needs no column lookup.
    if (lastPlan < plans.size() && planMatches(plans[lastPlan], b))
        return plans[lastPlan].stmt.get();
    for (size_t i = 0; i < plans.size(); ++i) {
        if (planMatches(plans[i], b)) {
            lastPlan = i;
            return plans[i].stmt.get();
        }
    }
    std::string sql = "SELECT ";
    FetchPlan plan;
    for (size_t i = 0; i < b.size(); ++i) {
        const QString col = resolve(b[i].name);
        if (col.isEmpty())
            throw CDaoException(DAO_ERR_FIELD_UNKNOWN,
                                QStringLiteral("'%1' is no field of '%2'.").arg(b[i].name, source));
        if (i > 0)
            sql += ", ";
        sql += QuoteIdentifier(col);
        plan.names.push_back(b[i].name);
    }
    if (b.empty())
        sql += "1";
    sql += " FROM " + sourceSql + " WHERE " + keySql + " = ?1";
    plan.stmt = Prepare(h, sql);
    plans.push_back(std::move(plan));
    lastPlan = plans.size() - 1;
    return plans.back().stmt.get();
}

// exchange must have filled fx.m_bindings just before, as moveTo sees to. They become the bound
// list only once the row is there, so after a failed step bound and nulls still fit each other.
void CDaoRecordset::Impl::fetch(long long key)
{
    const std::vector<Binding>& b = fx.m_bindings;
    sqlite3_stmt* st = fetchStatement(b);
    sqlite3_bind_int64(st, 1, key);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        const CDaoException error = SqliteError(h, rc);
        sqlite3_reset(st);
        if (rc == SQLITE_DONE)
            ThrowRecordDeleted();
        throw error;
    }
    // From here b names the old list that went to fx, so the row is read through bound.
    bound.swap(fx.m_bindings);
    nulls.resize(bound.size());
    for (size_t i = 0; i < bound.size(); ++i)
        nulls[i] = ReadColumn(st, int(i), bound[i]) ? 1 : 0;
    // The statement still stands on its row; without the reset it would hold its read lock on the
    // file.
    sqlite3_reset(st);
}

// Targets beyond either end are drawn in to one step outside: with 3 keys, -5 gives cur -1 and 10
// gives cur 3, and no row is read. An empty set is at both ends with cur 0.
void CDaoRecordset::Impl::moveTo(long target)
{
    cancelEdit();
    deleted = false;
    const long count = long(keys.size());
    if (count == 0) {
        bof = eof = true;
        cur = 0;
        return;
    }
    if (target < 0) {
        bof = true;
        eof = false;
        cur = -1;
        return;
    }
    if (target >= count) {
        eof = true;
        bof = false;
        cur = count;
        return;
    }
    exchange();
    bof = eof = false;
    cur = target;
    fetch(keys[size_t(target)]);
}

void CDaoRecordset::Impl::cancelEdit()
{
    if (editMode == dbEditNone)
        return;
    // The copies are not needed after this: they are moved back.
    for (size_t i = 0; i < editBound.size(); ++i)
        Restore(editBound[i], std::move(saved[i]));
    // setFieldNull changes the flags during an edit, so they go back with the values; the sizes
    // must agree, as flags go by place.
    if (savedNulls.size() == nulls.size())
        nulls = savedNulls;
    endEdit();
}

void CDaoRecordset::Impl::endEdit()
{
    // The lists stay as they are, unread until the next edit begins, which
    // mostly finds them as it needs them.
    editMode = dbEditNone;
}

// The bindings are collected first, then the copies are taken from the members they point to. The
// mode is set last, so that an exception on the way opens no edit.
void CDaoRecordset::Impl::beginEdit(int mode)
{
    exchange();
    adoptBindingsForEdit();
    editBound.resize(bound.size());
    for (size_t i = 0; i < bound.size(); ++i) {
        Binding& e = editBound[i];
        e.type = bound[i].type;
        e.value = bound[i].value;
        if (!SameName(e.name, bound[i].name))
            e.name = bound[i].name;
    }
    saved.resize(editBound.size());
    for (size_t i = 0; i < editBound.size(); ++i)
        Capture(editBound[i], saved[i]);
    savedNulls = nulls;
    forced.assign(editBound.size(), notForced);
    editMode = mode;
}

// Flags follow the member's address, not its place or name. With A and B bound and flags 0 and 1,
// the new order B, A, C gives 1, 0, 1: C was not bound before and counts as Null.
void CDaoRecordset::Impl::adoptBindingsForEdit()
{
    // Mostly the members are bound as at the last move, in the same order:
    // their flags stay where they are.
    bool samePlaces = fx.m_bindings.size() == bound.size() && nulls.size() == bound.size();
    for (size_t i = 0; samePlaces && i < bound.size(); ++i)
        samePlaces = bound[i].value == fx.m_bindings[i].value;
    if (samePlaces) {
        bound.swap(fx.m_bindings);
        return;
    }
    std::vector<char> newNulls(fx.m_bindings.size(), 1);
    for (size_t i = 0; i < fx.m_bindings.size(); ++i) {
        for (size_t j = 0; j < bound.size(); ++j) {
            if (bound[j].value == fx.m_bindings[i].value) {
                newNulls[i] = j < nulls.size() ? nulls[j] : 1;
                break;
            }
        }
    }
    bound.swap(fx.m_bindings);
    nulls.swap(newNulls);
}

void CDaoRecordset::Impl::requireWritable() const
{
    if (forwardOnly)
        ThrowForwardOnly();
    if (sqlite3_db_readonly(h, "main") == 1)
        throw CDaoException(DAO_ERR_NOT_UPDATABLE,
                            QStringLiteral("Cannot update '%1'; the database is read-only.").arg(source));
    db->PrepareForWrites();
}

sqlite3_stmt* CDaoRecordset::Impl::writeStatement(const std::string& sql)
{
    auto it = writeStmts.find(sql);
    if (it != writeStmts.end())
        return it->second.get();
    if (writeStmts.size() >= 32) { // updates of ever new column sets
        // The plans point to statements in writeStmts without owning them, so they have to go with
        // it; one left behind would hand out a finalized statement.
        writePlans.clear();
        lastWritePlan = 0;
        writeStmts.clear();
    }
    return writeStmts.emplace(sql, Prepare(h, sql)).first->second.get();
}

// The mode is part of the match, since an insert and an update of the same columns need different
// SQL.
bool CDaoRecordset::Impl::planMatches(const WritePlan& p, int mode, const std::vector<Binding>& b,
                                      const std::vector<size_t>& cols)
{
    if (p.mode != mode || p.names.size() != cols.size())
        return false;
    for (size_t k = 0; k < cols.size(); ++k) {
        if (!SameName(p.names[k], b[cols[k]].name))
            return false;
    }
    return true;
}

// buildSql runs only when no plan fits, so repeated writes of the same columns build no text and
// resolve no names.
sqlite3_stmt* CDaoRecordset::Impl::planStatement(int mode, const std::vector<size_t>& cols,
                                                 const std::function<std::string()>& buildSql)
{
    if (lastWritePlan < writePlans.size() && planMatches(writePlans[lastWritePlan], mode, editBound, cols))
        return writePlans[lastWritePlan].stmt;
    for (size_t i = 0; i < writePlans.size(); ++i) {
        if (planMatches(writePlans[i], mode, editBound, cols)) {
            lastWritePlan = i;
            return writePlans[i].stmt;
        }
    }
    WritePlan plan;
    plan.mode = mode;
    for (size_t i : cols)
        plan.names.push_back(editBound[i].name);
    plan.stmt = writeStatement(buildSql()); // may drop the plans made so far
    writePlans.push_back(std::move(plan));
    lastWritePlan = writePlans.size() - 1;
    return writePlans.back().stmt;
}

void CDaoRecordset::Impl::runWrite(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        const CDaoException error = SqliteError(h, rc);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        throw error;
    }
    // Clearing drops the pointers into members and scratch buffers that BindMember bound without a
    // copy, before the caller changes them.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

// An INSTEAD OF trigger does the writing behind a view, and SQLite leaves such rows out of
// sqlite3_changes, so whether the row exists must be asked before the update.
void CDaoRecordset::Impl::requireRowOfView(long long key)
{
    if (!existsStmt)
        existsStmt = Prepare(h, "SELECT 1 FROM " + sourceSql + " WHERE " + keySql + " = ?1");
    sqlite3_bind_int64(existsStmt.get(), 1, key);
    const int rc = sqlite3_step(existsStmt.get());
    const CDaoException error = SqliteError(h, rc);
    sqlite3_reset(existsStmt.get());
    if (rc == SQLITE_DONE)
        ThrowRecordDeleted();
    if (rc != SQLITE_ROW)
        throw error;
}

bool CDaoRecordset::Impl::isKeyBinding(const Binding& b) const
{
    return !keyColumn.isEmpty() && b.name.compare(keyColumn, Qt::CaseInsensitive) == 0 &&
           (b.type == CDaoFieldExchange::Long);
}

void CDaoRecordset::Impl::updateAdd()
{
    std::vector<size_t> cols;
    for (size_t i = 0; i < editBound.size(); ++i) {
        // A member left empty is not named in the INSERT, so the column takes the table's default:
        // a Long of 0 is skipped unless setFieldNull forced the field.
        if (forced[i] != notForced || DiffersFromEmpty(editBound[i]))
            cols.push_back(i);
    }
    sqlite3_stmt* st = planStatement(dbEditAdd, cols, [&] {
        std::string sql = "INSERT INTO " + sourceSql;
        // SQLite accepts no empty column list, so a row without values has its own form.
        if (cols.empty())
            return sql + " DEFAULT VALUES";
        std::string names, marks;
        for (size_t k = 0; k < cols.size(); ++k) {
            if (k > 0) {
                names += ", ";
                marks += ", ";
            }
            names += QuoteIdentifier(resolveOrThrow(editBound[cols[k]].name));
            marks += "?" + std::to_string(k + 1);
        }
        return sql + " (" + names + ") VALUES (" + marks + ")";
    });
    // The list only grows, so each parameter keeps its own buffer with the memory of earlier
    // writes.
    bindScratch.resize(std::max(bindScratch.size(), cols.size()));
    for (size_t k = 0; k < cols.size(); ++k)
        BindMember(st, int(k + 1), editBound[cols[k]], forced[cols[k]] == forcedNull, bindScratch[k]);
    runWrite(st);
    keys.push_back(sqlite3_last_insert_rowid(h));
}

void CDaoRecordset::Impl::updateEdit()
{
    const long long key = keys[size_t(cur)];
    std::vector<size_t> cols;
    for (size_t i = 0; i < editBound.size(); ++i) {
        if (forced[i] != notForced || Differs(editBound[i], saved[i]))
            cols.push_back(i);
    }
    if (cols.empty())
        return; // nothing changed: nothing to write
    if (isView)
        requireRowOfView(key);
    // If the key itself is edited, say from 7 to 9, the WHERE still looks for 7. keys[cur] becomes
    // 9 only after the write has succeeded, so that later fetches find the row.
    long long newKey = key;
    for (size_t k = 0; k < cols.size(); ++k) {
        const Binding& b = editBound[cols[k]];
        if (isKeyBinding(b) && forced[cols[k]] != forcedNull)
            newKey = *static_cast<long*>(b.value);
    }
    sqlite3_stmt* st = planStatement(dbEditInProgress, cols, [&] {
        std::string sql = "UPDATE " + sourceSql + " SET ";
        for (size_t k = 0; k < cols.size(); ++k) {
            if (k > 0)
                sql += ", ";
            sql += QuoteIdentifier(resolveOrThrow(editBound[cols[k]].name)) + " = ?" + std::to_string(k + 1);
        }
        return sql + " WHERE " + keySql + " = ?" + std::to_string(cols.size() + 1);
    });
    bindScratch.resize(std::max(bindScratch.size(), cols.size()));
    for (size_t k = 0; k < cols.size(); ++k)
        BindMember(st, int(k + 1), editBound[cols[k]], forced[cols[k]] == forcedNull, bindScratch[k]);
    sqlite3_bind_int64(st, int(cols.size() + 1), key);
    runWrite(st);
    // SQLite counts matched rows even when their values stay the same, so 0 means that the row is
    // gone.
    if (!isView && sqlite3_changes(h) == 0)
        ThrowRecordDeleted();
    keys[size_t(cur)] = newKey;
    // The members now hold the row as stored.
    for (size_t k = 0; k < cols.size(); ++k) {
        const size_t i = cols[k];
        const char isNull = (forced[i] == forcedNull || StoresAsNull(editBound[i])) ? 1 : 0;
        // The search goes by address and on past the first match, so each place the member is
        // bound to gets the flag.
        for (size_t j = 0; j < bound.size(); ++j) {
            if (bound[j].value == editBound[i].value && j < nulls.size())
                nulls[j] = isNull;
        }
    }
}

QString CDaoRecordset::Impl::resolveOrThrow(const QString& name) const
{
    const QString col = resolve(name);
    if (col.isEmpty())
        throw CDaoException(DAO_ERR_FIELD_UNKNOWN,
                            QStringLiteral("'%1' is no field of '%2'.").arg(name, source));
    return col;
}

int CDaoRecordset::Impl::indexOf(const std::vector<Binding>& list, const void* pv)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].value == pv)
            return int(i);
    }
    return -1;
}

int CDaoRecordset::Impl::boundIndex(const void* pv)
{
    int i = indexOf(bound, pv);
    // A member not bound at the last move may be bound now, so the bindings are collected once
    // more. During an edit this is left alone, because the saved flags go by the present places.
    if (i < 0 && editMode == dbEditNone) {
        exchange();
        adoptBindingsForEdit();
        i = indexOf(bound, pv);
    }
    if (i < 0)
        throw CDaoException(DAO_ERR_FIELD_UNKNOWN,
                            QStringLiteral("The member is not bound to a field of '%1'.").arg(source));
    return i;
}

// A forced state decides first, then a changed value, then the flag from the row. If a Null Long
// is edited from 0 to 5, it differs from its copy and is no longer Null; set back to 0, it falls
// back to the stored flag.
bool CDaoRecordset::Impl::fieldIsNull(size_t i)
{
    if (editMode != dbEditNone) {
        const int e = indexOf(editBound, bound[i].value);
        if (e >= 0) {
            if (forced[size_t(e)] != notForced)
                return forced[size_t(e)] == forcedNull;
            const bool changed = editMode == dbEditAdd ? DiffersFromEmpty(editBound[size_t(e)])
                                                       : Differs(editBound[size_t(e)], saved[size_t(e)]);
            if (changed)
                return StoresAsNull(editBound[size_t(e)]);
        }
    }
    return nulls[i] != 0;
}

// Clearing the Null state leaves the member's value alone but marks the field forcedValue, so that
// even an unchanged 0 is written. Outside an edit nothing is marked for writing.
void CDaoRecordset::Impl::setFieldNull(size_t i, bool bNull)
{
    if (bNull)
        SetEmpty(bound[i]);
    nulls[i] = bNull ? 1 : 0;
    if (editMode != dbEditNone) {
        const int e = indexOf(editBound, bound[i].value);
        if (e >= 0)
            forced[size_t(e)] = bNull ? forcedNull : forcedValue;
    }
}
