// The file viewer's add-selected command in the real catalogue window: when
// it may run, and a run over the files selected in the file list into a
// real catalogue.

#include "tests/register/register_fixtures.h"

#include "app/settings/settings_globals.h"
#include "catalog/child_frame.h"
#include "catalog/group_view.h"
#include "catalog/main_view.h"
#include "data/lumarion_doc.h"
#include "fileview/drive_view.h"
#include "fileview/file_list_model.h"
#include "fileview/file_view.h"
#include "platform/cmd/cmd_target.h"
#include "platform/msg/message_params.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QAbstractItemView>
#include <QDir>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A catalogue window on a new catalogue whose file viewer lists a folder of
// three real pictures.
class AddSelectedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No file type chosen in the main header: the file list shows every file.
        g_lstFilterNames.clear();
        g_mapFilters.clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name = QString::fromLatin1(info->name());
        m_folder = testenv::MakeDir(QStringLiteral("add selected ") + name);
        unsigned seed = 1;
        for (const QString& file : {kBlank, kPlain, kOther})
            regfix::WriteJpeg(QDir(m_folder).filePath(file), 160, 120, seed++);
        m_database = cattest::NewCatalogFile(testenv::MakeDir(QStringLiteral("add-selected-cat-") + name),
                                             QStringLiteral("added.mdb"));
        m_window = std::make_unique<regfix::CatalogueWindow>(m_database);
        m_frame = m_window->Frame();
        ASSERT_NE(m_frame, nullptr);

        m_frame->SendMessage(UM_SET_VIEWER_MODE, 0, VIEWER_MODE_FILES);
        m_files = m_frame->GetMainView()->m_pFileView;
        ASSERT_NE(m_files, nullptr);
        // The drive tree's folder without a closing separator.
        m_frame->GetGroupView()->GetDriveView()->m_strCurrentFolder = m_folder;
        m_frame->PostMessage(UM_FOLDER_SELECTED, 0, TextParam(m_folder));
        ASSERT_TRUE(cattest::WaitUntil([this] { return !m_files->IsListing() && m_files->GetModel()->rowCount() == 3; }))
            << m_files->GetModel()->rowCount();
    }
    void TearDown() override { m_window.reset(); }

    // Selects the rows of these names, and only them.
    void Select(const QStringList& names)
    {
        QItemSelectionModel* pSelection = m_files->GetListView()->selectionModel();
        pSelection->clearSelection();
        for (int nRow = 0; nRow < m_files->GetModel()->rowCount(); ++nRow) {
            if (names.contains(m_files->GetModel()->RowAt(nRow).m_strName))
                pSelection->select(m_files->GetModel()->index(nRow, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        ASSERT_EQ(m_files->GetSelectedCount(), names.size());
    }

    // Whether the command is enabled, asked as the main window's toolbar
    // and menus ask.
    bool Enabled()
    {
        CTestCmdUI state;
        state.m_nID = ID_FILE_ADD_SELECTED;
        state.DoUpdate(&m_window->Main(), TRUE);
        return state.m_bEnabled;
    }

    static inline const QString kBlank = QStringLiteral("a b 'c'.jpg");
    static inline const QString kPlain = QStringLiteral("plain.jpg");
    static inline const QString kOther = QStringLiteral("other.jpg");

    QString m_folder;
    QString m_database;
    std::unique_ptr<regfix::CatalogueWindow> m_window;
    CChildFrame* m_frame = nullptr;
    CFileView* m_files = nullptr;
};

TEST_F(AddSelectedTest, EnabledOnlyForAFinishedSelectionWithACatalogueOpen)
{
    CLumarionDoc* pDoc = m_frame->GetDocument();
    struct Case {
        const char* name;
        std::function<void()> apply;
        std::function<void()> undo;
        bool enabled;
    };
    // Each case takes one condition away from a good state and gives it
    // back; the closed catalogue comes last, as it stays closed.
    const Case cases[] = {
        {"all good", [] {}, [] {}, true},
        {"record mode",
         [this] {
             m_frame->SendMessage(UM_SET_VIEWER_MODE, 0, VIEWER_MODE_CATALOGUE);
             // The hidden file list keeps its selection.
             EXPECT_EQ(m_files->GetSelectedCount(), 1);
         },
         [this] { m_frame->SendMessage(UM_SET_VIEWER_MODE, 0, VIEWER_MODE_FILES); }, false},
        {"nothing selected", [this] { Select({}); }, [this] { Select({kPlain}); }, false},
        {"listing", [this] { m_files->m_bListing = TRUE; }, [this] { m_files->m_bListing = FALSE; }, false},
        {"no catalogue open", [pDoc] { pDoc->OnDatabaseClose(); }, [] {}, false},
    };
    Select({kPlain});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        EXPECT_EQ(Enabled(), c.enabled);
        // A disabled command never runs, whatever asks for it.
        if (!c.enabled) {
            EXPECT_FALSE(m_window->Main().ExecuteCommand(ID_FILE_ADD_SELECTED));
        }
        c.undo();
    }
    m_window->Close();
    EXPECT_TRUE(regfix::ReadMainRows(m_database).empty());
}

TEST_F(AddSelectedTest, TheSelectedFilesAreRegisteredEachAsItsWholePath)
{
    UiRecorder ui;
    Select({kBlank, kPlain});
    ASSERT_TRUE(Enabled());
    // As the main header's button runs it: through the main window. The run
    // is over when the command returns.
    EXPECT_TRUE(m_window->Main().ExecuteCommand(ID_FILE_ADD_SELECTED));
    EXPECT_FALSE(m_frame->IsRegistering());
    EXPECT_EQ(m_frame->GetDocument()->m_pJoinSet->GetRecordCount(), 2);
    EXPECT_TRUE(ui.boxes.isEmpty());
    m_window->Close();

    QStringList paths;
    QStringList names;
    for (const QVariantMap& row : regfix::ReadMainRows(m_database)) {
        paths << row.value(QStringLiteral("OriginalPath")).toString();
        names << row.value(QStringLiteral("OriginalName")).toString();
    }
    paths.sort();
    names.sort();
    const QString folder = m_folder + QLatin1Char('/');
    EXPECT_EQ(paths, (QStringList{folder + kBlank, folder + kPlain}));
    EXPECT_EQ(names, (QStringList{kBlank, kPlain}));
}

} // namespace
