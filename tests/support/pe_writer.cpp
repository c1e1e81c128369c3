/*
 * Builds a small 32-bit PE file in memory, with one section that holds a version resource or 16
 * zero bytes. The version blocks are built from the inside out, since a block's length covers its
 * children. ResourceSection puts the resource directories in front of them, and BuildPeFile adds
 * the headers and pads to the file offsets they name. The offsets are fixed numbers, so a field
 * added or resized means working them out again.
 */
#include "tests/support/pe_writer.h"

#include "platform/imaging/formats/byte_io.h"

#include <QFile>

namespace testpe {
namespace {

using imgfmt::ByteWriter;

void Pad4(QByteArray& bytes)
{
    while (bytes.size() % 4)
        bytes.append('\0');
}

QByteArray Utf16Z(const QString& text)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    for (const QChar ch : text)
        w.u16le(ch.unicode());
    w.u16le(0);
    return bytes;
}

// One block of a version resource: length, value length, type, key, value,
// children, each part aligned to four bytes.
QByteArray Block(const QString& key, const QByteArray& value, bool bText, const std::vector<QByteArray>& children)
{
    QByteArray body;
    ByteWriter w(body);
    w.u16le(0); // length, patched below
    // Text is counted in 16-bit units with its closing zero, other values in bytes: "1.2" takes 8
    // bytes and counts as 4.
    w.u16le(bText ? unsigned(value.size() / 2) : unsigned(value.size()));
    w.u16le(bText ? 1 : 0);
    w.bytes(Utf16Z(key));
    Pad4(body);
    w.bytes(value);
    for (const QByteArray& child : children) {
        // Padding goes before a child and not after it, so a block's own length leaves out the
        // padding that follows it.
        Pad4(body);
        w.bytes(child);
    }
    w.patchU16le(0, unsigned(body.size()));
    return body;
}

QByteArray VersionResource(const VersionSpec& version)
{
    QByteArray fixed;
    ByteWriter f(fixed);
    f.u32le(0xFEEF04BD);
    f.u32le(0x00010000);
    f.u32le(0x00010002); // 1.2
    f.u32le(0x00030004); // .3.4
    f.u32le(0x00010002);
    f.u32le(0x00030004);
    f.u32le(0x3F);
    f.u32le(0);
    f.u32le(version.nFileOS);
    f.u32le(1); // VFT_APP
    f.u32le(0);
    f.u32le(0);
    f.u32le(0);

    std::vector<QByteArray> strings;
    for (const auto& [key, value] : version.strings)
        strings.push_back(Block(key, Utf16Z(value), true, {}));
    // The table's key is language and code page in hex: 0x0411 and 1200 give "041104b0".
    const QString table = QString::asprintf("%04x%04x", version.nLanguage, version.nCodePage);
    std::vector<QByteArray> top = {Block(QStringLiteral("StringFileInfo"), {}, true,
                                         {Block(table, {}, true, strings)})};
    if (version.bTranslation) {
        QByteArray translation;
        ByteWriter t(translation);
        t.u16le(version.nLanguage);
        t.u16le(version.nCodePage);
        top.push_back(Block(QStringLiteral("VarFileInfo"), {}, true,
                            {Block(QStringLiteral("Translation"), translation, false, {})}));
    }
    return Block(QStringLiteral("VS_VERSION_INFO"), fixed, false, top);
}

// The resource section at virtual address nRva: RT_VERSION / 1 / language.
QByteArray ResourceSection(const QByteArray& version, quint32 nRva)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    // One directory with one entry takes 16 + 8 = 24 bytes, so the three lie at 0, 0x18 and 0x30
    // and the data entry follows at 0x48. The top bit of an offset marks another directory; the
    // last level leaves it clear.
    auto directory = [&w](unsigned nId, quint32 nOffset) {
        w.fill(12, 0);
        w.u16le(0); // named entries
        w.u16le(1); // id entries
        w.u32le(nId);
        w.u32le(nOffset);
    };
    directory(16, 0x80000000u | 0x18);
    directory(1, 0x80000000u | 0x30);
    directory(0x0411, 0x48);
    // The data entry holds an address in the loaded image, unlike the offsets above, which count
    // from the start of the section. It is 16 bytes long, so the version data starts at 0x58.
    w.u32le(nRva + 0x58);
    w.u32le(quint32(version.size()));
    w.u32le(0);
    w.u32le(0);
    w.fill(0x58 - bytes.size(), 0);
    w.bytes(version);
    return bytes;
}

} // namespace

QByteArray BuildPeFile(const VersionSpec& version)
{
    constexpr quint32 kSectionRva = 0x1000;
    constexpr quint32 kRawOffset = 0x200;
    const QByteArray section = version.bVersionResource ? ResourceSection(VersionResource(version), kSectionRva)
                                                     : QByteArray(16, '\0');
    QByteArray bytes;
    ByteWriter w(bytes);
    w.text("MZ");
    w.fill(0x3C - 2, 0);
    w.u32le(0x40);
    w.text("PE");
    w.u16le(0);
    w.u16le(0x14C); // i386
    w.u16le(1);     // one section
    w.fill(12, 0);
    w.u16le(0xE0);  // optional header size
    w.u16le(0x0102);
    const qsizetype nOptional = bytes.size();
    w.u16le(0x10B); // PE32
    w.fill(90, 0);
    w.u32le(16);    // data directories
    for (int i = 0; i < 16; ++i) {
        // Directory 2 is the resource table. Left at zero, it tells a reader that the file has no
        // resources, even though the section is there.
        w.u32le(i == 2 && version.bVersionResource ? kSectionRva : 0);
        w.u32le(i == 2 && version.bVersionResource ? quint32(section.size()) : 0);
    }
    w.fill(nOptional + 0xE0 - bytes.size(), 0);
    w.bytes(".rsrc\0\0\0", 8);
    w.u32le(quint32(section.size()));
    w.u32le(kSectionRva);
    // The size in the file is rounded up to a multiple of 0x200, so 0x258 bytes take 0x400; the
    // padding at the end supplies the rest.
    w.u32le(quint32((section.size() + 0x1FF) & ~0x1FF));
    w.u32le(kRawOffset);
    w.fill(16, 0);
    // The headers end at 0x160, and the section must start exactly at the offset its header gives.
    w.fill(kRawOffset - bytes.size(), 0);
    w.bytes(section);
    w.fill(((bytes.size() + 0x1FF) & ~0x1FF) - bytes.size(), 0);
    return bytes;
}

bool WritePeFile(const QString& path, const VersionSpec& version)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(BuildPeFile(version)) >= 0;
}

} // namespace testpe
