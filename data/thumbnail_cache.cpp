/*
 * Decodes thumbnails on worker threads and keeps the pictures in a least-recently-used list with a
 * byte limit. Request queues a job under a ticket; a worker decodes it, stores the result and
 * posts Deliver, which runs on the interface thread, fills the cache and tells the listeners. The
 * index, list, tickets, failures and listeners belong to the interface thread and need no lock.
 * The batches, pending count, finished results and the stop and delivery flags are shared and are
 * touched under the mutex.
 */
#include "data/thumbnail_cache.h"

#include "data/thumbnail_rules.h"
#include "platform/imaging/imaging.h"
#include "platform/msg/wnd.h"

#include <QObject>
#include <QTimer>

#include <algorithm>

using thumbs::kThumbnailMaxSide;

namespace {

// The largest decoded picture: kThumbnailMaxSide square at 4 bytes a pixel.
constexpr qint64 kMaxEntryBytes = qint64(kThumbnailMaxSide) * kThumbnailMaxSide * 4;

int ThreadsFor(int nThreads)
{
    if (nThreads > 0)
        return nThreads;
    // Half the processor's threads, between 1 and 4: 6 give 3, 16 give 4. An unknown count is
    // reported as 0 and gives 1.
    return std::clamp(int(std::thread::hardware_concurrency()) / 2, 1, 4);
}

} // namespace

QImage DecodeThumbnailBlob(const QByteArray& blob)
{
    imaging::ImgBitmap bitmap;
    if (imaging::ImgLoadMemory(blob, &bitmap, 24) != imaging::IMG_SUCCESS)
        return QImage();
    QImage image = std::move(bitmap.image);
    if (std::max(image.width(), image.height()) > kThumbnailMaxSide)
        image = image.scaled(QSize(kThumbnailMaxSide, kThumbnailMaxSide), Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    // RGB32 takes 4 bytes a pixel, which together with the size limit above keeps a picture within
    // kMaxEntryBytes.
    return image.convertToFormat(QImage::Format_RGB32);
}

CThumbnailListener::~CThumbnailListener()
{
    if (m_pThumbnailCache)
        m_pThumbnailCache->RemoveListener(this);
}

// The limit is raised to at least one picture of the largest size, so a tiny setting cannot make
// even a single full-size thumbnail exceed it.
CThumbnailCache::CThumbnailCache(qint64 nByteLimit, int nThreads, Decoder decoder)
    : m_nByteLimit(std::max(nByteLimit, kMaxEntryBytes)),
      m_nThreads(ThreadsFor(nThreads)),
      m_decode(decoder ? std::move(decoder) : Decoder(&DecodeThumbnailBlob)),
      m_pContext(std::make_unique<QObject>())
{
}

// Waiting jobs are abandoned, but a decode already running is finished before join returns. The
// flag is set under the mutex so that a worker cannot miss it between testing its condition and
// falling asleep. The threads must end before the members they use are destroyed.
CThumbnailCache::~CThumbnailCache()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    for (CThumbnailListener* pListener : m_listeners)
        pListener->m_pThumbnailCache = nullptr;
}

void CThumbnailCache::StartWorkers()
{
    // Threads start with the first real request, so a cache that is never asked to decode has
    // none.
    if (!m_workers.empty())
        return;
    for (int i = 0; i < m_nThreads; ++i)
        m_workers.emplace_back([this] { WorkerLoop(); });
}

// ---- Interface thread.

QImage CThumbnailCache::Lookup(long nRecordID)
{
    auto it = m_index.find(nRecordID);
    if (it == m_index.end())
        return QImage();
    // Splice relinks the node without copying it, so the iterators held in m_index stay valid.
    m_lru.splice(m_lru.begin(), m_lru, it.value());
    return it.value()->image;
}

