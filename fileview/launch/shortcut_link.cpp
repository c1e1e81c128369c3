// Shortcut files. A Windows shortcut is read as the Shell Link format lays
// it out: a 76-byte header (size, class id, flags), an optional item id
// list, an optional link information block holding the target path, then
// the optional counted strings (name, relative path, working folder,
// arguments, icon location), in that order, each present when its flag is.
// Every read goes through a bounds-checked view, so a damaged file ends the
// walk where it stops making sense.

#include "fileview/launch/shortcut_link.h"

#include "fileview/launch/launch_arguments.h"
#include "fileview/launch/launch_plan.h"

#include "fileview/paths/path_names.h"
#include "platform/files/regular_file.h"
#include "platform/glib/glib_holders.h"
#include "platform/imaging/formats/byte_io.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <glib.h>

namespace {

constexpr qint64 kMaxLinkFile = 1 << 20; // shortcut files are a few KiB

constexpr std::uint32_t kHeaderSize = 0x4C;
constexpr std::uint32_t HasLinkTargetIDList = 0x01;
constexpr std::uint32_t HasLinkInfo = 0x02;
constexpr std::uint32_t HasName = 0x04;
constexpr std::uint32_t HasRelativePath = 0x08;
constexpr std::uint32_t HasWorkingDir = 0x10;
constexpr std::uint32_t HasArguments = 0x20;
constexpr std::uint32_t HasIconLocation = 0x40;
constexpr std::uint32_t IsUnicode = 0x80;
constexpr std::uint32_t ForceNoLinkInfo = 0x100;

constexpr std::uint32_t VolumeIDAndLocalBasePath = 0x01;
constexpr std::uint32_t CommonNetworkRelativeLinkAndPathSuffix = 0x02;

// The shell link class id, as stored (little-endian fields).
constexpr char kLinkClsid[] = "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46";

// Texts that are not Unicode are in the system code page of the machine
// that wrote them; this program's users wrote them in Shift-JIS.
QString DecodeAnsi(const QByteArray& bytes)
{
    QStringDecoder decoder("Shift_JIS");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

// A NUL-terminated text at off in the block; "" when off lies outside it.
QString AnsiZ(const imgfmt::ByteView& block, qint64 off)
{
    if (!block.has(off, 1))
        return QString();
    QByteArray bytes;
    for (qint64 i = off; block.has(i, 1) && block.u8(i) != 0; ++i)
        bytes.append(char(block.u8(i)));
    return DecodeAnsi(bytes);
}

QString UnicodeZ(const imgfmt::ByteView& block, qint64 off)
{
    QString text;
    for (qint64 i = off; block.has(i, 2) && block.u16le(i) != 0; i += 2)
        text.append(QChar(char16_t(block.u16le(i))));
    return text;
}

// The link information block: the local path (base path and suffix), or
// the network share's name with the suffix.
QString LinkInfoPath(const imgfmt::ByteView& info)
{
    const std::uint32_t nHeaderSize = info.u32le(4);
    const std::uint32_t nFlags = info.u32le(8);
    const qint64 nLocalBase = info.u32le(16);
    const qint64 nNetwork = info.u32le(20);
    const qint64 nSuffix = info.u32le(24);
    const bool bUnicode = nHeaderSize >= 0x24;
    QString strSuffix = bUnicode && info.u32le(32) ? UnicodeZ(info, info.u32le(32)) : AnsiZ(info, nSuffix);

    if (nFlags & VolumeIDAndLocalBasePath) {
        const QString strBase = bUnicode && info.u32le(28) ? UnicodeZ(info, info.u32le(28)) : AnsiZ(info, nLocalBase);
        if (!strBase.isEmpty())
            return strBase + strSuffix;
    }
    if (nFlags & CommonNetworkRelativeLinkAndPathSuffix) {
        const imgfmt::ByteView net = info.sub(nNetwork, info.u32le(nNetwork));
        const QString strNet = AnsiZ(net, net.u32le(8));
        if (!strNet.isEmpty())
            return strSuffix.isEmpty() ? strNet : strNet + QLatin1Char('\\') + strSuffix;
    }
    return QString();
}

ShortcutLink ReadWindowsShortcut(const QString& strPath)
{
    ShortcutLink link;
    const std::optional<QByteArray> data = files::ReadRegularFileHead(strPath, kMaxLinkFile);
    if (!data)
        return link;
    const imgfmt::ByteView view(*data);
    if (view.u32le(0) != kHeaderSize || !view.equals(4, kLinkClsid, 16))
        return link;
    const std::uint32_t nFlags = view.u32le(20);

    imgfmt::ByteReader reader(view, kHeaderSize);
    if (nFlags & HasLinkTargetIDList)
        reader.skip(reader.u16le());
    if ((nFlags & HasLinkInfo) && !(nFlags & ForceNoLinkInfo) && reader.ok()) {
        const qint64 nStart = reader.pos();
        const std::uint32_t nSize = view.u32le(nStart);
        link.strTarget = LinkInfoPath(view.sub(nStart, nSize));
        reader.skip(nSize);
    }
    if (!reader.ok())
        return link;
    link.bRead = true;

    // The counted strings, in their fixed order.
    const bool bUnicode = (nFlags & IsUnicode) != 0;
    auto readString = [&reader, bUnicode]() {
        const qint64 nChars = reader.u16le();
        const unsigned char* p = reader.take(bUnicode ? nChars * 2 : nChars);
        if (!p)
            return QString();
        if (!bUnicode)
            return DecodeAnsi(QByteArray(reinterpret_cast<const char*>(p), qsizetype(nChars)));
        QString text;
        for (qint64 i = 0; i < nChars; ++i)
            text.append(QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8))));
        return text;
    };
    for (const std::uint32_t nFlag : {HasName, HasRelativePath, HasWorkingDir, HasArguments, HasIconLocation}) {
        if (!(nFlags & nFlag))
            continue;
        const QString strText = readString();
        if (!reader.ok())
            break;
        if (nFlag == HasWorkingDir)
            link.strWorkingDir = strText;
        else if (nFlag == HasArguments)
            link.strArguments = strText;
    }
    link.strProgram = link.strTarget;
    return link;
}

