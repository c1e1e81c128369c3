// The queue of work for the interface thread.
//
// Invariant: every task queued is either run on the interface thread, in
// the order queued, or destroyed unrun; and while tasks wait in the queue,
// either a wake-up event for the receiver is in Qt's event queue or the
// interface thread is inside Drain and will look at the queue again before
// it leaves. Both facts are decided under the one mutex, together with the
// receiver's pointer: a thread queuing either finds a receiver that is
// still alive, or finds none and gives up.
//
// The tasks live in our own queue instead of one Qt event each, so that the
// interface thread can take a run of them in one go: one wake-up event
// starts a drain, which runs whatever is queued. After a task whose sender
// waits for it (a worker's send), the drain watches the queue a little
// longer, so that the worker's next messages are answered at once instead
// of after a full event-loop round each. A drain never lasts longer than a
// short budget: then it hands back to the event loop (painting, input,
// timers, other windows) and goes on from a fresh wake-up event.
//
// The receiver lives on the application's thread as a child of the
// application object, so it dies with it. Work still queued when it dies
// is destroyed unrun, which releases any worker waiting for it.

#include "platform/msg/interface_queue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace msgdetail {
namespace {

using Clock = std::chrono::steady_clock;

// Handlers that serve the event loop themselves (ServeWaitingEvents) do so
// when its last turn is this long ago; a drain hands back to the event loop
// after twice that in any case. Either way the interface thread keeps
// painting and answering input during a long run of sends.
constexpr auto kEventLoopTurnEvery = std::chrono::milliseconds(8);
constexpr auto kDrainBudget = 2 * kEventLoopTurnEvery;
// How long a drain waits for more work after a task whose sender waited
// for it; the first part of it busy.
constexpr int kLingerMicros = 300;
constexpr int kLingerSpinMicros = 100;

QEvent::Type WakeEventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Interface thread only.
Clock::time_point g_lastEventLoopTurn;

struct QueuedTask {
    Task run;
    bool bSenderWaits = false;
};

class Receiver;

struct QueueState {
    std::mutex mutex;
    Receiver* receiver = nullptr;
    // Written under the mutex with the receiver; read without it.
    std::atomic<Qt::HANDLE> interfaceThread{nullptr};
    std::deque<QueuedTask> tasks;
    bool bWakePosted = false; // a wake-up event is in Qt's queue
    bool bLingering = false;  // a drain waits for more work
    std::condition_variable arrived;
    // Counts the tasks queued, moved on after the queuing thread has let go
    // of the mutex: a drain that spins watches it, and finds the mutex free
    // when it changes.
    std::atomic<unsigned> nQueuedEver{0};
};

// Never destroyed: windows that outlive static destruction still find it.
QueueState& State()
{
    static QueueState* state = new QueueState;
    return *state;
}

// Under the mutex: asks the event loop for a drain unless one is asked for.
void PostWakeLocked(QueueState& state);

// The next task, or nothing. When the queue is empty and lingerUntil lies
// ahead, waits for work until then.
std::optional<QueuedTask> TakeTask(Clock::time_point lingerUntil)
{
    QueueState& state = State();
    std::unique_lock lock(state.mutex, std::defer_lock);
    LockBriefly(lock);
    if (state.tasks.empty()) {
        if (!state.receiver || Clock::now() >= lingerUntil)
            return std::nullopt;
        state.bLingering = true;
        const unsigned nSeen = state.nQueuedEver.load(std::memory_order_relaxed);
        lock.unlock();
        const auto spinFor = std::chrono::duration_cast<std::chrono::microseconds>(lingerUntil - Clock::now());
        SpinBriefly([&] { return state.nQueuedEver.load(std::memory_order_relaxed) != nSeen; },
                    std::min(int(spinFor.count()), kLingerSpinMicros));
        LockBriefly(lock);
        state.arrived.wait_until(lock, lingerUntil, [&] { return !state.tasks.empty() || !state.receiver; });
        state.bLingering = false;
        if (state.tasks.empty())
            return std::nullopt;
    }
    QueuedTask task = std::move(state.tasks.front());
    state.tasks.pop_front();
    return task;
}

// Runs the queued tasks, one after the other, until the queue is empty (and
// stays empty a little while after a waiting sender's task) or the budget
// is spent. Re-entrant: a task that runs an event loop may drain in turn.
void Drain()
{
    QueueState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.bWakePosted = false;
    }
    NoteEventLoopTurn();
    const Clock::time_point start = Clock::now();
    Clock::time_point lingerUntil = start;
    while (Clock::now() - start < kDrainBudget) {
        std::optional<QueuedTask> task = TakeTask(lingerUntil);
        if (!task)
            return;
        task->run();
        const bool bSenderWaits = task->bSenderWaits;
        task.reset(); // what it captured goes now, not at the next task
        if (bSenderWaits)
            lingerUntil = Clock::now() + std::chrono::microseconds(kLingerMicros);
    }
    // Out of time: the rest after the event loop has had its turn.
    std::lock_guard lock(state.mutex);
    if (!state.tasks.empty())
        PostWakeLocked(state);
}

