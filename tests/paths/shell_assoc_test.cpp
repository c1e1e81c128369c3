// File-type associations through GIO against a small XDG data folder made
// here: a desktop entry that is the default for image/bmp, a MIME type of
// our own (with its icon and description, and no program), and the
// system's shared MIME database beside them.

#include "fileview/paths/shell_assoc.h"
#include "tests/support/launch_fixture.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Set by XdgFixture::SetUp, read when the expected command is built. The path holds a blank, so
// the quotes around it matter.
QString g_strViewer; // the fixture's program, never started

// Creates the parent folders first, as QFile does not. Returns void because ASSERT_TRUE needs
// that; a failed open ends just this helper, with the failure recorded.
void WriteText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.toUtf8());
}

// GIO reads the XDG folders once, on first use: they are pointed at the
// fixture before any test runs.
class XdgFixture : public ::testing::Environment {
public:
    // Order counts: the viewer, its desktop entry, the defaults list and the compiled MIME
    // database must be on disk before GIO is pointed at the folder.
    void SetUp() override
    {
        const QString root = testenv::MakeDir(QStringLiteral("assoc"));
        const QString share = root + QStringLiteral("/share");

        // GIO ignores desktop entries whose program does not exist.
        g_strViewer = root + QStringLiteral("/opt/my viewer/bin/viewer");
        WriteText(g_strViewer, QStringLiteral("#!/bin/sh\nexit 0\n"));
        // The execute bit is needed too: GIO skips an entry whose program it cannot run.
        QFile::setPermissions(g_strViewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // arg() replaces %1 and leaves %U alone, since its place markers are numbers. --single
        // shows that ordinary arguments survive when field codes go.
        WriteText(share + QStringLiteral("/applications/lumarion-viewer.desktop"),
                  QStringLiteral("[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=Test Viewer\n"
                                 "Exec=\"%1\" --single %U\n"
                                 "MimeType=image/bmp;\n")
                      .arg(g_strViewer));
        // application/x-lumarion-test gets no line here and the entry above does not claim it,
        // which gives the type without a program.
        WriteText(root + QStringLiteral("/config/mimeapps.list"),
                  QStringLiteral("[Default Applications]\nimage/bmp=lumarion-viewer.desktop;\n"));

        WriteText(share + QStringLiteral("/mime/packages/lumarion-test.xml"),
                  QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                      "  <mime-type type=\"application/x-lumarion-test\">\n"
                      "    <comment>Lumarion test file</comment>\n"
                      "    <icon name=\"lumarion-test-icon\"/>\n"
                      "    <glob pattern=\"*.lmt\"/>\n"
                      "  </mime-type>\n"
                      "</mime-info>\n"));
        // GIO reads the compiled form of the package, not the XML, so the tool must be installed.
        // If it cannot start, waitForFinished returns false and the set-up fails.
        QProcess update;
        update.start(QStringLiteral("update-mime-database"), {share + QStringLiteral("/mime")});
        ASSERT_TRUE(update.waitForFinished(60000));
        ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();

        testlaunch::PointGioAt(root);
    }
};

// Runs while statics are initialised, so the environment is registered before the tests start.
// googletest owns the object and deletes it.
const auto* const g_xdg = ::testing::AddGlobalTestEnvironment(new XdgFixture);

TEST(ShellAssoc, DefaultProgramWithoutFieldCodes)
{
    const QString expected = QLatin1Char('"') + g_strViewer + QStringLiteral("\" --single");
    EXPECT_EQ(FindAssociatedApp(QStringLiteral(".bmp")), expected);
    EXPECT_EQ(FindAssociatedApp(QStringLiteral(".BMP")), expected);
    // A type without a program, an unknown extension, no extension.
    EXPECT_EQ(FindAssociatedApp(QStringLiteral(".lmt")), QString());
    EXPECT_EQ(FindAssociatedApp(QStringLiteral(".zzqqx")), QString());
    EXPECT_EQ(FindAssociatedApp(QString()), QString());
}

TEST(ShellAssoc, TypeNameFromTheMimeDatabase)
{
    EXPECT_EQ(GetFileTypeName(QStringLiteral(".LMT")), QStringLiteral("Lumarion test file"));
    // The system's own database supplies this text, so just a part of it is compared.
    EXPECT_TRUE(GetFileTypeName(QStringLiteral(".bmp")).contains(QLatin1String("BMP")))
        << GetFileTypeName(QStringLiteral(".bmp")).toStdString();
    EXPECT_EQ(GetFileTypeName(QStringLiteral(".zzqqx")), QString());
}

TEST(ShellAssoc, IconOfTheTypeLeavesTheIndexAlone)
{
    // 42 is a marker value: it must survive the two lookups that find an icon and the one that
    // does not.
    int index = 42;
    EXPECT_EQ(GetDefaultIconPath(QStringLiteral(".lmt"), &index), QStringLiteral("lumarion-test-icon"));
    EXPECT_EQ(GetDefaultIconPath(QStringLiteral(".Bmp"), &index), QStringLiteral("image-bmp"));
    EXPECT_EQ(GetDefaultIconPath(QStringLiteral(".zzqqx"), &index), QString());
    EXPECT_EQ(index, 42);
}

TEST(ShellAssoc, ExecFieldCodesAreDropped)
{
    struct Case {
        const char* exec;
        const char* command;
    };
    // An argument that contains a field code goes as a whole, so --file=%f leaves nothing and "%f"
    // takes its quotes along. %% stands for a literal percent sign: 100%% becomes 100%. The @@u
    // and @@ markers around a flatpak file argument go too, while escaped quotes inside a quoted
    // program path stay as written.
    for (const Case& c : {
             Case{"/usr/bin/viewer %f", "/usr/bin/viewer"},
             Case{"\"/opt/my viewer/viewer\" \"%f\"", "\"/opt/my viewer/viewer\""},
             Case{"viewer --new-window %U --class viewer", "viewer --new-window --class viewer"},
             Case{"viewer --file=%f", "viewer"},
             Case{"viewer %i %c %k", "viewer"},
             Case{"printf 100%% %F", "printf 100%"},
             Case{"\"/opt/a \\\"b\\\"/run\" %u", "\"/opt/a \\\"b\\\"/run\""},
             Case{"/usr/bin/flatpak run --command=gimp org.gimp.GIMP @@u %U @@", "/usr/bin/flatpak run --command=gimp org.gimp.GIMP"},
             Case{"viewer", "viewer"},
             Case{"", ""},
         }) {
        EXPECT_EQ(StripExecFieldCodes(QString::fromUtf8(c.exec)), QString::fromUtf8(c.command)) << c.exec;
    }
}

} // namespace
