#pragma once
// A volume's label and serial number, and the volume serial string that a
// record keeps beside its path: the drive code, "-", and the serial number
// as a signed 32-bit decimal ("F-43981", "R--2147439667").
//
// Labels and serial numbers are read without root rights: from the device
// itself when it can be opened, else from udev's /dev/disk/by-uuid and
// by-label links, else from the blkid cache. The serial number is the
// filesystem's own 32-bit serial where it has one, so that records
// registered on another system match: for NTFS the low 32 bits of its
// 64-bit serial (the last eight of the sixteen hex digits blkid writes),
// for FAT and exFAT their serial, which is the first 32 bits of the UUID
// blkid writes, as for every other filesystem. 0 when nothing can be read.

#include "platform/core/wintypes.h"

#include <QString>

struct VolumeIdentity {
    QString strLabel;   // "" when the filesystem has none
    QString strUuid;    // as blkid writes it, "" when unknown
    QString strType;    // as blkid names it ("vfat", "ntfs"), "" when unknown
    DWORD dwSerial = 0; // SerialFromUuid(strUuid, strType)
};

// Reads the identity of the filesystem on a device (or image file).
// strDiskLinksDir and strBlkidCache stand in for "/dev/disk" and the
// system's blkid cache file (empty: the system's).
VolumeIdentity ReadVolumeIdentity(const QString& strDevice,
                                  const QString& strDiskLinksDir = QStringLiteral("/dev/disk"),
                                  const QString& strBlkidCache = QString());

// The 32-bit serial of a filesystem of type strType (blkid's or the mount
// table's name; "" when unknown) whose UUID blkid writes as strUuid: for
// NTFS ("ntfs", "ntfs3", and "fuseblk" as ntfs-3g mounts it) the last eight
// of its sixteen hex digits, else the first eight hex digits. 0 when the
// text holds none.
DWORD SerialFromUuid(const QString& strUuid, const QString& strType);

// strCode + "-" + the serial as a signed 32-bit decimal.
QString FormatVolumeSerial(const QString& strCode, DWORD dwSerial);

// The name shown for a volume: its label, else the last component of the
// mount point.
QString VolumeNameOf(const QString& strLabel, const QString& strRoot);

// Reads the volume now mounted at strRoot once: its name and strCode + "-"
// + its serial number. A root with nothing mounted (or nothing readable)
// gives an empty label and serial number 0.
struct VolumeTexts {
    QString strName;
    QString strSerial;
};
VolumeTexts ReadVolumeTexts(const QString& strRoot, const QString& strCode);

// The name (bName TRUE) or the serial string of ReadVolumeTexts.
QString ReadVolumeInfo(const QString& strRoot, const QString& strCode, BOOL bName);
