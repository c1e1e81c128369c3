/*
 * Builds a Windows shortcut in memory and writes it to disk. BuildShellLink derives the flags from
 * the LinkSpec, then appends the header, the optional id list, the link information and the
 * counted strings in the order the format fixes. The conditions that set a flag are repeated where
 * its part is written, so the two must change together; a reader learns from the flags which parts
 * follow.
 */
#include "tests/support/shell_link_writer.h"

#include "platform/imaging/formats/byte_io.h"

#include <QFile>
#include <QStringEncoder>

namespace testlink {
namespace {

QByteArray Ansi(const QString& text)
{
    // Qt may lack a Shift-JIS codec. Latin-1 then gives the same bytes for plain ASCII letters,
    // but Japanese text is lost.
    QStringEncoder encoder("Shift_JIS");
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    imgfmt::ByteWriter w(bytes);
    // Writes code units without a terminator, so LinkInfo adds two zero bytes itself.
    for (const QChar ch : text)
        w.u16le(ch.unicode());
    return bytes;
}

// The LinkInfo block: header, volume id, the paths (ANSI, then UTF-16).
QByteArray LinkInfo(const LinkSpec& spec)
{
    // A local path wins: with both set, the share is left out.
    const bool bLocal = !spec.strLocalPath.isEmpty();
    // Seven 32-bit fields take 0x1C bytes; the two UTF-16 offsets bring that to 0x24.
    const quint32 nHeader = spec.bUnicode ? 0x24 : 0x1C;
    QByteArray volume;
    {
        imgfmt::ByteWriter w(volume);
        // The size counts itself: four 32-bit fields and one label byte make 17.
        w.u32le(0x11);
        w.u32le(3);          // fixed disk
        w.u32le(0x1234ABCD); // serial
        w.u32le(0x10);       // label offset
        w.u8(0);             // empty label
    }
    QByteArray network;
    if (!bLocal) {
        imgfmt::ByteWriter w(network);
        const QByteArray name = Ansi(spec.strShare) + '\0';
        w.u32le(0x14 + quint32(name.size()));
        w.u32le(0);     // flags
        w.u32le(0x14);  // net name offset
        w.u32le(0);     // device name offset
        w.u32le(0x20000); // provider type
        w.bytes(name);
    }
    const QByteArray base = Ansi(spec.strLocalPath) + '\0';
    const QByteArray suffix = Ansi(spec.strSuffix) + '\0';
    const QByteArray baseW = Utf16(spec.strLocalPath) + QByteArray(2, '\0');
    const QByteArray suffixW = Utf16(spec.strSuffix) + QByteArray(2, '\0');

    // Offsets count from the start of the block, and the parts must be written below in this same
    // order. An absent part keeps offset 0. For "C:\a" in Unicode with no suffix: volume at 36,
    // base at 53, suffix at 58, UTF-16 base at 59, UTF-16 suffix at 69, total 71.
    quint32 nAt = nHeader;
    const quint32 nVolume = bLocal ? nAt : 0;
    nAt += bLocal ? quint32(volume.size()) : 0;
    const quint32 nBase = bLocal ? nAt : 0;
    nAt += bLocal ? quint32(base.size()) : 0;
    const quint32 nNetwork = bLocal ? 0 : nAt;
    nAt += bLocal ? 0 : quint32(network.size());
    const quint32 nSuffix = nAt;
    nAt += quint32(suffix.size());
    const quint32 nBaseW = spec.bUnicode && bLocal ? nAt : 0;
    nAt += spec.bUnicode && bLocal ? quint32(baseW.size()) : 0;
    const quint32 nSuffixW = spec.bUnicode ? nAt : 0;
    nAt += spec.bUnicode ? quint32(suffixW.size()) : 0;

    QByteArray info;
    imgfmt::ByteWriter w(info);
    w.u32le(nAt);
    w.u32le(nHeader);
    w.u32le(bLocal ? 0x1 : 0x2);
    w.u32le(nVolume);
    w.u32le(nBase);
    w.u32le(nNetwork);
    w.u32le(nSuffix);
    if (spec.bUnicode) {
        w.u32le(nBaseW);
        w.u32le(nSuffixW);
    }
    if (bLocal) {
        w.bytes(volume);
        w.bytes(base);
    } else {
        w.bytes(network);
    }
    w.bytes(suffix);
    if (spec.bUnicode) {
        if (bLocal)
            w.bytes(baseW);
        w.bytes(suffixW);
    }
    return info;
}

void CountedString(imgfmt::ByteWriter& w, const QString& text, bool bUnicode)
{
    const QByteArray bytes = bUnicode ? Utf16(text) : Ansi(text);
    // The count is in UTF-16 units or in ANSI bytes, without a terminator: "A shortcut" gives 10,
    // followed by 20 or 10 bytes.
    w.u16le(bUnicode ? unsigned(text.size()) : unsigned(bytes.size()));
    w.bytes(bytes);
}

} // namespace

QByteArray BuildShellLink(const LinkSpec& spec)
{
    const bool bInfo = !spec.strLocalPath.isEmpty() || !spec.strShare.isEmpty();
    quint32 nFlags = 0;
    if (spec.bItemIdList)
        nFlags |= 0x01;
    if (bInfo)
        nFlags |= 0x02;
    nFlags |= 0x04; // a name string
    if (!spec.strWorkingDir.isEmpty())
        nFlags |= 0x10;
    if (!spec.strArguments.isEmpty())
        nFlags |= 0x20;
    if (spec.bUnicode)
        nFlags |= 0x80;

    QByteArray bytes;
    imgfmt::ByteWriter w(bytes);
    w.u32le(0x4C);
    // The explicit length is needed because the class id contains zero bytes.
    w.bytes("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
    w.u32le(nFlags);
    w.u32le(0x20);      // archive attribute
    w.fill(24, 0);      // three times
    w.u32le(1234);      // file size
    w.u32le(0);         // icon index
    w.u32le(1);         // show normal
    w.u16le(0);         // hot key
    w.fill(10, 0);      // reserved
    if (spec.bItemIdList) {
        // One item of four bytes, then the terminating zero size.
        w.u16le(8);
        // The item's size includes its own two bytes, 2 + 4. The list size above is this 6 plus
        // the two-byte terminator.
        w.u16le(6);
        w.u32le(0xDEADBEEF);
        w.u16le(0);
    }
    if (bInfo)
        w.bytes(LinkInfo(spec));
    CountedString(w, QStringLiteral("A shortcut"), spec.bUnicode);
    if (!spec.strWorkingDir.isEmpty())
        CountedString(w, spec.strWorkingDir, spec.bUnicode);
    if (!spec.strArguments.isEmpty())
        CountedString(w, spec.strArguments, spec.bUnicode);
    w.u32le(0); // end of extra data
    return bytes;
}

bool WriteShellLink(const QString& path, const LinkSpec& spec)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(BuildShellLink(spec)) >= 0;
}

} // namespace testlink
