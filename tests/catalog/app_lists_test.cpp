// The shortcut bar's application and tool lists and the application list
// editor: on the real catalogue window where the frame's own work is
// needed (starting programs, the menu commands, the editor's toolbar), and
// on a small frame that answers the questions the lists ask otherwise.
// Programs are recorder scripts; no desktop program is ever started.

#include "app/settings/settings_globals.h"
#include "app/settings/settings_loaders.h"
#include "catalog/catalog_window.h"
#include "catalog/child_frame.h"
#include "catalog/shortcut_bar.h"
#include "catalog/shortcut_list_ex.h"
#include "data/thumbnail_icons.h"
#include "fileview/app_list_edit_dlg.h"
#include "fileview/launch/launch_arguments.h"
#include "fileview/launch/launch_thread.h"
#include "fileview/paths/shell_assoc.h"
#include "platform/cmd/win_app.h"
#include "res/command_ids.h"
#include "res/control_ids.h"
#include "res/image_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/support/gui_input.h"
#include "tests/support/icon_theme.h"
#include "tests/support/launch_fixture.h"
#include "tests/support/shell_link_writer.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace cattest;
using testlaunch::MakeArgvRecorder;
using testlaunch::WaitForRecorded;

namespace {

// The centre of an item, in screen coordinates.
QPoint ItemPoint(SECShortcutListCtrl& list, int nItem)
{
    // DragOver, DropFiles and DropRecords are given screen positions, so the item's centre is
    // mapped from the viewport.
    return list.viewport()->mapToGlobal(list.GetItemRect(nItem).center());
}

// Clicks in the viewport's own coordinates, which QTest expects, unlike ItemPoint. Press and
// release are delivered before the call returns, so a test can look at message boxes and beeps on
// the next line; a started program still has to be waited for.
void ClickItem(SECShortcutListCtrl& list, int nItem)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.GetItemRect(nItem).center());
}

// A frame standing in for the catalogue window's answers: the selection of
// records and files, the mode, and the tools; launch requests start the
// launcher as the catalogue window does.
class AnsweringFrame : public QWidget, public CFrameWnd {
public:
    // QWidget is the first base, so it is already constructed when CFrameWnd receives this.
    AnsweringFrame() : CFrameWnd(this)
    {
        resize(120, 500);
        // The frame is the list's Qt parent and deletes it. The list is 500 pixels high, which
        // leaves room below a few items: the tests use the point (5, 450) as empty space.
        m_pList = new SECShortcutListCtrlEx(this);
        m_pList->setGeometry(0, 0, 120, 500);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the switch, so messages that are passed on to CFrameWnd are recorded as
        // well as those answered here.
        received.push_back(message);
        switch (message) {
        case UM_IS_CATALOGUE_MODE: return bCatalogueMode ? 1 : 0;
        case UM_GET_SELECTED_RECORD_PATHS:
            // The same message has two forms. With wParam 1 it asks whether there is a selection,
            // answered by "OK" or an empty text; otherwise it asks for the paths, answered as one
            // string of quoted arguments with a blank in front.
            m_strAnswer = wParam == 1 ? (records.isEmpty() ? QString() : QStringLiteral("OK"))
                                      : (records.isEmpty() ? QString()
                                                           : QLatin1Char(' ') + QuoteLaunchArguments(records));
            return TextParam(m_strAnswer);
        case UM_GET_DRAGGED_FILES:
            m_lstAnswer = files;
            return ListParam(m_lstAnswer);
        // Counts the files alone; a selection of records is asked for through
        // UM_GET_SELECTED_RECORD_PATHS.
        case UM_GET_SELECTED_COUNT: return files.size();
        case UM_LAUNCH_REQUEST: {
            // lParam carries the address of the sender's unique_ptr. The frame is entered while
            // the request is still reachable through it; the move below then hands ownership to
            // the launcher and leaves the sender's pointer empty.
            auto* pHolder = reinterpret_cast<std::unique_ptr<LaunchRequest>*>(lParam);
            (*pHolder)->m_pFrame = this;
            StartLaunchThread(std::move(*pHolder));
            return 0;
        }
        default: return CFrameWnd::WindowProc(message, wParam, lParam);
        }
    }
    // Counts since received was last cleared, so a test that checks one action must clear it
    // first.
    int Count(UINT message) const { return int(std::count(received.begin(), received.end(), message)); }

    SECShortcutListCtrlEx* m_pList;
    bool bCatalogueMode = true;
    QStringList records;
    QStringList files;
    std::vector<UINT> received;

private:
    // The answers are members, not locals of WindowProc, so a result that refers to them outlives
    // the call. The next message of the same kind overwrites them.
    QString m_strAnswer;
    QStringList m_lstAnswer;
};

// Gives each test a folder named after it, three recorder programs entered in the application
// lists, and a catalogue of its own. Tests that change the global lists before the window reads
// them do so ahead of Open.
class AppListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = testenv::MakeDir(QStringLiteral("apps_") + QString::fromLatin1(info->name()));
        m_recorders = {MakeArgvRecorder(m_folder, QStringLiteral("first")),
                       MakeArgvRecorder(m_folder, QStringLiteral("second.sh")),
                       MakeArgvRecorder(m_folder, QStringLiteral("third"))};
        // Paths and names are parallel lists: index i of one belongs to index i of the other. The
        // names differ from the file names on purpose, so a list that showed file names would be
        // noticed.
        g_lstAppPaths = m_recorders;
        g_lstAppNames = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
        g_strDatabasePath = NewCatalogFile(m_folder, QStringLiteral("apps.mdb"));
        Register({{g_strDatabasePath, QStringLiteral("Apps")}});
    }

    void TearDown() override
    {
        // The application object lets go of the window before the window is destroyed, so it holds
        // no dangling pointer while the host's destructor runs.
        m_app.m_pMainWnd = nullptr;
        m_pHost.reset();
        Settle();
    }

    CChildFrame* Open()
    {
        m_pHost = std::make_unique<TestMainFrame>();
        // The host becomes the main window before the catalogue window opens inside it, since
        // commands are routed through the main window.
        m_app.m_pMainWnd = m_pHost.get();
        m_pHost->show();
        CChildFrame* pFrame = OpenCatalogWindowIn(m_pHost.get());
        // The ASSERT macros need a function returning void, so a failure is recorded here with
        // EXPECT and null is returned; the callers then stop with their own ASSERT_NE.
        EXPECT_NE(pFrame, nullptr);
        if (pFrame) {
            // The bar is switched and pending events are run before the caller asks for item
            // rectangles to click in.
            pFrame->GetShortcutBar()->ActivateBar(1);
            Settle();
        }
        return pFrame;
    }

    CWinApp m_app;
    QString m_folder;
    QStringList m_recorders;
    std::unique_ptr<TestMainFrame> m_pHost;
};

