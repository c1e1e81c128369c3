// The search dialog on a real catalogue: its buttons' states, the panels
// and the radix conversion, the rows it makes, its endings, its saved
// queries, and a search run from the main view as a user runs it.

#include "app/date_controls.h"
#include "app/radix_edit.h"
#include "catalog/condition_panels.h"
#include "catalog/main_view.h"
#include "catalog/search_dlg.h"
#include "data/condition_values.h"
#include "data/query_store.h"
#include "data/search_filter.h"
#include "res/control_ids.h"
#include "res/strings.h"
#include "tests/search/gui_fixture.h"
#include "tests/search/search_fixture.h"
#include "tests/search/search_rows.h"
#include "tests/support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <set>

using namespace searchtest;

namespace {

// The dialog opened without a modal loop, so the test can work in it.
class TestSearchDlg : public CSearchDlg {
public:
    // Runs the initialisation itself and returns with the dialog on screen, so the test keeps
    // control. It may be called again on the same object after an ending: the row list then starts
    // empty, or with the rows of the query in m_nQueryID, while m_wndConditionList keeps the rows
    // of the last search.
    void Open()
    {
        OnInitDialog();
        show();
        Settle();
    }
};

// The buttons whose state EnabledButtons reads. Cancel, the conjunction radios and the auto-save
// check are not among them, so a change in their state goes unnoticed there.
const UINT kButtons[] = {IDC_SEARCH_ADD, IDC_SEARCH_UPDATE, IDC_SEARCH_DELETE, IDC_SEARCH_DELETE_ALL,
                         IDOK,           IDC_SEARCH_WITHIN, IDC_SEARCH_QUERY_SAVE};

// Gives each test a catalogue of its own and the dialog already open on it. The helpers work
// through the dialog's real controls, so its own handlers run; the tests then read the outcome
// from the list, the database or the main window's log.
class SearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name goes into the catalogue's, as in "dialog_WhatTheUserSees", so two tests
        // do not share one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fixture.Open(QStringLiteral("dialog_") + QString::fromLatin1(info->name()));
        // The document has to be set before Open, because the initialisation already shows what it
        // holds: the saved queries and the auto-save check.
        dlg.SetDocument(&fixture.doc);
        dlg.Open();
    }
    void TearDown() override
    {
        dlg.hide();
        fixture.Close();
    }

    // Returns a set, so a comparison fails for a button missing as well as for one too many. Each
    // number in kButtons must be a control of the dialog, as the pointer is used at once.
    std::set<UINT> EnabledButtons() const
    {
        std::set<UINT> enabled;
        for (UINT nID : kButtons) {
            if (dlg.GetControl(nID)->isEnabled())
                enabled.insert(nID);
        }
        return enabled;
    }
    // A press and a release sent to the button itself. A disabled button ignores them, so a test
    // that expects an effect must first bring about the state that enables it.
    void Click(UINT nID) { QTest::mouseClick(qobject_cast<QAbstractButton*>(dlg.GetControl(nID)), Qt::LeftButton); }
    // A radio is hit on its mark, at its left end.
    void ClickRadio(UINT nID)
    {
        QWidget* pRadio = dlg.GetControl(nID);
        QTest::mouseClick(pRadio, Qt::LeftButton, {}, QPoint(6, pRadio->height() / 2));
    }
    QPushButton* Button(UINT nID) { return qobject_cast<QPushButton*>(dlg.GetControl(nID)); }
    QTreeWidget* List() { return dlg.m_wndList; }
    QLineEdit* QueryName() { return qobject_cast<QLineEdit*>(dlg.GetControl(IDC_SEARCH_QUERY_NAME)); }
    QListWidget* Queries() { return qobject_cast<QListWidget*>(dlg.GetControl(IDC_SEARCH_QUERY_LIST)); }
    // The kind's value serves as the tab's index, so the order of the tabs has to match
    // ConditionType.
    void ShowKind(ConditionType nType) { qobject_cast<QTabBar*>(dlg.GetControl(IDC_SEARCH_KIND_TAB))->setCurrentIndex(nType); }
    // A condition put together in the visible panel: field, operation
    // entry, Not, value.
    void Compose(long nItemID, int nOperation, bool bNot, const QString& value)
    {
        // The order matters. The tab comes first, since it decides which panel GetVisiblePanel
        // returns. The operation comes before Not, because choosing one that takes no Not, such as
        // ">=" for a number, removes the tick again.
        ShowKind(ConditionType(GetConditionType(nItemID)));
        CConditionPanel* pPanel = dlg.GetVisiblePanel();
        pPanel->SelectField(nItemID);
        pPanel->GetOperationCombo()->setCurrentIndex(nOperation);
        pPanel->GetNotCheck()->setChecked(bNot);
        // Text and numbers are written into the edit, which signals the change; a date is handed
        // to the panel as a whole.
        if (pPanel->GetType() != CONDITION_DATE)
            pPanel->GetValueEdit()->setText(value);
        else
            pPanel->SetValue(value, 0);
    }
    // The rows as "label|operation|value|conjunction".
    QStringList Rows()
    {
        // The last row has no conjunction, so its line ends in a bar, as in "幅|>=|1|".
        QStringList rows;
        for (const ConditionRow& row : dlg.GetListRows())
            rows << QStringList{row.strLabel, row.strOperation, row.strValue, row.strConjunction}.join('|');
        return rows;
    }
    void SelectRow(int nRow)
    {
        // The old selection is cleared first, because setSelected adds to it, and two selected
        // rows are not treated like one: they disable Update.
        List()->clearSelection();
        List()->topLevelItem(nRow)->setSelected(true);
        Settle();
    }
    QStringList SavedNames()
    {
        // The names come through a store made for this call, not from the dialog's list, so they
        // show what was really saved.
        QStringList names;
        for (const SavedQueryName& query : CQueryStore(fixture.doc).ListQueries())
            names << query.strName;
        return names;
    }
    QString ProfileAutoSave()
    {
        // Asks the database by SQL instead of reading m_bQueryAutoSave, which could be right
        // without having been stored. "none" means no row, or a statement that did not prepare:
        // SQLite answers a step on a null statement with an error code and accepts a null in
        // finalize.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(fixture.doc.m_pDatabase->Handle(), "SELECT IsQueryAutoSave FROM Profile", -1, &st, nullptr);
        const QString value = sqlite3_step(st) == SQLITE_ROW ? QString::number(sqlite3_column_int(st, 0)) : "none";
        sqlite3_finalize(st);
        return value;
    }

    // The order of these members counts. They are destroyed from last to first, so the dialog goes
    // before the document it points to, and the recording main window outlives both.
    RecordingMainWnd mainWnd;
    SearchDocTest fixture;
    TestSearchDlg dlg;
};

