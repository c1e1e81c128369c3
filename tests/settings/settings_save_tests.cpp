// Writing the globals back at exit: what is written, how pairs are packed
// and corrected, and what is left alone.

#include "app/lumarion_app.h"
#include "app/settings/settings_globals.h"
#include "tests/data/file_rights.h"
#include "tests/settings/expected_settings.h"
#include "tests/settings/settings_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace settingstest;

namespace {

// Goes by way of the text, so an entry that is missing or is not a number fails the check here and
// comes back as 0.
qlonglong StoredNumber(const char* section, const char* entry)
{
    bool ok = false;
    const qlonglong n = StoredValue(section, entry).toString().toLongLong(&ok);
    EXPECT_TRUE(ok) << section << "/" << entry << " = " << StoredValue(section, entry).toString().toStdString();
    return n;
}

QString StoredText(const char* section, const char* entry)
{
    return StoredValue(section, entry).toString();
}

using SettingsSave = SettingsTest;

struct PlacementSaveCase {
    const char* what;
    QPoint topLeft;
    QSize size;
    int zoomed;
    bool written;
    qlonglong storedTopLeft; // when written
    qlonglong storedSize;
    QPoint topLeftAfter; // the globals after saving
    QSize sizeAfter;
};

// Saves each window under its own entry names and checks the file and the globals together. A pair
// is one number, with y or the height in the upper 16 bits and x or the width in the lower 16: the
// size 1032 x 776 is stored as 776 * 65536 + 1032 = 50856968.
TEST_F(SettingsSave, PlacementsArePackedAndCorrected)
{
    constexpr qlonglong kPriorTopLeft = (7 << 16) | 9;
    constexpr qlonglong kPriorSize = (555 << 16) | 777;
    struct Window {
        const char* topLeftName;
        const char* sizeName;
        const char* zoomedName;
        QPoint* topLeft;
        QSize* size;
        int* zoomed;
        std::vector<PlacementSaveCase> cases;
    };
    // In a placement -1 means unknown, so -4 is raised to 0 but a -1, as in the cases here, makes
    // the save skip both pairs and the zoom flag. Raising the corner or the size changes the
    // globals too, while the cut to 16 bits shows only in the file: 70000 is stored as 70000 -
    // 65536 = 4464 and the global keeps 70000.
    const std::vector<Window> windows = {
        {"TopLeft", "Size", "IsZoomed", &g_ptMainTopLeft, &g_sizeMain, &g_bMainZoomed,
         {
             {"a window a little off the top-left corner", {-4, -4}, {1032, 776}, 0, true, 0,
              (776 << 16) | 1032, {0, 0}, {1032, 776}},
             {"a size below the minimum is raised", {10, 20}, {300, 200}, 1, true, (20 << 16) | 10,
              (480 << 16) | 640, {10, 20}, {640, 480}},
             {"coordinates are cut to 16 bits", {70000, 3}, {1000, 70000}, 0, true, (3 << 16) | 4464,
              (qlonglong(4464) << 16) | 1000, {70000, 3}, {1000, 70000}},
             {"an unknown x writes nothing", {-1, 5}, {800, 600}, 1, false, 0, 0, {-1, 5}, {800, 600}},
             {"an unknown height writes nothing", {5, 5}, {800, -1}, 1, false, 0, 0, {5, 5}, {800, -1}},
         }},
        {"DetailTopLeft", "DetailSize", "IsDetailZoomed", &g_ptDetailTopLeft, &g_sizeDetail,
         &g_bDetailZoomed,
         {
             {"the detail window's minimum is 400 x 300", {5, 6}, {100, 100}, 1, true, (6 << 16) | 5,
              (300 << 16) | 400, {5, 6}, {400, 300}},
             {"a detail window off the corner", {-30, 12}, {401, 301}, 0, true, (12 << 16),
              (301 << 16) | 401, {0, 12}, {401, 301}},
             {"an unknown y writes nothing", {5, -1}, {800, 600}, 0, false, 0, 0, {5, -1}, {800, 600}},
         }},
    };
    for (const Window& w : windows) {
        for (const PlacementSaveCase& c : w.cases) {
            SCOPED_TRACE(c.what);
            // Stored afresh for each case, or a save that wrote nothing would be compared with
            // what the case before it left. The flag starts at 1, so the detail case with an
            // unknown y and a flag of 0 shows that the flag is left alone too.
            WriteSettings({{"Work_Space", w.topLeftName, kPriorTopLeft},
                           {"Work_Space", w.sizeName, kPriorSize},
                           {"Work_Space", w.zoomedName, 1}});
            *w.topLeft = c.topLeft;
            *w.size = c.size;
            *w.zoomed = c.zoomed;
            app.SaveSettings();
            EXPECT_EQ(StoredNumber("Work_Space", w.topLeftName), c.written ? c.storedTopLeft : kPriorTopLeft);
            EXPECT_EQ(StoredNumber("Work_Space", w.sizeName), c.written ? c.storedSize : kPriorSize);
            EXPECT_EQ(StoredNumber("Work_Space", w.zoomedName), c.written ? c.zoomed : 1);
            EXPECT_EQ(*w.topLeft, c.topLeftAfter);
            EXPECT_EQ(*w.size, c.sizeAfter);
        }
        *w.topLeft = QPoint(-1, -1);
        *w.size = QSize(-1, -1);
    }
}

// Loads both placements back through their loaders. The corner at -4 returns as the 0 that was
// stored, and 65535, the largest value 16 bits can hold, must come back as itself and not as the
// -1 that means unknown.
TEST_F(SettingsSave, PackedPairsReadBackAsSaved)
{
    g_ptMainTopLeft = QPoint(-4, -4);
    g_sizeMain = QSize(1032, 776);
    g_bMainZoomed = 1;
    g_ptDetailTopLeft = QPoint(65535, 300);
    g_sizeDetail = QSize(500, 65535);
    app.SaveSettings();

    g_ptMainTopLeft = g_ptDetailTopLeft = QPoint(123, 123);
    g_sizeMain = g_sizeDetail = QSize(123, 123);
    app.LoadMainPlacement();
    app.LoadDetailPlacement();
    EXPECT_EQ(g_ptMainTopLeft, QPoint(0, 0));
    EXPECT_EQ(g_sizeMain, QSize(1032, 776));
    EXPECT_EQ(g_bMainZoomed, 1);
    EXPECT_EQ(g_ptDetailTopLeft, QPoint(65535, 300));
    EXPECT_EQ(g_sizeDetail, QSize(500, 65535));
}

// Checks the entry names in the file before loading anything, because a save and a load that
// shared a wrong name would still agree with each other.
TEST_F(SettingsSave, EveryOptionRoundTripsUnderItsName)
{
    int n = 0;
    // The counter runs on through both loops, so two settings of one table differ in value and
    // swapped entries show up.
    for (const IntSetting& s : kPanes)
        *s.global = 40 + n++;
    for (const IntSetting& s : kProfileInts)
        *s.global = 1000 + n++;
    g_nConvertSubType = -7; // negative numbers survive
    for (const TextSetting& s : kProfileTexts)
        *s.global = QString("/saved/%1/ｶﾀｶﾅ").arg(s.entry);
    app.m_lstRecentFiles = QStringList({"/r/1.lmv", "/r/2.lmv", "/r/3.lmv", "/r/4.lmv"});
    app.m_nNumPreviewPages = 2;
    app.SaveSettings();

    // Under the right names...
    for (const IntSetting& s : kPanes)
        EXPECT_EQ(StoredNumber("Work_Space", s.entry), *s.global) << s.entry;
    for (const IntSetting& s : kProfileInts)
        EXPECT_EQ(StoredNumber("User_Profile", s.entry), *s.global) << s.entry;
    for (const TextSetting& s : kProfileTexts)
        EXPECT_EQ(StoredText("User_Profile", s.entry), *s.global) << s.entry;
    EXPECT_EQ(StoredText("Recent File List", "File4"), "/r/4.lmv");
    EXPECT_EQ(StoredNumber("Settings", "PreviewPages"), 2);

    // ...and back into the same globals.
    std::vector<int> savedInts;
    // Takes the saved value out and leaves -99, which was given to no setting, so a value that a
    // loader misses cannot pass as restored.
    for (const IntSetting& s : kPanes)
        savedInts.push_back(std::exchange(*s.global, -99));
    for (const IntSetting& s : kProfileInts)
        savedInts.push_back(std::exchange(*s.global, -99));
    QStringList savedTexts;
    for (const TextSetting& s : kProfileTexts)
        savedTexts.append(std::exchange(*s.global, QString()));
    // The recent files and the preview page count are members, so a new object shows that they
    // come from the file and not from app.
    CLumarionApp fresh;
    fresh.LoadStdProfileSettings(4);
    fresh.LoadPaneSettings();
    fresh.LoadProfileSettings();
    fresh.LoadWritePath();
    // One index runs through both tables, in the order in which savedInts was filled.
    size_t i = 0;
    for (const IntSetting& s : kPanes)
        EXPECT_EQ(*s.global, savedInts[i++]) << s.entry;
    for (const IntSetting& s : kProfileInts)
        EXPECT_EQ(*s.global, savedInts[i++]) << s.entry;
    int t = 0;
    for (const TextSetting& s : kProfileTexts)
        EXPECT_EQ(*s.global, savedTexts[t++]) << s.entry;
    EXPECT_EQ(fresh.m_lstRecentFiles, app.m_lstRecentFiles);
    EXPECT_EQ(fresh.m_nNumPreviewPages, 2);
}

// Saves three databases over a file that counted five. DBFile4 and DBLog5 lie beyond the new list
// and stay; so does DBLog2, because the name map has nothing for /cat/b.mdb and its name is not
// written.
TEST_F(SettingsSave, DatabasesWriteTheListAndLeaveWhatLiesBeyond)
{
    WriteSettings({{"Recent_Database", "DBCount", 5},
                   {"Recent_Database", "DBFile2", "/old/2.mdb"},
                   {"Recent_Database", "DBLog2", "old two"},
                   {"Recent_Database", "DBFile4", "/old/4.mdb"},
                   {"Recent_Database", "DBLog5", "old five"}});
    g_lstDatabaseFiles = QStringList({"/cat/a.mdb", "/cat/b.mdb", "/cat/c.mdb"});
    g_mapDatabaseNames = {{"/cat/a.mdb", "A"}, {"/cat/c.mdb", "C"}};
    app.SaveSettings();

    EXPECT_EQ(StoredNumber("Recent_Database", "DBCount"), 3);
    EXPECT_EQ(StoredText("Recent_Database", "DBFile1"), "/cat/a.mdb");
    EXPECT_EQ(StoredText("Recent_Database", "DBLog1"), "A");
    EXPECT_EQ(StoredText("Recent_Database", "DBFile2"), "/cat/b.mdb");
    EXPECT_EQ(StoredText("Recent_Database", "DBLog2"), "old two"); // b has no logical name
    EXPECT_EQ(StoredText("Recent_Database", "DBFile3"), "/cat/c.mdb");
    EXPECT_EQ(StoredText("Recent_Database", "DBLog3"), "C");
    EXPECT_EQ(StoredText("Recent_Database", "DBFile4"), "/old/4.mdb");
    EXPECT_EQ(StoredText("Recent_Database", "DBLog5"), "old five");

    // With the lists emptied, what is found below comes from the file. The stored count of 3 ends
    // the load before the old DBFile4.
    ClearSettingLists();
    app.LoadRecentDatabases();
    EXPECT_EQ(g_lstDatabaseFiles, QStringList({"/cat/a.mdb", "/cat/b.mdb", "/cat/c.mdb"}));
    EXPECT_EQ(g_strDatabasePath, "/cat/a.mdb");
}

TEST_F(SettingsSave, FiltersAreWrittenAsConsistentPairs)
{
    // Loaded with a duplicate: saved once, with the later pattern.
    WriteSettings({{"User_Profile", "FilterCount", 4},
                   {"User_Profile", "FilterName1", "Movies"},
                   {"User_Profile", "Filter1", "*.AVI"},
                   {"User_Profile", "FilterName2", "Sounds"},
                   {"User_Profile", "Filter2", "*.WAV;*.MID"},
                   {"User_Profile", "FilterName3", "Movies"},
                   {"User_Profile", "Filter3", "*.AVI;*.MPG,*.MOV"},
                   {"User_Profile", "FilterName4", "All"},
                   {"User_Profile", "Filter4", "*.*"}});
    // The third pair repeats Movies: the name keeps its first place and takes the later pattern,
    // so All moves up from 4 to 3 and the count drops to 3.
    app.LoadFilterSettings();
    app.SaveSettings();
    EXPECT_EQ(StoredNumber("User_Profile", "FilterCount"), 3);
    EXPECT_EQ(StoredText("User_Profile", "FilterName1"), "Movies");
    EXPECT_EQ(StoredText("User_Profile", "Filter1"), "*.AVI;*.MPG,*.MOV");
    EXPECT_EQ(StoredText("User_Profile", "FilterName2"), "Sounds");
    EXPECT_EQ(StoredText("User_Profile", "Filter2"), "*.WAV;*.MID");
    EXPECT_EQ(StoredText("User_Profile", "FilterName3"), "All");
    EXPECT_EQ(StoredText("User_Profile", "Filter3"), "*.*");
    EXPECT_EQ(StoredText("User_Profile", "FilterName4"), "All"); // beyond the count, untouched

    // Lists that other code left with a repeated name or a name without a
    // pattern still give one pair per filter.
    g_lstFilterNames = QStringList({"X", "Y", "X", "Z"});
    // Of the four names the second X is a repeat and Z has no pattern, which leaves X and Y and a
    // count of 2.
    g_mapFilters = {{"X", "*.X"}, {"Y", "*.Y"}};
    app.SaveSettings();
    EXPECT_EQ(StoredNumber("User_Profile", "FilterCount"), 2);
    EXPECT_EQ(StoredText("User_Profile", "FilterName1"), "X");
    EXPECT_EQ(StoredText("User_Profile", "Filter1"), "*.X");
    EXPECT_EQ(StoredText("User_Profile", "FilterName2"), "Y");
    EXPECT_EQ(StoredText("User_Profile", "Filter2"), "*.Y");

    ClearSettingLists();
    app.LoadFilterSettings();
    EXPECT_EQ(g_lstFilterNames, QStringList({"X", "Y"}));

    // No filters at all stays no filters.
    ClearSettingLists();
    // The count has to be written as 0: left at 2, it would make the load below bring X and Y
    // back.
    app.SaveSettings();
    EXPECT_EQ(StoredNumber("User_Profile", "FilterCount"), 0);
    app.LoadFilterSettings();
    EXPECT_TRUE(g_lstFilterNames.isEmpty());
}

// E_APP marks an unset value in either half of a pair. Pair 1 has it as its path and pair 3 as its
// name, so both are dropped and VLC moves from number 2 to number 1.
TEST_F(SettingsSave, UnsetApplicationPairsAreNotWrittenBack)
{
    WriteSettings({{"User_Profile", "AppCount", 3},
                   {"User_Profile", "App1", "E_APP"},
                   {"User_Profile", "Name1", "Ghost"},
                   {"User_Profile", "App2", "/usr/bin/vlc"},
                   {"User_Profile", "Name2", "VLC"},
                   {"User_Profile", "App3", "/usr/bin/gimp"},
                   {"User_Profile", "Name3", "E_APP"}});
    app.LoadExternalApps();
    app.SaveSettings();
    EXPECT_EQ(StoredNumber("User_Profile", "AppCount"), 1);
    EXPECT_EQ(StoredText("User_Profile", "App1"), "/usr/bin/vlc");
    EXPECT_EQ(StoredText("User_Profile", "Name1"), "VLC");

    ClearSettingLists();
    app.LoadExternalApps();
    EXPECT_EQ(g_lstAppPaths, QStringList{"/usr/bin/vlc"});
    EXPECT_EQ(g_lstAppNames, QStringList{"VLC"});
    EXPECT_TRUE(lookedUpExtensions.isEmpty());
}

// An empty slot removes its entry instead of storing an empty text, which the stale File2 written
// first makes visible. The slots after it keep their numbers: /c.lmv stays File3 and does not move
// up.
TEST_F(SettingsSave, EmptiedRecentFileSlotsAreRemoved)
{
    WriteSettings({{"Recent File List", "File2", "/stale.lmv"}});
    app.m_lstRecentFiles = QStringList({"/a.lmv", "", "/c.lmv", ""});
    app.SaveSettings();
    EXPECT_EQ(StoredText("Recent File List", "File1"), "/a.lmv");
    EXPECT_FALSE(StoredValue("Recent File List", "File2").isValid());
    EXPECT_EQ(StoredText("Recent File List", "File3"), "/c.lmv");
}

// Reads the file's own text, because StoredNumber converts from text and would not notice a number
// stored in another form, such as in quotes.
TEST_F(SettingsSave, FileLivesInTheUsersConfigFolderWithNumbersAsNumbers)
{
    const QString expectedPath = qEnvironmentVariable("XDG_CONFIG_HOME") + "/VESKARO-2/Lumarion.ini";
    ASSERT_EQ(SettingsFilePath(), expectedPath);

    g_lstDatabaseFiles = QStringList{"/cat/a.mdb"};
    g_ptMainTopLeft = QPoint(-4, -4);
    g_sizeMain = QSize(1032, 776);
    g_nConvertSubType = -1;
    app.SaveSettings();

    QFile file(expectedPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Cuts out one section, from its heading to just before the line break that precedes the next
    // heading, or to the end of the text.
    auto section = [&](const QString& name) {
        const qsizetype start = text.indexOf("[" + name + "]\n");
        EXPECT_GE(start, 0) << name.toStdString();
        const qsizetype end = text.indexOf("\n[", start + 1);
        return text.mid(start, end < 0 ? -1 : end - start);
    };
    // The line breaks on both sides make the match cover a whole line: DBCount=10 would not pass
    // for DBCount=1, nor DetailTopLeft=0 for TopLeft=0.
    EXPECT_TRUE(section("Recent_Database").contains("\nDBCount=1\n"));
    EXPECT_TRUE(section("Work_Space").contains("\nTopLeft=0\n"));
    EXPECT_TRUE(section("Work_Space").contains(QString("\nSize=%1\n").arg((776 << 16) | 1032)));
    EXPECT_TRUE(section("User_Profile").contains("\nConvertSubType=-1\n"));
    EXPECT_TRUE(section("Settings").contains("\nPreviewPages="));
}

// A settings file that cannot be written makes the save say so (the caller
// tells the user); a writable one says it worked.
TEST_F(SettingsSave, SaveSaysWhetherTheFileWasWritten)
{
    const QString file = SettingsFilePath();
    const QString folder = QFileInfo(file).path();
    // Brings back an empty, writable folder from whatever state a case left. The permissions come
    // first, because entries cannot be deleted from a folder without write permission; remove()
    // clears away a file, and removeRecursively() deals with a real folder.
    auto restore = [&] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(folder); // a file in the folder's place
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    };
    struct Case {
        const char* what;
        // Returns nothing, as ASSERT_TRUE requires of the function it is used in; a failed one
        // leaves prepare() but not the test.
        std::function<void()> prepare;
        bool bWritten;
    };
    const Case cases[] = {
        {"a writable folder", [] {}, true},
        {"the file's place taken by a folder",
         [&] {
             QFile::remove(file);
             ASSERT_TRUE(QDir().mkpath(file));
         },
         false},
        {"the folder's place taken by a file",
         [&] {
             QDir(folder).removeRecursively();
             QFile place(folder);
             ASSERT_TRUE(place.open(QIODevice::WriteOnly));
         },
         false},
        {"a read-only folder", [&] { QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restore();
        // Written while the folder is still in order, so that prepare() starts from an existing
        // settings file. The value set below differs from this one, which gives the save a change
        // to write.
        WriteSettings({{"User_Profile", "DefaultLogicalName", "Before"}});
        c.prepare();
        g_strDefaultLogicalName = "After";
        {
            // Saved with a user's rights, so the folder's permissions hold
            // even when the tests run as root.
            WithoutOverrideRights asAUser;
            EXPECT_EQ(app.SaveSettings(), c.bWritten ? TRUE : FALSE);
        }
        // The block above has ended asAUser, so this runs with the process's own rights again.
        // Without it the last case would leave a read-only folder to later tests.
        restore();
    }
}

} // namespace
