// Icon thumbnails: a 32 x 32 bitmap of the desktop's icon for a file, a
// type or a program, or of the program's own icons when the desktop has
// none. The icon theme is one the test makes, so nothing depends on the
// themes installed.

#include "data/field_items.h"
#include "data/thumbnail_icons.h"
#include "data/thumbnail_maker.h"
#include "tests/support/icon_theme.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QDir>
#include <QFile>
#include <QIcon>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using thumbfix::BlobFormat;

// One solid colour stands for each icon source, so the colour of a finished thumbnail tells which
// icon the lookup chose.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kPurple(128, 0, 128);

void WritePng(const QString& path, const QColor& colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    // ASSERT returns from this helper alone, so the calling test or set-up carries on after a
    // failure.
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

void WriteText(const QString& path, const QByteArray& text, bool executable = false)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// The theme and files are built once and shared by the tests here, which only read them. Make runs
// the full path from icon name to stored blob, while FallbackPicture renders a built-in icon
// directly, to give the expected picture.
class IconThumbnail : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = testenv::MakeDir(QStringLiteral("icon-thumbs"));
        const QString types = QStringLiteral("32x32/mimetypes");
        const QString apps = QStringLiteral("32x32/apps");
        // The theme must be in place before the icons are added; the two folders separate type
        // icons from program icons.
        s_theme = std::make_unique<testenv::OwnIconTheme>(s_folder + QStringLiteral("/icons"), QStringList{types, apps});
        for (const auto& [name, colour] : {std::pair{"image-bmp", kRed}, std::pair{"application-x-shellscript", kGreen},
                                           std::pair{"video-x-generic", kPurple}})
            s_theme->AddIcon(types, QString::fromLatin1(name), colour);
        s_theme->AddIcon(apps, QStringLiteral("test-viewer"), kBlue);

        WritePng(s_folder + QStringLiteral("/type-icon.png"), kYellow);
        WriteText(s_folder + QStringLiteral("/viewer.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\nIcon=test-viewer\n");
        // Names its icon by absolute path instead of by theme name, so the lookup has to read the
        // picture file itself.
        WriteText(s_folder + QStringLiteral("/file-icon.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=other\nIcon=" + s_folder.toUtf8()
                      + "/type-icon.png\n");
        // The name has no extension, so the type must come from the "#!" line; that leads to the
        // green shell script icon.
        WriteText(s_folder + QStringLiteral("/run-me"), "#!/bin/sh\necho hello\n", true);
        // The length is explicit because the text holds zero bytes. The upper-case extension
        // checks that shortcuts are recognised whatever the case.
        WriteText(s_folder + QStringLiteral("/Shortcut.LNK"), QByteArray("L\0\0\0", 4));
    }

    // Released here because statics are destroyed after main returns, when the application object
    // is already gone.
    static void TearDownTestSuite() { s_theme.reset(); }

    static QString Path(const char* name) { return s_folder + QLatin1Char('/') + QLatin1String(name); }

    // The icon thumbnail's blob, checked for what every icon thumbnail is.
    static QByteArray Make(const QString& iconFile, BOOL bProgram)
    {
        thumbfix::PendingRow row(RECTYPE_PROGRAM);
        imaging::ImgBitmap bitmap;
        QByteArray thumb;
        // EXPECT is used throughout, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(CThumbnailMaker(&bitmap, 64).MakeIconThumbnail(iconFile, 0, &row.Set(), &thumb, bProgram));
        EXPECT_EQ(thumbfix::FormatOf(thumb), BlobFormat::Bmp);
        EXPECT_EQ(thumbfix::LoadedSize(thumb), QSize(32, 32));
        // The blob reaches the caller twice, in the output argument and in the row, and both must
        // agree.
        EXPECT_EQ(row.Set().m_Binary.m_data, thumb);
        // The maker must not leave its working bitmap allocated.
        EXPECT_FALSE(bitmap.allocated);
        return thumb;
    }

    static QImage FallbackPicture(UINT id)
    {
        // With no desktop icon set, rendering falls back to the id. The conversion matters because
        // comparing two QImages also compares their pixel formats.
        ThumbnailIcon icon;
        icon.nFallbackId = id;
        return RenderIconThumbnail(icon).convertToFormat(QImage::Format_RGB888);
    }

    static QString s_folder;
    static std::unique_ptr<testenv::OwnIconTheme> s_theme;
};

QString IconThumbnail::s_folder;
std::unique_ptr<testenv::OwnIconTheme> IconThumbnail::s_theme;

TEST_F(IconThumbnail, DesktopIconsOfNamesFilesEntriesAndPrograms)
{
    struct Case {
        const char* what;
        QString iconFile;
        QColor colour;
    };
    // The theme has no "video-x-msvideo", so that case must reach "video-x-generic". The last case
    // is a command line: the quotes and the argument have to be removed before the program file
    // can be found.
    const Case cases[] = {
        {"themed type icon", QStringLiteral("image-bmp"), kRed},
        {"generic icon of the type's kind", QStringLiteral("video-x-msvideo"), kPurple},
        {"icon file", Path("type-icon.png"), kYellow},
        {"desktop entry, themed icon", Path("viewer.desktop"), kBlue},
        {"desktop entry, icon file", Path("file-icon.desktop"), kYellow},
        {"program file, its content type", Path("run-me"), kGreen},
        {"program command", QLatin1Char('"') + Path("run-me") + QStringLiteral("\" --flag"), kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lookup is tested apart from the drawing, so a failure shows which of the two went
        // wrong. A fallback id of 0 means the desktop supplied the icon.
        const ThumbnailIcon found = FindThumbnailIcon(c.iconFile, 0, TRUE);
        EXPECT_FALSE(found.icon.isNull());
        EXPECT_EQ(found.nFallbackId, 0u);
        const QImage picture = thumbfix::LoadedImage(Make(c.iconFile, TRUE));
        ASSERT_FALSE(picture.isNull());
        // Two opposite corners and the centre show that the icon fills the whole 32 x 32 area
        // without a margin.
        for (const QPoint p : {QPoint(0, 0), QPoint(16, 16), QPoint(31, 31)})
            EXPECT_EQ(QColor(picture.pixel(p)), c.colour) << p.x() << "," << p.y();
    }
}

TEST_F(IconThumbnail, FallbackIconsWhenTheDesktopHasNone)
{
    struct Case {
        const char* what;
        QString iconFile;
        BOOL bProgram;
        UINT id;
    };
    // The program flag decides between the program and document icons when nothing is found. An
    // existing shortcut gets its own icon with either flag, but a missing one counts as an
    // ordinary document.
    const Case cases[] = {
        {"name the theme lacks", QStringLiteral("no-such-icon"), FALSE, IDI_THUMB_DOCUMENT},
        {"name the theme lacks, program", QStringLiteral("no-such-icon"), TRUE, IDI_THUMB_PROGRAM},
        {"nothing named", QString(), FALSE, IDI_THUMB_DOCUMENT},
        {"nothing named, program", QString(), TRUE, IDI_THUMB_PROGRAM},
        {"missing program", QStringLiteral("/nowhere/prog"), TRUE, IDI_THUMB_PROGRAM},
        {"Windows icon location", QStringLiteral("%SystemRoot%\\system32\\shell32.dll"), FALSE, IDI_THUMB_DOCUMENT},
        {"shortcut file", Path("Shortcut.LNK"), TRUE, IDI_THUMB_NOT_ICON_FILE},
        {"shortcut file, not a program", Path("Shortcut.LNK"), FALSE, IDI_THUMB_NOT_ICON_FILE},
        {"missing shortcut", Path("gone.lnk"), FALSE, IDI_THUMB_DOCUMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ThumbnailIcon found = FindThumbnailIcon(c.iconFile, 0, c.bProgram);
        EXPECT_TRUE(found.icon.isNull());
        EXPECT_EQ(found.nFallbackId, c.id);
        // Compares whole pictures, so the right id with the wrong drawing still fails.
        EXPECT_EQ(thumbfix::LoadedImage(Make(c.iconFile, c.bProgram)), FallbackPicture(c.id));
    }
}

TEST_F(IconThumbnail, TheProgramsOwnIconsArePictures)
{
    for (UINT id : {IDI_THUMB_PROGRAM, IDI_THUMB_DOCUMENT, IDI_THUMB_NOT_ICON_FILE}) {
        const QPixmap icon = LoadThumbnailFallbackIcon(id);
        EXPECT_EQ(icon.size(), QSize(32, 32)) << id;
        const QImage picture = FallbackPicture(id);
        EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(Qt::white)) << id;   // drawn on white
        // Counts pixels with a grey value below 64. A blank white picture gives 0, so requiring
        // more than 50 of the 1024 proves that something was drawn.
        int dark = 0; // the outline
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                dark += qGray(picture.pixel(x, y)) < 64 ? 1 : 0;
        EXPECT_GT(dark, 50) << id;
    }
    // Guards against both ids loading the same picture.
    EXPECT_NE(FallbackPicture(IDI_THUMB_PROGRAM), FallbackPicture(IDI_THUMB_DOCUMENT));
    // An unknown id gives a null pixmap, not a default icon.
    EXPECT_TRUE(LoadThumbnailFallbackIcon(1).isNull());
}

// Neither file is created by this fixture, so the icon has to follow from the name alone.
TEST_F(IconThumbnail, ByFileType)
{
    struct Case {
        const char* name;
        QImage expected;
    };
    // The format has to match that of the loaded thumbnail, or the comparison fails even with
    // equal colours.
    QImage red(32, 32, QImage::Format_RGB888);
    red.fill(kRed);
    // A type whose icon the theme has; a type nobody knows (no icon, no
    // program): the blank document.
    const Case cases[] = {{"picture.bmp", red}, {"data.zqxw", FallbackPicture(IDI_THUMB_DOCUMENT)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        thumbfix::PendingRow row(RECTYPE_OTHER);
        imaging::ImgBitmap bitmap;
        QByteArray thumb;
        ASSERT_TRUE(CThumbnailMaker(&bitmap, 64).MakeFileTypeIconThumbnail(Path(c.name), &row.Set(), &thumb));
        EXPECT_EQ(thumbfix::LoadedImage(thumb), c.expected);
    }
}

} // namespace
