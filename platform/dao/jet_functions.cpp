// The SQL side of the filter language: the text collation and the
// functions that translated filters call.

#include "platform/dao/jet_sql.h"

#include "platform/dao/jet_text.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace jet {
namespace {

const unsigned char* TextOf(sqlite3_value* v, std::size_t& n)
{
    const unsigned char* s = sqlite3_value_text(v);
    n = std::size_t(sqlite3_value_bytes(v));
    return s;
}

int Collate(void*, int na, const void* a, int nb, const void* b)
{
    return text::CompareUtf8(static_cast<const unsigned char*>(a), std::size_t(na),
                             static_cast<const unsigned char*>(b), std::size_t(nb));
}

void DeletePattern(void* p)
{
    delete static_cast<text::LikePattern*>(p);
}

// JETLIKE(value, pattern) and JETULIKE(value, pattern): 1 or 0, NULL when
// either is NULL. The pattern is read once per statement while it stays the
// same value (SQLite keeps the auxiliary data only for constant arguments).
template <bool UpperValue>
void LikeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* pattern = static_cast<const text::LikePattern*>(sqlite3_get_auxdata(ctx, 1));
    std::unique_ptr<text::LikePattern> fresh;
    if (!pattern) {
        std::size_t pn = 0;
        const unsigned char* ps = TextOf(argv[1], pn);
        if (!ps) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        fresh = std::make_unique<text::LikePattern>(ps, pn);
        pattern = fresh.get();
    }
    std::size_t n = 0;
    const unsigned char* s = TextOf(argv[0], n);
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const bool match = UpperValue ? pattern->MatchUpper(s, n) : pattern->Match(s, n);
    sqlite3_result_int(ctx, match ? 1 : 0);
    if (fresh)
        sqlite3_set_auxdata(ctx, 1, fresh.release(), DeletePattern);
}

// JETUCASE(x): text upper-cased by the full Unicode rules; numbers give
// their text, NULL stays NULL, binary data is left as it is.
void UcaseFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL || type == SQLITE_BLOB) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    std::size_t n = 0;
    const unsigned char* s = TextOf(argv[0], n);
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    thread_local std::string upper;
    text::UpperUtf8(s, n, upper);
    sqlite3_result_text64(ctx, upper.data(), upper.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The text functions follow the old engine: Null in gives Null out; a
// whole-number argument that is Null, not a number or out of range is an
// error of the statement (the engine's "Invalid use of Null", "Type
// mismatch", "Invalid procedure call or argument"); lengths and positions
// count characters, not bytes, and positions start at 1.

// A whole-number argument (a real is rounded half to even), or false
// after setting the error.
bool WholeNumber(sqlite3_context* ctx, sqlite3_value* v, const char* function, long long& out)
{
    const char* problem = nullptr;
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER:
        out = sqlite3_value_int64(v);
        return true;
    case SQLITE_FLOAT: {
        const double d = std::nearbyint(sqlite3_value_double(v));
        if (std::isfinite(d) && std::fabs(d) < 9.0e18) {
            out = static_cast<long long>(d);
            return true;
        }
        problem = "Overflow";
        break;
    }
    case SQLITE_NULL:
        problem = "Invalid use of Null";
        break;
    default:
        problem = "Type mismatch";
        break;
    }
    const std::string text = std::string(problem) + " in " + function;
    sqlite3_result_error(ctx, text.c_str(), -1);
    return false;
}

void InvalidArgument(sqlite3_context* ctx, const char* function)
{
    const std::string text = std::string("Invalid procedure call or argument in ") + function;
    sqlite3_result_error(ctx, text.c_str(), -1);
}

// The value as text; null when it is Null, after making Null the result
// (or when memory ran out, after making that the error).
const unsigned char* TextArgument(sqlite3_context* ctx, sqlite3_value* v, std::size_t& n)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return nullptr;
    }
    const unsigned char* s = TextOf(v, n);
    if (!s)
        sqlite3_result_error_nomem(ctx);
    return s;
}

// Two values as text; false when either is Null or memory ran out (the
// result is then set).
bool TextArguments(sqlite3_context* ctx, sqlite3_value* x, sqlite3_value* y, const unsigned char*& a,
                   std::size_t& na, const unsigned char*& b, std::size_t& nb)
{
    a = TextArgument(ctx, x, na);
    if (!a)
        return false;
    b = TextArgument(ctx, y, nb);
    return b != nullptr;
}