// Each step starts from what the one before left, so none can be moved or dropped alone. Together
// they show the conditions: Add needs a value in the visible panel, Update also exactly one
// selected row, Delete at least one; Delete All and the two searches need a row in the list, and
// Save a row and a name.
TEST_F(SearchDialogTest, ButtonsFollowTheListThePanelAndTheName)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        std::set<UINT> enabled;
    };
    const Step steps[] = {
        {"opened", [] {}, {}},
        {"a value typed", [&] { Compose(ITEM_TITLE, 3, false, "sea"); }, {IDC_SEARCH_ADD}},
        {"added",
         [&] { Click(IDC_SEARCH_ADD); },
         {IDC_SEARCH_ADD, IDC_SEARCH_DELETE_ALL, IDOK, IDC_SEARCH_WITHIN, IDC_SEARCH_QUERY_SAVE}},
        {"a row selected",
         [&] { SelectRow(0); },
         {IDC_SEARCH_ADD, IDC_SEARCH_UPDATE, IDC_SEARCH_DELETE, IDC_SEARCH_DELETE_ALL, IDOK, IDC_SEARCH_WITHIN,
          IDC_SEARCH_QUERY_SAVE}},
        {"no name",
         [&] { QueryName()->clear(); },
         {IDC_SEARCH_ADD, IDC_SEARCH_UPDATE, IDC_SEARCH_DELETE, IDC_SEARCH_DELETE_ALL, IDOK, IDC_SEARCH_WITHIN}},
        {"the value emptied",
         [&] { dlg.GetVisiblePanel()->GetValueEdit()->clear(); },
         {IDC_SEARCH_DELETE, IDC_SEARCH_DELETE_ALL, IDOK, IDC_SEARCH_WITHIN}},
        {"the number panel, empty", [&] { ShowKind(CONDITION_NUMBER); },
         {IDC_SEARCH_DELETE, IDC_SEARCH_DELETE_ALL, IDOK, IDC_SEARCH_WITHIN}},
        {"the date panel shows today", [&] { ShowKind(CONDITION_DATE); },
         {IDC_SEARCH_ADD, IDC_SEARCH_UPDATE, IDC_SEARCH_DELETE, IDC_SEARCH_DELETE_ALL, IDOK, IDC_SEARCH_WITHIN}},
        {"two rows selected",
         [&] {
             // Add turns the date shown into the second row, so rows 0 and 1 exist. Both are then
             // selected directly, since SelectRow would clear the first.
             Click(IDC_SEARCH_ADD);
             List()->topLevelItem(0)->setSelected(true);
             List()->topLevelItem(1)->setSelected(true);
         },
         {IDC_SEARCH_ADD, IDC_SEARCH_DELETE, IDC_SEARCH_DELETE_ALL, IDOK, IDC_SEARCH_WITHIN}},
        {"all deleted", [&] { Click(IDC_SEARCH_DELETE_ALL); }, {IDC_SEARCH_ADD}},
    };
    for (const Step& step : steps) {
        step.act();
        Settle();
        EXPECT_EQ(EnabledButtons(), step.enabled) << step.what;
    }
}

