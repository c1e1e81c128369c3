// The searches of the main record view in a real catalogue window: Show All
// after a group choice and a search, and the end of a registration run,
// read the records once; saved queries run, edited
// and deleted from the main header's buttons, and deleted or begun anew
// from the search dialog's toolbar, whose commands go through the view.

#include "tests/catalog/main_view_fixture.h"

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/settings/settings_globals.h"
#include "platform/cmd/win_app.h"
#include "catalog/group_tree_ctrl.h"
#include "catalog/group_view.h"
#include "catalog/main_header.h"
#include "catalog/search_dlg.h"
#include "data/query_store.h"
#include "data/record_window.h"
#include "platform/msg/message_params.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/search/search_rows.h"
#include "tests/support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using namespace mvtest;

namespace {

// Counts the re-queries of a document's result, as the detail window hears
// of them.
class RequeryCounter : public CRecordWindow {
public:
    // Counting begins with construction, so a test creates the counter after its preparations and
    // just before the step it measures.
    explicit RequeryCounter(CLumarionDoc* pDoc) : m_pDoc(pDoc) { m_pDoc->AddRecordWindow(this); }
    // The document is given a bare pointer to this object, so the counter has to leave before it
    // is destroyed, and the document must still exist then. The tests keep it local to one pass of
    // their loop, which ends before the window is closed.
    ~RequeryCounter() { m_pDoc->RemoveRecordWindow(this); }
    void OnResultRequeried() override { ++nRequeries; }
    void OnCatalogueClosing() override {}
    int nRequeries = 0;

private:
    CLumarionDoc* m_pDoc;
};

class SearchCommandsTest : public MainViewTest {
protected:
    // The main window is the program's, as at start-up: the header's and
    // the dialog's toolbars send their commands there.
    void SetUp() override
    {
        MainViewTest::SetUp();
        // Set after the base set-up and cleared after the base tear-down, so commands sent while
        // the window closes still find their target.
        m_app.m_pMainWnd = &frame;
    }
    void TearDown() override
    {
        MainViewTest::TearDown();
        m_app.m_pMainWnd = nullptr;
    }
    // Six pictures, record n of size n * 1000; records 1 to 4 in "Trips".
    // prepare runs on the closed file before the window opens it.
    void OpenTrips(const std::function<void(const QString& path)>& prepare = {})
    {
        std::vector<Rec> records = Pictures(6);
        // The size gives the record away: a condition of size >= 3000 finds records 3 to 6, and
        // the expected ids can be read straight from the condition.
        for (size_t i = 0; i < records.size(); ++i)
            records[i].size = long(i + 1) * 1000;
        const QString path = WriteCatalog(QStringLiteral("trips"), records);
        GroupFirstRecords(path, QStringLiteral("Trips"), 4);
        // The default is an empty function, and calling one throws, hence the test.
        if (prepare)
            prepare(path);
        Open(path);
    }
    CGroupTreeCtrl* Tree() const { return child->GetGroupView()->GetGroupTree(); }

