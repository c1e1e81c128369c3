/*
 * Maps a program file into memory and follows its headers to the version resource, then copies a
 * few texts and the target system out of it. ReadPeHeaders gathers the sections,
 * FindVersionResource uses them to narrow the file to one resource, and ReadVersionBlock walks the
 * nested blocks inside that. File offsets are used up to that narrowing, and offsets from the
 * start of the resource after it, so the two must not be mixed. A stage that finds nothing hands
 * on an empty result, and the caller then gets the defaults of PeVersionInfo.
 */
#include "fileview/paths/pe_version.h"

#include "platform/files/regular_file.h"
#include "platform/imaging/formats/byte_io.h"

#include <QFile>

#include <array>
#include <optional>

namespace {

using imgfmt::ByteView;

constexpr unsigned kRtVersion = 16;
// Zero-based index in the table of data directories, so the table must count at least three
// entries for this one to exist.
constexpr unsigned kResourceDirectory = 2;
constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
// The two 16-bit counts of a resource directory can add up to 131070; no more than this many
// entries are looked at in one directory.
constexpr unsigned kMaxDirectoryEntries = 4096;
constexpr int kMaxBlocks = 4096; // blocks visited in one version resource

struct Section {
    std::uint32_t nVirtualAddress = 0;
    std::uint32_t nVirtualSize = 0;
    std::uint32_t nRawSize = 0;
    std::uint32_t nRawOffset = 0;
};

// The PE file's sections and its resource directory entry.
struct PeImage {
    std::vector<Section> sections;
    std::uint32_t nResourceRva = 0;
    std::uint32_t nResourceSize = 0;
};

// Returns nothing when a signature or the optional header's magic does not match. An image without
// a resource directory is still returned, with a resource address of 0.
std::optional<PeImage> ReadPeHeaders(const ByteView& file)
{
    if (!file.equals(0, "MZ", 2))
        return std::nullopt;
    const qint64 nPe = file.u32le(0x3C);
    if (!file.equals(nPe, "PE\0\0", 4))
        return std::nullopt;
    const qint64 nCoff = nPe + 4;
    const unsigned nSections = file.u16le(nCoff + 2);
    const unsigned nOptionalSize = file.u16le(nCoff + 16);
    const qint64 nOptional = nCoff + 20;
    const unsigned nMagic = file.u16le(nOptional);
    qint64 nDirectories = 0;
    qint64 nCountAt = 0;
    // The 32-bit and 64-bit optional headers differ in length before the directory count, so the
    // magic decides both offsets. The directories start right behind the four-byte count.
    if (nMagic == 0x10B) {
        nCountAt = nOptional + 92;
        nDirectories = nOptional + 96;
    } else if (nMagic == 0x20B) {
        nCountAt = nOptional + 108;
        nDirectories = nOptional + 112;
    } else {
        return std::nullopt;
    }
    PeImage image;
    // Each directory is an address and a size of four bytes each. For the 32-bit form the resource
    // address is therefore at 96 + 8 * 2 = 112 bytes into the optional header.
    if (file.u32le(nCountAt) > kResourceDirectory) {
        image.nResourceRva = file.u32le(nDirectories + 8 * kResourceDirectory);
        image.nResourceSize = file.u32le(nDirectories + 8 * kResourceDirectory + 4);
    }
    // The section table follows the optional header at the size the file states, since that header
    // varies in length with its directory count.
    const qint64 nTable = nOptional + nOptionalSize;
    // A table cut off by the end of the file keeps the sections before the cut.
    for (unsigned i = 0; i < nSections && file.has(nTable + 40 * qint64(i), 40); ++i) {
        const qint64 at = nTable + 40 * qint64(i);
        // The values are given in the member order of Section, which is not their order in the
        // file: the virtual size at 8 precedes the address at 12.
        image.sections.push_back({file.u32le(at + 12), file.u32le(at + 8), file.u32le(at + 16), file.u32le(at + 20)});
    }
    return image;
}

// The file offset of a relative virtual address; -1 when no section holds it.
qint64 RvaToOffset(const PeImage& image, std::uint32_t nRva)
{
    for (const Section& s : image.sections) {
        const std::uint32_t nSpan = std::max(s.nVirtualSize, s.nRawSize);
        // Testing the lower bound first keeps the unsigned subtraction from wrapping, and
        // comparing the distance avoids a sum that could overflow 32 bits.
        if (nRva >= s.nVirtualAddress && nRva - s.nVirtualAddress < nSpan) {
            const qint64 nInto = nRva - s.nVirtualAddress;
            // Memory beyond the raw data has no bytes in the file. With address 0x1000, virtual
            // size 0x300, raw size 0x200 and raw offset 0x400, the address 0x1100 gives 0x500, but
            // 0x1250 gives -1.
            return nInto < s.nRawSize ? s.nRawOffset + nInto : -1;
        }
    }
    return -1;
}

// The data of the first entry on the way RT_VERSION, any name, any
// language: the version resource as a view; empty when there is none.
ByteView FindVersionResource(const ByteView& file, const PeImage& image)
{
    const qint64 nRoot = RvaToOffset(image, image.nResourceRva);
    if (nRoot < 0)
        return ByteView();
    std::uint32_t nEntry = 0;
    // The levels are type, name and language. Only the type is compared; below it the first entry
    // is taken.
    for (int nLevel = 0; nLevel < 3; ++nLevel) {
        // The low 31 bits are an offset from the root of the resource tree, not from the directory
        // that holds the entry. The high bit says that the target is another directory, which the
        // second and third levels require.
        const qint64 nDir = nRoot + (nLevel == 0 ? 0 : (nEntry & 0x7FFFFFFF));
        if (nLevel > 0 && !(nEntry & 0x80000000))
            return ByteView();
        const unsigned nCount = std::min(file.u16le(nDir + 12) + file.u16le(nDir + 14), kMaxDirectoryEntries);
        bool bFound = false;
        for (unsigned i = 0; i < nCount && file.has(nDir + 16 + 8 * qint64(i), 8); ++i) {
            const qint64 at = nDir + 16 + 8 * qint64(i);
            if (nLevel == 0 && file.u32le(at) != kRtVersion)
                continue;
            nEntry = file.u32le(at + 4);
            bFound = true;
            break;
        }
        if (!bFound)
            return ByteView();
    }
    // After the language level the entry must lead to data, so here a set high bit ends the
    // search.
    if (nEntry & 0x80000000)
        return ByteView();
    const qint64 nData = nRoot + nEntry;
    // Unlike the offsets inside the tree, the data's position is a virtual address and has to go
    // through the sections again.
    const qint64 nOffset = RvaToOffset(image, file.u32le(nData));
    return nOffset < 0 ? ByteView() : file.sub(nOffset, file.u32le(nData + 4));
}

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
qint64 Align4(qint64 n)
{
    return (n + 3) & ~qint64(3);
}

// One block of a version resource: length, value length, type, key, the
// value, then the children, each block aligned to four bytes.
struct Block {
    qint64 nStart = 0;
    qint64 nEnd = 0;
    unsigned nType = 0;
    unsigned nValueLength = 0;
    QString strKey;
    qint64 nValue = 0;
    qint64 nChildren = 0;
};

// Stops at a null character, at nEnd or at the end of the view, so a text without terminator gives
// what precedes the limit.
QString Utf16Z(const ByteView& view, qint64 off, qint64 nEnd)
{
    QString text;
    for (qint64 i = off; i + 2 <= nEnd && view.has(i, 2) && view.u16le(i) != 0; i += 2)
        text.append(QChar(char16_t(view.u16le(i))));
    return text;
}

// Accepts a block only if it lies inside both the view and nLimit, the end of its parent. The
// value's position is calculated but not checked against the block's end.
std::optional<Block> ReadBlock(const ByteView& view, qint64 off, qint64 nLimit)
{
    const unsigned nLength = view.u16le(off);
    // Six bytes hold the three leading 16-bit fields. Refusing less also guarantees that Children
    // moves forward with each block.
    if (nLength < 6 || !view.has(off, nLength) || off + nLength > nLimit)
        return std::nullopt;
    Block block;
    block.nStart = off;
    block.nEnd = off + nLength;
    block.nValueLength = view.u16le(off + 2);
    block.nType = view.u16le(off + 4);
    block.strKey = Utf16Z(view, off + 6, block.nEnd);
    // The key's terminator counts too: "FileVersion" in a block at 0 ends at 6 + 2 * 12 = 30, so
    // its value starts at 32.
    block.nValue = Align4(off + 6 + 2 * (qint64(block.strKey.size()) + 1));
    // Type 1 is text, whose length counts 16-bit characters; other values count bytes.
    const qint64 nValueBytes = block.nType == 1 ? 2 * qint64(block.nValueLength) : block.nValueLength;
    block.nChildren = Align4(block.nValue + nValueBytes);
    return block;
}

// The children of a block, in order; stops at the first damaged one and
// after the budget of blocks.
std::vector<Block> Children(const ByteView& view, const Block& parent, int& nBudget)
{
    std::vector<Block> children;
    // The budget is the caller's variable and is shared by all walks through one resource, which
    // bounds the total work however the blocks are nested.
    for (qint64 off = parent.nChildren; off < parent.nEnd && nBudget > 0; --nBudget) {
        const std::optional<Block> child = ReadBlock(view, off, parent.nEnd);
        if (!child)
            break;
        children.push_back(*child);
        off = Align4(child->nEnd);
    }
    return children;
}

void ReadVersionBlock(const ByteView& view, PeVersionInfo& info)
{
    const std::optional<Block> root = ReadBlock(view, 0, view.size());
    if (!root)
        return;
    info.bRead = true;
    // The fixed information takes 52 bytes, with its signature first and the target system 32
    // bytes in.
    if (root->nValueLength >= 52 && view.u32le(root->nValue) == kFixedSignature) {
        info.bFixedInfo = true;
        info.nFileOS = view.u32le(root->nValue + 32);
    }
    int nBudget = kMaxBlocks;
    const std::vector<Block> top = Children(view, *root, nBudget);

    // The translation names the string table to use, and it may come after that table in the
    // resource, so the top blocks are gone through twice.
    QString strTranslation;
    for (const Block& block : top) {
        if (block.strKey.compare(QLatin1String("VarFileInfo"), Qt::CaseInsensitive) != 0)
            continue;
        for (const Block& var : Children(view, block, nBudget)) {
            // The first usable translation wins. Its two words 0x0409 and 0x04B0 become
            // "040904b0", which the table key "040904B0" matches without regard to case.
            if (var.strKey.compare(QLatin1String("Translation"), Qt::CaseInsensitive) == 0 && var.nValueLength >= 4 &&
                view.has(var.nValue, 4) && strTranslation.isEmpty())
                strTranslation = QString::asprintf("%04x%04x", view.u16le(var.nValue), view.u16le(var.nValue + 2));
        }
    }
    if (strTranslation.isEmpty())
        return;

    const std::array<std::pair<const char*, QString*>, 3> wanted = {{
        {"FileVersion", &info.strFileVersion},
        {"CompanyName", &info.strCompanyName},
        {"ProductName", &info.strProductName},
    }};
    for (const Block& block : top) {
        if (block.strKey.compare(QLatin1String("StringFileInfo"), Qt::CaseInsensitive) != 0)
            continue;
        for (const Block& table : Children(view, block, nBudget)) {
            if (table.strKey.compare(strTranslation, Qt::CaseInsensitive) != 0)
                continue;
            for (const Block& string : Children(view, table, nBudget)) {
                for (const auto& [szKey, pText] : wanted) {
                    // A text already found is kept; an empty one may still be filled by a later
                    // string with the same key.
                    if (pText->isEmpty() && string.strKey.compare(QLatin1String(szKey), Qt::CaseInsensitive) == 0)
                        *pText = string.nValueLength ? Utf16Z(view, string.nValue, string.nEnd) : QString();
                }
            }
        }
    }
}

} // namespace

