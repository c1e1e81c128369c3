#pragma once
// Private messages between the program's windows.
//
// Every window that takes part derives from CWnd (beside its Qt base class)
// and answers in WindowProc. A message is either sent (the sender waits for
// the LRESULT) or posted (queued, no answer). All answering happens on the
// user-interface thread:
//   - a send from the interface thread calls WindowProc at once;
//   - a send from a worker thread blocks the worker until the interface
//     thread has answered;
//   - a post from any thread is delivered later by the interface thread's
//     event loop, and dropped when the window is gone by then.
// The interface thread must never block on a worker with a plain join: it
// waits with WaitWhileServing, which keeps answering the worker's sends.
// Windows are made and destroyed on the interface thread. A window destroyed
// before a message reaches it is never called: a send answers 0, a post is
// dropped, even when a new window has taken its address meanwhile.

#include "platform/cmd/cmd_target.h"
#include "platform/core/wintypes.h"

#include <cstdint>
#include <functional>
#include <vector>

// A window is also a command target (platform/cmd/cmd_target.h): its
// command handlers live in the tables it fills in its constructor.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The window's answer; the default answers 0 to everything.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
};

// Null-safe forms: a null or destroyed window answers 0 / refuses the post.
LRESULT SendMessageTo(CWnd* pWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessageTo(CWnd* pWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// A worker's posts held back to travel with its next send. They arrive as
// the same posts made one by one would: in the order made, each before the
// send and after anything the worker queued before it, a post to a window
// gone by then dropped. A worker that posts a few progress messages around
// every one of a long run of sends hands the interface thread one piece of
// work per send instead of several. Flush before the worker waits on
// anything but its send, so that what it posted is shown meanwhile; the
// destructor flushes what is left. On the interface thread a post goes at
// once. One thread's own: never shared between threads.
class CPostBatch {
public:
    CPostBatch() = default;
    ~CPostBatch() { Flush(); }
    CPostBatch(const CPostBatch&) = delete;
    CPostBatch& operator=(const CPostBatch&) = delete;

    // As PostMessageTo; FALSE when the window is null or gone already.
    BOOL Post(CWnd* pWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The posts held, then the send, as SendMessageTo.
    LRESULT Send(CWnd* pWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the posts held now.
    void Flush();

    struct Held {
        CWnd* pWnd;
        std::uint64_t serial;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

private:
    std::vector<Held> m_held;
};

// On the interface thread: runs a local event loop until done() is true (or
// timeoutMs passes, when >= 0), answering sends and posts meanwhile. Returns
// done(). On any other thread it just polls done().
bool WaitWhileServing(const std::function<bool()>& done, int timeoutMs = -1);

// On the interface thread, in a handler that answers one of a long run of
// a worker's sends (one per file): lets the event loop handle what is
// waiting (repaints, input such as a cancel button) when it has not had a
// turn for a few milliseconds, else returns at once. Between items, so a
// cancel is seen by the worker right after the item in hand; at a bounded
// rate, so a run of small items is not paced by the event loop.
void ServeWaitingEvents();

// True on the thread that answers messages (the thread of the application object).
bool IsInterfaceThread();
