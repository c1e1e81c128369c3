#pragma once
// The members a record set binds, as values: copied for the comparison at
// Update and for CancelUpdate, emptied for Null, written to and read from
// SQLite statements.

#include "platform/dao/dao_recordset.h"

#include <QByteArray>
#include <QString>

struct sqlite3_stmt;

namespace dao_detail {

using Binding = CDaoFieldExchange::Binding;

// A copy of one bound member.
struct FieldValue {
    long long number = 0;
    COleDateTime date;
    QString text;
    QByteArray bytes;
};

// A date with the status null.
COleDateTime NullDate();

// Two column names alike. A set's names mostly share one text (the name of
// its DFX_ literal), which needs no comparison.
inline bool SameName(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

void Capture(const Binding& b, FieldValue& out);
// Puts the copy back into the member, taking the copy's contents.
void Restore(const Binding& b, FieldValue&& in);
// The value a member holds for a Null column.
void SetEmpty(const Binding& b);
bool Differs(const Binding& b, const FieldValue& v);
bool DiffersFromEmpty(const Binding& b);
// A member whose value can only be stored as Null.
bool StoresAsNull(const Binding& b);

// Binds the member as parameter `index` (Null when asNull). The statement
// reads the value in place: the member, and `scratch` (which holds the
// member's text as stored), must stay unchanged until it has run. Reusing
// one scratch buffer per parameter spares a row two copies of each text.
void BindMember(sqlite3_stmt* st, int index, const Binding& b, bool asNull, QByteArray& scratch);
// Reads column `col` of the current row into the member; true when Null.
bool ReadColumn(sqlite3_stmt* st, int col, const Binding& b);

} // namespace dao_detail