// Carries a text through the radixes and checks the edit after each change. A radio converts from
// the radix shown before into its own: 1A becomes 11010, and that becomes 26.
TEST_F(SearchDialogTest, NumbersReadAs32BitValuesInTheRadixShown)
{
    ShowKind(CONDITION_NUMBER);
    CNumConditionPanel* pPanel = dlg.m_pNumPanel;
    QButtonGroup* pRadix = pPanel->GetRadixRadios();
    // The group's button ids are the RADIX_ values, so the radix itself finds the radio. The click
    // goes to the mark, as in ClickRadio.
    auto choose = [&](int nRadix) {
        QTest::mouseClick(pRadix->button(nRadix), Qt::LeftButton, {}, QPoint(6, pRadix->button(nRadix)->height() / 2));
        Settle();
    };
    QLineEdit* pEdit = pPanel->GetValueEdit();
    // Nothing to convert: only the radix changes.
    choose(RADIX_HEX);
    EXPECT_EQ(pEdit->text(), QString());
    // Typed key by key and not with setText, so the edit can refuse a single character.
    QTest::keyClicks(pEdit, "1Ag");
    EXPECT_EQ(pEdit->text(), QStringLiteral("1A")) << "g is no hexadecimal digit";
    choose(RADIX_BINARY);
    EXPECT_EQ(pEdit->text(), QStringLiteral("11010"));
    choose(RADIX_DECIMAL);
    EXPECT_EQ(pEdit->text(), QStringLiteral("26"));

    // The highest value is a number, not a failure, and is stored in decimal.
    choose(RADIX_HEX);
    // FFFFFFFF is 2^32 - 1: 32 ones in binary, 4294967295 in decimal.
    pEdit->setText("FFFFFFFF");
    choose(RADIX_BINARY);
    EXPECT_EQ(pEdit->text(), QString(32, QLatin1Char('1')));
    // Added with binary on show, the row still gets decimal digits, so its meaning does not depend
    // on the radix chosen at the time.
    Click(IDC_SEARCH_ADD);
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(dlg.GetListRows()[0].strValue, QStringLiteral("4294967295"));
    // The combo's entry has leading spaces, the row's operation none.
    EXPECT_EQ(dlg.GetListRows()[0].strOperation, QStringLiteral(">="));

    // One past it does not read: no row, a beep, the text as typed.
    choose(RADIX_HEX);
    // In hexadecimal this is 2^32, or 4294967296, which takes 33 bits.
    pEdit->setText("100000000");
    // Cleared here so that the count below holds just the beep of this Add.
    fixture.ui.Clear();
    Click(IDC_SEARCH_ADD);
    EXPECT_EQ(Rows().size(), 1);
    EXPECT_EQ(fixture.ui.beeps.size(), 1u);
    choose(RADIX_DECIMAL);
    // A conversion would have written 4294967296. The radix changes all the same, and the digits
    // stay.
    EXPECT_EQ(pEdit->text(), QStringLiteral("100000000"));
}

