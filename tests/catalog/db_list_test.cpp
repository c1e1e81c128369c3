// The database list: new and existing catalogues, rename, unregister and
// switching by a click, with real catalogue files, real dialogs and a real
// document.

#include "app/settings/settings_globals.h"
#include "catalog/db_list_view.h"
#include "catalog/format_text.h"
#include "catalog/new_db_file_dialog.h"
#include "catalog/rename_db_dlg.h"
#include "data/lumarion_doc.h"
#include "data/registered_databases.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "res/template_resource.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

using namespace cattest;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString Msg(UINT nID, const QStringList& args = {})
{
    return FormatText(LoadResString(nID), args);
}

// Steps for the database dialogs.
ModalDriver::Step FillFileDialog(const QString& strPath, const QString* pLogicalName = nullptr)
{
    return OnModal<CNewDBFileDialog>([strPath, pLogicalName](CNewDBFileDialog* pDlg) {
        // As the user does it: the folder, then the name typed in.
        const QFileInfo info(strPath);
        pDlg->setDirectory(info.absolutePath());
        pDlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(info.fileName());
        if (pLogicalName)
            pDlg->findChild<QLineEdit*>(ControlName("edit", IDC_NEWDB_LOGICAL_NAME))->setText(*pLogicalName);
    });
}

ModalDriver::Step AcceptFileDialog()
{
    return OnModal<CNewDBFileDialog>([](CNewDBFileDialog* pDlg) { pDlg->accept(); });
}

// The file dialog is (still) up.
ModalDriver::Step FileDialogUp()
{
    return WaitFor([](QWidget* pModal) { return dynamic_cast<CNewDBFileDialog*>(pModal) != nullptr; });
}

ModalDriver::Step FillRename(const QString& strNewName)
{
    return OnModal<CRenameDBDlg>([strNewName](CRenameDBDlg* pDlg) {
        pDlg->findChild<QLineEdit*>(ControlName("edit", IDC_RENAME_NEW_NAME))->setText(strNewName);
        pDlg->accept();
    });
}

// A database list in a frame that records its messages, on a real
// document that has opened the current catalogue.
class DBListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = testenv::MakeDir(QStringLiteral("dblist_") + QString::fromLatin1(info->name()));
    }

    void TearDown() override
    {
        m_pFrame.reset();
        m_pDoc.reset();
    }

    // Registers the databases, makes the current one g_strDatabasePath and
    // builds the list as the catalogue window does.
    void Build(const std::vector<std::pair<QString, QString>>& databases, const QString& strCurrent)
    {
        Register(databases);
        g_strDatabasePath = strCurrent;
        m_pDoc = std::make_unique<CLumarionDoc>();
        m_pFrame = std::make_unique<RecordingFrame>();
        m_pList = new CDBListView(m_pFrame.get());
        m_pList->resize(120, 480);
        m_pDoc->AddView(m_pList);
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        m_pList->OnInitialUpdate();
        m_pFrame->show();
        Settle();
    }

    QString Cat(const QString& name) { return NewCatalogFile(m_folder, name); }

    void ClickRow(int nRow)
    {
        const QRect rc = m_pList->visualItemRect(m_pList->item(nRow));
        QTest::mouseClick(m_pList->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        Settle();
    }

    QString m_folder;
    std::unique_ptr<CLumarionDoc> m_pDoc;
    std::unique_ptr<RecordingFrame> m_pFrame;
    CDBListView* m_pList = nullptr;
};

