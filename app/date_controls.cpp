/*
 * Converts catalogue dates into calendar fields and puts a date edit and a month calendar behind
 * Create and set/get calls. Both controls take a date in through DateToSystemTime, so a date whose
 * status is not valid leaves what they show unchanged. While code sets a date the Qt signals are
 * blocked; user changes still get through. Create settles whether the picker's check box counts at
 * all, and until DTS_SHOWNONE is given there GetTime reads the edit alone.
 */
#include "app/date_controls.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>

BOOL DateToSystemTime(const COleDateTime& date, SYSTEMTIME* pst)
{
    if (!pst || date.GetStatus() != COleDateTime::valid)
        return FALSE;
    // pst is written only from here on, so after FALSE its fields hold whatever they held before
    // and must not be read.
    pst->wYear = WORD(date.GetYear());
    pst->wMonth = WORD(date.GetMonth());
    pst->wDay = WORD(date.GetDay());
    pst->wHour = WORD(date.GetHour());
    pst->wMinute = WORD(date.GetMinute());
    pst->wSecond = WORD(date.GetSecond());
    pst->wMilliseconds = 0;
    return TRUE;
}

// ------------------------------------------------------------------------

CDatePickerWnd::CDatePickerWnd(QWidget* parent)
    : QWidget(parent)
    , m_pCheck(new QCheckBox(this))
    , m_pEdit(new QDateTimeEdit(this))
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(2);
    pLayout->addWidget(m_pCheck);
    pLayout->addWidget(m_pEdit, 1);

    // Starts checked even while hidden, so a picker created with DTS_SHOWNONE begins with a date
    // rather than with none.
    m_pCheck->setChecked(true);
    m_pCheck->setVisible(false);
    m_pEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_pEdit->setCalendarPopup(true);
    m_pEdit->setDateTimeRange(QDateTime(QDate(1601, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    m_pEdit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));

    connect(m_pEdit, &QDateTimeEdit::dateTimeChanged, this, [this] { emit DateTimeChange(); });
    // Clearing the box only greys the edit. The date stays in it and comes back when the box is
    // checked again.
    connect(m_pCheck, &QCheckBox::toggled, this, [this](bool bChecked) {
        m_pEdit->setEnabled(bChecked);
        emit DateTimeChange();
    });
}

CDatePickerWnd::~CDatePickerWnd() = default;

void CDatePickerWnd::Create(DWORD dwStyle, const QRect& rect, QWidget* pParent, UINT nID)
{
    m_nID = nID;
    m_bShowNone = (dwStyle & DTS_SHOWNONE) ? TRUE : FALSE;
    m_pCheck->setVisible(m_bShowNone);
    if (pParent)
        setParent(pParent);
    setGeometry(rect);
    setEnabled(!(dwStyle & WS_DISABLED));
    // Comes after setParent, which hides the widget. Without pParent the picker stays hidden
    // whatever the style says, as a parentless widget would open as a window of its own.
    setVisible((dwStyle & WS_VISIBLE) && pParent);
}

void CDatePickerWnd::GetTime(COleDateTime& time) const
{
    if (m_bShowNone && !m_pCheck->isChecked()) {
        time = COleDateTime();
        time.SetStatus(COleDateTime::null);
        return;
    }
    const QDateTime dt = m_pEdit->dateTime();
    time = COleDateTime(dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                        dt.time().second());
}

void CDatePickerWnd::SetTime(const COleDateTime& time, DWORD dwFlag)
{
    // Both blockers last until the method returns. They also silence the toggled handler that
    // normally enables the edit, so each branch below calls setEnabled itself.
    const QSignalBlocker blockEdit(m_pEdit);
    const QSignalBlocker blockCheck(m_pCheck);
    if (dwFlag == GDT_NONE) {
        if (m_bShowNone) {
            m_pCheck->setChecked(false);
            m_pEdit->setEnabled(false);
        }
        return;
    }
    SYSTEMTIME st;
    // The test order matters: st is filled only when DateToSystemTime succeeds, and nothing is
    // touched otherwise.
    if (dwFlag == GDT_VALID && DateToSystemTime(time, &st)) {
        m_pEdit->setDateTime(QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond)));
        m_pCheck->setChecked(true);
        m_pEdit->setEnabled(true);
    }
}

// ------------------------------------------------------------------------

CMonthCalendarWnd::CMonthCalendarWnd(QWidget* parent)
    : QCalendarWidget(parent)
{
}

void CMonthCalendarWnd::Create(DWORD, DWORD dwStyle, const QPoint& pt, QWidget* pParent, UINT nID)
{
    m_nID = nID;
    setVisible(false);
    if (pParent)
        setParent(pParent);
    move(pt);
    // Read after setParent, so that a font inherited from the new parent counts in the size.
    const QSize sizeMin = minimumSizeHint();
    resize(sizeMin.width() + 20, sizeMin.height() + 10);
    if ((dwStyle & WS_VISIBLE) && pParent)
        setVisible(true);
}

LRESULT CMonthCalendarWnd::SetSelection(const COleDateTime& date)
{
    SYSTEMTIME st;
    if (!DateToSystemTime(date, &st))
        return 0;
    // Only the day is used; the time of day is dropped.
    const QDate day(st.wYear, st.wMonth, st.wDay);
    if (!day.isValid() || day < minimumDate() || day > maximumDate())
        return 0;
    // selectionChanged comes from this widget itself, so the calendar blocks its own signals for
    // the call.
    const QSignalBlocker block(this);
    setSelectedDate(day);
    return selectedDate() == day ? 1 : 0;
}
