// The file selection dialog on real folders: its enable rules, the list's
// rows (once each, folders and missing files refused), the file types of
// Add all and of the browser, dropping on the list, Start, and the whole
// add-files command through the catalogue window with its view toolbar and
// group.

#include "tests/register/register_fixtures.h"

#include "app/cmd_ui_toolbar_ctrl.h"
#include "app/drop_list_ctrl.h"
#include "app/settings/settings_globals.h"
#include "catalog/child_frame.h"
#include "catalog/custom_open_dlg.h"
#include "app/file_dialog_filters.h"
#include "catalog/register_progress_dlg.h"
#include "data/lumarion_doc.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/data/catalog_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The five built-in file types. The dialog's filter index counts them from 1, so 1 is the still
// pictures and 5 is every file.
QStringList DefaultFilters()
{
    return NameFiltersFromText(LoadResString(IDS_DEFAULT_IMPORT_FILTER));
}

// Runs body while the dialog is up (modal), then closes it when the body
// left it open.
void WhileOpen(CCustomOpenDlg& dlg, const std::function<void()>& body)
{
    // Queued before DoModal, the zero timer fires inside the dialog's own event loop. A failing
    // ASSERT in the body returns from the body only, so the dialog is still closed and the test
    // cannot hang on it.
    QTimer::singleShot(0, &dlg, [&] {
        body();
        if (dlg.isVisible())
            dlg.reject();
    });
    dlg.DoModal();
}

// Finds a button by its control number, which is part of its object name; null when the dialog has
// no such button.
QPushButton* Button(QWidget& dlg, int id)
{
    return dlg.findChild<QPushButton*>(QStringLiteral("button_%1").arg(id));
}

// Empties the browser's name box (which the browser fills again from its
// own selection as long as there is one).
void ClearNameBox(CCustomOpenDlg& dlg)
{
    // The selections go first. Cleared the other way round, a selection still standing could write
    // its name back into the box.
    for (QAbstractItemView* pView : dlg.GetExplorer()->findChildren<QAbstractItemView*>())
        pView->clearSelection();
    dlg.GetFileNameBox()->clear();
}

// Types text into the empty name box, as the user does.
void TypeName(CCustomOpenDlg& dlg, const QString& text)
{
    ClearNameBox(dlg);
    dlg.GetFileNameBox()->setText(text);
}

// The texts of one column from top to bottom: 0 is the name, 1 the folder, 2 the size and 3 the
// type.
QStringList Column(const CCustomOpenDlg& dlg, int column)
{
    QStringList texts;
    for (int i = 0; i < dlg.GetList()->topLevelItemCount(); ++i)
        texts << dlg.GetList()->topLevelItem(i)->text(column);
    return texts;
}

// Writes size bytes of the letter x, so a file named .jpg is no real picture, which the tests of
// the list do not need. Returns the full path, joined with a forward slash.
QString MakeFile(const QString& folder, const QString& name, int size)
{
    const QString path = folder + QLatin1Char('/') + name;
    regfix::WriteText(path, QByteArray(size, 'x'));
    return path;
}

