// The setting globals before anything is loaded: empty strings and lists,
// pane values and options at their defaults, no window placement. Its own
// program, so that no loader has run yet.

#include "app/settings/settings_globals.h"
#include "tests/settings/expected_settings.h"

#include <gtest/gtest.h>

using namespace settingstest;

namespace {

TEST(SettingsBeforeLoading, StartEmptyOrAtTheirDefaults)
{
    EXPECT_TRUE(g_lstDatabaseFiles.isEmpty());
    EXPECT_TRUE(g_mapDatabaseNames.isEmpty());
    EXPECT_TRUE(g_strDatabasePath.isEmpty());
    EXPECT_TRUE(g_lstFilterNames.isEmpty());
    EXPECT_TRUE(g_mapFilters.isEmpty());
    EXPECT_TRUE(g_lstAppPaths.isEmpty());
    EXPECT_TRUE(g_lstAppNames.isEmpty());

    EXPECT_EQ(g_ptMainTopLeft, QPoint(-1, -1));
    EXPECT_EQ(g_sizeMain, QSize(-1, -1));
    EXPECT_EQ(g_ptDetailTopLeft, QPoint(-1, -1));
    EXPECT_EQ(g_sizeDetail, QSize(-1, -1));
    EXPECT_EQ(g_bMainZoomed, 0);
    EXPECT_EQ(g_bDetailZoomed, 0);

    for (const IntSetting& s : kPanes)
        EXPECT_EQ(*s.global, s.def) << s.entry;
    for (const IntSetting& s : kProfileInts)
        EXPECT_EQ(*s.global, s.def) << s.entry;
    for (const TextSetting& s : kProfileTexts)
        EXPECT_TRUE(s.global->isEmpty()) << s.entry;
}

TEST(SettingsBeforeLoading, AddFileFilterKeepsOneEntryPerName)
{
    // The filters are put back afterwards, so the other test finds them as
    // they were before loading in whatever order the two run.
    const auto savedNames = g_lstFilterNames;
    const auto savedFilters = g_mapFilters;
    AddFileFilter("Pictures", "*.BMP");
    AddFileFilter("Sounds", "*.WAV");
    AddFileFilter("Pictures", "*.JPG");
    EXPECT_EQ(g_lstFilterNames, QStringList({"Pictures", "Sounds"}));
    EXPECT_EQ(g_mapFilters.value("Pictures"), "*.JPG");
    EXPECT_EQ(g_mapFilters.size(), 2);
    g_lstFilterNames = savedNames;
    g_mapFilters = savedFilters;
}

} // namespace