// Builds a text, a number and a date row, then loads, rejoins, deletes and updates them. The later
// parts rely on the row numbers: 0 is the title, 1 the width, 2 the date.
TEST_F(SearchDialogTest, RowsCarryTheirOperationNotAndConjunction)
{
    // Number and date panels offer Not only with "=".
    ShowKind(CONDITION_NUMBER);
    QComboBox* pOps = dlg.m_pNumPanel->GetOperationCombo();
    EXPECT_EQ(pOps->itemText(0), QStringLiteral("   >="));
    EXPECT_EQ(pOps->itemText(4), QStringLiteral("    ="));
    // Not is ticked under "=", where it is allowed, so that the move to ">=" has a tick to take
    // away. A tick left behind would make an operation like "Not >", from which BuildWhereClause
    // builds no filter.
    pOps->setCurrentIndex(4);
    dlg.m_pNumPanel->GetNotCheck()->setChecked(true);
    pOps->setCurrentIndex(0);
    EXPECT_FALSE(dlg.m_pNumPanel->GetNotCheck()->isEnabled());
    EXPECT_FALSE(dlg.m_pNumPanel->GetNotCheck()->isChecked());

    Compose(ITEM_TITLE, 3, true, "sea");
    // The first row is added before OR is chosen and still ends up with it once a second row
    // follows. OR stays chosen, so the width has it too when the date is added; the date, being
    // last, has none.
    Click(IDC_SEARCH_ADD);
    ClickRadio(IDC_SEARCH_OR);
    Compose(ITEM_WIDTH, 4, true, "640");
    Click(IDC_SEARCH_ADD);
    Compose(ITEM_CREATED_DATE, 0, false, "1999/12/31");
    Click(IDC_SEARCH_ADD);
    EXPECT_EQ(Rows(), (QStringList{"ﾀｲﾄﾙ|Not Contains|sea|OR", "幅|Not =|640|OR", "作成日|>=|1999/12/31|"}));
    // The same field, operation and value again, even with the case flag: no row.
    Compose(ITEM_TITLE, 3, true, "sea");
    dlg.GetControl(IDC_SEARCH_LIST)->setFocus();
    dlg.m_pTextPanel->findChild<QCheckBox*>(ControlName("button", IDC_CONDITION_CASE))->setChecked(true);
    Click(IDC_SEARCH_ADD);
    EXPECT_EQ(Rows().size(), 3);

    // A row loads into its panel.
    SelectRow(0);
    EXPECT_EQ(dlg.GetVisiblePanel(), dlg.m_pTextPanel);
    // The stored "Not Contains" is taken apart again: the tick for Not, "Contains" in the combo.
    EXPECT_TRUE(dlg.m_pTextPanel->GetNotCheck()->isChecked());
    EXPECT_EQ(dlg.m_pTextPanel->GetOperationCombo()->currentText(), QStringLiteral("Contains"));
    EXPECT_EQ(dlg.m_pTextPanel->GetFieldText(), QStringLiteral("ﾀｲﾄﾙ"));
    SelectRow(1);
    EXPECT_EQ(dlg.GetVisiblePanel(), dlg.m_pNumPanel);
    EXPECT_TRUE(dlg.m_pNumPanel->GetNotCheck()->isChecked());
    EXPECT_EQ(dlg.m_pNumPanel->GetValueEdit()->text(), QStringLiteral("640"));

    // The conjunction radios set the selected rows', never the last one's.
    ClickRadio(IDC_SEARCH_AND_NOT);
    // Row 1 is still selected from the load above, so its OR is the one replaced.
    EXPECT_EQ(dlg.GetListRows()[1].strConjunction, QStringLiteral("AND NOT"));
    SelectRow(2);
    ClickRadio(IDC_SEARCH_AND);
    EXPECT_EQ(dlg.GetListRows()[2].strConjunction, QString());
    // Deleting the last row leaves the one before it last.
    Click(IDC_SEARCH_DELETE);
    // The width had AND NOT a moment ago; now that it is last, nothing follows for it to join.
    EXPECT_EQ(Rows(), (QStringList{"ﾀｲﾄﾙ|Not Contains|sea|OR", "幅|Not =|640|"}));
    // An update keeps the row's conjunction.
    SelectRow(0);
    dlg.m_pTextPanel->GetValueEdit()->setText("sky");
    Click(IDC_SEARCH_UPDATE);
    EXPECT_EQ(Rows().front(), QStringLiteral("ﾀｲﾄﾙ|Not Contains|sky|OR"));
}

