#include "data/register_preparer.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>
#include <iterator>

namespace {

// One worker per processor, but for the two that the run's own threads
// keep busy (the interface thread and the run's worker, which wait for each
// other without sleeping): a worker put off its processor in the middle of
// a file holds up every file after it.
int DefaultThreadCount()
{
    const int nProcessors = int(std::max(1u, std::thread::hardware_concurrency()));
    return nProcessors > 4 ? nProcessors - 2 : nProcessors;
}

// The pool's first workers; and how long a taker waits for a file before
// the pool grows to its most.
constexpr int kFirstWorkers = 2;
constexpr auto kLongWait = std::chrono::milliseconds(1);

// Files given back are handed to the workers this many at a time.
constexpr size_t kGiveBackBatch = 32;

// The memory a prepared file holds beyond its few texts.
qint64 BytesOf(const PreparedFile& file)
{
    return file.thumbnail.size() + file.preview.image.sizeInBytes();
}

} // namespace

CRegisterPreparer::CRegisterPreparer(QStringList paths, int nThumbnailQuality, int nThreads, int nWindow,
                                     qint64 nMaxBytes)
    : m_paths(std::move(paths))
    , m_nQuality(nThumbnailQuality)
    , m_mounts(CMountTable::Current())
{
    const int nFiles = int(m_paths.size());
    m_prepared.resize(size_t(nFiles));
    m_ready = std::make_unique<std::atomic<bool>[]>(size_t(nFiles));
    if (nThreads <= 0)
        nThreads = DefaultThreadCount();
    m_nWindow = nWindow > 0 ? nWindow : 16 * nThreads;
    m_nMaxBytes = nMaxBytes > 0 ? nMaxBytes : kDefaultMaxBytes;
    // More workers than files, or than the window lets work at once, would
    // only wait.
    m_nMaxWorkers = std::max(0, std::min({nThreads, m_nWindow, nFiles}));
    m_workers.reserve(size_t(m_nMaxWorkers));
    std::lock_guard lock(m_mutex);
    StartWorkers(kFirstWorkers);
}

void CRegisterPreparer::StartWorkers(int nMore)
{
    if (m_bStopped || m_nNextToPrepare >= int(m_paths.size()))
        return;
    const int nWanted = std::min(int(m_workers.size()) + nMore, m_nMaxWorkers);
    try {
        while (int(m_workers.size()) < nWanted) {
            m_workers.emplace_back([this] { WorkerLoop(); });
            ++m_nWorkersStarted;
        }
    } catch (const std::system_error& e) {
        // The ones started go on; the files wait for them.
        qWarning("No more workers to prepare files for registration: %s", e.what());
    }
}

CRegisterPreparer::~CRegisterPreparer()
{
    Stop();
    for (std::thread& worker : m_workers)
        worker.join();
}

void CRegisterPreparer::WorkerLoop()
{
    const int nFiles = int(m_paths.size());
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto canGo = [&] { return m_bStopped || m_nNextToPrepare >= nFiles || MayStart(); };
        if (!canGo()) {
            ++m_nWorkersWaiting;
            m_workAvailable.wait(lock, canGo);
            --m_nWorkersWaiting;
        }
        if (m_bStopped || m_nNextToPrepare >= nFiles)
            return;
        std::vector<PreparedFile> toDestroy;
        toDestroy.swap(m_toDestroy);
        const int nIndex = m_nNextToPrepare++;
        ++m_nWorkersBusy;
        // More room than this worker fills: it wakes the next sleeper
        // itself, so the interface thread seldom has to.
        const bool bWakeAnother = m_nWorkersWaiting > 0 && MayStart() && m_nNextToPrepare < nFiles;
        lock.unlock();
        if (bWakeAnother)
            m_workAvailable.notify_one();
        toDestroy.clear();
        PreparedFile file;
        try {
            file = PrepareFile(m_paths.at(nIndex), m_nQuality, true, &m_mounts, &m_types);
        } catch (const std::exception& e) {
            // Left to the interface thread, which reads the file itself
            // when its turn comes (an empty path marks it).
            qWarning("Preparing %s for registration failed: %s", qPrintable(m_paths.at(nIndex)), e.what());
            file = PreparedFile();
        }
        lock.lock();
        --m_nWorkersBusy;
        if (m_bStopped)
            return; // past a cancel: thrown away
        m_nBytesAhead += BytesOf(file);
        m_prepared[size_t(nIndex)] = std::move(file);
        m_ready[size_t(nIndex)].store(true, std::memory_order_release);
        if (m_nTakersWaiting > 0)
            m_fileReady.notify_all();
    }
}

int CRegisterPreparer::Room() const
{
    return m_nNextToTake + m_nWindow - m_nNextToPrepare;
}

