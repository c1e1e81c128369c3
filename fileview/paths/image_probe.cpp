#include "fileview/paths/image_probe.h"

#include "platform/imaging/imaging.h"

namespace {
std::function<bool(const QString&)>& Reader()
{
    static std::function<bool(const QString&)> reader;
    return reader;
}
} // namespace

bool ReadImageFileInfo(const QString& strPath)
{
    if (const auto& reader = Reader())
        return reader(strPath);
    imaging::ImgFileInfo info;
    return imaging::ImgGetFileInfo(strPath, &info) == imaging::IMG_SUCCESS;
}

void SetImageFileInfoReader(std::function<bool(const QString& strPath)> reader)
{
    Reader() = std::move(reader);
}
