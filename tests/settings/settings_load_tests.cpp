// Loading the settings file into the globals: defaults for what is missing
// or unreadable, and the rules of each section.

#include "app/lumarion_app.h"
#include "app/settings/settings_globals.h"
#include "tests/settings/expected_settings.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <vector>

using namespace settingstest;

namespace {

// Runs the loaders whose results the fresh-file test compares. The 4 is the number of recent-file
// entries, which is why that test expects a list of four empty strings. LoadWritePath has to be
// called as well, because the table of profile texts includes Write_Path and LoadProfileSettings
// does not cover it.
void LoadAll(CLumarionApp& app)
{
    app.LoadStdProfileSettings(4);
    app.LoadRecentDatabases();
    app.LoadMainPlacement();
    app.LoadDetailPlacement();
    app.LoadPaneSettings();
    app.LoadProfileSettings();
    app.LoadFilterSettings();
    app.LoadExternalApps();
    app.LoadWritePath();
}

// The folder is asked for on each call, so the result follows the environment the test runs in.
// The fresh-file test checks that it lies under the test root before relying on it.
QString DefaultDatabase()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Lumarion.mdb";
}

// Keeps the order of the table, because the tests compare the whole list and a filter in the wrong
// place must fail.
QStringList DefaultFilterNames()
{
    QStringList names;
    for (const FilterSetting& f : kDefaultFilters)
        names.append(QString::fromUtf8(f.name));
    return names;
}

using SettingsLoad = SettingsTest;

TEST_F(SettingsLoad, FreshFileGivesEveryDefault)
{
    // Has to be set before LoadAll, since the fixture's lookup returns whatever this holds at the
    // moment LoadExternalApps asks.
    associatedApp = "/usr/bin/eog";
    LoadAll(app);

    // One registered database: the catalogue in the user's own data folder.
    ASSERT_TRUE(DefaultDatabase().startsWith(testenv::Root())) << DefaultDatabase().toStdString();
    EXPECT_EQ(g_lstDatabaseFiles, QStringList{DefaultDatabase()});
    EXPECT_EQ(g_mapDatabaseNames.value(DefaultDatabase()), "Lumarion");
    // The size is checked besides the value, because looking up one key would not show an extra
    // entry.
    EXPECT_EQ(g_mapDatabaseNames.size(), 1);
    EXPECT_EQ(g_strDatabasePath, DefaultDatabase());

    // -1 in both parts stands for no stored placement.
    EXPECT_EQ(g_ptMainTopLeft, QPoint(-1, -1));
    EXPECT_EQ(g_sizeMain, QSize(-1, -1));
    EXPECT_EQ(g_bMainZoomed, 0);
    EXPECT_EQ(g_ptDetailTopLeft, QPoint(-1, -1));
    EXPECT_EQ(g_sizeDetail, QSize(-1, -1));
    EXPECT_EQ(g_bDetailZoomed, 0);

    for (const IntSetting& s : kPanes)
        EXPECT_EQ(*s.global, s.def) << s.entry;
    for (const IntSetting& s : kProfileInts)
        EXPECT_EQ(*s.global, s.def) << s.entry;
    // For the folder entries the table's default is not compared at all; the current directory is
    // expected in its place.
    for (const TextSetting& s : kProfileTexts) {
        const QString expected = s.currentDirWhenEmpty ? QDir::currentPath() : QString::fromUtf8(s.def);
        EXPECT_EQ(*s.global, expected) << s.entry;
    }

    EXPECT_EQ(g_lstFilterNames, DefaultFilterNames());
    EXPECT_EQ(g_mapFilters.size(), 5);
    for (const FilterSetting& f : kDefaultFilters)
        EXPECT_EQ(g_mapFilters.value(QString::fromUtf8(f.name)), QString::fromLatin1(f.pattern)) << f.name;

    // One element means the lookup ran exactly once, and for bitmaps. The program's name is then
    // derived from its path: /usr/bin/eog gives eog.
    EXPECT_EQ(lookedUpExtensions, QStringList{".BMP"});
    EXPECT_EQ(g_lstAppPaths, QStringList{"/usr/bin/eog"});
    EXPECT_EQ(g_lstAppNames, QStringList{"eog"});

    EXPECT_EQ(app.m_lstRecentFiles, QStringList({"", "", "", ""}));
    EXPECT_EQ(app.m_nNumPreviewPages, 0);
}

