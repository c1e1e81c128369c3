#pragma once
// A database file as a whole: whether a connection has it open, and writing
// a new one in its place.
//
// While a database is open, and after a crash, SQLite keeps side files next
// to it: "<file>-wal", "<file>-shm" and "<file>-journal". Whatever lies at
// those names when a database is opened is taken for its own and replayed
// into it, so a new file must never meet the side files of an old one.

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// True while a connection, of this process or another, has the file at
// `path` open as a database.
bool IsDatabaseFileInUse(const QString& path);

// Puts `bytes` at `path` as a new database file: written beside it, then
// renamed into place, so a failure never leaves half a file. Just before
// the rename the side files of an earlier database at that path are
// removed. Refused while that path is in use (its side files are then
// alive). False, with the reason in *pError, on failure; whatever was at
// the path is then as it was.
bool WriteDatabaseFile(const QString& path, const QByteArray& bytes, QString* pError = nullptr);

namespace dao_detail {

// The connections of this process note the files they hold, by device and
// inode: a file this process has open must not be probed by opening and
// closing it, which would drop the locks of its connection.
void NoteFileOpened(dev_t dev, ino_t ino);
void NoteFileClosed(dev_t dev, ino_t ino);

} // namespace dao_detail
