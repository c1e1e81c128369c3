#include "fileview/folder_lister.h"

#include "fileview/paths/path_names.h"
#include "platform/msg/wnd.h"
#include "res/messages.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first batch fills about a screen; later ones grow, so that a large
// folder costs few round trips. A slow folder still shows what it has.
constexpr size_t kFirstBatch = 64;
constexpr size_t kLargestBatch = 2048;
constexpr qint64 kLongestWaitMs = 30;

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
        if (m_batch.m_rows.size() >= m_nLimit || m_clock.elapsed() >= kLongestWaitMs)
            Send();
    }
    void Send()
    {
        if (m_batch.m_rows.empty())
            return;
        SendMessageTo(m_params.m_pView, UM_LISTING_ROWS, 0, reinterpret_cast<LPARAM>(&m_batch));
        m_batch.m_rows.clear();
        m_nLimit = std::min(m_nLimit * 4, kLargestBatch);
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

// Reads the folder's files into rows; false when it cannot be searched.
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
    while (const dirent* pEntry = ::readdir(pDir)) {
        if (pEntry->d_type != DT_DIR) {
            struct stat st {};
            // A link counts as what it points at; a broken one as itself.
            const bool bStat = ::fstatat(nDir, pEntry->d_name, &st, 0) == 0 ||
                               ::fstatat(nDir, pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
            if (bStat && !S_ISDIR(st.st_mode)) {
                QString strName = QFile::decodeName(pEntry->d_name);
                if (MatchExtensionFilter(strName, params.m_strFilter))
                    sender.Add(FileRow{std::move(strName), qint64(st.st_size), Nanoseconds(st), strFolder, nIndex++});
            }
        }
        if (params.m_pStopEvent && params.m_pStopEvent->load())
            break;
    }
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