void CThumbnailCache::Request(long nRecordID, const QByteArray& blob)
{
    // A picture that failed to decode is not tried again until Invalidate or Clear forgets the
    // failure.
    if (blob.isEmpty() || m_index.contains(nRecordID) || m_failed.contains(nRecordID))
        return;
    StartWorkers();
    if (!m_bBatchOpen) {
        // Everything asked until the event loop turns is one batch.
        m_bBatchOpen = true;
        ++m_nBatchSerial;
        QTimer::singleShot(0, m_pContext.get(), [this] { m_bBatchOpen = false; });
    }
    std::lock_guard lock(m_mutex);
    // Workers remove emptied batches, so the current one may be gone even while it is still open;
    // it is then created again with the same serial.
    if (m_batches.empty() || m_batches.back().nSerial != m_nBatchSerial)
        m_batches.push_back(Batch{m_nBatchSerial, {}});
    if (m_tickets.contains(nRecordID)) {
        // Still waiting: it is wanted now, so it moves to the newest batch.
        Job job;
        // This finds nothing when a worker has already taken the job; its result is on the way, so
        // no second job is queued. A job that is moved keeps its ticket and the blob it was first
        // given.
        if (TakePendingLocked(nRecordID, &job)) {
            m_batches.back().jobs.push_back(std::move(job));
            ++m_nPending;
        }
        return;
    }
    const quint64 nTicket = m_nNextTicket++;
    m_tickets.insert(nRecordID, nTicket);
    m_batches.back().jobs.push_back(Job{nRecordID, blob, nTicket});
    ++m_nPending;
    // Beyond the limit the oldest requests go first; they lose their tickets too, so they can be
    // asked for again later.
    while (m_nPending > kMaxPending)
        DropOldestLocked();
    m_wake.notify_one();
}

void CThumbnailCache::Invalidate(long nRecordID)
{
    if (auto it = m_index.find(nRecordID); it != m_index.end()) {
        m_nBytesUsed -= it.value()->image.sizeInBytes();
        m_lru.erase(it.value());
        m_index.erase(it);
    }
    m_failed.remove(nRecordID);
    // A decode already running cannot be stopped; without its ticket, Deliver throws its result
    // away. A new request for the same record gets a new number, so the old picture cannot pass
    // for it.
    m_tickets.remove(nRecordID);
    std::lock_guard lock(m_mutex);
    Job dropped;
    TakePendingLocked(nRecordID, &dropped);
}

// The ticket counter is not reset, so results still being decoded match no later request. A
// Deliver already posted simply finds nothing to do.
void CThumbnailCache::Clear()
{
    m_lru.clear();
    m_index.clear();
    m_nBytesUsed = 0;
    m_failed.clear();
    m_tickets.clear();
    std::lock_guard lock(m_mutex);
    m_batches.clear();
    m_nPending = 0;
    m_done.clear();
}

void CThumbnailCache::AddListener(CThumbnailListener* pListener)
{
    if (pListener->m_pThumbnailCache == this)
        return;
    if (pListener->m_pThumbnailCache)
        pListener->m_pThumbnailCache->RemoveListener(pListener);
    m_listeners.push_back(pListener);
    pListener->m_pThumbnailCache = this;
}

void CThumbnailCache::RemoveListener(CThumbnailListener* pListener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), pListener), m_listeners.end());
    if (pListener->m_pThumbnailCache == this)
        pListener->m_pThumbnailCache = nullptr;
}

bool CThumbnailCache::WaitUntilIdle(int timeoutMs)
{
    // Tickets are removed by Deliver on this same thread, so the wait has to keep serving events;
    // a plain blocking wait would never see them go.
    return WaitWhileServing([this] { return m_tickets.isEmpty(); }, timeoutMs);
}

