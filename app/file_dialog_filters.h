#pragma once
// The filter text of the program's file dialogs, "name|pattern|name|pattern||"
// (patterns separated by ";", "*.*" meaning every file), as Qt name filters.

#include <QString>
#include <QStringList>

QStringList NameFiltersFromText(const QString& strFilter);
