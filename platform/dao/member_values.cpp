/*
 * Moves one value at a time between a bound member, its saved copy and a SQLite statement. A
 * Binding carries an untyped address, so each function that takes one goes by b.type before it
 * casts; a tag that does not fit the member would touch foreign memory. An edit captures the
 * members, finds the changed ones with Differs or DiffersFromEmpty and writes those with
 * BindMember, while ReadColumn and SetEmpty fill members. They share one idea of empty: 0, FALSE,
 * a date that is not valid, empty text or no bytes.
 */
#include "platform/dao/member_values.h"

#include "platform/datetime/date_text.h"

#include <QStringEncoder>

#include <sqlite3.h>

namespace dao_detail {

COleDateTime NullDate()
{
    // Made once: a record set empties every date member of every new row.
    static const COleDateTime null = [] {
        COleDateTime d;
        d.SetStatus(COleDateTime::null);
        return d;
    }();
    return null;
}

// Fills only the part of out that belongs to the type; the other parts keep what an earlier use
// left there, so Restore and Differs need a binding of the same type.
void Capture(const Binding& b, FieldValue& out)
{
    switch (b.type) {
    case CDaoFieldExchange::Long: out.number = *static_cast<long*>(b.value); break;
    case CDaoFieldExchange::Bool: out.number = *static_cast<BOOL*>(b.value); break;
    case CDaoFieldExchange::DateTime: out.date = *static_cast<COleDateTime*>(b.value); break;
    case CDaoFieldExchange::Text: out.text = *static_cast<QString*>(b.value); break;
    case CDaoFieldExchange::Binary: out.bytes = static_cast<CLongBinary*>(b.value)->m_data; break;
    }
}

// Text and bytes are moved out, so the copy must not be compared or restored again until Capture
// has refilled it.
void Restore(const Binding& b, FieldValue&& in)
{
    switch (b.type) {
    case CDaoFieldExchange::Long: *static_cast<long*>(b.value) = long(in.number); break;
    case CDaoFieldExchange::Bool: *static_cast<BOOL*>(b.value) = BOOL(in.number); break;
    case CDaoFieldExchange::DateTime: *static_cast<COleDateTime*>(b.value) = in.date; break;
    case CDaoFieldExchange::Text: *static_cast<QString*>(b.value) = std::move(in.text); break;
    case CDaoFieldExchange::Binary: static_cast<CLongBinary*>(b.value)->m_data = std::move(in.bytes); break;
    }
}

void SetEmpty(const Binding& b)
{
    switch (b.type) {
    case CDaoFieldExchange::Long: *static_cast<long*>(b.value) = 0; break;
    case CDaoFieldExchange::Bool: *static_cast<BOOL*>(b.value) = FALSE; break;
    case CDaoFieldExchange::DateTime: *static_cast<COleDateTime*>(b.value) = NullDate(); break;
    case CDaoFieldExchange::Text: static_cast<QString*>(b.value)->clear(); break;
    case CDaoFieldExchange::Binary: static_cast<CLongBinary*>(b.value)->m_data.clear(); break;
    }
}

namespace {

// Dates without a value all store as Null, so they count as equal.
bool SameDate(const COleDateTime& a, const COleDateTime& b)
{
    const bool av = a.GetStatus() == COleDateTime::valid;
    const bool bv = b.GetStatus() == COleDateTime::valid;
    // With a value missing, the result is true only if both sides lack one: null against invalid
    // is equal, null against a valid date is not.
    if (!av || !bv)
        return av == bv;
    return a == b;
}

} // namespace

bool Differs(const Binding& b, const FieldValue& v)
{
    switch (b.type) {
    case CDaoFieldExchange::Long: return *static_cast<long*>(b.value) != v.number;
    // Only the truth of a BOOL is stored, as BindMember writes 1 or 0, so a member going from 1 to
    // -1 is no change.
    case CDaoFieldExchange::Bool: return (*static_cast<BOOL*>(b.value) != 0) != (v.number != 0);
    case CDaoFieldExchange::DateTime:
        return !SameDate(*static_cast<COleDateTime*>(b.value), v.date);
    case CDaoFieldExchange::Text: return *static_cast<QString*>(b.value) != v.text;
    case CDaoFieldExchange::Binary: return static_cast<CLongBinary*>(b.value)->m_data != v.bytes;
    }
    return false;
}

bool DiffersFromEmpty(const Binding& b)
{
    switch (b.type) {
    case CDaoFieldExchange::Long: return *static_cast<long*>(b.value) != 0;
    case CDaoFieldExchange::Bool: return *static_cast<BOOL*>(b.value) != 0;
    case CDaoFieldExchange::DateTime:
        return static_cast<COleDateTime*>(b.value)->GetStatus() == COleDateTime::valid;
    case CDaoFieldExchange::Text: return !static_cast<QString*>(b.value)->isEmpty();
    case CDaoFieldExchange::Binary: return !static_cast<CLongBinary*>(b.value)->m_data.isEmpty();
    }
    return false;
}

// Empty text, 0 and empty binaries are values of their own and stay apart from Null; only a date
// has states with nothing to store.
bool StoresAsNull(const Binding& b)
{
    return b.type == CDaoFieldExchange::DateTime &&
           static_cast<COleDateTime*>(b.value)->GetStatus() != COleDateTime::valid;
}

namespace {

// text as UTF-8 into buffer, reusing its memory.
void Utf8Into(QByteArray& buffer, QStringView text)
{
    // Most texts (paths, names, dates) are plain ASCII: copied as they are.
    const qsizetype n = text.size();
    const char16_t* in = text.utf16();
    qsizetype i = 0;
    // One unit of 0x80 or more sends the whole text to the encoder, because such a character takes
    // several bytes: the single unit of "é" becomes two.
    while (i < n && in[i] < 0x80)
        ++i;
    if (i == n) {
        buffer.resize(n);
        char* out = buffer.data();
        for (qsizetype k = 0; k < n; ++k)
            out[k] = char(in[k]);
        return;
    }
    QStringEncoder encoder(QStringConverter::Utf8);
    // requiredSpace is an upper bound, so the buffer is cut back to the end the encoder reports;
    // the surplus would otherwise be stored as part of the value.
    buffer.resize(encoder.requiredSpace(text.size()));
    char* end = encoder.appendToBuffer(buffer.data(), text);
    buffer.truncate(end - buffer.constData());
}

void BindScratch(sqlite3_stmt* st, int index, const QByteArray& scratch)
{
    sqlite3_bind_text(st, index, scratch.constData(), int(scratch.size()), SQLITE_STATIC);
}

} // namespace

void BindMember(sqlite3_stmt* st, int index, const Binding& b, bool asNull, QByteArray& scratch)
{
    if (asNull || StoresAsNull(b)) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (b.type) {
    case CDaoFieldExchange::Long:
        sqlite3_bind_int64(st, index, *static_cast<long*>(b.value));
        break;
    case CDaoFieldExchange::Bool:
        sqlite3_bind_int(st, index, *static_cast<BOOL*>(b.value) != 0 ? 1 : 0);
        break;
    case CDaoFieldExchange::DateTime:
        Utf8Into(scratch, static_cast<COleDateTime*>(b.value)->ToStorage());
        BindScratch(st, index, scratch);
        break;
    case CDaoFieldExchange::Text:
        Utf8Into(scratch, *static_cast<QString*>(b.value));
        BindScratch(st, index, scratch);
        break;
    case CDaoFieldExchange::Binary: {
        const QByteArray& data = static_cast<CLongBinary*>(b.value)->m_data;
        // A zero-length blob is bound explicitly, so empty bytes are stored as an empty binary and
        // not as Null.
        if (data.isEmpty())
            sqlite3_bind_zeroblob(st, index, 0);
        else
            sqlite3_bind_blob64(st, index, data.constData(), sqlite3_uint64(data.size()), SQLITE_STATIC);
        break;
    }
    }
}

bool ReadColumn(sqlite3_stmt* st, int col, const Binding& b)
{
    // The type is asked first: once a column has been read with a conversion, the result of
    // sqlite3_column_type is no longer defined.
    const bool isNull = sqlite3_column_type(st, col) == SQLITE_NULL;
    switch (b.type) {
    case CDaoFieldExchange::Long:
        *static_cast<long*>(b.value) = isNull ? 0 : long(sqlite3_column_int64(st, col));
        break;
    case CDaoFieldExchange::Bool:
        *static_cast<BOOL*>(b.value) = (!isNull && sqlite3_column_int64(st, col) != 0) ? TRUE : FALSE;
        break;
    case CDaoFieldExchange::DateTime: {
        auto* date = static_cast<COleDateTime*>(b.value);
        if (isNull) {
            *date = NullDate();
            break;
        }
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        // The length is taken after the text, since asking for text may convert the column, and
        // the count then refers to the converted form.
        const int n = sqlite3_column_bytes(st, col);
        datetime_detail::DateParts t;
        if (p != nullptr && datetime_detail::ParseDateText(p, n, t)) {
            *date = COleDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
        } else {
            *date = COleDateTime();
            // Text that is no date makes the member invalid, yet the function returns false, as
            // the column is not Null. Differs sees no change between an invalid member and its
            // invalid copy, so an edit that leaves the member alone leaves the stored text alone
            // too.
            date->SetStatus(COleDateTime::invalid);
        }
        break;
    }
    case CDaoFieldExchange::Text: {
        auto* text = static_cast<QString*>(b.value);
        if (isNull) {
            text->clear();
            break;
        }
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        *text = QString::fromUtf8(p, sqlite3_column_bytes(st, col));
        break;
    }
    case CDaoFieldExchange::Binary: {
        QByteArray& data = static_cast<CLongBinary*>(b.value)->m_data;
        if (isNull) {
            data.clear();
            break;
        }
        const void* p = sqlite3_column_blob(st, col);
        data = QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, col));
        break;
    }
    }
    return isNull;
}

} // namespace dao_detail
