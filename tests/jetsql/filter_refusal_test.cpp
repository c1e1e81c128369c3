// Texts the filter language does not have, or that try to break out of it:
// each is refused with a CDaoException before anything reaches the engine,
// and the table is untouched afterwards.

#include "filter_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace {

struct RefusedCase {
    const char* filter;
    long code;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as RefusedCase. Without it a failing case would be shown as the raw bytes of the
// struct instead of its filter text.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.filter;
}

// The code tells which problem is met first. In "x' OR '1'='1" the bare x is looked up as a column
// before the stray quote matters, so the field is unknown. In "[Title] = 'x' OR '1'='1'" the
// strings and names are well formed, and the comparison of two literals is the syntax error.
// Everything between '[' and ']' is one name, so the bracketed DROP TABLE text is just a column
// that does not exist.
const RefusedCase kRefused[] = {
    {"[Nope] = 1", DAO_ERR_FIELD_UNKNOWN},
    {"Nope = 1", DAO_ERR_FIELD_UNKNOWN},
    {"Ucase([Title]) Like Ucase('*x*') And [Titel] = 'a'", DAO_ERR_FIELD_UNKNOWN},
    {"Mid([Title], 1) = 'S'", DAO_ERR_FILTER_SYNTAX},
    {"Ucase([Title], 1) = 'A'", DAO_ERR_FILTER_SYNTAX},
    {"[Title] = 'abc", DAO_ERR_FILTER_SYNTAX},
    {"[Title] = \"abc", DAO_ERR_FILTER_SYNTAX},
    {"[Title = 'abc'", DAO_ERR_FILTER_SYNTAX},
    {"[Width] = 640 640", DAO_ERR_FILTER_SYNTAX},
    {"[Width] = 640 Foo", DAO_ERR_FILTER_SYNTAX},
    {"[Width] Between 1 And 2", DAO_ERR_FILTER_SYNTAX},
    {"[Width] In (1, 2)", DAO_ERR_FILTER_SYNTAX},
    {"[Width] + 1 = 2", DAO_ERR_FILTER_SYNTAX},
    {"[Width] = 2 * 3", DAO_ERR_FILTER_SYNTAX},
    {"([Width] = 1", DAO_ERR_FILTER_SYNTAX},
    {"[Width] = 1)", DAO_ERR_FILTER_SYNTAX},
    {"[Title] Like", DAO_ERR_FILTER_SYNTAX},
    {"[Title] Not = 'a'", DAO_ERR_FILTER_SYNTAX},
    {"[Title] Is 'a'", DAO_ERR_FILTER_SYNTAX},
    {"[Width] = = 1", DAO_ERR_FILTER_SYNTAX},
    {"And [Width] = 1", DAO_ERR_FILTER_SYNTAX},
    {"[CreatedDate] = #2001/02/30#", DAO_ERR_FILTER_SYNTAX},
    {"[CreatedDate] = #2001/02/03", DAO_ERR_FILTER_SYNTAX},
    {"[CreatedDate] = #13:00#", DAO_ERR_FILTER_SYNTAX},
    {"StrComp([Title], 'a', 2) = 0", DAO_ERR_FILTER_SYNTAX},
    {"StrComp([Title], 'a', [Width]) = 0", DAO_ERR_FILTER_SYNTAX},
    {"StrComp([Title], 'a', True) = 0", DAO_ERR_FILTER_SYNTAX},
    {"StrComp([Title], 'a', -0) = 0", DAO_ERR_FILTER_SYNTAX},
    {"StrComp([Title]) = 0", DAO_ERR_FILTER_SYNTAX},
    {"StrComp([Title], 'a', 0, 1) = 0", DAO_ERR_FILTER_SYNTAX},
    {"StrComp('a', 'b', 0) = 0", DAO_ERR_FILTER_SYNTAX},
    {"StrComp([Nope], 'a', 0) = 0", DAO_ERR_FIELD_UNKNOWN},
    {"Left([Title]) = 'a'", DAO_ERR_FILTER_SYNTAX},
    {"Right([Title], 1, 2) = 'a'", DAO_ERR_FILTER_SYNTAX},
    {"InStr(1, [Title], 'a', 0, 0) > 0", DAO_ERR_FILTER_SYNTAX},
    {"InStr([Title]) > 0", DAO_ERR_FILTER_SYNTAX},
    {"Len('abc') = 3", DAO_ERR_FILTER_SYNTAX},
    {"Len() = 3", DAO_ERR_FILTER_SYNTAX},
    {"Len([Title] = 3", DAO_ERR_FILTER_SYNTAX},
    // Attempts to smuggle SQL in.
    {"[ID] = 1; DROP TABLE Main", DAO_ERR_FILTER_SYNTAX},
    {"[ID] = 1 -- and the rest", DAO_ERR_FILTER_SYNTAX},
    {"[ID] = 1 /* */", DAO_ERR_FILTER_SYNTAX},
    {"x' OR '1'='1", DAO_ERR_FIELD_UNKNOWN},
    {"[Title] = x' OR '1'='1", DAO_ERR_FIELD_UNKNOWN},
    {"[Title] = 'x' OR '1'='1'", DAO_ERR_FILTER_SYNTAX},
    {"[Title] = 'x' OR 1", DAO_ERR_FILTER_SYNTAX},
    {"True", DAO_ERR_FILTER_SYNTAX},
    {"'1' Like '*'", DAO_ERR_FILTER_SYNTAX},
    {"[Title] = 'a') OR (1=1", DAO_ERR_FILTER_SYNTAX},
    {"[Title\"; DROP TABLE Main; --] = 1", DAO_ERR_FIELD_UNKNOWN},
    {"(SELECT 1) = 1", DAO_ERR_FILTER_SYNTAX},
};

