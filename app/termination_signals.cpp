/*
 * Turns a signal, which may interrupt the program anywhere, into an ordinary call on the interface
 * thread: OnSignal writes one byte into a socket pair, the notifier wakes the event loop, and
 * OnPipeReadable passes each byte to g_onSignal. Installing builds this channel before it hooks
 * the signals; removing restores the old actions before it closes the channel.
 */
#include "app/termination_signals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_fdPipe[2] = {-1, -1}; // [0] read by the interface thread, [1] written by the handler
struct sigaction g_oldActions[std::size(kSignals)];
bool g_bInstalled = false;
std::function<void(int)> g_onSignal;
QPointer<QSocketNotifier> g_pNotifier;

void OnSignal(int nSignal)
{
    // The interrupted code may be about to read errno, which write can change.
    const int nSavedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(nSignal);
    // Nothing else is safe here; a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t n = ::write(g_fdPipe[1], &byte, 1);
    errno = nSavedErrno;
}

void OnPipeReadable()
{
    unsigned char buffer[16];
    // Bytes beyond 16 stay queued and make the notifier fire again; a failed read gives -1 and
    // skips the loop.
    const ssize_t n = ::read(g_fdPipe[0], buffer, sizeof buffer);
    for (ssize_t i = 0; i < n; ++i) {
        if (g_onSignal)
            g_onSignal(buffer[i]);
    }
}

} // namespace

bool InstallTerminationHandler(std::function<void(int nSignal)> onSignal)
{
    g_onSignal = std::move(onSignal);
    if (g_bInstalled)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fdPipe) != 0)
        return false;
    // A blocking write could stall the very thread that has to empty the socket.
    for (int fd : g_fdPipe)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    g_pNotifier = new QSocketNotifier(g_fdPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(g_pNotifier, &QSocketNotifier::activated, g_pNotifier, [] { OnPipeReadable(); });

    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &g_oldActions[i]);
    g_bInstalled = true;
    return true;
}

void RemoveTerminationHandler()
{
    if (!g_bInstalled)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_oldActions[i], nullptr);
    // Null if the application object has already deleted its child; otherwise the notifier must
    // stop before its descriptor closes.
    delete g_pNotifier.data();
    for (int& fd : g_fdPipe) {
        ::close(fd);
        fd = -1;
    }
    g_onSignal = nullptr;
    g_bInstalled = false;
}
