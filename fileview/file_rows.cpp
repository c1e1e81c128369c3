/*
 * Builds a row's path and column texts and orders two rows by a column, keeping no state between
 * calls.
 */
#include "fileview/file_rows.h"

#include <QDateTime>

QString RowPath(const FileRow& row)
{
    return row.m_strFolder + row.m_strName;
}

QString FileSizeText(qint64 nSize)
{
    return QString::number(nSize);
}

QString FileTimeText(qint64 nLastWrite)
{
    // Nanoseconds become the milliseconds Qt takes; the division drops the rest.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(nLastWrite / 1000000).toLocalTime();
    const QDate date = time.date();
    const int nHour = time.time().hour();
    const int nHour12 = nHour % 12 == 0 ? 12 : nHour % 12;
    return QString::asprintf("%d/%02d/%02d (%d:%02d%c)", date.month(), date.day(), date.year() % 100, nHour12,
                             time.time().minute(), nHour < 12 ? 'a' : 'p');
}

int CompareFileRows(const FileRow& a, const FileRow& b, int nColumn)
{
    switch (nColumn) {
    // Compared, not subtracted: a 64-bit difference may not fit the int returned.
    case FILE_COLUMN_SIZE: return a.m_dwSize < b.m_dwSize ? -1 : (a.m_dwSize > b.m_dwSize ? 1 : 0);
    case FILE_COLUMN_DATE:
        return a.m_ftLastWrite < b.m_ftLastWrite ? -1 : (a.m_ftLastWrite > b.m_ftLastWrite ? 1 : 0);
    // A column number outside the enum sorts by name too.
    default: return a.m_strName.compare(b.m_strName, Qt::CaseInsensitive);
    }
}
