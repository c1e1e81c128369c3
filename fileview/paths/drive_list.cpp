/*
 * Turns a mount table into the list of drives shown to the user. Each mount gets a code from its
 * filesystem and device, the code becomes a drive type, and mounts without a known type are left
 * out before their volume is read. The rest are named, then sorted by root.
 */
#include "fileview/paths/drive_list.h"

#include "fileview/paths/volume_info.h"

#include <algorithm>

int DriveTypeOfCode(const QString& strCode)
{
    static const struct {
        const char* code;
        int nType;
    } kTypes[] = {
        {"R", DRIVE_REMOVABLE}, {"F", DRIVE_FIXED}, {"N", DRIVE_REMOTE}, {"C", DRIVE_CDROM}, {"M", DRIVE_RAMDISK},
    };
    for (const auto& entry : kTypes) {
        if (strCode == QLatin1String(entry.code))
            return entry.nType;
    }
    return DRIVE_UNKNOWN;
}

QString DriveDisplayName(const QString& strVolumeName, const QString& strRoot)
{
    if (strVolumeName.isEmpty())
        return strRoot;
    return strVolumeName + QStringLiteral(" (") + strRoot + QLatin1Char(')');
}

QList<DriveEntry> ListDrives(const CMountTable& table)
{
    QList<DriveEntry> drives;
    // Entries() returns a reference, so the address test below compares elements of one list; on a
    // copied list it would reject every mount.
    for (const MountEntry& mount : table.Entries()) {
        // Only the mount on top of each point counts.
        if (table.FindMount(mount.strMountPoint) != &mount)
            continue;
        const QString strCode = GetDriveCode(mount);
        const int nType = DriveTypeOfCode(strCode);
        if (nType == DRIVE_UNKNOWN)
            continue;
        const VolumeIdentity id = ReadVolumeIdentity(mount.strSource);
        const QString strName = VolumeNameOf(id.strLabel, mount.strMountPoint);
        drives.append({mount.strMountPoint, nType, DriveDisplayName(strName, mount.strMountPoint), strName});
    }
    std::sort(drives.begin(), drives.end(),
              [](const DriveEntry& a, const DriveEntry& b) { return a.strRoot < b.strRoot; });
    return drives;
}
