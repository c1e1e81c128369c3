// The main header on a real document over real catalogue files: the
// file-type filter's pattern and its deletion, the saved queries, the
// database entries and the switch between catalogues, and the layout.

#include "app/settings/settings_globals.h"
#include "catalog/header_bar_look.h"
#include "catalog/main_header.h"
#include "data/lumarion_doc.h"
#include "res/control_ids.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/catalog/header_bar_fixtures.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace cattest;
using namespace headertest;

namespace {

// Runs a real main header over catalogue files made in a folder for each test and checks its
// combos, its layout and the document it switches. Build makes the document, the frame and the
// header, so a test prepares its files, saved queries and filters first and calls Build before it
// touches the header. Results are read from the combo entries, the frame's log of notices, and the
// "closed" and "opened" events that m_events collects as a second view of the document. The filter
// lists and the database path are globals shared by all tests, so the fixture clears the filters
// before and after each one.
class MainHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        g_lstFilterNames.clear();
        g_mapFilters.clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the folder's, so two tests that both create alpha.mdb do not
        // share a file.
        m_folder = testenv::MakeDir(QStringLiteral("header_") + QString::fromLatin1(info->name()));
    }

    // The header is a view of the document and a child of the frame, so the frame goes first,
    // while the document still exists. Resetting the document here also ends it before m_events,
    // whose address it holds. A second call does no harm, as resetting an empty pointer does
    // nothing; the filter pattern test relies on that.
    void TearDown() override
    {
        m_pFrame.reset();
        m_pDoc.reset();
        g_lstFilterNames.clear();
        g_mapFilters.clear();
    }

    QString Cat(const QString& name) { return NewCatalogFile(m_folder, name); }

    // Registers the databases, opens strCurrent in a real document and
    // builds the header as the catalogue window does.
    void Build(const std::vector<std::pair<QString, QString>>& databases, const QString& strCurrent)
    {
        Register(databases);
        // The path reaches the document only through this global, so it is set before
        // OnNewDocument.
        g_strDatabasePath = strCurrent;
        m_pDoc = std::make_unique<CLumarionDoc>();
        m_pFrame = std::make_unique<HeaderFrame>();
        m_pHeader = new CMainHeader(m_pFrame.get());
        m_pHeader->setGeometry(0, 0, 800, 30);
        m_pDoc->AddView(m_pHeader);
        m_pDoc->AddView(&m_events);
        // ASSERT_TRUE returns from the function it stands in, which is why Build returns void.
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        // Called by hand, once the document has its catalogue, because the test has no window
        // framework to do it.
        m_pHeader->OnInitialUpdate();
        // Qt reports a child as not visible while its window is hidden, so the mode test needs the
        // frame shown.
        m_pFrame->show();
        Settle();
    }

    QComboBox* Combo(UINT nID) const { return m_pHeader->GetCombo(nID); }

    QString m_folder;
    std::unique_ptr<CLumarionDoc> m_pDoc;
    // The document keeps a plain pointer to this log as one of its views, so the log has to
    // outlive it.
    DocEventLog m_events;
    std::unique_ptr<HeaderFrame> m_pFrame;
    // Belongs to the frame, its parent; usable only from Build until the frame is reset.
    CMainHeader* m_pHeader = nullptr;
};

