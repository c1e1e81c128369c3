#pragma once
// The queue of work that other threads (and posts) hand to the interface
// thread. Private to the message layer.

#include <functional>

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
bool QueueOnInterface(std::function<void()> task);

} // namespace msgdetail
