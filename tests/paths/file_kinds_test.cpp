// File kinds: by extension, by the file's first bytes and execute bit, and
// the picture test through the imaging layer.

#include "fileview/paths/file_kinds.h"
#include "fileview/paths/image_probe.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QFileDevice::Permissions kReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Differs from kReadWrite in the execute bit alone, so a pair of files with the same bytes shows
// what that bit decides.
const QFileDevice::Permissions kExec = kReadWrite | QFileDevice::ExeOwner;

// Returns the full path, so that a table of cases can create its files while it is being
// initialised. The permissions are set explicitly after the file is closed, so the process's umask
// has no say in them. Failures are reported with EXPECT because ASSERT cannot be used in a
// function that returns a value.
QString WriteFile(const QString& dir, const QString& name, const QByteArray& bytes,
                  QFileDevice::Permissions perms)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    EXPECT_TRUE(QFile::setPermissions(path, perms));
    return path;
}

TEST(FileKinds, ExtensionKindsIgnoreCase)
{
    struct Case {
        const char* path;
        BOOL sound;
        BOOL video;
        BOOL program;
        BOOL shortcut;
    };
    // The files do not exist: these kinds go by the name alone.
    for (const Case& c : {
             // A shortcut counts as a program too, so the .lnk and .desktop rows are true in both
             // columns. An .mp3 is of none of these kinds.
             Case{"/x/a.wav", TRUE, FALSE, FALSE, FALSE},
             Case{"/x/a.Mid", TRUE, FALSE, FALSE, FALSE},
             Case{"/x/a.MIDI", TRUE, FALSE, FALSE, FALSE},
             Case{"/x/Track01.cda", TRUE, FALSE, FALSE, FALSE},
             Case{"/x/a.avi", FALSE, TRUE, FALSE, FALSE},
             Case{"/x/a.mov", FALSE, TRUE, FALSE, FALSE},
             Case{"/x/a.MPG", FALSE, TRUE, FALSE, FALSE},
             Case{"/x/a.mpeg", FALSE, TRUE, FALSE, FALSE},
             Case{"/x/a.mp3", FALSE, FALSE, FALSE, FALSE},
             Case{"/x/SETUP.EXE", FALSE, FALSE, TRUE, FALSE},
             Case{"/x/setup.exe", FALSE, FALSE, TRUE, FALSE},
             Case{"/x/Viewer.lnk", FALSE, FALSE, TRUE, TRUE},
             Case{"/x/viewer.desktop", FALSE, FALSE, TRUE, TRUE},
             // The folder's dot does not make the file a sound.
             Case{"/x/songs.wav/notes", FALSE, FALSE, FALSE, FALSE},
         }) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(IsSoundFile(path), c.sound) << c.path;
        EXPECT_EQ(IsVideoFile(path), c.video) << c.path;
        EXPECT_EQ(IsProgramFile(path), c.program) << c.path;
        EXPECT_EQ(IsShortcutFile(path), c.shortcut) << c.path;
    }
}

// A native program or script needs both the execute bit and a recognised start of the file, and
// the cases take away one at a time. Names such as .desktop, .lnk and .exe count without the bit.
TEST(FileKinds, NativeProgramsNeedTheExecuteBitAndAProgramHeader)
{
    const QString dir = testenv::MakeDir(QStringLiteral("kinds-programs"));
    const QString elf = dir + QStringLiteral("/true");
    // A real system binary supplies a genuine program header. QFile::copy does not overwrite, so
    // this needs a directory without an earlier copy.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), elf));
    ASSERT_TRUE(QFile::setPermissions(elf, kExec));
    QFile elfFile(elf);
    ASSERT_TRUE(elfFile.open(QIODevice::ReadOnly));
    // Kept so that the same program can be written again without the execute bit.
    const QByteArray elfBytes = elfFile.readAll();

    struct Case {
        QString path;
        BOOL program;
        int kind;
    };
    const Case cases[] = {
        {elf, TRUE, FILE_KIND_PROGRAM},
        {WriteFile(dir, "elf-no-exec", elfBytes, kReadWrite), FALSE, FILE_KIND_OTHER},
        {WriteFile(dir, "run.sh", "#!/bin/sh\nexit 0\n", kExec), TRUE, FILE_KIND_PROGRAM},
        {WriteFile(dir, "run-no-exec.sh", "#!/bin/sh\nexit 0\n", kReadWrite), FALSE, FILE_KIND_OTHER},
        // The execute bit alone is not enough.
        {WriteFile(dir, "notes", "just text\n", kExec), FALSE, FILE_KIND_OTHER},
        {WriteFile(dir, "viewer.desktop", "[Desktop Entry]\nType=Application\nExec=true\n", kReadWrite), TRUE,
         FILE_KIND_SHORTCUT},
        {WriteFile(dir, "Viewer.LNK", "L\0\0\0", kReadWrite), TRUE, FILE_KIND_SHORTCUT},
        {WriteFile(dir, "SETUP.EXE", "MZ", kReadWrite), TRUE, FILE_KIND_PROGRAM},
        // A folder with the execute bit is no program.
        {testenv::MakeDir(QStringLiteral("kinds-programs/folder.sh")), FALSE, FILE_KIND_OTHER},
    };
    // The two functions part ways on shortcuts: IsProgramFile says TRUE, while GetFileKind names
    // the narrower FILE_KIND_SHORTCUT.
    for (const Case& c : cases) {
        EXPECT_EQ(IsProgramFile(c.path), c.program) << c.path.toStdString();
        EXPECT_EQ(GetFileKind(c.path), c.kind) << c.path.toStdString();
    }
    EXPECT_FALSE(IsShortcutFile(elf));
    EXPECT_TRUE(IsExecutableFile(elf));
    // IsExecutableFile is stricter than IsProgramFile, which accepts this same .desktop file by
    // its name.
    EXPECT_FALSE(IsExecutableFile(dir + QStringLiteral("/viewer.desktop")));
}

