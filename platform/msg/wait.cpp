// Waiting on the interface thread without stopping the answers.
//
// A worker that sends blocks until the interface thread answers, so the
// interface thread must keep serving while it waits for that worker. The
// wait runs the thread's events one batch at a time: every served message
// wakes it, and a short timer wakes it to notice a condition that changed
// without a message (a worker that simply ended). Between wake-ups the
// thread sleeps in the event dispatcher.
//
// The events are processed one batch at a time instead of in a nested
// exec(), because a request to quit the application ends every running
// exec() at once; the wait must still run until its condition holds.

#include "platform/msg/wnd.h"

#include "platform/msg/interface_queue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

constexpr int kRecheckMs = 5;

bool PollWithoutEvents(const std::function<bool()>& done, const QDeadlineTimer& deadline)
{
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

bool WaitWhileServing(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                  : QDeadlineTimer(timeoutMs);
    if (done())
        return true;
    if (!msgdetail::OnInterfaceThread() || !QCoreApplication::instance())
        return PollWithoutEvents(done, deadline);

    msgdetail::EnsureInterfaceQueue();
    QEventLoop loop;
    QTimer recheck; // connected to nothing: its ticks only wake the dispatcher
    recheck.setInterval(kRecheckMs);
    recheck.start();
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ServeWaitingEvents()
{
    if (!QCoreApplication::instance() || !msgdetail::OnInterfaceThread() || !msgdetail::EventLoopTurnDue())
        return;
    msgdetail::NoteEventLoopTurn();
    QCoreApplication::processEvents();
}
