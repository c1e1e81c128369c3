#pragma once
// Shared set-up of the settings tests: the settings file under the test's
// private XDG_CONFIG_HOME, written and read back through the INI reader, and
// the setting globals returned to their state before loading.

#include "app/lumarion_app.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace settingstest {

// A value to store: section, value name, value.
struct Stored {
    const char* section;
    const char* entry;
    QVariant value;
};

// Empties the settings file, then stores the given values.
void WriteSettings(std::initializer_list<Stored> values);
// Adds values to the settings file without emptying it.
void AddSettings(std::initializer_list<Stored> values);
// A value as the settings file now holds it (invalid when missing).
QVariant StoredValue(const char* section, const char* entry);
// The settings file's path, as the program's settings use it.
QString SettingsFilePath();

// Lists, maps and the current database emptied, as before start-up.
void ClearSettingLists();

// Each test starts from an empty settings file and empty lists; the desktop
// lookup is replaced so that no test depends on the machine's associations.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;

    CLumarionApp app;
    QStringList lookedUpExtensions;
    QString associatedApp;
};

} // namespace settingstest
