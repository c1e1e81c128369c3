/*
 * Determines a volume's label, UUID and type and turns them into the name and serial string kept
 * with a record. ReadVolumeTexts finds the mounted source, and ReadVolumeIdentity asks the device,
 * then the disk links, then the blkid cache. Each source only fills what earlier ones left empty,
 * so their order is their precedence. The serial number is derived last, because it depends on
 * both the UUID and the type.
 */
#include "fileview/paths/volume_info.h"

#include "fileview/paths/mount_table.h"
#include "platform/core/owned_handle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <blkid/blkid.h>
#include <sys/stat.h>

namespace {

using ProbeHandle = Owned<std::remove_pointer_t<blkid_probe>, blkid_free_probe>;
using CacheHandle = Owned<std::remove_pointer_t<blkid_cache>, blkid_put_cache>;
using TagIteration = Owned<std::remove_pointer_t<blkid_tag_iterate>, blkid_tag_iterate_end>;

// The readable device a mount names; "" for sources that are no file
// ("tmpfs", "server:/export").
QString DevicePath(const QString& strSource)
{
    // Resolving links here matters to FindLinkTo, which compares canonical paths. A device that
    // cannot be resolved keeps its given name, under which the blkid cache may still be searched.
    if (!strSource.startsWith(QLatin1Char('/')))
        return QString();
    const QString strCanonical = QFileInfo(strSource).canonicalFilePath();
    return strCanonical.isEmpty() ? strSource : strCanonical;
}

// Each field is filled on its own, so the label may come from one source and the UUID from
// another.
void Merge(VolumeIdentity& id, const QString& strLabel, const QString& strUuid, const QString& strType = QString())
{
    if (id.strLabel.isEmpty())
        id.strLabel = strLabel;
    if (id.strUuid.isEmpty())
        id.strUuid = strUuid;
    if (id.strType.isEmpty())
        id.strType = strType;
}

// NTFS's serial is 64 bits, written by blkid as sixteen hex digits; a
// FUSE mount ("fuseblk") may hold other filesystems, whose UUIDs have
// other shapes.
bool IsNtfsSerial(const QString& strUuid, const QString& strType)
{
    static const QRegularExpression sixteenHexDigits(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    return (strType == QLatin1String("ntfs") || strType == QLatin1String("ntfs3")
            || strType == QLatin1String("fuseblk"))
        && sixteenHexDigits.match(strUuid).hasMatch();
}

// The superblock itself: works for image files and for devices the user
// may open.
void ProbeDevice(const QString& strDevice, VolumeIdentity& id)
{
    struct stat st {};
    // The kind of file is checked before blkid opens it, so pipes and character devices are left
    // alone.
    if (::stat(QFile::encodeName(strDevice).constData(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)))
        return;
    const ProbeHandle probe(blkid_new_probe_from_filename(QFile::encodeName(strDevice).constData()));
    if (!probe)
        return;
    blkid_probe pr = probe.get();
    blkid_probe_enable_superblocks(pr, 1);
    blkid_probe_set_superblocks_flags(pr, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
    // Only 0 means that one filesystem was identified; nothing found, conflicting signatures and
    // errors leave the identity unchanged.
    if (blkid_do_safeprobe(pr) == 0) {
        const char* szLabel = nullptr;
        const char* szUuid = nullptr;
        const char* szType = nullptr;
        // A value the filesystem lacks leaves its pointer null and so gives an empty string. The
        // texts belong to the probe and are copied before it is freed.
        blkid_probe_lookup_value(pr, "LABEL", &szLabel, nullptr);
        blkid_probe_lookup_value(pr, "UUID", &szUuid, nullptr);
        blkid_probe_lookup_value(pr, "TYPE", &szType, nullptr);
        Merge(id, QString::fromUtf8(szLabel), QString::fromUtf8(szUuid), QString::fromUtf8(szType));
    }
}

// udev names its links with unsafe bytes written as \xHH.
QString DecodeLinkName(const QString& strName)
{
    // Bytes are collected first and decoded as UTF-8 at the end, because one character may be
    // spread over several escapes, as in "\xc3\xa9".
    QByteArray out;
    const QByteArray raw = QFile::encodeName(strName);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // "My\x20Disk" becomes "My Disk". An escape that is cut short or is not hexadecimal stays
        // as written.
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            bool ok = false;
            const int value = raw.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(value));
                // Together with the loop's own step this passes the four bytes of the escape.
                i += 3;
                continue;
            }
        }
        out.append(raw[i]);
    }
    return QString::fromUtf8(out);
}

// The name of the link in strDir that points at strDevice; "" when none.
QString FindLinkTo(const QString& strDir, const QString& strDevice)
{
    const QDir dir(strDir);
    // Links to block devices count as system files in Qt, so the Files filter alone would not list
    // them.
    const QFileInfoList links = dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& link : links) {
        if (link.isSymLink() && link.canonicalFilePath() == strDevice)
            return DecodeLinkName(link.fileName());
    }
    return QString();
}

void ReadDiskLinks(const QString& strDevice, const QString& strLinksDir, VolumeIdentity& id)
{
    Merge(id, FindLinkTo(strLinksDir + QStringLiteral("/by-label"), strDevice),
          FindLinkTo(strLinksDir + QStringLiteral("/by-uuid"), strDevice));
}

