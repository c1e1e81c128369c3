/*
 * Checks the date value type through its storage text, its status, its parts, its formatted text,
 * and its comparison and conversion with QDateTime. The tests share no state, so each stands alone
 * and their order does not matter. The status runs through all of it: a value that is invalid or
 * Null formats to an empty text, whatever date it held before. Most expected texts are written
 * out, but the locale format is compared with what QLocale gives, so it holds under any system
 * locale.
 */
#include "platform/datetime/oledatetime.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(OleDateTime, DefaultIsTheOleZeroDate)
{
    const COleDateTime d;
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(d.ToStorage(), "1899-12-30 00:00:00");
}

TEST(OleDateTime, StorageTextRoundTrips)
{
    const COleDateTime d(2023, 4, 5, 6, 7, 8);
    EXPECT_EQ(d.ToStorage(), "2023-04-05 06:07:08");
    EXPECT_EQ(COleDateTime::FromStorage(d.ToStorage()), d);

    // A date without a time is accepted and means midnight. 29 February is valid here because 2024
    // is a leap year.
    const COleDateTime dateOnly = COleDateTime::FromStorage("2024-02-29");
    ASSERT_EQ(dateOnly.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(dateOnly.ToStorage(), "2024-02-29 00:00:00");
}

TEST(OleDateTime, StorageTextThatIsNoDateIsInvalid)
{
    // Covers the empty text, month 13, 30 February, hour 24, wrong separators, a time without
    // seconds, letters, and a year below 100.
    for (const char* text : {"", "2023-13-01 00:00:00", "2023-02-30", "2023-04-05 24:00:00",
                             "2023/04/05", "2023-04-05 06:07", "abcd-ef-gh", "2023-04-05X06:07:08",
                             "0099-01-01"}) {
        const COleDateTime d = COleDateTime::FromStorage(QString::fromLatin1(text));
        EXPECT_EQ(d.GetStatus(), COleDateTime::invalid) << text;
        EXPECT_TRUE(d.ToStorage().isEmpty()) << text;
        EXPECT_TRUE(d.Format("%Y").isEmpty()) << text;
        EXPECT_FALSE(d.ToQDateTime().isValid()) << text;
    }
}

TEST(OleDateTime, SetDateTimeChecksItsParts)
{
    COleDateTime d;
    EXPECT_EQ(d.SetDateTime(2023, 2, 28, 23, 59, 59), 0);
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(d.GetYear(), 2023);
    EXPECT_EQ(d.GetMonth(), 2);
    EXPECT_EQ(d.GetDay(), 28);
    EXPECT_EQ(d.GetHour(), 23);
    EXPECT_EQ(d.GetMinute(), 59);
    EXPECT_EQ(d.GetSecond(), 59);
    // 2023 has no 29 February. The failure must replace the valid status left by the call before,
    // and not keep the old date.
    EXPECT_NE(d.SetDateTime(2023, 2, 29, 0, 0, 0), 0);
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
    EXPECT_NE(d.SetDate(2023, 0, 1), 0);
    // A good date makes the object valid again, and SetDate sets the time to midnight.
    EXPECT_EQ(d.SetDate(2024, 2, 29), 0);
    EXPECT_EQ(d.ToStorage(), "2024-02-29 00:00:00");
}

TEST(OleDateTime, DayOfWeekCountsFromSunday)
{
    EXPECT_EQ(COleDateTime(2024, 1, 7, 0, 0, 0).GetDayOfWeek(), 1);  // Sunday
    EXPECT_EQ(COleDateTime(2024, 1, 8, 0, 0, 0).GetDayOfWeek(), 2);  // Monday
    EXPECT_EQ(COleDateTime(2024, 1, 13, 0, 0, 0).GetDayOfWeek(), 7); // Saturday
}

TEST(OleDateTime, FormatWritesTheFieldsAsked)
{
    const COleDateTime d(2009, 3, 4, 15, 6, 7);
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%Y/%m/%d", "2009/03/04"},
        {"%Y/%m/%d %H:%M:%S", "2009/03/04 15:06:07"},
        {"%y/%m/%d %H:%M", "09/03/04 15:06"},
        {"%#m/%#d %I %p", "3/4 03 PM"},
        {"100%% %j", "100% 063"},
        {"%Q", "%Q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.Format(QString::fromLatin1(c.format)), QString::fromLatin1(c.expected)) << c.format;
}

TEST(OleDateTime, LocaleFormatLeavesOutMidnight)
{
    const QLocale loc = QLocale::system();
    const COleDateTime midnight(2020, 5, 6, 0, 0, 0);
    EXPECT_EQ(midnight.Format(0UL), loc.toString(QDate(2020, 5, 6), QLocale::ShortFormat));

    const COleDateTime evening(2020, 5, 6, 18, 30, 15);
    const QString text = evening.Format(0UL);
    EXPECT_TRUE(text.startsWith(loc.toString(QDate(2020, 5, 6), QLocale::ShortFormat))) << text.toStdString();
    // 30 is neither the year, the month nor the day, so finding it points to the minutes of the
    // time part.
    EXPECT_TRUE(text.contains("30")) << text.toStdString();
    EXPECT_GT(text.size(), midnight.Format(0UL).size());

    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_TRUE(none.Format(0UL).isEmpty());
}

TEST(OleDateTime, ComparesByValueAndStatus)
{
    COleDateTime null1, null2;
    null1.SetStatus(COleDateTime::null);
    null2 = COleDateTime(2000, 1, 1, 0, 0, 0);
    null2.SetStatus(COleDateTime::null);
    // One holds the default date and the other 2000-01-01, yet both are Null and so equal: the
    // date behind a Null does not count.
    EXPECT_EQ(null1, null2);
    // Both hold the same default date, so the status alone makes them differ.
    EXPECT_NE(null1, COleDateTime());
    EXPECT_LT(COleDateTime(2000, 1, 1, 0, 0, 0), COleDateTime(2000, 1, 1, 0, 0, 1));
    // The date outweighs the time: midnight of the 2nd is later than 23:00 of the 1st.
    EXPECT_FALSE(COleDateTime(2000, 1, 2, 0, 0, 0) < COleDateTime(2000, 1, 1, 23, 0, 0));
    EXPECT_TRUE(null1 < COleDateTime(1900, 1, 1, 0, 0, 0));
}

TEST(OleDateTime, QDateTimeConversions)
{
    const QDateTime dt(QDate(2011, 12, 13), QTime(14, 15, 16, 700));
    const COleDateTime d(dt);
    // The 700 ms are cut off, not rounded up to 17 seconds.
    EXPECT_EQ(d.ToStorage(), "2011-12-13 14:15:16"); // whole seconds
    EXPECT_EQ(d.ToQDateTime(), QDateTime(QDate(2011, 12, 13), QTime(14, 15, 16)));
    EXPECT_EQ(COleDateTime(QDateTime()).GetStatus(), COleDateTime::invalid);

    QDateTime before = QDateTime::currentDateTime();
    // Drops the milliseconds, because the tested clock value has whole seconds. Otherwise a start
    // at 10.4 s would seem later than a result of 10 s.
    before.setTime(QTime(before.time().hour(), before.time().minute(), before.time().second()));
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_LE(before, now.ToQDateTime());
    EXPECT_LE(now.ToQDateTime(), after);
}

} // namespace
