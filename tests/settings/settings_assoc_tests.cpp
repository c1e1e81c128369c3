// The default external application of a fresh installation comes from the
// desktop's own association for bitmaps: a desktop entry made here is the
// default program for image/bmp.

#include "app/lumarion_app.h"
#include "app/settings/settings_globals.h"
#include "tests/settings/settings_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace settingstest;

namespace {

void WriteText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.toUtf8());
}

TEST(SettingsDesktopAssociation, FreshFileOffersTheBitmapProgram)
{
    // The desktop is read once, on first use; no other test here uses it.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Desktop entries whose program does not exist are ignored.
    const QString viewer = dataHome + "/opt/paint box/bin/paintbox.bin";
    WriteText(viewer, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    WriteText(dataHome + "/applications/lumarion-paintbox.desktop",
              QString("[Desktop Entry]\nType=Application\nName=Paint Box\n"
                      "Exec=\"%1\" --open %F\nMimeType=image/bmp;\n")
                  .arg(viewer));
    WriteText(configHome + "/mimeapps.list",
              "[Default Applications]\nimage/bmp=lumarion-paintbox.desktop;\n");

    WriteSettings({});
    ClearSettingLists();
    CLumarionApp app; // the desktop's own lookup
    app.LoadExternalApps();
    EXPECT_EQ(g_lstAppPaths, QStringList{viewer});
    EXPECT_EQ(g_lstAppNames, QStringList{"paintbox"});
}

} // namespace
