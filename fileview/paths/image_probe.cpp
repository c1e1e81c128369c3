/*
 * Asks the imaging layer, or a reader installed in its place, whether a file's picture information
 * can be read.
 */
#include "fileview/paths/image_probe.h"

#include "platform/imaging/imaging.h"

namespace {
std::function<bool(const QString&)>& Reader()
{
    static std::function<bool(const QString&)> reader;
    return reader;
}
} // namespace

bool ReadImageFileInfo(const QString& strPath, imaging::ImgFileInfo* pInfo)
{
    if (const auto& reader = Reader())
        return reader(strPath);
    // Filled locally first, so *pInfo stays unchanged when the read fails.
    imaging::ImgFileInfo info;
    if (imaging::ImgGetFileInfo(strPath, &info) != imaging::IMG_SUCCESS)
        return false;
    if (pInfo)
        *pInfo = info;
    return true;
}

void SetImageFileInfoReader(std::function<bool(const QString& strPath)> reader)
{
    Reader() = std::move(reader);
}
