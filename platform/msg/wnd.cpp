// Windows, their registry and the two ways to reach them.
//
// Every live window is in a registry with a serial number that is never
// reused. Work queued for a window carries the serial it had when it was
// queued, so a window destroyed meanwhile (even one whose address a new
// window now has) is never called: a post is dropped, a send answers 0.
// Windows are made and destroyed on the interface thread; that is what makes
// "still registered" mean "safe to call" when the work runs there.

#include "platform/msg/wnd.h"

#include "platform/msg/interface_queue.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<const CWnd*, std::uint64_t> serials;
    std::uint64_t nextSerial = 1;
    // Moved on under the mutex whenever a window is registered or leaves.
    std::atomic<std::uint64_t> generation{0};
};

// Never destroyed: a window that outlives static destruction still finds it.
Registry& Windows()
{
    static Registry* registry = new Registry;
    return *registry;
}

// 0 when the window is not alive.
//
// A worker in a long run reaches the same two or three windows thousands of
// times, and the interface thread answers it from the same ones; both
// would queue for the registry's lock at every message. So each thread
// keeps its last few answers, good while no window has come or gone since:
// until then the same address is the same window.
std::uint64_t SerialOf(const CWnd* pWnd)
{
    struct Known {
        const CWnd* pWnd = nullptr;
        std::uint64_t serial = 0;
        std::uint64_t generation = 0;
    };
    constexpr int kKnown = 4;
    thread_local Known known[kKnown];
    thread_local int nNextPlace = 0;
    Registry& windows = Windows();
    const std::uint64_t generation = windows.generation.load(std::memory_order_acquire);
    for (const Known& k : known) {
        if (k.pWnd == pWnd && k.generation == generation)
            return k.serial;
    }
    std::unique_lock lock(windows.mutex, std::defer_lock);
    msgdetail::LockBriefly(lock);
    auto it = windows.serials.find(pWnd);
    const std::uint64_t serial = it == windows.serials.end() ? 0 : it->second;
    const std::uint64_t readAt = windows.generation.load(std::memory_order_relaxed);
    lock.unlock();
    if (serial) {
        known[nNextPlace] = Known{pWnd, serial, readAt};
        nNextPlace = (nNextPlace + 1) % kKnown;
    }
    return serial;
}

// On the interface thread: the window's answer when it is still the window
// the work was queued for, else 0.
LRESULT DeliverIfAlive(CWnd* pWnd, std::uint64_t serial, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (SerialOf(pWnd) != serial)
        return 0;
    return pWnd->WindowProc(message, wParam, lParam);
}

// How long a worker waits busy for its answer before it sleeps: most
// answers (a small file registered, a row read) come sooner, and waking a
// sleeping thread costs more than that.
constexpr int kAnswerSpinMicros = 200;

// A worker's send in flight: the worker waits until Finish. The answer is
// given once; a second Finish (the queued work destroyed after it ran) is
// ignored.
struct PendingSend {
    std::atomic<bool> claimed{false};
    std::atomic<int> done{0};
    LRESULT result = 0;
    // The posts that travel with the send, delivered before it.
    std::vector<CPostBatch::Held> posts;

    void Finish(LRESULT answer)
    {
        if (claimed.exchange(true, std::memory_order_acq_rel))
            return;
        result = answer;
        done.store(1, std::memory_order_release);
        done.notify_all();
    }
    LRESULT Wait()
    {
        msgdetail::SpinBriefly([this] { return done.load(std::memory_order_acquire) != 0; }, kAnswerSpinMicros);
        while (done.load(std::memory_order_acquire) == 0)
            done.wait(0, std::memory_order_acquire);
        return result;
    }
};

// The calling worker's record for its next send. A worker has one send in
// flight at a time, so the record of its last one is used again once the
// queued work has let go of it: a long run of sends makes no new one.
std::shared_ptr<PendingSend> NextPendingSend()
{
    thread_local std::shared_ptr<PendingSend> last;
    if (last && last.use_count() == 1) {
        // The interface thread let go of it: what it wrote happened before.
        std::atomic_thread_fence(std::memory_order_acquire);
        last->claimed.store(false, std::memory_order_relaxed);
        last->done.store(0, std::memory_order_relaxed);
        last->result = 0;
        last->posts.clear();
    } else {
        last = std::make_shared<PendingSend>();
    }
    return last;
}