// Takes one dialog through its states in sequence, each step building on the one before, so the
// order of the steps matters.
TEST(FileSelectionDialog, OneFunctionDecidesEveryEnableState)
{
    const QString folder = testenv::MakeDir(QStringLiteral("dlg-enable"));
    const QString a = MakeFile(folder, QStringLiteral("a.txt"), 10);
    CCustomOpenDlg dlg(DefaultFilters(), nullptr);
    dlg.m_strInitialFolder = folder;
    struct State {
        bool start, removeAll, remove, add, addAll, directory;
    };
    // Checks all six buttons each time, so a button that changes when it should not is caught too.
    // Add all stays enabled and the directory button disabled in every state checked here.
    auto expectState = [&](const State& s) {
        EXPECT_EQ(Button(dlg, 1010)->isEnabled(), s.start);
        EXPECT_EQ(Button(dlg, 1041)->isEnabled(), s.removeAll);
        EXPECT_EQ(Button(dlg, 1128)->isEnabled(), s.remove);
        EXPECT_EQ(Button(dlg, 1130)->isEnabled(), s.add);
        EXPECT_EQ(Button(dlg, 4)->isEnabled(), s.addAll);
        EXPECT_EQ(Button(dlg, 1131)->isEnabled(), s.directory);
    };
    WhileOpen(dlg, [&] {
        SCOPED_TRACE("nothing listed, nothing typed");
        expectState({false, false, false, false, true, false});
        TypeName(dlg, QStringLiteral("a.txt"));
        // Called directly so that the check does not have to wait for the dialog's timer.
        dlg.UpdateControls();
        expectState({false, false, false, true, true, false});
        Button(dlg, 1130)->click();
        ClearNameBox(dlg);
        dlg.UpdateControls();
        expectState({true, true, false, false, true, false});
        dlg.GetList()->topLevelItem(0)->setSelected(true);
        // No UpdateControls call here: selecting a row must bring the states up to date by itself,
        // and so must removing one.
        expectState({true, true, true, false, true, false});
        Button(dlg, 1128)->click();
        expectState({false, false, false, false, true, false});
        // The dialog's timer keeps the states up to date on its own.
        TypeName(dlg, QStringLiteral("x"));
        EXPECT_TRUE(cattest::WaitUntil([&] { return Button(dlg, 1130)->isEnabled(); }));
    });
    // WhileOpen closed the dialog, not the Start button, so there is nothing to import.
    EXPECT_FALSE(dlg.m_bStartImport);
    Q_UNUSED(a);
}

TEST(FileSelectionDialog, NamesFromTheNameBoxAreListedOnceEach)
{
    const QString folder = testenv::MakeDir(QStringLiteral("dlg-names"));
    MakeFile(folder, QStringLiteral("a.jpg"), 500);
    MakeFile(folder, QStringLiteral("b c.wav"), 3000);
    // The colon belongs to the name and must not be read as the end of a drive.
    MakeFile(folder, QStringLiteral("d:e.txt"), 2048);
    MakeFile(folder, QStringLiteral("README"), 0);
    const QString other = testenv::MakeDir(QStringLiteral("dlg-names-other"));
    const QString elsewhere = MakeFile(other, QStringLiteral("a.jpg"), 1);
    CCustomOpenDlg dlg(DefaultFilters(), nullptr);
    dlg.m_strInitialFolder = folder;
    UiRecorder ui;
    WhileOpen(dlg, [&] {
        // The folder is kept with a closing slash, while the list's folder column shows it without
        // one.
        EXPECT_EQ(dlg.m_strFolder, folder + QLatin1Char('/'));
        // Three names chosen in the browser.
        TypeName(dlg, QStringLiteral("\"a.jpg\" \"b c.wav\" \"d:e.txt\""));
        dlg.OnAdd();
        EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 3);
        dlg.OnAdd();
        EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 3);
        // Enter in the name box is the browser's open action.
        TypeName(dlg, QStringLiteral("README"));
        // Sent straight to the box, so the test does not depend on which widget has the focus.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dlg.GetFileNameBox(), &enter);
        EXPECT_TRUE(dlg.isVisible());
        // The same name in another folder is another file.
        dlg.AddFileToList(elsewhere);
        dlg.OnAdd(); // README once more: nothing new
        EXPECT_EQ(Column(dlg, 0), (QStringList{"a.jpg", "b c.wav", "d:e.txt", "README", "a.jpg"}));
        EXPECT_EQ(Column(dlg, 1), (QStringList{folder, folder, folder, folder, other}));
        // Whole kilobytes, cut down but never below 1: 3000 bytes give 2, 2048 give 2, and 500, 1
        // and 0 bytes all give 1.
        EXPECT_EQ(Column(dlg, 2), (QStringList{"1 KB", "2 KB", "2 KB", "1 KB", "1 KB"}));
        // The type is the suffix followed by a fixed word. README has no suffix, so its whole name
        // stands in.
        EXPECT_EQ(Column(dlg, 3), (QStringList{"jpg ﾌｧｲﾙ", "wav ﾌｧｲﾙ", "txt ﾌｧｲﾙ", "README ﾌｧｲﾙ", "jpg ﾌｧｲﾙ"}));
        EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("status_149_0"))->text(),
                  QStringLiteral("取り込み件数： 5 件"));
        // Each row's image is its kind's: picture, sound, other.
        EXPECT_EQ(CCustomOpenDlg::GetFileKind(folder + QStringLiteral("/a.jpg")), 4); // not a real picture
        // This file holds nothing but the letter x as well, yet it counts as a sound. Its content
        // does not decide, while the .jpg above has to be a real picture to count as one.
        EXPECT_EQ(CCustomOpenDlg::GetFileKind(folder + QStringLiteral("/b c.wav")), 1);
    });
    // A file that is already listed is skipped silently; the beep is kept for files that are
    // refused.
    EXPECT_TRUE(ui.beeps.empty());
}

