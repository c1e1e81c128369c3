#pragma once
// A small FAT12 filesystem image with a chosen serial number and label, so
// that the volume helpers read a real superblock through libblkid.

#include <QString>
#include <cstdint>

// Writes the image (a 1.44 MB floppy layout, sparse) to strPath. An empty
// label leaves the volume without one.
bool WriteFatImage(const QString& strPath, std::uint32_t serial, const QString& strLabel);