// The queued part of a worker's send. It answers the worker once: with the
// window's answer when it runs, with 0 when it is destroyed unrun.
class SendTask {
public:
    SendTask(std::shared_ptr<PendingSend> pending, CWnd* pWnd, std::uint64_t serial, UINT message, WPARAM wParam,
             LPARAM lParam)
        : m_pending(std::move(pending)), m_pWnd(pWnd), m_serial(serial), m_message(message), m_wParam(wParam),
          m_lParam(lParam)
    {
    }
    SendTask(SendTask&&) noexcept = default;
    SendTask& operator=(SendTask&&) = delete;
    SendTask(const SendTask&) = delete;
    ~SendTask()
    {
        if (m_pending)
            m_pending->Finish(0);
    }
    void operator()()
    {
        for (const CPostBatch::Held& post : m_pending->posts)
            DeliverIfAlive(post.pWnd, post.serial, post.message, post.wParam, post.lParam);
        m_pending->Finish(DeliverIfAlive(m_pWnd, m_serial, m_message, m_wParam, m_lParam));
    }

private:
    std::shared_ptr<PendingSend> m_pending; // null once moved from
    CWnd* m_pWnd;
    std::uint64_t m_serial;
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

bool QueuePost(CWnd* pWnd, std::uint64_t serial, UINT message, WPARAM wParam, LPARAM lParam)
{
    return msgdetail::QueueOnInterface([pWnd, serial, message, wParam, lParam] {
        DeliverIfAlive(pWnd, serial, message, wParam, lParam);
    });
}

// pPosts: posts to deliver before the send, taken over (the vector is left
// empty) unless the window is gone; null for none.
LRESULT SendFromWorker(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam,
                       std::vector<CPostBatch::Held>* pPosts = nullptr)
{
    const std::uint64_t serial = SerialOf(pWnd);
    if (!serial)
        return 0;
    std::shared_ptr<PendingSend> pending = NextPendingSend();
    PendingSend& answer = *pending;
    if (pPosts)
        answer.posts.swap(*pPosts); // both keep their capacity for the next round
    if (!msgdetail::QueueOnInterface(SendTask(std::move(pending), pWnd, serial, message, wParam, lParam), true))
        return 0;
    return answer.Wait();
}

} // namespace

CWnd::CWnd()
{
    {
        std::lock_guard lock(Windows().mutex);
        Windows().serials[this] = Windows().nextSerial++;
        Windows().generation.fetch_add(1, std::memory_order_release);
    }
    msgdetail::EnsureInterfaceQueue();
}

CWnd::~CWnd()
{
    std::lock_guard lock(Windows().mutex);
    Windows().serials.erase(this);
    Windows().generation.fetch_add(1, std::memory_order_release);
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageTo(this, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageTo(this, message, wParam, lParam);
}

LRESULT SendMessageTo(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pWnd)
        return 0;
    if (msgdetail::OnInterfaceThread())
        return SerialOf(pWnd) ? pWnd->WindowProc(message, wParam, lParam) : 0;
    return SendFromWorker(pWnd, message, wParam, lParam);
}

BOOL PostMessageTo(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pWnd)
        return FALSE;
    const std::uint64_t serial = SerialOf(pWnd);
    if (!serial)
        return FALSE;
    if (msgdetail::OnInterfaceThread())
        msgdetail::EnsureInterfaceQueue();
    return QueuePost(pWnd, serial, message, wParam, lParam) ? TRUE : FALSE;
}

BOOL CPostBatch::Post(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pWnd)
        return FALSE;
    if (msgdetail::OnInterfaceThread())
        return PostMessageTo(pWnd, message, wParam, lParam);
    const std::uint64_t serial = SerialOf(pWnd);
    if (!serial)
        return FALSE;
    m_held.push_back(Held{pWnd, serial, message, wParam, lParam});
    return TRUE;
}

LRESULT CPostBatch::Send(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pWnd || m_held.empty() || msgdetail::OnInterfaceThread()) {
        Flush();
        return SendMessageTo(pWnd, message, wParam, lParam);
    }
    const LRESULT result = SendFromWorker(pWnd, message, wParam, lParam, &m_held);
    Flush(); // the posts are still held when the send's window is gone
    return result;
}

void CPostBatch::Flush()
{
    for (const Held& post : m_held)
        QueuePost(post.pWnd, post.serial, post.message, post.wParam, post.lParam);
    m_held.clear();
}

bool IsInterfaceThread()
{
    return msgdetail::OnInterfaceThread();
}