ShortcutLink ReadDesktopEntry(const QString& strPath)
{
    ShortcutLink link;
    const glib::KeyFile keys(g_key_file_new());
    if (!LoadDesktopEntry(strPath, keys.get()))
        return link;
    link.bRead = true;
    const glib::Chars exec(
        g_key_file_get_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr));
    link.strTarget = QString::fromUtf8(exec.get());
    const glib::Chars dir(
        g_key_file_get_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_PATH, nullptr));
    link.strWorkingDir = QString::fromUtf8(dir.get());
    QStringList words;
    if (SplitShellWords(link.strTarget, &words))
        link.strProgram = words.first();
    return link;
}

} // namespace

bool LoadDesktopEntry(const QString& strPath, GKeyFile* pKeys)
{
    // Read here, and only from a regular file of a shortcut's size: opening
    // a FIFO with a desktop entry's name would wait for a writer.
    const std::optional<QByteArray> data = files::ReadRegularFileHead(strPath, kMaxLinkFile + 1);
    if (!data || data->size() > kMaxLinkFile)
        return false;
    return g_key_file_load_from_data(pKeys, data->constData(), gsize(data->size()), G_KEY_FILE_NONE, nullptr);
}

ShortcutLink ReadShortcut(const QString& strPath)
{
    const QString strExt = GetExtension(strPath, FALSE);
    if (strExt.compare(QLatin1String("lnk"), Qt::CaseInsensitive) == 0)
        return ReadWindowsShortcut(strPath);
    if (strExt.compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return ReadDesktopEntry(strPath);
    return ShortcutLink();
}

QString ResolveShortcut(CWnd* /*pOwner*/, const QString& strLink, QString& strWorkingDir)
{
    const ShortcutLink link = ReadShortcut(strLink);
    if (!link.strWorkingDir.isEmpty())
        strWorkingDir = link.strWorkingDir;
    if (link.strTarget.isEmpty())
        return QString();
    return link.strArguments.isEmpty() ? link.strTarget : link.strTarget + QLatin1Char(' ') + link.strArguments;
}

bool ShortcutTargetExists(const ShortcutLink& link)
{
    // A Windows target is a path as written; a desktop entry's program may
    // be a name found through PATH.
    if (link.strProgram.isEmpty())
        return false;
    return !ProgramFileOf(QLatin1Char('"') + link.strProgram + QLatin1Char('"')).isEmpty();
}
