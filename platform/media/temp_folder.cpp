/*
 * Joins relative names to one per-process folder, or to the system's temp folder if creating that
 * fails.
 */
#include "platform/media/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace media {

QString TempFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/lumarion-XXXXXX"));
    return folder.isValid() ? folder.path() : QDir::tempPath();
}

QString TempFilePath(const QString& fileName)
{
    // An empty name stays empty: joined, it would name the folder itself.
    if (fileName.isEmpty() || QFileInfo(fileName).isAbsolute())
        return fileName;
    return QDir(TempFolder()).filePath(fileName);
}

} // namespace media