// One table serves all the cases, so damage done by one text would still be there for the cases
// after it.
class FilterRefusal : public SharedFilterTable<::testing::TestWithParam<RefusedCase>> {};

TEST_P(FilterRefusal, ThrowsAndLeavesTheTable)
{
    // Find translates before it prepares any SQL. A text that got past the translator and failed
    // in SQLite would throw std::runtime_error from ReadIds, which this catch does not take, so
    // the test fails instead of counting it as a refusal.
    const RefusedCase& c = GetParam();
    try {
        s_table->Find(QString::fromUtf8(c.filter));
        // This failure is not fatal, so the row count below is still checked for a text that was
        // wrongly accepted.
        ADD_FAILURE() << "accepted: " << c.filter;
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_pErrorInfo->m_lErrorCode, c.code) << e.m_pErrorInfo->m_strDescription.toStdString();
        EXPECT_FALSE(e.m_pErrorInfo->m_strDescription.isEmpty());
    }
    // Eight is the number of rows in kRows in filter_table.cpp and must change with it. If Main
    // were gone, the count itself would throw.
    EXPECT_EQ(s_table->RowCount(), 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterRefusal, ::testing::ValuesIn(kRefused));

// Runs just the translator and hands back its message. The table is there for its column names,
// and no filter SQL is executed. An accepted text yields "(accepted)", so the caller's comparison
// fails with a readable value.
QString MessageOf(const QString& filter)
{
    FilterTable table;
    try {
        jet::TranslateFilter(filter, table.Columns());
    } catch (const CDaoException& e) {
        return e.m_pErrorInfo->m_strDescription;
    }
    return QStringLiteral("(accepted)");
}

TEST(FilterRefusalText, NamesTheProblemAndWhereItIs)
{
    // Positions count characters of the filter from 1. Here [Width] takes 1 to 7, '=' is at 9, 640
    // takes 11 to 13, and Foo starts at 15.
    EXPECT_EQ(MessageOf(QStringLiteral("[Width] = 640 Foo")),
              QStringLiteral("Syntax error in filter at 15: unexpected 'Foo'"));
    // An unclosed string is reported at its opening quote, not at the end of the text where the
    // lack is noticed.
    EXPECT_EQ(MessageOf(QStringLiteral("[Title] = 'abc")),
              QStringLiteral("Syntax error in filter at 11: unclosed string"));
    EXPECT_EQ(MessageOf(QStringLiteral("[Width] Between 1 And 2")),
              QStringLiteral("Syntax error in filter at 9: 'Between' is not supported"));
    EXPECT_EQ(MessageOf(QStringLiteral("Mid([Title], 2) = 'a'")),
              QStringLiteral("Syntax error in filter at 1: unknown function 'Mid'"));
    EXPECT_EQ(MessageOf(QStringLiteral("[ID] = 1 And [Nope] = 2")),
              QStringLiteral("Unknown field 'Nope' in filter at 14"));
    // The text is 12 characters long, so something missing at the end is reported one past it, at
    // 13. Only the start of the message is fixed here.
    EXPECT_TRUE(MessageOf(QStringLiteral("([Width] = 1")).startsWith(QStringLiteral("Syntax error in filter at 13: missing ')'")));
    EXPECT_EQ(MessageOf(QStringLiteral("StrComp([Title], 'a', 2) = 0")),
              QStringLiteral("Syntax error in filter at 23: the compare argument of StrComp must be 0 or 1"));
    // With too few arguments the position is that of the closing parenthesis, where the next
    // argument should have come.
    EXPECT_EQ(MessageOf(QStringLiteral("Left([Title]) = 'a'")),
              QStringLiteral("Syntax error in filter at 13: Left takes two arguments"));
    // With too many arguments the position is that of the comma before the first surplus one, here
    // the fourth comma.
    EXPECT_EQ(MessageOf(QStringLiteral("InStr(1, [Title], 'a', 0, 0) > 0")),
              QStringLiteral("Syntax error in filter at 25: InStr takes two to four arguments"));
}

// Arguments the old engine rejects while it runs: the statement fails with
// its message, and nothing is found.
TEST(FilterRefusalText, ArgumentsRejectedWhileRunning)
{
    // One table can serve all these cases, because the Statement inside ReadIds is finalized while
    // the exception unwinds.
    FilterTable table;
    const struct {
        const char* filter;
        const char* message;
    } cases[] = {
        {"StrComp(Left([Title], -1), 'a', 0) = 0", "Invalid procedure call or argument in Left"},
        {"StrComp(Right([Title], Null), 'a', 0) = 0", "Invalid use of Null in Right"},
        {"StrComp(Left([Title], 'x'), 'a', 0) = 0", "Type mismatch in Left"},
        {"InStr(0, [Title], 'a', 0) > 0", "Invalid procedure call or argument in InStr"},
        {"InStr([Width], [Title], 'a', 0) > 0", "Invalid use of Null in InStr"},
    };
    // The last case depends on the order of the rows. Row 4 has the Null Width that gives the
    // expected message, while row 7 has Width 0, which as a start position gives "Invalid
    // procedure call" instead. Find reads by ID, so row 4 comes first. Renumbering the rows or
    // changing their widths can change the message.
    for (const auto& c : cases) {
        try {
            table.Find(QString::fromUtf8(c.filter));
            ADD_FAILURE() << "ran: " << c.filter;
        } catch (const std::runtime_error& e) {
            // ReadIds adds " in: " and the SQL to SQLite's message, so the expected text is
            // searched for within it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
