// Digit grouping: a comma before every third digit from the right, never
// right after the sign.

#include "app/digit_grouping.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// Runs GroupDigits over a table of values and compares the text, with -100 and -123456 showing
// that a sign before a full group brings no comma.
TEST(DigitGrouping, Table)
{
    struct Case {
        qint64 nValue;
        const char* text;
    };
    // The rows cover both sides of a new comma, as 999 and 1000, and the type limits, where
    // negating INT64_MIN would overflow qint64.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-100, "-100"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-123456, "-123,456"},
        {-1234567, "-1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nValue);
        EXPECT_EQ(GroupDigits(c.nValue), QString::fromLatin1(c.text));
    }
}

} // namespace
