// The old engine's text functions as the filters call them: Len, Left,
// Right, StrComp and InStr on a connection that has them installed.
// Characters are counted, not bytes; positions start at 1; Null in gives
// Null out.

#include "filter_table.h"

#include <gtest/gtest.h>

namespace {

struct ScalarCase {
    const char* sql;
    const char* result;
};

const ScalarCase kCases[] = {
    // A character outside the basic plane is one character.
    {"SELECT JETLEN('a😀b')", "3"},
    {"SELECT JETLEN('')", "0"},
    {"SELECT JETLEN(640)", "3"},
    {"SELECT JETLEN(NULL)", "NULL"},
    {"SELECT JETLEFT('a😀b', 2)", "a😀"},
    {"SELECT JETLEFT('写真1.jpg', 2)", "写真"},
    {"SELECT JETLEFT('abc', 0)", ""},
    {"SELECT JETLEFT('abc', 9)", "abc"},
    {"SELECT JETLEFT('abc', 1.5)", "ab"},   // halves round to even
    {"SELECT JETLEFT('abc', 2.5)", "ab"},
    {"SELECT JETLEFT(NULL, 1)", "NULL"},
    {"SELECT JETRIGHT('a😀b', 2)", "😀b"},
    {"SELECT JETRIGHT('abc', 0)", ""},
    {"SELECT JETRIGHT('abc', 9)", "abc"},
    {"SELECT JETRIGHT(NULL, 1)", "NULL"},
    // Exact compare: code point order, so capitals come first.
    {"SELECT JETSTRCOMP_BINARY('a', 'B')", "1"},
    {"SELECT JETSTRCOMP_BINARY('abc', 'abc')", "0"},
    {"SELECT JETSTRCOMP_BINARY('ab', 'abc')", "-1"},
    {"SELECT JETSTRCOMP_BINARY('Ａ', 'ａ')", "-1"},
    {"SELECT JETSTRCOMP_BINARY('\u212A', 'k')", "1"},
    {"SELECT JETSTRCOMP_BINARY('', '')", "0"},
    {"SELECT JETSTRCOMP_BINARY(NULL, 'a')", "NULL"},
    {"SELECT JETSTRCOMP_BINARY('a', NULL)", "NULL"},
    // Ignoring case: the collation's order.
    {"SELECT JETSTRCOMP_TEXT('a', 'B')", "-1"},
    {"SELECT JETSTRCOMP_TEXT('ÄPFEL', 'äpfel')", "0"},
    {"SELECT JETSTRCOMP_TEXT('Straße', 'STRASSE')", "1"},
    {"SELECT JETSTRCOMP_TEXT(NULL, 'a')", "NULL"},
    // InStr(start, text, sought).
    {"SELECT JETINSTR_BINARY(1, 'a😀b😀', '😀')", "2"},
    {"SELECT JETINSTR_BINARY(3, 'a😀b😀', '😀')", "4"},
    {"SELECT JETINSTR_BINARY(1, 'abc', 'C')", "0"},
    {"SELECT JETINSTR_BINARY(1, 'abc', 'bcd')", "0"},
    {"SELECT JETINSTR_BINARY(4, 'abc', 'c')", "0"},
    {"SELECT JETINSTR_BINARY(2, 'abc', '')", "2"},
    {"SELECT JETINSTR_BINARY(1, '', '')", "0"},
    {"SELECT JETINSTR_BINARY(1, NULL, 'a')", "NULL"},
    {"SELECT JETINSTR_BINARY(1, 'a', NULL)", "NULL"},
    {"SELECT JETINSTR_TEXT(1, 'abc', 'C')", "3"},
    {"SELECT JETINSTR_TEXT(1, 'xÄPFEL', 'äpf')", "2"},
    {"SELECT JETINSTR_TEXT(1, 'STRASSE', 'ß')", "0"},  // one character never becomes two
    {"SELECT JETINSTR_TEXT(2, 'Sea sea', 'SEA')", "5"},
    // Arguments the old engine refuses while it runs.
    {"SELECT JETLEFT('abc', -1)", "error: Invalid procedure call or argument in Left"},
    {"SELECT JETRIGHT('abc', NULL)", "error: Invalid use of Null in Right"},
    {"SELECT JETLEFT('abc', 'x')", "error: Type mismatch in Left"},
    {"SELECT JETLEFT('abc', 1e300)", "error: Overflow in Left"},
    {"SELECT JETINSTR_TEXT(0, 'abc', 'a')", "error: Invalid procedure call or argument in InStr"},
    {"SELECT JETINSTR_TEXT(NULL, 'abc', 'a')", "error: Invalid use of Null in InStr"},
};

TEST(TextFunctions, Results)
{
    FilterTable table;
    for (const ScalarCase& c : kCases)
        EXPECT_EQ(table.Scalar(c.sql), c.result) << c.sql;
}

} // namespace
