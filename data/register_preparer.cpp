#include "data/register_preparer.h"

#include <algorithm>
#include <exception>

namespace {

int DefaultThreadCount()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

CRegisterPreparer::CRegisterPreparer(QStringList paths, int nThumbnailQuality, int nThreads, int nWindow)
    : m_paths(std::move(paths))
    , m_nQuality(nThumbnailQuality)
    , m_mounts(CMountTable::Current())
{
    const int nFiles = int(m_paths.size());
    m_prepared.resize(size_t(nFiles));
    if (nThreads <= 0)
        nThreads = DefaultThreadCount();
    m_nWindow = nWindow > 0 ? nWindow : 2 * nThreads;
    // More workers than files, or than the window lets work at once, would
    // only wait.
    nThreads = std::min({nThreads, m_nWindow, nFiles});
    m_workers.reserve(size_t(std::max(nThreads, 0)));
    for (int i = 0; i < nThreads; ++i)
        m_workers.emplace_back([this] { WorkerLoop(); });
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
        m_workAvailable.wait(lock, [&] {
            return m_bStopped || m_nNextToPrepare >= nFiles || m_nNextToPrepare < m_nNextToTake + m_nWindow;
        });
        if (m_bStopped || m_nNextToPrepare >= nFiles)
            return;
        const int nIndex = m_nNextToPrepare++;
        lock.unlock();
        PreparedFile file;
        try {
            file = PrepareFile(m_paths.at(nIndex), m_nQuality, true, &m_mounts);
        } catch (const std::exception& e) {
            // Left to the interface thread, which reads the file itself
            // when its turn comes (an empty path marks it).
            qWarning("Preparing %s for registration failed: %s", qPrintable(m_paths.at(nIndex)), e.what());
            file = PreparedFile();
        }
        lock.lock();
        if (m_bStopped)
            return; // past a cancel: thrown away
        m_prepared[size_t(nIndex)] = std::move(file);
        m_fileReady.notify_all();
    }
}

void CRegisterPreparer::WaitUntilPrepared(int nIndex)
{
    if (nIndex < 0 || nIndex >= int(m_paths.size()))
        return;
    std::unique_lock lock(m_mutex);
    m_fileReady.wait(lock, [&] {
        return m_bStopped || nIndex < m_nNextToTake || m_prepared[size_t(nIndex)].has_value();
    });
}

std::optional<PreparedFile> CRegisterPreparer::TakeNext(const QString& strPath)
{
    std::unique_lock lock(m_mutex);
    const int nIndex = m_nNextToTake;
    if (m_bStopped || nIndex >= int(m_paths.size()) || m_paths.at(nIndex) != strPath)
        return std::nullopt;
    m_fileReady.wait(lock, [&] { return m_bStopped || m_prepared[size_t(nIndex)].has_value(); });
    if (m_bStopped)
        return std::nullopt;
    std::optional<PreparedFile> file = std::move(m_prepared[size_t(nIndex)]);
    m_prepared[size_t(nIndex)].reset();
    ++m_nNextToTake;
    if (file->strPath.isEmpty())
        file.reset(); // its preparation failed
    lock.unlock();
    // One more file may be started now; a worker that finds nothing left
    // to start is let go by Stop.
    m_workAvailable.notify_one();
    return file;
}

void CRegisterPreparer::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStopped = true;
        for (std::optional<PreparedFile>& file : m_prepared)
            file.reset();
    }
    m_workAvailable.notify_all();
    m_fileReady.notify_all();
}