// Item data ties a line to its program: in the application list it is the index into g_lstAppPaths
// and g_lstAppNames, so after each change it must again run 0, 1, 2 and so on. In the tool list it
// is 0 or kInactiveTool.
std::vector<LPARAM> ItemData(const SECShortcutListCtrl& list)
{
    std::vector<LPARAM> data;
    for (int i = 0; i < list.GetItemCount(); ++i)
        data.push_back(list.GetItemData(i));
    return data;
}

QStringList ItemTexts(const SECShortcutListCtrl& list)
{
    QStringList texts;
    for (int i = 0; i < list.GetItemCount(); ++i)
        texts << list.GetItemText(i);
    return texts;
}

TEST_F(AppListsTest, TheListShowsTheProgramsInOrderAndAClickStartsOneAlone)
{
    // The path is changed before the window opens, so the list is built with a program that does
    // not exist: its line and picture must still appear, and the refusal comes at the click.
    g_lstAppPaths[1] = m_folder + QStringLiteral("/gone");
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    SECShortcutListCtrlEx& list = *pFrame->GetApplicationList();
    EXPECT_EQ(ItemTexts(list), g_lstAppNames);
    EXPECT_EQ(ItemData(list), (std::vector<LPARAM>{0, 1, 2}));
    // Every entry has a picture, the missing program too.
    for (int i = 0; i < list.GetItemCount(); ++i)
        EXPECT_FALSE(list.GetImageList().value(list.GetItemImage(i)).isNull()) << i;

    ClickItem(list, 2);
    // The program runs as a process of its own, so its record appears some time after the click
    // and has to be waited for.
    const testlaunch::Recorded recorded = WaitForRecorded(m_recorders[2]);
    ASSERT_TRUE(recorded.bRan);
    // A click passes no arguments, whatever is selected; files and records reach a program by
    // being dropped on it.
    EXPECT_TRUE(recorded.args.isEmpty());

    // A program that is gone is refused with its name and path.
    UiRecorder ui;
    // The recorder of boxes and beeps starts after the successful click, so the counts below
    // belong to this refusal.
    ClickItem(list, 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0], QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ \"Second\" のﾊﾟｽ \"%1\" が無効のため起動できません。")
                               .arg(g_lstAppPaths[1]));
    EXPECT_EQ(ui.boxTypes[0], MB_ICONEXCLAMATION);
    EXPECT_EQ(ui.beeps.size(), 1u);
    // No item may stay highlighted after the click, even when the launch was refused.
    EXPECT_EQ(list.GetHotItem(), -1);
    // The application stays in the list.
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(AppListsTest, AProgramNameWithoutFolderIsFoundThroughPath)
{
    const QByteArray oldPath = qgetenv("PATH");
    // The folder goes in front of the old value, so this "first" is found ahead of any other
    // program of that name, and the recorder script still finds the system's tools.
    qputenv("PATH", QFile::encodeName(m_folder) + ':' + oldPath);
    g_lstAppPaths[0] = QStringLiteral("first");
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    UiRecorder ui;
    ClickItem(*pFrame->GetApplicationList(), 0);
    const testlaunch::Recorded recorded = WaitForRecorded(m_recorders[0]);
    // Restored after the wait, not straight after the click, because the search through PATH may
    // take place while the launch is under way.
    qputenv("PATH", oldPath);
    EXPECT_TRUE(recorded.bRan);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(AppListsTest, DeletingTheSecondOfThreeLeavesEveryItemNamingItsEntry)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    SECShortcutListCtrlEx& list = *pFrame->GetApplicationList();

    // Right click on empty space: delete is offered disabled, add and edit enabled.
    list.m_nContextItem = -1;
    // Each command's state is computed anew from m_nContextItem; without this call the actions
    // would still show the state of an earlier update.
    for (UINT nID : {ID_APPLIST_ADD, ID_APPLIST_DELETE, ID_APPLIST_EDIT})
        pFrame->UpdateCommandAction(nID, TRUE);
    EXPECT_FALSE(pFrame->GetCommandAction(ID_APPLIST_DELETE)->isEnabled());
    EXPECT_TRUE(pFrame->GetCommandAction(ID_APPLIST_ADD)->isEnabled());
    EXPECT_TRUE(pFrame->GetCommandAction(ID_APPLIST_EDIT)->isEnabled());

    UiRecorder ui;
    list.m_nContextItem = 1;
    // Cancel first: the question must appear, and the lists must keep all three entries.
    ui.answer = IDCANCEL;
    EXPECT_TRUE(pFrame->ExecuteCommand(ID_APPLIST_DELETE));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0], QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ \"Second\" を削除しますか？"));
    EXPECT_EQ(ui.boxTypes[0], MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(g_lstAppPaths.size(), 3);

    ui.answer = IDOK;
    EXPECT_TRUE(pFrame->ExecuteCommand(ID_APPLIST_DELETE));
    // Index 1 must leave both lists. Were it taken from one of them alone, "Third" would be paired
    // with the second program's path.
    EXPECT_EQ(g_lstAppPaths, (QStringList{m_recorders[0], m_recorders[2]}));
    EXPECT_EQ(g_lstAppNames, (QStringList{QStringLiteral("First"), QStringLiteral("Third")}));
    EXPECT_EQ(ItemTexts(list), g_lstAppNames);
    // The third item carried 2 and must now carry 1. With the old number a click on it would look
    // past the end of the two remaining entries.
    EXPECT_EQ(ItemData(list), (std::vector<LPARAM>{0, 1}));

    ClickItem(list, 1);
    EXPECT_TRUE(WaitForRecorded(m_recorders[2]).bRan);
    // Read without waiting: the third program has already reported, and the deleted one must have
    // left no record.
    EXPECT_FALSE(testlaunch::ReadRecorded(m_recorders[1]).bRan);
}

