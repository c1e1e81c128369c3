// The date picker's valid and empty states, the month calendar's
// selection, and the conversion both rest on.

#include "app/date_controls.h"

#include <QCheckBox>
#include <QDateTimeEdit>

#include <gtest/gtest.h>

namespace {

TEST(DateToSystemTime, FillsTheFieldsOfAValidDateOnly)
{
    SYSTEMTIME st;
    st.wMilliseconds = 999;
    ASSERT_TRUE(DateToSystemTime(COleDateTime(2004, 2, 29, 23, 58, 7), &st));
    EXPECT_EQ(st.wYear, 2004);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 29);
    EXPECT_EQ(st.wHour, 23);
    EXPECT_EQ(st.wMinute, 58);
    EXPECT_EQ(st.wSecond, 7);
    EXPECT_EQ(st.wMilliseconds, 0);

    COleDateTime empty;
    empty.SetStatus(COleDateTime::null);
    COleDateTime broken;
    broken.SetStatus(COleDateTime::invalid);
    SYSTEMTIME untouched;
    untouched.wYear = 1234;
    EXPECT_FALSE(DateToSystemTime(empty, &untouched));
    EXPECT_FALSE(DateToSystemTime(broken, &untouched));
    EXPECT_EQ(untouched.wYear, 1234);
}

TEST(DatePicker, ValidAndEmptyRoundTrip)
{
    QWidget page;
    CDatePickerWnd picker;
    picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, QRect(0, 0, 150, 24), &page, 189);
    EXPECT_EQ(picker.GetDlgCtrlID(), 189u);
    EXPECT_EQ(picker.parentWidget(), &page);
    int nChanges = 0;
    QObject::connect(&picker, &CDatePickerWnd::DateTimeChange, [&] { ++nChanges; });

    const COleDateTime first(1999, 12, 31, 13, 45, 30);
    picker.SetTime(first, GDT_VALID);
    COleDateTime read;
    picker.GetTime(read);
    EXPECT_EQ(read.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(read, first);

    // An empty date field: the check box cleared, a null date read back.
    picker.SetTime(COleDateTime::GetCurrentTime(), GDT_NONE);
    picker.GetTime(read);
    EXPECT_EQ(read.GetStatus(), COleDateTime::null);

    const COleDateTime second(2021, 3, 4, 0, 0, 0);
    picker.SetTime(second, GDT_VALID);
    picker.GetTime(read);
    EXPECT_EQ(read, second);
    // Setting from the program is not a change by the user.
    EXPECT_EQ(nChanges, 0);

    // The user clearing the check box is, and empties the date.
    auto* pCheck = picker.findChild<QCheckBox*>();
    ASSERT_NE(pCheck, nullptr);
    pCheck->click();
    EXPECT_EQ(nChanges, 1);
    picker.GetTime(read);
    EXPECT_EQ(read.GetStatus(), COleDateTime::null);

    // So is a new date typed in.
    pCheck->click();
    picker.findChild<QDateTimeEdit*>()->setDate(QDate(2022, 5, 6));
    EXPECT_EQ(nChanges, 3);
    picker.GetTime(read);
    EXPECT_EQ(read.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(read.GetYear(), 2022);
    EXPECT_EQ(read.GetDay(), 6);
}

TEST(DatePicker, WithoutCheckBoxAlwaysHoldsADate)
{
    QWidget page;
    CDatePickerWnd picker;
    picker.Create(WS_CHILD | WS_VISIBLE, QRect(0, 0, 150, 24), &page, 190);
    const COleDateTime date(2010, 10, 10, 10, 10, 10);
    picker.SetTime(date, GDT_VALID);
    picker.SetTime(COleDateTime::GetCurrentTime(), GDT_NONE);
    COleDateTime read;
    picker.GetTime(read);
    EXPECT_EQ(read, date);

    // A date that is not valid changes nothing.
    COleDateTime empty;
    empty.SetStatus(COleDateTime::null);
    picker.SetTime(empty, GDT_VALID);
    picker.GetTime(read);
    EXPECT_EQ(read, date);
}

TEST(MonthCalendar, SelectionAndSize)
{
    QWidget panel;
    CMonthCalendarWnd calendar;
    calendar.Create(0, WS_CHILD | WS_VISIBLE, QPoint(7, 9), &panel, 1155);
    EXPECT_EQ(calendar.pos(), QPoint(7, 9));
    EXPECT_EQ(calendar.size(), calendar.minimumSizeHint() + QSize(20, 10));
    EXPECT_FALSE(calendar.isHidden());

    int nChanges = 0;
    QObject::connect(&calendar, &QCalendarWidget::selectionChanged, [&] { ++nChanges; });
    EXPECT_NE(calendar.SetSelection(COleDateTime(2003, 7, 14, 0, 0, 0)), 0);
    EXPECT_EQ(calendar.selectedDate(), QDate(2003, 7, 14));

    // Not a date, or outside the calendar: refused, the selection stays.
    COleDateTime empty;
    empty.SetStatus(COleDateTime::null);
    EXPECT_EQ(calendar.SetSelection(empty), 0);
    calendar.setMinimumDate(QDate(1900, 1, 1));
    EXPECT_EQ(calendar.SetSelection(COleDateTime(1800, 1, 1, 0, 0, 0)), 0);
    EXPECT_EQ(calendar.selectedDate(), QDate(2003, 7, 14));
    EXPECT_EQ(nChanges, 0);

    CMonthCalendarWnd hidden;
    hidden.Create(0, WS_CHILD, QPoint(0, 0), &panel, 1156);
    EXPECT_TRUE(hidden.isHidden());
}

} // namespace
