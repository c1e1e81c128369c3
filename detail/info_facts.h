#pragma once
// The rows of the detail window's information tab: the general facts of
// the record's file and the facts of its kind, as texts column by column.
// Everything is read from the file on disk each time; a fact that cannot
// be read (an unreadable picture, a sound the device cannot open, a wave
// file whose format chunk cannot be found, a program without version
// information) leaves its column empty, or the play time "-- : -- : --".

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct DetailRecord;

// The kinds of the information tab: the record's Type, except -4 for a
// program record whose extension is not "EXE" (a shortcut).
constexpr int INFO_KIND_SHORTCUT = -4;
int InfoKindOf(const DetailRecord& record);

// The general row of the file at strPath: name, place, size, the three
// times, read-only, archive, hidden and system. Empty when the file does
// not exist.
QStringList GeneralRowValues(const QString& strName, const QString& strPath);

// The kind row, as many values as the kind has columns.
QStringList KindRowValues(int nKind, const DetailRecord& record, const QString& strPath);

// A program's target system from its file-OS value; "" for a value with
// no name.
QString TargetOSText(quint32 nFileOS);
