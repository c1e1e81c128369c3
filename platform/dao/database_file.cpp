#include "platform/dao/database_file.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The side files SQLite keeps next to a database.
const char* const kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// SQLite's lock bytes in every database file: the pending byte, the
// reserved byte and the 510 bytes of shared locks after it. Any open
// connection that holds the file (exclusively, or in write-ahead mode at
// all) keeps a lock somewhere in this range.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kLockBytes = 512;

std::mutex g_openFilesMutex;
std::multiset<std::pair<dev_t, ino_t>> g_openFiles;

bool OpenInThisProcess(const struct stat& st)
{
    const std::lock_guard<std::mutex> lock(g_openFilesMutex);
    return g_openFiles.count({st.st_dev, st.st_ino}) > 0;
}

// Another process's lock on the file's lock bytes. Only for files this
// process does not hold: closing the probe's descriptor drops every lock
// the process has on the file.
bool LockedByAnotherProcess(const QByteArray& path)
{
    // O_NONBLOCK: should a FIFO have taken the file's place, the open
    // returns at once instead of waiting for a writer.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kPendingByte;
    probe.l_len = kLockBytes;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

bool Fail(QString* pError, const QString& text)
{
    if (pError)
        *pError = text;
    return false;
}

} // namespace

namespace dao_detail {

void NoteFileOpened(dev_t dev, ino_t ino)
{
    const std::lock_guard<std::mutex> lock(g_openFilesMutex);
    g_openFiles.insert({dev, ino});
}

void NoteFileClosed(dev_t dev, ino_t ino)
{
    const std::lock_guard<std::mutex> lock(g_openFilesMutex);
    const auto it = g_openFiles.find({dev, ino});
    if (it != g_openFiles.end())
        g_openFiles.erase(it);
}

} // namespace dao_detail

bool IsDatabaseFileInUse(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // Only a regular file can be a catalogue in use.
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return OpenInThisProcess(st) || LockedByAnotherProcess(native);
}

bool WriteDatabaseFile(const QString& path, const QByteArray& bytes, QString* pError)
{
    // A link is followed, as the engine follows it to find the side files.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray native = QFile::encodeName(target);

    // The new bytes first go to a file of their own beside the target.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = native + ".new-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Fail(pError, qt_error_string(errno));
    struct stat old;
    if (::stat(native.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777); // a replaced file keeps who may use it
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.constData());
        return Fail(pError, qt_error_string(written ? errno : writeErrno));
    }

    if (IsDatabaseFileInUse(target)) {
        ::unlink(temp.constData());
        return Fail(pError, QStringLiteral("'%1' is open; it cannot be replaced.").arg(target));
    }
    for (const char* suffix : kSideSuffixes) {
        const QByteArray side = native + suffix;
        if (::unlink(side.constData()) != 0 && errno != ENOENT) {
            const QString reason = qt_error_string(errno);
            ::unlink(temp.constData());
            return Fail(pError, QStringLiteral("%1: %2").arg(QFile::decodeName(side), reason));
        }
    }
    if (::rename(temp.constData(), native.constData()) != 0) {
        const QString reason = qt_error_string(errno);
        ::unlink(temp.constData());
        return Fail(pError, reason);
    }
    return true;
}
