/*
 * Keeps a read of a mapped file from ending the program when the file shrinks underneath it. A
 * mapping claims a place in a fixed table, and the first claim installs one SIGBUS handler for the
 * process. The handler looks the faulting address up in that table, puts a page of zeros there and
 * marks the place. Callers watch before reading, ask for the mark after reading, and only then
 * unwatch.
 */
#include "platform/imaging/mapped_pages.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace imaging::detail {

namespace {

// The handler may run at any moment, so the fields are atomics and no lock is held. A begin of 0
// means the place is not watched, even while taken is set.
struct Watch {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> cutShort{false};
};

// As many mappings as threads decode pictures at once, with room to spare.
constexpr int kWatches = 256;
Watch g_watches[kWatches];
struct sigaction g_previous;
std::uintptr_t g_pageSize = 4096;

void CallPrevious(int nSignal, siginfo_t* pInfo, void* pContext)
{
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) {
            g_previous.sa_sigaction(nSignal, pInfo, pContext);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(nSignal);
        return;
    }
    // The default action: the faulting access runs again and ends the
    // program as it would have without us.
    ::signal(nSignal, SIG_DFL);
}

// Only async-signal-safe work: atomics and one mmap call.
void OnBusError(int nSignal, siginfo_t* pInfo, void* pContext)
{
    // The address that faulted, not the instruction that touched it.
    const auto address = reinterpret_cast<std::uintptr_t>(pInfo->si_addr);
    for (Watch& watch : g_watches) {
        const std::uintptr_t begin = watch.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= watch.end.load(std::memory_order_acquire))
            continue;
        // Clears the low bits, as the page size is a power of two: with 4096, 0x12345 becomes
        // 0x12000.
        const std::uintptr_t page = address & ~(g_pageSize - 1);
        // MAP_FIXED replaces the page in place, so the interrupted read runs again on return and
        // finds zeros.
        void* pZeros = ::mmap(reinterpret_cast<void*>(page), g_pageSize, PROT_READ,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (pZeros != MAP_FAILED) {
            watch.cutShort.store(true, std::memory_order_relaxed);
            return;
        }
        break;
    }
    CallPrevious(nSignal, pInfo, pContext);
}

void InstallHandler()
{
    // Read before the handler is registered, because the handler rounds with it.
    g_pageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

} // namespace

int WatchMapping(const void* pBegin, std::size_t nBytes)
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandler);
    for (int i = 0; i < kWatches; ++i) {
        Watch& watch = g_watches[i];
        bool bFree = false;
        if (!watch.taken.compare_exchange_strong(bFree, true, std::memory_order_acq_rel))
            continue;
        const auto begin = reinterpret_cast<std::uintptr_t>(pBegin);
        watch.cutShort.store(false, std::memory_order_relaxed);
        // The end goes in before begin, whose non-zero value makes the range visible to the
        // handler.
        watch.end.store(begin + nBytes, std::memory_order_release);
        watch.begin.store(begin, std::memory_order_release);
        return i;
    }
    return -1;
}

bool MappingCutShort(int nWatch)
{
    return nWatch >= 0 && g_watches[nWatch].cutShort.load(std::memory_order_relaxed);
}

void UnwatchMapping(int nWatch)
{
    if (nWatch < 0)
        return;
    Watch& watch = g_watches[nWatch];
    // Begin is cleared first to hide the range, and taken last, so a new owner's range is not
    // overwritten.
    watch.begin.store(0, std::memory_order_release);
    watch.end.store(0, std::memory_order_release);
    watch.taken.store(false, std::memory_order_release);
}

} // namespace imaging::detail