PeVersionInfo ReadPeVersionInfo(const QString& strPath)
{
    PeVersionInfo info;
    // Only a regular file is opened: a FIFO with a program's name would
    // keep the open waiting for a writer.
    const files::RegularFile regular(strPath);
    QFile file;
    // The descriptor stays the property of regular, which is declared before file and so outlives
    // it. An empty file is turned away because there is nothing to map.
    if (!regular.isOpen() || !file.open(regular.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ||
        file.size() <= 0)
        return info;
    const uchar* pData = file.map(0, file.size());
    if (!pData)
        return info;
    const ByteView view(pData, file.size());
    // The mapping must last until the texts have been built character by character into strings of
    // their own.
    if (const std::optional<PeImage> image = ReadPeHeaders(view))
        ReadVersionBlock(FindVersionResource(view, *image), info);
    file.unmap(const_cast<uchar*>(pData));
    return info;
}

QString TargetOsText(unsigned nFileOS)
{
    // The whole value is matched, not its halves: 0x40004 is listed, while 0x40001 falls through
    // to the empty text.
    switch (nFileOS) {
    case 0: return QStringLiteral("Unknown");
    case 1: return QStringLiteral("16Bit Windows");
    case 2:
    case 3: return QStringLiteral("Presentation Manager");
    case 4: return QStringLiteral("32Bit Windows");
    case 0x10000:
    case 0x10001:
    case 0x10004: return QStringLiteral("MS-DOS");
    case 0x20000:
    case 0x20002:
    case 0x30000:
    case 0x30003: return QStringLiteral("OS/2");
    case 0x40000:
    case 0x40004: return QStringLiteral("Windows NT");
    default: return QString();
    }
}