// The pattern is the bracketed part of the chosen entry in capitals: "Video (*.avi)" gives
// "(*.AVI)". An entry for every file gives an empty pattern, and so does having no choice.
TEST_F(MainHeaderTest, FilterPatternComesFromTheChosenEntry)
{
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> filters; // none: the five entries for users without filters
        // An index into the combo; -1 clears the choice.
        int nChoice;
        QString text;
        QString pattern;
    };
    // User entries have a blank before the bracket and the five built-in ones have none. The names
    // with brackets of their own show that neither the first bracket nor the text "(*.*)" in a
    // name may decide the pattern: "(*.*) (*.TXT)" must give "(*.TXT)", not the empty pattern.
    const Case cases[] = {
        {"a user filter", {{"Sound", "*.WAV;*.MID"}, {"Video", "*.avi"}}, 1, "Video (*.avi)", "(*.AVI)"},
        {"a name with parentheses keeps them out of the pattern",
         {{"画像(JPEG)", "*.jpg;*.jpeg"}}, 0, "画像(JPEG) (*.jpg;*.jpeg)", "(*.JPG;*.JPEG)"},
        {"a name that looks like every file", {{"(*.*)", "*.TXT"}}, 0, "(*.*) (*.TXT)", "(*.TXT)"},
        {"every file", {{"Sound", "*.WAV"}, {"All", "*.*"}}, 1, "All (*.*)", ""},
        {"no choice", {{"Sound", "*.WAV"}}, -1, "", ""},
        {"the first of the five", {}, 0, "静止画(*.BMP;*.PCD;*.JPG;*.TIF;*.GIF;*.PIC;*.PCT;*.PNG;*.PSD;*.WMF)",
         "(*.BMP;*.PCD;*.JPG;*.TIF;*.GIF;*.PIC;*.PCT;*.PNG;*.PSD;*.WMF)"},
        {"every file of the five", {}, 4, "すべてのﾌｧｲﾙ形式(*.*)", ""},
    };
    const QString cat = Cat("alpha.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh header, so the one before is taken down inside the loop. In the
        // first round there is nothing to free.
        TearDown();
        ResetGlobals();
        // The filters are registered before Build because the combo is expected to be filled when
        // Build returns.
        for (const auto& [name, pattern] : c.filters)
            AddFileFilter(name, pattern);
        Build({{cat, "Alpha"}}, cat);
        QComboBox* pFilter = Combo(IDC_HEADER_FILTER);
        EXPECT_EQ(pFilter->count(), c.filters.empty() ? 5 : int(c.filters.size()));
        EXPECT_EQ(pFilter->currentIndex(), 0);
        pFilter->setCurrentIndex(c.nChoice);
        EXPECT_EQ(pFilter->currentText(), c.text);
        EXPECT_EQ(m_pHeader->GetFilterPattern(), c.pattern);
    }
}

TEST_F(MainHeaderTest, ChoosingAFilterTellsTheFrame)
{
    AddFileFilter("Sound", "*.WAV");
    AddFileFilter("Video", "*.AVI");
    const QString cat = Cat("alpha.mdb");
    Build({{cat, "Alpha"}}, cat);
    // Choose acts as a user's pick and leads to a notice. A plain setCurrentIndex does not, as the
    // notice counts of the deletion test show.
    Choose(Combo(IDC_HEADER_FILTER), 1);
    EXPECT_EQ(m_pFrame->log, QStringList{"filter changed"});
    EXPECT_EQ(m_pHeader->GetFilterPattern(), "(*.AVI)");
}

// The steps run on one header and build on each other: A, B, C becomes A, B, then B, then nothing.
// Once the last user filter is deleted the combo stays empty; the five built-in entries do not
// come back by themselves.
TEST_F(MainHeaderTest, DeletingFiltersTakesTheChosenOneAndMovesToItsNeighbour)
{
    // The names are in alphabetical order, so the map's keys and the ordered name list can be
    // compared with the same expected list.
    for (const char* name : {"A", "B", "C"})
        AddFileFilter(name, QStringLiteral("*.") + name);
    const QString cat = Cat("alpha.mdb");
    Build({{cat, "Alpha"}}, cat);
    QComboBox* pFilter = Combo(IDC_HEADER_FILTER);
    UiRecorder ui;

    struct Step {
        int nChoice;          // chosen before the delete
        QStringList entries;  // afterwards
        int nChosen;
        QStringList names;
        size_t nBeeps;
    };
    const Step steps[] = {
        {2, {"A (*.A)", "B (*.B)"}, 1, {"A", "B"}, 0},  // the last: the one before it is chosen
        {0, {"B (*.B)"}, 0, {"B"}, 0},                  // the first: the next one moves into its place
        {0, {}, -1, {}, 0},                             // the only one
        {-1, {}, -1, {}, 1},                            // nothing left: a beep
    };
    // The frame's log is never cleared here, so this is a running total: 1, 2, 3, and still 3
    // after the step that only beeps.
    int nNotices = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.entries.join(",").toStdString());
        pFilter->setCurrentIndex(step.nChoice);
        m_pHeader->DeleteSelectedFilter();
        EXPECT_EQ(Entries(pFilter), step.entries);
        EXPECT_EQ(pFilter->currentIndex(), step.nChosen);
        EXPECT_EQ(g_lstFilterNames, step.names);
        EXPECT_EQ(QStringList(g_mapFilters.keys()), step.names);
        EXPECT_EQ(ui.beeps.size(), step.nBeeps);
        if (step.nBeeps == 0)
            ++nNotices;
        EXPECT_EQ(m_pFrame->log.count("filter changed"), nNotices);
    }

    // New filters from the settings: the combo shows them, the first chosen.
    AddFileFilter("Pictures", "*.JPG");
    AddFileFilter("Sounds", "*.WAV");
    // Changing the globals alone does not reach the combo; the refill does that and sends a single
    // notice for both new filters.
    m_pHeader->RefillFilters();
    EXPECT_EQ(Entries(pFilter), (QStringList{"Pictures (*.JPG)", "Sounds (*.WAV)"}));
    EXPECT_EQ(pFilter->currentIndex(), 0);
    EXPECT_EQ(m_pFrame->log.count("filter changed"), nNotices + 1);
}