// One stored state of the Recent_Database section and the list it must load as. The loop indexes
// logicalNames by position in files without a check, so both must have the same length.
struct DatabaseCase {
    const char* what;
    std::vector<Stored> stored;
    QStringList files;                 // "*" stands for the default database
    std::vector<QString> logicalNames; // per entry of files
};

// Each case empties the file and the lists, stores its values, loads, and compares the list, the
// path-to-name map and the current database. In the case of repeated names, the first file takes
// "cat"; the second cannot use "cat" or "cat (2)", which pair 3 has stored, and so becomes "cat
// (3)". Pair 4 takes "Lumarion" from its file name, which leaves "Lumarion (2)" for the default
// database that fills the missing pair 5.
TEST_F(SettingsLoad, RegisteredDatabases)
{
    // The huge counts make sure that loading depends on the pairs stored and not on the count. In
    // the long run of missing pairs, the gap from 2 to 1999999999 adds the default database once,
    // ahead of far.mdb; the second gap, up to 2147483646, adds nothing more. Pair 2147483647
    // equals the count and is still read, so the upper bound is inclusive.
    const std::vector<DatabaseCase> cases = {
        {"a missing second pair loads the default database as the second entry",
         {{"Recent_Database", "DBCount", 3},
          {"Recent_Database", "DBFile1", "/cat/a.mdb"},
          {"Recent_Database", "DBLog1", "A"},
          {"Recent_Database", "DBFile3", "/cat/c.mdb"},
          {"Recent_Database", "DBLog3", "C"}},
         {"/cat/a.mdb", "*", "/cat/c.mdb"},
         {"A", "Lumarion", "C"}},
        {"a missing logical name gives the file's name",
         {{"Recent_Database", "DBCount", 1}, {"Recent_Database", "DBFile1", "/cat/only.mdb"}},
         {"/cat/only.mdb"},
         {"only"}},
        {"names given for missing logical names never repeat a name, stored or given",
         {{"Recent_Database", "DBCount", 5},
          {"Recent_Database", "DBFile1", "/one/cat.mdb"},
          {"Recent_Database", "DBFile2", "/two/cat.mdb"},
          {"Recent_Database", "DBFile3", "/cat/y.mdb"},
          {"Recent_Database", "DBLog3", "cat (2)"},
          {"Recent_Database", "DBFile4", "/old/Lumarion.mdb"}},
         {"/one/cat.mdb", "/two/cat.mdb", "/cat/y.mdb", "/old/Lumarion.mdb", "*"},
         {"cat", "cat (3)", "cat (2)", "Lumarion", "Lumarion (2)"}},
        {"an empty logical name is a missing one; a file without a name gives Lumarion",
         {{"Recent_Database", "DBCount", 2},
          {"Recent_Database", "DBFile1", "/cat/a.b.mdb"},
          {"Recent_Database", "DBLog1", ""},
          {"Recent_Database", "DBFile2", "/cat/.mdb"}},
         {"/cat/a.b.mdb", "/cat/.mdb"},
         {"a.b", "Lumarion"}},
        {"no databases registered", {{"Recent_Database", "DBCount", 0}}, {}, {}},
        {"an unreadable count is the default count",
         {{"Recent_Database", "DBCount", "three"}},
         {"*"},
         {"Lumarion"}},
        {"a count beyond the stored pairs adds the default database once",
         {{"Recent_Database", "DBCount", 5000},
          {"Recent_Database", "DBFile1", "/cat/a.mdb"},
          {"Recent_Database", "DBLog1", "A"},
          {"Recent_Database", "DBFile2", "/cat/b.mdb"},
          {"Recent_Database", "DBLog2", "B"}},
         {"/cat/a.mdb", "/cat/b.mdb", "*"},
         {"A", "B", "Lumarion"}},
        {"the largest count costs no more than the pairs stored",
         {{"Recent_Database", "DBCount", 2147483647},
          {"Recent_Database", "DBFile1", "/cat/a.mdb"},
          {"Recent_Database", "DBLog1", "A"}},
         {"/cat/a.mdb", "*"},
         {"A", "Lumarion"}},
        {"a count with no pair stored registers the default database once",
         {{"Recent_Database", "DBCount", 2147483647}},
         {"*"},
         {"Lumarion"}},
        {"a long run of missing pairs adds the default database once",
         {{"Recent_Database", "DBCount", 2147483647},
          {"Recent_Database", "DBFile1", "/cat/a.mdb"},
          {"Recent_Database", "DBFile2000000000", "/cat/far.mdb"},
          {"Recent_Database", "DBLog2000000000", "Far"},
          {"Recent_Database", "DBFile2147483647", "/cat/last.mdb"}},
         {"/cat/a.mdb", "*", "/cat/far.mdb", "/cat/last.mdb"},
         {"a", "Lumarion", "Far", "last"}},
        {"a catalogue registered twice is registered once, at its first place and name",
         {{"Recent_Database", "DBCount", 4},
          {"Recent_Database", "DBFile1", "/cat/a.mdb"},
          {"Recent_Database", "DBLog1", "First"},
          {"Recent_Database", "DBFile2", "/cat/b.mdb"},
          {"Recent_Database", "DBLog2", "B"},
          {"Recent_Database", "DBFile3", "/cat/a.mdb"},
          {"Recent_Database", "DBLog3", "Again"}},
         {"/cat/a.mdb", "/cat/b.mdb", "*"},
         {"First", "B", "Lumarion"}},
        {"pairs beyond the count and oddly numbered values are not read",
         {{"Recent_Database", "DBCount", 1},
          {"Recent_Database", "DBFile01", "/cat/zero.mdb"},
          {"Recent_Database", "DBFile+1", "/cat/plus.mdb"},
          {"Recent_Database", "DBFile2", "/cat/beyond.mdb"}},
         {"*"},
         {"Lumarion"}},
    };
    for (const DatabaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same app and globals serve all cases, so without this the entries of the case before
        // could hide a load that does nothing.
        ClearSettingLists();
        WriteSettings({});
        // A vector cannot be passed as an initializer list, so the values are added one at a time
        // to the file emptied above.
        for (const Stored& s : c.stored)
            AddSettings({s});
        app.LoadRecentDatabases();

        QStringList expected;
        // The default path is known only at run time, so the table holds "*" and it is replaced
        // here.
        for (const QString& f : c.files)
            expected.append(f == "*" ? DefaultDatabase() : f);
        EXPECT_EQ(g_lstDatabaseFiles, expected);
        // The map is keyed by path, so equal sizes together with the lookups below rule out
        // leftover or surplus names.
        EXPECT_EQ(g_mapDatabaseNames.size(), expected.size());
        for (int i = 0; i < int(expected.size()); ++i)
            EXPECT_EQ(g_mapDatabaseNames.value(expected[i]), c.logicalNames[i]) << i;
        // The first registered database becomes the current one; with none registered the path
        // stays empty.
        EXPECT_EQ(g_strDatabasePath, expected.isEmpty() ? QString() : expected.first());
    }
}