TEST_F(AppListsTest, AddingAProgramAppendsItUnderItsFileTitle)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const QString program = MakeArgvRecorder(m_folder, QStringLiteral("photo.viewer.bin"));
    {
        // ExecuteCommand does not return while the file dialog is open, so the steps that answer
        // the dialog are handed to the driver beforehand and run inside the dialog's own event
        // loop.
        ModalDriver driver({OnModal<QFileDialog>([program](QFileDialog* pDialog) {
            EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの追加"));
            // The last filter is the one for all files; under the program filters a name ending in
            // ".bin" would not match.
            pDialog->selectNameFilter(pDialog->nameFilters().last());
            // Typed into the name box, as a user would.
            pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(program);
            // QFileDialog declares done as protected, while QDialog has it public, hence the cast.
            // The call is virtual, so the file dialog's own version still runs, but the name check
            // made by accept is passed over.
            static_cast<QDialog*>(pDialog)->done(QDialog::Accepted);
        })});
        EXPECT_TRUE(pFrame->ExecuteCommand(ID_APPLIST_ADD));
        EXPECT_TRUE(driver.Done());
    }
    EXPECT_EQ(g_lstAppPaths.last(), program);
    // The last extension alone is cut: "photo.viewer.bin" becomes "photo.viewer", not "photo".
    EXPECT_EQ(g_lstAppNames.last(), QStringLiteral("photo.viewer"));
    SECShortcutListCtrlEx& list = *pFrame->GetApplicationList();
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(3), QStringLiteral("photo.viewer"));
    // The new item's data is its index in the global lists, 3 after three earlier programs.
    EXPECT_EQ(list.GetItemData(3), 3);

    // Cancel changes nothing.
    {
        ModalDriver driver({Cancel()});
        pFrame->ExecuteCommand(ID_APPLIST_ADD);
    }
    EXPECT_EQ(g_lstAppPaths.size(), 4);
}

