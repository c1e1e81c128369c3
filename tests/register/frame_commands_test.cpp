// The catalogue window's own commands: the file types of the file selection
// dialog, the settings commands reaching the settings sheet (or switching
// the open one), and the relays to the sheet's filter panel and to the
// application-list editor.

#include "tests/register/register_fixtures.h"

#include "app/settings/settings_globals.h"
#include "catalog/child_frame.h"
#include "catalog/custom_open_dlg.h"
#include "catalog/main_header.h"
#include "app/file_dialog_filters.h"
#include "catalog/settings_sheet_link.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Takes file types through both text forms: the filter globals become the dialog's name filters,
// and a name filter becomes a semicolon pattern again. The globals are shared by the whole
// process, so the test empties them first, to see only its own entries, and again before it leaves
// that part.
TEST(OpenFilter, FileTypesBecomeNameFiltersAndBack)
{
    g_lstFilterNames.clear();
    g_mapFilters.clear();
    EXPECT_TRUE(CChildFrame::BuildOpenFilter().isEmpty());
    AddFileFilter(QStringLiteral("JPEG"), QStringLiteral("*.JPG;*.jpeg"));
    AddFileFilter(QStringLiteral("全部"), QStringLiteral("*.*"));
    // The filters keep the order in which they were added and the case of their patterns.
    // Semicolons become spaces, and "*.*" becomes "*", so that names without a dot match as well.
    EXPECT_EQ(CChildFrame::BuildOpenFilter(), (QStringList{"JPEG (*.JPG *.jpeg)", "全部 (*)"}));
    g_lstFilterNames.clear();
    g_mapFilters.clear();

    const QStringList defaults = NameFiltersFromText(LoadResString(IDS_DEFAULT_IMPORT_FILTER));
    ASSERT_EQ(defaults.size(), 5);
    EXPECT_EQ(defaults[1], QStringLiteral("音声 (*.WAV *.MID *.CDA)"));
    EXPECT_EQ(defaults[4], QStringLiteral("すべてのﾌｧｲﾙ形式 (*)"));

    // The pattern comes from the last pair of brackets, so "Pictures (a) (*.BMP)" gives "*.BMP;"
    // and not "a;". Each pattern ends in a semicolon, and a filter for every file, written "*" or
    // "*.*", gives an empty text.
    const struct {
        const char* filter;
        const char* pattern;
    } cases[] = {
        {"JPEG (*.JPG *.jpeg)", "*.JPG;*.jpeg;"},
        {"音声 (*.WAV *.MID *.CDA)", "*.WAV;*.MID;*.CDA;"},
        {"すべてのﾌｧｲﾙ形式 (*)", ""},
        {"Old style (*.*)", ""},
        {"Pictures (a) (*.BMP)", "*.BMP;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterPatternOf(QString::fromUtf8(c.filter)), QString::fromUtf8(c.pattern)) << c.filter;
}

// A window that records the messages sent to it and answers each with its
// own number.
class RecordingWnd : public CWnd {
public:
    // Answering with the message number lets a test see that the answer travelled back through the
    // frame, not just that the message arrived. The base class is not called, so no message gets
    // its default handling here.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        received.push_back({message, wParam});
        return LRESULT(message);
    }
    std::vector<std::pair<UINT, WPARAM>> received;
};

// The settings sheet as the window sees it, recording what it is asked.
struct SheetLog {
    // One entry for each sheet the factory builds, so comparing it with a single-element list also
    // proves that no second sheet was made.
    std::vector<int> startPages;
    std::vector<std::pair<int, int>> categories; // before the run
    std::vector<std::pair<int, int>> shown;      // while it runs
    QStringList titles;
    RecordingWnd wnd;
    // Run by the sheet's DoModal; when it is empty the sheet closes at once.
    std::function<void()> whileOpen;

    // Drops the callback along with the records, so a test has to set whileOpen after this call,
    // not before it.
    void Reset()
    {
        startPages.clear();
        categories.clear();
        shown.clear();
        titles.clear();
        wnd.received.clear();
        whileOpen = nullptr;
    }
};

// Keeps nothing of its own: the factory gives the sheet away as a unique_ptr, and the tests read
// the results after the command is over, when the frame no longer points to a sheet. The log must
// therefore outlive each sheet.
class FakeSheet : public ISettingsSheet {
public:
    explicit FakeSheet(SheetLog& log) : m_log(log) {}
    void SetPageCategory(int nPage, int nCategory) override { m_log.categories.emplace_back(nPage, nCategory); }
    void SetTitle(const QString& strTitle) override { m_log.titles << strTitle; }
    // There is no event loop. "While the sheet is open" means exactly the time the callback takes,
    // so commands sent from the callback reach a frame that is still inside its settings command.
    int DoModal() override
    {
        if (m_log.whileOpen)
            m_log.whileOpen();
        return IDOK;
    }
    void ShowPageCategory(int nPage, int nCategory) override { m_log.shown.emplace_back(nPage, nCategory); }
    // What the frame relays to the sheet's window ends up in the log's received list.
    CWnd* GetWnd() override { return &m_log.wnd; }

private:
    SheetLog& m_log;
};

class FrameCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory captures this fixture, so it may stay installed only as long as the fixture
        // lives; TearDown takes it out.
        SetSettingsSheetFactory([this](QWidget*, int nStartPage) {
            log.startPages.push_back(nStartPage);
            return std::make_unique<FakeSheet>(log);
        });
        const QString database = cattest::NewCatalogFile(testenv::MakeDir(QStringLiteral("commands")),
                                                         QStringLiteral("commands.mdb"));
        window = std::make_unique<regfix::CatalogueWindow>(database);
        frame = window->Frame();
    }
    void TearDown() override
    {
        // The window goes first, while the factory is still in place; then the factory is cleared
        // so that no later test calls into a destroyed fixture.
        window.reset();
        SetSettingsSheetFactory({});
    }

    // Declared before the window so that it is destroyed after it.
    SheetLog log;
    std::unique_ptr<regfix::CatalogueWindow> window;
    CChildFrame* frame = nullptr;
};

