// Deeply nested filters: up to the limits they run and find their rows
// (so SQLite can take everything the reader accepts); one level deeper they
// are refused with a syntax error that names the place; and runs long
// enough to exhaust the reader's stack are refused the same way.

#include "filter_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace {

QString Repeat(const char* text, int n)
{
    return QString::fromUtf8(text).repeated(n);
}

// A shape nested n levels deep: open x n, inner, close x n, tail.
struct NestingCase {
    const char* name;
    const char* open;
    const char* inner;
    const char* close;
    const char* tail;
    int limit;                 // the deepest n accepted
    int namedOpen;             // at limit + 1: the open named by the refusal (from 1), 0 for the inner text
    std::vector<int> ids;      // found at the limit

    QString Text(int n) const { return Repeat(open, n) + QString::fromUtf8(inner) + Repeat(close, n) + QString::fromUtf8(tail); }
};

void PrintTo(const NestingCase& c, std::ostream* os)
{
    *os << c.name;
}

// Rows of the table: see filter_translation_test.cpp.
const NestingCase kCases[] = {
    // Redundant parentheses vanish from the SQL: only the reader's own
    // limit applies.
    {"parentheses", "(", "[Width] = 640", ")", "", jet::kMaxFilterNesting, jet::kMaxFilterNesting + 1, {1, 6}},
    {"Not", "Not ", "[Flag] = True", "", "", jet::kMaxWrittenNesting, jet::kMaxWrittenNesting + 1, {1, 3, 6, 8}},
    {"Ucase", "Ucase(", "[Title]", ")", " = 'SEASHELL'", jet::kMaxWrittenNesting, jet::kMaxWrittenNesting + 1, {2}},
    {"Left in a first argument", "Left(", "[Title]", ", 3)", " = 'sea'", jet::kMaxWrittenNesting,
     jet::kMaxWrittenNesting + 1, {1, 2}},
    // A call in a later argument holds the most of SQLite's parser stack;
    // each open here is two levels.
    {"Len in a later argument", "Left([OriginalName], Len(", "[OriginalName]", "))", " = 'shell.JPG'",
     jet::kMaxWrittenNesting / 2, jet::kMaxWrittenNesting / 2 + 1, {2}},
    {"Not of Or", "Not ([Flag] = 0 Or ", "[Width] = 640", ")", "", jet::kMaxWrittenNesting / 2,
     jet::kMaxWrittenNesting / 2 + 1, {1, 6}},
    // A group filter is written as one IN, which counts as three levels:
    // the inner text is what goes too deep.
    {"group filter inside Not", "Not (", "[GroupName] = 'a' Or [GroupName] = 'b'", ")", "",
     jet::kMaxWrittenNesting - 4, 0, {1, 2, 7, 8}},
};

class FilterNesting : public SharedFilterTable<::testing::TestWithParam<NestingCase>> {};

// The message of the refusal, or "(accepted)".
QString Refusal(const FilterTable& table, const QString& filter, long* code = nullptr)
{
    try {
        table.Find(filter);
    } catch (const CDaoException& e) {
        if (code)
            *code = e.m_pErrorInfo->m_lErrorCode;
        return e.m_pErrorInfo->m_strDescription;
    }
    return QStringLiteral("(accepted)");
}

TEST_P(FilterNesting, RunsAtTheLimitAndIsRefusedPastIt)
{
    const NestingCase& c = GetParam();
    // At the limit the filter runs (an odd count of Not flips the answer,
    // so the limits here are even).
    EXPECT_EQ(s_table->Find(c.Text(c.limit)), c.ids);

    long code = 0;
    const QString message = Refusal(*s_table, c.Text(c.limit + 1), &code);
    EXPECT_EQ(code, DAO_ERR_FILTER_SYNTAX) << message.toStdString();
    // The place named is where it goes one level too deep.
    const int open = c.namedOpen ? c.namedOpen : c.limit + 2;
    const qsizetype at = qsizetype(std::strlen(c.open)) * (open - 1) + 1;
    EXPECT_TRUE(message.startsWith(QStringLiteral("Syntax error in filter at %1: ").arg(at))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("levels deep"))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shapes, FilterNesting, ::testing::ValuesIn(kCases));

TEST(FilterNestingText, SaysWhatAndWhere)
{
    FilterTable table;
    EXPECT_EQ(Refusal(table, Repeat("(", jet::kMaxFilterNesting + 1) + QStringLiteral("[ID] = 1")
                                 + Repeat(")", jet::kMaxFilterNesting + 1)),
              QStringLiteral("Syntax error in filter at %1: parentheses, Not and calls nested more than %2 levels deep")
                  .arg(jet::kMaxFilterNesting + 1)
                  .arg(jet::kMaxFilterNesting));
    EXPECT_EQ(Refusal(table, Repeat("Not ", jet::kMaxWrittenNesting + 1) + QStringLiteral("[Flag]")),
              QStringLiteral("Syntax error in filter at %1: calls, Not and parentheses nested more than %2 levels deep")
                  .arg(jet::kMaxWrittenNesting * 4 + 1)
                  .arg(jet::kMaxWrittenNesting));
}

// Runs that once overflowed the reader's stack and ended the program.
TEST(FilterNestingText, RunsLongEnoughToExhaustTheStackAreRefused)
{
    FilterTable table;
    const QString texts[] = {
        Repeat("(", 6000) + QStringLiteral("[ID] = 1") + Repeat(")", 6000),
        Repeat("(", 200000),
        Repeat("Not ", 100000) + QStringLiteral("[Flag]"),
        Repeat("Ucase(", 100000) + QStringLiteral("[Title]") + Repeat(")", 100000) + QStringLiteral(" = 'A'"),
        Repeat("[Width] = (", 100000) + QStringLiteral("1") + Repeat(")", 100000),
    };
    for (const QString& text : texts) {
        long code = 0;
        const QString message = Refusal(table, text, &code);
        EXPECT_EQ(code, DAO_ERR_FILTER_SYNTAX) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("levels deep"))) << message.toStdString();
    }
    EXPECT_EQ(table.RowCount(), 8);
}

// Each narrowing of a search wraps what was there in one more pair of
// parentheses, "(new) AND (last)", and the group filter adds another: a
// long session of narrowings still reads and finds its rows.
TEST(FilterNestingText, ManyNarrowingsStillRun)
{
    FilterTable table;
    QString search = QStringLiteral("[Width] >= 0");
    for (int i = 1; i <= 100; ++i)
        search = QStringLiteral("([Width] <> %1) AND (%2)").arg(i * 1000).arg(search);
    EXPECT_EQ(table.Find(search), (std::vector<int>{1, 2, 3, 5, 6, 7}));
    const QString filter = QStringLiteral("(%1) AND ( [GroupName] = 'a' OR  [GroupName] = 'b')").arg(search);
    EXPECT_EQ(table.Find(filter), (std::vector<int>{1, 2, 7}));
}

} // namespace
