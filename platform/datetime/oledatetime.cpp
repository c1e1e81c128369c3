/*
 * Keeps a date and a time of day, to the second, together with a status, and converts them to and
 * from stored text, format patterns and QDateTime. Values given from outside pass through
 * SetDateTime, which either stores a complete checked value or clears both parts and marks the
 * object invalid. Readers test that status first and answer -1, an empty string or a null
 * QDateTime without a valid value. What ToStorage writes for a valid value, FromStorage reads back
 * unchanged.
 */
#include "platform/datetime/oledatetime.h"

#include "platform/datetime/date_text.h"

#include <QLocale>
#include <cstdio>

namespace {

// Dates the catalogue accepts: the years its original engine could hold.
constexpr int kMinYear = 100;
// The stored text has exactly four characters for the year, so a larger maximum would not fit its
// fixed layout.
constexpr int kMaxYear = 9999;

// Leap years are respected: 29 February 2000 passes, 29 February 1900 does not. A second of 60 is
// refused.
bool validParts(int y, int mo, int d, int h, int mi, int s)
{
    return y >= kMinYear && y <= kMaxYear && QDate::isValid(y, mo, d) && QTime::isValid(h, mi, s);
}

QString pad(int v, int width, bool noPad)
{
    if (noPad)
        return QString::number(v);
    // The width is a minimum: 7 at width 2 gives "07", while a longer number is never cut.
    return QString::number(v).rightJustified(width, u'0');
}

// The locale's long time format without a time-zone part: the stored
// times carry no zone.
QString timeFormatWithoutZone(const QLocale& loc)
{
    QString fmt = loc.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : fmt) {
        // Text between single quotes is literal in a Qt format, so a t inside it must stay. A
        // doubled quote flips the flag twice and leaves it as it was.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    // Dropping the zone can leave a space at the end: "HH:mm:ss t" becomes "HH:mm:ss".
    return out.trimmed();
}

} // namespace

// A default object is valid, not empty: it holds midnight of the day that OLE dates count from.
COleDateTime::COleDateTime() : m_date(1899, 12, 30), m_time(0, 0, 0), m_status(valid) {}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const QDateTime& dt)
{
    if (!dt.isValid()) {
        m_status = invalid;
        return;
    }
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Milliseconds and the time zone are dropped here. A date that Qt accepts still ends up
    // invalid when its year is outside the range above.
    SetDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(QDateTime::currentDateTime());
}

// Returns 0 on success and 1 on refusal. A refusal also discards the earlier value, so callers
// cannot fall back on it.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (!validParts(nYear, nMonth, nDay, nHour, nMin, nSec)) {
        m_date = QDate();
        m_time = QTime();
        m_status = invalid;
        return 1;
    }
    m_date = QDate(nYear, nMonth, nDay);
    m_time = QTime(nHour, nMin, nSec);
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay)
{
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::GetYear() const { return m_status == valid ? m_date.year() : -1; }
int COleDateTime::GetMonth() const { return m_status == valid ? m_date.month() : -1; }
int COleDateTime::GetDay() const { return m_status == valid ? m_date.day() : -1; }
int COleDateTime::GetHour() const { return m_status == valid ? m_time.hour() : -1; }
int COleDateTime::GetMinute() const { return m_status == valid ? m_time.minute() : -1; }
int COleDateTime::GetSecond() const { return m_status == valid ? m_time.second() : -1; }

int COleDateTime::GetDayOfWeek() const
{
    if (m_status != valid)
        return -1;
    // Shifts the week to start on Sunday: Sunday is 7 % 7 + 1 = 1, Saturday 6 + 1 = 7.
    return m_date.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
}

QString COleDateTime::Format(const QString& format) const
{
    if (m_status != valid)
        return QString();
    // The C locale keeps day and month names in English whatever the user's settings.
    const QLocale c = QLocale::c();
    QString out;
    out.reserve(format.size() + 16);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        // A percent sign that ends the pattern has no specifier after it and is copied as text.
        if (ch != u'%' || i + 1 >= format.size()) {
            out += ch;
            continue;
        }
        QChar spec = format[++i];
        bool noPad = false;
        if (spec == u'#' && i + 1 < format.size()) { // '#': numbers without leading zeros
            noPad = true;
            spec = format[++i];
        }
        // Hours 0 and 12 both show as 12; 15 shows as 3.
        const int hour12 = m_time.hour() % 12 == 0 ? 12 : m_time.hour() % 12;
        switch (spec.unicode()) {
        case u'Y': out += QString::number(m_date.year()); break;
        case u'y': out += pad(m_date.year() % 100, 2, noPad); break;
        case u'm': out += pad(m_date.month(), 2, noPad); break;
        case u'd': out += pad(m_date.day(), 2, noPad); break;
        case u'H': out += pad(m_time.hour(), 2, noPad); break;
        case u'I': out += pad(hour12, 2, noPad); break;
        case u'M': out += pad(m_time.minute(), 2, noPad); break;
        case u'S': out += pad(m_time.second(), 2, noPad); break;
        // Three digits wide, so 1 February gives 032.
        case u'j': out += pad(m_date.dayOfYear(), 3, noPad); break;
        case u'p': out += m_time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        case u'a': out += c.dayName(m_date.dayOfWeek(), QLocale::ShortFormat); break;
        case u'A': out += c.dayName(m_date.dayOfWeek(), QLocale::LongFormat); break;
        case u'b': out += c.monthName(m_date.month(), QLocale::ShortFormat); break;
        case u'B': out += c.monthName(m_date.month(), QLocale::LongFormat); break;
        case u'w': out += QString::number(m_date.dayOfWeek() % 7); break;
        // The combined forms call Format again with a pattern made only of simple specifiers, so
        // the recursion ends after one level.
        case u'x': out += Format(QStringLiteral("%m/%d/%y")); break;
        case u'X': out += Format(QStringLiteral("%H:%M:%S")); break;
        case u'c': out += Format(QStringLiteral("%m/%d/%y %H:%M:%S")); break;
        case u'%': out += u'%'; break;
        default: // unknown: kept as written
            out += u'%';
            // The # was consumed above and has to be put back for the text to come out unchanged.
            if (noPad)
                out += u'#';
            out += spec;
            break;
        }
    }
    return out;
}