TEST_F(FrameCommands, SettingsCommandsRunTheSheetOnTheirPageAndCategory)
{
    const struct {
        UINT nID;
        int page;
        // Pairs of page and category that must be set before the run; empty when the command only
        // picks a page.
        std::vector<std::pair<int, int>> categories;
    } cases[] = {
        {ID_SETTINGS_CUSTOMIZE, 0, {}},
        {ID_SETTINGS_FIELD_LABELS, 1, {}},
        {ID_SETTINGS_IMAGE_FILES, 2, {}},
        {ID_SETTINGS_SUBITEMS, 2, {{2, 1}}},
        {ID_SETTINGS_FILTERS, 0, {{0, 4}}},
        {ID_FILTER_EDIT, 0, {{0, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        log.Reset();
        EXPECT_TRUE(frame->ExecuteCommand(c.nID));
        EXPECT_EQ(log.startPages, std::vector<int>{c.page});
        EXPECT_EQ(log.categories, c.categories);
        EXPECT_EQ(log.titles, QStringList{"設定"});
        // The frame lets go of the sheet once its modal run ends. A pointer left behind would make
        // the next command switch a sheet that no longer exists.
        EXPECT_EQ(frame->m_pSettingsSheet, nullptr);
    }
    // The detail window's bookmark settings.
    log.Reset();
    frame->SendMessage(UM_OPEN_SETTINGS);
    EXPECT_EQ(log.startPages, std::vector<int>{0});
    // Same page as the filter settings, but category 2 where those use 4.
    EXPECT_EQ(log.categories, (std::vector<std::pair<int, int>>{{0, 2}}));
}

TEST_F(FrameCommands, FiltersChangedInTheSheetAreShownInTheHeaderAfterwards)
{
    g_lstFilterNames.clear();
    g_mapFilters.clear();
    auto* pCombo = frame->GetMainHeader()->findChild<QComboBox*>(ControlName("combo", IDC_HEADER_FILTER));
    ASSERT_NE(pCombo, nullptr);
    auto entries = [pCombo] {
        QStringList texts;
        for (int i = 0; i < pCombo->count(); ++i)
            texts << pCombo->itemText(i);
        return texts;
    };
    // Changed: the header lists the filters again.
    log.whileOpen = [] {
        AddFileFilter(QStringLiteral("JPEG"), QStringLiteral("*.JPG"));
        g_bFiltersChanged = TRUE;
    };
    frame->ExecuteCommand(ID_SETTINGS_FILTERS);
    EXPECT_EQ(entries(), QStringList{"JPEG (*.JPG)"});
    // Not changed: the header is left as it is.
    log.whileOpen = [] {
        // The list does grow here, but the flag says unchanged. The header still showing JPEG
        // alone proves that the flag decides, not a comparison of the lists.
        AddFileFilter(QStringLiteral("PNG"), QStringLiteral("*.PNG"));
        g_bFiltersChanged = FALSE;
    };
    frame->ExecuteCommand(ID_FILTER_EDIT);
    EXPECT_EQ(entries(), QStringList{"JPEG (*.JPG)"});
    g_lstFilterNames.clear();
    g_mapFilters.clear();
    g_bFiltersChanged = FALSE;
}

TEST_F(FrameCommands, WhileTheSheetIsOpenCommandsSwitchItAndRelaysReachIt)
{
    // Nothing open: the relays go nowhere, the sub-item messages answer 0.
    for (UINT nID : {ID_FILTERLIST_NEW, ID_FILTERLIST_DELETE, ID_FILTERLIST_UP, ID_FILTERLIST_DOWN})
        EXPECT_TRUE(frame->ExecuteCommand(nID));
    for (UINT message : {UM_SUBITEM_REMOVE, UM_SUBITEM_MOVE_UP, UM_SUBITEM_MOVE_DOWN})
        EXPECT_EQ(frame->SendMessage(message), 0);
    EXPECT_TRUE(log.wnd.received.empty());

    log.whileOpen = [this] {
        EXPECT_NE(frame->m_pSettingsSheet, nullptr);
        frame->ExecuteCommand(ID_SETTINGS_SUBITEMS);
        frame->ExecuteCommand(ID_SETTINGS_FIELD_LABELS);
        for (UINT nID : {ID_FILTERLIST_NEW, ID_FILTERLIST_DELETE, ID_FILTERLIST_UP, ID_FILTERLIST_DOWN})
            frame->ExecuteCommand(nID);
        // The sub-item panel's buttons come as messages; the sheet answers.
        for (UINT message : {UM_SUBITEM_REMOVE, UM_SUBITEM_MOVE_UP, UM_SUBITEM_MOVE_DOWN})
            EXPECT_EQ(frame->SendMessage(message), LRESULT(message));
    };
    frame->ExecuteCommand(ID_SETTINGS_CUSTOMIZE);
    // One sheet, switched twice.
    EXPECT_EQ(log.startPages, std::vector<int>{0});
    // The sub-items command switches to page 2, category 1. The field labels command has no
    // category of its own and passes 0.
    EXPECT_EQ(log.shown, (std::vector<std::pair<int, int>>{{2, 1}, {1, 0}}));
    // The four list commands arrive translated into sheet messages, the three sub-item messages
    // under their own numbers, all in the order sent.
    EXPECT_EQ(log.wnd.received, (std::vector<std::pair<UINT, WPARAM>>{{UM_FILTERLIST_ADD, 0},
                                                                      {UM_FILTERLIST_DELETE, 0},
                                                                      {UM_FILTERLIST_MOVE_UP, 0},
                                                                      {UM_FILTERLIST_MOVE_DOWN, 0},
                                                                      {UM_SUBITEM_REMOVE, 0},
                                                                      {UM_SUBITEM_MOVE_UP, 0},
                                                                      {UM_SUBITEM_MOVE_DOWN, 0}}));
}

TEST_F(FrameCommands, ApplicationListCommandsGoToTheOpenEditorWithTheirIds)
{
    RecordingWnd editor;
    frame->ExecuteCommand(ID_APPLISTDLG_ADD); // no editor: nothing
    frame->m_pAppListDlg = &editor;
    for (UINT nID : {ID_APPLISTDLG_ADD, ID_APPLISTDLG_REMOVE, ID_APPLISTDLG_UP, ID_APPLISTDLG_DOWN})
        frame->ExecuteCommand(nID);
    // The editor is a local that dies before the frame does, so the pointer is taken back first.
    frame->m_pAppListDlg = nullptr;
    // Four entries, not five: the add command sent before an editor was set left no trace. One
    // message serves all four commands, and wParam tells them apart.
    EXPECT_EQ(editor.received, (std::vector<std::pair<UINT, WPARAM>>{{UM_APPLIST_COMMAND, ID_APPLISTDLG_ADD},
                                                                    {UM_APPLIST_COMMAND, ID_APPLISTDLG_REMOVE},
                                                                    {UM_APPLIST_COMMAND, ID_APPLISTDLG_UP},
                                                                    {UM_APPLIST_COMMAND, ID_APPLISTDLG_DOWN}}));
}

// The file selection dialog's filter button runs the filter settings over
// it; when they changed, the user is told to open the dialog again.
TEST_F(FrameCommands, TheDialogsFilterButtonOpensTheFilterSettings)
{
    UiRecorder ui;
    const struct {
        const char* name;
        bool changed;
        QStringList boxes;
    } cases[] = {
        {"unchanged", false, {}},
        {"changed", true, {LoadResString(IDS_FILTERS_CHANGED)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Reset();
        ui.Clear();
        log.whileOpen = [&] { g_bFiltersChanged = c.changed ? TRUE : FALSE; };
        // Set to TRUE beforehand, so the unchanged case passes only if the flag is looked at after
        // the sheet has run.
        g_bFiltersChanged = TRUE;
        // Has to exist before the command is executed, because the command brings up a modal
        // dialog that only the driver can operate.
        cattest::ModalDriver driver({
            cattest::OnModal<CCustomOpenDlg>([](CCustomOpenDlg* pDlg) {
                pDlg->findChild<QPushButton*>(QStringLiteral("button_1129"))->click();
                // Leaves the dialog without starting, so the command ends with nothing to
                // register.
                pDlg->reject();
            }),
        });
        frame->ExecuteCommand(ID_RECORD_ADD_FILES);
        EXPECT_TRUE(cattest::WaitUntil([&] { return driver.Done() && !frame->IsRegistering(); }));
        EXPECT_EQ(log.startPages, std::vector<int>{0});
        EXPECT_EQ(log.categories, (std::vector<std::pair<int, int>>{{0, 4}}));
        EXPECT_EQ(ui.boxes, c.boxes);
    }
}

} // namespace
