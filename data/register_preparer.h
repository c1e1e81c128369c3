#pragma once
// Reading the facts and making the thumbnails of a registration run's files
// ahead of their registration, on a pool of worker threads.
//
// The run registers its files one at a time, in list order, on the
// interface thread; that order, the ids it gives out and its cancel rule do
// not change. What changes is when the expensive part of each file
// (PrepareFile: status, picture test, decoding, thumbnail, type lookups) is
// done: the workers take the files in list order and prepare them in
// parallel, while the interface thread writes the rows of the files before.
//
// The drives are read once, when the preparer is made: a medium mounted or
// taken out during the run is seen by the next run, as the run's volume
// caches are. Likewise each extension's type name and program are looked
// up once per run.
//
// Invariants:
//   - a file is prepared at most once, and files are handed to the workers
//     in list order;
//   - at most `window` files are prepared or being prepared beyond the next
//     one to be taken, and a file is only started while those prepared
//     hold less than `max bytes` of thumbnails and pictures, so memory
//     stays bounded whatever the list's length and its files' sizes;
//   - after Stop (a cancel, or the end of the run) nothing more is started,
//     and whatever was prepared and not taken is thrown away;
//   - the workers never touch a window, a record set or the interface
//     thread, and never wait for it: whoever waits for them (the run's
//     worker, or the interface thread) can never hold them up.

#include "data/register_prepare.h"
#include "fileview/paths/mount_table.h"

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class CRegisterPreparer {
public:
    // Starts preparing paths[0], paths[1], ... at the catalogue's thumbnail
    // quality on at most nThreads workers (0: one per processor) with at most
    // nWindow files (0: sixteen per worker) and nMaxBytes of their pictures
    // (0: kDefaultMaxBytes) prepared ahead of the next one taken. A large
    // window lets the run ride out a file that takes long to prepare; the
    // bytes keep it small when the files are large.
    //
    // The pool starts with a few workers and grows while files are waited
    // for: by one at each wait, to its most when a wait goes on. Small
    // files, which a few workers prepare faster than they are registered,
    // keep the other processors free; files that take long each have every
    // worker after the first wait.
    static constexpr qint64 kDefaultMaxBytes = qint64(64) << 20;
    CRegisterPreparer(QStringList paths, int nThumbnailQuality, int nThreads = 0, int nWindow = 0,
                      qint64 nMaxBytes = 0);
    // Stops and waits for the workers to finish the files in their hands.
    ~CRegisterPreparer();
    CRegisterPreparer(const CRegisterPreparer&) = delete;
    CRegisterPreparer& operator=(const CRegisterPreparer&) = delete;

    // Any thread: returns once file nIndex is prepared (or taken already), or
    // once the preparer is stopped.
    void WaitUntilPrepared(int nIndex);
    // Any thread: whether WaitUntilPrepared(nIndex) would return at once.
    bool IsPrepared(int nIndex) const;

    // Interface thread: the facts of the next file in the list when that file
    // is strPath, waiting for them when they are still being prepared; the
    // window moves on by one. Nothing (and nothing moves) when the next file
    // is another one or the preparer is stopped; nothing (the window moving
    // on) when preparing it failed: the caller then reads the facts itself.
    std::optional<PreparedFile> TakeNext(const QString& strPath);

    // Interface thread: a file taken and registered, handed back so that a
    // worker lets go of its picture and texts. Their memory came from the
    // workers, and giving it back there keeps the interface thread from
    // queueing for the workers' allocator. Handed on in batches.
    void GiveBack(PreparedFile&& file);

    // The taker's thread: nothing more is started; what was prepared and
    // not taken is dropped.
    void Stop();

    // The workers started so far.
    int ThreadCount() const { return m_nWorkersStarted; }
    int Window() const { return m_nWindow; }

private:
    void WorkerLoop();
    // Under the lock: how many more files the window lets start, whether
    // one may start now, and whether enough is free again for sleeping
    // workers to be woken (half the window and half the bytes).
    int Room() const;
    bool MayStart() const;
    bool RefillDue() const;
    // The taker, after a file was taken: wakes a worker when all sleep and
    // enough of the window is free again. The lock is only taken when that
    // looks due.
    void WakeWorkerIfDue();
    // Under the lock: starts up to nMore workers while files are left to
    // start and the pool is below its most.
    void StartWorkers(int nMore);
    // Under the lock: waits on m_fileReady until ready() holds.
    void WaitForFile(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready);

    const QStringList m_paths;
    const int m_nQuality;
    // The mounts when the run started: every file's drive is found in them.
    const CMountTable m_mounts;
    // The types' names and programs, by extension, for the run.
    CFileTypeLookups m_types;
    int m_nWindow = 0;
    qint64 m_nMaxBytes = 0;

    std::mutex m_mutex;
    std::condition_variable m_workAvailable; // workers wait for room in the window
    std::condition_variable m_fileReady;     // takers wait for a file
    // File i is written by its worker under the lock and then marked ready;
    // from then on only the taker touches it (or Stop, on the taker's
    // thread). A file that is ready is taken without the lock, which the
    // workers hold all the time in a run of small files.
    std::vector<std::optional<PreparedFile>> m_prepared;
    std::unique_ptr<std::atomic<bool>[]> m_ready;
    // Files given back: those of the interface thread's batch in hand
    // (touched by that thread only), and those handed on, which the next
    // worker to come by destroys.
    std::vector<PreparedFile> m_givenBack;
    std::vector<PreparedFile> m_toDestroy;
    // Written under the lock, but for m_nNextToTake (the taker's alone) and
    // m_nBytesAhead (lowered by the taker without it); read anywhere, so
    // the taker can tell without the lock whether sleeping workers are due
    // to be woken.
    std::atomic<int> m_nNextToPrepare{0};
    std::atomic<int> m_nNextToTake{0};
    std::atomic<qint64> m_nBytesAhead{0}; // of the files prepared and not taken
    std::atomic<bool> m_bStopped{false};
    // Who sleeps on the two conditions: a thread is only woken when one
    // waits, since waking a thread costs more than preparing a small file.
    std::atomic<int> m_nWorkersWaiting{0};
    int m_nTakersWaiting = 0;
    std::atomic<int> m_nWorkersBusy{0}; // preparing a file

    int m_nMaxWorkers = 0;
    std::atomic<int> m_nWorkersStarted{0};
    std::vector<std::thread> m_workers; // grows under the lock, until Stop
};