TEST_F(AppListsTest, TheEditorsToolbarWorksThroughTheWindowAndTheListFollowsWhenItCloses)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    SECShortcutListCtrlEx& list = *pFrame->GetApplicationList();
    QStringList shownWhileOpen;
    {
        // Three steps in order: click Down, wait until the command has come round to the editor,
        // then rename and close. Without the middle step the rename could run before the move and
        // hit the wrong row.
        ModalDriver driver({
            OnModal<CAppListEditDlg>([&](CAppListEditDlg* pDlg) {
                // The toolbar's down button, clicked: its command goes to the
                // main window and comes back to the editor.
                auto* pToolBar = pDlg->findChild<CCmdUIToolBarCtrl*>();
                ASSERT_NE(pToolBar, nullptr);
                QTest::mouseClick(pToolBar->GetButtonWidget(pToolBar->CommandToIndex(ID_APPLISTDLG_DOWN)),
                                  Qt::LeftButton);
            }),
            WaitFor([](QWidget* pModal) {
                // The cast gives null for no window and for another dialog, and the step then goes
                // on waiting.
                auto* pDlg = dynamic_cast<CAppListEditDlg*>(pModal);
                return pDlg && pDlg->m_bChanged;
            }),
            OnModal<CAppListEditDlg>([&](CAppListEditDlg* pDlg) {
                shownWhileOpen = ItemTexts(list);
                auto* pName = pDlg->findChild<QLineEdit*>(ControlName("edit", IDC_APPLIST_NAME));
                // Down moved "First" from row 0 to row 1 and the selection went with it, so this
                // renames "First", not "Second". The names end as Second, Renamed, Third, and the
                // paths as programs 1, 0, 2.
                pName->setText(QStringLiteral("Renamed"));
                pDlg->accept();
            }),
        });
        EXPECT_TRUE(pFrame->ExecuteCommand(ID_APPLIST_EDIT));
        EXPECT_TRUE(driver.Done());
    }
    // The bar kept its items while the editor was open.
    EXPECT_EQ(shownWhileOpen, (QStringList{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    EXPECT_EQ(g_lstAppNames, (QStringList{QStringLiteral("Second"), QStringLiteral("Renamed"), QStringLiteral("Third")}));
    EXPECT_EQ(g_lstAppPaths, (QStringList{m_recorders[1], m_recorders[0], m_recorders[2]}));
    EXPECT_EQ(ItemTexts(list), g_lstAppNames);
    EXPECT_EQ(ItemData(list), (std::vector<LPARAM>{0, 1, 2}));

    // The list is written at exit and read again at the next start.
    ASSERT_TRUE(settings::SaveSettings({}, 1));
    const QStringList paths = g_lstAppPaths;
    const QStringList names = g_lstAppNames;
    // The lists are emptied after copies are taken, so a load that did nothing would fail the
    // comparison below.
    g_lstAppPaths.clear();
    g_lstAppNames.clear();
    settings::LoadExternalApps([](const QString&) { return QString(); });
    EXPECT_EQ(g_lstAppPaths, paths);
    EXPECT_EQ(g_lstAppNames, names);
}

// A failed ASSERT leaves this helper but not the test that called it; the failure is still
// reported.
void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(text);
}

// 32 x 32 is the size the list's icons are compared at, so a solid picture needs no smoothing that
// could change its colour.
QImage Solid(QColor colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage ImageOf(const QPixmap& pixmap)
{
    // QImage's comparison takes the pixel format into account, so both sides are brought to ARGB32
    // first.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(AppListsTest, ProgramIconsComeFromDesktopEntriesTheThemeOrTheFallbackAndShortcutsCarryTheArrow)
{
    // Desktop entries of the user are looked up in the "applications" folder below XDG_DATA_HOME.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString apps = data + QStringLiteral("/applications");
    ASSERT_TRUE(QDir().mkpath(apps));
    // Icons are looked up in a theme of the test's own.
    const testenv::OwnIconTheme theme(testenv::MakeDir(QStringLiteral("icon_themes")));

    // Four colours, one per way to an icon.
    const QString fileIcon = m_folder + QStringLiteral("/viewer-icon.png");
    // Red stands for an entry that gives the icon as a file path, blue for one that gives a theme
    // name, and green for a theme icon found by the program's own name without an entry. The
    // colour seen in the list therefore tells which way was taken.
    ASSERT_TRUE(Solid(Qt::red).save(fileIcon));
    theme.AddIcon(QStringLiteral("32x32/apps"), QStringLiteral("lumarion-test-editor"), Qt::blue);
    theme.AddIcon(QStringLiteral("32x32/apps"), QStringLiteral("namedlikeicon"), Qt::green);

    const QString viewer = MakeArgvRecorder(m_folder, QStringLiteral("viewer"));
    const QString editor = MakeArgvRecorder(m_folder, QStringLiteral("editor"));
    const QString named = MakeArgvRecorder(m_folder, QStringLiteral("namedlikeicon"));
    const QString plain = MakeArgvRecorder(m_folder, QStringLiteral("plain-tool"));
    // Icon files that name no picture that can be read: cut short, and too
    // large to be decoded.
    const QString brokenIcon = m_folder + QStringLiteral("/broken-icon.png");
    // The length is given because the bytes contain zeros, at which a QByteArray built without one
    // would stop. The file ends right after the chunk's name, so no picture can be read from it.
    WriteText(brokenIcon, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const QString hugeIcon = m_folder + QStringLiteral("/huge-icon.png");
    // One bit per pixel keeps these 81 million pixels to about 10 MB while the test writes them:
    // 9000 / 8 = 1125 bytes a row, times 9000 rows.
    ASSERT_TRUE(QImage(9000, 9000, QImage::Format_Mono).save(hugeIcon));
    const QString brokenOwner = MakeArgvRecorder(m_folder, QStringLiteral("broken-owner"));
    const QString hugeOwner = MakeArgvRecorder(m_folder, QStringLiteral("huge-owner"));
    // arg fills %1 and %2 and leaves %F alone, since a place marker needs a digit. %F is the
    // desktop entry code for a list of files. Both values go in with one call, so a percent sign
    // in a path is not taken for a marker.
    auto entry = [](const QString& exec, const QString& icon) {
        return QStringLiteral("[Desktop Entry]\nType=Application\nName=Test\nExec=%1 %F\nIcon=%2\n")
            .arg(exec, icon)
            .toUtf8();
    };
    WriteText(apps + QStringLiteral("/lumarion-test-viewer.desktop"), entry(viewer, fileIcon));
    WriteText(apps + QStringLiteral("/lumarion-test-editor.desktop"),
                            entry(editor, QStringLiteral("lumarion-test-editor")));
    WriteText(apps + QStringLiteral("/lumarion-test-broken.desktop"), entry(brokenOwner, brokenIcon));
    WriteText(apps + QStringLiteral("/lumarion-test-huge.desktop"), entry(hugeOwner, hugeIcon));
    // A desktop entry elsewhere, as a program entry of its own: a shortcut.
    const QString desktopLink = m_folder + QStringLiteral("/viewer-link.desktop");
    WriteText(desktopLink, entry(viewer, fileIcon));
    const QString lnk = m_folder + QStringLiteral("/viewer.lnk");
    testlink::LinkSpec link;
    // The target is a Windows path that names no file here, so no icon can come from it and the
    // list must fall back to its own picture, with the arrow.
    link.strLocalPath = QStringLiteral("C:\\viewer.exe");
    ASSERT_TRUE(testlink::WriteShellLink(lnk, link));

    // The desktop database is read again once it notices the new entries.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !FindProgramIconName(editor).isEmpty() && !FindProgramIconName(brokenOwner).isEmpty() &&
               !FindProgramIconName(hugeOwner).isEmpty();
    }, 30000));
    EXPECT_EQ(FindProgramIconName(viewer), fileIcon);
    EXPECT_EQ(FindProgramIconName(editor), QStringLiteral("lumarion-test-editor"));
    // This program has neither an entry nor a theme icon, so the empty name here is what leads to
    // the fallback picture further down.
    EXPECT_TRUE(FindProgramIconName(plain).isEmpty());

    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    const QImage fallbackProgram = ImageOf(LoadThumbnailFallbackIcon(IDI_THUMB_PROGRAM));
    const QImage fallbackNoIcons = ImageOf(LoadThumbnailFallbackIcon(IDI_THUMB_NOT_ICON_FILE));
    ASSERT_FALSE(fallbackProgram.isNull());
    ASSERT_FALSE(fallbackNoIcons.isNull());

    // The arrow sits in the lower left corner; the rest is the icon itself.
    const QRect arrowCorner(0, 20, 12, 12);
    // Rows 0 to 17, while the arrow's corner starts at row 20. The two areas do not overlap, so
    // the icon itself can be compared whether or not an arrow is drawn.
    const QRect upperPart(0, 0, 32, 18);
    struct Case {
        const char* name;
        QString path;
        QImage plainIcon;
        bool bArrow;
    };
    const Case cases[] = {
        {"icon file of its desktop entry", viewer, Solid(Qt::red), false},
        {"themed icon of its desktop entry", editor, Solid(Qt::blue), false},
        {"themed icon named as the program", named, Solid(Qt::green), false},
        {"no icon anywhere", plain, fallbackProgram, false},
        {"icon file that cannot be read", brokenOwner, fallbackProgram, false},
        {"icon file too large to read", hugeOwner, fallbackProgram, false},
        {"desktop entry as shortcut", desktopLink, Solid(Qt::red), true},
        {"Windows shortcut", lnk, fallbackNoIcons, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage icon = ImageOf(pFrame->GetApplicationIcon(c.path));
        // Stops at a wrong size, since the rectangles below assume 32 x 32 pixels.
        ASSERT_EQ(icon.size(), QSize(32, 32));
        // The fallback pictures may have another size and are scaled to match; the solid ones
        // already fit.
        const QImage plainIcon = c.plainIcon.scaled(32, 32).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(icon.copy(upperPart), plainIcon.copy(upperPart));
        // Works in both directions: the corner must differ from the plain icon for a shortcut and
        // be identical to it for a program.
        EXPECT_EQ(icon.copy(arrowCorner) != plainIcon.copy(arrowCorner), c.bArrow);
    }
}

// A right click on the list's client area: the press, then the context
// menu request the window system sends with it.
std::optional<std::vector<MenuItemShown>> RightClick(SECShortcutListCtrl& list, QPoint ptClient)
{
    // The result has no value when no menu appeared, which is different from a menu without items.
    return MenuShownBy([&] {
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, ptClient);
        // QTest sends the mouse events alone, so the request that opens the menu is made by hand.
        // It carries the position twice, in viewport and in screen coordinates.
        QContextMenuEvent request(QContextMenuEvent::Mouse, ptClient, list.viewport()->mapToGlobal(ptClient));
        QApplication::sendEvent(list.viewport(), &request);
        QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, ptClient);
    });
}

