// The receiver of queued work lives on the application's thread as a child
// of the application object, so it dies with it. Its pointer is guarded by a
// mutex: a worker either queues to a receiver that is still alive, or finds
// none and gives up. Work still queued when the receiver dies is destroyed
// unrun, which releases any worker waiting for it.

#include "platform/msg/interface_queue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <atomic>
#include <mutex>
#include <unistd.h>

namespace msgdetail {
namespace {

QEvent::Type TaskEventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

class TaskEvent : public QEvent {
public:
    explicit TaskEvent(std::function<void()> task)
        : QEvent(TaskEventType()), m_task(std::move(task)) {}
    void Run() { m_task(); }

private:
    std::function<void()> m_task;
};

class Receiver;

// Qt's event queue already orders the hand-off from a posting thread to the
// interface thread; this release/acquire pair states that ordering in the
// language's own terms, where race checkers that cannot see inside Qt find
// it too.
std::atomic<unsigned> g_handOvers{0};

struct QueueState {
    std::mutex mutex;
    Receiver* receiver = nullptr;
    Qt::HANDLE interfaceThread = nullptr;
};

// Never destroyed: windows that outlive static destruction still find it.
QueueState& State()
{
    static QueueState* state = new QueueState;
    return *state;
}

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
        {
            std::lock_guard lock(State().mutex);
            if (State().receiver == this) {
                State().receiver = nullptr;
                State().interfaceThread = nullptr;
            }
        }
        // Nothing can be queued to us any more. Drop what is still queued
        // here rather than leave it to the base class: each dropped send
        // releases its waiting worker with 0.
        QCoreApplication::removePostedEvents(this);
    }

protected:
    bool event(QEvent* e) override
    {
        g_handOvers.load(std::memory_order_acquire);
        if (e->type() == TaskEventType()) {
            static_cast<TaskEvent*>(e)->Run();
            return true;
        }
        return QObject::event(e);
    }
};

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

} // namespace

Q_COREAPP_STARTUP_FUNCTION(CreateQueueWithApplication)

bool OnInterfaceThread()
{
    Qt::HANDLE interfaceThread;
    {
        std::lock_guard lock(State().mutex);
        interfaceThread = State().interfaceThread;
    }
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

bool QueueOnInterface(std::function<void()> task)
{
    auto* event = new TaskEvent(std::move(task));
    g_handOvers.fetch_add(1, std::memory_order_release);
    {
        std::lock_guard lock(State().mutex);
        if (State().receiver) {
            QCoreApplication::postEvent(State().receiver, event);
            return true;
        }
    }
    // No receiver: the task is dropped outside the lock, since destroying it
    // may wake a waiting thread.
    delete event;
    return false;
}

} // namespace msgdetail
