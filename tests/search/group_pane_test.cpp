// The group pane on a real catalogue: the tree a damaged file gives, the
// filter a choice sends, the edits (new, rename, delete, move), records
// dropped on a group, the tabs, and what the user sees.

#include "catalog/group_tree_ctrl.h"
#include "catalog/group_view.h"
#include "catalog/new_group_dlg.h"
#include "data/group_store.h"
#include "data/search_filter.h"
#include "platform/cmd/cmd_target.h"
#include "res/command_ids.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/search/gui_fixture.h"
#include "tests/search/search_fixture.h"
#include "tests/support/gui_input.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace searchtest;

namespace {

// Puts the view into a recording frame on a real catalogue. Tests act through mouse events or the
// view's methods, then compare the tree, the table and the logs of the frame and the main window.
class GroupPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue is named after the running test, so each test works on a file of its own.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fixture.Open(QStringLiteral("pane_") + QString::fromLatin1(info->name()));
        // The main view's part of the frame: the chosen group's filter.
        frame.onGroupSelected = [this](const QString& filter) { SetGroupFilter(fixture.doc, filter); };
        pView = new CGroupView2(&frame);
        pView->setGeometry(0, 0, 240, 400);
        // The view joins the document before its first update, and the frame's callback is set
        // before the view exists, so no choice goes unanswered.
        fixture.doc.AddView(pView);
        pView->OnInitialUpdate();
        frame.show();
        Settle();
        pTree = pView->GetGroupTree();
    }
    void TearDown() override
    {
        // The view leaves the document first, so closing the catalogue no longer updates it.
        fixture.doc.RemoveView(pView);
        fixture.Close();
    }

    // The tree as text: "label(children ...)" per top-level item.
    QString Shape() const
    {
        // Calls itself through the captured reference, one call per level, so it suits the small
        // trees here and not the very long chain.
        std::function<QString(QTreeWidgetItem*)> node = [&](QTreeWidgetItem* pItem) {
            QString s = pItem->text(0);
            QStringList children;
            for (int i = 0; i < pItem->childCount(); ++i)
                children << node(pItem->child(i));
            return children.isEmpty() ? s : s + '(' + children.join(' ') + ')';
        };
        QStringList top;
        for (int i = 0; i < pTree->topLevelItemCount(); ++i)
            top << node(pTree->topLevelItem(i));
        return top.join(' ');
    }
    // The first item with this label at any depth, or null. Center() passes the result on
    // unchecked, so clicks and drags need a label that is in the tree.
    QTreeWidgetItem* Item(const QString& label) const
    {
        const QList<QTreeWidgetItem*> found = pTree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    // A little right of the item's left edge, on the label, in global coordinates. The item must
    // be visible: tests that aim at a sub-group expand the tree first.
    QPoint Center(const QString& label) const
    {
        const QRect rc = pTree->visualItemRect(Item(label));
        return pTree->viewport()->mapToGlobal(QPoint(rc.left() + 12, rc.center().y()));
    }
    void Click(const QString& label)
    {
        QWidget* pViewport = pTree->viewport();
        SendMouse(pViewport, QEvent::MouseButtonPress, Center(label), Qt::LeftButton, Qt::LeftButton);
        SendMouse(pViewport, QEvent::MouseButtonRelease, Center(label), Qt::LeftButton, Qt::NoButton);
        Settle();
    }
    // The first move covers 12 pixels, more than Qt's usual start distance of 10, so the drag has
    // begun before the mouse reaches the target.
    void Drag(const QString& from, const QString& to)
    {
        QWidget* pViewport = pTree->viewport();
        SendMouse(pViewport, QEvent::MouseButtonPress, Center(from), Qt::LeftButton, Qt::LeftButton);
        SendMouse(pViewport, QEvent::MouseMove, Center(from) + QPoint(0, 12), Qt::NoButton, Qt::LeftButton);
        SendMouse(pViewport, QEvent::MouseMove, Center(to), Qt::NoButton, Qt::LeftButton);
        SendMouse(pViewport, QEvent::MouseButtonRelease, Center(to), Qt::LeftButton, Qt::NoButton);
        Settle();
    }
    // Reads the table and not the tree, so a test can show that both changed. "0" is a top group,
    // "none" means there is no such row.
    QString ParentOf(const QString& name)
    {
        for (const GroupRow& row : CGroupStore(fixture.doc).ReadGroups()) {
            if (row.strName == name)
                return QString::number(row.nParentID);
        }
        return QStringLiteral("none");
    }
    // Runs on the document's own connection. A temporary trigger made here therefore also acts on
    // the writes of the pane, and is gone when that connection closes.
    void Exec(const char* sql)
    {
        ASSERT_EQ(sqlite3_exec(fixture.doc.m_pDatabase->Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Asks by way of the view's command routing, the way a menu would find out, and does not call
    // the tree directly.
    BOOL DeleteEnabled()
    {
        CTestCmdUI ui;
        ui.m_nID = ID_GROUP_DELETE;
        pView->OnCmdMsg(ID_GROUP_DELETE, CN_UPDATE_COMMAND_UI, &ui);
        return ui.m_bEnabled;
    }

    // Members go in reverse order, so the frame is destroyed before the document fixture its
    // callback refers to.
    RecordingMainWnd mainWnd;
    SearchDocTest fixture;
    RecordingFrame frame;
    CGroupView2* pView = nullptr;
    CGroupTreeCtrl* pTree = nullptr;
    const QString all = LoadResString(IDS_ALL_GROUPS);
};

TEST_F(GroupPaneTest, ADamagedFileShowsEveryGroupAndNoFilterIsSent)
{
    EXPECT_EQ(Shape(), all + "(Sea(Beach) Sky O'Brien)");
    // The rows are written to the closed file directly, then the catalogue is opened again.
    fixture.doc.CloseDatabase(FALSE);
    // 10 and 11 are each other's parent, and 12 names a parent 500 that does not exist. None of
    // them can be reached from the root, so they appear beside it: the loop is cut at Loop A with
    // Loop B below, and Orphan keeps its Kid.
    ExecuteOn(fixture.path, {"INSERT INTO \"Group\" (GID, GroupName, ParentID) VALUES"
                             " (10, 'Loop A', 11), (11, 'Loop B', 10), (12, 'Orphan', 500), (13, 'Kid', 12)"});
    ASSERT_TRUE(fixture.doc.OpenDatabaseFile(fixture.path));
    EXPECT_EQ(Shape(), all + "(Sea(Beach) Sky O'Brien) Loop A(Loop B) Orphan(Kid)");
    EXPECT_EQ(pTree->GetCurrentGroup(), pTree->GetRootItem());
    EXPECT_EQ(pTree->currentItem(), pTree->GetRootItem());
    // Opening a catalogue selects the root but sends nothing to the frame; only a choice does.
    EXPECT_TRUE(frame.log.filter("selected").isEmpty());
    EXPECT_FALSE(DeleteEnabled());

    // A stranded group is a group like any other.
    Click("Orphan");
    // The filter lists the group itself and then the groups below it.
    EXPECT_EQ(frame.log.last(), "selected Orphan: ( [GroupName] = 'Orphan' OR  [GroupName] = 'Kid')");
    EXPECT_TRUE(DeleteEnabled());

    fixture.doc.CloseDatabaseFile(nullptr);
    EXPECT_EQ(pTree->topLevelItemCount(), 0);
}

// Each group under the one made before it, far deeper than a call stack
// goes: the tree shows the whole chain and lets it go again.
TEST_F(GroupPaneTest, AVeryLongChainOfGroupsIsShownAndCleared)
{
    constexpr int kDepth = 200000;
    fixture.doc.CloseDatabase(FALSE);
    // Row i gets GID 1000 + i and the parent 999 + i, the GID of the row before: Deep 2 is 1002
    // under 1001. Deep 1 gets parent 0 and so hangs under the root.
    ExecuteOn(fixture.path, {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                            " INSERT INTO \"Group\" (GID, GroupName, ParentID) SELECT 1000 + i,"
                                            " 'Deep ' || i, CASE i WHEN 1 THEN 0 ELSE 999 + i END FROM n")
                                 .arg(kDepth)});
    ASSERT_TRUE(fixture.doc.OpenDatabaseFile(fixture.path));
    // Under the root after the groups of the file (Qt's own recursive
    // search would not reach the chain's end).
    QTreeWidgetItem* pRoot = pTree->GetRootItem();
    ASSERT_GT(pRoot->childCount(), 0);
    QTreeWidgetItem* pItem = pRoot->child(pRoot->childCount() - 1);
    EXPECT_EQ(pItem->text(0), QStringLiteral("Deep 1"));
    int nDepth = 1;
    // Walks down in a loop for the same reason. It stops at the first item without exactly one
    // child, so a break or a fork anywhere in the chain gives too small a count.
    for (; pItem->childCount() == 1; pItem = pItem->child(0))
        ++nDepth;
    EXPECT_EQ(nDepth, kDepth);
    EXPECT_EQ(pItem->text(0), QStringLiteral("Deep %1").arg(kDepth));

    // Taking the items away must not use a call per level either, or the stack would run out here.
    fixture.doc.CloseDatabaseFile(nullptr);
    EXPECT_EQ(pTree->topLevelItemCount(), 0);
}

TEST_F(GroupPaneTest, AChoiceSendsTheFilterOfTheGroupAndItsSubGroups)
{
    Click("Sea");
    EXPECT_EQ(frame.log.last(), "selected Sea: ( [GroupName] = 'Sea' OR  [GroupName] = 'Beach')");
    EXPECT_EQ(ShownIds(fixture.doc), (QList<long>{1, 2, 7, 8}));
    // The chosen group carries the drop highlight even when nothing is being dragged.
    EXPECT_EQ(pTree->GetDropHighlight(), Item("Sea"));
    Click("O'Brien");
    // The apostrophe is doubled inside the quoted name, or it would end the text in the filter too
    // early.
    EXPECT_EQ(frame.log.last(), "selected O'Brien: ( [GroupName] = 'O''Brien')");
    EXPECT_EQ(ShownIds(fixture.doc), (QList<long>{3}));
    // The root stands for every record.
    pView->SelectAllGroups();
    // An empty filter, not a list of all the names, so records without a group are shown too.
    EXPECT_EQ(frame.log.last(), "selected " + all + ": ");
    EXPECT_EQ(ShownIds(fixture.doc).size(), 8);
    // The group header's choice, by exact name.
    pView->SelectGroupByName("beach");
    // "beach" in small letters matches no group, so nothing new is logged and the last entry is
    // still the root's.
    EXPECT_EQ(frame.log.last(), "selected " + all + ": ");
    pView->SelectGroupByName("Beach");
    EXPECT_EQ(frame.log.last(), "selected Beach: ( [GroupName] = 'Beach')");
    EXPECT_EQ(pView->GetSelectedGroupName(), "Beach");
    // Two of the four records Sea showed; 1 and 8 drop out because the filter no longer names Sea.
    EXPECT_EQ(ShownIds(fixture.doc), (QList<long>{2, 7}));
}

TEST_F(GroupPaneTest, ANewGroupGoesUnderTheCurrentOneAndItsNameMustBeFree)
{
    Click("Sky");
    // The command below opens a modal dialog and returns only when it closes, so the steps have to
    // be prepared beforehand.
    std::vector<cattest::ModalDriver::Step> steps = {
        cattest::OnModal<CNewGroupDlg>([](CNewGroupDlg* pDlg) {
            EXPECT_EQ(pDlg->m_strPrompt, "\"Sky\"　の下に新規グループを作成します。");
            pDlg->GetNameEdit()->setText("SEA");
            // SEA differs from the existing Sea in case only and still counts as taken.
            pDlg->accept(); // refused: stays open
            pDlg->GetNameEdit()->setText("Sunsets");
            pDlg->accept();
        }),
    };
    cattest::ModalDriver driver(steps);
    pView->OnCmdMsg(ID_GROUP_NEW, CN_COMMAND, nullptr);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(fixture.ui.boxes, QStringList{"グループ名　\"SEA\"　は、すでに使われています。"});
    EXPECT_EQ(Shape(), all + "(Sea(Beach) Sky(Sunsets) O'Brien)");
    // 3 is the GID of Sky, the group chosen when the command was given.
    EXPECT_EQ(ParentOf("Sunsets"), "3");
    EXPECT_EQ(mainWnd.log, QStringList{"group added Sunsets under Sky"});
}

TEST_F(GroupPaneTest, ARenameKeepsNamesUniqueWhateverTheirCase)
{
    // The root's label cannot be edited.
    pTree->editItem(pTree->GetRootItem());
    EXPECT_EQ(pTree->viewport()->findChild<QLineEdit*>(), nullptr);

    // A second click on the chosen group edits its label in place; the new
    // name reaches the table and the main window.
    Click("Sky");
    Click("Sky");
    EXPECT_EQ(pTree->viewport()->findChild<QLineEdit*>(), nullptr) << "not before a double-click could come";
    ASSERT_TRUE(cattest::WaitUntil([&] { return pTree->viewport()->findChild<QLineEdit*>() != nullptr; }));
    auto* pEditor = pTree->viewport()->findChild<QLineEdit*>();
    pEditor->setText("Heaven");
    // Return ends the edit and commits the text, the same way a user would.
    QTest::keyClick(pEditor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Shape(), all + "(Sea(Beach) Heaven O'Brien)");
    EXPECT_EQ(ParentOf("Heaven"), "0");
    EXPECT_EQ(mainWnd.log, QStringList{"group renamed Sky to Heaven"});

    // The same name in other letters is taken.
    pTree->editItem(Item("Heaven"));
    // Even the group's own name in other letters is refused.
    pTree->OnEndLabelEdit(Item("Heaven"), "HEAVEN");
    EXPECT_EQ(fixture.ui.boxes, QStringList{"グループ名　\"HEAVEN\"　は、すでに使われています。"});
    pTree->OnEndLabelEdit(Item("Heaven"), "sea");
    EXPECT_EQ(Shape(), all + "(Sea(Beach) Heaven O'Brien)");
    // Still the one entry from the first rename: refused names are not reported to the main
    // window.
    EXPECT_EQ(mainWnd.log.size(), 1);

    // A write the file refuses changes neither the table nor the tree.
    Exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON \"Group\" BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Empties the recorder so the counts below belong to the failed write alone.
    fixture.ui.Clear();
    pTree->editItem(Item("Heaven"));
    pTree->OnEndLabelEdit(Item("Heaven"), "Paradise");
    EXPECT_EQ(fixture.ui.beeps.size(), 1u);
    ASSERT_EQ(fixture.ui.boxes.size(), 1);
    // The text raised by the trigger has to reach the user, not just a general failure message.
    EXPECT_TRUE(fixture.ui.boxes[0].contains("disk full"));
    EXPECT_EQ(Shape(), all + "(Sea(Beach) Heaven O'Brien)");
    EXPECT_EQ(ParentOf("Heaven"), "0");
}

TEST_F(GroupPaneTest, ADeletedGroupsSubGroupsMoveUp)
{
    Click("Sea");
    // Declining the question must leave the tree as it was.
    fixture.ui.answer = IDCANCEL;
    pTree->DeleteGroup();
    EXPECT_EQ(Shape(), all + "(Sea(Beach) Sky O'Brien)");
    fixture.ui.answer = IDOK;
    pTree->DeleteGroup();
    EXPECT_EQ(fixture.ui.boxes.last(), "グループ　\"Sea\"　を削除してもよろしいですか？");
    // Beach moves up to Sea's parent, here the root, and is placed after the groups already there.
    EXPECT_EQ(Shape(), all + "(Sky O'Brien Beach)");
    EXPECT_EQ(ParentOf("Beach"), "0");
    EXPECT_EQ(ParentOf("Sea"), "none");
    EXPECT_EQ(pTree->GetCurrentGroup(), pTree->GetRootItem());
    EXPECT_EQ(frame.log.last(), "selected " + all + ": ");
    // One entry for two calls: the declined deletion is not reported. The entry also names the
    // group that is current afterwards.
    EXPECT_EQ(mainWnd.log, QStringList{"group deleted Sea, now " + all});

    // A group whose row is gone from the table: its item goes, nothing is told.
    Click("Sky");
    // Removes the row without the tree knowing, so the item on screen no longer has a record
    // behind it.
    Exec("DELETE FROM \"Group\" WHERE GroupName = 'Sky'");
    pTree->DeleteGroup();
    EXPECT_EQ(Shape(), all + "(O'Brien Beach)");
    // Unlike after a real deletion, the choice does not go to the root here.
    EXPECT_EQ(pTree->currentItem(), nullptr);
    EXPECT_EQ(mainWnd.log.size(), 1);
}

TEST_F(GroupPaneTest, AGroupDraggedOntoAnotherMovesUnderIt)
{
    // Beach has no place on screen to drag to or from while Sea is closed.
    pTree->expandAll();
    // Onto its own sub-group or its parent: nothing moves, nothing is asked.
    Drag("Sea", "Beach");
    Drag("Beach", "Sea");
    EXPECT_TRUE(fixture.ui.boxes.isEmpty());
    EXPECT_EQ(Shape(), all + "(Sea(Beach) Sky O'Brien)");
    // A drop that moves nothing still has to end the drag, or later mouse moves would count as
    // part of it.
    EXPECT_FALSE(pTree->IsDraggingGroup());

    // The user declines, then agrees.
    fixture.ui.answer = IDCANCEL;
    Drag("Sky", "Beach");
    EXPECT_EQ(Shape(), all + "(Sea(Beach) Sky O'Brien)");
    fixture.ui.answer = IDOK;
    Drag("Sky", "Beach");
    EXPECT_EQ(fixture.ui.boxes.last(), "\"Sky\"　を　\"Beach\"　の下に移動してもよろしいですか？");
    EXPECT_EQ(Shape(), all + "(Sea(Beach(Sky)) O'Brien)");
    // 2 is the GID of Beach, so the table follows the tree.
    EXPECT_EQ(ParentOf("Sky"), "2");
    EXPECT_EQ(frame.log.last(), "selected Sky: ( [GroupName] = 'Sky')");
    // Onto the root: a top group again.
    Drag("Beach", all);
    // Beach takes Sky along, and like any group that arrives it is placed last.
    EXPECT_EQ(Shape(), all + "(Sea O'Brien Beach(Sky))");
    EXPECT_EQ(ParentOf("Beach"), "0");
}

TEST_F(GroupPaneTest, RecordsDroppedOnAGroupMoveThroughTheFrame)
{
    pTree->expandAll();
    Click("Sky");
    // Over a group: highlighted; dropped: asked, then moved.
    EXPECT_TRUE(pView->HighlightDropTarget(Center("Beach").x(), Center("Beach").y()));
    EXPECT_EQ(pTree->GetDropHighlight(), Item("Beach"));
    // 1 means that the records were moved. The view only asks and passes on the group's GID; the
    // frame does the moving.
    EXPECT_EQ(pView->DropRecords(Center("Beach").x(), Center("Beach").y()), 1);
    EXPECT_EQ(frame.log.mid(frame.log.size() - 2),
              (QStringList{"confirm 選択されたレコードをグループ　\"Beach\"　に移動してもよろしいですか？",
                           "move records to 2"}));
    // The highlight of the drop target is temporary: it returns to the chosen group.
    EXPECT_EQ(pTree->GetDropHighlight(), Item("Sky"));
    // The root takes records out of every group.
    pView->HighlightDropTarget(Center(all).x(), Center(all).y());
    EXPECT_EQ(pView->DropRecords(Center(all).x(), Center(all).y()), 1);
    // The root has no GID of its own and is passed on as 0.
    EXPECT_EQ(frame.log.last(), "move records to 0");
    // Declined, or failed in the frame: 0.
    frame.m_nConfirm = 0;
    pView->HighlightDropTarget(Center("Sea").x(), Center("Sea").y());
    EXPECT_EQ(pView->DropRecords(Center("Sea").x(), Center("Sea").y()), 0);
    frame.m_nConfirm = 1;
    // The user agrees this time, but the frame reports no move. The result is 0, as after a
    // refusal.
    frame.m_nMoved = 0;
    pView->HighlightDropTarget(Center("Sea").x(), Center("Sea").y());
    EXPECT_EQ(pView->DropRecords(Center("Sea").x(), Center("Sea").y()), 0);
    // Nowhere near a group.
    const int nBefore = int(frame.log.size());
    // Five pixels above the lower edge of the tree, far below its last item.
    const QPoint ptEmpty = pTree->viewport()->mapToGlobal(QPoint(5, pTree->viewport()->height() - 5));
    EXPECT_FALSE(pView->HighlightDropTarget(ptEmpty.x(), ptEmpty.y()));
    EXPECT_EQ(pTree->GetDropHighlight(), Item("Sky"));
    EXPECT_EQ(pView->DropRecords(ptEmpty.x(), ptEmpty.y()), 0);
    // Not even the question is asked when there is no group under the mouse.
    EXPECT_EQ(frame.log.size(), nBefore);
}

TEST_F(GroupPaneTest, TheTabsSwitchTheModeAndTheTreeAnswersOnlyWhileShown)
{
    QTabBar* pTab = pView->GetTabCtrl();
    ASSERT_EQ(pTab->count(), 2);
    pTab->setCurrentIndex(CGroupView2::kDriveTab);
    Settle();
    EXPECT_EQ(frame.log.last(), "viewer mode 1");
    EXPECT_FALSE(pTree->isVisible());
    EXPECT_FALSE(DeleteEnabled());
    // The drop is refused because the tree is hidden, whatever item would lie at that point.
    EXPECT_EQ(pView->DropRecords(Center("Sea").x(), Center("Sea").y()), 0);
    pView->ShowGroupTab();
    Settle();
    EXPECT_EQ(frame.log.last(), "viewer mode 0");
    EXPECT_TRUE(pTree->isVisible());
    QTest::mouseClick(pView->findChild<QToolButton*>(), Qt::LeftButton);
    EXPECT_EQ(frame.log.last(), "toggle pane 1");
}

TEST_F(GroupPaneTest, WhatTheUserSees)
{
    pTree->expandAll();
    Click("Beach");
    // The picture is not compared with anything; it is stored for a person to look at. The test
    // fails only if nothing could be drawn or saved, and since saving makes no folders, the target
    // folder has to exist.
    const QPixmap picture = pView->grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(testenv::BinaryDir() + "/tests/search/group_pane.png"));
}

} // namespace
