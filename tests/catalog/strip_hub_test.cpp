// The real catalogue window with its toolbar strip and header bars: the
// bands and their buttons, a button's command reaching the window through
// the main window, the strip's row following the rebar's height, the
// window passing requests between its panes, and pictures of the window in
// both modes left in the build folder.

#include "app/font_aliases.h"
#include "app/splitter_wnd.h"
#include "app/settings/settings_globals.h"
#include "catalog/catalog_window.h"
#include "catalog/child_frame.h"
#include "catalog/db_list_view.h"
#include "catalog/group_header_view.h"
#include "catalog/group_view.h"
#include "catalog/lumarion_view.h"
#include "catalog/main_header.h"
#include "catalog/main_view.h"
#include "data/lumarion_doc.h"
#include "fileview/paths/mount_table.h"
#include "platform/cmd/idle_update.h"
#include "platform/msg/message_params.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/catalog/header_bar_fixtures.h"
#include "tests/support/command_log.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace cattest;
using namespace headertest;

namespace {

const CMountTable kMounts({
    {"/", "ext4", "/dev/nonexistent-a1"},
    {"/home", "ext4", "/dev/nonexistent-a2"},
    {"/media/usb", "vfat", "/dev/nonexistent-b1", true},
});

class StripHubTest : public TwoCatalogTest {
protected:
    void SetUp() override
    {
        // As the program does before its first window.
        LoadFontAliases();
        ResetGlobals();
        g_lstFilterNames.clear();
        g_mapFilters.clear();
        CMountTable::SetCurrent(&kMounts);
        MakeCatalogs(QStringLiteral("strip_"));
        g_strDatabasePath = m_catA;
    }

    void TearDown() override
    {
        m_pHost.reset();
        Settle();
        CMountTable::SetCurrent(nullptr);
        g_lstFilterNames.clear();
        g_mapFilters.clear();
    }

    CChildFrame* Open(int cx = 1000, int cy = 700)
    {
        m_pHost = std::make_unique<TestMainFrame>();
        m_pHost->resize(cx, cy);
        m_app.m_pMainWnd = m_pHost.get();
        m_pHost->show();
        return OpenLaidOutCatalogWindow(m_pHost.get());
    }

    // The toolbar strip: the outer splitter's first pane.
    static CLumarionView* Strip(CChildFrame* pFrame)
    {
        auto* pOuter = dynamic_cast<CSplitterWnd*>(pFrame->widget());
        return pOuter ? dynamic_cast<CLumarionView*>(pOuter->GetPane(0, 0)) : nullptr;
    }

    CommandLog m_log;
    TestApp m_app{m_log};
    std::unique_ptr<TestMainFrame> m_pHost;
};

TEST_F(StripHubTest, StripHoldsTheFourBandsWithTheirButtons)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    CLumarionView* pStrip = Strip(pFrame);
    ASSERT_NE(pStrip, nullptr);
    CReBarCtrl& rebar = pStrip->GetReBar();
    ASSERT_EQ(rebar.GetBandCount(), 4);

    struct Band {
        const char* text;
        int cx;
        std::vector<std::pair<UINT, int>> buttons; // command (0 a separator), image
    };
    const Band bands[] = {
        {"File", 217,
         {{ID_RECORD_ADD_FILES, 0}, {ID_RECORD_ADD_SCAN, 1}, {0, 0}, {ID_RECORD_PRINT, 5},
          {ID_RECORD_PRINT_PREVIEW, 6}, {0, 0}, {ID_RECORD_COPY, 2}, {ID_RECORD_PASTE, 3}, {ID_RECORD_DELETE, 4}}},
        {"Operation", 147, {{ID_RECORD_SEARCH, 0}, {0, 0}, {ID_RECORD_SHOW_ALL, 1}, {ID_RECORD_SELECT_ALL, 2}}},
        {"Database", 115, {{ID_DATABASE_NEW, 0}, {ID_DATABASE_OPEN, 1}}},
        {"Settings", 150,
         {{ID_SETTINGS_FIELD_LABELS, 0}, {ID_SETTINGS_IMAGE_FILES, 1}, {0, 0}, {ID_SETTINGS_CUSTOMIZE, 2}, {0, 0},
          {ID_HELP_FINDER, 3}}},
    };
    int x = 1; // inside the rebar's border
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(bands[i].text);
        REBARBANDINFO info;
        ASSERT_TRUE(rebar.GetBandInfo(i, &info));
        EXPECT_EQ(info.lpText, bands[i].text);
        EXPECT_EQ(info.cyMinChild, 22);
        const QRect rc = rebar.GetBandRect(i);
        EXPECT_EQ(rc.left(), x);
        if (i < 3) {
            EXPECT_EQ(rc.width(), bands[i].cx);
        } else {
            EXPECT_EQ(rc.right(), rebar.width() - 2); // the last band takes the rest
        }
        x += rc.width();
        CCmdUIToolBarCtrl& bar = pStrip->GetBandToolBar(i);
        ASSERT_EQ(bar.GetButtonCount(), int(bands[i].buttons.size()));
        for (int b = 0; b < bar.GetButtonCount(); ++b) {
            TBBUTTON tb;
            ASSERT_TRUE(bar.GetButton(b, &tb));
            const auto& [nID, nImage] = bands[i].buttons[std::size_t(b)];
            if (nID == 0) {
                EXPECT_TRUE(tb.fsStyle & TBSTYLE_SEP);
                continue;
            }
            EXPECT_EQ(UINT(tb.idCommand), nID);
            EXPECT_EQ(tb.iBitmap, nImage);
            auto* pButton = qobject_cast<QToolButton*>(bar.GetButtonWidget(b));
            ASSERT_NE(pButton, nullptr);
            EXPECT_FALSE(pButton->icon().isNull()) << nID;
            // Every button of a band shows in it.
            EXPECT_TRUE(pButton->isVisible()) << nID;
            EXPECT_TRUE(rc.contains(pButton->mapTo(&rebar, pButton->rect().bottomRight()))) << nID;
        }
    }
    // One row of bands: the strip shows the rebar less its bottom edge.
    EXPECT_EQ(rebar.GetRowCount(), 1);
    EXPECT_EQ(rebar.height(), 30);
    EXPECT_EQ(pStrip->height(), 27);
    EXPECT_EQ(pStrip->GetBandToolBar(0).GetToolTipText(0), "追加（ﾌｧｲﾙ）");
}

