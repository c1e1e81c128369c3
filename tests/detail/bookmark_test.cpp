// Bookmarks: added for the shown record under the name the setting
// chooses, followed, deleted, and edited in the editor (renamed, reordered,
// hidden, deleted); the rows and each record's bookmark flag round-trip in
// table Bookmark, renumbering is all or nothing, and the set's filter is
// back on every way out.

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/rebar_ctrl.h"
#include "app/settings/settings_globals.h"
#include "data/bookmark_set.h"
#include "data/field_items.h"
#include "detail/bookmark_edit_dlg.h"
#include "detail/bookmark_name.h"
#include "detail/detail_toolbar_view.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/detail/detail_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QtTest/QTest>

using namespace detailtest;

namespace {

struct Row {
    long recId;
    QString name;
    long sequence;
    bool show;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << "{" << r.recId << ", " << r.name.toStdString() << ", " << r.sequence << ", " << r.show << "}";
}

class BookmarkTest : public DetailTest {
protected:
    void OpenThree()
    {
        std::vector<Record> records(3);
        for (int i = 0; i < 3; ++i) {
            records[size_t(i)].path = PicturePath(QStringLiteral("b%1.png").arg(i), 20, 20);
            records[size_t(i)].title = QStringLiteral("Title %1").arg(i);
            records[size_t(i)].num1 = 100 + i;
        }
        OpenCatalog(records);
        ASSERT_TRUE(Open(0));
    }
    // Bookmark in list order.
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        CBookmarkSet set(hub->Doc()->m_pDatabase.get());
        set.m_strSort = QStringLiteral("[Sequence]");
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            rows.push_back(Row{set.m_RecID, set.m_Name, set.m_Sequence, set.m_IsShow != FALSE});
        set.Close();
        return rows;
    }
    QStringList ComboTexts()
    {
        QStringList texts;
        QComboBox* pCombo = ToolBar()->GetBookmarkCombo();
        for (int i = 0; i < pCombo->count(); ++i)
            texts << pCombo->itemText(i);
        return texts;
    }
    CDetailToolBarView* ToolBar() { return Detail()->GetToolBarView(); }
    // Adds a bookmark for each row in turn (the last one ends up first).
    void AddForRows(std::initializer_list<int> rows)
    {
        for (int nRow : rows) {
            ASSERT_TRUE(Open(nRow));
            Run(ID_BOOKMARK_ADD);
        }
    }
    // Runs the editor; act works on it while it is up.
    void Edit(const std::function<void(CBookmarkEditDlg*)>& act)
    {
        QTimer::singleShot(0, [act] {
            auto* pDlg = dynamic_cast<CBookmarkEditDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(pDlg, nullptr);
            act(pDlg);
        });
        Run(ID_BOOKMARK_EDIT);
    }
};

TEST_F(BookmarkTest, TheNameComesFromTheChosenField)
{
    OpenThree();
    const DetailRecord& r = Detail()->GetRecord();
    struct Case {
        int nItem;
        QString expected;
    };
    const Case cases[] = {
        {ITEM_ORIGINAL_NAME, QStringLiteral("b0.png")},
        {ITEM_TITLE, QStringLiteral("Title 0")},
        {ITEM_ORIGINAL_PATH, r.OriginalPath},
        {ITEM_NUM_FIELD1, QStringLiteral("100")},
        {ITEM_FILE_SIZE, QStringLiteral("b0.png")}, // not a name field: the file name
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultBookmarkName(r, c.nItem), c.expected) << c.nItem;

    g_nDefaultBookmark = ITEM_TITLE;
    Run(ID_BOOKMARK_ADD);
    EXPECT_EQ(Rows(), (std::vector<Row>{{1, QStringLiteral("Title 0"), 0, true}}));
    EXPECT_EQ(ComboTexts(), QStringList{QStringLiteral("Title 0")});
}

TEST_F(BookmarkTest, AddingPutsTheNewOneFirstAndFlagsItsRecordOnce)
{
    OpenThree();
    AddForRows({0, 1, 0});
    EXPECT_EQ(Rows(), (std::vector<Row>{{1, QStringLiteral("b0.png"), 0, true},
                                        {2, QStringLiteral("b1.png"), 1, true},
                                        {1, QStringLiteral("b0.png"), 2, true}}));
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 1).reserved3, 1);
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 2).reserved3, 1);
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 3).reserved3, 0);
    EXPECT_EQ(ToolBar()->GetBookmarkCombo()->currentIndex(), 0);
}