TEST_F(DBListTest, NewCatalogueIsWrittenRegisteredAndOpened)
{
    const QString catA = Cat("alpha.mdb");
    Build({{catA, "Alpha"}}, catA);
    UiRecorder ui;

    // The dialog proposes the numbered names and opens beside the current
    // catalogue; the chosen path shows in the added part.
    QString strProposedFile;
    QString strProposedName;
    const QString strPath = m_folder + "/NewDatabase1.mdb";
    ModalDriver driver({
        OnModal<CNewDBFileDialog>([&](CNewDBFileDialog* pDlg) {
            strProposedFile = pDlg->selectedFiles().value(0);
            strProposedName = pDlg->findChild<QLineEdit*>(ControlName("edit", IDC_NEWDB_LOGICAL_NAME))->text();
        }),
        WaitFor([&](QWidget* pModal) {
            auto* pEdit = pModal ? pModal->findChild<QLineEdit*>(ControlName("edit", IDC_NEWDB_PATH)) : nullptr;
            return pEdit && pEdit->text() == strPath;
        }),
        AcceptFileDialog(),
    });
    m_pList->OnNewDatabase();
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(strProposedFile, strPath);
    EXPECT_EQ(strProposedName, "New1");

    // A catalogue of the template's level, now open.
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(m_pDoc->m_versionSet.m_Third, 2);
    EXPECT_EQ(g_lstDatabaseFiles, (QStringList{strPath, catA}));
    EXPECT_EQ(g_mapDatabaseNames.value(strPath), "New1");
    EXPECT_EQ(g_nNewDatabaseNo, 2);
    ASSERT_EQ(m_pList->count(), 2);
    EXPECT_EQ(m_pList->GetRowName(1), "New1");
    EXPECT_EQ(m_pList->GetRowPath(1), strPath);
    EXPECT_TRUE(m_pList->IsRowDropHighlighted(1));
    EXPECT_TRUE(m_pList->IsRowSelected(1));
    EXPECT_FALSE(m_pList->IsRowDropHighlighted(0));
    EXPECT_EQ(g_nCurrentDatabaseItem, 1);
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_strDatabasePath, strPath);
    ASSERT_EQ(m_pFrame->messages.size(), 1u);
    EXPECT_EQ(m_pFrame->messages[0].message, UM_DATABASE_REGISTERED);
    EXPECT_EQ(m_pFrame->messages[0].a, strPath);
    EXPECT_EQ(m_pFrame->messages[0].b, "New1");
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join("|").toStdString();

    // The next proposal has the next number; a cancelled dialog still
    // leaves everything as it was.
    ModalDriver second({
        OnModal<CNewDBFileDialog>([&](CNewDBFileDialog* pDlg) {
            strProposedFile = pDlg->selectedFiles().value(0);
            strProposedName = pDlg->findChild<QLineEdit*>(ControlName("edit", IDC_NEWDB_LOGICAL_NAME))->text();
            pDlg->reject();
        }),
    });
    m_pList->OnNewDatabase();
    ASSERT_TRUE(second.Done());
    EXPECT_EQ(QFileInfo(strProposedFile).fileName(), "NewDatabase2.mdb");
    EXPECT_EQ(strProposedName, "New2");
    EXPECT_EQ(g_nNewDatabaseNo, 2);
    EXPECT_EQ(m_pList->count(), 2);
}