TEST_F(StripHubTest, AStripButtonRunsItsCommandInTheCatalogueWindow)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    CommandLog ran;
    pFrame->OnCommand(ID_RECORD_ADD_FILES, [&ran] { ran.push_back("frame"); });
    CCmdUIToolBarCtrl& bar = Strip(pFrame)->GetBandToolBar(0);
    QTest::mouseClick(bar.GetButtonWidget(0), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&ran] { return !ran.empty(); }));
    EXPECT_EQ(ran, CommandLog{"frame"});
}

TEST_F(StripHubTest, StripRowFollowsTheRebarHeight)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    CLumarionView* pStrip = Strip(pFrame);
    CReBarCtrl& rebar = pStrip->GetReBar();
    const int yMainBefore = pFrame->GetMainView()->mapTo(pFrame, QPoint(0, 0)).y();

    // A band on a row of its own makes the rebar taller.
    auto* pChild = new QWidget;
    REBARBANDINFO band;
    band.fStyle = RBBS_BREAK | RBBS_CHILDEDGE;
    band.lpText = "Extra";
    band.hwndChild = pChild;
    band.cyMinChild = 22;
    band.cx = 100;
    rebar.InsertBand(-1, band);
    Settle();
    EXPECT_EQ(rebar.GetRowCount(), 2);
    EXPECT_EQ(rebar.height(), 58);
    EXPECT_EQ(pStrip->height(), 55);
    EXPECT_EQ(pFrame->GetMainView()->mapTo(pFrame, QPoint(0, 0)).y(), yMainBefore + 28);
}