TEST_F(BookmarkTest, AHandEditedListWithNegativePlacesStillNamesTheNewBookmark)
{
    std::vector<Record> records(2);
    for (int i = 0; i < 2; ++i)
        records[size_t(i)].path = PicturePath(QStringLiteral("h%1.png").arg(i), 20, 20);
    const QString path = WriteCatalog(records);
    {
        // Places below 0, as a hand-edited catalogue may hold.
        CDaoDatabase db;
        db.Open(path, TRUE);
        db.ExecuteSQL(QStringLiteral("INSERT INTO [Bookmark] ([RecID], [Name], [Sequence], [IsShow]) "
                                     "VALUES (1, 'hand', -5, TRUE)"));
        db.Close();
    }
    OpenCatalogFile(path);
    ASSERT_TRUE(Open(1));
    Run(ID_BOOKMARK_ADD);
    QComboBox* pCombo = ToolBar()->GetBookmarkCombo();
    ASSERT_EQ(pCombo->currentIndex(), 0);
    EXPECT_EQ(pCombo->itemText(0), QStringLiteral("h1.png"));
    EXPECT_EQ(ToolBar()->GetBookmarkRecordID(ToolBar()->GetSelectedBookmarkID()), 2);
    // Deleting the entry just added deletes its own row, not the other.
    Run(ID_BOOKMARK_DELETE);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().name, QStringLiteral("hand"));
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 2).reserved3, 0);
}

TEST_F(BookmarkTest, FollowingABookmarkMovesTheWindowThroughTheCatalogue)
{
    OpenThree();
    AddForRows({1});
    ASSERT_TRUE(Open(2));
    hub->gotoRows.clear();
    Run(ID_BOOKMARK_GOTO);
    EXPECT_EQ(hub->gotoRows, (std::vector<int>{1}));
    EXPECT_EQ(Detail()->GetRecord().ID, 2);
    // The record already shown: nothing is asked.
    Run(ID_BOOKMARK_GOTO);
    EXPECT_EQ(hub->gotoRows, (std::vector<int>{1}));

    // Outside the current result: beep and the message.
    ASSERT_TRUE(Open(2));
    hub->Doc()->m_strSearchFilter = QStringLiteral("[ID] = 3");
    hub->Doc()->Requery(TRUE);
    Settle();
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->m_nCurrentRow, 0);
    ui.Clear();
    Run(ID_BOOKMARK_GOTO);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes.first(), LoadResString(IDS_BOOKMARK_NOT_IN_RESULT));
    EXPECT_FALSE(ui.beeps.empty());
}

TEST_F(BookmarkTest, DeletingClosesTheGapAndClearsTheFlagWithTheLastOne)
{
    OpenThree();
    AddForRows({0, 1, 2}); // list: 3, 2, 1
    // The middle one.
    ToolBar()->GetBookmarkCombo()->setCurrentIndex(1);
    Run(ID_BOOKMARK_DELETE);
    EXPECT_EQ(Rows(), (std::vector<Row>{{3, QStringLiteral("b2.png"), 0, true}, {1, QStringLiteral("b0.png"), 1, true}}));
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 2).reserved3, 0);
    EXPECT_EQ(ComboTexts(), (QStringList{QStringLiteral("b2.png"), QStringLiteral("b0.png")}));
    EXPECT_EQ(ToolBar()->GetBookmarkCombo()->currentIndex(), 0);
    // Down to none.
    Run(ID_BOOKMARK_DELETE);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(ComboTexts().size(), 1);
    Run(ID_BOOKMARK_DELETE);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 1).reserved3, 0);
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 3).reserved3, 0);
}