QString COleDateTime::Format(unsigned long /*dwFlags*/) const
{
    if (m_status != valid)
        return QString();
    const QLocale loc = QLocale::system();
    QString text = loc.toString(m_date, QLocale::ShortFormat);
    // Midnight counts as a date without a time, so only the date is shown.
    if (m_time != QTime(0, 0, 0))
        text += u' ' + loc.toString(m_time, timeFormatWithoutZone(loc));
    return text;
}

QString COleDateTime::ToStorage() const
{
    if (m_status != valid)
        return QString();
    int year = 0, month = 0, day = 0;
    m_date.getDate(&year, &month, &day);
    char buf[32];
    // The digit writer below would keep just the last four digits of a larger year, so such years
    // go through snprintf.
    if (year < 0 || year > 9999) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, m_time.hour(),
                      m_time.minute(), m_time.second());
        return QString::fromLatin1(buf);
    }
    // Written digit by digit: rows are written by the thousand, and this is
    // a good part of a small row's cost through the formatter.
    char* p = buf;
    // Fills its field from the right and then moves p past it: put(7, 2) writes 7, then 0 before
    // it.
    const auto put = [&p](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            p[i] = char('0' + value % 10);
        p += digits;
    };
    put(year, 4);
    *p++ = '-';
    put(month, 2);
    *p++ = '-';
    put(day, 2);
    *p++ = ' ';
    put(m_time.hour(), 2);
    *p++ = ':';
    put(m_time.minute(), 2);
    *p++ = ':';
    put(m_time.second(), 2);
    // No terminator was written, so the length is passed: 19 characters.
    return QString::fromLatin1(buf, p - buf);
}

COleDateTime COleDateTime::FromStorage(const QString& text)
{
    COleDateTime result;
    // A default object would be valid, so the result is made invalid before parsing can fail.
    result.m_date = QDate();
    result.m_time = QTime();
    result.m_status = invalid;

    datetime_detail::DateParts t;
    if (!datetime_detail::ParseDateText(text.utf16(), text.size(), t))
        return result;
    // The parser checks only the form. "2023-02-30" gets this far and is refused here; a text
    // without a time becomes midnight.
    result.SetDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
    return result;
}

QDateTime COleDateTime::ToQDateTime() const
{
    if (m_status != valid)
        return QDateTime();
    // The result is in local time, Qt's default for this constructor.
    return QDateTime(m_date, m_time);
}

bool COleDateTime::operator==(const COleDateTime& o) const
{
    if (m_status != o.m_status)
        return false;
    // Equal statuses other than valid make the objects equal without comparing their parts.
    if (m_status != valid)
        return true;
    return m_date == o.m_date && m_time == o.m_time;
}

// When neither side is valid the answer is false both ways, which keeps the order usable for
// sorting.
bool COleDateTime::operator<(const COleDateTime& o) const
{
    // Dates without a value sort before every valid date.
    if (m_status != valid || o.m_status != valid)
        return m_status == valid ? false : o.m_status == valid;
    if (m_date != o.m_date)
        return m_date < o.m_date;
    return m_time < o.m_time;
}
