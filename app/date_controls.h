#pragma once
// The date controls that pages and panels embed, and the conversion of a
// catalogue date into the fields the controls exchange.
//
// CDatePickerWnd: a date field with a drop-down calendar. Created with
// DTS_SHOWNONE it has a check box: cleared, the picker holds no date and
// GetTime answers a null date. Changes made by the user (a new date, the
// check box) are reported by the DateTimeChange signal; SetTime reports
// nothing.
//
// CMonthCalendarWnd: a month calendar sized to show a whole month with a
// small margin. The user's selection changes come from QCalendarWidget's
// selectionChanged signal; SetSelection reports nothing.

#include "platform/core/systemtime.h"
#include "platform/core/winstyles.h"
#include "platform/core/wintypes.h"
#include "platform/datetime/oledatetime.h"
#include "platform/msg/wnd.h"

#include <QCalendarWidget>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

// Picker style: a check box that clears the date.
constexpr DWORD DTS_SHOWNONE = 0x0002;
// What SetTime is given.
constexpr DWORD GDT_VALID = 0; // show the date
constexpr DWORD GDT_NONE = 1;  // show no date (only with DTS_SHOWNONE)

// FALSE when date is not a valid date; otherwise fills year, month, day,
// hour, minute and second, and 0 milliseconds.
BOOL DateToSystemTime(const COleDateTime& date, SYSTEMTIME* pst);

class CDatePickerWnd : public QWidget, public CWnd {
    Q_OBJECT
public:
    explicit CDatePickerWnd(QWidget* parent = nullptr);
    ~CDatePickerWnd() override;

    // Places the picker in pParent at rect. Styles honoured: DTS_SHOWNONE,
    // WS_VISIBLE, WS_DISABLED.
    void Create(DWORD dwStyle, const QRect& rect, QWidget* pParent, UINT nID);
    UINT GetDlgCtrlID() const { return m_nID; }

    // The date shown, to the second; a null date when the check box is cleared.
    void GetTime(COleDateTime& time) const;
    // GDT_VALID shows time (a time that is not valid changes nothing);
    // GDT_NONE clears the check box and keeps the date shown behind it.
    void SetTime(const COleDateTime& time, DWORD dwFlag);

signals:
    void DateTimeChange();

private:
    QCheckBox* m_pCheck;
    QDateTimeEdit* m_pEdit;
    BOOL m_bShowNone = FALSE;
    UINT m_nID = 0;
};

class CMonthCalendarWnd : public QCalendarWidget, public CWnd {
public:
    explicit CMonthCalendarWnd(QWidget* parent = nullptr);

    // Places the calendar in pParent with its top-left at pt, sized to its
    // minimum plus 10 pixels left and right and 5 above and below.
    void Create(DWORD dwExStyle, DWORD dwStyle, const QPoint& pt, QWidget* pParent, UINT nID);
    UINT GetDlgCtrlID() const { return m_nID; }

    // Selects date; nonzero when it is selected now, 0 (selection kept) for
    // a date that is not valid or lies outside the calendar's range.
    LRESULT SetSelection(const COleDateTime& date);

private:
    UINT m_nID = 0;
};