TEST_F(BookmarkTest, TheEditorRenamesReordersHidesAndDeletesOnOk)
{
    OpenThree();
    AddForRows({0, 1, 2}); // list: 3, 2, 1
    ToolBar()->GetBookmarkCombo()->setCurrentIndex(0);
    Edit([](CBookmarkEditDlg* pDlg) {
        QListWidget* pList = pDlg->GetList();
        ASSERT_EQ(pList->count(), 3);
        // The bookmark chosen in the toolbar is selected, its name editable.
        EXPECT_EQ(pList->currentRow(), 0);
        EXPECT_FALSE(pDlg->GetNameEdit()->isReadOnly());
        // As typed: the edit reports it as the user's.
        pDlg->GetNameEdit()->setText(QStringLiteral("三番目"));
        emit pDlg->GetNameEdit()->textEdited(QStringLiteral("三番目"));
        // Down one place, then hide the one now first.
        pDlg->MoveSelectedDown();
        pList->item(0)->setCheckState(Qt::Unchecked);
        // Delete the last one.
        pList->clearSelection();
        pList->item(2)->setSelected(true);
        pDlg->DeleteSelectedBookmarks();
        pDlg->accept();
    });
    EXPECT_EQ(Rows(), (std::vector<Row>{{2, QStringLiteral("b1.png"), 0, false},
                                        {3, QStringLiteral("三番目"), 1, true}}));
    // Record 1 lost its only bookmark.
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 1).reserved3, 0);
    // The toolbar lists the shown ones only.
    EXPECT_EQ(ComboTexts(), QStringList{QStringLiteral("三番目")});
}

TEST_F(BookmarkTest, EscapeWritesNothingButTheListForgetsWhatWasDeleted)
{
    OpenThree();
    AddForRows({0, 1});
    Edit([](CBookmarkEditDlg* pDlg) {
        QListWidget* pList = pDlg->GetList();
        pList->setCurrentRow(0);
        pDlg->GetNameEdit()->end(false);
        QTest::keyClicks(pDlg->GetNameEdit(), QStringLiteral(" renamed"));
        pList->clearSelection();
        pList->item(1)->setSelected(true);
        pDlg->DeleteSelectedBookmarks();
        pDlg->reject();
    });
    EXPECT_EQ(Rows(), (std::vector<Row>{{2, QStringLiteral("b1.png"), 0, true}}));
    EXPECT_EQ(ComboTexts(), QStringList{QStringLiteral("b1.png")});
}

