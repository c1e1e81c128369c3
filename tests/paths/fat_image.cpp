/*
 * Builds a floppy-sized FAT12 volume by writing only the parts that identify it: the boot sector,
 * the first entries of both FATs and, for a labelled volume, one root directory entry. The boot
 * sector is filled in memory by offset, then the rest is placed by seeking, so the gaps read as
 * zeros. The sectors run 0 for boot, 1 to 9 and 10 to 18 for the FATs, and 19 for the start of the
 * root directory. The first write that fails skips those after it and makes the result false.
 */
#include "tests/paths/fat_image.h"

#include <QByteArray>
#include <QFile>

namespace {

void Put16(QByteArray& b, int at, std::uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

// Low byte first, as FAT stores numbers: 0x1234ABCD is laid down as CD AB 34 12.
void Put32(QByteArray& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// FAT text fields have a fixed width and no terminator: short text is padded with spaces, longer
// text is cut.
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
    // The placeholder goes with leaving out the root directory entry below; together they mark a
    // volume without a label.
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
        // The copies start at bytes 512 and 5120. The three bytes pack two 12-bit entries, 0xFF0
        // and 0xFFF.
        ok = file.seek(qint64(kSector) * (1 + fat * kFatSectors)) && file.write("\xF0\xFF\xFF", 3) == 3;
    }
    if (ok && !label.isEmpty()) {
        QByteArray entry(32, '\0');
        PutText(entry, 0, label, 11);
        entry[11] = 0x08; // volume label attribute
        ok = file.seek(qint64(kSector) * (1 + 2 * kFatSectors)) && file.write(entry) == 32;
    }
    // Stretches the file to the 2880 sectors the boot sector claims, 1474560 bytes.
    return ok && file.resize(qint64(kSector) * kSectors);
}
