/*
 * Supplies the volume name or serial string of a path by reducing it to its root and choosing a
 * source by the root's drive code. Roots with code "R" or "C" are read from the medium once and
 * then answered from the maps; other roots are put to the drive tree's callbacks on each call. The
 * maps hold their answers until ResetCaches, and nothing here locks them.
 */
#include "fileview/paths/registration_volumes.h"

#include "fileview/paths/mount_table.h"
#include "fileview/paths/volume_info.h"

CRegistrationVolumes::CRegistrationVolumes(DriveQuery driveVolumeName, DriveQuery driveVolumeSerial)
    : m_driveVolumeName(std::move(driveVolumeName))
    , m_driveVolumeSerial(std::move(driveVolumeSerial))
{
}

QString CRegistrationVolumes::GetPathVolumeName(const QString& strPath)
{
    return GetRootVolumeText(GetPathRoot(strPath), TRUE);
}

QString CRegistrationVolumes::GetPathVolumeSerial(const QString& strPath)
{
    return GetRootVolumeText(GetPathRoot(strPath), FALSE);
}

QString CRegistrationVolumes::GetRootVolumeText(const QString& strRoot, BOOL bName)
{
    if (strRoot.isEmpty())
        return QString();

    auto itCode = m_mapDriveCode.constFind(strRoot);
    if (itCode == m_mapDriveCode.constEnd())
        itCode = m_mapDriveCode.insert(strRoot, GetRootDriveCode(strRoot));
    const QString strCode = *itCode;

    if (strCode == QLatin1String("R") || strCode == QLatin1String("C")) {
        const QMap<QString, QString>& cache = bName ? m_mapVolumeName : m_mapVolumeSerial;
        // Presence in the map counts, not content, so an empty text is a remembered answer and
        // causes no second read.
        const auto itCached = cache.constFind(strRoot);
        if (itCached != cache.constEnd())
            return *itCached;
        return ReadVolumeInfo(strRoot, strCode, bName);
    }
    return bName ? GetDriveVolumeName(strRoot) : GetDriveVolumeSerial(strRoot);
}

QString CRegistrationVolumes::ReadVolumeInfo(const QString& strRoot, const QString& strCode, BOOL bName)
{
    // One read fills both maps, so asking for the serial string after the name does not touch the
    // medium again.
    const VolumeTexts texts = ReadVolumeTexts(strRoot, strCode);
    m_mapVolumeName.insert(strRoot, texts.strName);
    m_mapVolumeSerial.insert(strRoot, texts.strSerial);
    return bName ? texts.strName : texts.strSerial;
}

QString CRegistrationVolumes::GetDriveVolumeName(const QString& strRoot) const
{
    // Calling an empty std::function would throw, so a query that was not supplied gives an empty
    // text.
    return m_driveVolumeName ? m_driveVolumeName(strRoot) : QString();
}

QString CRegistrationVolumes::GetDriveVolumeSerial(const QString& strRoot) const
{
    return m_driveVolumeSerial ? m_driveVolumeSerial(strRoot) : QString();
}

void CRegistrationVolumes::ResetCaches()
{
    // The drive codes go as well, since they decide whether a root is read or asked of the drive
    // tree.
    m_mapDriveCode.clear();
    m_mapVolumeName.clear();
    m_mapVolumeSerial.clear();
}
