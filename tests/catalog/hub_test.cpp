// The catalogue window as the hub between its panes, the detail window and
// the main window, all real: the detail window's delete when its record
// cannot go, the places records and files are dragged to and dropped on,
// the question asked over frozen record views, the file viewer's files
// handed to a program one argument each, and each request reaching the
// pane that answers it, directly and through the main window.

#include "tests/catalog/main_view_fixture.h"

#include "app/settings/settings_globals.h"
#include "catalog/child_frame.h"
#include "catalog/format_text.h"
#include "catalog/group_header_view.h"
#include "catalog/group_tree_ctrl.h"
#include "catalog/group_view.h"
#include "catalog/shortcut_bar.h"
#include "catalog/shortcut_list_ex.h"
#include "detail/detail_data_view.h"
#include "detail/detail_frame.h"
#include "detail/general_view.h"
#include "fileview/drive_view.h"
#include "fileview/file_list_model.h"
#include "fileview/file_view.h"
#include "platform/dao/dao_database.h"
#include "platform/msg/message_params.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/data/catalog_fixture.h"
#include "tests/support/launch_fixture.h"
#include "tests/support/test_env.h"
#include "views/lst_view.h"
#include "views/matrix_view.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStyle>
#include <QThread>

#include <algorithm>
#include <functional>

using namespace mvtest;

namespace {

const QString kGroup = QStringLiteral("Trips");
constexpr int kDatabaseBar = 0;
constexpr int kApplicationBar = 1;
constexpr int kToolBar = 2;
// No drag cursor is shown.
constexpr int kNoCursor = -1;

class HubTest : public MainViewTest {
protected:
    void SetUp() override
    {
        MainViewTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = testenv::MakeDir(QStringLiteral("hub_") + QString::fromLatin1(info->name()));
        // The shortcut bar's one program writes down what it was given.
        m_program = testlaunch::MakeArgvRecorder(m_folder + QStringLiteral("/with blank"), QStringLiteral("viewer"));
        g_lstAppPaths = {m_program};
        g_lstAppNames = {QStringLiteral("Viewer")};
    }