class WakeEvent : public QEvent {
public:
    WakeEvent() : QEvent(WakeEventType()) {}
};

class Receiver : public QObject {
public:
    explicit Receiver(QObject* app) : QObject(app)
    {
        std::lock_guard lock(State().mutex);
        State().receiver = this;
        State().interfaceThread = QThread::currentThreadId();
    }
    ~Receiver() override
    {
        std::deque<QueuedTask> dropped;
        {
            std::lock_guard lock(State().mutex);
            if (State().receiver == this) {
                State().receiver = nullptr;
                State().interfaceThread = nullptr;
                dropped.swap(State().tasks);
                State().bWakePosted = false;
            }
        }
        State().arrived.notify_all();
        QCoreApplication::removePostedEvents(this);
        // Nothing can be queued to us any more. Each dropped send releases
        // its waiting worker with 0 as it is destroyed, outside the lock.
        dropped.clear();
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == WakeEventType()) {
            Drain();
            return true;
        }
        return QObject::event(e);
    }
};

void PostWakeLocked(QueueState& state)
{
    if (state.bWakePosted || !state.receiver)
        return;
    state.bWakePosted = true;
    QCoreApplication::postEvent(state.receiver, new WakeEvent);
}

bool IsProcessFirstThread()
{
    return gettid() == getpid();
}

void CreateReceiver(QCoreApplication* app)
{
    {
        std::lock_guard lock(State().mutex);
        if (State().receiver)
            return;
    }
    new Receiver(app);
}

// Runs as the application object is made, on its thread.
void CreateQueueWithApplication()
{
    CreateReceiver(QCoreApplication::instance());
}

bool HasSecondProcessor()
{
    static const bool has = std::thread::hardware_concurrency() > 1;
    return has;
}

void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(CreateQueueWithApplication)

bool OnInterfaceThread()
{
    const Qt::HANDLE interfaceThread = State().interfaceThread.load(std::memory_order_acquire);
    if (interfaceThread)
        return QThread::currentThreadId() == interfaceThread;
    return IsProcessFirstThread();
}

void EnsureInterfaceQueue()
{
    {
        std::lock_guard lock(State().mutex);
        if (State().receiver)
            return;
    }
    // Normally the receiver was made with the application. Otherwise only
    // the application's own thread (the first one, in this program) may
    // look at the application object: it is the one thread that cannot
    // race with its destruction.
    if (!IsProcessFirstThread())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        CreateReceiver(app);
}

bool QueueOnInterface(Task task, bool bSenderWaits)
{
    QueueState& state = State();
    bool bQueued = false;
    bool bLingering = false;
    {
        std::unique_lock lock(state.mutex, std::defer_lock);
        LockBriefly(lock);
        if (state.receiver) {
            bQueued = true;
            state.tasks.push_back(QueuedTask{std::move(task), bSenderWaits});
            bLingering = state.bLingering;
            if (!bLingering)
                PostWakeLocked(state);
        }
    }
    if (bQueued)
        state.nQueuedEver.fetch_add(1, std::memory_order_relaxed);
    if (!bQueued) {
        // No receiver: the task is dropped outside the lock, since
        // destroying it may wake a waiting thread.
        task.reset();
        return false;
    }
    if (bLingering)
        state.arrived.notify_one();
    return true;
}

std::size_t WaitingTaskCount()
{
    QueueState& state = State();
    std::unique_lock lock(state.mutex, std::defer_lock);
    LockBriefly(lock);
    return state.tasks.size();
}

void NoteEventLoopTurn()
{
    g_lastEventLoopTurn = Clock::now();
}

bool EventLoopTurnDue()
{
    return Clock::now() - g_lastEventLoopTurn >= kEventLoopTurnEvery;
}

void LockBriefly(std::unique_lock<std::mutex>& lock)
{
    if (HasSecondProcessor()) {
        for (int i = 0; i < 256; ++i) {
            if (lock.try_lock())
                return;
            CpuRelax();
        }
    }
    lock.lock();
}

bool SpinBriefly(const std::function<bool()>& ready, int micros)
{
    if (ready())
        return true;
    if (micros <= 0 || !HasSecondProcessor())
        return false;
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(micros);
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            CpuRelax();
            if (ready())
                return true;
        }
        if (Clock::now() >= until)
            return ready();
    }
}

} // namespace msgdetail
