#pragma once
// The file types of the program's file dialogs as Qt name filters
// ("名前 (*.JPG *.BMP)"), made from the program's filter texts
// ("name|pattern|name|pattern||", patterns separated by ";") or from one
// name and its pattern list, and read back into the pattern lists that
// MatchExtensionFilter takes.
//
// Patterns match names whatever their case. "*.*" means every file, names
// without a dot included: in a name filter it is written "*".

#include <QString>
#include <QStringList>

// One name filter: the name, a blank and the patterns in parentheses.
QString QtNameFilter(const QString& strName, const QString& strPattern);

// The name filters of a filter text; an empty name ends it.
QStringList NameFiltersFromText(const QString& strFilter);

// The patterns of a name filter, each followed by ";" ("*.JPG;*.BMP;"); ""
// when it takes every file.
QString FilterPatternOf(const QString& strNameFilter);
