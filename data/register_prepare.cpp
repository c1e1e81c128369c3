#include "data/register_prepare.h"

#include "data/field_items.h"
#include "data/thumbnail_maker.h"
#include "fileview/paths/file_kinds.h"
#include "fileview/paths/mount_table.h"
#include "fileview/paths/path_names.h"
#include "fileview/paths/shell_assoc.h"

#include <QFile>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The local date of a moment. Through the C library, which reads the time
// zone once: Qt's local times read it again at every conversion under one
// lock, which the workers of a run of small files would queue for.
QDate LocalDate(qint64 nSecsSinceEpoch)
{
    const std::time_t t = std::time_t(nSecsSinceEpoch);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return QDate();
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The status of a regular file (symbolic links followed) into f, read by one
// system call; false for anything else or a file that is gone.
bool ReadStatus(const QString& strPath, PreparedFile& f)
{
    if (strPath.isEmpty())
        return false;
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(strPath).constData(), AT_STATX_SYNC_AS_STAT,
                STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME, &st) != 0 ||
        !(st.stx_mask & STATX_TYPE) || !S_ISREG(st.stx_mode))
        return false;
    f.nFileLength = qint64(st.stx_size);
    f.modified = LocalDate(st.stx_mtime.tv_sec);
    f.created = (st.stx_mask & STATX_BTIME) ? LocalDate(st.stx_btime.tv_sec) : f.modified;
    return true;
}

} // namespace

long RegistrationType(const QString& strPath, imaging::ImgFileInfo* pInfo)
{
    if (IsImageFile(strPath, pInfo))
        return RECTYPE_IMAGE;
    if (IsSoundFile(strPath))
        return RECTYPE_SOUND;
    if (IsVideoFile(strPath))
        return RECTYPE_VIDEO;
    if (IsProgramFile(strPath))
        return RECTYPE_PROGRAM;
    return RECTYPE_OTHER;
}

CFileTypeLookups::Type CFileTypeLookups::Find(const QString& strExt)
{
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_types.constFind(strExt);
        if (it != m_types.constEnd())
            return *it;
    }
    // Looked up outside the lock; two threads that ask for a new extension
    // at once both look it up and find the same.
    Type type{GetFileTypeName(strExt), FindAssociatedApp(strExt)};
    std::lock_guard lock(m_mutex);
    m_types.insert(strExt, type);
    return type;
}

PreparedFile PrepareFile(const QString& strPath, int nThumbnailQuality, bool bMakeThumbnail,
                         const CMountTable* pMounts, CFileTypeLookups* pTypes)
{
    PreparedFile f;
    f.strPath = strPath;
    f.nType = RECTYPE_OTHER;
    // Nothing but a regular file is looked into: reading a FIFO would wait
    // for a writer, and a folder is never registered as a file.
    if (!ReadStatus(strPath, f))
        return f;
    f.bStatusRead = true;
    if (pMounts) {
        const MountEntry* pMount = pMounts->FindRoot(strPath);
        f.strRoot = pMount ? pMount->strMountPoint : QString();
    } else {
        f.strRoot = GetPathRoot(strPath);
    }

    f.nType = RegistrationType(strPath, &f.fileInfo);
    if (f.nType != RECTYPE_PROGRAM) {
        const QString strExt = QStringLiteral(".") + GetExtension(strPath, FALSE);
        if (pTypes) {
            const CFileTypeLookups::Type type = pTypes->Find(strExt);
            f.strTypeName = type.strTypeName;
            f.strAssociatedApp = type.strAssociatedApp;
        } else {
            f.strTypeName = GetFileTypeName(strExt);
            f.strAssociatedApp = FindAssociatedApp(strExt);
        }
    }
    if (f.nType == RECTYPE_IMAGE && bMakeThumbnail) {
        QSize source;
        f.nThumbnailResult = thumbs::LoadThumbnailSource(strPath, &f.preview, &source);
        if (f.nThumbnailResult == imaging::IMG_SUCCESS)
            f.nThumbnailResult = thumbs::EncodeThumbnail(&f.preview, source, nThumbnailQuality, &f.thumbnail);
        if (f.nThumbnailResult == imaging::IMG_SUCCESS && f.thumbnail.isEmpty())
            f.nThumbnailResult = imaging::IMG_ERR_FAILURE;
        if (f.nThumbnailResult != imaging::IMG_SUCCESS) {
            imaging::ImgFree(&f.preview);
            f.thumbnail.clear();
        }
    }
    return f;
}