TEST_F(StripHubTest, TheWindowPassesRequestsBetweenItsPanes)
{
    AddFileFilter("Pictures", "*.JPG;*.PNG");
    AddFileFilter("Sounds", "*.WAV");
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    CMainHeader* pHeader = pFrame->GetMainHeader();
    CGroupHeaderView* pGroupHeader = pFrame->GetGroupHeaderView();
    CGroupView2* pGroupView = pFrame->GetGroupView();
    UiRecorder ui;

    // The file list asks for the pattern of the chosen filter.
    EXPECT_EQ(ParamText(pFrame->SendMessage(UM_GET_FILE_FILTER)), "(*.JPG;*.PNG)");
    // The filter bar's delete button, through the main window.
    ASSERT_TRUE(m_pHost->ExecuteCommand(ID_FILTER_DELETE));
    EXPECT_EQ(g_lstFilterNames, QStringList{"Sounds"});
    EXPECT_EQ(ParamText(pFrame->SendMessage(UM_GET_FILE_FILTER)), "(*.WAV)");

    // A folder chosen in the file viewer shows in the folder combo (posted,
    // the text kept by the sender); a folder chosen there goes to the
    // drive tree.
    const QString strFolder = "/home/user/pictures";
    pFrame->PostMessage(UM_FOLDER_SELECTED, 0, TextParam(strFolder));
    Settle();
    CPathComboBox& folders = pGroupHeader->GetPathCombo();
    ASSERT_EQ(folders.count(), 3 + 2);
    EXPECT_EQ(folders.GetItem(folders.currentIndex())->m_strPath, strFolder);
    // The entry of another drive: the drive tree selects that drive.
    const int nUsb = folders.count() - 1;
    ASSERT_EQ(folders.GetItem(nUsb)->m_strPath, "/media/usb");
    Choose(&folders, nUsb);
    EXPECT_EQ(pGroupView->GetCurrentFolder(), "/media/usb");

    // Saved queries from the search dialog.
    pFrame->SendMessage(UM_QUERY_ADDED, 12, TextParam(QStringLiteral("Cats")));
    QComboBox* pQuery = pHeader->GetCombo(IDC_HEADER_QUERY);
    EXPECT_EQ(Entries(pQuery), QStringList{"Cats"});
    pFrame->SendMessage(UM_SEARCH_ID_NOTIFY, 12, 0);
    EXPECT_EQ(pQuery->count(), 0);

    // The group tree's changes reach the group combo; a rename also
    // reaches the filters in force.
    QComboBox* pGroups = pGroupHeader->GetGroupCombo();
    const QString all = pGroups->itemText(0);
    pFrame->SendMessage(UM_GROUP_ADDED, WPARAM(TextParam(QStringLiteral("Cats"))), TextParam(all));
    pFrame->SendMessage(UM_GROUP_SELECTED, WPARAM(TextParam(QStringLiteral("[GroupName] = 'Cats'"))),
                        TextParam(QStringLiteral("Cats")));
    EXPECT_EQ(pGroups->currentText(), "Cats");
    pFrame->GetDocument()->m_strGroupFilter = "[GroupName] = 'Cats'";
    pFrame->SendMessage(UM_GROUP_RENAMED, WPARAM(TextParam(QStringLiteral("Kittens"))),
                        TextParam(QStringLiteral("Cats")));
    EXPECT_EQ(Entries(pGroups), (QStringList{all, "Kittens"}));
    EXPECT_EQ(pFrame->GetDocument()->m_strGroupFilter, "[GroupName] = 'Kittens'");
    pFrame->SendMessage(UM_GROUP_DELETED, WPARAM(TextParam(QStringLiteral("Kittens"))), TextParam(all));
    EXPECT_EQ(Entries(pGroups), QStringList{all});
    EXPECT_EQ(pGroups->currentIndex(), 0);
    // The user's choice in the group combo goes to the group tree.
    Choose(pGroups, 0);
    EXPECT_EQ(pGroupView->GetSelectedGroupName(), all);

    // The database list's changes reach the database combos.
    QComboBox* pDatabase = pHeader->GetCombo(IDC_HEADER_DATABASE);
    const QString catC = NewCatalogFile(m_folder, "gamma.mdb");
    ASSERT_TRUE(pFrame->GetDatabaseList()->RegisterDatabase(catC, "Gamma"));
    EXPECT_EQ(pDatabase->itemText(2), "Gamma  -  " + catC);
    EXPECT_EQ(pDatabase->currentIndex(), 2);
    EXPECT_EQ(pHeader->GetCurrentDatabase(), 2);
    DBRenameInfo rename{catC, "Gamma2", "Gamma"};
    pFrame->SendMessage(UM_DATABASE_RENAMED, reinterpret_cast<WPARAM>(&rename), 0);
    EXPECT_EQ(pDatabase->itemText(2), "Gamma2  -  " + catC);
    pFrame->SendMessage(UM_DATABASE_UNREGISTERED, WPARAM(TextParam(m_catA)), TextParam(QStringLiteral("Alpha")));
    EXPECT_EQ(Entries(pDatabase), (QStringList{"Beta  -  " + m_catB, "Gamma2  -  " + catC}));
    EXPECT_EQ(pHeader->GetCurrentDatabase(), 1);
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join("|").toStdString();
}

TEST_F(StripHubTest, PicturesOfTheWindowInBothModes)
{
    AddFileFilter("静止画", "*.BMP;*.JPG;*.PNG");
    AddFileFilter("すべてのﾌｧｲﾙ形式", "*.*");
    CChildFrame* pFrame = Open(1280, 800);
    ASSERT_NE(pFrame, nullptr);
    AfxWaitForIdlePass();
    Settle();
    const QString dir = testenv::BinaryDir() + "/tests/catalog/";
    EXPECT_TRUE(m_pHost->grab().save(dir + "catalogue_window.png"));

    ASSERT_TRUE(m_pHost->ExecuteCommand(ID_VIEW_FILE_VIEWER));
    Settle();
    const QString strFolder = "/home/user/pictures/2024";
    pFrame->PostMessage(UM_FOLDER_SELECTED, 0, TextParam(strFolder));
    Settle();
    EXPECT_EQ(pFrame->GetMainHeader()->GetMode(), 1);
    EXPECT_TRUE(pFrame->GetGroupHeaderView()->GetPathCombo().isVisible());
    AfxWaitForIdlePass();
    EXPECT_TRUE(m_pHost->grab().save(dir + "catalogue_window_viewer.png"));
    // The folder combo dropped, drawn by itself.
    CPathComboBox& folders = pFrame->GetGroupHeaderView()->GetPathCombo();
    folders.showPopup();
    Settle();
    QWidget* pPopup = folders.view()->window();
    EXPECT_TRUE(pPopup->grab().save(dir + "folder_combo_list.png"));
    folders.hidePopup();
}

} // namespace
