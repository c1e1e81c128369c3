/*
 * Finds the version resource in the bytes of a PE file and picks a few values out of it.
 * ReadPeVersionInfo loads the file and passes the bytes to ParsePeVersionInfo, which has
 * FindVersionResource walk the headers and the resource tree, then goes through the nested blocks
 * with ReadBlock and ForEachChild. The steps hand on CBytes windows that refer to one byte array
 * without copying it, so the array must outlive them. A failed check gives an empty window or no
 * value, and the parse returns the fields filled so far.
 */
#include "platform/files/pe_version.h"

#include "platform/files/regular_file.h"

#include <QByteArray>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace files {

namespace {

// Program files larger than this are not read for their version.
constexpr qint64 kMaxFileSize = qint64(256) << 20;
constexpr quint16 kResourceTypeVersion = 16;
constexpr quint32 kFixedInfoSignature = 0xFEEF04BD;
constexpr int kFixedInfoFileOS = 32; // offset of dwFileOS in VS_FIXEDFILEINFO
constexpr int kFixedInfoSize = 52;
// Resource directories nest three deep; a tree deeper or wider than this
// is damaged.
constexpr int kMaxDirectoryEntries = 4096;

// A window on the file's bytes; every read is checked against it.
class CBytes {
public:
    // Takes the start and length unchecked. Sub checks them before it makes a window; the other
    // callers pass the whole array or an empty range.
    CBytes(const QByteArray& data, qint64 nStart, qint64 nLength) : m_data(data), m_nStart(nStart), m_nLength(nLength)
    {
    }
    explicit CBytes(const QByteArray& data) : CBytes(data, 0, data.size()) {}

