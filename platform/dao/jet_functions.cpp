// The SQL side of the filter language: the text collation and the
// functions that translated filters call.

#include "platform/dao/jet_sql.h"

#include "platform/dao/jet_text.h"

#include <sqlite3.h>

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
    Check(db, sqlite3_create_function_v2(db, "JETLIKE", 2, flags, nullptr, LikeFunction<false>,
                                         nullptr, nullptr, nullptr),
          "JETLIKE");
    Check(db, sqlite3_create_function_v2(db, "JETULIKE", 2, flags, nullptr, LikeFunction<true>,
                                         nullptr, nullptr, nullptr),
          "JETULIKE");
    Check(db, sqlite3_create_function_v2(db, "JETUCASE", 1, flags, nullptr, UcaseFunction,
                                         nullptr, nullptr, nullptr),
          "JETUCASE");
}

} // namespace jet