TEST_F(BookmarkTest, EditorCommandsWithoutTheRightSelectionBeep)
{
    OpenThree();
    AddForRows({0, 1});
    Edit([this](CBookmarkEditDlg* pDlg) {
        pDlg->GetList()->clearSelection();
        ui.Clear();
        pDlg->DeleteSelectedBookmarks();
        pDlg->MoveSelectedUp();
        pDlg->GetList()->setCurrentRow(0);
        pDlg->MoveSelectedUp();   // the first cannot go up
        pDlg->GetList()->setCurrentRow(1);
        pDlg->MoveSelectedDown(); // the last cannot go down
        EXPECT_EQ(ui.beeps.size(), 4u);
        pDlg->reject();
    });
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(BookmarkTest, RenumberingIsAllOrNothing)
{
    OpenThree();
    AddForRows({0, 1});
    const std::vector<Row> before = Rows();
    // The engine refuses to move the second bookmark down.
    hub->Doc()->m_pDatabase->ExecuteSQL(QStringLiteral(
        "CREATE TRIGGER refuse_renumber BEFORE UPDATE OF \"Sequence\" ON \"Bookmark\" "
        "WHEN NEW.\"Sequence\" = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui.Clear();
    Run(ID_BOOKMARK_ADD);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(ComboTexts().size(), 2);
}

TEST_F(BookmarkTest, TheEditorsOkWritesEveryEntryOrNone)
{
    OpenThree();
    AddForRows({0, 1, 2}); // list: 3, 2, 1
    const std::vector<Row> before = Rows();
    const QStringList comboBefore = ComboTexts();
    CDaoDatabase& db = *hub->Doc()->m_pDatabase;
    // Renames the first entry, moves it down and hides the last one: OK
    // writes the entries 2, 3 (renamed), 1 (hidden) in this order.
    const auto edit = [](CBookmarkEditDlg* pDlg) {
        QListWidget* pList = pDlg->GetList();
        pList->setCurrentRow(0);
        pDlg->GetNameEdit()->setText(QStringLiteral("改名"));
        emit pDlg->GetNameEdit()->textEdited(QStringLiteral("改名"));
        pDlg->MoveSelectedDown();
        pList->item(2)->setCheckState(Qt::Unchecked);
        pDlg->accept();
    };
    // The engine refuses one of the writes: none of them stays.
    const struct Case {
        const char* name;
        const char* when;
    } cases[] = {
        {"the first write", "OLD.\"Sequence\" = 1 AND NEW.\"Sequence\" = 0"},
        {"the rename, after one row is written", "NEW.\"Name\" = '改名'"},
        {"the last write, after two rows are written", "NOT NEW.\"IsShow\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.ExecuteSQL(QStringLiteral("CREATE TRIGGER refuse_edit BEFORE UPDATE ON \"Bookmark\" WHEN %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(QString::fromUtf8(c.when)));
        ui.Clear();
        Edit(edit);
        db.ExecuteSQL(QStringLiteral("DROP TRIGGER refuse_edit"));
        // The user is told, and the list shows what is stored.
        EXPECT_EQ(ui.boxes.size(), 1);
        EXPECT_FALSE(ui.beeps.empty());
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(ComboTexts(), comboBefore);
    }

    // A deletion is made when the user deletes; an OK that fails afterwards
    // leaves the rest as they were.
    db.ExecuteSQL(QStringLiteral("CREATE TRIGGER refuse_edit BEFORE UPDATE ON \"Bookmark\" "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui.Clear();
    Edit([](CBookmarkEditDlg* pDlg) {
        QListWidget* pList = pDlg->GetList();
        pList->setCurrentRow(1);
        pDlg->DeleteSelectedBookmarks();
        pList->setCurrentRow(0);
        pDlg->MoveSelectedDown();
        pDlg->accept();
    });
    db.ExecuteSQL(QStringLiteral("DROP TRIGGER refuse_edit"));
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{3, QStringLiteral("b2.png"), 0, true}, {1, QStringLiteral("b0.png"), 2, true}}));
    EXPECT_EQ(ReadMainRow(*hub->Doc(), 2).reserved3, 0);
    EXPECT_EQ(ComboTexts(), (QStringList{QStringLiteral("b2.png"), QStringLiteral("b0.png")}));

    // Nothing is left half-done: the next OK writes, and closes the gap.
    ui.Clear();
    Edit([](CBookmarkEditDlg* pDlg) {
        QListWidget* pList = pDlg->GetList();
        ASSERT_EQ(pList->count(), 2);
        pList->setCurrentRow(0);
        pDlg->GetNameEdit()->setText(QStringLiteral("改名"));
        emit pDlg->GetNameEdit()->textEdited(QStringLiteral("改名"));
        pDlg->MoveSelectedDown();
        pDlg->accept();
    });
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(Rows(), (std::vector<Row>{{1, QStringLiteral("b0.png"), 0, true}, {3, QStringLiteral("改名"), 1, true}}));
    EXPECT_EQ(ComboTexts(), (QStringList{QStringLiteral("b0.png"), QStringLiteral("改名")}));
}

TEST_F(BookmarkTest, AHiddenBookmarkStaysInTheEditorUncheckedAndOutOfTheList)
{
    OpenThree();
    AddForRows({0, 1}); // list: 2, 1
    Edit([](CBookmarkEditDlg* pDlg) {
        pDlg->GetList()->item(1)->setCheckState(Qt::Unchecked);
        pDlg->accept();
    });
    // Whenever the list is filled: after the editor, after an add, in a new
    // window.
    const QStringList shown{QStringLiteral("b2.png"), QStringLiteral("b1.png")};
    ASSERT_TRUE(Open(2));
    Run(ID_BOOKMARK_ADD);
    EXPECT_EQ(ComboTexts(), shown);
    Run(ID_DETAIL_CLOSE);
    ASSERT_TRUE(Open(0));
    EXPECT_EQ(ComboTexts(), shown);
    ToolBar()->GetBookmarkCombo()->setCurrentIndex(1);
    Edit([](CBookmarkEditDlg* pDlg) {
        QListWidget* pList = pDlg->GetList();
        ASSERT_EQ(pList->count(), 3);
        const std::pair<QString, Qt::CheckState> expected[] = {
            {QStringLiteral("b2.png"), Qt::Checked}, {QStringLiteral("b1.png"), Qt::Checked},
            {QStringLiteral("b0.png"), Qt::Unchecked}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pList->item(i)->text(), expected[i].first) << i;
            EXPECT_EQ(pList->item(i)->checkState(), expected[i].second) << i;
        }
        // The entry chosen in the toolbar's list is the one selected.
        EXPECT_EQ(pList->currentRow(), 1);
        EXPECT_EQ(pDlg->GetNameEdit()->text(), QStringLiteral("b1.png"));
        pDlg->reject();
    });
    EXPECT_EQ(Rows(), (std::vector<Row>{{3, QStringLiteral("b2.png"), 0, true},
                                        {2, QStringLiteral("b1.png"), 1, true},
                                        {1, QStringLiteral("b0.png"), 2, false}}));
}

TEST_F(BookmarkTest, ADeletedRecordTakesItsBookmarksAndTheFilterIsBackEvenOnFailure)
{
    OpenThree();
    AddForRows({0, 1, 0}); // list: 1, 2, 1
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(SendMessageTo(&frame, UM_RECORD_DELETED, 1, 0), 2);
    EXPECT_EQ(Rows(), (std::vector<Row>{{2, QStringLiteral("b1.png"), 1, true}}));
    EXPECT_EQ(ComboTexts(), QStringList{QStringLiteral("b1.png")});
    EXPECT_TRUE(hub->Doc()->m_bookmarkSet.m_strFilter.isEmpty());

    hub->Doc()->m_pDatabase->ExecuteSQL(QStringLiteral(
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON \"Bookmark\" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui.Clear();
    EXPECT_EQ(SendMessageTo(&frame, UM_RECORD_DELETED, 2, 0), 0);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(hub->Doc()->m_bookmarkSet.m_strFilter.isEmpty());
    EXPECT_EQ(hub->Doc()->m_bookmarkSet.GetRecordCount(), 1);
    EXPECT_EQ(ComboTexts(), QStringList{QStringLiteral("b1.png")});
}

TEST_F(BookmarkTest, TheBandShowsEveryBookmarkButtonBesideTheList)
{
    OpenThree();
    Settle();
    CDetailFrame* pDetail = Detail();
    CDetailToolBarView* pView = ToolBar();
    CCmdUIToolBarCtrl* pBar = pView->GetBookmarkBar();
    const QComboBox* pCombo = pView->GetBookmarkCombo();
    // Where a widget lies in the toolbar pane.
    const auto inView = [pView](const QWidget* pWidget) {
        return QRect(pWidget->mapTo(pView, QPoint(0, 0)), pWidget->size());
    };
    const struct Case {
        const char* name;
        int cx;   // 0: as the window opens
    } cases[] = {{"as the window opens", 0}, {"the screenshots' width", 900}, {"a wide window", 1400}};
    std::vector<int> listWidths;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cx > 0)
            pDetail->resize(c.cx, pDetail->height());
        Settle();
        // What of the band's child the pane shows.
        const QRect rcShown = inView(pBar->parentWidget()) & inView(pView->GetReBar()) & pView->rect();
        const QRect rcList = inView(pCombo);
        ASSERT_TRUE(pCombo->isVisible());
        listWidths.push_back(rcList.width());
        // The list lies over its room, not under it.
        QWidget* pWindow = pCombo->window();
        const QWidget* pOnTop = pWindow->childAt(pWindow->mapFromGlobal(pView->mapToGlobal(rcList.center())));
        EXPECT_TRUE(pOnTop == pCombo || pCombo->isAncestorOf(pOnTop));
        for (UINT nID : {ID_BOOKMARK_ADD, ID_BOOKMARK_GOTO, ID_BOOKMARK_EDIT, ID_BOOKMARK_DELETE}) {
            SCOPED_TRACE(nID);
            const int nIndex = pBar->CommandToIndex(nID);
            QWidget* pButton = pBar->GetButtonWidget(nIndex);
            ASSERT_NE(pButton, nullptr);
            ASSERT_TRUE(pButton->isVisible());
            const QRect rc = inView(pButton);
            EXPECT_TRUE(rcShown.contains(rc)) << rc.x() << "+" << rc.width() << " past " << rcShown.right();
            EXPECT_FALSE(rc.intersects(rcList)) << rc.x() << " under the list ending at " << rcList.right();
            // Nothing lies over the button where the user clicks it.
            EXPECT_EQ(pWindow->childAt(pWindow->mapFromGlobal(pView->mapToGlobal(rc.center()))), pButton);
            if (nID == ID_BOOKMARK_ADD)
                EXPECT_LT(rc.right(), rcList.left());
            if (nID == ID_BOOKMARK_GOTO)
                EXPECT_GT(rc.left(), rcList.right());
        }
    }
    // Only a narrow band takes width from the list.
    EXPECT_LE(listWidths[0], listWidths[1]);
    EXPECT_EQ(listWidths[1], listWidths[2]);
}

} // namespace

