#include "tests/settings/settings_fixture.h"

#include "app/settings/settings_globals.h"

#include <QSettings>

namespace settingstest {
void AddSettings(std::initializer_list<Stored> values)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
    for (const Stored& v : values)
        settings.setValue(QString::fromLatin1(v.section) + "/" + QString::fromLatin1(v.entry), v.value);
    settings.sync();
    ASSERT_EQ(settings.status(), QSettings::NoError);
}

void WriteSettings(std::initializer_list<Stored> values)
{
    {
        // The inner scope ends this object before AddSettings opens its own on the same file.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
        settings.clear();
        settings.sync();
    }
    AddSettings(values);
}

QVariant StoredValue(const char* section, const char* entry)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
    return settings.value(QString::fromLatin1(section) + "/" + QString::fromLatin1(entry));
}

QString SettingsFilePath()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "VESKARO-2", "Lumarion");
    return settings.fileName();
}

// Numeric and placement globals are not reset here; they keep what the last load left in them.
void ClearSettingLists()
{
    g_lstDatabaseFiles.clear();
    g_mapDatabaseNames.clear();
    g_strDatabasePath.clear();
    g_lstFilterNames.clear();
    g_mapFilters.clear();
    g_lstAppPaths.clear();
    g_lstAppNames.clear();
}

void SettingsTest::SetUp()
{
    WriteSettings({});
    ClearSettingLists();
    // associatedApp is read when the lookup is called, so a test may set it after SetUp, as long
    // as it does so before loading.
    app.m_fnFindAssociatedApp = [this](const QString& ext) {
        lookedUpExtensions.append(ext);
        return associatedApp;
    };
}

} // namespace settingstest
