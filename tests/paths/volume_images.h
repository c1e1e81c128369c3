#pragma once
// Small filesystem images with a chosen serial number and label, so that
// the volume helpers read a real superblock through libblkid.

#include <QString>
#include <cstdint>

// A FAT12 image (a 1.44 MB floppy layout, sparse) at strPath. An empty
// label leaves the volume without one.
bool WriteFatImage(const QString& strPath, std::uint32_t serial, const QString& strLabel);

// An NTFS image (1 MB, sparse) at strPath, with just what a probe reads:
// the boot sector with the 64-bit volume serial, and the master file
// table's first records, the volume's holding its name. An empty label
// leaves the volume without one.
bool WriteNtfsImage(const QString& strPath, std::uint64_t serial, const QString& strLabel);
