#include "fileview/paths/file_kinds.h"

#include "fileview/paths/image_probe.h"
#include "fileview/paths/path_names.h"

#include <QFile>
#include <QStringList>
#include <QtGlobal>

#include <exception>

#include <sys/stat.h>

namespace {

BOOL HasExtension(const QString& strPath, std::initializer_list<const char*> extensions)
{
    const QString strExt = GetExtension(strPath, TRUE).toUpper();
    for (const char* szExt : extensions) {
        if (strExt == QLatin1String(szExt))
            return TRUE;
    }
    return FALSE;
}

// A regular file with an execute bit whose first bytes are an ELF header or
// an interpreter line.
bool IsNativeProgram(const QString& strPath)
{
    struct stat st {};
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0)
        return false;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.startsWith("\x7f" "ELF") || head.startsWith("#!");
}

} // namespace

BOOL IsSoundFile(const QString& strPath)
{
    return HasExtension(strPath, {".WAV", ".MID", ".MIDI", ".CDA"});
}

BOOL IsVideoFile(const QString& strPath)
{
    return HasExtension(strPath, {".AVI", ".MOV", ".MPG", ".MPEG"});
}

BOOL IsShortcutFile(const QString& strPath)
{
    return HasExtension(strPath, {".LNK", ".DESKTOP"});
}

BOOL IsExecutableFile(const QString& strPath)
{
    return HasExtension(strPath, {".EXE"}) || IsNativeProgram(strPath);
}

BOOL IsProgramFile(const QString& strPath)
{
    return IsExecutableFile(strPath) || IsShortcutFile(strPath);
}

BOOL IsImageFile(const QString& strPath, imaging::ImgFileInfo* pInfo)
{
    if (IsVideoFile(strPath))
        return FALSE;
    // The imaging layer answers with error codes; a throw (out of memory,
    // say) means it could not read the file either. It goes to the log:
    // this test runs for every file of a listing, so a box would repeat.
    try {
        return ReadImageFileInfo(strPath, pInfo) ? TRUE : FALSE;
    } catch (const std::exception& e) {
        qWarning("Reading the picture information of %s failed: %s", qPrintable(strPath), e.what());
    } catch (...) {
        qWarning("Reading the picture information of %s failed", qPrintable(strPath));
    }
    return FALSE;
}

int GetFileKind(const QString& strPath)
{
    if (IsImageFile(strPath))
        return FILE_KIND_IMAGE;
    if (IsSoundFile(strPath))
        return FILE_KIND_SOUND;
    if (IsVideoFile(strPath))
        return FILE_KIND_VIDEO;
    if (IsExecutableFile(strPath))
        return FILE_KIND_PROGRAM;
    if (IsShortcutFile(strPath))
        return FILE_KIND_SHORTCUT;
    return FILE_KIND_OTHER;
}