// Encodes a tiny real picture in memory, so the tests need no picture file on disk.
QByteArray BmpBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return bytes;
}

TEST(ImageKinds, PicturesAreWhatTheImagingLayerReads)
{
    const QString dir = testenv::MakeDir(QStringLiteral("kinds-images"));
    const QByteArray bmp = BmpBytes();
    // The content decides, not the name.
    EXPECT_TRUE(IsImageFile(WriteFile(dir, "sea.dat", bmp, kReadWrite)));
    // A picture's name does not help when the content cannot be read as one, and a missing file is
    // simply no picture rather than an error.
    EXPECT_FALSE(IsImageFile(WriteFile(dir, "sea.bmp", "not a picture", kReadWrite)));
    EXPECT_FALSE(IsImageFile(dir + QStringLiteral("/missing.bmp")));

    // The kinds in order: picture, sound, video, program, shortcut, other.
    struct Case {
        const char* name;
        QByteArray bytes;
        int kind;
    };
    // The rows pin the order in which kinds are tried. A video name is settled first, then picture
    // content, and only then the other names: the same BMP bytes make song.wav an image but leave
    // clip.avi a video, while song.mid, whose bytes are no picture, falls through to sound.
    const Case cases[] = {
        {"sea.jpg", bmp, FILE_KIND_IMAGE},
        {"song.wav", bmp, FILE_KIND_IMAGE},   // a picture whatever its name says
        {"clip.avi", bmp, FILE_KIND_VIDEO},   // ... except a video's name
        {"clip.MPEG", bmp, FILE_KIND_VIDEO},
        {"song.mid", "MThd", FILE_KIND_SOUND},
        {"SETUP.EXE", "MZ", FILE_KIND_PROGRAM},
        {"Viewer.lnk", "L...", FILE_KIND_SHORTCUT},
        {"notes.txt", "text", FILE_KIND_OTHER},
    };
    // No file gets the execute bit, so SETUP.EXE is a program by its name alone.
    for (const Case& c : cases)
        EXPECT_EQ(GetFileKind(WriteFile(dir, c.name, c.bytes, kReadWrite)), c.kind) << c.name;
}

// Global because qInstallMessageHandler takes a plain function pointer, which cannot capture a
// test's locals.
QStringList g_warnings;

// Stands in for the previous handler while installed, so messages below or above warning level are
// dropped here and not printed.
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings.append(text);
}

// The reader is replaced by one that throws on each call. The exception must not escape from
// IsImageFile or GetFileKind: both carry on as if the file were no picture, and a warning carries
// the path and the exception's text.
TEST(ImageKinds, AThrowFromTheImagingLayerIsNoPictureAndIsLogged)
{
    const QString dir = testenv::MakeDir(QStringLiteral("kinds-throw"));
    int calls = 0;
    SetImageFileInfoReader([&](const QString&) -> bool {
        ++calls;
        throw std::runtime_error("broken");
    });
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    // The bytes are a valid picture, so the FALSE below can come only from the throw.
    const QString path = WriteFile(dir, "sea.bmp", BmpBytes(), kReadWrite);
    EXPECT_FALSE(IsImageFile(path));
    // With the picture test failed, no other kind claims the .bmp name, which leaves
    // FILE_KIND_OTHER.
    EXPECT_EQ(GetFileKind(dir + QStringLiteral("/sea.bmp")), FILE_KIND_OTHER);
    // Put back before the checks that follow, so an ASSERT that ends the test early cannot leave
    // KeepWarning installed.
    qInstallMessageHandler(previous);
    // One call from IsImageFile and one from GetFileKind: the second asks the reader again for the
    // same file, and each throw logs its own warning.
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(g_warnings.size(), 2);
    EXPECT_TRUE(g_warnings[0].contains(path) && g_warnings[0].contains("broken")) << g_warnings[0].toStdString();
    // Video files are not even shown to the imaging layer.
    EXPECT_FALSE(IsImageFile(WriteFile(dir, "clip.avi", BmpBytes(), kReadWrite)));
    // Still 2, which shows that the .avi name was turned away before the reader was asked; the
    // FALSE alone could also have come from a throw.
    EXPECT_EQ(calls, 2);
    // Takes the throwing reader out again, since it holds a reference to calls, which ends with
    // this test.
    SetImageFileInfoReader({});
}

} // namespace