    void TearDown() override
    {
        MainViewTest::TearDown();
        g_lstAppPaths.clear();
        g_lstAppNames.clear();
        // A drag never leaves its cursor behind.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // A catalogue of n pictures ("/pictures/photo <id>.jpg") and one group,
    // opened in the catalogue window with the Application bar active.
    void OpenWithGroup(const QString& name, int nRecords)
    {
        const QString path = WriteCatalog(name, Pictures(nRecords));
        CDaoDatabase db;
        db.Open(path, TRUE);
        m_nGroupID = fixture::AddGroup(db, kGroup);
        db.Close();
        Open(path);
        Bar(kApplicationBar);
    }

    void Bar(int nBar)
    {
        child->GetShortcutBar()->ActivateBar(nBar);
        Settle();
    }

    CGroupTreeCtrl* Tree() const { return child->GetGroupView()->GetGroupTree(); }
    QTreeWidgetItem* GroupItem() const
    {
        const QList<QTreeWidgetItem*> items = Tree()->findItems(kGroup, Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? nullptr : items.first();
    }
    QString Highlighted() const
    {
        const QTreeWidgetItem* pItem = Tree()->GetDropHighlight();
        return pItem ? pItem->text(0) : QString();
    }
    QString RootLabel() const { return Tree()->GetRootItem()->text(0); }

    // Screen points of the places a drag can reach.
    QPoint OnGroup() const
    {
        // On the end of its label, past the icon: the row beside the label
        // is no target.
        const QRect rcItem = Tree()->visualItemRect(GroupItem());
        const int cxIcon = Tree()->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, Tree());
        const int xLabelEnd = rcItem.left() + cxIcon + Tree()->fontMetrics().horizontalAdvance(kGroup);
        return Tree()->viewport()->mapToGlobal(QPoint(xLabelEnd, rcItem.center().y()));
    }
    static QPoint OnItem(SECShortcutListCtrl* pList, int nItem)
    {
        return pList->viewport()->mapToGlobal(pList->GetItemRect(nItem).center());
    }
    QPoint OnApplication() const { return OnItem(child->GetApplicationList(), 0); }
    QPoint OnTool() const { return OnItem(child->GetToolList(), 1); }
    QPoint OnRecords() const { return view->mapToGlobal(view->rect().center()); }
    QPoint OnDatabaseList() const
    {
        QWidget* pList = child->GetShortcutBar()->GetActiveBarWnd();
        return pList->mapToGlobal(pList->rect().center());
    }

    static int DragCursor()
    {
        const QCursor* pCursor = QGuiApplication::overrideCursor();
        return pCursor ? int(pCursor->shape()) : kNoCursor;
    }

    LRESULT Send(UINT message, const QPoint& pt)
    {
        return child->SendMessage(message, WPARAM(pt.x()), LPARAM(pt.y()));
    }

    // What the program was started with; nothing when it did not start.
    testlaunch::Recorded Launched(int nWaitMs)
    {
        const testlaunch::Recorded recorded = testlaunch::WaitForRecorded(m_program, nWaitMs);
        QFile::remove(m_program + QStringLiteral(".argv"));
        return recorded;
    }

    // Empty files of these names in the folder.
    static void MakeFiles(const QString& folder, const QStringList& names)
    {
        for (const QString& name : names) {
            QFile file(QDir(folder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
        }
    }
    // The file viewer shown in place of the records.
    CFileView* ShowFileViewer()
    {
        child->SendMessage(UM_SET_VIEWER_MODE, 0, VIEWER_MODE_FILES);
        return view->m_pFileView;
    }
    // A folder chosen in the drive tree: the tree names it, the file list
    // is asked to list it.
    void ChooseFolder(const QString& folder)
    {
        child->GetGroupView()->GetDriveView()->m_strCurrentFolder = folder;
        child->SendMessage(UM_FOLDER_SELECTED, 0, TextParam(folder));
    }

    QString m_folder;
    QString m_program;
    long m_nGroupID = 0;
};

// ---- The detail window's delete.

TEST_F(HubTest, ADeleteThatFailsLeavesTheDetailWindowOnItsRecord)
{
    // The last of four rows: when the delete went on, the window would move
    // to the row before and that row would become the focused one.
    struct Case {
        const char* name;
        bool bRefused;   // the engine refuses to delete record 4
        int nPostedRow;  // -1: the detail window's own command
    } const cases[] = {
        {"the engine refuses the record", true, -1},
        {"the row has left the result meanwhile", false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (child) {
            MainViewTest::TearDown();
            child = nullptr;
        }
        const QString path = WriteCatalog(QStringLiteral("refused_%1").arg(c.bRefused), Pictures(4));
        if (c.bRefused)
            ExecuteOn(path, QStringLiteral("CREATE TRIGGER keep_four BEFORE DELETE ON Main WHEN OLD.ID = 4 "
                                           "BEGIN SELECT RAISE(ABORT, 'record 4 is kept'); END"));
        Open(path);
        view->SetFocusRecord(0);
        ASSERT_TRUE(child->SendMessage(UM_OPEN_DETAIL, 0, 3) == 0 && DetailRecordID(frame) == 4);
        Settle();
        auto* pDetail = dynamic_cast<CDetailFrame*>(frame.m_pDetailFrame);
        ASSERT_NE(pDetail, nullptr);
        ui.Clear();
        ui.answer = IDOK;
        if (c.nPostedRow < 0)
            pDetail->ExecuteCommand(ID_RECORD_DELETE_CURRENT);
        else
            child->PostMessage(UM_DELETE_DETAIL_RECORD, 2, c.nPostedRow);
        Settle();

        EXPECT_EQ(RowIds(), (std::vector<long>{1, 2, 3, 4}));
        EXPECT_EQ(DetailRecordID(frame), 4);
        EXPECT_EQ(pDetail->m_nCurrentRow, 3);
        EXPECT_EQ(view->m_pListView->GetActiveRow(), 0);
        EXPECT_EQ(Selected(), (std::set<int>{0}));
        EXPECT_FALSE(ui.beeps.empty());
        if (c.bRefused)
            EXPECT_TRUE(ui.boxes.join(QLatin1Char('|')).contains(QStringLiteral("record 4 is kept")))
                << ui.boxes.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(HubTest, TheDetailWindowsDeleteFindsItsRecordByIdWhenTheRowsMovedMeanwhile)
{
    // The window shows record 2 in row 1 of four and asks for its delete;
    // before the catalogue answers, the result is read again.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<long> rowsAfter;
        long lShownAfter;   // -1: the window closed
        bool bBeep;         // the delete did not happen
    } const cases[] = {
        // Oldest first: record 2 moves to row 2, record 3 takes row 1.
        {"the result sorted the other way",
         [&] {
             doc->m_lstShownItems.front()->bAscend = !doc->m_lstShownItems.front()->bAscend;
             doc->Requery(TRUE);
             ASSERT_EQ(RowIds(), (std::vector<long>{4, 3, 2, 1}));
         },
         {4, 3, 1}, 1, false},
        // Deleted from the catalogue window meanwhile: nothing else goes,
        // and the window leaves the gone record.
        {"the record already deleted",
         [&] { ASSERT_TRUE(view->DeleteRecordAt(1)); },
         {1, 3, 4}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (child) {
            MainViewTest::TearDown();
            child = nullptr;
        }
        Open(WriteCatalog(QStringLiteral("delete_by_id"), Pictures(4)));
        ASSERT_EQ(RowIds(), (std::vector<long>{1, 2, 3, 4}));
        ASSERT_TRUE(child->SendMessage(UM_OPEN_DETAIL, 0, 1) == 0 && DetailRecordID(frame) == 2);
        Settle();
        ui.Clear();
        ui.answer = IDOK;
        frame.m_pDetailFrame->ExecuteCommand(ID_RECORD_DELETE_CURRENT);
        c.change();
        Settle();

        EXPECT_EQ(RowIds(), c.rowsAfter);
        EXPECT_EQ(DetailRecordID(frame), c.lShownAfter);
        // The beep of a delete that did not happen (the pictures' missing
        // files beep otherwise).
        EXPECT_EQ(std::count(ui.beeps.begin(), ui.beeps.end(), MB_SIMPLEBEEP), c.bBeep ? 1 : 0);
    }
}

TEST_F(HubTest, TheDeletedRecordsBookmarksGoThroughTheMainWindowToTheDetailWindowOnce)
{
    const QString path = WriteCatalog(QStringLiteral("bookmarks"), Pictures(3));
    AddBookmarks(path, 2, 2);
    AddBookmarks(path, 3, 1);
    Open(path);
    ASSERT_EQ(child->SendMessage(UM_OPEN_DETAIL, 0, 1), 0);
    Settle();
    ASSERT_EQ(DetailRecordID(frame), 2);
    ui.answer = IDOK;
    frame.m_pDetailFrame->ExecuteCommand(ID_RECORD_DELETE_CURRENT);
    Settle();
    EXPECT_EQ(RowIds(), (std::vector<long>{1, 3}));
    EXPECT_EQ(BookmarkCount(2), 0);
    EXPECT_EQ(BookmarkCount(3), 1);
    // The record that moved into the row is shown.
    EXPECT_EQ(DetailRecordID(frame), 3);
}

// ---- Dragging and dropping.

TEST_F(HubTest, RecordsDraggedOverTheWindowShowWhereTheyCanGo)
{
    OpenWithGroup(QStringLiteral("drag_records"), 4);
    ASSERT_NE(GroupItem(), nullptr);
    const int kMove = int(Qt::SizeAllCursor);
    const int kNoDrop = int(Qt::ForbiddenCursor);
    struct Case {
        const char* name;
        int nBar;
        bool bDriveTab;
        bool bGroupColumn;
        std::function<QPoint()> where;
        int nCursor;
        bool bGroupHighlighted; // else the current group keeps the highlight
        int nHotApplication;
    } const cases[] = {
        {"a group", kApplicationBar, false, true, [&] { return OnGroup(); }, kMove, true, -1},
        {"a program", kApplicationBar, false, true, [&] { return OnApplication(); }, kMove, false, 0},
        {"a tool", kToolBar, false, true, [&] { return OnTool(); }, kMove, false, -1},
        {"the records themselves", kApplicationBar, false, true, [&] { return OnRecords(); }, kNoDrop, false, -1},
        {"the Database list", kDatabaseBar, false, true, [&] { return OnDatabaseList(); }, kNoDrop, false, -1},
        // The drive tree covers the group tree: the place still shows the
        // move, but no group lights up.
        {"the group tree's place under the drive tree", kDatabaseBar, true, true, [&] { return OnGroup(); }, kMove,
         false, -1},
        {"where the closed group column was", kApplicationBar, false, false, [&] { return OnGroup(); }, kNoDrop,
         false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar(c.nBar);
        const QPoint pt = c.where(); // taken while the column is still shown
        if (c.bDriveTab)
            child->GetGroupView()->ShowDriveTab();
        if (!c.bGroupColumn)
            child->OnViewGroupWindow();
        Settle();

        EXPECT_EQ(Send(UM_DRAG_RECORDS_OVER, pt), 0);
        EXPECT_EQ(DragCursor(), c.nCursor);
        EXPECT_EQ(Highlighted(), c.bGroupHighlighted ? kGroup : RootLabel());
        EXPECT_EQ(child->GetApplicationList()->GetHotItem(), c.nHotApplication);

        // Moved on and released over the records: nothing takes them, the
        // cursor goes.
        Send(UM_DRAG_RECORDS_OVER, OnRecords());
        EXPECT_EQ(child->GetApplicationList()->GetHotItem(), -1);
        EXPECT_EQ(Send(UM_DROP_RECORDS, OnRecords()), 0);
        EXPECT_EQ(DragCursor(), kNoCursor);
        EXPECT_EQ(Highlighted(), RootLabel());
        if (c.bDriveTab)
            child->GetGroupView()->ShowGroupTab();
        if (!c.bGroupColumn)
            child->OnViewGroupWindow();
        Settle();
    }
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join(QLatin1Char('|')).toStdString();
}

TEST_F(HubTest, FilesDraggedOverTheWindowGoToListsButNeverToAGroup)
{
    OpenWithGroup(QStringLiteral("drag_files"), 2);
    struct Case {
        const char* name;
        int nBar;
        std::function<QPoint()> where;
        int nCursor;
        int nHotApplication;
    } const cases[] = {
        {"a group", kApplicationBar, [&] { return OnGroup(); }, int(Qt::ForbiddenCursor), -1},
        {"a program", kApplicationBar, [&] { return OnApplication(); }, int(Qt::SizeAllCursor), 0},
        {"a tool", kToolBar, [&] { return OnTool(); }, int(Qt::SizeAllCursor), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar(c.nBar);
        EXPECT_EQ(Send(UM_DRAG_FILES_OVER, c.where()), 0);
        EXPECT_EQ(DragCursor(), c.nCursor);
        EXPECT_EQ(Highlighted(), RootLabel());
        EXPECT_EQ(child->GetApplicationList()->GetHotItem(), c.nHotApplication);
        Send(UM_DRAG_FILES_OVER, OnRecords());
        EXPECT_EQ(Send(UM_DROP_FILES, OnRecords()), 0);
        EXPECT_EQ(DragCursor(), kNoCursor);
    }
}

TEST_F(HubTest, DroppedRecordsGoToTheGroupOrTheProgramUnderThePoint)
{
    OpenWithGroup(QStringLiteral("drop_records"), 4);
    const QString question = FormatText(LoadResString(IDS_MOVE_RECORDS_TO_GROUP), {kGroup});
    struct Case {
        const char* name;
        std::function<QPoint()> where;
        int nAnswer;          // to the question
        LRESULT lResult;
        bool bAsked;
        bool bMoved;
        QStringList launched; // the program's arguments; empty: not started
    } const cases[] = {
        {"nothing", [&] { return OnRecords(); }, IDOK, 0, false, false, {}},
        {"a program", [&] { return OnApplication(); }, IDOK, 0x10000, false, false,
         {QStringLiteral("/pictures/photo 1.jpg"), QStringLiteral("/pictures/photo 3.jpg")}},
        {"a group, the question cancelled", [&] { return OnGroup(); }, IDCANCEL, 0, true, false, {}},
        // The Application bar is active, yet only the group is asked.
        {"a group", [&] { return OnGroup(); }, IDOK, 1, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select({0, 2});
        ui.Clear();
        ui.answer = c.nAnswer;
        const QPoint pt = c.where();
        Send(UM_DRAG_RECORDS_OVER, pt);
        EXPECT_EQ(Send(UM_DROP_RECORDS, pt), c.lResult);
        EXPECT_EQ(DragCursor(), kNoCursor);
        EXPECT_EQ(ui.boxes, c.bAsked ? QStringList{question} : QStringList{});
        for (long lID : {1L, 3L})
            EXPECT_EQ(Stored(doc, lID).groupId, c.bMoved ? m_nGroupID : 0) << "record " << lID;
        EXPECT_EQ(Stored(doc, 2).groupId, 0);
        const testlaunch::Recorded recorded = Launched(c.launched.isEmpty() ? 300 : 10000);
        EXPECT_EQ(recorded.bRan, !c.launched.isEmpty());
        EXPECT_EQ(recorded.args, c.launched);
    }
}

TEST_F(HubTest, TheConfirmationIsAskedOverFrozenRecordViews)
{
    OpenWithGroup(QStringLiteral("confirm"), 3);
    const QString question = QStringLiteral("Move?");
    struct Case {
        const char* name;
        int nTab;
        int nAnswer;
        LRESULT lResult;
    } const cases[] = {
        {"the list, OK", CMainView::TAB_LIST, IDOK, 1},
        {"the list, Cancel", CMainView::TAB_LIST, IDCANCEL, 0},
        {"the matrix, OK", CMainView::TAB_LARGE, IDOK, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickTab(c.nTab);
        const auto frozen = [&] {
            return c.nTab == CMainView::TAB_LIST ? bool(view->m_pListView->IsFrozen())
                                                 : bool(view->m_pMatrixView->m_bFrozen);
        };
        std::vector<bool> frozenWhileAsked;
        ui.Clear();
        ui.answer = c.nAnswer;
        ui.whileShown = [&](const QString&) { frozenWhileAsked.push_back(frozen()); };
        EXPECT_EQ(child->SendMessage(UM_CONFIRM, WPARAM(TextParam(question))), c.lResult);
        ui.whileShown = nullptr;
        EXPECT_EQ(ui.boxes, QStringList{question});
        EXPECT_EQ(ui.boxTypes, std::vector<UINT>{MB_OKCANCEL | MB_ICONQUESTION});
        EXPECT_EQ(frozenWhileAsked, std::vector<bool>{true});
        EXPECT_FALSE(frozen());
    }
}

TEST_F(HubTest, TheFileViewersFilesReachAProgramOneArgumentEach)
{
    OpenWithGroup(QStringLiteral("dragged_files"), 1);
    const QString folder = testenv::MakeDir(QStringLiteral("hub dropped files"));
    // Pictures: the main header's first file type lists them.
    const QStringList names = {QStringLiteral("a b.png"), QStringLiteral("c;$(touch x) 'd'.jpg"),
                               QStringLiteral("plain.gif")};
    MakeFiles(folder, names);
    CFileView* pFiles = ShowFileViewer();
    ASSERT_NE(pFiles, nullptr);
    ChooseFolder(folder);
    ASSERT_TRUE(cattest::WaitUntil([&] { return !pFiles->IsListing() && pFiles->GetModel()->rowCount() == 3; }))
        << pFiles->GetModel()->rowCount() << " " << ParamText(child->SendMessage(UM_GET_FILE_FILTER)).toStdString();
    // Nothing selected: an empty list.
    EXPECT_TRUE(ParamList(child->SendMessage(UM_GET_DRAGGED_FILES)).isEmpty());

    QStringList selected;
    for (int nRow = 0; nRow < 3; ++nRow) {
        const QString name = pFiles->GetModel()->RowAt(nRow).m_strName;
        if (name == QLatin1String("plain.gif"))
            continue;
        pFiles->GetListView()->selectionModel()->select(pFiles->GetModel()->index(nRow, 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selected << folder + QLatin1Char('/') + name;
    }
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(ParamList(child->SendMessage(UM_GET_DRAGGED_FILES)), selected);
    // The paths are the rows' own: however the drive tree spells its
    // folder, no separator is doubled.
    child->GetGroupView()->GetDriveView()->m_strCurrentFolder = folder + QLatin1Char('/');
    EXPECT_EQ(ParamList(child->SendMessage(UM_GET_DRAGGED_FILES)), selected);

    // Dropped on the program: it gets each file as one argument.
    Send(UM_DRAG_FILES_OVER, OnApplication());
    EXPECT_EQ(Send(UM_DROP_FILES, OnApplication()), 1);
    const testlaunch::Recorded recorded = Launched(10000);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, selected);
    // Dropped on the Database list: nothing takes them.
    Bar(kDatabaseBar);
    Send(UM_DRAG_FILES_OVER, OnDatabaseList());
    EXPECT_EQ(Send(UM_DROP_FILES, OnDatabaseList()), 0);
    EXPECT_FALSE(Launched(300).bRan);
}

TEST_F(HubTest, TheFileViewersFilesAreTheOnesItShowsWhileTheNextFolderWaits)
{
    OpenWithGroup(QStringLiteral("pending_files"), 1);
    // So many files in the first folder that its listing still runs when
    // the second is chosen; the second holds files of the same names.
    const QString first = testenv::MakeDir(QStringLiteral("hub pending first"));
    const QString second = testenv::MakeDir(QStringLiteral("hub pending second"));
    QStringList many;
    for (int i = 0; i < 20000; ++i)
        many << QStringLiteral("p%1.png").arg(i, 5, 10, QLatin1Char('0'));
    MakeFiles(first, many);
    MakeFiles(second, many.mid(0, 2));
    CFileView* pFiles = ShowFileViewer();
    ASSERT_NE(pFiles, nullptr);
    ChooseFolder(first);
    ASSERT_TRUE(pFiles->IsListing());
    // Its first rows arrive, one turn of the event loop at a time: the
    // listing's next rows then wait until this thread answers again.
    QElapsedTimer timer;
    timer.start();
    while (pFiles->GetModel()->rowCount() == 0 && timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    ASSERT_GE(pFiles->GetModel()->rowCount(), 2);
    ASSERT_TRUE(pFiles->IsListing());
    QStringList selected;
    for (int nRow = 0; nRow < 2; ++nRow) {
        pFiles->GetListView()->selectionModel()->select(pFiles->GetModel()->index(nRow, 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selected << first + QLatin1Char('/') + pFiles->GetModel()->RowAt(nRow).m_strName;
    }

    // The second folder is chosen: the tree names it at once, the list keeps
    // the first folder's rows until their listing has stopped.
    ChooseFolder(second);
    ASSERT_EQ(pFiles->m_strPendingFolder, second);
    ASSERT_EQ(pFiles->GetSelectedCount(), 2);
    EXPECT_EQ(ParamList(child->SendMessage(UM_GET_DRAGGED_FILES)), selected);

    // Once the second folder is listed nothing of the first is selected.
    ASSERT_TRUE(cattest::WaitUntil(
        [&] { return !pFiles->IsListing() && pFiles->GetModel()->rowCount() == 2; }, 20000));
    EXPECT_TRUE(ParamList(child->SendMessage(UM_GET_DRAGGED_FILES)).isEmpty());
}

// ---- Requests passed on to their panes.

TEST_F(HubTest, EachRequestReachesThePaneThatAnswersIt)
{
    const QString path = WriteCatalog(QStringLiteral("forwards"), Pictures(4));
    AddBookmarks(path, 4, 3);
    CDaoDatabase db;
    db.Open(path, TRUE);
    m_nGroupID = fixture::AddGroup(db, kGroup);
    db.Close();
    ExecuteOn(path, QStringLiteral("UPDATE Main SET GroupID = %1 WHERE ID IN (1, 3)").arg(m_nGroupID));
    Open(path);
    CWnd progress;
    const QString strFolder = m_folder;

    struct Forward {
        const char* name;
        std::function<LRESULT()> send;
        std::function<void(LRESULT)> check;
    } const forwards[] = {
        {"UM_OPEN_DETAIL: the detail window opens on the row",
         [&] { return child->SendMessage(UM_OPEN_DETAIL, 0, 2); },
         [&](LRESULT) { EXPECT_EQ(DetailRecordID(frame), 3); }},
        {"UM_GOTO_RECORD: the detail window moves there and the row is focused",
         [&] { return child->SendMessage(UM_GOTO_RECORD, 1, 0); },
         [&](LRESULT) {
             EXPECT_EQ(DetailRecordID(frame), 2);
             EXPECT_EQ(view->m_pListView->GetActiveRow(), 1);
             EXPECT_EQ(Selected(), (std::set<int>{1}));
         }},
        {"UM_GOTO_RECORD past the end: nothing moves",
         [&] { return child->SendMessage(UM_GOTO_RECORD, 9, 0); },
         [&](LRESULT) {
             EXPECT_EQ(DetailRecordID(frame), 2);
             EXPECT_EQ(view->m_pListView->GetActiveRow(), 1);
         }},
        {"UM_SELECT_GROUP: the group tree chooses the group, whose records are shown",
         [&] { return child->SendMessage(UM_SELECT_GROUP, WPARAM(TextParam(kGroup))); },
         [&](LRESULT) {
             EXPECT_EQ(Tree()->GetCurrentGroup()->text(0), kGroup);
             EXPECT_EQ(RowIds(), (std::vector<long>{1, 3}));
             EXPECT_EQ(child->GetGroupHeaderView()->GetGroupCombo()->currentText(), kGroup);
         }},
        {"UM_SELECT_ALL_GROUPS: the root, every record",
         [&] { return child->SendMessage(UM_SELECT_ALL_GROUPS); },
         [&](LRESULT) {
             EXPECT_EQ(Tree()->GetCurrentGroup(), Tree()->GetRootItem());
             EXPECT_EQ(RowIds(), (std::vector<long>{1, 2, 3, 4}));
         }},
        {"UM_MOVE_RECORDS_TO_GROUP: the selected records move",
         [&] {
             Select({1, 3});
             return child->SendMessage(UM_MOVE_RECORDS_TO_GROUP, WPARAM(m_nGroupID));
         },
         [&](LRESULT lResult) {
             EXPECT_EQ(lResult, TRUE);
             for (long lID : {2L, 4L})
                 EXPECT_EQ(Stored(doc, lID).groupId, m_nGroupID) << "record " << lID;
         }},
        {"UM_RECORD_DELETED: the record's bookmarks go, counted",
         [&] { return child->SendMessage(UM_RECORD_DELETED, 4); },
         [&](LRESULT lResult) {
             EXPECT_EQ(lResult, 3);
             EXPECT_EQ(BookmarkCount(4), 0);
         }},
        {"UM_RECORD_DELETED without bookmarks: none",
         [&] { return child->SendMessage(UM_RECORD_DELETED, 4); }, [&](LRESULT lResult) { EXPECT_EQ(lResult, 0); }},
        {"UM_GET_SELECTED_RECORD_PATHS: whether records are selected",
         [&] {
             Select({0});
             return child->SendMessage(UM_GET_SELECTED_RECORD_PATHS, 1);
         },
         [&](LRESULT lResult) { EXPECT_EQ(ParamText(lResult), QStringLiteral("OK")); }},
        {"UM_IS_CATALOGUE_MODE: records are shown", [&] { return child->SendMessage(UM_IS_CATALOGUE_MODE); },
         [&](LRESULT lResult) { EXPECT_EQ(lResult, 1); }},
        {"UM_SET_PROGRESS_DIALOG: the run's dialog is the window's",
         [&] { return child->SendMessage(UM_SET_PROGRESS_DIALOG, reinterpret_cast<WPARAM>(&progress)); },
         [&](LRESULT) { EXPECT_EQ(child->m_pProgressDlg, &progress); }},
        {"UM_SET_VIEWER_MODE: the file viewer",
         [&] { return child->SendMessage(UM_SET_VIEWER_MODE, 0, VIEWER_MODE_FILES); },
         [&](LRESULT) { EXPECT_EQ(child->SendMessage(UM_IS_CATALOGUE_MODE), 0); }},
        {"UM_FOLDER_SELECTED: the file list lists the folder, the folder combo shows it",
         [&] {
             QFile file(QDir(strFolder).filePath(QStringLiteral("one.jpg")));
             file.open(QIODevice::WriteOnly);
             child->GetGroupView()->GetDriveView()->m_strCurrentFolder = strFolder;
             return child->SendMessage(UM_FOLDER_SELECTED, 0, TextParam(strFolder));
         },
         [&](LRESULT) {
             EXPECT_TRUE(cattest::WaitUntil([&] { return !view->IsFileViewListing(); }));
             // Files only: the recorder's folder is not listed.
             EXPECT_EQ(view->GetFileViewItemCount(), 1);
             EXPECT_EQ(ParamText(child->SendMessage(UM_GET_CURRENT_FOLDER)), strFolder);
         }},
    };
    for (const Forward& f : forwards) {
        SCOPED_TRACE(f.name);
        const LRESULT lResult = f.send();
        Settle();
        f.check(lResult);
    }
    child->m_pProgressDlg = nullptr;
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join(QLatin1Char('|')).toStdString();
}

TEST_F(HubTest, GroupChangesReachBothWindowsThroughTheMainWindow)
{
    OpenWithGroup(QStringLiteral("relays"), 2);
    ASSERT_EQ(child->SendMessage(UM_OPEN_DETAIL, 0, 0), 0);
    Settle();
    auto* pDetail = dynamic_cast<CDetailFrame*>(frame.m_pDetailFrame);
    ASSERT_NE(pDetail, nullptr);
    QComboBox* pDetailGroups = pDetail->GetDataView()->GetGeneralView()->GetGroupList();
    QComboBox* pHeaderGroups = child->GetGroupHeaderView()->GetGroupCombo();
    const QString strNew = QStringLiteral("Journeys");
    SendMessageTo(&frame, UM_GROUP_RENAMED, WPARAM(TextParam(strNew)), TextParam(kGroup));
    Settle();
    for (QComboBox* pCombo : {pDetailGroups, pHeaderGroups}) {
        EXPECT_GE(pCombo->findText(strNew), 0);
        EXPECT_LT(pCombo->findText(kGroup), 0);
    }
}

} // namespace
