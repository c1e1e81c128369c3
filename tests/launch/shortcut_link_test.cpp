// Reading shortcuts: Windows shortcut files written here in their public
// layout, damaged ones, and desktop entries.

#include "fileview/launch/shortcut_link.h"
#include "tests/support/shell_link_writer.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Writes Windows shortcuts and desktop entries to disk and reads them back, checking what
// ReadShortcut, ResolveShortcut and ShortcutTargetExists make of them. WriteLink turns a LinkSpec
// into a file in the "links" folder and hands back its path, so a case can go straight into the
// reader; a failed write is reported there but still returns the path. The damage test builds the
// bytes in memory instead, since it has to cut and patch them before they reach the disk.
QString WriteLink(const QString& name, const testlink::LinkSpec& spec)
{
    const QString path = testenv::MakeDir(QStringLiteral("links")) + QLatin1Char('/') + name;
    EXPECT_TRUE(testlink::WriteShellLink(path, spec));
    return path;
}

TEST(ShortcutLink, WindowsShortcutsGiveTargetArgumentsAndFolder)
{
    struct Case {
        const char* name;
        testlink::LinkSpec spec;
        QString target;
    };
    testlink::LinkSpec unicode;
    unicode.strLocalPath = QStringLiteral("C:\\ﾂｰﾙ\\写真 ビューア.exe");
    unicode.strArguments = QStringLiteral("/view \"C:\\My Pictures\"");
    unicode.strWorkingDir = QStringLiteral("C:\\ﾂｰﾙ");
    // Keeps the Japanese texts of the first case but stores them without Unicode, so the reader
    // has to bring back the same strings from the other encoding. Leaving out the item id list
    // also moves the link information forward, so its position has to follow from what the file
    // holds.
    testlink::LinkSpec ansi = unicode;
    ansi.bUnicode = false;
    ansi.bItemIdList = false;
    testlink::LinkSpec suffix;
    // The two parts of a target are joined with exactly one backslash. This base already ends in
    // one and gets no second, while "\\server\share" below has none and gains one before
    // "tools\run.exe".
    suffix.strLocalPath = QStringLiteral("C:\\Program Files\\");
    suffix.strSuffix = QStringLiteral("App\\app.exe");
    testlink::LinkSpec network;
    network.strShare = QStringLiteral("\\\\server\\share");
    network.strSuffix = QStringLiteral("tools\\run.exe");
    network.bUnicode = false;

    // The extensions differ in case on purpose: "ansi.LNK" must be recognised as a shortcut just
    // like the lower-case names.
    const Case cases[] = {
        {"unicode.lnk", unicode, unicode.strLocalPath},
        {"ansi.LNK", ansi, unicode.strLocalPath},
        {"suffix.lnk", suffix, QStringLiteral("C:\\Program Files\\App\\app.exe")},
        {"network.lnk", network, QStringLiteral("\\\\server\\share\\tools\\run.exe")},
    };
    for (const Case& c : cases) {
        const ShortcutLink link = ReadShortcut(WriteLink(QString::fromLatin1(c.name), c.spec));
        EXPECT_TRUE(link.bRead) << c.name;
        EXPECT_EQ(link.strTarget, c.target) << c.name;
        EXPECT_EQ(link.strProgram, c.target) << c.name;
        EXPECT_EQ(link.strArguments, c.spec.strArguments) << c.name;
        EXPECT_EQ(link.strWorkingDir, c.spec.strWorkingDir) << c.name;
        // Windows targets do not exist here.
        EXPECT_FALSE(ShortcutTargetExists(link)) << c.name;
    }

    // The folder is an in-out argument. Starting from a marker text shows whether the call
    // replaced it or left it alone.
    QString strDir = QStringLiteral("unchanged");
    // Target and arguments are joined by one blank, and no quotes are added around the target
    // although it contains a blank itself.
    EXPECT_EQ(ResolveShortcut(nullptr, WriteLink(QStringLiteral("u.lnk"), unicode), strDir),
              unicode.strLocalPath + QLatin1Char(' ') + unicode.strArguments);
    EXPECT_EQ(strDir, unicode.strWorkingDir);
    // Without arguments only the target; without a working folder the
    // caller's folder stays.
    strDir = QStringLiteral("unchanged");
    EXPECT_EQ(ResolveShortcut(nullptr, WriteLink(QStringLiteral("s.lnk"), suffix), strDir),
              QStringLiteral("C:\\Program Files\\App\\app.exe"));
    EXPECT_EQ(strDir, QStringLiteral("unchanged"));
}