// Rows removed, some or all, may be added again, and whatever the way in
// (Add all, a drop, the name box) no file is ever listed twice; the rows
// kept stay in their order with their columns.
TEST(FileSelectionDialog, RemovedRowsComeBackOnceAndKeptRowsKeepTheirPlace)
{
    const QString folder = testenv::MakeDir(QStringLiteral("dlg-remove"));
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        names << QStringLiteral("f%1.jpg").arg(i);
        MakeFile(folder, names.back(), 100 * (i + 1));
    }
    CCustomOpenDlg dlg(DefaultFilters(), nullptr);
    dlg.m_strInitialFolder = folder;
    WhileOpen(dlg, [&] {
        dlg.OnAddAll();
        // Stops here when the rows differ, because the row numbers used below rely on this order.
        ASSERT_EQ(Column(dlg, 0), names);
        const QStringList sizes = Column(dlg, 2);
        // Rows 1, 3 and 4 chosen and removed.
        for (int nRow : {1, 3, 4})
            dlg.GetList()->topLevelItem(nRow)->setSelected(true);
        Button(dlg, 1128)->click();
        EXPECT_EQ(Column(dlg, 0), (QStringList{"f0.jpg", "f2.jpg", "f5.jpg"}));
        EXPECT_EQ(Column(dlg, 2), (QStringList{sizes[0], sizes[2], sizes[5]}));
        EXPECT_EQ(Column(dlg, 1), QStringList(3, folder));
        // No kept row may inherit the selection of a removed one, or the next press of Remove
        // would take it too.
        EXPECT_TRUE(dlg.GetList()->selectedItems().isEmpty());
        EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("status_149_0"))->text(), QStringLiteral("取り込み件数： 3 件"));

        // The removed come back after the kept, once; the kept not again.
        dlg.OnAddAll();
        // Added again, the removed files go to the end in folder order: 1, 3 and 4 follow 0, 2 and
        // 5.
        EXPECT_EQ(Column(dlg, 0), (QStringList{"f0.jpg", "f2.jpg", "f5.jpg", "f1.jpg", "f3.jpg", "f4.jpg"}));
        const QStringList dropped = {folder + QStringLiteral("/f3.jpg"), folder + QStringLiteral("/f0.jpg")};
        // The drop is accepted even though both files are listed already; it just adds no row.
        EXPECT_TRUE(regfix::DropFilesOn(dlg.GetList()->viewport(), dropped));
        TypeName(dlg, QStringLiteral("f5.jpg"));
        dlg.OnAdd();
        EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 6);

        // Removed all, by either button: every file may come again.
        Button(dlg, 1041)->click();
        EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 0);
        EXPECT_TRUE(regfix::DropFilesOn(dlg.GetList()->viewport(), dropped));
        // Dropped files are listed in the order of the drop, f3 before f0, not sorted by name.
        EXPECT_EQ(Column(dlg, 0), (QStringList{"f3.jpg", "f0.jpg"}));
        // Removes every row through the button for selected rows, which must forget the names just
        // as Remove all does. Otherwise Add all would skip f3 and f0 below.
        dlg.GetList()->selectAll();
        Button(dlg, 1128)->click();
        EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 0);
        dlg.OnAddAll();
        EXPECT_EQ(Column(dlg, 0), names);
    });
}