// Unlike a delete with an empty combo, which beeps, a delete on a built-in entry passes silently:
// no beep, no notice, and the choice stays where it was.
TEST_F(MainHeaderTest, TheFiveEntriesOfAUserWithoutFiltersAreNotDeleted)
{
    const QString cat = Cat("alpha.mdb");
    Build({{cat, "Alpha"}}, cat);
    QComboBox* pFilter = Combo(IDC_HEADER_FILTER);
    const QStringList before = Entries(pFilter);
    ASSERT_EQ(before.size(), 5);
    UiRecorder ui;
    for (int nChoice : {4, 0}) {
        pFilter->setCurrentIndex(nChoice);
        m_pHeader->DeleteSelectedFilter();
        EXPECT_EQ(Entries(pFilter), before);
        EXPECT_EQ(pFilter->currentIndex(), nChoice);
    }
    EXPECT_TRUE(g_lstFilterNames.isEmpty());
    EXPECT_TRUE(g_mapFilters.isEmpty());
    EXPECT_TRUE(m_pFrame->log.isEmpty());
    EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(MainHeaderTest, SavedQueriesAreListedNewestFirstAndFollowTheSearchDialog)
{
    const QString cat = Cat("alpha.mdb");
    // The ids are inserted as 3, 7, 5, so the expected order 7, 5, 3 matches neither the order of
    // insertion nor the order of the names.
    ExecuteOn(cat, {"INSERT INTO \"Query\" (\"ID\", \"QueryName\") VALUES (3, 'Cats')",
                    "INSERT INTO \"Query\" (\"ID\", \"QueryName\") VALUES (7, 'Dogs')",
                    "INSERT INTO \"Query\" (\"ID\", \"QueryName\") VALUES (5, 'Birds')"});
    Build({{cat, "Alpha"}}, cat);
    QComboBox* pQuery = Combo(IDC_HEADER_QUERY);
    // Each entry carries its query's id as item data, so the ids are checked to move together with
    // the names.
    auto ids = [pQuery] {
        QList<qlonglong> list;
        for (int i = 0; i < pQuery->count(); ++i)
            list << pQuery->itemData(i).toLongLong();
        return list;
    };
    EXPECT_EQ(Entries(pQuery), (QStringList{"Dogs", "Birds", "Cats"}));
    EXPECT_EQ(ids(), (QList<qlonglong>{7, 5, 3}));
    EXPECT_EQ(pQuery->currentIndex(), 0);

    m_pHeader->AddQuery(9, "Fish");
    EXPECT_EQ(Entries(pQuery), (QStringList{"Fish", "Dogs", "Birds", "Cats"}));
    EXPECT_EQ(pQuery->currentIndex(), 0);

    // "Cats" is chosen at index 3 when "Birds" is removed. The choice does not follow "Cats" to
    // index 2 but returns to the first entry.
    pQuery->setCurrentIndex(3);
    m_pHeader->RemoveQuery(5);
    EXPECT_EQ(Entries(pQuery), (QStringList{"Fish", "Dogs", "Cats"}));
    EXPECT_EQ(ids(), (QList<qlonglong>{9, 7, 3}));
    EXPECT_EQ(pQuery->currentIndex(), 0);

    // An id that is not listed changes nothing.
    pQuery->setCurrentIndex(2);
    m_pHeader->RemoveQuery(42);
    EXPECT_EQ(pQuery->count(), 3);
    // Still 2 and not 0, so an unknown id does not reset the choice the way a real removal does.
    EXPECT_EQ(pQuery->currentIndex(), 2);
}

// Both database combos must show the same choice after each switch, whichever of them was used,
// and -1 when no catalogue is open.
TEST_F(MainHeaderTest, ChoosingADatabaseSwitchesTheDocument)
{
    const QString catA = Cat("alpha.mdb");
    const QString catB = Cat("beta.mdb");
    // A logical name holding the separator of the entry text.
    const QString nameB = "Photos  -  2024";
    // This file is never created. The entry is listed all the same, and the failure comes only
    // when it is chosen.
    const QString catGone = m_folder + "/gone.mdb";
    // Only the second catalogue has a saved query, so the query combo shows whether it was read
    // again after the switch.
    ExecuteOn(catB, {"INSERT INTO \"Query\" (\"ID\", \"QueryName\") VALUES (1, 'Beta query')"});
    Build({{catA, "Alpha"}, {catB, nameB}, {catGone, "Gone"}}, catA);
    QComboBox* pDatabase = Combo(IDC_HEADER_DATABASE);
    QComboBox* pViewerDatabase = Combo(IDC_HEADER_VIEWER_DATABASE);
    QComboBox* pQuery = Combo(IDC_HEADER_QUERY);
    // An entry is the name, two blanks, a hyphen, two blanks and the path. For the second database
    // a cut at the first separator would leave "2024  -  " in front of the path.
    const QStringList entries = {"Alpha  -  " + catA, nameB + "  -  " + catB, "Gone  -  " + catGone};
    EXPECT_EQ(Entries(pDatabase), entries);
    EXPECT_EQ(Entries(pViewerDatabase), entries);
    EXPECT_EQ(pDatabase->currentIndex(), 0);
    EXPECT_EQ(pViewerDatabase->currentIndex(), 0);
    EXPECT_EQ(m_pHeader->GetCurrentDatabase(), 0);
    UiRecorder ui;

    // The open one again: nothing happens.
    Choose(pDatabase, 0);
    EXPECT_TRUE(m_events.log.isEmpty());
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);

    // Another one, in the file viewer's combo: closed, then opened by its path.
    Choose(pViewerDatabase, 1);
    EXPECT_EQ(m_events.log, (QStringList{"closed", "opened"}));
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_strDatabasePath, catB);
    EXPECT_EQ(pDatabase->currentIndex(), 1);
    EXPECT_EQ(pViewerDatabase->currentIndex(), 1);
    EXPECT_EQ(m_pHeader->GetCurrentDatabase(), 1);
    EXPECT_EQ(Entries(pQuery), QStringList{"Beta query"});
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join("|").toStdString();

    // One that fails to open: no catalogue, no choice in either combo.
    m_events.log.clear();
    Choose(pDatabase, 2);
    // The old catalogue is closed before the new one is tried, so a failed open leaves none open
    // instead of returning to the old one.
    EXPECT_EQ(m_events.log, QStringList{"closed"});
    EXPECT_FALSE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(pDatabase->currentIndex(), -1);
    EXPECT_EQ(pViewerDatabase->currentIndex(), -1);
    EXPECT_EQ(m_pHeader->GetCurrentDatabase(), -1);
    EXPECT_EQ(pQuery->count(), 0);

    // From nothing open, back to the first.
    m_events.log.clear();
    Choose(pDatabase, 0);
    // No "closed" this time, as the failed switch left nothing to close.
    EXPECT_EQ(m_events.log, QStringList{"opened"});
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_strDatabasePath, catA);
    EXPECT_EQ(pDatabase->currentIndex(), 0);
    EXPECT_EQ(pViewerDatabase->currentIndex(), 0);
    EXPECT_EQ(m_pHeader->GetCurrentDatabase(), 0);
}