TEST_F(DBListTest, NewCatalogueReplacesAFileByRenamingNotByRewritingIt)
{
    const QString catA = Cat("alpha.mdb");
    Build({{catA, "Alpha"}}, catA);
    UiRecorder ui;

    // An unregistered file with a second hard link: rewriting it in place
    // would change both names; writing beside it and renaming leaves the
    // other name with the old bytes.
    const QString strTarget = m_folder + "/old.mdb";
    const QString strOtherName = m_folder + "/old-link.mdb";
    ASSERT_TRUE(WriteText(strTarget, "old contents"));
    ASSERT_EQ(::link(QFile::encodeName(strTarget).constData(), QFile::encodeName(strOtherName).constData()), 0);

    ASSERT_TRUE(m_pList->CreateDatabaseFile(strTarget));
    EXPECT_EQ(ReadAll(strTarget), LoadCatalogTemplate());
    EXPECT_EQ(ReadAll(strOtherName), QByteArray("old contents"));
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(m_folder).entryList({"old*"}, QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"old-link.mdb", "old.mdb"}));
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A file that cannot be written (its folder is missing): IDS_DB_CREATE_FAILED.
    const QString strNowhere = m_folder + "/missing/new.mdb";
    EXPECT_FALSE(m_pList->CreateDatabaseFile(strNowhere));
    EXPECT_EQ(ui.boxes, QStringList{LoadResString(IDS_DB_CREATE_FAILED)});
    EXPECT_EQ(ui.beeps.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(m_folder + "/missing"));

    // Through the dialog, an existing file is replaced only after the
    // standard question, then registered and opened.
    ui.Clear();
    const QString strOld = m_folder + "/older.mdb";
    ASSERT_TRUE(WriteText(strOld, "older contents"));
    const QString strName = "Replaced";
    ModalDriver driver({FillFileDialog(strOld, &strName), AcceptFileDialog(), AnswerYes()});
    m_pList->OnNewDatabase();
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(g_lstDatabaseFiles.value(0), strOld);
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_strDatabasePath, strOld);
    EXPECT_EQ(m_pDoc->m_versionSet.m_Third, 2);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(DBListTest, RegisteredCataloguesAreNeverOverwritten)
{
    const QString catA = Cat("alpha.mdb");
    const QString catB = Cat("beta.mdb");
    Build({{catA, "Alpha"}, {catB, "Beta"}}, catA);
    const QByteArray before = ReadAll(catA);
    ASSERT_TRUE(QFile::link(catA, m_folder + "/alias.mdb"));
    QDir().mkpath(m_folder + "/sub");

    // Every spelling of a registered catalogue is refused, the open one
    // above all.
    const QString spellings[] = {
        catA,
        m_folder + "/alias.mdb",
        m_folder + "/./alpha.mdb",
        m_folder + "/sub/../alpha.mdb",
        catB,
    };
    for (const QString& strPath : spellings) {
        SCOPED_TRACE(strPath.toStdString());
        UiRecorder ui;
        EXPECT_FALSE(m_pList->CreateDatabaseFile(strPath));
        EXPECT_EQ(ui.boxes, QStringList{Msg(IDS_DB_REGISTERED_NO_OVERWRITE, {strPath})});
        EXPECT_EQ(ui.beeps.size(), 1u);
    }
    EXPECT_EQ(ReadAll(catA), before);
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_strDatabasePath, catA);

    // In the dialog the registered path itself is refused at once and the
    // dialog stays open (here it is then cancelled).
    UiRecorder ui;
    const QString strName = "Other";
    ModalDriver driver({FillFileDialog(catA, &strName), AcceptFileDialog(), FileDialogUp(), Cancel()});
    m_pList->OnNewDatabase();
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(ui.boxes, QStringList{Msg(IDS_PHYSICAL_NAME_REGISTERED, {catA})});
    EXPECT_EQ(g_lstDatabaseFiles, (QStringList{catA, catB}));
    EXPECT_EQ(g_nNewDatabaseNo, 1);
    EXPECT_EQ(ReadAll(catA), before);
}

TEST_F(DBListTest, LogicalNamesMustBeGivenAndUnique)
{
    const QString catA = Cat("alpha.mdb");
    Build({{catA, "Alpha"}}, catA);
    UiRecorder ui;

    // Empty: a beep and no message; in use: IDS_LOGICAL_NAME_REGISTERED; both keep the
    // dialog open until a free name is given.
    const QString strPath = m_folder + "/gamma.mdb";
    const QString strEmpty;
    const QString strUsed = "Alpha";
    const QString strFree = "Gamma";
    size_t nBeepsAfterEmpty = 0;
    ModalDriver driver({
        FillFileDialog(strPath, &strEmpty),
        AcceptFileDialog(),
        OnModal<CNewDBFileDialog>([&](CNewDBFileDialog*) { nBeepsAfterEmpty = ui.beeps.size(); }),
        FillFileDialog(strPath, &strUsed),
        AcceptFileDialog(),
        FillFileDialog(strPath, &strFree),
        AcceptFileDialog(),
    });
    m_pList->OnNewDatabase();
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(nBeepsAfterEmpty, 1u);
    EXPECT_EQ(ui.boxes, QStringList{Msg(IDS_LOGICAL_NAME_REGISTERED, {"Alpha"})});
    EXPECT_EQ(g_mapDatabaseNames.value(strPath), "Gamma");
    EXPECT_TRUE(QFileInfo::exists(strPath));

    // Registering directly with an empty name is refused too.
    const QString catD = Cat("delta.mdb");
    EXPECT_FALSE(m_pList->RegisterDatabase(catD, QString()));
    EXPECT_FALSE(IsDatabasePathRegistered(catD));
}

