#pragma once
// The queue of work that other threads (and posts) hand to the interface
// thread. Private to the message layer.

#include <functional>
#include <mutex>

namespace msgdetail {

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
bool QueueOnInterface(std::function<void()> task, bool bSenderWaits = false);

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
