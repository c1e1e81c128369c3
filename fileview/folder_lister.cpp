#include "fileview/folder_lister.h"

#include "fileview/paths/path_names.h"
#include "platform/msg/wnd.h"
#include "res/messages.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first batch fills about a screen, so that it shows at once; later
// ones are as large as the time allows: every batch costs the view a new
// layout and a repaint, while the thread waits. A slow folder still shows
// what it has every so often.
constexpr size_t kFirstBatch = 64;
constexpr size_t kLargestBatch = 16384;
constexpr qint64 kLongestWaitMs = 30;
// The clock is read every so many rows: a look per row would cost more
// than the row.
constexpr size_t kClockEvery = 64;
// Entries prepared together, and by how many threads.
constexpr size_t kChunk = 2048;
constexpr size_t kParallelFrom = 512;
constexpr size_t kPrepareThreads = 4;

class BatchSender {
public:
    explicit BatchSender(const ListFolderParams& params) : m_params(params)
    {
        m_batch.m_nGeneration = params.m_nGeneration;
        m_clock.start();
    }
    void Add(FileRow row)
    {
        m_batch.m_rows.push_back(std::move(row));
        const size_t nRows = m_batch.m_rows.size();
        if (nRows >= m_nLimit || (nRows % kClockEvery == 0 && m_clock.elapsed() >= kLongestWaitMs))
            Send();
    }
    void Send()
    {
        if (m_batch.m_rows.empty())
            return;
        SendMessageTo(m_params.m_pView, UM_LISTING_ROWS, 0, reinterpret_cast<LPARAM>(&m_batch));
        m_batch.m_rows.clear();
        m_nLimit = kLargestBatch;
        m_clock.restart();
    }

private:
    const ListFolderParams& m_params;
    ListingBatch m_batch;
    size_t m_nLimit = kFirstBatch;
    QElapsedTimer m_clock;
};

qint64 Nanoseconds(const struct stat& st)
{
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// A name read from the folder; the rest is filled in by PrepareEntries.
struct Entry {
    QByteArray name;
    QString strName;
    struct stat st {};
    bool bFile = false; // the filter takes it, its status was read, it is no folder
};

// Decodes the names, applies the filter (by name only) and takes the status
// of the entries it takes. A link counts as what it points at; a broken one
// as itself.
void PrepareEntries(int nDir, const QString& strFilter, Entry* pFirst, Entry* pEnd)
{
    for (Entry* p = pFirst; p != pEnd; ++p) {
        p->strName = QFile::decodeName(p->name);
        p->bFile = MatchExtensionFilter(p->strName, strFilter) &&
                   (::fstatat(nDir, p->name.constData(), &p->st, 0) == 0 ||
                    ::fstatat(nDir, p->name.constData(), &p->st, AT_SYMLINK_NOFOLLOW) == 0) &&
                   !S_ISDIR(p->st.st_mode);
    }
}

// One chunk of entries being prepared by a few threads at once while the
// next chunk is read: looking names up is most of a listing's time, and the
// system answers many lookups side by side.
class PreparedChunk {
public:
    PreparedChunk(int nDir, const QString& strFilter, std::vector<Entry>&& entries) : m_entries(std::move(entries))
    {
        const size_t nParts = m_entries.size() < kParallelFrom ? 1 : kPrepareThreads;
        const size_t nEach = (m_entries.size() + nParts - 1) / nParts;
        for (size_t i = 0; i < nParts; ++i) {
            Entry* pFirst = m_entries.data() + std::min(m_entries.size(), i * nEach);
            Entry* pEnd = m_entries.data() + std::min(m_entries.size(), (i + 1) * nEach);
            if (nParts == 1)
                PrepareEntries(nDir, strFilter, pFirst, pEnd);
            else
                m_threads.emplace_back(PrepareEntries, nDir, strFilter, pFirst, pEnd);
        }
    }
    ~PreparedChunk() { Wait(); }
    // The entries, once every thread has finished.
    std::vector<Entry>& Entries()
    {
        Wait();
        return m_entries;
    }

private:
    void Wait()
    {
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
    }
    std::vector<Entry> m_entries;
    std::vector<std::thread> m_threads;
};

// Reads the folder's files into rows; false when it cannot be searched.
// Names are read one by one (the stop flag looked at after each); a chunk
// of them is prepared while the next one is read, and the rows leave in the
// order found.
bool ListFiles(const ListFolderParams& params, const QString& strFolder)
{
    const int nDir = ::open(QFile::encodeName(strFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nDir < 0)
        return false;
    DIR* pDir = ::fdopendir(nDir);
    if (!pDir) {
        ::close(nDir);
        return false;
    }
    BatchSender sender(params);
    int nIndex = 0;
    std::unique_ptr<PreparedChunk> pPrepared;
    auto emitPrepared = [&] {
        if (!pPrepared)
            return;
        for (Entry& entry : pPrepared->Entries()) {
            if (entry.bFile)
                sender.Add(FileRow{std::move(entry.strName), qint64(entry.st.st_size), Nanoseconds(entry.st),
                                   strFolder, nIndex++});
        }
        pPrepared.reset();
    };
    std::vector<Entry> chunk;
    size_t nChunk = kFirstBatch;
    auto handOver = [&] {
        emitPrepared();
        pPrepared = std::make_unique<PreparedChunk>(nDir, params.m_strFilter, std::move(chunk));
        chunk = {};
        // The first screen goes at once; later chunks are read meanwhile.
        if (nChunk == kFirstBatch)
            emitPrepared();
        nChunk = kChunk;
    };
    while (const dirent* pEntry = ::readdir(pDir)) {
        // Folders known as such need no look; the others are looked at.
        if (pEntry->d_type != DT_DIR) {
            chunk.emplace_back();
            chunk.back().name = QByteArray(pEntry->d_name);
        }
        if (params.m_pStopEvent && params.m_pStopEvent->load())
            break;
        if (chunk.size() >= nChunk)
            handOver();
    }
    handOver();
    emitPrepared();
    sender.Send();
    ::closedir(pDir);
    return true;
}

} // namespace

void ListFolderThreadProc(ListFolderParams params)
{
    if (params.m_strFolder.isEmpty()) {
        PostMessageTo(params.m_pView, UM_LISTING_DONE, 0, 0);
        return;
    }
    QString strFolder = params.m_strFolder;
    if (!strFolder.endsWith(QLatin1Char('/')))
        strFolder += QLatin1Char('/');
    ListFiles(params, strFolder);
    PostMessageTo(params.m_pView, UM_LISTING_DONE, 0, 1);
}
