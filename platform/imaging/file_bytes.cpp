#include "platform/imaging/file_bytes.h"

#include "platform/imaging/imaging.h"
#include "platform/imaging/mapped_pages.h"

#include <cerrno>

#include <sys/mman.h>
#include <unistd.h>

namespace imaging::detail {

namespace {

// Smaller files are read: mapping and unmapping costs more than the copy,
// and unmapping stops every thread of the process (the other threads'
// address translations are flushed), which many threads reading small
// pictures at once would do all the time.
constexpr qint64 kMapFromBytes = 256 * 1024;

} // namespace

FileBytes::~FileBytes()
{
    UnwatchMapping(m_nWatch);
    if (m_mapped) ::munmap(m_mapped, size_t(m_size));
}

bool FileBytes::cutShort() const
{
    return MappingCutShort(m_nWatch);
}

int FileBytes::open(const QString& path)
{
    const files::RegularFile file(path);
    if (!file.isOpen())
        return file.error() == files::RegularFile::Error::NotFound ? IMG_ERR_FILE_NOT_FOUND : IMG_ERR_FILE_READ;
    m_size = file.size();
    if (m_size <= 0) return IMG_ERR_NOT_A_PICTURE;
    void* mapped = m_size >= kMapFromBytes ? ::mmap(nullptr, size_t(m_size), PROT_READ, MAP_PRIVATE, file.fd(), 0)
                                           : MAP_FAILED;
    if (mapped != MAP_FAILED) {
        m_nWatch = WatchMapping(mapped, size_t(m_size));
        if (m_nWatch < 0) {
            ::munmap(mapped, size_t(m_size));
            mapped = MAP_FAILED;
        }
    }
    if (mapped != MAP_FAILED) {
        m_mapped = mapped;
        m_data = static_cast<const uchar*>(mapped);
        return IMG_SUCCESS;
    }
    m_copy.resize(qsizetype(m_size));
    qint64 done = 0;
    while (done < m_size) {
        const ssize_t n = ::read(file.fd(), m_copy.data() + done, size_t(m_size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return IMG_ERR_FILE_READ;
        done += n;
    }
    m_data = reinterpret_cast<const uchar*>(m_copy.constData());
    return IMG_SUCCESS;
}

} // namespace imaging::detail