TEST_F(AppListsTest, ARightClickOffersTheApplicationMenuForTheItemUnderIt)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    SECShortcutListCtrlEx& list = *pFrame->GetApplicationList();
    const QStringList texts{QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの追加..."), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの削除..."),
                            QStringLiteral("-"), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝﾘｽﾄの編集...")};
    struct Case {
        const char* where;
        QPoint point;
        int nContextItem;
    };
    // The order matters. Empty space follows an item, so a remembered 1 must be reset to -1; the
    // first item comes last, so that the tool list's check below finds 0 and not the -1 of an
    // untouched list.
    const Case cases[] = {
        {"the second item", list.GetItemRect(1).center(), 1},
        {"empty space", QPoint(5, list.viewport()->height() - 5), -1},
        {"the first item", list.GetItemRect(0).center(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto shown = RightClick(list, c.point);
        ASSERT_TRUE(shown.has_value());
        QStringList shownTexts;
        std::vector<bool> enabled;
        for (const MenuItemShown& item : *shown) {
            // A separator has no command and is written as "-", which keeps its place in the order
            // of the texts.
            shownTexts << (item.command ? item.text : QStringLiteral("-"));
            enabled.push_back(item.bEnabled);
        }
        EXPECT_EQ(shownTexts, texts);
        // Four entries: add, delete, separator, edit. Delete alone depends on the item under the
        // pointer; the separator counts as disabled.
        EXPECT_EQ(enabled, (std::vector<bool>{true, c.nContextItem != -1, false, true}));
        EXPECT_EQ(list.m_nContextItem, c.nContextItem);
    }

    // The tool list has no menu, and the application list keeps its item.
    UiRecorder ui;
    SECShortcutListCtrlEx& tools = *pFrame->GetToolList();
    EXPECT_FALSE(RightClick(tools, tools.GetItemRect(0).center()).has_value());
    EXPECT_EQ(tools.m_nContextItem, -1);
    EXPECT_EQ(list.m_nContextItem, 0);
    EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(AppListsTest, ToolListHoldsTheThreeToolsAndCrossesOutRelinkingForFiles)
{
    CChildFrame* pFrame = Open();
    ASSERT_NE(pFrame, nullptr);
    SECShortcutListCtrlEx& tools = *pFrame->GetToolList();
    EXPECT_EQ(ItemTexts(tools), (QStringList{QStringLiteral("ﾌｧｲﾙﾊﾟｽ\n一括変換"), QStringLiteral("画像ﾌｫｰﾏｯﾄ\n一括変換"),
                                             QStringLiteral("ﾌｧｲﾙ一括\n移動及びｺﾋﾟｰ")}));
    EXPECT_EQ(ItemData(tools), (std::vector<LPARAM>{0, 0, 0}));
    // Two pictures: index 0 is the normal one, and index 1 is what the relink tool switches to in
    // file mode.
    EXPECT_EQ(tools.GetImageList().size(), 2);

    // Switching the mode must change both picture and data of item 0, and switching back must
    // restore both. The data is what makes the item inactive; the picture shows it.
    pFrame->SendMessage(UM_SET_VIEWER_MODE, 0, VIEWER_MODE_FILES);
    EXPECT_EQ(tools.GetItemImage(0), 1);
    EXPECT_EQ(tools.GetItemData(0), SECShortcutListCtrlEx::kInactiveTool);
    pFrame->SendMessage(UM_SET_VIEWER_MODE, 0, VIEWER_MODE_CATALOGUE);
    EXPECT_EQ(tools.GetItemImage(0), 0);
    EXPECT_EQ(tools.GetItemData(0), 0);
}

TEST(ShortcutListEx, ToolsRunOnlyWithSomethingToWorkOn)
{
    AnsweringFrame frame;
    SECShortcutListCtrlEx& tools = *frame.m_pList;
    tools.m_nMode = SECShortcutListCtrlEx::MODE_TOOLS;
    // Each tool is inserted at position 0 and pushes the earlier ones down, so the ids stand in
    // reverse: relink ends at 0, convert at 1, move and copy at 2. The nItem values below count on
    // this.
    for (UINT nID : {IDS_TOOL_MOVE_COPY, IDS_TOOL_CONVERT, IDS_TOOL_RELINK})
        tools.InsertItem(0, LoadResString(nID), 0);
    frame.show();
    Settle();

    struct Case {
        bool bCatalogueMode;
        QStringList records;
        QStringList files;
        int nItem;
        UINT expected;       // the tool message sent, 0 for none
        UINT nMessageId;     // the message box shown, 0 for none
    };
    const QStringList one = {QStringLiteral("/a")};
    // The mode decides which selection counts. In the fourth case a record is selected, but file
    // mode looks at the files, finds none and asks for files; in the fifth the single file is
    // enough to run the converter.
    const Case cases[] = {
        {true, {}, {}, 0, 0, IDS_SELECT_RECORDS},
        {true, one, {}, 0, UM_TOOL_RELINK, 0},
        {true, one, {}, 2, UM_TOOL_MOVE_COPY, 0},
        {false, one, {}, 1, 0, IDS_SELECT_FILES},
        {false, {}, one, 1, UM_TOOL_CONVERT, 0},
    };
    for (const Case& c : cases) {
        frame.bCatalogueMode = c.bCatalogueMode;
        frame.records = c.records;
        frame.files = c.files;
        // The frame gathers messages from all the cases, so the list is emptied before each click.
        frame.received.clear();
        UiRecorder ui;
        ClickItem(tools, c.nItem);
        // Looks at all three tool messages, so a click that also started another tool would fail.
        for (UINT m : {UM_TOOL_RELINK, UM_TOOL_CONVERT, UM_TOOL_MOVE_COPY})
            EXPECT_EQ(frame.Count(m), m == c.expected ? 1 : 0) << c.nItem;
        EXPECT_EQ(ui.boxes.size(), c.nMessageId ? 1 : 0) << c.nItem;
        if (c.nMessageId) {
            EXPECT_EQ(ui.boxes.value(0), LoadResString(c.nMessageId));
            EXPECT_EQ(ui.beeps.size(), 1u);
        }
        EXPECT_EQ(tools.GetHotItem(), -1);
    }

    // In file-viewer mode the relink tool does not react at all: not to a
    // click, not to a drag over it, not to files dropped on it.
    tools.SetItemImage(0, 1);
    // Sets by hand what the catalogue window sets when it changes to file mode, as this small
    // frame does not do it.
    tools.SetItemData(0, SECShortcutListCtrlEx::kInactiveTool);
    frame.bCatalogueMode = false;
    frame.files = one;
    frame.received.clear();
    ClickItem(tools, 0);
    tools.DragOver(ItemPoint(tools, 0));
    EXPECT_EQ(tools.GetHotItem(), -1);
    EXPECT_FALSE(tools.DropFiles(ItemPoint(tools, 0)));
    // The inactive tool is turned away before the frame is asked anything: a file is selected, and
    // still not one message has arrived.
    EXPECT_TRUE(frame.received.empty());
    // Item 2 stays active in the same mode and with the same file, which shows that the refusal
    // belongs to the item and not to the mode.
    tools.DragOver(ItemPoint(tools, 2));
    EXPECT_EQ(tools.GetHotItem(), 2);
    EXPECT_TRUE(tools.DropFiles(ItemPoint(tools, 2)));
    EXPECT_EQ(frame.Count(UM_TOOL_MOVE_COPY), 1);
    EXPECT_FALSE(tools.DropRecords(tools.viewport()->mapToGlobal(QPoint(5, 450))));
}

TEST(ShortcutListEx, DroppedFilesAndRecordsReachTheProgramOneArgumentEach)
{
    ResetGlobals();
    const QString dir = testenv::MakeDir(QStringLiteral("drops"));
    // The folder's name contains a blank, so the program's own path must survive the launch in one
    // piece too.
    const QString program = MakeArgvRecorder(dir + QStringLiteral("/with blank"), QStringLiteral("viewer"));
    g_lstAppPaths = {program};
    g_lstAppNames = {QStringLiteral("Viewer")};
    AnsweringFrame frame;
    SECShortcutListCtrlEx& list = *frame.m_pList;
    // The data 0 is the program's index in g_lstAppPaths, which the drop uses to find what to
    // start.
    list.SetItemData(list.InsertItem(0, QStringLiteral("Viewer"), 0), 0);
    frame.show();
    Settle();

    // One name has a blank and the other has characters a shell would act on. Each must arrive as
    // a single argument with its text unchanged.
    frame.files = {QStringLiteral("/p/a b.jpg"), QStringLiteral("/p/x;$(rm -rf ~).png")};
    list.DragOver(ItemPoint(list, 0));
    EXPECT_EQ(list.GetHotItem(), 0);
    EXPECT_TRUE(list.DropFiles(ItemPoint(list, 0)));
    testlaunch::Recorded recorded = WaitForRecorded(program);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, frame.files);

    // Files come from the frame as a list, records as one quoted string. The quoting done there
    // must be undone exactly, or the name with a blank would arrive as two arguments.
    frame.records = {QStringLiteral("/r/one two.bmp")};
    // Removes the record of the previous start; otherwise the wait below could end at once with
    // the old arguments.
    QFile::remove(program + QStringLiteral(".argv"));
    EXPECT_TRUE(list.DropRecords(ItemPoint(list, 0)));
    recorded = WaitForRecorded(program);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, frame.records);

    // No record selected: the program starts alone.
    frame.records.clear();
    QFile::remove(program + QStringLiteral(".argv"));
    EXPECT_TRUE(list.DropRecords(ItemPoint(list, 0)));
    recorded = WaitForRecorded(program);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_TRUE(recorded.args.isEmpty());

    // Nothing under the point.
    EXPECT_FALSE(list.DropFiles(list.viewport()->mapToGlobal(QPoint(5, 450))));
}

