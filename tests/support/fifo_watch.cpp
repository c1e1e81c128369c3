/*
 * Makes FIFOs and, while a call runs, polls from a second thread whether something has one open
 * for reading, which also frees a reader blocked in its open.
 */
#include "tests/support/fifo_watch.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testfifo {

bool MakeFifo(const QString& path)
{
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool OpenedForReadingDuring(const QString& fifo, const std::function<void()>& call)
{
    const QByteArray path = QFile::encodeName(fifo);
    std::atomic<bool> done{false};
    std::atomic<bool> opened{false};
    std::thread watch([&] {
        while (!done) {
            // With no reader this fails at once with ENXIO and the loop tries again; without
            // O_NONBLOCK the watcher itself would hang.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    call();
    done = true;
    watch.join();
    return opened;
}

} // namespace testfifo