TEST_F(MainHeaderTest, DatabaseEntriesFollowRegistration)
{
    const QString catA = Cat("alpha.mdb");
    const QString catB = Cat("beta.mdb");
    const QString catC = Cat("gamma.mdb");
    // beta.mdb2 begins with beta.mdb's path.
    const QString catB2 = Cat("beta.mdb2");
    // The second entry is the open one, so that removing the first shifts its index.
    Build({{catA, "Alpha"}, {catB, "Beta"}}, catB);
    QComboBox* pDatabase = Combo(IDC_HEADER_DATABASE);
    QComboBox* pViewerDatabase = Combo(IDC_HEADER_VIEWER_DATABASE);
    ASSERT_EQ(pDatabase->currentIndex(), 1);

    m_pHeader->AddDatabase(catB2, "Beta2");
    m_pHeader->AddDatabase(catC, "Gamma");
    const QStringList added = {"Alpha  -  " + catA, "Beta  -  " + catB, "Beta2  -  " + catB2, "Gamma  -  " + catC};
    EXPECT_EQ(Entries(pDatabase), added);
    EXPECT_EQ(Entries(pViewerDatabase), added);

    // Renamed in place; the choice stays.
    m_pHeader->RenameDatabase(catB, "Bravo", "Beta");
    // Only Beta's entry changes. Matching by the start of the path would have renamed Beta2 as
    // well.
    const QStringList renamed = {"Alpha  -  " + catA, "Bravo  -  " + catB, "Beta2  -  " + catB2, "Gamma  -  " + catC};
    EXPECT_EQ(Entries(pDatabase), renamed);
    EXPECT_EQ(Entries(pViewerDatabase), renamed);
    EXPECT_EQ(pDatabase->currentIndex(), 1);
    EXPECT_EQ(pViewerDatabase->currentIndex(), 1);

    // An entry above the open one goes: the open one is still known as
    // open, and the entry that moved to its old place can be chosen.
    m_pHeader->RemoveDatabase(catA, "Alpha");
    EXPECT_EQ(Entries(pDatabase), renamed.mid(1));
    EXPECT_EQ(Entries(pViewerDatabase), renamed.mid(1));
    // The open database moved from index 1 to 0 without being opened again.
    EXPECT_EQ(m_pHeader->GetCurrentDatabase(), 0);
    Choose(pDatabase, 1);
    EXPECT_EQ(g_strDatabasePath, catB2);
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(m_pHeader->GetCurrentDatabase(), 1);
}

