#pragma once
// The drives a user picks folders from: the mounted filesystems of the five
// drive types, one entry per mount point, in the order of their mount
// points ("/" first). A drive's root is its mount point; its display name is
// the volume's name followed by the root in parentheses ("DATA (/media/d)"),
// or the root alone when the volume has no name of its own.

#include "fileview/paths/mount_table.h"

#include <QList>
#include <QString>

// Drive types, by the drive code of the mount (GetDriveCode).
constexpr int DRIVE_UNKNOWN = 0;
constexpr int DRIVE_REMOVABLE = 2; // "R"
constexpr int DRIVE_FIXED = 3;     // "F"
constexpr int DRIVE_REMOTE = 4;    // "N"
constexpr int DRIVE_CDROM = 5;     // "C"
constexpr int DRIVE_RAMDISK = 6;   // "M"

// The drive type of a drive code; DRIVE_UNKNOWN for any other code.
int DriveTypeOfCode(const QString& strCode);

struct DriveEntry {
    QString strRoot;        // the mount point
    int nType = DRIVE_UNKNOWN;
    QString strDisplayName; // as the user sees the drive
    QString strVolumeName;  // the volume's name: its label, else the mount point's last component
};

// The drives of the table: mounts of the five types, sorted by mount point;
// of two mounts on one point the later one counts. The display names read
// each volume's label once.
QList<DriveEntry> ListDrives(const CMountTable& table);

// The display name of the drive at strRoot whose volume is called
// strVolumeName.
QString DriveDisplayName(const QString& strVolumeName, const QString& strRoot);
