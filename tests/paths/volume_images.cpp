/*
 * Builds FAT12 and NTFS structures in memory and writes them at fixed offsets of a new file. The
 * Put helpers fill a zeroed buffer that the caller has already sized, with numbers least
 * significant byte first, as both formats want. Each writer puts down the boot sector, seeks to
 * the few structures a probe looks at, and finally sets the full file size, which leaves the gaps
 * as zeros. A false result means that an open, seek, write or resize failed; a partial file may
 * then remain.
 */
#include "tests/paths/volume_images.h"

#include <QByteArray>
#include <QFile>

namespace {

void Put16(QByteArray& b, int at, std::uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

// 0x8000ABCD is stored as CD AB 00 80.
void Put32(QByteArray& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

void Put64(QByteArray& b, int at, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Cuts text longer than width and pads shorter text with blanks: "NTFS" in 8 bytes gets four.
void PutText(QByteArray& b, int at, const QByteArray& text, int width)
{
    for (int i = 0; i < width; ++i)
        b[at + i] = i < text.size() ? text[i] : ' ';
}

} // namespace

bool WriteFatImage(const QString& strPath, std::uint32_t serial, const QString& strLabel)
{
    constexpr int kSector = 512;
    constexpr int kSectors = 2880;
    constexpr int kFatSectors = 9;
    // The FAT label field holds 11 bytes, upper case by convention.
    const QByteArray label = strLabel.toUpper().toLatin1().left(11);

    QByteArray boot(kSector, '\0');
    boot[0] = char(0xEB);
    boot[1] = 0x3C;
    boot[2] = char(0x90);
    PutText(boot, 0x03, "MSDOS5.0", 8);
    Put16(boot, 0x0B, kSector);
    boot[0x0D] = 1;              // sectors per cluster
    Put16(boot, 0x0E, 1);        // reserved sectors
    boot[0x10] = 2;              // FATs
    Put16(boot, 0x11, 224);      // root entries
    Put16(boot, 0x13, kSectors);
    boot[0x15] = char(0xF0);     // media: 3.5" floppy
    Put16(boot, 0x16, kFatSectors);
    Put16(boot, 0x18, 18);       // sectors per track
    Put16(boot, 0x1A, 2);        // heads
    boot[0x26] = 0x29;           // extended boot signature
    Put32(boot, 0x27, serial);
    PutText(boot, 0x2B, label.isEmpty() ? QByteArray("NO NAME") : label, 11);
    PutText(boot, 0x36, "FAT12", 8);
    boot[0x1FE] = 0x55;
    boot[0x1FF] = char(0xAA);

    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = file.write(boot) == kSector;
    // Both FATs start with the media byte and an end-of-chain entry.
    for (int fat = 0; fat < 2 && ok; ++fat) {
        // The copies start at bytes 512 and 5120, after the boot sector and after the first FAT.
        // The three bytes hold two 12-bit entries, 0xFF0 and 0xFFF.
        ok = file.seek(qint64(kSector) * (1 + fat * kFatSectors)) && file.write("\xF0\xFF\xFF", 3) == 3;
    }
    if (ok && !label.isEmpty()) {
        QByteArray entry(32, '\0');
        PutText(entry, 0, label, 11);
        entry[11] = 0x08; // volume label attribute
        // The root directory follows both FATs, at sector 19, byte 9728.
        ok = file.seek(qint64(kSector) * (1 + 2 * kFatSectors)) && file.write(entry) == 32;
    }
    return ok && file.resize(qint64(kSector) * kSectors);
}

bool WriteNtfsImage(const QString& strPath, std::uint64_t serial, const QString& strLabel)
{
    constexpr int kSector = 512;
    constexpr int kSectorsPerCluster = 8;
    constexpr int kCluster = kSector * kSectorsPerCluster;
    constexpr std::uint64_t kSectors = 2048;
    constexpr int kMftCluster = 4;
    constexpr int kRecord = 1024;
    constexpr int kVolumeRecord = 3;

    QByteArray boot(kSector, '\0');
    boot[0] = char(0xEB);
    boot[1] = 0x52;
    boot[2] = char(0x90);
    PutText(boot, 0x03, "NTFS", 8);
    Put16(boot, 0x0B, kSector);
    boot[0x0D] = kSectorsPerCluster;
    boot[0x15] = char(0xF8);     // media: hard disk
    Put16(boot, 0x18, 63);       // sectors per track
    Put16(boot, 0x1A, 255);      // heads
    Put64(boot, 0x28, kSectors);
    Put64(boot, 0x30, kMftCluster);
    Put64(boot, 0x38, kMftCluster + 1); // the mirror
    // A negative value gives the size as a power of two, needed here because a record is smaller
    // than a cluster.
    boot[0x40] = char(-10);      // records of 2^10 bytes
    boot[0x44] = 1;              // clusters per index record
    Put64(boot, 0x48, serial);
    boot[0x1FE] = 0x55;
    boot[0x1FF] = char(0xAA);

    // A record: "FILE", its attributes from offset 56, ended by 0xFFFFFFFF.
    auto record = [](const QByteArray& attributes) {
        QByteArray r(kRecord, '\0');
        PutText(r, 0, "FILE", 4);
        Put16(r, 0x14, 56);                                  // first attribute
        // The 8 bytes on top are the end marker and its padding: without attributes, 56 + 0 + 8 =
        // 64.
        Put32(r, 0x18, std::uint32_t(56 + attributes.size() + 8)); // bytes in use
        Put32(r, 0x1C, kRecord);                             // bytes allocated
        r.replace(56, attributes.size(), attributes);
        Put32(r, 56 + int(attributes.size()), 0xFFFFFFFFu);
        return r;
    };
    QByteArray volumeName;
    if (!strLabel.isEmpty()) {
        // A resident $VOLUME_NAME attribute: its value the name in UTF-16LE.
        QByteArray name;
        for (const QChar ch : strLabel) {
            name.append(char(ch.unicode() & 0xFF));
            name.append(char(ch.unicode() >> 8));
        }
        volumeName = QByteArray(24, '\0') + name;
        // Pads to a multiple of 8: three characters give 24 + 6 = 30 bytes, so two more. The outer
        // % 8 adds none when the size already fits.
        volumeName.append(QByteArray((8 - volumeName.size() % 8) % 8, '\0'));
        Put32(volumeName, 0x00, 0x60);
        // This length includes the padding; the one at 0x10 is the name's own, so a reader can
        // leave the padding out.
        Put32(volumeName, 0x04, std::uint32_t(volumeName.size()));
        Put32(volumeName, 0x10, std::uint32_t(name.size()));
        Put16(volumeName, 0x14, 24);
    }

    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 mft = qint64(kMftCluster) * kCluster;
    // Record 0 lies at byte 16384 and record 3, the volume's, at 19456. The && chain stops at the
    // first step that fails.
    const bool ok = file.write(boot) == kSector && file.seek(mft) && file.write(record(QByteArray())) == kRecord
                    && file.seek(mft + qint64(kVolumeRecord) * kRecord)
                    && file.write(record(volumeName)) == kRecord;
    return ok && file.resize(qint64(kSectors) * kSector);
}
