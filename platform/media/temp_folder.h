#pragma once
// The program's private folder for temporary files (a captured video frame,
// for one). The process's current folder is never used for them.

#include <QString>

namespace media {

// The folder, made on first use and removed when the process ends.
QString TempFolder();

// Where a temporary file of that name lives: a relative name is placed in
// TempFolder(); an absolute path is returned unchanged.
QString TempFilePath(const QString& fileName);

} // namespace media