    qint64 Length() const { return m_nLength; }
    // The sum is made in 64 bits, so 32-bit offsets from the file cannot overflow it. In a window
    // of 10 bytes, Has(8, 2) holds and Has(9, 2) does not.
    bool Has(qint64 nOffset, qint64 n) const { return nOffset >= 0 && n >= 0 && nOffset + n <= m_nLength; }
    std::optional<quint16> U16(qint64 nOffset) const
    {
        if (!Has(nOffset, 2))
            return std::nullopt;
        const auto* p = reinterpret_cast<const unsigned char*>(m_data.constData() + m_nStart + nOffset);
        // Low byte first, joined byte by byte, so neither the host's byte order nor the alignment
        // matters: the bytes 4D 5A give 0x5A4D.
        return quint16(p[0] | (p[1] << 8));
    }
    std::optional<quint32> U32(qint64 nOffset) const
    {
        const auto lo = U16(nOffset);
        const auto hi = U16(nOffset + 2);
        if (!lo || !hi)
            return std::nullopt;
        return quint32(*lo) | (quint32(*hi) << 16);
    }
    // A part of this window; an empty window when it does not fit.
    CBytes Sub(qint64 nOffset, qint64 n) const
    {
        if (!Has(nOffset, n))
            return CBytes(m_data, 0, 0);
        return CBytes(m_data, m_nStart + nOffset, n);
    }
    // A UTF-16 text from nOffset up to its terminating 0 (or the window's
    // end); *pnEnd is the offset after the terminator.
    QString Text(qint64 nOffset, qint64* pnEnd) const
    {
        QString str;
        qint64 n = nOffset;
        // A single byte left at the window's end stops the text too, since U16 needs two.
        while (auto ch = U16(n)) {
            n += 2;
            if (*ch == 0)
                break;
            str.append(QChar(*ch));
        }
        if (pnEnd)
            *pnEnd = n;
        return str;
    }

private:
    const QByteArray& m_data;
    qint64 m_nStart;
    qint64 m_nLength;
};

qint64 Align4(qint64 n)
{
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
    return (n + 3) & ~qint64(3);
}

struct Section {
    quint32 nVirtualAddress;
    quint32 nVirtualSize;
    quint32 nRawSize;
    quint32 nRawOffset;
};

// The file offset of a relative virtual address; -1 when no section holds it.
qint64 FileOffsetOf(const std::vector<Section>& sections, quint32 nRva)
{
    for (const Section& s : sections) {
        const quint32 nSpan = std::max(s.nVirtualSize, s.nRawSize);
        // The start is compared first, so that the unsigned subtraction cannot wrap.
        if (nRva >= s.nVirtualAddress && nRva - s.nVirtualAddress < nSpan) {
            const quint32 nDelta = nRva - s.nVirtualAddress;
            // A section may take more room in memory than in the file, and an address in that tail
            // has no file offset. With address 0x1000, virtual size 0x300 and 0x200 raw bytes at
            // 0x400, 0x1010 gives 0x410 but 0x1250 gives -1.
            if (nDelta >= s.nRawSize)
                return -1;
            return qint64(s.nRawOffset) + nDelta;
        }
    }
    return -1;
}

// The entry of a resource directory: by id (nId >= 0) or the first one.
// Returns its offset field (in the resource section) or nothing.
std::optional<quint32> DirectoryEntry(const CBytes& rsrc, qint64 nDir, int nId)
{
    // The counts of named and numbered entries end the 16-byte directory header; the entries
    // follow it in one run, 8 bytes each.
    const auto nNamed = rsrc.U16(nDir + 12);
    const auto nIds = rsrc.U16(nDir + 14);
    if (!nNamed || !nIds)
        return std::nullopt;
    const int nCount = int(*nNamed) + int(*nIds);
    if (nCount > kMaxDirectoryEntries)
        return std::nullopt;
    for (int i = 0; i < nCount; ++i) {
        const qint64 nEntry = nDir + 16 + qint64(i) * 8;
        const auto nName = rsrc.U32(nEntry);
        const auto nOffset = rsrc.U32(nEntry + 4);
        if (!nName || !nOffset)
            return std::nullopt;
        if (nId < 0)
            return nOffset;
        // A set high bit marks an entry named by a string, which must not be taken for an id.
        if (!(*nName & 0x80000000u) && *nName == quint32(nId))
            return nOffset;
    }
    return std::nullopt;
}

// The version resource's bytes in the file; an empty window when none.
CBytes FindVersionResource(const QByteArray& data)
{
    const CBytes file(data);
    const CBytes none(data, 0, 0);
    // An empty optional differs from every value, so data too short for the read is turned away
    // here as well.
    if (file.U16(0) != quint16(0x5A4D)) // "MZ"
        return none;
    const auto nPe = file.U32(0x3C);
    if (!nPe || file.U32(*nPe) != quint32(0x00004550)) // "PE\0\0"
        return none;
    const qint64 nCoff = qint64(*nPe) + 4;
    const auto nSections = file.U16(nCoff + 2);
    const auto nOptionalSize = file.U16(nCoff + 16);
    if (!nSections || !nOptionalSize)
        return none;
    const qint64 nOptional = nCoff + 20;
    const auto nMagic = file.U16(nOptional);
    if (!nMagic)
        return none;
    // The data directories follow the PE32 (0x10B) or PE32+ (0x20B) header.
    qint64 nDirectories = 0;
    if (*nMagic == 0x10B)
        nDirectories = nOptional + 96;
    else if (*nMagic == 0x20B)
        nDirectories = nOptional + 112;
    else
        return none;
    // The count is the last field before the directories. Entry 2 is used only if the count covers
    // it and three 8-byte entries fit in the stated header size, which takes at least 120 bytes
    // for PE32 and 136 for PE32+.
    const auto nDirectoryCount = file.U32(nDirectories - 4);
    if (!nDirectoryCount || *nDirectoryCount < 3 || nDirectories + 3 * 8 > nOptional + *nOptionalSize)
        return none;
    const auto nResourceRva = file.U32(nDirectories + 2 * 8);
    const auto nResourceSize = file.U32(nDirectories + 2 * 8 + 4);
    if (!nResourceRva || !nResourceSize || *nResourceRva == 0)
        return none;

    std::vector<Section> sections;
    // The section table starts after the optional header's stated size, whatever number of
    // directories it holds.
    const qint64 nTable = nOptional + *nOptionalSize;
    for (int i = 0; i < int(*nSections); ++i) {
        const qint64 nSection = nTable + qint64(i) * 40;
        const auto nVSize = file.U32(nSection + 8);
        const auto nVAddr = file.U32(nSection + 12);
        const auto nRawSize = file.U32(nSection + 16);
        const auto nRawOffset = file.U32(nSection + 20);
        if (!nVSize || !nVAddr || !nRawSize || !nRawOffset)
            return none;
        sections.push_back(Section{*nVAddr, *nVSize, *nRawSize, *nRawOffset});
    }
    const qint64 nRsrcOffset = FileOffsetOf(sections, *nResourceRva);
    if (nRsrcOffset < 0)
        return none;
    // The size is cut at the end of the file. Should the offset lie beyond that end, the length
    // turns negative and Sub gives an empty window.
    const CBytes rsrc = file.Sub(nRsrcOffset, std::min<qint64>(*nResourceSize, file.Length() - nRsrcOffset));

    // Type 16, its first name, its first language: each a subdirectory
    // (high bit set) but the last, a data entry.
    const auto nType = DirectoryEntry(rsrc, 0, kResourceTypeVersion);
    if (!nType || !(*nType & 0x80000000u))
        return none;
    // The low 31 bits are the next directory's offset, counted from the start of the rsrc window.
    const auto nName = DirectoryEntry(rsrc, *nType & 0x7FFFFFFFu, -1);
    if (!nName || !(*nName & 0x80000000u))
        return none;
    const auto nLanguage = DirectoryEntry(rsrc, *nName & 0x7FFFFFFFu, -1);
    if (!nLanguage || (*nLanguage & 0x80000000u))
        return none;
    const auto nDataRva = rsrc.U32(*nLanguage);
    const auto nDataSize = rsrc.U32(qint64(*nLanguage) + 4);
    if (!nDataRva || !nDataSize)
        return none;
    // Unlike the offsets inside the tree, the data entry holds a relative virtual address, so it
    // goes through the section table again.
    const qint64 nData = FileOffsetOf(sections, *nDataRva);
    if (nData < 0)
        return none;
    return file.Sub(nData, std::min<qint64>(*nDataSize, file.Length() - nData));
}

// One block of the version resource: wLength, wValueLength, wType, the
// key, then the value and the children, each 4-aligned.
struct Block {
    QString strKey;
    CBytes value;
    CBytes children;
};

std::optional<Block> ReadBlock(const CBytes& bytes, qint64 nOffset)
{
    const auto nLength = bytes.U16(nOffset);
    const auto nValueLength = bytes.U16(nOffset + 2);
    const auto nType = bytes.U16(nOffset + 4);
    // The three length and type fields take 6 bytes, so a smaller length cannot be a block. The
    // whole block must also fit in its parent.
    if (!nLength || !nValueLength || !nType || *nLength < 6 || !bytes.Has(nOffset, *nLength))
        return std::nullopt;
    const CBytes block = bytes.Sub(nOffset, *nLength);
    qint64 nKeyEnd = 0;
    const QString strKey = block.Text(6, &nKeyEnd);
    // Offsets count from the block's own start. For the root, the key's 15 characters and
    // terminator end at 6 + 32 = 38, the value starts at 40, and with 52 bytes of fixed
    // information the children start at 92.
    const qint64 nValue = Align4(nKeyEnd);
    // Text values count in characters, binary ones in bytes.
    const qint64 nValueBytes = *nType == 1 ? qint64(*nValueLength) * 2 : qint64(*nValueLength);
    const qint64 nValueEnd = std::min<qint64>(nValue + nValueBytes, block.Length());
    const qint64 nChildren = std::min<qint64>(Align4(nValueEnd), block.Length());
    // A key that runs up to the block's end can push nValue past it. The length is then held at 0,
    // and Sub gives an empty value.
    return Block{strKey, block.Sub(nValue, std::max<qint64>(0, nValueEnd - nValue)),
                 block.Sub(nChildren, block.Length() - nChildren)};
}

// Calls pfn for every block among the children.
template <class F>
void ForEachChild(const CBytes& children, F pfn)
{
    qint64 nOffset = 0;
    while (nOffset < children.Length()) {
        const auto nLength = children.U16(nOffset);
        // A length of zero ends the walk, as padding after the last child would read.
        if (!nLength || *nLength == 0)
            return;
        // A block that does not fit stops the walk, but what pfn took from earlier children stays.
        if (auto block = ReadBlock(children, nOffset))
            pfn(*block);
        else
            return;
        // The length need not include the padding before the next child: one of 38 bytes at offset
        // 0 puts the next at 40. ReadBlock accepts no length below 6, so the offset moves forward
        // on each turn.
        nOffset = Align4(nOffset + *nLength);
    }
}

bool SameKey(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

PeVersionInfo ParsePeVersionInfo(const QByteArray& data)
{
    PeVersionInfo info;
    const CBytes resource = FindVersionResource(data);
    // When no resource was found the window is empty, ReadBlock returns nothing, and info goes
    // back with bFound false.
    const auto root = ReadBlock(resource, 0);
    if (!root || !SameKey(root->strKey, "VS_VERSION_INFO"))
        return info;
    info.bFound = true;
    // Missing or unrecognised fixed information does not end the parse; the strings are still
    // looked for.
    if (root->value.Length() >= kFixedInfoSize && root->value.U32(0) == kFixedInfoSignature) {
        info.bFixedInfo = true;
        info.nFileOS = root->value.U32(kFixedInfoFileOS).value_or(0);
    }
    // The translation first: it names the string table to read.
    ForEachChild(root->children, [&](const Block& block) {
        if (!SameKey(block.strKey, "VarFileInfo"))
            return;
        ForEachChild(block.children, [&](const Block& var) {
            if (info.bTranslation || !SameKey(var.strKey, "Translation"))
                return;
            // Only the first pair of the value is read, language before code page: 0x0409 and
            // 0x04B0 give "040904b0", the form in which the string tables are keyed.
            const auto nLanguage = var.value.U16(0);
            const auto nCodePage = var.value.U16(2);
            if (nLanguage && nCodePage) {
                info.bTranslation = true;
                info.strTranslation = QStringLiteral("%1%2")
                                          .arg(*nLanguage, 4, 16, QLatin1Char('0'))
                                          .arg(*nCodePage, 4, 16, QLatin1Char('0'));
            }
        });
    });
    // Without a pair there is no table key to match, so the three strings stay empty.
    if (!info.bTranslation)
        return info;
    ForEachChild(root->children, [&](const Block& block) {
        if (!SameKey(block.strKey, "StringFileInfo"))
            return;
        ForEachChild(block.children, [&](const Block& table) {
            if (table.strKey.compare(info.strTranslation, Qt::CaseInsensitive) != 0)
                return;
            ForEachChild(table.children, [&](const Block& string) {
                const QString strValue = string.value.Text(0, nullptr);
                if (SameKey(string.strKey, "FileVersion"))
                    info.strFileVersion = strValue;
                else if (SameKey(string.strKey, "CompanyName"))
                    info.strCompanyName = strValue;
                else if (SameKey(string.strKey, "ProductName"))
                    info.strProductName = strValue;
            });
        });
    });
    return info;
}

PeVersionInfo ReadPeVersionInfo(const QString& path)
{
    RegularFile file(path);
    // 64 bytes is the least that holds the PE header's offset, which takes up 0x3C to 0x3F.
    if (!file.isOpen() || file.size() > kMaxFileSize || file.size() < 64)
        return PeVersionInfo{};
    QByteArray data(qsizetype(file.size()), Qt::Uninitialized);
    qint64 nDone = 0;
    while (nDone < data.size()) {
        const ssize_t n = ::pread(file.fd(), data.data() + nDone, size_t(data.size() - nDone), off_t(nDone));
        if (n < 0 && errno == EINTR)
            continue;
        // An error or an early end of the file stops the loop, and the bytes read so far are still
        // parsed.
        if (n <= 0)
            break;
        nDone += n;
    }
    // The array was created uninitialized, so the part that no read filled must go before parsing;
    // the bounds checks then work with the true length.
    data.truncate(qsizetype(nDone));
    return ParsePeVersionInfo(data);
}

} // namespace files