// Opens one dialog three times and ends it with a search, with Cancel and with a narrowing. The
// kept rows and the stored flag carry over between the openings, so the parts must run in this
// order.
TEST_F(SearchDialogTest, EveryEndingStoresTheAutoSaveFlagAndOnlySearchesKeepTheRows)
{
    Compose(ITEM_TITLE, 3, false, "sea");
    Click(IDC_SEARCH_ADD);
    Click(IDOK);
    EXPECT_EQ(dlg.result(), IDOK);
    ASSERT_EQ(dlg.m_wndConditionList.size(), 1u);
    EXPECT_EQ(dlg.m_wndConditionList[0].strValue, QStringLiteral("sea"));
    // With the check clear, a search stores 0 and saves no query.
    EXPECT_EQ(ProfileAutoSave(), QStringLiteral("0"));
    EXPECT_TRUE(SavedNames().isEmpty());

    // Cancel keeps the last search's rows, and stores the check.
    dlg.Open();
    // The list is empty although m_wndConditionList still holds "sea". The width row added next is
    // the one that Cancel must drop.
    EXPECT_EQ(Rows(), QStringList());
    Compose(ITEM_WIDTH, 0, false, "1");
    Click(IDC_SEARCH_ADD);
    qobject_cast<QCheckBox*>(dlg.GetControl(IDC_SEARCH_AUTO_SAVE))->setChecked(true);
    Click(IDCANCEL);
    EXPECT_EQ(dlg.result(), IDCANCEL);
    EXPECT_EQ(dlg.m_wndConditionList[0].strValue, QStringLiteral("sea"));
    EXPECT_EQ(ProfileAutoSave(), QStringLiteral("1"));
    // The open document has to take the new value as well, not just the database.
    EXPECT_EQ(fixture.doc.m_bQueryAutoSave, 1);

    // With the check set, a narrowing search saves its rows as a query.
    dlg.Open();
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dlg.GetControl(IDC_SEARCH_AUTO_SAVE))->isChecked());
    Compose(ITEM_WIDTH, 0, false, "700");
    Click(IDC_SEARCH_ADD);
    Click(IDC_SEARCH_WITHIN);
    EXPECT_EQ(dlg.result(), int(IDC_SEARCH_WITHIN));
    EXPECT_EQ(dlg.m_wndConditionList[0].strValue, QStringLiteral("700"));
    EXPECT_EQ(SavedNames(), QStringList{"Query #1"});
    // A single entry: the Cancel above, also made with the check set, saved no query.
    EXPECT_EQ(mainWnd.log, QStringList{"query added 1 Query #1"});
}