TEST(FileSelectionDialog, ANameHoldingDoubleQuotesIsOneName)
{
    // A typed name is taken as it stands when it names a file, quotes and
    // all; the pieces between its quotes name other files that must not be
    // taken.
    const QString folder = testenv::MakeDir(QStringLiteral("dlg-quoted"));
    MakeFile(folder, QStringLiteral("say \"hi\".jpg"), 10);
    // The piece between the quotes of the first typed name, just as b.jpg is a piece of the
    // second. Taking the text apart too early would list these files instead.
    MakeFile(folder, QStringLiteral("hi"), 10);
    MakeFile(folder, QStringLiteral("a\"b.jpg"), 10);
    MakeFile(folder, QStringLiteral("b.jpg"), 10);
    MakeFile(folder, QStringLiteral("c.jpg"), 10);
    // The last case names no file as a whole, so only there is the text split at its quotes, into
    // two names.
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"say \"hi\".jpg", {"say \"hi\".jpg"}},
        {"a\"b.jpg", {"a\"b.jpg"}},
        {"\"b.jpg\" \"c.jpg\"", {"b.jpg", "c.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new dialog for each case, so that every list starts out empty.
        CCustomOpenDlg dlg(DefaultFilters(), nullptr);
        dlg.m_strInitialFolder = folder;
        WhileOpen(dlg, [&] {
            // Typed by the user: the box has the focus, so the browser's
            // completion leaves the text as typed.
            ClearNameBox(dlg);
            // A widget gets the keyboard focus only in the active window, so the dialog is made
            // active first.
            QApplication::setActiveWindow(&dlg);
            dlg.GetFileNameBox()->setFocus();
            ASSERT_TRUE(cattest::WaitUntil([&] { return dlg.GetFileNameBox()->hasFocus(); }, 2000));
            dlg.GetFileNameBox()->setText(QString::fromUtf8(c.typed));
            dlg.OnAdd();
            EXPECT_EQ(Column(dlg, 0), c.names);
        });
    }
}