bool CRegisterPreparer::MayStart() const
{
    return Room() > 0 && m_nBytesAhead < m_nMaxBytes;
}

bool CRegisterPreparer::RefillDue() const
{
    return MayStart() && Room() >= (m_nWindow + 1) / 2 && m_nBytesAhead <= m_nMaxBytes / 2;
}

void CRegisterPreparer::WaitUntilPrepared(int nIndex)
{
    if (nIndex < 0 || nIndex >= int(m_paths.size()))
        return;
    if (m_ready[size_t(nIndex)].load(std::memory_order_acquire))
        return;
    std::unique_lock lock(m_mutex);
    WaitForFile(lock, [&] {
        return m_bStopped || nIndex < m_nNextToTake || m_ready[size_t(nIndex)].load(std::memory_order_acquire);
    });
}

bool CRegisterPreparer::IsPrepared(int nIndex) const
{
    return nIndex < 0 || nIndex >= int(m_paths.size()) || m_bStopped ||
           nIndex < m_nNextToTake.load(std::memory_order_relaxed) ||
           m_ready[size_t(nIndex)].load(std::memory_order_acquire);
}

void CRegisterPreparer::WaitForFile(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready)
{
    if (ready())
        return;
    // Nobody at work while there is room: start someone, or the wait
    // would never end.
    if (m_nWorkersBusy == 0 && m_nWorkersWaiting > 0 && MayStart())
        m_workAvailable.notify_one();
    // The workers fall behind: one more, and all there may be when the
    // file takes long.
    StartWorkers(1);
    ++m_nTakersWaiting;
    if (!m_fileReady.wait_for(lock, kLongWait, ready)) {
        StartWorkers(m_nMaxWorkers);
        m_fileReady.wait(lock, ready);
    }
    --m_nTakersWaiting;
}

std::optional<PreparedFile> CRegisterPreparer::TakeNext(const QString& strPath)
{
    const int nIndex = m_nNextToTake.load(std::memory_order_relaxed);
    if (m_bStopped || nIndex >= int(m_paths.size()) || m_paths.at(nIndex) != strPath)
        return std::nullopt;
    if (!m_ready[size_t(nIndex)].load(std::memory_order_acquire)) {
        std::unique_lock lock(m_mutex);
        WaitForFile(lock, [&] { return m_bStopped || m_ready[size_t(nIndex)].load(std::memory_order_acquire); });
        if (m_bStopped)
            return std::nullopt;
    }
    std::optional<PreparedFile> file = std::move(m_prepared[size_t(nIndex)]);
    m_prepared[size_t(nIndex)].reset();
    m_nBytesAhead -= BytesOf(*file);
    m_nNextToTake.store(nIndex + 1, std::memory_order_relaxed);
    if (file->strPath.isEmpty())
        file.reset(); // its preparation failed
    WakeWorkerIfDue();
    return file;
}

void CRegisterPreparer::WakeWorkerIfDue()
{
    // One more file may be started now. While a worker is busy it starts
    // it when done (and wakes others); when all sleep, with the window full
    // a moment ago, one is woken once half of it is free, so a run of small
    // files costs the interface thread one wake-up per half window instead
    // of one per file. A worker that finds nothing left to start is let go
    // by Stop.
    //
    // Looked at first without the lock: a worker that is just going to
    // sleep may be missed here, and is then woken at a later file, or by
    // WaitForFile at the latest, which looks under the lock.
    const auto due = [this] { return m_nWorkersWaiting > 0 && m_nWorkersBusy == 0 && RefillDue(); };
    if (!due())
        return;
    std::unique_lock lock(m_mutex);
    const bool bWake = due();
    lock.unlock();
    if (bWake)
        m_workAvailable.notify_one();
}

void CRegisterPreparer::GiveBack(PreparedFile&& file)
{
    m_givenBack.push_back(std::move(file));
    if (m_givenBack.size() < kGiveBackBatch)
        return;
    std::unique_lock lock(m_mutex);
    if (m_bStopped || m_nNextToPrepare >= int(m_paths.size())) {
        lock.unlock();
        m_givenBack.clear(); // no worker comes by any more
        return;
    }
    if (m_toDestroy.empty())
        m_toDestroy.swap(m_givenBack);
    else
        std::move(m_givenBack.begin(), m_givenBack.end(), std::back_inserter(m_toDestroy));
    lock.unlock();
    m_givenBack.clear();
}

void CRegisterPreparer::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStopped = true;
        for (std::optional<PreparedFile>& file : m_prepared)
            file.reset();
        m_nBytesAhead = 0;
    }
    m_workAvailable.notify_all();
    m_fileReady.notify_all();
}
