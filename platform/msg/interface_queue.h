#pragma once
// The queue of work that other threads (and posts) hand to the interface
// thread. Private to the message layer.

#include <cstddef>
#include <functional>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>

namespace msgdetail {

// A piece of work for the interface thread, held in place: a worker hands
// over several of them for every item of a long run, and a heap block made
// on one thread and freed on another costs both threads more than the work
// itself. Move-only; what it holds must fit its few words.
class Task {
public:
    static constexpr std::size_t kInlineBytes = 64;

    Task() = default;
    template <class F, class T = std::decay_t<F>, class = std::enable_if_t<!std::is_same_v<T, Task>>>
    Task(F&& f) // NOLINT: a callable is a task
    {
        static_assert(sizeof(T) <= kInlineBytes && alignof(T) <= alignof(std::max_align_t),
                      "a task holds a few words");
        static_assert(std::is_nothrow_move_constructible_v<T>, "a task moves without throwing");
        ::new (static_cast<void*>(m_storage)) T(std::forward<F>(f));
        m_pOps = &kOps<T>;
    }
    Task(Task&& other) noexcept { TakeFrom(other); }
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            reset();
            TakeFrom(other);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    explicit operator bool() const { return m_pOps != nullptr; }
    void operator()() { m_pOps->call(m_storage); }
    // Destroys what it holds, unrun when it has not run.
    void reset()
    {
        if (const Ops* pOps = std::exchange(m_pOps, nullptr))
            pOps->destroy(m_storage);
    }

private:
    struct Ops {
        void (*call)(void*);
        void (*move)(void* from, void* to);
        void (*destroy)(void*);
    };
    template <class T>
    static constexpr Ops kOps{
        [](void* p) { (*static_cast<T*>(p))(); },
        [](void* from, void* to) {
            ::new (to) T(std::move(*static_cast<T*>(from)));
            static_cast<T*>(from)->~T();
        },
        [](void* p) { static_cast<T*>(p)->~T(); },
    };
    void TakeFrom(Task& other) noexcept
    {
        if (other.m_pOps) {
            other.m_pOps->move(other.m_storage, m_storage);
            m_pOps = std::exchange(other.m_pOps, nullptr);
        }
    }

    alignas(std::max_align_t) unsigned char m_storage[kInlineBytes];
    const Ops* m_pOps = nullptr;
};

// True on the thread that answers messages: the application object's thread
// while one exists, otherwise the process's first thread.
bool OnInterfaceThread();

// On the interface thread, with an application object: makes sure the
// queue's receiver exists. Harmless anywhere else.
void EnsureInterfaceQueue();

// Queues task to run on the interface thread, after everything queued
// before it. Returns false, leaving task unrun, when there is no
// application to run it. A queued task that never runs (the application is
// destroyed first) is destroyed unrun, so whatever it captured is released.
//
// bSenderWaits: a thread is blocked until the task has run and will most
// likely queue its next work at once (a worker's send). After such a task
// the interface thread watches the queue a little longer before it goes
// back to its event loop, so a run of sends is answered without one event
// loop round per send.
bool QueueOnInterface(Task task, bool bSenderWaits = false);

// How many tasks wait for the interface thread now: for tests that must act
// while a worker's send is known to wait in the queue.
std::size_t WaitingTaskCount();

// The interface thread's event loop had a turn now (a drain starts, or a
// handler let it handle what was waiting), and whether its next turn is
// due: it is when the last one is a few milliseconds ago. Interface thread
// only.
void NoteEventLoopTurn();
bool EventLoopTurnDue();

// Takes the lock, trying a little while before sleeping on it: the message
// layer's locks are held for a few instructions, and a thread put to sleep
// on a lock costs both threads a system call to wake it.
void LockBriefly(std::unique_lock<std::mutex>& lock);

// Busy-waits until ready() is true or about `micros` microseconds have
// passed, whichever is first; returns ready(). For hand-offs between two
// threads that are both awake, where sleeping and being woken would cost
// more than the wait itself. Without a second processor it does not wait.
bool SpinBriefly(const std::function<bool()>& ready, int micros);

} // namespace msgdetail
