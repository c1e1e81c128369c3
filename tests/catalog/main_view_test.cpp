// The main record view in a real catalogue window: its tabs carrying the
// focused record between the list and the matrix, the file-viewer mode,
// the count panes of the main window's status bar, the enable rule of its
// commands, and opening the detail window on a row.

#include "tests/catalog/main_view_fixture.h"

#include "app/progress_status_bar.h"
#include "catalog/child_frame.h"
#include "detail/detail_data_view.h"
#include "detail/detail_frame.h"
#include "fileview/file_list_model.h"
#include "fileview/file_view.h"
#include "platform/msg/message_params.h"
#include "platform/cmd/cmd_target.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/data/catalog_fixture.h"
#include "tests/support/test_env.h"
#include "views/lst_view.h"
#include "views/matrix_view.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTest>

using namespace mvtest;

namespace {

QString Counted(UINT nFormat, long n)
{
    return LoadResString(nFormat).replace(QLatin1String("%d"), QString::number(n));
}

// The item lies wholly in the visible body of its view.
bool WhollyShown(CRowView* pView, const QRect& rcItem)
{
    return pView->GetBodyRect().contains(rcItem);
}

// A point on a row away from its launch icon.
QPoint RowPoint(CLstView* pList, int nRow)
{
    return QPoint(150, pList->GetRowRect(nRow).center().y());
}

void ClickRow(CLstView* pList, int nRow)
{
    pList->EnsureRowVisible(nRow);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(pList, nRow));
}

void ClickCell(CMatrixView* pMatrix, int nCell)
{
    pMatrix->EnsureCellVisible(nCell);
    QTest::mouseClick(pMatrix->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pMatrix->GetCellRect(nCell).topLeft() + QPoint(40, 60));
}

// ---- Tabs and modes.

TEST_F(MainViewTest, TabsCarryTheFocusedRecordBetweenTheListAndTheMatrixOnly)
{
    Open(WriteCatalog(QStringLiteral("tabs"), Pictures(200)));
    CLstView* pList = view->m_pListView;
    CMatrixView* pMatrix = view->m_pMatrixView;
    ASSERT_TRUE(pList && pMatrix);
    EXPECT_TRUE(pList->isVisible());
    EXPECT_FALSE(pMatrix->isVisible());

    // List to the large matrix: the focused row goes across and is shown.
    ClickRow(pList, 150);
    ASSERT_EQ(pList->GetActiveRow(), 150);
    ClickTab(CMainView::TAB_LARGE);
    EXPECT_TRUE(pMatrix->isVisible());
    EXPECT_FALSE(pList->isVisible());
    EXPECT_EQ(pMatrix->GetThumbnailSizeMode(), 0);
    EXPECT_EQ(pMatrix->GetActiveCell(), 150);
    EXPECT_TRUE(WhollyShown(pMatrix, pMatrix->GetCellRect(150)));
    EXPECT_EQ(view->m_nRecordTab, CMainView::TAB_LARGE);

    // Between two matrix tabs the matrix keeps its own position: the list's
    // row, moved meanwhile, does not come across.
    ClickCell(pMatrix, 7);
    ASSERT_EQ(pMatrix->GetActiveCell(), 7);
    pList->m_nActiveRow = 120;
    ClickTab(CMainView::TAB_SMALL);
    EXPECT_EQ(pMatrix->GetThumbnailSizeMode(), 2);
    EXPECT_EQ(pMatrix->GetActiveCell(), 7);
    EXPECT_TRUE(WhollyShown(pMatrix, pMatrix->GetCellRect(7)));

    // Matrix to the list: the matrix's cell becomes the list's row.
    ClickCell(pMatrix, 180);
    ClickTab(CMainView::TAB_LIST);
    EXPECT_TRUE(pList->isVisible());
    EXPECT_FALSE(pMatrix->isVisible());
    EXPECT_EQ(pList->GetActiveRow(), 180);
    EXPECT_TRUE(WhollyShown(pList, pList->GetRowRect(180)));
    EXPECT_EQ(view->m_nRecordTab, CMainView::TAB_LIST);
}