void CThumbnailCache::Deliver()
{
    std::vector<Result> done;
    {
        std::lock_guard lock(m_mutex);
        // Swapping keeps the lock short. The flag is cleared under the same lock, so a result
        // stored after the swap posts a delivery of its own.
        done.swap(m_done);
        m_bDeliveryPosted = false;
    }
    // Listeners are called only after the whole set is stored, so they do not run while the cache
    // is half updated. Failed decodes are not announced.
    std::vector<long> ready;
    for (Result& result : done) {
        auto it = m_tickets.find(result.nRecordID);
        if (it == m_tickets.end() || it.value() != result.nTicket)
            continue; // invalidated or cleared since it was asked for
        m_tickets.erase(it);
        if (result.image.isNull()) {
            m_failed.insert(result.nRecordID);
            continue;
        }
        Insert(result.nRecordID, result.image);
        ready.push_back(result.nRecordID);
    }
    const std::vector<CThumbnailListener*> listeners = m_listeners;
    for (const long nRecordID : ready)
        for (CThumbnailListener* pListener : listeners)
            if (pListener->m_pThumbnailCache == this)
                pListener->OnThumbnailReady(nRecordID);
}

void CThumbnailCache::Insert(long nRecordID, const QImage& image)
{
    // An older picture of the record is taken out with its bytes first, or the total would count
    // it twice.
    if (auto it = m_index.find(nRecordID); it != m_index.end()) {
        m_nBytesUsed -= it.value()->image.sizeInBytes();
        m_lru.erase(it.value());
        m_index.erase(it);
    }
    m_lru.push_front(Entry{nRecordID, image});
    m_index.insert(nRecordID, m_lru.begin());
    m_nBytesUsed += image.sizeInBytes();
    Evict();
}

void CThumbnailCache::Evict()
{
    // The newest entry stays even if it alone exceeds the limit; otherwise a picture could vanish
    // before it was ever drawn.
    while (m_nBytesUsed > m_nByteLimit && m_lru.size() > 1) {
        const Entry& oldest = m_lru.back();
        m_nBytesUsed -= oldest.image.sizeInBytes();
        m_index.remove(oldest.nRecordID);
        m_lru.pop_back();
    }
}

// ---- Under the mutex.

bool CThumbnailCache::TakePendingLocked(long nRecordID, Job* pJob)
{
    // The caller holds the mutex. A batch emptied here stays in the queue; DropOldestLocked and
    // the workers discard such batches when they meet them.
    for (Batch& batch : m_batches) {
        auto it = std::find_if(batch.jobs.begin(), batch.jobs.end(),
                               [&](const Job& job) { return job.nRecordID == nRecordID; });
        if (it != batch.jobs.end()) {
            *pJob = std::move(*it);
            batch.jobs.erase(it);
            --m_nPending;
            return true;
        }
    }
    return false;
}

void CThumbnailCache::DropOldestLocked()
{
    while (!m_batches.empty() && m_batches.front().jobs.empty())
        m_batches.pop_front();
    if (m_batches.empty())
        return;
    // The tickets may be changed here because this runs only within Request, on the interface
    // thread.
    m_tickets.remove(m_batches.front().jobs.front().nRecordID);
    m_batches.front().jobs.pop_front();
    --m_nPending;
}

// ---- Workers.

void CThumbnailCache::WorkerLoop()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            // A positive count means that some batch still holds a job, which is what lets the
            // loop below stop before the queue runs out. Each change to the batches must therefore
            // keep m_nPending exact.
            m_wake.wait(lock, [this] { return m_bStop || m_nPending > 0; });
            if (m_bStop)
                return;
            // The newest batch first, in the order it was asked.
            while (m_batches.back().jobs.empty())
                m_batches.pop_back();
            job = std::move(m_batches.back().jobs.front());
            m_batches.back().jobs.pop_front();
            --m_nPending;
        }
        // Decoding runs without the lock, so requests and other workers go on meanwhile.
        Result result{job.nRecordID, job.nTicket, m_decode(job.blob)};
        bool bPost = false;
        {
            std::lock_guard lock(m_mutex);
            m_done.push_back(std::move(result));
            // One posted Deliver collects everything finished before it runs, so a burst of
            // results does not flood the event queue.
            if (!m_bDeliveryPosted) {
                m_bDeliveryPosted = true;
                bPost = true;
            }
        }
        if (bPost)
            QMetaObject::invokeMethod(m_pContext.get(), [this] { Deliver(); }, Qt::QueuedConnection);
    }
}