TEST_F(DBListTest, ExistingFilesAreRegisteredEvenWhenTheyAreNoCatalogue)
{
    const QString catA = Cat("alpha.mdb");
    Build({{catA, "Alpha"}}, catA);
    const QString catB = Cat("beta.mdb");
    const QString strText = m_folder + "/notes.mdb";
    ASSERT_TRUE(WriteText(strText, "not a catalogue"));

    struct Case {
        QString strPath;
        QString strName;
        bool bOpens;
    };
    const Case cases[] = {{catB, "Beta", true}, {strText, "Notes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strPath.toStdString());
        UiRecorder ui;
        ModalDriver driver({FillFileDialog(c.strPath, &c.strName), AcceptFileDialog()});
        m_pList->OnOpenDatabase();
        ASSERT_TRUE(driver.Done());
        EXPECT_EQ(g_lstDatabaseFiles.value(0), c.strPath);
        EXPECT_EQ(g_mapDatabaseNames.value(c.strPath), c.strName);
        EXPECT_EQ(m_pList->GetRowName(m_pList->count() - 1), c.strName);
        EXPECT_EQ(bool(m_pDoc->m_bDatabaseOpen), c.bOpens);
        EXPECT_EQ(g_nCurrentDatabaseItem, c.bOpens ? m_pList->count() - 1 : -1);
        if (c.bOpens) {
            EXPECT_TRUE(ui.boxes.isEmpty());
        } else {
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_TRUE(ui.boxes[0].startsWith(LoadResString(IDS_UNKNOWN_FORMAT)));
        }
    }
    EXPECT_EQ(g_nNewDatabaseNo, 3);
    EXPECT_EQ(ReadAll(strText), QByteArray("not a catalogue"));
}

TEST_F(DBListTest, OpenDialogRefusesARegisteredPath)
{
    const QString catA = Cat("alpha.mdb");
    const QString catB = Cat("beta.mdb");
    Build({{catA, "Alpha"}, {catB, "Beta"}}, catA);
    UiRecorder ui;
    const QString strName = "Again";
    ModalDriver driver({FillFileDialog(catB, &strName), AcceptFileDialog(), FileDialogUp(), Cancel()});
    m_pList->OnOpenDatabase();
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(ui.boxes, QStringList{Msg(IDS_PHYSICAL_NAME_REGISTERED, {catB})});
    EXPECT_EQ(g_lstDatabaseFiles.size(), 2);
    EXPECT_EQ(g_nNewDatabaseNo, 1);
}

TEST_F(DBListTest, APathDifferingOnlyInCaseIsAnotherDatabase)
{
    const QString catLower = Cat("cat.mdb");
    const QString catUpper = Cat("Cat.mdb");
    Build({{catLower, "Lower"}}, catLower);
    EXPECT_TRUE(m_pList->RegisterDatabase(catUpper, "Upper"));
    EXPECT_EQ(g_lstDatabaseFiles, (QStringList{catUpper, catLower}));
    EXPECT_EQ(m_pList->FindPathNode(catUpper), 0);
    EXPECT_EQ(m_pList->FindPathNode(catLower), 1);
    EXPECT_EQ(m_pList->FindPathNode(m_folder + "/CAT.mdb"), -1);
}

TEST_F(DBListTest, RenameChangesTheNameAndTellsTheFrame)
{
    const QString catA = Cat("alpha.mdb");
    const QString catB = Cat("beta.mdb");
    Build({{catA, "Alpha"}, {catB, "Beta"}}, catA);
    UiRecorder ui;

    // Nothing without a row hit by the right button.
    m_pList->OnRenameDatabase();
    EXPECT_TRUE(m_pFrame->messages.empty());

    // The dialog shows the current name and the path; used names (the
    // current one too) and an empty one are refused before a free one is
    // taken.
    m_pList->m_nHitItem = 1;
    QString strShownName;
    QString strShownPath;
    size_t nBeepsAfterEmpty = 0;
    ModalDriver driver({
        OnModal<CRenameDBDlg>([&](CRenameDBDlg* pDlg) {
            strShownName = pDlg->findChild<QLineEdit*>(ControlName("edit", IDC_RENAME_CURRENT_NAME))->text();
            strShownPath = pDlg->findChild<QLabel*>(ControlName("static", IDC_RENAME_PATH))->text();
        }),
        FillRename(""),
        OnModal<CRenameDBDlg>([&](CRenameDBDlg*) { nBeepsAfterEmpty = ui.beeps.size(); }),
        FillRename("Alpha"),
        FillRename("Beta"),
        FillRename("Gamma"),
    });
    m_pList->OnRenameDatabase();
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(strShownName, "Beta");
    EXPECT_EQ(strShownPath, catB);
    EXPECT_EQ(nBeepsAfterEmpty, 1u);
    EXPECT_EQ(ui.boxes,
              (QStringList{Msg(IDS_LOGICAL_NAME_IN_USE, {"Alpha"}), Msg(IDS_LOGICAL_NAME_IN_USE, {"Beta"})}));

    EXPECT_EQ(m_pList->GetRowName(1), "Gamma");
    EXPECT_EQ(g_mapDatabaseNames.value(catB), "Gamma");
    ASSERT_EQ(m_pFrame->messages.size(), 1u);
    const auto& msg = m_pFrame->messages[0];
    EXPECT_EQ(msg.message, UM_DATABASE_RENAMED);
    EXPECT_EQ(msg.a, catB);
    EXPECT_EQ(msg.b, "Gamma");
    EXPECT_EQ(msg.c, "Beta");

    // Cancel changes nothing.
    ModalDriver cancel({Cancel()});
    m_pList->OnRenameDatabase();
    ASSERT_TRUE(cancel.Done());
    EXPECT_EQ(m_pList->GetRowName(1), "Gamma");
    EXPECT_EQ(m_pFrame->messages.size(), 1u);
}

TEST_F(DBListTest, UnregisterClosesTheOpenCatalogueFirstAndKeepsTheFile)
{
    const QString catA = Cat("alpha.mdb");
    const QString catB = Cat("beta.mdb");
    const QString catC = Cat("gamma.mdb");
    Build({{catA, "Alpha"}, {catB, "Beta"}, {catC, "Gamma"}}, catA);
    UiRecorder ui;

    // Cancelled: nothing changes.
    ui.answer = IDCANCEL;
    m_pList->m_nHitItem = 1;
    m_pList->OnUnregisterDatabase();
    EXPECT_EQ(ui.boxes, QStringList{Msg(IDS_UNREGISTER_QUESTION, {"Beta", catB})});
    EXPECT_EQ(ui.boxTypes.at(0), MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(m_pList->count(), 3);

    // Another one: the open catalogue stays open, the list has no current
    // row, and unregister is disabled until the next right click.
    ui.answer = IDOK;
    m_pList->OnUnregisterDatabase();
    EXPECT_EQ(m_pList->count(), 2);
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_strDatabasePath, catA);
    EXPECT_EQ(g_nCurrentDatabaseItem, -1);
    EXPECT_EQ(m_pList->m_nHitItem, -1);
    EXPECT_EQ(g_lstDatabaseFiles, (QStringList{catA, catC}));
    EXPECT_FALSE(g_mapDatabaseNames.contains(catB));
    EXPECT_TRUE(QFileInfo::exists(catB));
    ASSERT_EQ(m_pFrame->messages.size(), 1u);
    EXPECT_EQ(m_pFrame->messages[0].message, UM_DATABASE_UNREGISTERED);
    EXPECT_EQ(m_pFrame->messages[0].a, catB);
    EXPECT_EQ(m_pFrame->messages[0].b, "Beta");
    CTestCmdUI update;
    update.m_nID = ID_DATABASE_UNREGISTER;
    update.DoUpdate(m_pList, TRUE);
    EXPECT_FALSE(update.m_bEnabled);

    // Then the open one (with no current row left): it closes first.
    m_pList->m_nHitItem = 0;
    m_pList->OnUnregisterDatabase();
    EXPECT_FALSE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_lstDatabaseFiles, QStringList{catC});
    EXPECT_EQ(m_pList->count(), 1);
    EXPECT_EQ(m_pList->GetRowName(0), "Gamma");
    EXPECT_TRUE(QFileInfo::exists(catA));
    // A catalogue that is closed can be opened by someone else again.
    CDaoDatabase db;
    EXPECT_NO_THROW(db.Open(catA, TRUE, FALSE, QString()));
}