// What blkid remembered of the device the last time root probed it. Only
// looked up: the cache is neither verified nor written.
void ReadBlkidCache(const QString& strDevice, const QString& strCacheFile, VolumeIdentity& id)
{
    CacheHandle cache;
    const QByteArray file = QFile::encodeName(strCacheFile);
    // A null file name makes blkid use the system's own cache file.
    const int result = blkid_get_cache(OutParam(cache), strCacheFile.isEmpty() ? nullptr : file.constData());
    if (result != 0 || !cache)
        return;
    if (blkid_dev dev = blkid_get_dev(cache.get(), QFile::encodeName(strDevice).constData(), BLKID_DEV_FIND)) {
        QString strLabel;
        QString strUuid;
        QString strType;
        // The iteration is declared after the cache and so ends before the cache is released.
        const TagIteration iter(blkid_tag_iterate_begin(dev));
        const char* szTag = nullptr;
        const char* szValue = nullptr;
        while (iter && blkid_tag_next(iter.get(), &szTag, &szValue) == 0) {
            if (qstrcmp(szTag, "LABEL") == 0)
                strLabel = QString::fromUtf8(szValue);
            else if (qstrcmp(szTag, "UUID") == 0)
                strUuid = QString::fromUtf8(szValue);
            else if (qstrcmp(szTag, "TYPE") == 0)
                strType = QString::fromUtf8(szValue);
        }
        Merge(id, strLabel, strUuid, strType);
    }
}

} // namespace

VolumeIdentity ReadVolumeIdentity(const QString& strDevice, const QString& strDiskLinksDir,
                                  const QString& strBlkidCache)
{
    VolumeIdentity id;
    const QString strPath = DevicePath(strDevice);
    if (strPath.isEmpty())
        return id;
    ProbeDevice(strPath, id);
    // One missing field is enough to consult the links, but the cache is read only when both are
    // missing. A volume that simply has no label therefore does not reach the cache once its UUID
    // is known.
    if (id.strUuid.isEmpty() || id.strLabel.isEmpty())
        ReadDiskLinks(strPath, strDiskLinksDir, id);
    if (id.strUuid.isEmpty() && id.strLabel.isEmpty())
        ReadBlkidCache(strPath, strBlkidCache, id);
    id.dwSerial = SerialFromUuid(id.strUuid, id.strType);
    return id;
}

DWORD SerialFromUuid(const QString& strUuid, const QString& strType)
{
    // The low half of the 64-bit serial is the right-hand half of the text: "0123456789ABCDEF"
    // gives 0x89ABCDEF.
    if (IsNtfsSerial(strUuid, strType))
        return strUuid.right(8).toUInt(nullptr, 16);
    QString strHex;
    // Hyphens are skipped and any other character that is no hex digit ends the collection.
    // "1234-ABCD" gives 0x1234ABCD, and a longer UUID contributes its first eight digits.
    for (const QChar ch : strUuid) {
        if (strHex.size() == 8)
            break;
        if (ch.isDigit() || (ch.toLower() >= QLatin1Char('a') && ch.toLower() <= QLatin1Char('f')))
            strHex.append(ch);
        else if (ch != QLatin1Char('-'))
            break;
    }
    bool ok = false;
    // Without a single digit the conversion fails, and the serial number is 0.
    const DWORD dwSerial = strHex.toUInt(&ok, 16);
    return ok ? dwSerial : 0;
}

QString FormatVolumeSerial(const QString& strCode, DWORD dwSerial)
{
    // The cast to a signed 32-bit value comes before the widening to long, so 0xFFFFFFFF with code
    // "R" prints as "R--1" even where long has 64 bits.
    return strCode + QLatin1Char('-') + QString::asprintf("%ld", long(std::int32_t(dwSerial)));
}

QString VolumeNameOf(const QString& strLabel, const QString& strRoot)
{
    if (!strLabel.isEmpty())
        return strLabel;
    // "/media/DISK" gives "DISK", and the root "/" gives an empty name. Without a slash the search
    // returns -1, and the whole text is used.
    return strRoot.mid(strRoot.lastIndexOf(QLatin1Char('/')) + 1);
}

VolumeTexts ReadVolumeTexts(const QString& strRoot, const QString& strCode)
{
    VolumeIdentity id;
    // The entry found below points into this table, which must stay alive while the entry is used.
    const CMountTable table = CMountTable::Current();
    if (const MountEntry* pMount = table.FindMount(strRoot)) {
        // The serial number may have to be worked out again: a sixteen-digit UUID without a type
        // yields its first eight digits, but once the mount says "ntfs3" the last eight are taken.
        id = ReadVolumeIdentity(pMount->strSource);
        // udev's links tell no type; the mount does.
        if (id.strType.isEmpty())
            id.dwSerial = SerialFromUuid(id.strUuid, pMount->strFsType);
    }
    return VolumeTexts{VolumeNameOf(id.strLabel, strRoot), FormatVolumeSerial(strCode, id.dwSerial)};
}

QString ReadVolumeInfo(const QString& strRoot, const QString& strCode, BOOL bName)
{
    // Both texts are read anew on each call, even though one is returned; nothing is remembered
    // here.
    const VolumeTexts texts = ReadVolumeTexts(strRoot, strCode);
    return bName ? texts.strName : texts.strSerial;
}
