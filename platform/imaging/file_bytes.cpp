#include "platform/imaging/file_bytes.h"

#include "platform/imaging/imaging.h"

#include <QFileInfo>

namespace imaging::detail {

int FileBytes::open(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) return IMG_ERR_FILE_NOT_FOUND;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) return IMG_ERR_FILE_READ;
    m_size = m_file.size();
    if (m_size <= 0) return IMG_ERR_NOT_A_PICTURE;
    if (uchar* mapped = m_file.map(0, m_size)) {
        m_data = mapped;
        return IMG_SUCCESS;
    }
    m_copy = m_file.readAll();
    if (m_copy.size() != m_size) return IMG_ERR_FILE_READ;
    m_data = reinterpret_cast<const uchar*>(m_copy.constData());
    return IMG_SUCCESS;
}

} // namespace imaging::detail
