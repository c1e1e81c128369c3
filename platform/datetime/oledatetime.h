#pragma once
// A date and time as the catalogue stores it: to the second, without a
// time zone, with a status that says whether it holds a date at all.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime();                       // valid, 1899-12-30 00:00:00 (the OLE zero date)
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    explicit COleDateTime(const QDateTime& dt);

    static COleDateTime GetCurrentTime(); // now, local time, whole seconds

    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec); // 0 on success
    int SetDate(int nYear, int nMonth, int nDay);
    void SetStatus(DateTimeStatus status) { m_status = status; }
    DateTimeStatus GetStatus() const { return m_status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday .. 7 = Saturday

    // strftime-style format ("%Y/%m/%d %H:%M:%S"); empty when not valid.
    QString Format(const QString& format) const;
    // The user's default locale: date, and time unless it is midnight.
    QString Format(unsigned long dwFlags = 0) const;

    // The stored form "YYYY-MM-DD HH:MM:SS"; empty when not valid.
    QString ToStorage() const;
    // Reads the stored form (also "YYYY-MM-DD"); invalid status when it cannot.
    static COleDateTime FromStorage(const QString& text);

    QDateTime ToQDateTime() const; // invalid QDateTime when not valid

    bool operator==(const COleDateTime& o) const;
    bool operator!=(const COleDateTime& o) const { return !(*this == o); }
    bool operator<(const COleDateTime& o) const;

private:
    QDate m_date;
    QTime m_time;
    DateTimeStatus m_status = valid;
};