TEST(FileSelectionDialog, FoldersAndFilesThatCannotBeReadAreRefusedWithABeep)
{
    const QString folder = testenv::MakeDir(QStringLiteral("dlg-refused"));
    const QString sub = testenv::MakeDir(QStringLiteral("dlg-refused/album"));
    const QString a = MakeFile(folder, QStringLiteral("a.txt"), 10);
    CCustomOpenDlg dlg(DefaultFilters(), nullptr);
    dlg.m_strInitialFolder = folder;
    UiRecorder ui;
    WhileOpen(dlg, [&] {
        // The beeps are counted for each case on its own. The dropped pair beeps once, for the
        // folder, and its file is still taken, which makes it the single row expected at the end.
        const struct {
            const char* name;
            std::function<void()> act;
            size_t beeps;
        } cases[] = {
            {"a folder added", [&] { dlg.AddFileToList(sub); }, 1},
            {"a missing file added", [&] { dlg.AddFileToList(folder + QStringLiteral("/gone.jpg")); }, 1},
            {"a folder and a file dropped", [&] { regfix::DropFilesOn(dlg.GetList()->viewport(), {sub, a}); }, 1},
            {"the folder's name typed and added", [&] {
                 // With the Add button a folder's name is refused. Enter in the name box would go
                 // into that folder instead.
                 TypeName(dlg, QStringLiteral("album"));
                 Button(dlg, 1130)->click();
             }, 1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ui.Clear();
            c.act();
            EXPECT_EQ(ui.beeps.size(), c.beeps);
        }
        EXPECT_EQ(Column(dlg, 0), QStringList{"a.txt"});
    });
}

TEST(FileSelectionDialog, AddAllTakesTheFilesOfTheChosenFileType)
{
    const QString folder = testenv::MakeDir(QStringLiteral("dlg-addall"));
    for (const char* name : {"a.jpg", "B.JPG", "c.jpeg", "d.png", "noext", "e.txt", ".hidden.jpg"})
        MakeFile(folder, QString::fromLatin1(name), 10);
    // A folder named like a picture: it matches the pattern, but Add all takes files only.
    testenv::MakeDir(QStringLiteral("dlg-addall/sub.jpg"));
    const struct {
        const char* filter;
        QStringList names;
    } cases[] = {
        {"静止画", {".hidden.jpg", "B.JPG", "a.jpg", "d.png"}},
        {"すべてのﾌｧｲﾙ形式", {".hidden.jpg", "B.JPG", "a.jpg", "c.jpeg", "d.png", "e.txt", "noext"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        CCustomOpenDlg dlg(DefaultFilters(), nullptr);
        dlg.m_strInitialFolder = folder;
        WhileOpen(dlg, [&] {
            // The filters are found by the start of their text, because each one goes on with its
            // patterns in brackets.
            for (const QString& filter : dlg.GetExplorer()->nameFilters()) {
                if (filter.startsWith(QString::fromUtf8(c.filter)))
                    dlg.GetExplorer()->selectNameFilter(filter);
            }
            Button(dlg, 4)->click();
            QStringList names = Column(dlg, 0);
            // Sorting makes the check independent of the listing order. It goes by character code,
            // so the dot comes first and B before a. The picture type takes the hidden file and
            // B.JPG, but not c.jpeg, whose suffix it does not name.
            names.sort();
            EXPECT_EQ(names, c.names);
        });
    }
}

// Whichever way the browser reaches a folder, Add all and Add take that
// folder's files.
TEST(FileSelectionDialog, AddAllTakesTheFolderTheBrowserShowsWhateverTheWayThere)
{
    const QString top = testenv::MakeDir(QStringLiteral("dlg-ways"));
    const QString album = testenv::MakeDir(QStringLiteral("dlg-ways/album"));
    MakeFile(top, QStringLiteral("top.txt"), 10);
    MakeFile(album, QStringLiteral("inside.txt"), 10);
    // These are the object names Qt gives the buttons inside its own file dialog, so the browser
    // has to be that dialog and not the system's.
    auto toolButton = [](CCustomOpenDlg& dlg, const char* name) {
        return dlg.GetExplorer()->findChild<QAbstractButton*>(QString::fromLatin1(name));
    };
    auto typeFolder = [](CCustomOpenDlg& dlg, const QString& text) {
        TypeName(dlg, text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dlg.GetFileNameBox(), &enter);
    };
    const struct {
        const char* way;
        std::function<void(CCustomOpenDlg&)> go;
        QString folder;
        QString file;
    } cases[] = {
        {"its name typed", [&](CCustomOpenDlg& dlg) { typeFolder(dlg, QStringLiteral("album")); }, album,
         QStringLiteral("inside.txt")},
        {"its full path typed", [&](CCustomOpenDlg& dlg) { typeFolder(dlg, album); }, album,
         QStringLiteral("inside.txt")},
        {"back after a typed folder",
         [&](CCustomOpenDlg& dlg) {
             // Goes into the album first, so that there is a step to go back over.
             typeFolder(dlg, album);
             toolButton(dlg, "backButton")->click();
         },
         top, QStringLiteral("top.txt")},
        {"the parent button", [&](CCustomOpenDlg& dlg) {
             // Changes the folder from code, not by typing, so the parent button is tried from a
             // folder reached in yet another way.
             dlg.GetExplorer()->setDirectory(album);
             toolButton(dlg, "toParentButton")->click();
         },
         top, QStringLiteral("top.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        CCustomOpenDlg dlg(DefaultFilters(), nullptr);
        dlg.m_strInitialFolder = top;
        dlg.m_nFilterIndex = 5; // every file
        WhileOpen(dlg, [&] {
            c.go(dlg);
            EXPECT_EQ(QDir(dlg.GetExplorer()->directory()).absolutePath(), c.folder);
            // Add all and the name box work from this field, so it has to follow the browser on
            // every way. Were it left behind, the rows below would come from the wrong folder.
            EXPECT_EQ(dlg.m_strFolder, c.folder + QLatin1Char('/'));
            Button(dlg, 4)->click();
            EXPECT_EQ(Column(dlg, 0), QStringList{c.file});
            EXPECT_EQ(Column(dlg, 1), QStringList{c.folder});
        });
    }
}

TEST(FileSelectionDialog, TheBrowserListsPicturesWhateverTheCaseOfTheirNames)
{
    const QString folder = testenv::MakeDir(QStringLiteral("dlg-browse"));
    for (const char* name : {"a.jpg", "B.JPG", "c.Png", "d.txt", "noext"})
        MakeFile(folder, QString::fromLatin1(name), 10);
    CCustomOpenDlg dlg(DefaultFilters(), nullptr);
    dlg.m_strInitialFolder = folder;
    dlg.m_nFilterIndex = 1; // 静止画
    WhileOpen(dlg, [&] {
        auto* pView = dlg.GetExplorer()->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(pView, nullptr);
        // Counts only the rows under the view's root, because the model behind it also holds
        // folders outside the one shown.
        auto shown = [&] {
            QStringList names;
            for (int r = 0; r < pView->model()->rowCount(pView->rootIndex()); ++r)
                names << pView->model()->index(r, 0, pView->rootIndex()).data().toString();
            names.sort();
            return names;
        };
        // Qt reads the folder in the background, so the rows come some time after the dialog
        // opens.
        EXPECT_TRUE(cattest::WaitUntil([&] { return shown().size() == 3; }, 5000));
        EXPECT_EQ(shown(), (QStringList{"B.JPG", "a.jpg", "c.Png"}));
    });
}

TEST(FileSelectionDialog, StartHandsTheRowsOverLastFirstAndRemembersTheFolder)
{
    const QString first = testenv::MakeDir(QStringLiteral("dlg-start-1"));
    const QString second = testenv::MakeDir(QStringLiteral("dlg-start-2"));
    const QString a = MakeFile(first, QStringLiteral("a.txt"), 10);
    const QString b = MakeFile(first, QStringLiteral("b.txt"), 10);
    const QString c = MakeFile(second, QStringLiteral("c.txt"), 10);
    CCustomOpenDlg dlg(DefaultFilters(), nullptr);
    dlg.m_strInitialFolder = first;
    // The dialog's own group box is filled from this one, so the items go in before it runs. Each
    // item carries its group's ID as data.
    dlg.m_wndGroupSource->addItem(QString(), 0);
    dlg.m_wndGroupSource->addItem(QStringLiteral("Trips"), 5);
    // Both remembered settings start from values that differ from the expected ones, so the checks
    // at the end can pass only if Start wrote them.
    g_strImportFolder.clear();
    g_nImportFilterIndex = 1;
    WhileOpen(dlg, [&] {
        EXPECT_TRUE(regfix::DropFilesOn(dlg.GetList()->viewport(), {a, b, c}));
        EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("status_149_0"))->text(),
                  QStringLiteral("取り込み件数： 3 件"));
        auto* pGroups = dlg.findChild<QComboBox*>(QStringLiteral("combo_1000"));
        ASSERT_EQ(pGroups->count(), 2);
        EXPECT_EQ(pGroups->currentIndex(), -1);
        pGroups->setCurrentIndex(1);
        // Setting the index from code does not send activated, the signal of a choice made by the
        // user, so the test sends it itself.
        emit pGroups->activated(1);
        dlg.GetExplorer()->selectNameFilter(dlg.GetExplorer()->nameFilters().last());
        Button(dlg, 1010)->click();
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_TRUE(dlg.m_bStartImport);
    // Rows a, b, c are handed over as c, b, a.
    EXPECT_EQ(dlg.m_lstFiles, (QStringList{c, b, a}));
    // The ID stored with the chosen item, not its position, which is 1.
    EXPECT_EQ(dlg.m_nGroupID, 5);
    // The folder of the last row, c.txt, although the browser was opened in the first folder.
    EXPECT_EQ(g_strImportFolder, second);
    EXPECT_EQ(g_nImportFilterIndex, 5);
    // Start empties the list, so after the run the files can be had only from m_lstFiles.
    EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 0);
}

// The add-files command as the user runs it: the dialog over the catalogue
// window, files added, the list switched to small icons from the dialog's
// toolbar, a group chosen, Start; then the run with its progress dialog.
TEST(FileSelectionDialog, TheAddFilesCommandRegistersTheChosenFilesInTheChosenGroup)
{
    const QString folder = testenv::MakeDir(QStringLiteral("dlg-command"));
    QStringList photos;
    for (int i = 0; i < 3; ++i) {
        photos << folder + QStringLiteral("/photo%1.jpg").arg(i);
        regfix::WriteJpeg(photos.last(), 800, 600, unsigned(40 + i));
    }
    const QString broken = folder + QStringLiteral("/broken.png");
    regfix::WriteBrokenPicture(broken);
    const QString database = cattest::NewCatalogFile(testenv::MakeDir(QStringLiteral("dlg-command-cat")),
                                                     QStringLiteral("command.mdb"));
    long nTrips = 0;
    {
        CDaoDatabase db;
        db.Open(database);
        // A group ahead of Trips, so that a command which always took the first one would fail the
        // check on the rows.
        fixture::AddGroup(db, QStringLiteral("Home"));
        nTrips = fixture::AddGroup(db, QStringLiteral("Trips"));
        // Closed before the catalogue window opens the same file.
        db.Close();
    }
    g_lstFilterNames.clear();
    g_mapFilters.clear();
    g_strImportFolder = folder;
    regfix::CatalogueWindow window(database);
    CChildFrame* pFrame = window.Frame();

    bool bSmallIcons = false;
    QString progressShot;
    UserNotifier notifier;
    notifier.messageBox = [&](const QString&, UINT) {
        // The broken picture is last: its message comes while the progress
        // dialog shows the run nearly done.
        if (auto* pDlg = dynamic_cast<CRegisterProgressDlg*>(pFrame->m_pProgressDlg)) {
            progressShot = testenv::BinaryDir() + QStringLiteral("/register_progress.png");
            pDlg->grab().save(progressShot);
        }
        return IDOK;
    };
    notifier.beep = [](UINT) {};
    SetUserNotifier(notifier);

    // The steps run one after another, each waiting for its turn. The small icons get a step of
    // their own because the view need not have changed by the time the click returns.
    cattest::ModalDriver driver({
        cattest::OnModal<CCustomOpenDlg>([&](CCustomOpenDlg* pDlg) {
            EXPECT_EQ(pFrame->m_pAddFilesDlg, pDlg);
            EXPECT_EQ(pDlg->m_strFolder, folder + QLatin1Char('/'));
            EXPECT_EQ(pDlg->windowTitle(), QStringLiteral("ﾌｧｲﾙ選択"));
            // The broken picture is named first so that it is registered last.
            pDlg->GetFileNameBox()->setText(QStringLiteral("\"broken.png\" \"photo0.jpg\" \"photo1.jpg\" \"photo2.jpg\""));
            pDlg->OnAdd();
            auto* pToolbar = pDlg->findChild<CCmdUIToolBarCtrl*>(QStringLiteral("toolbar_101"));
            ASSERT_NE(pToolbar, nullptr);
            // Position 2 is Trips, after the empty entry and Home.
            pDlg->findChild<QComboBox*>(QStringLiteral("combo_1000"))->setCurrentIndex(2);
            emit pDlg->findChild<QComboBox*>(QStringLiteral("combo_1000"))->activated(2);
            qobject_cast<QAbstractButton*>(pToolbar->GetButtonWidget(0))->click();
        }),
        cattest::WaitFor([&](QWidget* pModal) {
            auto* pDlg = dynamic_cast<CCustomOpenDlg*>(pModal);
            // The hidden header serves as the sign that the list has left its column view.
            bSmallIcons = pDlg && pDlg->GetList()->isHeaderHidden();
            return bSmallIcons;
        }),
        cattest::OnModal<CCustomOpenDlg>([&](CCustomOpenDlg* pDlg) {
            pDlg->grab().save(testenv::BinaryDir() + QStringLiteral("/custom_open_dialog.png"));
            pDlg->findChild<QPushButton*>(QStringLiteral("button_1010"))->click();
        }),
    });
    pFrame->ExecuteCommand(ID_RECORD_ADD_FILES);
    EXPECT_TRUE(cattest::WaitUntil([&] { return driver.Done() && !pFrame->IsRegistering(); }, 30000));
    // The notifier refers to locals of this test, so it is taken out before they go.
    SetUserNotifier({});
    EXPECT_TRUE(bSmallIcons);
    EXPECT_EQ(pFrame->m_pAddFilesDlg, nullptr);
    EXPECT_FALSE(progressShot.isEmpty());
    // The window is closed before the rows are read back from the file.
    window.Close();

    const std::vector<QVariantMap> rows = regfix::ReadMainRows(database);
    QStringList names;
    for (const QVariantMap& row : rows) {
        names << row.value(QStringLiteral("OriginalName")).toString();
        EXPECT_EQ(row.value(QStringLiteral("GroupID")).toLongLong(), nTrips);
    }
    // The last row of the list is registered first (the broken picture,
    // listed first, last).
    EXPECT_EQ(names, (QStringList{"photo2.jpg", "photo1.jpg", "photo0.jpg"}));
    // One more than the three rows written, so this number cannot be taken for the count of
    // registered files.
    EXPECT_EQ(regfix::ReadMaxID(database), 4);
}

} // namespace