TEST_F(DBListTest, AClickSwitchesCataloguesAndMovesThePathToTheHead)
{
    const QString catA = Cat("alpha.mdb");
    const QString catB = Cat("beta.mdb");
    Build({{catA, "Alpha"}, {catB, "Beta"}}, catA);
    UiRecorder ui;
    ASSERT_TRUE(m_pList->IsRowDropHighlighted(0));

    ClickRow(1);
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_strDatabasePath, catB);
    EXPECT_EQ(g_nCurrentDatabaseItem, 1);
    EXPECT_TRUE(m_pList->IsRowDropHighlighted(1));
    EXPECT_FALSE(m_pList->IsRowDropHighlighted(0));
    EXPECT_EQ(g_lstDatabaseFiles, (QStringList{catB, catA}));
    // The rows keep the order they were built in.
    EXPECT_EQ(m_pList->GetRowPath(0), catA);

    // The open row again: nothing happens. Another row still switches.
    ClickRow(1);
    EXPECT_EQ(g_strDatabasePath, catB);
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    ClickRow(0);
    EXPECT_EQ(g_strDatabasePath, catA);
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_nCurrentDatabaseItem, 0);
    EXPECT_EQ(g_lstDatabaseFiles, (QStringList{catA, catB}));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(DBListTest, AFailedSwitchShowsTheMessageAndClearsTheSelectionLater)
{
    const QString catA = Cat("alpha.mdb");
    const QString catGone = Cat("gone.mdb");
    const QString catAlsoGone = Cat("also-gone.mdb");
    Build({{catA, "Alpha"}, {catGone, "Gone"}, {catAlsoGone, "AlsoGone"}}, catA);
    ASSERT_TRUE(QFile::remove(catGone));
    ASSERT_TRUE(QFile::remove(catAlsoGone));
    UiRecorder ui;

    ClickRow(1);
    EXPECT_EQ(ui.boxes, QStringList{LoadResString(IDS_DATABASE_NOT_FOUND).replace("%s", catGone)});
    EXPECT_FALSE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_nCurrentDatabaseItem, -1);
    EXPECT_TRUE(m_pList->m_bBusy);
    ASSERT_TRUE(WaitUntil([this] { return !m_pList->m_bBusy; }));
    EXPECT_TRUE(m_pList->selectedItems().isEmpty());
    EXPECT_EQ(m_pList->m_nTimer, 1000u);

    // With nothing open, the failed row stays selected until the timer.
    ClickRow(2);
    EXPECT_EQ(ui.boxes.size(), 2);
    EXPECT_TRUE(m_pList->IsRowSelected(2));
    EXPECT_EQ(m_pList->m_nTimer, 1u);
    ASSERT_TRUE(WaitUntil([this] { return !m_pList->m_bBusy; }));
    EXPECT_FALSE(m_pList->IsRowSelected(2));

    // A working row still switches afterwards.
    ClickRow(0);
    EXPECT_TRUE(m_pDoc->m_bDatabaseOpen);
    EXPECT_EQ(g_nCurrentDatabaseItem, 0);
    EXPECT_TRUE(m_pList->IsRowDropHighlighted(0));
}

TEST(NameFilters, FilterTextsBecomeDialogFilters)
{
    EXPECT_EQ(NameFiltersFromText("MS Access ﾃﾞｰﾀﾍﾞｰｽ(*mdb)|*.mdb||"),
              QStringList{"MS Access ﾃﾞｰﾀﾍﾞｰｽ(*mdb) (*.mdb)"});
    EXPECT_EQ(NameFiltersFromText("MS Access ﾃﾞｰﾀﾍﾞｰｽ(*mdb)|*.mdb|すべてのﾌｧｲﾙ形式|*.*||"),
              (QStringList{"MS Access ﾃﾞｰﾀﾍﾞｰｽ(*mdb) (*.mdb)", "すべてのﾌｧｲﾙ形式 (*)"}));
    EXPECT_EQ(NameFiltersFromText("Two|*.a;*.b||"), QStringList{"Two (*.a *.b)"});
}

TEST(FormatText, FillsEachPlaceOnceInOrder)
{
    EXPECT_EQ(FormatText("a %s b %s c", {"1", "2"}), "a 1 b 2 c");
    EXPECT_EQ(FormatText("%s|%s", {"%s", "x"}), "%s|x");
    EXPECT_EQ(FormatText("no places", {"x"}), "no places");
}

} // namespace
