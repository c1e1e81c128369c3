#pragma once
// File names, extensions and the match of a name against a file-type filter.
// Paths use "/" as the separator; an extension belongs to the file name only,
// never to a folder on the way to it.

#include "platform/core/wintypes.h"

#include <QString>

// The text after the last "/" (the whole path when it has none).
QString GetFileName(const QString& strPath);

// The text after the last "." of the file name, with the dot in front when
// bDot is TRUE; "" when the file name has no dot.
QString GetExtension(const QString& strPath, BOOL bDot);

// TRUE when the file name fits the filter. The filter is a list of patterns
// separated by ";" ("*.JPG;*.BMP;", or a combo text such as
// "Pictures (*.JPG;*.BMP;"); a pattern "*.EXT" accepts names whose extension
// is EXT, ignoring case, and "*.*" accepts every name, dotless ones too. An
// empty filter accepts every name.
BOOL MatchExtensionFilter(QString strName, QString strFilter);
