#include "data/register_prepare.h"

#include "data/field_items.h"
#include "data/thumbnail_maker.h"
#include "fileview/paths/file_kinds.h"
#include "fileview/paths/mount_table.h"
#include "fileview/paths/path_names.h"
#include "fileview/paths/shell_assoc.h"
#include "platform/files/regular_file.h"

#include <QFileInfo>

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

PreparedFile PrepareFile(const QString& strPath, int nThumbnailQuality, bool bMakeThumbnail,
                         const CMountTable* pMounts)
{
    PreparedFile f;
    f.strPath = strPath;
    f.nType = RECTYPE_OTHER;
    // Nothing but a regular file is looked into: reading a FIFO would wait
    // for a writer, and a folder is never registered as a file.
    if (!files::IsRegularFile(strPath))
        return f;
    const QFileInfo info(strPath);
    if (!info.exists())
        return f;
    f.bStatusRead = true;
    f.nFileLength = info.size();
    f.modified = info.lastModified();
    f.created = info.birthTime().isValid() ? info.birthTime() : f.modified;
    if (pMounts) {
        const MountEntry* pMount = pMounts->FindRoot(strPath);
        f.strRoot = pMount ? pMount->strMountPoint : QString();
    } else {
        f.strRoot = GetPathRoot(strPath);
    }

    f.nType = RegistrationType(strPath, &f.fileInfo);
    if (f.nType != RECTYPE_PROGRAM) {
        const QString strExt = QStringLiteral(".") + GetExtension(strPath, FALSE);
        f.strTypeName = GetFileTypeName(strExt);
        f.strAssociatedApp = FindAssociatedApp(strExt);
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