// Follows one query from saving to deletion. The first one saved gets id 1, which the later parts
// open and delete.
TEST_F(SearchDialogTest, SavedQueriesAreSavedLoadedRewrittenAndDeleted)
{
    EXPECT_EQ(Queries()->count(), 1);
    EXPECT_EQ(Queries()->item(0)->text(), LoadResString(IDS_NEW_QUERY));
    EXPECT_EQ(QueryName()->text(), QStringLiteral("Query #1"));
    Compose(ITEM_TITLE, 3, false, "sea");
    Click(IDC_SEARCH_ADD);
    Click(IDC_SEARCH_QUERY_SAVE);
    ASSERT_EQ(Queries()->count(), 2);
    // Entry 0 remains the new-query one, so the saved query stands at 1 and is selected.
    EXPECT_EQ(Queries()->currentRow(), 1);
    EXPECT_EQ(mainWnd.log, QStringList{"query added 1 Query #1"});

    // The next new query is proposed with the next id.
    dlg.SelectNewQuery();
    EXPECT_EQ(QueryName()->text(), QStringLiteral("Query #2"));
    EXPECT_EQ(Rows(), QStringList());
    Compose(ITEM_WIDTH, 0, false, "1");
    Click(IDC_SEARCH_ADD);
    // The same name in other letters rewrites that query, quietly.
    QueryName()->setText("QUERY #1");
    Click(IDC_SEARCH_QUERY_SAVE);
    EXPECT_EQ(Queries()->count(), 2);
    // Still the one notice from the first save: a rewrite sends the main window nothing.
    EXPECT_EQ(mainWnd.log.size(), 1);
    Queries()->setCurrentRow(1);
    Settle();
    // The name keeps its first spelling, while the width row has replaced the title row.
    EXPECT_EQ(QueryName()->text(), QStringLiteral("Query #1"));
    EXPECT_EQ(Rows(), QStringList{"幅|>=|1|"});

    // Opened on the query, the dialog shows it.
    dlg.m_nQueryID = 1;
    dlg.Open();
    EXPECT_EQ(Queries()->currentRow(), 1);
    EXPECT_EQ(Rows(), QStringList{"幅|>=|1|"});

    // The new-query entry cannot be deleted; a query can, when the user agrees.
    Queries()->setCurrentRow(0);
    fixture.ui.Clear();
    dlg.DeleteQuery();
    EXPECT_EQ(fixture.ui.beeps.size(), 1u);
    EXPECT_TRUE(fixture.ui.boxes.isEmpty());
    Queries()->setCurrentRow(1);
    // The fixture's ui gives this answer to the message box, so nobody has to press a button.
    // Declined first, the query must stay.
    fixture.ui.answer = IDCANCEL;
    dlg.DeleteQuery();
    EXPECT_EQ(Queries()->count(), 2);
    fixture.ui.answer = IDOK;
    dlg.DeleteQuery();
    EXPECT_EQ(fixture.ui.boxes.back(), QStringLiteral("ｸｴﾘｰ \"Query #1\" を削除しますか？"));
    EXPECT_EQ(Queries()->count(), 1);
    EXPECT_EQ(Queries()->currentRow(), 0);
    // The proposal is still #2 though no query is left, so the number does not come from counting
    // the list.
    EXPECT_EQ(QueryName()->text(), QStringLiteral("Query #2"));
    EXPECT_EQ(mainWnd.log.back(), QStringLiteral("query deleted 1"));
}