// The expected places are worked out from the measured label widths, so they hold for whatever
// font is installed. At width 1000 the halves (W - 85) / 2 and (W - 71) / 2 are 457 and 464; at
// 200 they are 57 and 64, too little for label and combo.
TEST_F(MainHeaderTest, LayoutFollowsTheWidth)
{
    const QString cat = Cat("alpha.mdb");
    Build({{cat, "Alpha"}}, cat);
    const QFontMetrics fm(HeaderBarFont());
    const int th = fm.height();
    const int twDatabase = fm.horizontalAdvance("ﾃﾞｰﾀﾍﾞｰｽ");
    const int twQuery = fm.horizontalAdvance("ｸｴﾘｰ");
    const int twFilter = fm.horizontalAdvance("ﾌｨﾙﾀ");
    // Controls are found by object name. A missing one gives an empty rectangle, so the comparison
    // fails without a crash.
    auto geometry = [this](const char* kind, UINT nID) {
        QWidget* pWnd = m_pHeader->findChild<QWidget*>(ControlName(kind, nID));
        return pWnd ? pWnd->geometry() : QRect();
    };
    const int H = 30;
    const int yCombo = (H - kHeaderComboHeight) / 2;
    // At 200 pixels the combos are held at their least width of 40.
    for (int W : {200, 1000}) {
        SCOPED_TRACE(W);
        m_pHeader->resize(W, H);
        Settle();
        const int a = twDatabase + 5;
        // While the combo is wider than 40, a + w1 is 2 less than the half: 455 at width 1000.
        const int w1 = std::max(40, (W - 85) / 2 - a - 2);
        const int w3 = std::max(40, (W - 71) / 2 - a - 2);
        // With room to spare the second term wins: at width 1000, twQuery + 462 against twQuery +
        // 460. Once w1 is held at 40 the first term can be larger, and it pushes the query combo
        // right so that it does not overlap the database combo.
        const int q = std::max(twQuery + w1 + a + 5, twQuery + (W - 85) / 2 + 5);
        const int w2 = std::max(40, (W - 85) / 2 - twQuery - 7);
        const int f = std::max(a + w3 + twFilter + 30, twFilter + (W - 71) / 2 + 30);
        const int wf = std::max(40, (W - 85) / 2 - twFilter - 7);
        EXPECT_EQ(geometry("static", IDC_HEADER_DATABASE_LABEL), QRect(3, (H - th) / 2, twDatabase, th));
        EXPECT_EQ(geometry("combo", IDC_HEADER_DATABASE), QRect(a, yCombo, w1, kHeaderComboHeight));
        // It has the same left edge as the catalogue's database combo, which is possible because
        // each mode shows only one of the two.
        EXPECT_EQ(geometry("combo", IDC_HEADER_VIEWER_DATABASE), QRect(a, yCombo, w3, kHeaderComboHeight));
        EXPECT_EQ(geometry("static", IDC_HEADER_ADD_HOST), QRect(a + w3 + 3, 4, 25, H - 5));
        EXPECT_EQ(geometry("static", IDC_HEADER_QUERY_LABEL).left(),
                  std::max(twDatabase + w1 + 8, (W - 85) / 2 + 3));
        // The host before it starts at a + w3 + 3 and is 25 wide, so a + w3 + 28 is exactly where
        // it ends.
        EXPECT_EQ(geometry("static", IDC_HEADER_FILTER_LABEL).left(), std::max(a + w3 + 28, (W - 71) / 2 + 28));
        EXPECT_EQ(geometry("combo", IDC_HEADER_QUERY), QRect(q, yCombo, w2, kHeaderComboHeight));
        EXPECT_EQ(geometry("combo", IDC_HEADER_FILTER), QRect(f, yCombo, wf, kHeaderComboHeight));
        EXPECT_EQ(geometry("static", IDC_HEADER_SEARCH_HOST), QRect(q + w2 + 5, 4, 85, H - 5));
        EXPECT_EQ(geometry("static", IDC_HEADER_FILTER_HOST), QRect(f + wf + 5, 4, 46, H - 5));
    }
}

