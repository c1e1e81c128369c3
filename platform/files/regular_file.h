#pragma once
// Pictures, sounds and videos are read only from regular files. Anything
// else with such a name is refused before it is read: opening a FIFO for
// reading waits for a writer that may never come, and a device may never
// end.
//
// IsRegularFile only looks (for readers that hand a path to a library that
// opens it itself). RegularFile opens without ever waiting and then checks
// what it opened, so nothing swapped in between the look and the open can
// make it block.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace files {

// True when `path` names a regular file, symbolic links followed. Opens
// nothing.
bool IsRegularFile(const QString& path);

// A regular file open for reading, closed with the object.
class RegularFile {
public:
    enum class Error {
        None,
        NotFound,   // no such file, or not a regular file
        Unreadable, // a regular file that cannot be opened for reading
    };

    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    Error error() const { return m_error; }
    // The file descriptor (blocking reads), -1 when not open.
    int fd() const { return m_fd; }
    // The size when opened.
    qint64 size() const { return m_size; }

private:
    int m_fd = -1;
    qint64 m_size = 0;
    Error m_error = Error::None;
};

// At most nMaxBytes from the start of the regular file `path` (all of a
// smaller file); nothing when it is no regular file or cannot be read.
std::optional<QByteArray> ReadRegularFileHead(const QString& path, qint64 nMaxBytes);

} // namespace files
