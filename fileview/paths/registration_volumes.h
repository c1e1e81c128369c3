#pragma once
// The volume name and volume serial string written with each registered
// record. Removable media and optical discs are read themselves, at most
// once per registration run (the caches are emptied when a run starts);
// fixed, remote and RAM drives take the drive tree's answer.
//
// The catalogue window owns one of these and hands it the two drive-tree
// questions (its group pane's cached name and serial string of a root).

#include "platform/core/wintypes.h"

#include <QMap>
#include <QString>
#include <functional>

class CRegistrationVolumes {
public:
    // Answers "" when the drive tree does not exist or does not know the root.
    using DriveQuery = std::function<QString(const QString& strRoot)>;

    CRegistrationVolumes(DriveQuery driveVolumeName, DriveQuery driveVolumeSerial);

    // The text for [Reserved1] and for [VolumeSerialNo]; "" for a path on
    // no drive.
    QString GetPathVolumeName(const QString& strPath);
    QString GetPathVolumeSerial(const QString& strPath);
    // The same for a path whose root (GetPathRoot) is already known, "" for
    // the empty root: what a registration run uses after finding each
    // file's root ahead of time.
    QString GetRootVolumeText(const QString& strRoot, BOOL bName);

    // Reads the volume at strRoot, keeps its name and serial string in the
    // caches, and returns the name (bName TRUE) or the serial string.
    QString ReadVolumeInfo(const QString& strRoot, const QString& strCode, BOOL bName);

    // The drive tree's cached name and serial string of a root.
    QString GetDriveVolumeName(const QString& strRoot) const;
    QString GetDriveVolumeSerial(const QString& strRoot) const;

    // Forgets every root; the next use reads the media again.
    void ResetCaches();

    QMap<QString, QString> m_mapDriveCode;    // root -> drive code
    QMap<QString, QString> m_mapVolumeName;   // root -> volume name (media only)
    QMap<QString, QString> m_mapVolumeSerial; // root -> volume serial string (media only)

private:
    DriveQuery m_driveVolumeName;
    DriveQuery m_driveVolumeSerial;
};