    CWinApp m_app;
};

TEST_F(SearchCommandsTest, ShowAllReadsTheRecordsOnceWhateverGroupWasChosen)
{
    OpenTrips();
    // Matches records 3 to 6 in the whole catalogue but only 3 and 4 within "Trips", so the rows
    // before Show All tell whether the group was in force.
    const ConditionList bigOnes = {searchtest::Row(ITEM_FILE_SIZE, ">=", QStringLiteral("3000"))};
    struct Case {
        const char* name;
        bool bChooseGroup;
        std::vector<long> before; // what the search found
    } const cases[] = {
        {"a group chosen", true, {3, 4}},
        {"the root chosen", false, {3, 4, 5, 6}},
    };
    // Both cases use the same window. The second needs no clean-up, because Show All at the end of
    // the first has gone back to the root and cleared the filters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bChooseGroup)
            child->SendMessage(UM_SELECT_GROUP, WPARAM(TextParam(QStringLiteral("Trips"))));
        ASSERT_TRUE(view->ApplySearchFilter(bigOnes, FALSE));
        Settle();
        ASSERT_EQ(RowIds(), c.before);

        // Created after the search, whose own re-query must not count. Show All resets the group
        // as well as the search, and the two together may read the records just once.
        RequeryCounter counter(doc);
        EXPECT_TRUE(child->ExecuteCommand(ID_RECORD_SHOW_ALL));
        Settle();
        EXPECT_EQ(counter.nRequeries, 1);
        EXPECT_EQ(RowIds(), (std::vector<long>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(Tree()->GetCurrentGroup(), Tree()->GetRootItem());
        EXPECT_TRUE(doc->m_strGroupFilter.isEmpty());
        EXPECT_TRUE(doc->m_strSearchFilter.isEmpty());
        EXPECT_TRUE(doc->m_strLastSearchFilter.isEmpty());
    }
}

TEST_F(SearchCommandsTest, ARegistrationRunShowsEveryRecordReadOnceWhateverGroupWasChosen)
{
    for (bool bChooseGroup : {true, false}) {
        SCOPED_TRACE(bChooseGroup ? "a group chosen" : "the root chosen");
        // Calls the base tear-down by name, since the one of this class would also clear the
        // program's main window, which the second pass still needs for its commands.
        if (child) {
            MainViewTest::TearDown();
            child = nullptr;
        }
        // The next id to give out follows the records written.
        OpenTrips([](const QString& path) { ExecuteOn(path, QStringLiteral("UPDATE MaxID SET ID = 6")); });
        if (bChooseGroup)
            child->SendMessage(UM_SELECT_GROUP, WPARAM(TextParam(QStringLiteral("Trips"))));
        Settle();
        // "Trips" holds four of the six records. This makes sure that the run starts from a
        // narrowed list in the first pass and from the full one in the second.
        ASSERT_EQ(RowIds().size(), bChooseGroup ? 4u : 6u);

        const QString folder = testenv::MakeDir(QStringLiteral("run-%1").arg(bChooseGroup));
        QStringList files;
        for (const char* name : {"new 1.png", "new 2.png"}) {
            QImage picture(24, 16, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            files << folder + QLatin1Char('/') + QLatin1String(name);
            ASSERT_TRUE(picture.save(files.back()));
        }
        // Two files are registered in one run, so a re-query per file would show up as 2.
        RequeryCounter counter(doc);
        child->RegisterFileList(&files);
        Settle();
        EXPECT_EQ(counter.nRequeries, 1);
        // Six old records and two new ones, also when a group was chosen: the run has to return to
        // the root, as four of the eight are not in "Trips" or are new.
        EXPECT_EQ(RowIds().size(), 8u);
        EXPECT_EQ(Tree()->GetCurrentGroup(), Tree()->GetRootItem());
        EXPECT_TRUE(doc->m_strGroupFilter.isEmpty());
    }
}

// ---- Saved queries from the main header and the search dialog.

// The toolbar inside pParent that has a button for command nID.
CCmdUIToolBarCtrl* BarWith(QWidget* pParent, UINT nID)
{
    // findChildren also looks through nested widgets. An index below 0 means the bar has no such
    // button; if no bar has one the result is null, which ClickButton reports.
    for (auto* pBar : pParent->findChildren<CCmdUIToolBarCtrl*>()) {
        if (pBar->CommandToIndex(nID) >= 0)
            return pBar;
    }
    return nullptr;
}

// Clicks the button of command nID as a user would.
void ClickButton(CCmdUIToolBarCtrl* pBar, UINT nID)
{
    ASSERT_NE(pBar, nullptr);
    QWidget* pButton = pBar->GetButtonWidget(pBar->CommandToIndex(nID));
    ASSERT_NE(pButton, nullptr);
    // A disabled button would swallow the click and the test would fail much later for no visible
    // reason. A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(pButton->isEnabled()) << "command " << nID;
    QTest::mouseClick(pButton, Qt::LeftButton);
}

// Each row as "item operation value conjunction".
QStringList Described(const ConditionList& rows)
{
    QStringList texts;
    // The operation, value and conjunction are filled in by a single arg() call, so a percent sign
    // with a digit in one of them is not taken for another place to fill. As texts, two lists can
    // be compared and printed on failure.
    for (const ConditionRow& row : rows)
        texts << QStringLiteral("%1 %2 %3 %4").arg(row.ItemID()).arg(row.strOperation, row.strValue, row.strConjunction);
    return texts;
}

// The header's query entries: name and id, in order.
std::vector<std::pair<QString, long>> Entries(QComboBox* pCombo)
{
    std::vector<std::pair<QString, long>> entries;
    for (int i = 0; i < pCombo->count(); ++i)
        entries.emplace_back(pCombo->itemText(i), long(pCombo->itemData(i).toLongLong()));
    return entries;
}

// Finds records 3 to 6.
const ConditionList kBig = {searchtest::Row(ITEM_FILE_SIZE, ">=", QStringLiteral("3000"))};
// Finds the two ends, records 1 and 6. The conjunction stands on the first row and joins it to the
// one after.
const ConditionList kEnds = {searchtest::Row(ITEM_FILE_SIZE, "<", QStringLiteral("2000"), "OR"),
                             searchtest::Row(ITEM_FILE_SIZE, ">=", QStringLiteral("6000"))};
// The first row finds records 2 to 6 and the second takes away the one whose name ends with 5.jpg,
// which leaves 2, 3, 4 and 6.
const ConditionList kNamed = {searchtest::Row(ITEM_FILE_SIZE, ">=", QStringLiteral("2000"), "AND NOT"),
                              searchtest::Row(ITEM_ORIGINAL_NAME, "End with", QStringLiteral("5.jpg"))};

class SavedQueryTest : public SearchCommandsTest {
protected:
    // The trips catalogue with three saved queries: "Big" (1), "Ends" (2)
    // and "Named" (3), saved before the window opens.
    void OpenWithQueries()
    {
        OpenTrips([](const QString& path) {
            CLumarionDoc saver;
            // OnNewDocument() takes no path, so the file to open is named through the global.
            g_strDatabasePath = path;
            ASSERT_TRUE(saver.OnNewDocument());
            CQueryStore store(saver);
            // The ids are checked because the tests choose their queries by the numbers 1, 2 and
            // 3. The saving document is closed at the end, before the window opens the file.
            ASSERT_EQ(store.SaveNewQuery(QStringLiteral("Big"), kBig), 1);
            ASSERT_EQ(store.SaveNewQuery(QStringLiteral("Ends"), kEnds), 2);
            ASSERT_EQ(store.SaveNewQuery(QStringLiteral("Named"), kNamed), 3);
            saver.CloseDatabase(FALSE);
        });
    }
    QComboBox* QueryCombo() const { return child->GetMainHeader()->GetCombo(IDC_HEADER_QUERY); }
    // Found by its run button; the edit and delete buttons the tests click are on the same bar.
    CCmdUIToolBarCtrl* HeaderBar() const { return BarWith(child->GetMainHeader(), ID_SEARCH_RUN); }
    void ChooseQuery(long nID)
    {
        // Looks for the id and not a position, since the newest query comes first: query 1 stands
        // at index 2, and positions change after a deletion. A result of -1 means the query is not
        // listed.
        const int nIndex = QueryCombo()->findData(qlonglong(nID));
        ASSERT_GE(nIndex, 0) << "query " << nID;
        QueryCombo()->setCurrentIndex(nIndex);
    }
    std::vector<long> StoredQueryIds()
    {
        std::vector<long> ids;
        // Reads from the database through a new store, which makes it an independent check on what
        // the combo box shows.
        for (const SavedQueryName& query : CQueryStore(*doc).ListQueries())
            ids.push_back(query.nID);
        return ids;
    }
};

TEST_F(SavedQueryTest, TheHeaderRunsTheChosenQueryInsideTheChosenGroup)
{
    OpenWithQueries();
    EXPECT_EQ(Entries(QueryCombo()), (std::vector<std::pair<QString, long>>{
                                         {QStringLiteral("Named"), 3}, {QStringLiteral("Ends"), 2},
                                         {QStringLiteral("Big"), 1}}));
    struct Case {
        const char* name;
        const char* group; // chosen before the run, null: all groups
        long nQuery;
        // The last case matters most. The two OR rows have to be held together inside the group
        // condition: AND binds more tightly, so without that record 6 would come through although
        // it is not in "Trips".
        std::vector<long> found;
    } const cases[] = {
        {"one row", nullptr, 1, {3, 4, 5, 6}},
        {"rows joined by OR", nullptr, 2, {1, 6}},
        {"rows joined by AND NOT", nullptr, 3, {2, 3, 4, 6}},
        {"inside a group", "Trips", 1, {3, 4}},
        {"OR inside a group", "Trips", 2, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its group anew, and a null name goes back to all groups, so no choice is
        // left over from the case before.
        if (c.group)
            child->SendMessage(UM_SELECT_GROUP, WPARAM(TextParam(QString::fromUtf8(c.group))));
        else
            child->SendMessage(UM_SELECT_ALL_GROUPS);
        Settle();
        ChooseQuery(c.nQuery);
        // The runs follow one another without Show All in between. "Ends" finds record 1 right
        // after "Big" has shown 3 to 6, so a run replaces the earlier search and does not narrow
        // it.
        ClickButton(HeaderBar(), ID_SEARCH_RUN);
        Settle();
        EXPECT_EQ(RowIds(), c.found);
    }
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SavedQueryTest, TheHeaderEditsTheChosenQueryInTheSearchDialog)
{
    OpenWithQueries();
    ChooseQuery(2);
    // The dialog opens on the query; the user drops its last row, saves
    // it under its own name and searches.
    QStringList shownRows;
    QString shownName;
    // The script is ready before the click that opens the dialog. It only notes what the dialog
    // shows; the comparison comes after the dialog has closed.
    cattest::ModalDriver driver({cattest::OnModal<CSearchDlg>([&](CSearchDlg* pDlg) {
        shownRows = Described(pDlg->GetListRows());
        shownName = qobject_cast<QLineEdit*>(pDlg->GetControl(IDC_SEARCH_QUERY_NAME))->text();
        auto* pList = qobject_cast<QTreeWidget*>(pDlg->GetControl(IDC_SEARCH_LIST));
        ASSERT_EQ(pList->topLevelItemCount(), 2);
        pList->setCurrentItem(pList->topLevelItem(1));
        // The order counts: the row is removed first, then the shortened query saved, and OK comes
        // last because it closes the dialog and searches.
        for (UINT nID : {IDC_SEARCH_DELETE, IDC_SEARCH_QUERY_SAVE, UINT(IDOK)})
            QTest::mouseClick(qobject_cast<QAbstractButton*>(pDlg->GetControl(nID)), Qt::LeftButton);
    })});
    ClickButton(HeaderBar(), ID_SEARCH_EDIT_CONDITION);
    // Waits for the script to finish and for the dialog to be gone, since the final click is made
    // while the dialog is still up.
    ASSERT_TRUE(cattest::WaitUntil([&] { return driver.Done() && !QApplication::activeModalWidget(); }));
    Settle();
    EXPECT_EQ(shownName, QStringLiteral("Ends"));
    EXPECT_EQ(shownRows, Described(kEnds));
    // The remaining row is expected without its OR, as there is no longer a row after it to join.
    const ConditionList kEdited = {searchtest::Row(ITEM_FILE_SIZE, "<", QStringLiteral("2000"))};
    EXPECT_EQ(RowIds(), (std::vector<long>{1}));
    EXPECT_EQ(Described(CQueryStore(*doc).LoadQuery(2).rows), Described(kEdited));
    // The rewritten query keeps its one entry and runs as it now is.
    EXPECT_EQ(Entries(QueryCombo()), (std::vector<std::pair<QString, long>>{
                                         {QStringLiteral("Named"), 3}, {QStringLiteral("Ends"), 2},
                                         {QStringLiteral("Big"), 1}}));
    // Brings all six records back, so that the single record found next must come from the saved
    // query and not from the dialog's search.
    child->ExecuteCommand(ID_RECORD_SHOW_ALL);
    Settle();
    ChooseQuery(2);
    ClickButton(HeaderBar(), ID_SEARCH_RUN);
    Settle();
    EXPECT_EQ(RowIds(), (std::vector<long>{1}));
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SavedQueryTest, TheHeaderDeletesTheChosenQueryOnlyWhenTheUserAgrees)
{
    OpenWithQueries();
    struct Case {
        const char* name;
        int answer;
        std::vector<long> left; // in the combo (newest first) and the file
    } const cases[] = {
        {"cancelled", IDCANCEL, {3, 2, 1}},
        {"agreed", IDOK, {3, 1}},
    };
    // The refusal comes first and leaves all three queries, so the second case starts from the
    // same state and differs only in the answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        ui.answer = c.answer;
        ChooseQuery(2);
        ClickButton(HeaderBar(), ID_SEARCH_DELETE_CONDITION);
        Settle();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0], QString::fromUtf8("ｸｴﾘｰ \"Ends\" を削除しますか？"));
        std::vector<long> inCombo;
        for (const auto& [name, nID] : Entries(QueryCombo()))
            inCombo.push_back(nID);
        // The combo box and the database are compared separately, since one could be updated
        // without the other.
        EXPECT_EQ(inCombo, c.left);
        EXPECT_EQ(StoredQueryIds(), c.left);
    }
    // The deleted entry was the chosen one; the choice then falls on the first entry, "Named".
    EXPECT_EQ(QueryCombo()->currentIndex(), 0);
    // The query's rows went with it.
    EXPECT_TRUE(CQueryStore(*doc).LoadQuery(2).rows.empty());
    // The rows of another query must not be taken along.
    EXPECT_EQ(Described(CQueryStore(*doc).LoadQuery(1).rows), Described(kBig));
}

TEST_F(SavedQueryTest, TheSearchDialogsToolbarDeletesAQueryAndStartsANewOne)
{
    OpenWithQueries();
    std::vector<long> listed;
    QString newName;
    int nNewRow = -1;
    // The waiting steps are not given a CSearchDlg, so the first step notes the dialog here. The
    // pointer stays good because the same dialog is open until the last step rejects it.
    auto* pDriverDlg = static_cast<CSearchDlg*>(nullptr);
    cattest::ModalDriver driver({
        cattest::OnModal<CSearchDlg>([&](CSearchDlg* pDlg) {
            pDriverDlg = pDlg;
            auto* pList = qobject_cast<QListWidget*>(pDlg->GetControl(IDC_SEARCH_QUERY_LIST));
            // Three saved queries and, in row 0, the entry for a new one. The saved ones follow
            // with the newest first, which puts "Ends" in row 2.
            ASSERT_EQ(pList->count(), 4);
            pList->setCurrentRow(2); // "Ends"
            ClickButton(&pDlg->m_wndToolbar, ID_QUERY_DELETE);
        }),
        cattest::WaitFor([&](QWidget*) {
            auto* pList = qobject_cast<QListWidget*>(pDriverDlg->GetControl(IDC_SEARCH_QUERY_LIST));
            // The next step reads the list, so it must not start before the deleted entry has
            // gone.
            return pList->count() == 3;
        }),
        cattest::OnModal<CSearchDlg>([&](CSearchDlg* pDlg) {
            auto* pList = qobject_cast<QListWidget*>(pDlg->GetControl(IDC_SEARCH_QUERY_LIST));
            // Starts at 1 to leave out the entry for a new query, which has no saved id to
            // compare.
            for (int i = 1; i < pList->count(); ++i)
                listed.push_back(long(pList->item(i)->data(Qt::UserRole).toLongLong()));
            // Another query chosen, then a new one through the toolbar.
            pList->setCurrentRow(1);
            ClickButton(&pDlg->m_wndToolbar, ID_QUERY_NEW);
        }),
        cattest::WaitFor([&](QWidget*) {
            auto* pList = qobject_cast<QListWidget*>(pDriverDlg->GetControl(IDC_SEARCH_QUERY_LIST));
            // Row 1 was chosen just before, so row 0 becoming current shows that the command for a
            // new query has taken effect.
            return pList->currentRow() == 0;
        }),
        cattest::OnModal<CSearchDlg>([&](CSearchDlg* pDlg) {
            nNewRow = qobject_cast<QListWidget*>(pDlg->GetControl(IDC_SEARCH_QUERY_LIST))->currentRow();
            newName = qobject_cast<QLineEdit*>(pDlg->GetControl(IDC_SEARCH_QUERY_NAME))->text();
            // Closes the dialog without a search. It has to be closed here, or the command that
            // opened it would not come to an end.
            pDlg->reject();
        }),
    });
    EXPECT_TRUE(child->ExecuteCommand(ID_RECORD_SEARCH));
    ASSERT_TRUE(cattest::WaitUntil([&] { return driver.Done() && !QApplication::activeModalWidget(); }));
    Settle();
    EXPECT_EQ(ui.boxes, QStringList{QString::fromUtf8("ｸｴﾘｰ \"Ends\" を削除しますか？")});
    EXPECT_EQ(listed, (std::vector<long>{3, 1}));
    EXPECT_EQ(StoredQueryIds(), (std::vector<long>{3, 1}));
    std::vector<long> inCombo;
    for (const auto& [name, nID] : Entries(QueryCombo()))
        inCombo.push_back(nID);
    // The header's combo box has to follow a deletion made in the dialog, not just one made from
    // its own button.
    EXPECT_EQ(inCombo, (std::vector<long>{3, 1}));
    EXPECT_EQ(nNewRow, 0);
    // Two queries are left, yet the suggested number is 4: it goes on from the highest id, 3, and
    // not from the count, so it does not repeat a number in use.
    EXPECT_EQ(newName, QStringLiteral("Query #4"));
}

} // namespace