TEST_F(MainViewTest, FileViewerModeLeavesTheRecordViewsAlone)
{
    Open(WriteCatalog(QStringLiteral("modes"), Pictures(20)));
    CLstView* pList = view->m_pListView;
    CMatrixView* pMatrix = view->m_pMatrixView;
    const auto paneWidths = [this] {
        std::vector<int> widths;
        for (int i = 1; i <= 3; ++i) {
            UINT nID = 0, nStyle = 0;
            int cx = 0;
            frame.m_wndStatusBar.GetPaneInfo(i, nID, nStyle, cx);
            widths.push_back(cx);
        }
        return widths;
    };
    EXPECT_EQ(paneWidths(), (std::vector<int>{150, 140, 125}));

    child->SendMessage(UM_SET_VIEWER_MODE, 0, VIEWER_MODE_FILES);
    Settle();
    EXPECT_TRUE(view->m_bFileViewer);
    EXPECT_FALSE(pList->isVisible());
    EXPECT_FALSE(pMatrix->isVisible());
    EXPECT_EQ(paneWidths(), (std::vector<int>{140, 140, 140}));
    CFileView* pFiles = view->m_pFileView;
    ASSERT_NE(pFiles, nullptr);
    EXPECT_TRUE(pFiles->isVisible());
    // The tabs choose the file list's look; the record views stay hidden
    // and keep their state.
    struct Look {
        int nTab;
        CFileView::ListStyle nStyle;
        int nThumbSize;
    } const looks[] = {
        {CMainView::TAB_LARGE, CFileView::STYLE_ICON, 100},
        {CMainView::TAB_SMALL, CFileView::STYLE_SMALLICON, 32},
        {CMainView::TAB_LIST, CFileView::STYLE_REPORT, 32},
        {CMainView::TAB_MIDDLE, CFileView::STYLE_ICON, 64},
    };
    for (const Look& look : looks) {
        ClickTab(look.nTab);
        EXPECT_EQ(pFiles->GetListStyle(), look.nStyle) << "tab " << look.nTab;
        EXPECT_EQ(pFiles->m_nThumbSize, look.nThumbSize) << "tab " << look.nTab;
        EXPECT_FALSE(pList->isVisible());
        EXPECT_FALSE(pMatrix->isVisible());
    }
    EXPECT_EQ(pMatrix->GetThumbnailSizeMode(), 1);
    EXPECT_EQ(view->m_nRecordTab, CMainView::TAB_LIST);

    // Back in record mode the tab's record view shows, no row carried.
    child->SendMessage(UM_SET_VIEWER_MODE, 0, VIEWER_MODE_CATALOGUE);
    Settle();
    EXPECT_FALSE(view->m_bFileViewer);
    EXPECT_FALSE(pFiles->isVisible());
    EXPECT_TRUE(pMatrix->isVisible());
    EXPECT_FALSE(pList->isVisible());
    EXPECT_EQ(pMatrix->GetThumbnailSizeMode(), 1);
    EXPECT_EQ(view->m_nRecordTab, CMainView::TAB_LIST);
    EXPECT_EQ(paneWidths(), (std::vector<int>{150, 140, 125}));
}

// ---- Status panes.