TEST(ShortcutLink, ATargetThatExistsHereIsValid)
{
    const QString target = testenv::MakeDir(QStringLiteral("link-target")) + QStringLiteral("/a file.txt");
    // The temporary QFile creates an empty file and closes it at the end of the statement. The
    // blank in its name makes sure that the target is checked as one path and not cut at its first
    // word.
    QFile(target).open(QIODevice::WriteOnly);
    testlink::LinkSpec spec;
    spec.strLocalPath = target;
    spec.strArguments = QStringLiteral("--with args");
    const QString link = WriteLink(QStringLiteral("here.lnk"), spec);
    EXPECT_TRUE(ShortcutTargetExists(ReadShortcut(link)));
    // The link file stays as it was and only its target goes, so the second answer must come from
    // looking at the disk again.
    QFile::remove(target);
    EXPECT_FALSE(ShortcutTargetExists(ReadShortcut(link)));
}

TEST(ShortcutLink, DamagedFilesGiveNoMoreThanTheyHold)
{
    testlink::LinkSpec spec;
    spec.strLocalPath = QStringLiteral("C:\\a.exe");
    spec.strArguments = QStringLiteral("-x");
    const QByteArray whole = testlink::BuildShellLink(spec);
    const QString dir = testenv::MakeDir(QStringLiteral("damaged"));
    // Every truncation, a wrong class id, and a link information block that
    // claims to be larger than the file.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        // Every round rewrites the same file, from zero bytes up to one byte short of the whole
        // link.
        QFile file(dir + QStringLiteral("/cut.lnk"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(whole.left(n));
        file.close();
        const ShortcutLink link = ReadShortcut(file.fileName());
        // A cut may lose a field but must not hand out part of one: "C:\a.e" would fail here.
        // bRead is not checked, so a cut link may count as read or not.
        EXPECT_TRUE(link.strTarget.isEmpty() || link.strTarget == spec.strLocalPath) << n;
        EXPECT_TRUE(link.strArguments.isEmpty() || link.strArguments == spec.strArguments) << n;
    }
    QByteArray wrongId = whole;
    // The header starts with a four-byte size, so index 4 is the first byte of the class id.
    wrongId[4] = 0x7F;
    QByteArray hugeInfo = whole;
    // 76 bytes of header, 2 bytes for the length of the item id list and 8 bytes of list put the
    // block at offset 86. This holds only while the writer produces a list of that length.
    const qsizetype nInfo = 0x4C + 2 + 8; // after the item id list
    // The block starts with its size as a little-endian 32-bit number, so byte 3 is the highest
    // one. With 0x7F there the block claims more than two billion bytes.
    hugeInfo[nInfo + 3] = char(0x7F);
    for (const QByteArray& bytes : {wrongId, hugeInfo}) {
        QFile file(dir + QStringLiteral("/bad.lnk"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const ShortcutLink link = ReadShortcut(file.fileName());
        EXPECT_FALSE(link.bRead);
        EXPECT_TRUE(link.strTarget.isEmpty());
    }
    QString strDir;
    // A shortcut that cannot be opened resolves to an empty string.
    EXPECT_EQ(ResolveShortcut(nullptr, dir + QStringLiteral("/missing.lnk"), strDir), QString());
    EXPECT_FALSE(ReadShortcut(dir + QStringLiteral("/not-a-shortcut.txt")).bRead);
}

TEST(ShortcutLink, DesktopEntriesPointAtTheirExecLine)
{
    const QString dir = testenv::MakeDir(QStringLiteral("entries"));
    struct Case {
        const char* name;
        const char* exec;
        bool bValid;
    };
    // Validity hangs on the program word alone: "sh" is looked up through PATH and "/bin/sh" by
    // its path, while the last two name nothing that exists.
    const Case cases[] = {
        {"sh.desktop", "sh -c 'echo hi' %F", true},
        {"abs.desktop", "/bin/sh --norc %u", true},
        {"gone.desktop", "/no/such/program %f", false},
        {"bare.desktop", "no-such-program-anywhere", false},
    };
    for (const Case& c : cases) {
        QFile file(dir + QLatin1Char('/') + QLatin1String(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Desktop Entry]\nType=Application\nName=X\nExec=") + c.exec + "\nPath=/srv\n");
        file.close();
        const ShortcutLink link = ReadShortcut(file.fileName());
        // Reading and validity are separate answers: an entry whose program is missing is still
        // read in full.
        EXPECT_TRUE(link.bRead) << c.name;
        // The Exec line comes back as written, with its quotes and field codes such as %F neither
        // split nor expanded.
        EXPECT_EQ(link.strTarget, QString::fromLatin1(c.exec)) << c.name;
        EXPECT_EQ(link.strWorkingDir, QStringLiteral("/srv")) << c.name;
        EXPECT_EQ(ShortcutTargetExists(link), c.bValid) << c.name;
    }
}

} // namespace
