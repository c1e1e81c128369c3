// Number and date values of conditions: what reads as a value and what is a
// failure, told apart from every value.

#include "data/condition_row.h"
#include "data/condition_values.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One text in one radix and what it reads as. nullopt is a failure, which 0 could not express
// because 0 is itself a value.
struct RadixCase {
    const char* text;
    int radix;
    std::optional<quint32> value;
};

// The limits lie at 32 bits: 4294967295 is read, while 4294967296 fails and does not wrap to 0; 32
// binary ones are read, 33 are not. Octal 777 is 7*64 + 7*8 + 7 = 511, and binary 11010 is 16 + 8
// + 2 = 26. A radix other than the four fails even for a digit it would have.
const RadixCase kRadixCases[] = {
    {"FFFFFFFF", RADIX_HEX, 0xFFFFFFFFu},
    {"ffffffff", RADIX_HEX, 0xFFFFFFFFu},
    {"100000000", RADIX_HEX, std::nullopt},
    {"1A", RADIX_HEX, 26},
    {"0", RADIX_DECIMAL, 0},
    {"4294967295", RADIX_DECIMAL, 0xFFFFFFFFu},
    {"4294967296", RADIX_DECIMAL, std::nullopt},
    {"99999999999999999999999", RADIX_DECIMAL, std::nullopt},
    {"12a", RADIX_DECIMAL, std::nullopt},
    {"1.5", RADIX_DECIMAL, std::nullopt},
    {"-1", RADIX_DECIMAL, std::nullopt},
    {"", RADIX_DECIMAL, std::nullopt},
    {"777", RADIX_OCTAL, 511},
    {"8", RADIX_OCTAL, std::nullopt},
    {"11010", RADIX_BINARY, 26},
    {"2", RADIX_BINARY, std::nullopt},
    {"11111111111111111111111111111111", RADIX_BINARY, 0xFFFFFFFFu},
    {"111111111111111111111111111111111", RADIX_BINARY, std::nullopt},
    {"1", 7, std::nullopt},
};

TEST(ConditionValues, RadixTextsReadAsUnsigned32BitValuesOrFail)
{
    for (const RadixCase& c : kRadixCases)
        EXPECT_EQ(ParseRadixNumber(QString::fromLatin1(c.text), c.radix), c.value) << c.text << " radix " << c.radix;
}

// No prefix and no leading zeros, hexadecimal letters in capitals, and a single digit for zero.
TEST(ConditionValues, ValuesAreWrittenInEachRadix)
{
    EXPECT_EQ(FormatRadixNumber(26, RADIX_BINARY), QStringLiteral("11010"));
    EXPECT_EQ(FormatRadixNumber(0xFFFFFFFFu, RADIX_BINARY), QString(32, QLatin1Char('1')));
    EXPECT_EQ(FormatRadixNumber(0, RADIX_BINARY), QStringLiteral("0"));
    EXPECT_EQ(FormatRadixNumber(0xABCu, RADIX_HEX), QStringLiteral("ABC"));
    EXPECT_EQ(FormatRadixNumber(0xFFFFFFFFu, RADIX_DECIMAL), QStringLiteral("4294967295"));
    EXPECT_EQ(FormatRadixNumber(511, RADIX_OCTAL), QStringLiteral("777"));
}

TEST(ConditionValues, StoredNumbersAndDates)
{
    EXPECT_EQ(ParseConditionNumber("640"), 640);
    EXPECT_EQ(ParseConditionNumber("-1"), -1);
    // Beyond 32 bits, so these numbers need a wider type than the radix values above.
    EXPECT_EQ(ParseConditionNumber("5000000000"), 5000000000LL);
    for (const char* bad : {"", "-", "+1", "1e3", " 1", "1 ", "0x10", "99999999999999999999"})
        EXPECT_FALSE(ParseConditionNumber(QString::fromLatin1(bad))) << bad;

    EXPECT_EQ(ParseConditionDate("1999/12/31"), QDate(1999, 12, 31));
    EXPECT_EQ(ParseConditionDate("2000/1/5"), QDate(2000, 1, 5));
    // The day must exist in the calendar, the year needs four digits and the month at most two,
    // with slashes between them. Full-width digits fail too, which is why these texts are read as
    // UTF-8.
    for (const char* bad : {"", "1999/02/30", "99/12/31", "1999-12-31", "1999/12/31 00:00", "1999/012/01",
                            "1999/12/31/1", "１９９９/12/31"})
        EXPECT_FALSE(ParseConditionDate(QString::fromUtf8(bad))) << bad;
    // Reading takes a one-digit month or day, but writing pads it: 1/5 comes back as 01/05.
    EXPECT_EQ(FormatConditionDate(QDate(2000, 1, 5)), QStringLiteral("2000/01/05"));
}

TEST(ConditionRows, OperationsSplitAndJoinAsTheDialogStoresThem)
{
    bool bNot = false;
    EXPECT_EQ(SplitOperation("Not Contains", &bNot), QStringLiteral("Contains"));
    EXPECT_TRUE(bNot);
    // The flag is still true from the call before, so this also shows that it is cleared when
    // there is no "Not".
    EXPECT_EQ(SplitOperation(">=", &bNot), QStringLiteral(">="));
    EXPECT_FALSE(bNot);
    EXPECT_EQ(JoinOperation("=", true), QStringLiteral("Not ="));
    EXPECT_EQ(GetConditionType(10002), CONDITION_NUMBER);
    EXPECT_EQ(GetConditionType(10027), CONDITION_DATE);
    EXPECT_EQ(GetConditionType(10029), CONDITION_TEXT);
    EXPECT_EQ(GetConditionType(555), CONDITION_TEXT);
}

} // namespace