// The editor on its own: its rules for the two lists.
class EditorUnderTest : public CAppListEditDlg {
public:
    using CAppListEditDlg::OnInitDialog;
    using CAppListEditDlg::OnToolbarCommand;
    // The editor's widgets are found by object name, built from the kind of control and its id, so
    // the tests need no access to its members.
    QListWidget* List() { return findChild<QListWidget*>(ControlName("list", IDC_APPLIST_LIST)); }
    QLineEdit* Name() { return findChild<QLineEdit*>(ControlName("edit", IDC_APPLIST_NAME)); }
    QLineEdit* Path() { return findChild<QLineEdit*>(ControlName("edit", IDC_APPLIST_PATH)); }
    QPushButton* Browse() { return findChild<QPushButton*>(ControlName("button", IDC_APPLIST_BROWSE)); }
};

TEST(AppListEditDlg, MovesKeepNamesAndPathsTogetherAndRefuseTheEnds)
{
    g_lstAppPaths = {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")};
    g_lstAppNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    EditorUnderTest dlg;
    // Called directly because the dialog is not run modally here. It fills the editor from the
    // global lists, so these must be set before.
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.List()->currentRow(), 0);
    EXPECT_EQ(dlg.Name()->text(), QStringLiteral("A"));
    EXPECT_EQ(dlg.Path()->text(), QStringLiteral("/a"));
    EXPECT_FALSE(dlg.m_bChanged);

    UiRecorder ui;
    // The first row cannot move up: a beep is the whole answer, and the editor must not count as
    // changed.
    dlg.OnToolbarCommand(ID_APPLISTDLG_UP, 0);
    EXPECT_EQ(ui.beeps.size(), 1u);
    EXPECT_FALSE(dlg.m_bChanged);

    dlg.OnToolbarCommand(ID_APPLISTDLG_DOWN, 0);
    dlg.OnToolbarCommand(ID_APPLISTDLG_DOWN, 0);
    // Two steps down take A, B, C to B, A, C and then to B, C, A. The selection follows the moved
    // entry to row 2, so the next Down meets the end of the list.
    EXPECT_EQ(dlg.m_lstNames, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    EXPECT_EQ(dlg.m_lstPaths, (QStringList{QStringLiteral("/b"), QStringLiteral("/c"), QStringLiteral("/a")}));
    EXPECT_EQ(dlg.List()->currentRow(), 2);
    EXPECT_TRUE(dlg.m_bChanged);
    dlg.OnToolbarCommand(ID_APPLISTDLG_DOWN, 0);
    EXPECT_EQ(ui.beeps.size(), 2u);
    EXPECT_EQ(dlg.m_lstNames.last(), QStringLiteral("A"));

    // An unknown command does nothing; the globals are untouched until the
    // catalogue window copies the lists back.
    dlg.OnToolbarCommand(ID_APPLIST_ADD, 0);
    // The editor works on copies. The globals keep their order after the moves, so a caller can
    // compare or discard.
    EXPECT_EQ(g_lstAppNames, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST(AppListEditDlg, EditingTheNameChangesTheLineAtOnceAndOnlyTheUsersEditsCount)
{
    g_lstAppPaths = {QStringLiteral("/a"), QStringLiteral("/b")};
    g_lstAppNames = {QStringLiteral("A"), QStringLiteral("B")};
    EditorUnderTest dlg;
    dlg.OnInitDialog();
    // Changing the row makes the editor fill both edits itself. That must not set m_bChanged, or
    // merely looking through the list would count as editing.
    dlg.List()->setCurrentRow(1);
    EXPECT_EQ(dlg.Name()->text(), QStringLiteral("B"));
    EXPECT_FALSE(dlg.m_bChanged);

    // setText emits textChanged but not textEdited, so this stands for typing only as long as the
    // editor follows the former signal. It must then tell its own filling of the edits apart from
    // a change like this one.
    dlg.Name()->setText(QStringLiteral("Bee"));
    EXPECT_EQ(dlg.List()->item(1)->text(), QStringLiteral("Bee"));
    EXPECT_EQ(dlg.m_lstNames[1], QStringLiteral("Bee"));
    EXPECT_TRUE(dlg.m_bChanged);
    dlg.Path()->setText(QStringLiteral("/opt/bee"));
    // The new path must go to row 1, the selected one, and leave row 0 alone.
    EXPECT_EQ(dlg.m_lstPaths, (QStringList{QStringLiteral("/a"), QStringLiteral("/opt/bee")}));
}

TEST(AppListEditDlg, RemovingTheOnlyApplicationLeavesEmptyReadOnlyEdits)
{
    g_lstAppPaths = {QStringLiteral("/only")};
    g_lstAppNames = {QStringLiteral("Only")};
    EditorUnderTest dlg;
    dlg.show();
    dlg.OnInitDialog();
    UiRecorder ui;
    // Removing asks no question here, unlike the delete command of the shortcut bar's menu.
    dlg.OnToolbarCommand(ID_APPLISTDLG_REMOVE, 0);
    EXPECT_TRUE(dlg.m_lstPaths.isEmpty());
    EXPECT_TRUE(dlg.m_lstNames.isEmpty());
    EXPECT_EQ(dlg.List()->count(), 0);
    EXPECT_TRUE(dlg.Name()->text().isEmpty());
    // With no row selected there is no entry that typed text could go to, so the edits are locked
    // and Browse is disabled.
    EXPECT_TRUE(dlg.Name()->isReadOnly());
    EXPECT_TRUE(dlg.Path()->isReadOnly());
    EXPECT_FALSE(dlg.Browse()->isEnabled());
    EXPECT_TRUE(dlg.m_bChanged);
    EXPECT_TRUE(ui.beeps.empty());
    EXPECT_EQ(dlg.focusWidget(), dlg.List());
    // Nothing left to remove: a beep.
    dlg.OnToolbarCommand(ID_APPLISTDLG_REMOVE, 0);
    EXPECT_EQ(ui.beeps.size(), 1u);
    // Escape closes as "閉じる" does.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    // A plain QDialog ends as rejected on Escape. The editor must end as accepted, so that the
    // removal made above is not dropped by its caller.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// Types a name into the file dialog's name box and presses its Open. A
// name the dialog refuses (its "not found" box) fails the test, and both
// boxes are closed.
void TypeAndOpen(QFileDialog* pDialog, const QString& typed)
{
    pDialog->selectNameFilter(pDialog->nameFilters().last());
    pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
    // Armed before accept, which blocks inside the "not found" box if the name is refused; the
    // timer then fires in that box's event loop. When the name is taken, no message box is active
    // and the function does nothing.
    QTimer::singleShot(0, pDialog, [pDialog] {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the dialog refused the name: " << qPrintable(pBox->text());
            pBox->reject();
            // The file dialog is closed one turn later, because its accept is still running
            // underneath the box that has just been closed.
            QTimer::singleShot(0, pDialog, [pDialog] { pDialog->reject(); });
        }
    });
    // accept is protected in QFileDialog and public in QDialog, hence the cast. Unlike done, it
    // checks the typed name as the Open button does.
    static_cast<QDialog*>(pDialog)->accept();
}

// The editor's own add and "..." buttons with the file dialog answered as
// a user would: a name typed into the name box and the dialog's Open, or
// Cancel. A program here mostly has no extension: a typed name of an
// existing file is that file, and ".exe" is added only to a name that
// exists with it alone.
TEST(AppListEditDlg, AddAndBrowseTakeTheChosenProgramAndCancelChangesNothing)
{
    const QString folder = testenv::MakeDir(QStringLiteral("editor_programs"));
    const QString dotted = MakeArgvRecorder(folder, QStringLiteral("photo.viewer.bin"));
    const QString bare = MakeArgvRecorder(folder, QStringLiteral("other-tool"));
    const QString exe = MakeArgvRecorder(folder, QStringLiteral("setup.exe"));
    const QStringList paths{QStringLiteral("/a"), QStringLiteral("/b")};
    const QStringList names{QStringLiteral("A"), QStringLiteral("B")};
    enum Button { ADD, BROWSE };
    struct Case {
        const char* name;
        Button button;
        QString typed; // "" for Cancel
        QStringList paths;
        QStringList names;
        int nSelected;
    };
    // Add appends the program and selects the new row 2, named after the file without its last
    // extension. Browse replaces the path of row 1 and keeps the name "B". A cancelled dialog
    // leaves lists and selection as they were.
    const Case cases[] = {
        {"add", ADD, dotted, paths + QStringList{dotted}, names + QStringList{QStringLiteral("photo.viewer")}, 2},
        {"add without extension", ADD, bare, paths + QStringList{bare},
         names + QStringList{QStringLiteral("other-tool")}, 2},
        {"add, \".exe\" left out", ADD, folder + QStringLiteral("/setup"), paths + QStringList{exe},
         names + QStringList{QStringLiteral("setup")}, 2},
        {"add, cancelled", ADD, QString(), paths, names, 1},
        {"browse", BROWSE, bare, QStringList{QStringLiteral("/a"), bare}, names, 1},
        {"browse, cancelled", BROWSE, QString(), paths, names, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for every case, since each new editor takes its copies from the globals.
        g_lstAppPaths = paths;
        g_lstAppNames = names;
        EditorUnderTest dlg;
        dlg.show();
        dlg.OnInitDialog();
        // Row 1 is chosen so that Browse has a row other than the default to act on, and so that
        // Add visibly moves the selection on to 2.
        dlg.List()->setCurrentRow(1);
        {
            // An empty typed name selects the Cancel step; the cancelled cases use a default
            // QString for it.
            ModalDriver driver({c.typed.isEmpty() ? Cancel() : OnModal<QFileDialog>([&c](QFileDialog* pDialog) {
                EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの追加"));
                TypeAndOpen(pDialog, c.typed);
            })});
            if (c.button == ADD)
                dlg.OnToolbarCommand(ID_APPLISTDLG_ADD, 0);
            else
                QTest::mouseClick(dlg.Browse(), Qt::LeftButton);
            EXPECT_TRUE(driver.Done());
        }
        const bool bChanged = !c.typed.isEmpty();
        EXPECT_EQ(dlg.m_lstPaths, c.paths) << qPrintable(dlg.m_lstPaths.join(QLatin1Char('|')));
        EXPECT_EQ(dlg.m_lstNames, c.names);
        QStringList shown;
        for (int i = 0; i < dlg.List()->count(); ++i)
            shown << dlg.List()->item(i)->text();
        // The visible lines are compared as well as m_lstNames, because the list widget holds its
        // own copy of the texts.
        EXPECT_EQ(shown, c.names);
        EXPECT_EQ(dlg.List()->currentRow(), c.nSelected);
        EXPECT_EQ(dlg.Name()->text(), c.names[c.nSelected]);
        EXPECT_EQ(dlg.Path()->text(), c.paths[c.nSelected]);
        EXPECT_EQ(bool(dlg.m_bChanged), bChanged);
        if (bChanged) {
            // After a program is chosen the name edit has the focus, so the proposed name can be
            // typed over at once.
            EXPECT_EQ(dlg.focusWidget(), dlg.Name());
        }
        // The globals wait for the catalogue window.
        EXPECT_EQ(g_lstAppPaths, paths);
    }
}

} // namespace