// The stored query has one good row and one whose value, "1 OR 1=1", is no number. The bad row is
// left out and reported; the good one, now last, loses its OR.
TEST_F(SearchDialogTest, ADamagedSavedQueryIsReportedOnceAndShowsItsGoodRows)
{
    dlg.hide();
    // The rows are written into the file itself, past the dialog, while the document has it
    // closed. It is opened again before the dialog reads them.
    fixture.doc.CloseDatabase(FALSE);
    ExecuteOn(fixture.path, {
        "INSERT INTO Query (ID, QueryName) VALUES (3, 'Old')",
        "INSERT INTO QueryItem (QueryID, ItemSeq, ItemNo, Operation, Value, Condition, IsCaps) VALUES"
        " (3, 0, 10010, 'Contains', 'sea', 'OR', 0), (3, 1, 10005, '>=', '1 OR 1=1', '', 0)",
    });
    ASSERT_TRUE(fixture.doc.OpenDatabaseFile(fixture.path));
    dlg.m_nQueryID = 3;
    fixture.ui.Clear();
    dlg.Open();
    EXPECT_EQ(Rows(), QStringList{"ﾀｲﾄﾙ|Contains|sea|"});
    ASSERT_EQ(fixture.ui.boxes.size(), 1);
    EXPECT_TRUE(fixture.ui.boxes[0].contains("Old")) << fixture.ui.boxes[0].toStdString();
}

// Opens two prepared catalogues in turn, of level 0 and level 1, and so does without the fixture
// class above.
TEST(SearchDialogFields, TheVolumeNameIsOfferedOnlyWhereTheCatalogueHasIt)
{
    for (int nLevel : {0, 1}) {
        SearchDocTest fixture;
        const QString path = testenv::MakeDir(QStringLiteral("level%1").arg(nLevel)) + "/catalog.mdb";
        // QFile::copy does not overwrite, so the directory must not hold a catalog.mdb yet.
        ASSERT_TRUE(QFile::copy(testenv::BinaryDir() + QStringLiteral("/res/fixtures/catalog_level%1.mdb").arg(nLevel),
                                path));
        // QFile::copy takes over the source's permissions, so a read-only original would give a
        // catalogue that cannot be written.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(fixture.doc.OpenDatabaseFile(path));
        TestSearchDlg dlg;
        dlg.SetDocument(&fixture.doc);
        dlg.Open();
        QComboBox* pFields = dlg.m_pTextPanel->GetFieldCombo();
        // findData answers -1 for a missing value, so ">= 0" means the field is offered: expected
        // at level 1, not at level 0.
        EXPECT_EQ(pFields->findData(qlonglong(ITEM_VOLUME_NAME)) >= 0, nLevel != 0) << nLevel;
        EXPECT_EQ(dlg.m_pTextPanel->GetSelectedField(), ITEM_ORIGINAL_NAME);
        dlg.hide();
        fixture.Close();
    }
}

TEST_F(SearchDialogTest, TheFieldTreeAndThePanelsFollowEachOther)
{
    auto* pTree = qobject_cast<QTreeWidget*>(dlg.GetControl(IDC_SEARCH_FIELD_TREE));
    ASSERT_EQ(pTree->topLevelItemCount(), 2);
    // These counts pin the field table: a field added to either branch, or taken from it, changes
    // them.
    EXPECT_EQ(pTree->topLevelItem(0)->childCount(), 11);
    EXPECT_EQ(pTree->topLevelItem(1)->childCount(), 19);
    EXPECT_EQ(pTree->currentItem()->text(0), QStringLiteral("ﾌｧｲﾙ名"));
    // A date field chosen in the tree shows the date panel on it.
    QTreeWidgetItem* pDate = pTree->topLevelItem(1)->child(7); // ModifiedDate among the hidden
    // child(7) is a mere position, so the name is asserted before the test goes on with what might
    // be another field.
    ASSERT_EQ(pDate->text(0), QStringLiteral("修正日"));
    pTree->setCurrentItem(pDate);
    EXPECT_EQ(dlg.GetVisiblePanel(), dlg.m_pDatePanel);
    EXPECT_EQ(dlg.m_pDatePanel->GetSelectedField(), ITEM_MODIFIED_DATE);
    // A field the user chooses in a panel is chosen in the tree.
    QComboBox* pFields = dlg.m_pDatePanel->GetFieldCombo();
    pFields->setCurrentIndex(pFields->findData(qlonglong(ITEM_DATE_FIELD2)));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test sends the
    // signal itself.
    emit pFields->activated(pFields->currentIndex());
    EXPECT_EQ(pTree->currentItem()->text(0), QStringLiteral("日付 2"));
    // The calendar writes its date into the value.
    dlg.m_pDatePanel->GetCalendar()->setSelectedDate(QDate(2001, 6, 15));
    // Year first, with two digits for month and day: the form the rows store too, as in
    // "1999/12/31".
    EXPECT_EQ(dlg.m_pDatePanel->GetValueEdit()->text(), QStringLiteral("2001/06/15"));
}

