#pragma once
// A file's whole content as bytes: a large file memory-mapped when the
// system allows (and watched, so that a file cut short meanwhile cannot end
// the program), a small one (or one that cannot be mapped) read. Only
// regular files are opened (never a folder, device or pipe, which could
// block or never end).

#include "platform/files/regular_file.h"

#include <QByteArray>
#include <QString>

namespace imaging::detail {

class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // IMG_SUCCESS, or IMG_ERR_FILE_NOT_FOUND / IMG_ERR_FILE_READ /
    // IMG_ERR_NOT_A_PICTURE (an empty file).
    int open(const QString& path);

    const uchar* data() const { return m_data; }
    qint64 size() const { return m_size; }
    // True when another program cut the mapped file short while it was read:
    // what lay past the new end read as zeros, so nothing read is to be
    // trusted.
    bool cutShort() const;

private:
    void* m_mapped = nullptr;
    int m_nWatch = -1;
    QByteArray m_copy;
    const uchar* m_data = nullptr;
    qint64 m_size = 0;
};

} // namespace imaging::detail