// Mode 0 is the catalogue and mode 1 the file viewer. Apart from the database label, which stays
// in both, each control checked here belongs to one mode.
TEST_F(MainHeaderTest, ModesShowTheirOwnControls)
{
    const QString cat = Cat("alpha.mdb");
    Build({{cat, "Alpha"}}, cat);
    // A missing control counts as hidden. It still fails the test, since each control is expected
    // to be visible in at least one of the modes.
    auto visible = [this](const char* kind, UINT nID) {
        QWidget* pWnd = m_pHeader->findChild<QWidget*>(ControlName(kind, nID));
        return pWnd && pWnd->isVisible();
    };
    // Mode 1 comes first so that the return to mode 0 has to bring hidden controls back.
    for (int nMode : {1, 0}) {
        SCOPED_TRACE(nMode);
        m_pHeader->SetMode(nMode);
        const bool bCatalogue = nMode == 0;
        EXPECT_TRUE(visible("static", IDC_HEADER_DATABASE_LABEL));
        EXPECT_EQ(visible("combo", IDC_HEADER_DATABASE), bCatalogue);
        EXPECT_EQ(visible("combo", IDC_HEADER_QUERY), bCatalogue);
        EXPECT_EQ(visible("static", IDC_HEADER_QUERY_LABEL), bCatalogue);
        EXPECT_EQ(visible("static", IDC_HEADER_SEARCH_HOST), bCatalogue);
        EXPECT_EQ(visible("combo", IDC_HEADER_VIEWER_DATABASE), !bCatalogue);
        EXPECT_EQ(visible("combo", IDC_HEADER_FILTER), !bCatalogue);
        EXPECT_EQ(visible("static", IDC_HEADER_FILTER_LABEL), !bCatalogue);
        EXPECT_EQ(visible("static", IDC_HEADER_ADD_HOST), !bCatalogue);
        EXPECT_EQ(visible("static", IDC_HEADER_FILTER_HOST), !bCatalogue);
        EXPECT_EQ(m_pHeader->GetMode(), nMode);
    }
}

} // namespace