// One stored placement and what it must unpack to. An invalid QVariant leaves its value out of the
// file, which differs from storing -1 or an empty text.
struct PlacementCase {
    const char* what;
    QVariant topLeft; // invalid: not stored
    QVariant size;
    QVariant zoomed;
    QPoint expectedTopLeft;
    QSize expectedSize;
    int expectedZoomed;
};

// A point or size is stored as one 32-bit number, with x or width in the low 16 bits and y or
// height in the high 16. (20 << 16) | 10 gives x 10 and y 20. 4294901765 is 0xFFFF0005 and gives 5
// and 65535, so the high word must not turn into -1. 4294967295 has the same 32 bits as -1 and
// therefore means none. Numbers too large for an int are written as text.
TEST_F(SettingsLoad, PlacementsUnpackOrGiveNone)
{
    const std::vector<PlacementCase> cases = {
        {"nothing stored", {}, {}, {}, {-1, -1}, {-1, -1}, 0},
        {"low word x, high word y", (20 << 16) | 10, (600 << 16) | 800, 1, {10, 20}, {800, 600}, 1},
        {"words are unsigned", QString("4294901765"), QString("4294901760"), 0, {5, 65535}, {0, 65535}, 0},
        {"stored -1 means none", -1, QString("4294967295"), 0, {-1, -1}, {-1, -1}, 0},
        {"text is unreadable: none", "left", "big", "yes", {-1, -1}, {-1, -1}, 0},
    };
    // Ties the value names of one window to its loader and globals, so that the main and detail
    // windows go through the same cases and must follow the same rules.
    struct Window {
        const char* topLeft;
        const char* size;
        const char* zoomed;
        void (CLumarionApp::*load)();
        QPoint* ptGlobal;
        QSize* sizeGlobal;
        int* zoomGlobal;
    };
    const Window windows[] = {
        {"TopLeft", "Size", "IsZoomed", &CLumarionApp::LoadMainPlacement, &g_ptMainTopLeft, &g_sizeMain,
         &g_bMainZoomed},
        {"DetailTopLeft", "DetailSize", "IsDetailZoomed", &CLumarionApp::LoadDetailPlacement,
         &g_ptDetailTopLeft, &g_sizeDetail, &g_bDetailZoomed},
    };
    for (const Window& w : windows) {
        // The globals are not reset between cases. The case with -1 therefore also shows that
        // loading writes "none" over the 5 and 65535 left by the case before it.
        for (const PlacementCase& c : cases) {
            SCOPED_TRACE(std::string(w.topLeft) + ": " + c.what);
            WriteSettings({});
            if (c.topLeft.isValid())
                AddSettings({{"Work_Space", w.topLeft, c.topLeft}});
            if (c.size.isValid())
                AddSettings({{"Work_Space", w.size, c.size}});
            if (c.zoomed.isValid())
                AddSettings({{"Work_Space", w.zoomed, c.zoomed}});
            (app.*w.load)();
            EXPECT_EQ(*w.ptGlobal, c.expectedTopLeft);
            EXPECT_EQ(*w.sizeGlobal, c.expectedSize);
            EXPECT_EQ(*w.zoomGlobal, c.expectedZoomed);
        }
    }
}

