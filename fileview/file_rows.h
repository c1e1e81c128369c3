#pragma once
// One row of the file list: a file as the listing found it, and the texts
// and order of its columns (name, size, last-modified date).

#include <QString>

struct FileRow {
    QString m_strName;       // file name as found
    qint64 m_dwSize = 0;     // file size, all 64 bits
    qint64 m_ftLastWrite = 0; // last write time, nanoseconds since 1970 (UTC)
    QString m_strFolder;     // the listed folder, ending with "/"
    int m_nIndex = 0;        // the row's index when it was inserted
};

// The full path of a row: its folder and its name.
QString RowPath(const FileRow& row);

// Column texts: the size in decimal; the date as "M/DD/YY (h:MMx)" in local
// time, month without a leading zero, the hour on a 12-hour clock (0 is
// 12) and "a" before noon, "p" from noon on: "1/03/01 (12:05a)".
QString FileSizeText(qint64 nSize);
QString FileTimeText(qint64 nLastWrite);

// The columns of the list.
enum FileColumn { FILE_COLUMN_NAME = 0, FILE_COLUMN_SIZE = 1, FILE_COLUMN_DATE = 2, FILE_COLUMN_COUNT = 3 };

// Ascending order by a column: names without regard to case, sizes and
// times by comparison. Negative, 0 or positive.
int CompareFileRows(const FileRow& a, const FileRow& b, int nColumn);
