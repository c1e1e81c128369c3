#pragma once
// The catalogue's filter and sort language, read and turned into SQLite SQL.
//
// The program writes its record filters and sort orders in the language of
// its original database engine:
//   filter:  [Title] Like '*sea*' And Not ([Width] >= 640 Or [GroupID] Is Null)
//            StrComp(Left([Title], 3), 'Sea', 0) = 0 Or InStr(1, [Title], 'x', 0) > 0
//   sort:    [RegistratedDate] DESC, [OriginalName]
// Values never become SQL text: every literal is a bound parameter and every
// name is checked against the set's columns and quoted. Whatever the language
// does not have is refused with a CDaoException whose text says what and
// where.

#include "platform/dao/dao_exception.h"

#include <QString>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace jet {

// How deeply a filter may nest. Reading recurses once per level of
// parentheses, Not and function call: 128 levels take under 150 KB of
// stack (under 600 KB in a sanitizer build), far below what any thread
// here has, and are far more than the program writes (each narrowing of a
// search adds one level).
constexpr int kMaxFilterNesting = 128;

// How deeply the SQL written for a filter may nest: calls, NOT and pairs
// of parentheses inside one another, after redundant parentheses and
// chains of one operator have been flattened. SQLite's parser (3.40) has a
// fixed stack of 100 entries; a call nested in a later argument of another
// holds five of them, so 16 levels (80 entries) leave room for the
// statement around the filter and the comparison at the bottom. Deeper
// SQL could never be prepared: refusing it here names the place.
constexpr int kMaxWrittenNesting = 16;

// A bound value: NULL, integer, real or text.
using SqlValue = std::variant<std::monostate, long long, double, QString>;

struct TranslatedSql {
    std::string sql;                // with '?' placeholders
    std::vector<SqlValue> params;   // one per placeholder, in order
};

// Answers the column's real name (as the table declares it) for a name
// written in a filter or sort, or an empty string when the set has no such
// column. Names compare case-insensitively.
using ColumnResolver = std::function<QString(const QString& name)>;

// Filter text (what follows WHERE) to an SQL expression. Empty text gives
// an empty result. Throws CDaoException (DAO_ERR_FILTER_SYNTAX or
// DAO_ERR_FIELD_UNKNOWN) with a clear text. The time is linear in the
// length of the text; a group filter naming any number of groups binds a
// single value for them.
TranslatedSql TranslateFilter(const QString& filter, const ColumnResolver& columns);

// One field of a sort: the column as quoted SQL, and its direction.
struct SortTerm {
    std::string column;
    bool descending = false;
};

// Sort text (what follows ORDER BY) read into its fields. Empty text gives
// no fields.
std::vector<SortTerm> ParseSort(const QString& sort, const ColumnResolver& columns);

// The same as SQL text. Empty text gives an empty result.
std::string TranslateSort(const QString& sort, const ColumnResolver& columns);

// Installs on a connection what the translated SQL needs: the text collation
// (case-insensitive, Unicode-aware, replacing NOCASE), and the functions
// behind Like, Ucase, Len, Left, Right, StrComp and InStr.
void RegisterFunctions(sqlite3* db);

// A Like pattern matched against a text, case-insensitively: '*' any run,
// '?' one character, '#' one digit, '[abc]', '[a-z]', '[!abc]'; a '[' with
// no closing ']' is itself. Exposed for tests.
bool LikeMatch(const QString& text, const QString& pattern);

// Text compare of the collation: <0, 0, >0.
int CompareText(const QString& a, const QString& b);

} // namespace jet