// The first part stores one value in all pane entries at once, sizes and shown flags alike. The
// second part covers negative numbers other than -1, where sizes and flags differ.
TEST_F(SettingsLoad, PaneValues)
{
    struct Case {
        QVariant stored;
        bool givesDefault;
    };
    // -1, its unsigned 32-bit form and text all count as missing. 0 is a real value and must not
    // be replaced by the default, and a flag keeps 333 without being reduced to 1.
    const Case cases[] = {
        {-1, true}, {QString("4294967295"), true}, {"wide", true}, {0, false}, {333, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        WriteSettings({});
        for (const IntSetting& s : kPanes)
            AddSettings({{"Work_Space", s.entry, c.stored}});
        app.LoadPaneSettings();
        for (const IntSetting& s : kPanes)
            EXPECT_EQ(*s.global, c.givesDefault ? s.def : c.stored.toInt()) << s.entry;
    }

    // A negative size is no size: the default. A shown flag is any non-zero
    // number and is kept as stored.
    for (const int nStored : {-500, -2147483647 - 1}) {
        WriteSettings({});
        for (const IntSetting& s : kPanes)
            AddSettings({{"Work_Space", s.entry, nStored}});
        app.LoadPaneSettings();
        for (const IntSetting& s : kPanes) {
            // The table does not mark which entries are flags, so the B_ prefix of the value name
            // decides. With -500 stored, B_Pane1 must load as -500 while Pane1 falls back to 120.
            const bool bFlag = QByteArray(s.entry).startsWith("B_");
            EXPECT_EQ(*s.global, bFlag ? nStored : s.def) << s.entry << " " << nStored;
        }
    }
}

TEST_F(SettingsLoad, ProfileOptionsStoredUnreadableAndEmpty)
{
    // Stored numbers and texts are taken as they are.
    WriteSettings({});
    // Every entry gets its own number, 500 for DefaultBookmark, 501 for CheckSame and so on, so a
    // value loaded into the wrong global is noticed. One shared number would hide such a mix-up.
    int n = 0;
    for (const IntSetting& s : kProfileInts)
        AddSettings({{"User_Profile", s.entry, 500 + n++}});
    for (const TextSetting& s : kProfileTexts)
        AddSettings({{"User_Profile", s.entry, QString("/stored/") + s.entry}});
    app.LoadProfileSettings();
    app.LoadWritePath();
    // Counting starts again so that the check, which walks the table in the same order, meets the
    // same number for each entry.
    n = 0;
    for (const IntSetting& s : kProfileInts)
        EXPECT_EQ(*s.global, 500 + n++) << s.entry;
    for (const TextSetting& s : kProfileTexts)
        EXPECT_EQ(*s.global, QString("/stored/") + s.entry) << s.entry;

    // Text where a number belongs counts as missing.
    WriteSettings({});
    // The globals still hold the numbers from 500 upwards, so the defaults can only appear if
    // loading writes them again.
    for (const IntSetting& s : kProfileInts)
        AddSettings({{"User_Profile", s.entry, "not a number"}});
    app.LoadProfileSettings();
    for (const IntSetting& s : kProfileInts)
        EXPECT_EQ(*s.global, s.def) << s.entry;

    // A stored empty text is a value: only the folders fall back to the
    // current directory.
    WriteSettings({});
    // DefaultPhysicalName, for instance, must now load as empty and not as NewDatabase, because
    // its default applies only when the value is missing.
    for (const TextSetting& s : kProfileTexts)
        AddSettings({{"User_Profile", s.entry, QString("")}});
    app.LoadProfileSettings();
    app.LoadWritePath();
    for (const TextSetting& s : kProfileTexts)
        EXPECT_EQ(*s.global, s.currentDirWhenEmpty ? QDir::currentPath() : QString()) << s.entry;
}

// One stored state of the filter values and the filters expected from it. Patterns are matched to
// names by position, so both lists need the same length.
struct FilterCase {
    const char* what;
    std::vector<Stored> stored;
    QStringList names;
    std::vector<QString> patterns; // per name
};

// Filters are unique by name: a repeated name keeps its first place and takes the later pattern,
// so A, B, A gives A with *.A2, then B. The last case combines this with missing pairs. Pair 1 is
// a stored "Untitled" with *.OLD; the gap after it also reads as "Untitled", which adds no entry
// but changes the pattern to *.*. "Last" then follows as the second and final filter.
TEST_F(SettingsLoad, FileFilters)
{
    const std::vector<FilterCase> cases = {
        {"a stored count of 0 gives no filters", {{"User_Profile", "FilterCount", 0}}, {}, {}},
        {"a missing pair gives Untitled and *.*",
         {{"User_Profile", "FilterCount", 2},
          {"User_Profile", "FilterName1", "Pics"},
          {"User_Profile", "Filter1", "*.JPG;*.PNG"}},
         {"Pics", "Untitled"},
         {"*.JPG;*.PNG", "*.*"}},
        {"a name stored twice is one filter with the later pattern",
         {{"User_Profile", "FilterCount", 3},
          {"User_Profile", "FilterName1", "A"},
          {"User_Profile", "Filter1", "*.A1"},
          {"User_Profile", "FilterName2", "B"},
          {"User_Profile", "Filter2", "*.B"},
          {"User_Profile", "FilterName3", "A"},
          {"User_Profile", "Filter3", "*.A2"}},
         {"A", "B"},
         {"*.A2", "*.B"}},
        {"the largest count reads the pairs stored and one Untitled filter for the rest",
         {{"User_Profile", "FilterCount", 2147483647},
          {"User_Profile", "FilterName1", "Pics"},
          {"User_Profile", "Filter1", "*.JPG"},
          {"User_Profile", "FilterName2", "Clips"},
          {"User_Profile", "Filter2", "*.AVI"}},
         {"Pics", "Clips", "Untitled"},
         {"*.JPG", "*.AVI", "*.*"}},
        {"a run of missing pairs is one Untitled filter, in its place",
         {{"User_Profile", "FilterCount", 2000000000},
          {"User_Profile", "FilterName1", "Untitled"},
          {"User_Profile", "Filter1", "*.OLD"},
          {"User_Profile", "FilterName1999999999", "Last"},
          {"User_Profile", "Filter1999999999", "*.L"}},
         {"Untitled", "Last"},
         {"*.*", "*.L"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSettingLists();
        WriteSettings({});
        for (const Stored& s : c.stored)
            AddSettings({s});
        app.LoadFilterSettings();
        EXPECT_EQ(g_lstFilterNames, c.names);
        // A name that appears twice in the list, or a pattern left without a name, would make the
        // two sizes differ.
        EXPECT_EQ(g_mapFilters.size(), c.names.size());
        for (int i = 0; i < int(c.names.size()); ++i)
            EXPECT_EQ(g_mapFilters.value(c.names[i]), c.patterns[i]) << i;
    }

    // A count stored as -1 or unreadable is no count: the five defaults.
    for (const QVariant& count : {QVariant(-1), QVariant("many")}) {
        // The lists are emptied so that the second count cannot pass on the defaults loaded for
        // the first.
        ClearSettingLists();
        WriteSettings({{"User_Profile", "FilterCount", count}});
        app.LoadFilterSettings();
        EXPECT_EQ(g_lstFilterNames, DefaultFilterNames()) << count.toString().toStdString();
    }
}

// E_APP is the mark for an unset value, and a pair is dropped when either half carries it. Pair 2
// goes because of its path and pair 3 because its name is missing, although its path is set. The
// comparison is case-sensitive, so "e_app" in pair 4 is kept as a path. A stored count also means
// that the desktop is not asked.
TEST_F(SettingsLoad, StoredApplicationsDropUnsetPairs)
{
    WriteSettings({{"User_Profile", "AppCount", 4},
                   {"User_Profile", "App1", "/usr/bin/gimp"},
                   {"User_Profile", "Name1", "GIMP"},
                   {"User_Profile", "App2", "E_APP"},
                   {"User_Profile", "Name2", "Nothing"},
                   {"User_Profile", "App3", "/usr/bin/vlc"},
                   // Name3 missing: it reads as E_APP
                   {"User_Profile", "App4", "e_app"},
                   {"User_Profile", "Name4", "lower case is a real name"}});
    app.LoadExternalApps();
    EXPECT_EQ(g_lstAppPaths, QStringList({"/usr/bin/gimp", "e_app"}));
    EXPECT_EQ(g_lstAppNames, QStringList({"GIMP", "lower case is a real name"}));
    EXPECT_TRUE(lookedUpExtensions.isEmpty());

    // The largest count reads only the pairs stored.
    ClearSettingLists();
    // Pair 70000 lies far beyond the first gap and must still be found. The unset pairs between
    // leave no empty entries, so it becomes the second item.
    WriteSettings({{"User_Profile", "AppCount", 2147483647},
                   {"User_Profile", "App1", "/usr/bin/gimp"},
                   {"User_Profile", "Name1", "GIMP"},
                   {"User_Profile", "App70000", "/usr/bin/vlc"},
                   {"User_Profile", "Name70000", "VLC"}});
    app.LoadExternalApps();
    EXPECT_EQ(g_lstAppPaths, QStringList({"/usr/bin/gimp", "/usr/bin/vlc"}));
    EXPECT_EQ(g_lstAppNames, QStringList({"GIMP", "VLC"}));

    ClearSettingLists();
    // A stored 0 means that no applications are wanted, unlike a missing count, which leads to the
    // desktop lookup. associatedApp is empty in this test, so the empty path list would not tell
    // the two apart; the empty record of lookups does.
    WriteSettings({{"User_Profile", "AppCount", 0}});
    app.LoadExternalApps();
    EXPECT_TRUE(g_lstAppPaths.isEmpty());
    EXPECT_TRUE(lookedUpExtensions.isEmpty());
}

// Covers how the program is taken from the command the desktop reports, and that a count of -1 or
// text leads to the lookup just as a missing one does.
TEST_F(SettingsLoad, DefaultApplicationFromTheBitmapProgram)
{
    struct Case {
        QVariant storedCount; // invalid: not stored
        QString lookup;
        QStringList paths;
        QStringList names;
    };
    // A command that opens with a quote yields the text up to the closing quote, or up to the end
    // if there is none, so spaces in the path survive. Without an opening quote it ends at the
    // first space, and a stray quote at the end is dropped. The name is the file name without its
    // last suffix: view.2.10 gives view.2. An empty result, as from a bare pair of quotes, adds no
    // application.
    const Case cases[] = {
        {{}, "", {}, {}},
        {{}, "/usr/bin/eog", {"/usr/bin/eog"}, {"eog"}},
        {{}, "\"/opt/Paint Shop/psp.exe\"", {"/opt/Paint Shop/psp.exe"}, {"psp"}},
        {{}, "\"/opt/tools/view.2.10", {"/opt/tools/view.2.10"}, {"view.2"}},
        {{}, "gimp-2.10\"", {"gimp-2.10"}, {"gimp-2"}},
        {{}, "\"\"", {}, {}},
        {{}, "\"/opt/my viewer/bin/viewer\" --single", {"/opt/my viewer/bin/viewer"}, {"viewer"}},
        {{}, "vlc --started-from-file", {"vlc"}, {"vlc"}},
        {-1, "/usr/bin/eog", {"/usr/bin/eog"}, {"eog"}},
        {"lots", "/usr/bin/eog", {"/usr/bin/eog"}, {"eog"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookup.toStdString());
        ClearSettingLists();
        // The fixture only appends to this list, so from the second case on, the check for a
        // single .BMP lookup would fail without clearing it.
        lookedUpExtensions.clear();
        WriteSettings({});
        if (c.storedCount.isValid())
            AddSettings({{"User_Profile", "AppCount", c.storedCount}});
        associatedApp = c.lookup;
        app.LoadExternalApps();
        EXPECT_EQ(lookedUpExtensions, QStringList{".BMP"});
        EXPECT_EQ(g_lstAppPaths, c.paths);
        EXPECT_EQ(g_lstAppNames, c.names);
    }
}

// Missing File2 and File4 stay as empty strings, so a file keeps the place its number gives it:
// File3 is found at index 2. The list is always as long as the count passed to the loader, here 4.
TEST_F(SettingsLoad, RecentFileListAndPreviewPages)
{
    WriteSettings({{"Recent File List", "File1", "/docs/a.lmv"},
                   {"Recent File List", "File3", "/docs/c.lmv"},
                   {"Settings", "PreviewPages", 2}});
    app.LoadStdProfileSettings(4);
    EXPECT_EQ(app.m_lstRecentFiles, QStringList({"/docs/a.lmv", "", "/docs/c.lmv", ""}));
    EXPECT_EQ(app.m_nNumPreviewPages, 2);
}

} // namespace
