// The record commands on the shared selection, in a real catalogue window
// over real catalogue files: select all, delete (with the bookmarks of the
// deleted records, and a failure part-way), move to a group, the thumbnail
// column, sounds for the player, the selected paths, and relinking.

#include "tests/catalog/main_view_fixture.h"

#include "app/settings/settings_globals.h"
#include "catalog/child_frame.h"
#include "catalog/group_tree_ctrl.h"
#include "catalog/group_view.h"
#include "data/field_items.h"
#include "data/main_set.h"
#include "fileview/launch/launch_arguments.h"
#include "platform/msg/message_params.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/data/catalog_fixture.h"
#include "tests/support/test_env.h"
#include "tools/folder_picker.h"
#include "views/lst_view.h"

#include <QFileDialog>
#include <QImage>
#include <QTreeWidget>

using namespace mvtest;

namespace {

// Gives the ids that should be left, in ascending order, which is the order the tests expect from
// RowIds(). IdsWithout(10, {3, 6, 7}) yields 1, 2, 4, 5, 8, 9, 10, and an empty set yields every
// id from 1 to nRecords.
std::vector<long> IdsWithout(int nRecords, const std::set<long>& gone)
{
    std::vector<long> ids;
    for (long id = 1; id <= nRecords; ++id)
        if (!gone.count(id))
            ids.push_back(id);
    return ids;
}

// ---- Select all and the thumbnail column.

TEST_F(MainViewTest, SelectAllMarksEveryRowAndShowsTheTop)
{
    Open(WriteCatalog(QStringLiteral("selectall"), Pictures(60)));
    CLstView* pList = view->m_pListView;
    // Scrolls away from the top first. The assertion that follows proves the list really moved; in
    // a window tall enough for all 60 rows the later check for position 0 would prove nothing.
    pList->EnsureRowVisible(55);
    ASSERT_GT(pList->GetScrollPosition().y(), 0);
    EXPECT_TRUE(child->ExecuteCommand(ID_RECORD_SELECT_ALL));
    Settle();
    EXPECT_EQ(Selected().size(), 60u);
    EXPECT_EQ(pList->GetScrollPosition().y(), 0);
    EXPECT_EQ(pList->GetActiveRow(), 0);
}

TEST_F(MainViewTest, ThumbnailCommandsTurnTheListsColumnOffAndOn)
{
    Open(WriteCatalog(QStringLiteral("thumbcolumn"), Pictures(4)));
    CColumnHeaderBar& header = view->m_pListView->GetHeader();
    // The column has to be on at the start, or the first command would have nothing to turn off.
    ASSERT_TRUE(header.m_bThumbColumn);
    EXPECT_TRUE(child->ExecuteCommand(ID_VIEW_NO_THUMBNAILS));
    EXPECT_FALSE(header.m_bThumbColumn);
    EXPECT_TRUE(child->ExecuteCommand(ID_VIEW_THUMBNAILS));
    EXPECT_TRUE(header.m_bThumbColumn);
}

// ---- Deleting.

// Records 1..10 in rows 0..9; records 3, 4, 6 and 7 have bookmarks.
class DeleteTest : public MainViewTest {
protected:
    // Used both to write the catalogue and to work out the expected ids, so the two stay in step
    // when the number changes.
    static constexpr int kRecords = 10;
    QString MakeCatalog(const QString& name)
    {
        const QString path = WriteCatalog(name, Pictures(kRecords));
        // Two bookmarks each. Record 4 is in the list although the delete tests leave it alone:
        // its count shows whether a delete touches bookmarks of other records.
        for (long id : {3L, 4L, 6L, 7L})
            AddBookmarks(path, id, 2);
        return path;
    }
};

TEST_F(DeleteTest, DeletingRows2_5_6RemovesExactlyThoseRecordsAndTheirBookmarks)
{
    for (const bool bDetailOpen : {false, true}) {
        SCOPED_TRACE(bDetailOpen ? "detail window open" : "no detail window");
        // Each pass needs a window of its own, so the one from the pass before is closed first.
        // child serves as the sign that a window is open and is cleared before the next Open.
        if (child) {
            TearDown();
            child = nullptr;
        }
        Open(MakeCatalog(bDetailOpen ? QStringLiteral("delete-detail") : QStringLiteral("delete")));
        if (bDetailOpen) {
            // On a record that stays: the window drops the bookmarks.
            ASSERT_TRUE(view->OpenDetail(0));
            Settle();
        }
        // A row holds the record with the id one higher, so these are records 3, 6 and 7. The gap
        // matters: once record 3 has gone, row 5 of the shortened list would be record 7, so a
        // delete that took row numbers from a shifting list would miss record 6.
        Select({2, 5, 6});
        ui.Clear();
        ui.answer = IDOK;
        EXPECT_TRUE(child->ExecuteCommand(ID_RECORD_DELETE));
        Settle();
        // Comparing the whole list also proves that no second box came up. The number in the text
        // is the size of the selection.
        EXPECT_EQ(ui.boxes, QStringList{QString::fromUtf8("3　件のレコードを削除してもよろしいですか？")});
        EXPECT_EQ(RowIds(), IdsWithout(kRecords, {3, 6, 7}));
        for (long id : {3L, 6L, 7L})
            EXPECT_EQ(BookmarkCount(id), 0) << "record " << id;
        // Record 4 has bookmarks but was not selected, so both must survive.
        EXPECT_EQ(BookmarkCount(4), 2);
        EXPECT_TRUE(ui.beeps.empty());
        EXPECT_TRUE(Selected().empty());
        // The detail window was opened on row 0, record 1, and must still show it after the rows
        // below have gone.
        if (bDetailOpen)
            EXPECT_EQ(long(SendMessageTo(frame.m_pDetailFrame, UM_GET_DETAIL_RECORD_ID)), 1);
    }
}

TEST_F(DeleteTest, NothingSelectedOrCancelDeletesNothing)
{
    Open(MakeCatalog(QStringLiteral("delete-none")));
    // With no selection the command still counts as handled, but a warning with a beep takes the
    // place of the question.
    Select({});
    ui.Clear();
    EXPECT_TRUE(child->ExecuteCommand(ID_RECORD_DELETE));
    EXPECT_EQ(ui.boxes, QStringList{LoadResString(IDS_NO_RECORDS_TO_DELETE)});
    EXPECT_EQ(ui.boxTypes, std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(ui.beeps.size(), 1u);

    // Here the question does come up and is refused. Rows and selection must both stay, so that
    // the user can go on with the same records.
    Select({1, 4});
    ui.Clear();
    ui.answer = IDCANCEL;
    EXPECT_TRUE(child->ExecuteCommand(ID_RECORD_DELETE));
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(RowIds(), IdsWithout(kRecords, {}));
    EXPECT_EQ(Selected(), (std::set<int>{1, 4}));
}

TEST_F(DeleteTest, AFailurePartWayLeavesTheSelectionOnTheRecordsNotDeleted)
{
    struct Case {
        const char* name;
        long nLocked;             // the record the engine refuses to delete
        std::set<long> gone;      // records deleted
        // Kept as record ids and not as rows, because rows shift when a record goes. With record 3
        // deleted, records 6 and 7 stand in rows 4 and 5 where they were in rows 5 and 6.
        std::set<long> selected;  // records selected afterwards
    } const cases[] = {
        // Row 2 goes; the walk stops at row 5: the result is read again and
        // rows 5 and 6's records stay selected where they now stand.
        {"second record refused", 6, {3}, {6, 7}},
        // Nothing went: the result and the selection are as they were.
        {"first record refused", 3, {}, {3, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (child) {
            TearDown();
            child = nullptr;
        }
        const QString path = MakeCatalog(QStringLiteral("delete-fail-%1").arg(c.nLocked));
        // The trigger makes the database itself refuse one record: RAISE(ABORT) stops the DELETE
        // statement and reports the given text. arg() fills both places marked %1, so nLocked 6
        // gives "record 6 is locked". It is stored before the window opens the catalogue.
        ExecuteOn(path, QStringLiteral("CREATE TRIGGER keep_one BEFORE DELETE ON Main WHEN OLD.ID = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'record %1 is locked'); END")
                            .arg(c.nLocked));
        Open(path);
        Select({2, 5, 6});
        ui.Clear();
        ui.answer = IDOK;
        child->ExecuteCommand(ID_RECORD_DELETE);
        Settle();
        // Read after Settle(), so that the ids and the selected rows used further down belong to
        // the same state of the list.
        const std::vector<long> ids = RowIds();
        EXPECT_EQ(ids, IdsWithout(kRecords, c.gone));
        // The question, then the engine's own text once.
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_TRUE(ui.boxes[1].contains(QStringLiteral("locked"))) << ui.boxes[1].toStdString();
        EXPECT_EQ(ui.beeps.size(), 1u);
        std::set<long> selected;
        // Turns the selected rows back into record ids. at() throws for a row past the end of the
        // result, so a stale selection ends the test instead of reading beyond the vector.
        for (int nRow : Selected())
            selected.insert(ids.at(size_t(nRow)));
        EXPECT_EQ(selected, c.selected);
        // A record and its bookmarks go together or stay together. With record 6 refused, 3 has
        // none left, while 6 and 7, which the walk stopped at or never reached, keep their two.
        for (long id : {3L, 6L, 7L})
            EXPECT_EQ(BookmarkCount(id), c.gone.count(id) ? 0 : 2) << "record " << id;
    }
}

// ---- Moving to a group.

TEST_F(MainViewTest, SelectedRecordsMoveToAGroupAndBackToTheRoot)
{
    const QString path = WriteCatalog(QStringLiteral("move"), Pictures(6));
    CDaoDatabase db;
    db.Open(path, TRUE);
    // The group is written over a separate connection, which is closed before the window opens the
    // same file. gid is the id the records should carry after the move.
    const long gid = fixture::AddGroup(db, QStringLiteral("Holidays"));
    db.Close();
    Open(path);

    Select({1, 3});
    // Rows 1 and 3 are records 2 and 4. The other four must keep group 0, which stands for the
    // root.
    EXPECT_EQ(child->SendMessage(UM_MOVE_RECORDS_TO_GROUP, WPARAM(gid)), TRUE);
    for (long id = 1; id <= 6; ++id)
        EXPECT_EQ(Stored(doc, id).groupId, id == 2 || id == 4 ? gid : 0) << "record " << id;
    // The result was read again.
    EXPECT_TRUE(Selected().empty());

    // The move cleared the selection, so the row is chosen again. Moving record 2 alone shows that
    // going back to the root leaves record 4 in its group.
    Select({1});
    EXPECT_EQ(child->SendMessage(UM_MOVE_RECORDS_TO_GROUP, 0), TRUE);
    EXPECT_EQ(Stored(doc, 2).groupId, 0);
    EXPECT_EQ(Stored(doc, 4).groupId, gid);
}

// ---- Sounds for the player.

TEST_F(MainViewTest, SoundRecordsGoToThePlayersListOnceWhileDuplicatesAreChecked)
{
    // The first value of a Rec is the type, 2 for a sound and 1 for a picture; the last two are
    // length and size. Expected length texts are "? Sec" for -1, "1 Sec" for 400 and "2 Sec" for
    // 2500, so a sound under one second still shows as 1.
    std::vector<Rec> records(5);
    records[0] = {2, QStringLiteral("/sounds/unmeasured.wav"), QStringLiteral("a"), 0, -1, 1234};
    records[1] = {2, QStringLiteral("/sounds/short.WAV"), QStringLiteral("b"), 0, 400, 88};
    records[2] = {1, QStringLiteral("/pictures/x.jpg")};
    records[3] = {2, QStringLiteral("/sounds/tune.mid"), QStringLiteral("c"), 0, 2500, 5000};
    records[4] = {2, QStringLiteral("/sounds/not selected.wav"), QStringLiteral("d"), 0, 9000, 1};
    Open(WriteCatalog(QStringLiteral("sounds"), records));
    QTreeWidget list;
    // The columns are file name, full path, size, length and extension, the last in the letter
    // case of the file name.
    list.setColumnCount(5);

    // Row 2 is a picture and has to be passed over. Row 4 is a sound left out of the selection,
    // kept for the last step.
    Select({0, 1, 2, 3});
    g_bCheckSame = 1;
    ui.Clear();
    // The tree goes in as a pointer in WPARAM, and the last argument picks the rows: 0 for the
    // selected ones, 1 for all. The result is not a count of items but fits the total of whole
    // seconds: 1 for short.WAV plus 2 for tune.mid, with nothing for the unmeasured sound.
    EXPECT_EQ(child->SendMessage(UM_ADD_SOUNDS_TO_PLAYER, reinterpret_cast<WPARAM>(&list), 0), 3);
    // Has to stop the test on a mismatch, since topLevelItem() returns null past the end and the
    // loop below uses its result directly.
    ASSERT_EQ(list.topLevelItemCount(), 3);
    const QStringList row1{QStringLiteral("unmeasured.wav"), QStringLiteral("/sounds/unmeasured.wav"),
                           QStringLiteral("1234 Byte"), QStringLiteral("? Sec"), QStringLiteral("wav")};
    const QStringList row2{QStringLiteral("short.WAV"), QStringLiteral("/sounds/short.WAV"), QStringLiteral("88 Byte"),
                           QStringLiteral("1 Sec"), QStringLiteral("WAV")};
    const QStringList row3{QStringLiteral("tune.mid"), QStringLiteral("/sounds/tune.mid"),
                           QStringLiteral("5000 Byte"), QStringLiteral("2 Sec"), QStringLiteral("mid")};
    const QStringList* want[] = {&row1, &row2, &row3};
    // The kind is kept as user data in column 0: 0 for the two wave files, whatever the case of
    // their extension, and 1 for the MIDI file.
    const int kinds[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(list.topLevelItem(i)->text(col), want[i]->at(col)) << "row " << i << " column " << col;
        EXPECT_EQ(list.topLevelItem(i)->data(0, Qt::UserRole).toInt(), kinds[i]);
    }
    EXPECT_TRUE(ui.beeps.empty());

    // Again with the check on: nothing new, a beep.
    EXPECT_EQ(child->SendMessage(UM_ADD_SOUNDS_TO_PLAYER, reinterpret_cast<WPARAM>(&list), 0), 0);
    EXPECT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(ui.beeps.size(), 1u);
    // With it off they come twice; "all" takes every row of the result.
    g_bCheckSame = 0;
    // The seconds are now 1 + 2 for the sounds from before and 9 for the one of length 9000, which
    // was not selected.
    EXPECT_EQ(child->SendMessage(UM_ADD_SOUNDS_TO_PLAYER, reinterpret_cast<WPARAM>(&list), 1), 3 + 9);
    // Three items were there and all four sounds were added, duplicates included. The picture is
    // left out of "all" as well.
    EXPECT_EQ(list.topLevelItemCount(), 7);
}

// ---- Paths.

TEST_F(MainViewTest, SelectedPathsAreOneArgumentEach)
{
    // Two of the names hold blanks, and one also has an apostrophe, double quotes, a dollar sign,
    // brackets and a semicolon, which a command line could split or expand.
    std::vector<Rec> records(4);
    records[0].path = QStringLiteral("/pictures/with blank.jpg");
    records[1].path = QStringLiteral("/pictures/other.jpg");
    records[2].path = QStringLiteral("/pictures/it's \"$(odd)\"; name.jpg");
    records[3].path = QStringLiteral("/pictures/unselected.jpg");
    Open(WriteCatalog(QStringLiteral("paths"), records));

    // Without a selection both forms of the message answer with an empty text, so a caller can
    // tell this case by emptiness alone.
    Select({});
    EXPECT_EQ(ParamText(child->SendMessage(UM_GET_SELECTED_RECORD_PATHS, 0)), QString());
    EXPECT_EQ(ParamText(child->SendMessage(UM_GET_SELECTED_RECORD_PATHS, 1)), QString());

    Select({0, 2});
    // WPARAM 1 merely asks whether there are paths and gets "OK"; WPARAM 0 gets the paths
    // themselves as one text.
    EXPECT_EQ(ParamText(child->SendMessage(UM_GET_SELECTED_RECORD_PATHS, 1)), QStringLiteral("OK"));
    const QStringList paths{records[0].path, records[2].path};
    EXPECT_EQ(view->GetSelectedPathList(), paths);
    // The text begins with a blank, so it can follow a program name directly. It is then split
    // again rather than compared letter by letter: whatever quoting is used, the two original
    // paths must come back, each as one argument.
    const QString answer = ParamText(child->SendMessage(UM_GET_SELECTED_RECORD_PATHS, 0));
    EXPECT_TRUE(answer.startsWith(QLatin1Char(' '))) << answer.toStdString();
    EXPECT_EQ(SplitLaunchArguments(answer), paths);

    QStringList batch;
    // Works on a given row whether it is selected or not: row 1 is outside the selection. Row 4 is
    // one past the last, so the call returns false and the batch keeps its single path.
    EXPECT_TRUE(view->AddRowFilePath(1, batch));
    EXPECT_FALSE(view->AddRowFilePath(4, batch));
    EXPECT_EQ(batch, QStringList{records[1].path});
}

// ---- Relinking.

// Drives the folder picker: accepts the folder, or cancels when it is empty.
cattest::ModalDriver PickFolder(const QString& folder)
{
    // The handler runs later, when the picker is up, so it holds its own copy of folder; a caller
    // may pass a temporary. Create the driver before the call that opens the picker, because that
    // call does not return until the dialog is closed.
    return cattest::ModalDriver({cattest::OnModal<QFileDialog>([folder](QFileDialog* pDlg) {
        if (folder.isEmpty()) {
            pDlg->reject();
            return;
        }
        pDlg->setDirectory(folder);
        // QFileDialog declares accept() as protected, while QDialog has it public. The cast makes
        // the call possible, and as the function is virtual the file dialog's own version still
        // runs.
        static_cast<QDialog*>(pDlg)->accept();
    })});
}

TEST_F(MainViewTest, RelinkPointsTheSelectedRecordsAtTheChosenFolder)
{
    Open(WriteCatalog(QStringLiteral("relink"), Pictures(4)));
    const QString folder = testenv::MakeDir(QStringLiteral("relinked"));

    // The picker cancelled: nothing is asked or changed.
    Select({0, 2});
    ui.Clear();
    {
        // Each picker gets its own driver in its own scope. Done() then proves that the dialog
        // really appeared, so the result does not come from an early return.
        auto driver = PickFolder(QString());
        EXPECT_FALSE(view->RelinkSelectedFiles());
        EXPECT_TRUE(driver.Done());
    }
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(Stored(doc, 1).path, QStringLiteral("/pictures/photo 1.jpg"));

    // Chosen and confirmed, through the Tool list's message.
    {
        auto driver = PickFolder(folder);
        // Takes the same way through the relink as the direct call above, with rows 0 and 2 still
        // selected from before, since the cancelled picker left the selection alone.
        child->SendMessage(UM_TOOL_RELINK);
        EXPECT_TRUE(driver.Done());
    }
    // The question gives the number of records and the target folder in double quotes. The
    // assertion comes first because boxes[0] is read next.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].startsWith(QString::fromUtf8("選択された 2 件")));
    EXPECT_TRUE(ui.boxes[0].contains(QLatin1Char('"') + folder + QLatin1Char('"')));
    for (long id = 1; id <= 4; ++id) {
        const StoredRecord r = Stored(doc, id);
        SCOPED_TRACE(id);
        // Rows 0 and 2 are records 1 and 3. The file name is kept and the folder in front of it
        // replaced, so "/pictures/photo 1.jpg" becomes the new folder followed by "/photo 1.jpg".
        // Volume name and serial are taken anew from the new path, since the old ones describe
        // another disk.
        if (id == 1 || id == 3) {
            const QString path = folder + QStringLiteral("/photo %1.jpg").arg(id);
            EXPECT_EQ(r.path, path);
            EXPECT_EQ(r.volume, child->GetPathVolumeName(path));
            EXPECT_EQ(r.serial, child->GetPathVolumeSerial(path));
            EXPECT_NE(r.serial, QStringLiteral("OLD-0000"));
        } else {
            // Records outside the selection keep both the path and the volume they were written
            // with.
            EXPECT_EQ(r.path, QStringLiteral("/pictures/photo %1.jpg").arg(id));
            EXPECT_EQ(r.volume, QStringLiteral("OLDVOLUME"));
        }
    }

    // A folder that ends with its separator gets no second one.
    EXPECT_TRUE(view->RelinkRecord(1, QStringLiteral("/")));
    // Row 1 is record 2. A plain join of folder, separator and name would have given "//photo
    // 2.jpg".
    EXPECT_EQ(Stored(doc, 2).path, QStringLiteral("/photo 2.jpg"));
    // The rows run from 0 to 3, so row 4 has no record and the call reports failure.
    EXPECT_FALSE(view->RelinkRecord(4, folder));
}

TEST_F(MainViewTest, RelinkReadsTheRecordsAgainOnlyWhenTheListShowsThePath)
{
    for (const bool bPathShown : {false, true}) {
        SCOPED_TRACE(bPathShown ? "path shown" : "path hidden");
        if (child) {
            TearDown();
            child = nullptr;
        }
        Open(WriteCatalog(bPathShown ? QStringLiteral("relink-shown") : QStringLiteral("relink-hidden"),
                          Pictures(3)));
        // The document keeps the fields in two lists, and here the path field is moved from one to
        // the other. This changes the lists in memory and does not read the records again.
        SortItemList& shown = doc->m_lstShownItems;
        SortItemList& hidden = doc->m_lstHiddenItems;
        const auto isPath = [](const auto& pItem) { return pItem->nItemID == ITEM_ORIGINAL_PATH; };
        // Put the path field where the case wants it.
        SortItemList& from = bPathShown ? hidden : shown;
        SortItemList& to = bPathShown ? shown : hidden;
        // When the field is not in the source list it already stands where the case wants it, and
        // nothing is moved. Otherwise the item is handed over first and its emptied slot erased
        // afterwards; the two lists are separate, so adding to one leaves the iterator into the
        // other valid.
        if (auto it = std::find_if(from.begin(), from.end(), isPath); it != from.end()) {
            to.push_back(std::move(*it));
            from.erase(it);
        }
        Select({1});
        ui.answer = IDOK;
        auto driver = PickFolder(testenv::MakeDir(QStringLiteral("relink-%1").arg(bPathShown)));
        // The selection serves as the witness for the re-query: row 1 stays selected if the result
        // was left alone.
        EXPECT_TRUE(view->RelinkSelectedFiles());
        // A re-query clears the selection.
        EXPECT_EQ(Selected().empty(), bPathShown);
    }
}

// ---- The detail window's record after other re-queries.

// A real picture to register.
QString WritePicture(const QString& folder, const QString& name)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder + QLatin1Char('/') + name;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
}

TEST_F(MainViewTest, TheDetailWindowFindsItsRecordAgainAfterAGroupARelinkAndARegistration)
{
    const QString group = QStringLiteral("Trips");
    struct Case {
        const char* name;
        long lShownID;                  // the record the window shows
        std::function<void()> change;   // re-queries the result
        // False means the record is no longer in the result, and then the detail window is
        // expected to close.
        bool bStays;
    };
    long nGroupID = 0;
    const QString folder = testenv::MakeDir(QStringLiteral("detail-requeries"));
    // The group chosen in the group tree, as the user clicks it.
    const auto chooseGroup = [&] {
        // Looks up the tree through child when it is called, because each case opens a new window.
        // The search is recursive, as groups hang below the root item. A change of the current
        // item is what the tree sees when the user clicks.
        CGroupTreeCtrl* pTree = child->GetGroupView()->GetGroupTree();
        const auto items = pTree->findItems(group, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        pTree->setCurrentItem(items.first());
    };
    const Case cases[] = {
        {"a group that holds the record", 4,
         chooseGroup,
         true},
        {"a group without the record", 3,
         chooseGroup,
         false},
        // Sorted by path, the relinked record moves to the end of the list.
        {"a relink", 1,
         [&] {
             const auto isPath = [](const auto& pItem) { return pItem->nItemID == ITEM_ORIGINAL_PATH; };
             SortItemList& shown = doc->m_lstShownItems;
             SortItemList& hidden = doc->m_lstHiddenItems;
             // The path has to be among the shown fields, since a relink reads the records again
             // only in that case.
             if (auto it = std::find_if(hidden.begin(), hidden.end(), isPath); it != hidden.end()) {
                 shown.push_back(std::move(*it));
                 hidden.erase(it);
             }
             // Searched again because push_back may have moved the list's storage, which would
             // leave an earlier iterator invalid.
             auto it = std::find_if(shown.begin(), shown.end(), isPath);
             ASSERT_NE(it, shown.end());
             // Brings the path field to the front and keeps the order of the others: a, b, path, c
             // becomes path, a, b, c. The first shown field leads the sort, so Requery then orders
             // the rows by path.
             std::rotate(shown.begin(), it, it + 1);
             shown.front()->bAscend = TRUE;
             doc->Requery(TRUE);
             Settle();
             // By ascending path "photo 1.jpg" comes first, so row 0 is the record the detail
             // window shows.
             ASSERT_EQ(RowIds().front(), 1);
             Select({0});
             ui.answer = IDOK;
             auto driver = PickFolder(folder);
             EXPECT_TRUE(view->RelinkSelectedFiles());
             EXPECT_TRUE(driver.Done());
             ASSERT_EQ(Stored(doc, 1).path, folder + QStringLiteral("/photo 1.jpg"));
         },
         true},
        // The new records are the newest: they come first.
        {"a registration run", 4,
         [&] {
             QStringList files{WritePicture(folder, QStringLiteral("new 1.png")),
                               WritePicture(folder, QStringLiteral("new 2.png"))};
             child->RegisterFileList(&files);
             // Four records and two new ones. On a mismatch the texts of the message boxes are
             // printed, as they may tell why a file was not taken.
             ASSERT_EQ(RowIds().size(), 6u) << ui.boxes.join(QLatin1Char('|')).toStdString();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (child) {
            TearDown();
            child = nullptr;
        }
        ui.Clear();
        const QString path = WriteCatalog(QStringLiteral("detail-requery"), Pictures(4));
        {
            CDaoDatabase db;
            db.Open(path, TRUE);
            nGroupID = fixture::AddGroup(db, group);
            db.Close();
        }
        // Records 2 and 4 are in the group, which is why the case that shows 4 keeps its window
        // and the one that shows 3 loses it.
        ExecuteOn(path, QStringLiteral("UPDATE Main SET GroupID = %1 WHERE ID IN (2, 4)").arg(nGroupID));
        // The next id to give out follows the records written.
        ExecuteOn(path, QStringLiteral("UPDATE MaxID SET ID = 4"));
        Open(path);
        const std::vector<long> before = RowIds();
        const int nBefore = int(std::find(before.begin(), before.end(), c.lShownID) - before.begin());
        ASSERT_TRUE(view->OpenDetail(nBefore));
        Settle();
        ASSERT_EQ(DetailRecordID(frame), c.lShownID);

        // A fatal assertion inside the change ends just that function. The checks below run all
        // the same, so the first message of a failed case is the one to read.
        c.change();
        Settle();
        if (!c.bStays) {
            EXPECT_FALSE(frame.m_bDetailOpen);
            EXPECT_EQ(DetailRecordID(frame), -1);
            continue;
        }
        ASSERT_EQ(DetailRecordID(frame), c.lShownID);
        const std::vector<long> after = RowIds();
        const int nAfter = int(std::find(after.begin(), after.end(), c.lShownID) - after.begin());
        // Guards the case itself: if the record stayed in its row, a window that kept the old row
        // number would pass unnoticed.
        EXPECT_NE(nAfter, nBefore) << "the case moves the record";
        EXPECT_EQ(long(SendMessageTo(frame.m_pDetailFrame, UM_GET_CURRENT_ROW)), nAfter);
        // Navigation starts from the new row.
        const long lNextID = nAfter + 1 < int(after.size()) ? after[size_t(nAfter + 1)] : c.lShownID;
        // At the last row the next command stays on the record. After the relink the order is 2,
        // 3, 4, 1, so record 1 is last and remains; a window still counting from its old row 0
        // would go to record 3.
        frame.m_pDetailFrame->ExecuteCommand(ID_RECORD_NEXT);
        Settle();
        EXPECT_EQ(DetailRecordID(frame), lNextID);
    }
}

TEST(FolderPicker, AChosenFolderOrNotChosen)
{
    const QString folder = testenv::MakeDir(QStringLiteral("picked"));
    // A marker text shows whether a cancelled picker writes to the result. The start folder is a
    // real one there, so writing that back would be noticed too.
    QString result = QStringLiteral("unchanged");
    {
        auto driver = PickFolder(QString());
        EXPECT_EQ(BrowseForFolder(nullptr, folder, result, QStringLiteral("t")), IDCANCEL);
    }
    EXPECT_EQ(result, QStringLiteral("unchanged"));
    {
        auto driver = PickFolder(folder);
        // Starts from another folder than the one chosen, so the result can only match if it comes
        // from the choice in the picker.
        EXPECT_EQ(BrowseForFolder(nullptr, QStringLiteral("/"), result, QStringLiteral("t")), IDOK);
    }
    EXPECT_EQ(result, folder);
}

} // namespace
