#include "platform/files/regular_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

bool IsRegularFile(const QString& path)
{
    if (path.isEmpty()) return false;
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

RegularFile::RegularFile(const QString& path)
{
    m_error = Error::NotFound;
    // Look first, so that nothing but a regular file is ever opened (opening
    // some devices does something), then look again at what was opened.
    // O_NONBLOCK: should a FIFO have been put in the file's place meanwhile,
    // the open returns at once instead of waiting for a writer.
    if (!IsRegularFile(path)) return;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_error = errno == ENOENT || errno == ENOTDIR || errno == ENXIO ? Error::NotFound : Error::Unreadable;
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    // Reads of a regular file block as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        m_error = Error::Unreadable;
        return;
    }
    m_fd = fd;
    m_size = st.st_size;
    m_error = Error::None;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

std::optional<QByteArray> ReadRegularFileHead(const QString& path, qint64 nMaxBytes)
{
    const RegularFile file(path);
    if (!file.isOpen()) return std::nullopt;
    QByteArray bytes(qsizetype(std::clamp<qint64>(file.size(), 0, std::max<qint64>(nMaxBytes, 0))), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.fd(), bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break; // the file got shorter meanwhile
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace files