void ResultText(sqlite3_context* ctx, const unsigned char* s, std::size_t n)
{
    sqlite3_result_text64(ctx, reinterpret_cast<const char*>(s), n, SQLITE_TRANSIENT, SQLITE_UTF8);
}

// JETLEN(s): the count of characters.
void LenFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::size_t n = 0;
    if (const unsigned char* s = TextArgument(ctx, argv[0], n))
        sqlite3_result_int64(ctx, (long long)text::CharCount(s, n));
}

// JETLEFT(s, n) and JETRIGHT(s, n): the first or last n characters (all
// of them when there are fewer).
template <bool FromLeft>
void SideFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const char* name = FromLeft ? "Left" : "Right";
    long long count = 0;
    if (!WholeNumber(ctx, argv[1], name, count))
        return;
    if (count < 0) {
        InvalidArgument(ctx, name);
        return;
    }
    std::size_t n = 0;
    const unsigned char* s = TextArgument(ctx, argv[0], n);
    if (!s)
        return;
    if (FromLeft) {
        ResultText(ctx, s, text::CharOffset(s, n, std::size_t(count)));
        return;
    }
    const std::size_t total = text::CharCount(s, n);
    const std::size_t skip = std::size_t(count) >= total ? 0 : total - std::size_t(count);
    const std::size_t offset = text::CharOffset(s, n, skip);
    ResultText(ctx, s + offset, n - offset);
}

// JETSTRCOMP_BINARY(a, b) and JETSTRCOMP_TEXT(a, b): -1, 0 or 1, comparing
// exactly (code point by code point) or ignoring case as the collation does.
template <bool Binary>
void StrCompFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const unsigned char *a = nullptr, *b = nullptr;
    std::size_t na = 0, nb = 0;
    if (!TextArguments(ctx, argv[0], argv[1], a, na, b, nb))
        return;
    int order;
    if (Binary) {
        // UTF-8 in byte order is in code point order.
        const int head = std::memcmp(a, b, na < nb ? na : nb);
        order = head != 0 ? head : int(na > nb) - int(na < nb);
    } else {
        order = text::CompareUtf8(a, na, b, nb);
    }
    sqlite3_result_int(ctx, (order > 0) - (order < 0));
}

// JETINSTR_BINARY(start, s1, s2) and JETINSTR_TEXT(start, s1, s2): the
// position (from 1) of s2 in s1 at or after character `start`, 0 when it
// is not there; an empty s1 gives 0, an empty s2 gives start.
template <bool Binary>
void InStrFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    long long start = 0;
    if (!WholeNumber(ctx, argv[0], "InStr", start))
        return;
    if (start < 1) {
        InvalidArgument(ctx, "InStr");
        return;
    }
    const unsigned char *s = nullptr, *sub = nullptr;
    std::size_t n = 0, m = 0;
    if (!TextArguments(ctx, argv[1], argv[2], s, n, sub, m))
        return;
    const std::size_t length = text::CharCount(s, n);
    if (length == 0 || std::size_t(start) > length) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    if (m == 0) {
        sqlite3_result_int64(ctx, start);
        return;
    }
    const long long found = text::FindUtf8(s, n, sub, m, std::size_t(start - 1), !Binary);
    sqlite3_result_int64(ctx, found < 0 ? 0 : found + 1);
}

void Check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK)
        throw CDaoException(rc, QStringLiteral("Cannot install %1: %2")
                                    .arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

void RegisterFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    Check(db, sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, Collate, nullptr),
          "the text collation");
    const struct {
        const char* name;
        int args;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {
        {"JETLIKE", 2, LikeFunction<false>},
        {"JETULIKE", 2, LikeFunction<true>},
        {"JETUCASE", 1, UcaseFunction},
        {"JETLEN", 1, LenFunction},
        {"JETLEFT", 2, SideFunction<true>},
        {"JETRIGHT", 2, SideFunction<false>},
        {"JETSTRCOMP_BINARY", 2, StrCompFunction<true>},
        {"JETSTRCOMP_TEXT", 2, StrCompFunction<false>},
        {"JETINSTR_BINARY", 3, InStrFunction<true>},
        {"JETINSTR_TEXT", 3, InStrFunction<false>},
    };
    for (const auto& f : functions)
        Check(db, sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.function, nullptr, nullptr,
                                             nullptr),
              f.name);
}

} // namespace jet
