#pragma once
// Decoded thumbnails of a catalogue's records, made once and kept by record
// id, for the record list and the thumbnail matrix to draw. One cache
// belongs to each catalogue document.
//
// What makes it correct and bounded:
//   - Memory: the decoded pictures held never exceed the byte limit (each
//     counts its QImage::sizeInBytes()); the least recently drawn go first.
//     A picture is at most kThumbnailMaxSide on its longer side (a larger
//     blob is scaled down once, on the worker), so a single entry always
//     fits. Requests waiting for a worker are bounded too (kMaxPending); the
//     oldest batches are dropped past it: they belong to rows scrolled away,
//     and a row drawn again asks again.
//   - Work: the interface thread only looks up (Lookup) and asks (Request);
//     decoding runs on worker threads. Nothing decodes inside a paint, and a
//     record is decoded once until it is invalidated (a blob that does not
//     decode is remembered as such and not tried again).
//   - Order: the requests made during one pass of the interface thread's
//     event loop (one paint) form a batch. Workers take the newest batch
//     first and each batch in the order it was asked, so what the user sees
//     now is decoded first, top to bottom. A record asked again while still
//     waiting moves to the newest batch.
//   - Freshness: every request carries a ticket. A picture is kept only when
//     its record's ticket is still the one in force: Invalidate (the
//     record's thumbnail changed) and Clear (the catalogue closed) withdraw
//     tickets, so a decode already under way is thrown away.
//   - Listeners hear of each arrival on the interface thread, after the
//     picture is in the cache, and ask for a repaint; they never wait.
//
// Public operations: interface thread only. Workers touch only the queue
// and the finished results, under the cache's mutex.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSet>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CThumbnailCache;
class QObject;

// A view that draws thumbnails: told when one it may be waiting for is ready.
class CThumbnailListener {
public:
    virtual void OnThumbnailReady(long nRecordID) = 0;

protected:
    CThumbnailListener() = default;
    // Leaves the cache it listens to.
    ~CThumbnailListener();

private:
    friend class CThumbnailCache;
    CThumbnailCache* m_pThumbnailCache = nullptr;
};

class CThumbnailCache {
public:
    using Decoder = std::function<QImage(const QByteArray& blob)>;

    static constexpr qint64 kDefaultByteLimit = 64LL * 1024 * 1024;
    static constexpr int kMaxPending = 512;

    // nThreads 0: a few, by the machine's cores. decoder: the thumbnail
    // blob's picture (DecodeThumbnailBlob by default).
    explicit CThumbnailCache(qint64 nByteLimit = kDefaultByteLimit, int nThreads = 0, Decoder decoder = {});
    ~CThumbnailCache();
    CThumbnailCache(const CThumbnailCache&) = delete;
    CThumbnailCache& operator=(const CThumbnailCache&) = delete;

    // The record's picture when it is ready (and now the most recently
    // used); a null image otherwise.
    QImage Lookup(long nRecordID);
    // Asks for the record's picture, decoded from its thumbnail blob (the
    // Binary column as the record set read it). Nothing when the picture is
    // ready, already asked for, known not to decode, or the blob is empty.
    void Request(long nRecordID, const QByteArray& blob);
    // The record's thumbnail changed: its picture, and any decode of the old
    // blob, are forgotten.
    void Invalidate(long nRecordID);
    // The catalogue closed: everything is forgotten.
    void Clear();

    void AddListener(CThumbnailListener* pListener);
    void RemoveListener(CThumbnailListener* pListener);

    qint64 GetByteLimit() const { return m_nByteLimit; }
    qint64 GetBytesUsed() const { return m_nBytesUsed; }
    int GetCount() const { return int(m_lru.size()); }
    // Whether the picture is held, without making it recently used.
    bool Contains(long nRecordID) const { return m_index.contains(nRecordID); }
    // Requests asked for and not yet answered.
    int GetOutstandingCount() const { return int(m_tickets.size()); }

    // Serves the interface thread's events until every request is answered
    // or timeoutMs passes (for tests and benchmarks; views never wait).
    bool WaitUntilIdle(int timeoutMs);

private:
    struct Job {
        long nRecordID;
        QByteArray blob;
        quint64 nTicket;
    };
    struct Result {
        long nRecordID;
        quint64 nTicket;
        QImage image;
    };
    struct Entry {
        long nRecordID;
        QImage image;
    };
    struct Batch {
        quint64 nSerial;
        std::deque<Job> jobs;
    };

    void StartWorkers();
    void WorkerLoop();
    // On the interface thread: takes the finished results into the cache.
    void Deliver();
    void Insert(long nRecordID, const QImage& image);
    void Evict();
    // Under the mutex: the job of a record out of the waiting batches.
    bool TakePendingLocked(long nRecordID, Job* pJob);
    void DropOldestLocked();

    const qint64 m_nByteLimit;
    const int m_nThreads;
    const Decoder m_decode;

    // Interface thread.
    std::list<Entry> m_lru; // most recently used first
    QHash<long, std::list<Entry>::iterator> m_index;
    qint64 m_nBytesUsed = 0;
    QHash<long, quint64> m_tickets; // requests in force
    QSet<long> m_failed;            // blobs that did not decode
    quint64 m_nNextTicket = 1;
    bool m_bBatchOpen = false;
    quint64 m_nBatchSerial = 0; // of the batch being asked now
    std::vector<CThumbnailListener*> m_listeners;
    std::unique_ptr<QObject> m_pContext; // delivers on the interface thread

    // Shared with the workers.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Batch> m_batches; // oldest first
    int m_nPending = 0;
    std::vector<Result> m_done;
    bool m_bDeliveryPosted = false;
    bool m_bStop = false;
    std::vector<std::thread> m_workers;
};

// The picture of a thumbnail blob (JPEG or bitmap) through the imaging
// layer, at most kThumbnailMaxSide on its longer side, as Format_RGB32;
// null when the blob is no picture.
QImage DecodeThumbnailBlob(const QByteArray& blob);