TEST_F(MainViewTest, CountPanesInBothModesAndWithoutACatalogue)
{
    std::vector<Rec> records = Pictures(12);
    const QString path = WriteCatalog(QStringLiteral("panes"), records);
    const QString folder = testenv::MakeDir(QStringLiteral("listed"));
    for (const char* name : {"a.jpg", "b.png", "c.gif"}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const long gid = GroupFirstRecords(path, QStringLiteral("Trips"), 5);
    Open(path);
    view->SetGroupFilter(QStringLiteral("[GroupID] = %1").arg(gid));
    // The file list shows three files, one selected.
    child->PostMessage(UM_FOLDER_SELECTED, 0, TextParam(folder));
    Settle();
    CFileView* pFiles = view->m_pFileView;
    ASSERT_TRUE(cattest::WaitUntil([&] { return !pFiles->IsListing() && pFiles->GetModel()->rowCount() == 3; }))
        << pFiles->GetModel()->rowCount() << " " << ParamText(child->SendMessage(UM_GET_FILE_FILTER)).toStdString();
    pFiles->GetListView()->selectionModel()->select(pFiles->GetModel()->index(1, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Settle();
    const long nShownFields = long(doc->m_lstShownItems.size());
    ASSERT_GT(nShownFields, 0);

    struct Case {
        const char* name;
        int nMode;
        bool bOpen;
        QString panes[3];
    } const cases[] = {
        {"records", VIEWER_MODE_CATALOGUE, true,
         {Counted(IDS_SHOWN_RECORD_COUNT, 5), Counted(IDS_ALL_RECORD_COUNT, 12),
          Counted(IDS_SHOWN_FIELD_COUNT, nShownFields)}},
        {"files", VIEWER_MODE_FILES, true,
         {Counted(IDS_SELECTED_FILES, 1), Counted(IDS_LISTED_FILES, 3), Counted(IDS_ALL_RECORD_COUNT, 12)}},
        {"files, no catalogue", VIEWER_MODE_FILES, false,
         {Counted(IDS_SELECTED_FILES, 1), Counted(IDS_LISTED_FILES, 3), QString()}},
        {"records, no catalogue", VIEWER_MODE_CATALOGUE, false, {QString(), QString(), QString()}},
    };
    EXPECT_EQ(Counted(IDS_SHOWN_FIELD_COUNT, 7), QString::fromUtf8("表示ﾌｨｰﾙﾄﾞ数  7 / 29"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bOpen && doc->m_bDatabaseOpen)
            child->ExecuteCommand(ID_DATABASE_CLOSE);
        child->SendMessage(UM_SET_VIEWER_MODE, 0, c.nMode);
        ASSERT_EQ(doc->m_bDatabaseOpen, c.bOpen ? TRUE : FALSE);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(Pane(n + 1), c.panes[n]) << "pane " << n + 1;
    }
}

// ---- Enable rule.

TEST_F(MainViewTest, RecordCommandsAreEnabledExactlyWhileACatalogueIsOpen)
{
    Open(WriteCatalog(QStringLiteral("enable"), Pictures(3)));
    const UINT ids[] = {ID_RECORD_ADD_FILES,      ID_RECORD_ADD_SCAN,         ID_RECORD_COPY,
                        ID_RECORD_PASTE,          ID_RECORD_DELETE,           ID_RECORD_SEARCH,
                        ID_RECORD_SHOW_ALL,       ID_RECORD_SELECT_ALL,       ID_SETTINGS_FIELD_LABELS,
                        ID_SETTINGS_IMAGE_FILES,  ID_SETTINGS_CUSTOMIZE,      ID_SEARCH_RUN,
                        ID_SEARCH_EDIT_CONDITION, ID_SEARCH_DELETE_CONDITION, ID_RECORD_PRINT,
                        ID_RECORD_PRINT_PREVIEW,  ID_VIEW_NO_THUMBNAILS,      ID_VIEW_THUMBNAILS,
                        ID_SETTINGS_SUBITEMS};
    for (const bool bOpen : {true, false}) {
        if (!bOpen)
            child->ExecuteCommand(ID_DATABASE_CLOSE);
        ASSERT_EQ(doc->m_bDatabaseOpen, bOpen ? TRUE : FALSE);
        for (const int nMode : {VIEWER_MODE_CATALOGUE, VIEWER_MODE_FILES}) {
            child->SendMessage(UM_SET_VIEWER_MODE, 0, nMode);
            for (UINT nID : ids) {
                // As a menu asks: through the main window's route.
                CTestCmdUI cmdUI;
                cmdUI.m_nID = nID;
                cmdUI.DoUpdate(&frame, TRUE);
                EXPECT_EQ(cmdUI.m_bEnabled, bOpen ? TRUE : FALSE)
                    << "command " << nID << (bOpen ? " open" : " closed") << " mode " << nMode;
            }
        }
    }
}

// ---- The detail window.

TEST_F(MainViewTest, OpenDetailOnARowPastTheEndAndAfterACancelledSaveQuestion)
{
    Open(WriteCatalog(QStringLiteral("detail"), Pictures(8)));

    // Outside the result nothing opens.
    EXPECT_FALSE(view->OpenDetail(8));
    EXPECT_FALSE(view->OpenDetail(-1));
    EXPECT_FALSE(frame.m_bDetailOpen);

    EXPECT_TRUE(view->OpenDetail(3));
    Settle();
    ASSERT_TRUE(frame.m_bDetailOpen);
    EXPECT_EQ(DetailRecordID(frame), 4);

    // Unsaved edits: the data pane asks; Cancel keeps the window on its
    // record.
    auto* pDetail = dynamic_cast<CDetailFrame*>(frame.m_pDetailFrame);
    ASSERT_NE(pDetail, nullptr);
    pDetail->GetDataView()->m_bModified = TRUE;
    ui.Clear();
    ui.answer = IDCANCEL;
    EXPECT_FALSE(view->OpenDetail(5));
    EXPECT_EQ(ui.boxes, QStringList{LoadResString(IDS_SAVE_RECORD_QUESTION)});
    EXPECT_EQ(DetailRecordID(frame), 4);
    // Past the end the open window keeps its record too, asking nothing
    // once its edits may go.
    pDetail->GetDataView()->m_bModified = FALSE;
    EXPECT_FALSE(view->OpenDetail(8));
    EXPECT_EQ(DetailRecordID(frame), 4);

    // A double-click in the list moves it, through the catalogue window.
    CLstView* pList = view->m_pListView;
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(pList, 6));
    Settle();
    EXPECT_EQ(DetailRecordID(frame), 7);

    // Going to a record from the detail window focuses its row as well.
    child->SendMessage(UM_GOTO_RECORD, 1, 0);
    Settle();
    EXPECT_EQ(DetailRecordID(frame), 2);
    EXPECT_EQ(pList->GetActiveRow(), 1);
    EXPECT_EQ(Selected(), (std::set<int>{1}));
}

TEST_F(MainViewTest, DeletingTheDetailWindowsRecordShowsItsNeighbourOrClosesIt)
{
    struct Case {
        const char* name;
        int nRecords;
        int nRow;
        long nShownAfter; // -1: the window closed
        int nFocusAfter;
    } const cases[] = {
        {"a middle row shows the next record", 5, 2, 4, 2},
        {"the last row shows the one before", 5, 4, 4, 3},
        {"the only row closes the window", 1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (child) {
            TearDown();
            child = nullptr;
        }
        Open(WriteCatalog(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')),
                          Pictures(c.nRecords)));
        ASSERT_TRUE(view->OpenDetail(c.nRow));
        Settle();
        ui.answer = IDOK;
        auto* pDetail = dynamic_cast<CDetailFrame*>(frame.m_pDetailFrame);
        ASSERT_NE(pDetail, nullptr);
        pDetail->ExecuteCommand(ID_RECORD_DELETE_CURRENT);
        Settle();
        std::vector<long> want;
        for (long id = 1; id <= c.nRecords; ++id)
            if (id != c.nRow + 1)
                want.push_back(id);
        EXPECT_EQ(RowIds(), want);
        EXPECT_EQ(DetailRecordID(frame), c.nShownAfter);
        EXPECT_EQ(view->m_pListView->GetActiveRow(), c.nFocusAfter);
    }
}

} // namespace
