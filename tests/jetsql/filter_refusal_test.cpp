// Texts the filter language does not have, or that try to break out of it:
// each is refused with a CDaoException before anything reaches the engine,
// and the table is untouched afterwards.

#include "filter_table.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct RefusedCase {
    const char* filter;
    long code;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.filter;
}

const RefusedCase kRefused[] = {
    {"[Nope] = 1", DAO_ERR_FIELD_UNKNOWN},
    {"Nope = 1", DAO_ERR_FIELD_UNKNOWN},
    {"Ucase([Title]) Like Ucase('*x*') And [Titel] = 'a'", DAO_ERR_FIELD_UNKNOWN},
    {"Left([Title], 1) = 'S'", DAO_ERR_FILTER_SYNTAX},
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

class FilterRefusal : public ::testing::TestWithParam<RefusedCase> {
protected:
    static FilterTable* s_table;
    static void SetUpTestSuite() { s_table = new FilterTable; }
    static void TearDownTestSuite()
    {
        delete s_table;
        s_table = nullptr;
    }
};
FilterTable* FilterRefusal::s_table = nullptr;

TEST_P(FilterRefusal, ThrowsAndLeavesTheTable)
{
    const RefusedCase& c = GetParam();
    try {
        s_table->Find(QString::fromUtf8(c.filter));
        ADD_FAILURE() << "accepted: " << c.filter;
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_pErrorInfo->m_lErrorCode, c.code) << e.m_pErrorInfo->m_strDescription.toStdString();
        EXPECT_FALSE(e.m_pErrorInfo->m_strDescription.isEmpty());
    }
    EXPECT_EQ(s_table->RowCount(), 8);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterRefusal, ::testing::ValuesIn(kRefused));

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
    EXPECT_EQ(MessageOf(QStringLiteral("[Width] = 640 Foo")),
              QStringLiteral("Syntax error in filter at 15: unexpected 'Foo'"));
    EXPECT_EQ(MessageOf(QStringLiteral("[Title] = 'abc")),
              QStringLiteral("Syntax error in filter at 11: unclosed string"));
    EXPECT_EQ(MessageOf(QStringLiteral("[Width] Between 1 And 2")),
              QStringLiteral("Syntax error in filter at 9: 'Between' is not supported"));
    EXPECT_EQ(MessageOf(QStringLiteral("Mid([Title], 2) = 'a'")),
              QStringLiteral("Syntax error in filter at 1: unknown function 'Mid'"));
    EXPECT_EQ(MessageOf(QStringLiteral("[ID] = 1 And [Nope] = 2")),
              QStringLiteral("Unknown field 'Nope' in filter at 14"));
    EXPECT_TRUE(MessageOf(QStringLiteral("([Width] = 1")).startsWith(QStringLiteral("Syntax error in filter at 13: missing ')'")));
}

} // namespace
