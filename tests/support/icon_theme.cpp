/*
 * Builds an icon theme on disk and points QIcon at it. The constructor first keeps QIcon's four
 * current settings, then writes the folders and index.theme, and only then switches over; the
 * destructor puts the settings back and leaves the files. AddIcon adds PNG files to the folders in
 * between.
 */
#include "tests/support/icon_theme.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

namespace testenv {

namespace {

const QString kThemeName = QStringLiteral("lumarion-test");

} // namespace

OwnIconTheme::OwnIconTheme(const QString& root, const QStringList& folders)
    : m_strThemeDir(root + QLatin1Char('/') + kThemeName)
    , m_searchPaths(QIcon::themeSearchPaths())
    , m_fallbackPaths(QIcon::fallbackSearchPaths())
    , m_strTheme(QIcon::themeName())
    , m_strFallback(QIcon::fallbackThemeName())
{
    QByteArray index = "[Icon Theme]\nName=Lumarion test\nDirectories=" + folders.join(QLatin1Char(',')).toUtf8() + "\n";
    for (const QString& folder : folders) {
        EXPECT_TRUE(QDir().mkpath(m_strThemeDir + QLatin1Char('/') + folder));
        index += "\n[" + folder.toUtf8() + "]\nSize=32\nType=Fixed\n";
    }
    QFile file(m_strThemeDir + QStringLiteral("/index.theme"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(index);
    file.close();
    QIcon::setThemeSearchPaths({root});
    // The fallback paths and the fallback theme are replaced too, or an icon the test did not add
    // could still be found in them.
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(kThemeName);
    QIcon::setFallbackThemeName(kThemeName);
}

OwnIconTheme::~OwnIconTheme()
{
    QIcon::setThemeSearchPaths(m_searchPaths);
    QIcon::setFallbackSearchPaths(m_fallbackPaths);
    QIcon::setThemeName(m_strTheme);
    QIcon::setFallbackThemeName(m_strFallback);
}

void OwnIconTheme::AddIcon(const QString& folder, const QString& name, const QColor& colour) const
{
    // The size matches the Size=32 that index.theme gives for the folders. Saving makes no folder,
    // so the one named must already exist.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = m_strThemeDir + QLatin1Char('/') + folder + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

} // namespace testenv