// Saves three pictures to be looked at; nothing compares their pixels. The first shows two rows
// and the date panel. A save also fails when the target folder is missing.
TEST_F(SearchDialogTest, WhatTheUserSees)
{
    Compose(ITEM_TITLE, 3, false, "sea");
    Click(IDC_SEARCH_ADD);
    ClickRadio(IDC_SEARCH_OR);
    Compose(ITEM_WIDTH, 0, false, "640");
    Click(IDC_SEARCH_ADD);
    Compose(ITEM_CREATED_DATE, 0, false, "1999/12/31");
    const QPixmap picture = dlg.grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(testenv::BinaryDir() + "/tests/search/search_dialog.png"));
    ShowKind(CONDITION_NUMBER);
    EXPECT_TRUE(dlg.grab().save(testenv::BinaryDir() + "/tests/search/search_dialog_number.png"));
    ShowKind(CONDITION_TEXT);
    EXPECT_TRUE(dlg.grab().save(testenv::BinaryDir() + "/tests/search/search_dialog_text.png"));
}

TEST(SearchFromTheMainView, AUserSearchesNarrowsAndShowsAllAgain)
{
    RecordingMainWnd mainWnd;
    SearchDocTest fixture;
    fixture.Open(QStringLiteral("mainview"));
    CMainView view;
    // The view stays registered until RemoveView below, which has to come before the view is
    // destroyed, or the document would keep a pointer to it.
    fixture.doc.AddView(&view);
    // Works in the dialog the command opens: Title contains "sea", search.
    auto fillAndEnd = [](const QString& value, long nItemID, int nOperation, UINT nEnd) {
        // OnRecordSearch does not return until its modal dialog ends, so the work is scheduled
        // beforehand and the timer fires inside that loop. The lambda copies its values, because
        // fillAndEnd has returned by then.
        QTimer::singleShot(50, [=] {
            auto* pDlg = dynamic_cast<CSearchDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(pDlg, nullptr);
            // Set through the Qt property, which needs no cast to QTabBar. It comes first, since
            // it decides the visible panel.
            pDlg->GetControl(IDC_SEARCH_KIND_TAB)->setProperty("currentIndex", GetConditionType(nItemID));
            CConditionPanel* pPanel = pDlg->GetVisiblePanel();
            pPanel->SelectField(nItemID);
            pPanel->GetOperationCombo()->setCurrentIndex(nOperation);
            pPanel->GetValueEdit()->setText(value);
            // Add comes before the ending button, which is disabled while the list is empty.
            QTest::mouseClick(qobject_cast<QAbstractButton*>(pDlg->GetControl(IDC_SEARCH_ADD)), Qt::LeftButton);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(pDlg->GetControl(nEnd)), Qt::LeftButton);
        });
    };
    fillAndEnd("sea", ITEM_TITLE, 3, IDOK);
    view.OnRecordSearch();
    EXPECT_EQ(ShownIds(fixture.doc), (QList<long>{1, 2}));
    fillAndEnd("700", ITEM_WIDTH, 0, IDC_SEARCH_WITHIN);
    view.OnRecordSearch();
    // Record 1 is 640 wide and drops out. A plain search for this width would also have found 3
    // and 7, so the result proves the narrowing.
    EXPECT_EQ(ShownIds(fixture.doc), (QList<long>{2}));
    view.OnShowAll();
    EXPECT_EQ(ShownIds(fixture.doc), (QList<long>{1, 2, 3, 4, 5, 6, 7, 8}));
    fixture.doc.RemoveView(&view);
    fixture.Close();
}

} // namespace
