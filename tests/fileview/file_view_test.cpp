// The file list on real folders: listing, filters, stopping and listing
// again, sorting, thumbnails and icons, selection, opening with programs
// (recorder scripts, never real desktop programs), dragging files out,
// sounds for the player and the path list.

#include "app/settings/settings_globals.h"
#include "fileview/file_list_model.h"
#include "fileview/file_view.h"
#include "fileview/launch/launch_thread.h"
#include "platform/cmd/command_ui.h"
#include "platform/cmd/frame_wnd.h"
#include "res/command_ids.h"
#include "res/messages.h"
#include "tests/support/gui_input.h"
#include "tests/support/launch_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSet>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

#include <dirent.h>

namespace {

// Set by the environment before the first test runs, as is the recorder's path below.
QString g_strRoot;
// Path of the recorder script that opens text files here. The double-click test passes it to
// WaitForRecorded to learn which arguments the script was started with.
QString g_strTextViewer;

// Makes the folder, the recorder script and the desktop entry that gives text/plain to that
// script, in this order because each step uses the path from the one before.
class FileViewEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_strRoot = testenv::MakeDir(QStringLiteral("fileview"));
        g_strTextViewer = testlaunch::MakeArgvRecorder(g_strRoot, QStringLiteral("textviewer"));
        testlaunch::InstallDesktopApps(g_strRoot + QStringLiteral("/xdg"),
                                       {{QStringLiteral("lumarion-fv-text.desktop"),
                                         g_strTextViewer + QStringLiteral(" %f"), {QStringLiteral("text/plain")}}});
    }
};
// Registers the environment while static objects are built, ahead of RUN_ALL_TESTS. gtest takes
// the object over and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new FileViewEnvironment);

// Polls the condition until it holds or the time is up. qWait runs the event loop between the
// checks, which the listing needs: its worker waits for this thread to take its rows, so a plain
// sleep would bring it to a halt.
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!cond()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Returns nothing because ASSERT_TRUE can stop just a function without a result. A failed open
// therefore ends Touch and marks the test as failed, but the caller goes on.
void Touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QString MakeFolder(const QString& name, const QStringList& files)
{
    const QString dir = testenv::MakeDir(QStringLiteral("fileview/") + name);
    for (const QString& file : files)
        Touch(dir + QLatin1Char('/') + file);
    return dir;
}

// The catalogue window's stand-in: it answers the file list's questions
// and, as the window does through the main record view, lists the folders
// posted to it.
class FileFrame : public QWidget, public CFrameWnd {
public:
    // The sizes are fixed because tests depend on them: the 420 pixels of height decide how many
    // rows are on screen and so how many thumbnails are made.
    FileFrame() : CFrameWnd(this), view(this)
    {
        resize(640, 420);
        view.resize(640, 420);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        // The view asks for the filter when it lists, so a test sets it before calling List. An
        // empty text lets all files through.
        case UM_GET_FILE_FILTER: return TextParam(filter);
        case UM_SHOW_FILE_INFO: {
            // wParam points to the sender's unique_ptr. No pointer, or an empty one, means that
            // there is no single file to show and is noted as "<clear>". The reset takes the
            // information over and frees it.
            auto* pHolder = reinterpret_cast<std::unique_ptr<SelectedFileInfo>*>(wParam);
            shown.append(pHolder && *pHolder ? (*pHolder)->m_strPath : QStringLiteral("<clear>"));
            if (pHolder)
                pHolder->reset();
            return 0;
        }
        // Comes when a stopped listing has ended and another folder was waiting. The view does not
        // start that folder itself: unless the frame calls ListFolder here, the waiting folder is
        // not listed.
        case UM_FOLDER_SELECTED:
            posted.append(ParamText(lParam));
            view.ListFolder(ParamText(lParam));
            return 0;
        case UM_LAUNCH_REQUEST: {
            auto* pHolder = reinterpret_cast<std::unique_ptr<LaunchRequest>*>(lParam);
            (*pHolder)->m_pFrame = this;
            // The frame pointer is set first, because the move gives the request to the launch and
            // leaves the holder empty.
            StartLaunchThread(std::move(*pHolder));
            return 0;
        }
        case UM_DRAG_FILES_OVER: ++dragOvers; return 0;
        // Keeps the drop point, which comes as x in wParam and y in lParam. It is in screen
        // coordinates, as the drag test checks.
        case UM_DROP_FILES: drops.append(QPoint(int(wParam), int(lParam))); return 1;
        default: return CFrameWnd::WindowProc(message, wParam, lParam);
        }
    }

    CFileView view;
    QString filter;
    QStringList shown;
    QStringList posted;
    int dragOvers = 0;
    QList<QPoint> drops;
};

// The names in the model's present order, which is the folder's own order after a listing and the
// sorted one after a header click. Tests that do not check the order sort the result first.
QStringList Names(const CFileView& view)
{
    QStringList names;
    for (int i = 0; i < view.GetModel()->rowCount(); ++i)
        names << view.GetModel()->RowAt(i).m_strName;
    return names;
}

// The text a cell shows, as the model formats it, in contrast to the raw values that RowAt gives.
QString Cell(const CFileView& view, int nRow, int nColumn)
{
    return view.GetModel()->index(nRow, nColumn).data().toString();
}

// Lists a folder and waits for the end. A listing that does not end marks the test as failed, but
// the ASSERT leaves just this helper and the test goes on.
void List(FileFrame& frame, const QString& folder)
{
    frame.view.ListFolder(folder);
    ASSERT_TRUE(WaitUntil([&] { return !frame.view.IsListing(); }));
}

// Row numbers change with a sort and with a new listing, so tests ask again by name after either.
// An unknown name gives -1.
int RowOf(const CFileView& view, const QString& name)
{
    return int(Names(view).indexOf(name));
}

// Replaces the selection with the given rows; an empty list leaves nothing selected. The rows are
// added one at a time, so the frame can hear of states in between, and tests look at the last
// message.
void Select(CFileView& view, std::initializer_list<int> rows)
{
    QItemSelectionModel* pSelection = view.GetListView()->selectionModel();
    pSelection->clearSelection();
    for (const int nRow : rows)
        pSelection->select(view.GetModel()->index(nRow, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

TEST(FileView, ListsTheFilesOfAFolderWithTheirSizesAndDates)
{
    FileFrame frame;
    const QString dir = MakeFolder(QStringLiteral("plain"), {"b.txt", "A.jpg", "c", ".hidden"});
    // A folder inside the folder, which must not appear among the files listed below.
    QDir().mkpath(dir + QStringLiteral("/sub folder"));
    QFile big(dir + QStringLiteral("/big.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 5 * 1073741824 + 7 = 5368709127 bytes, too large for 32 bits. The file is a hole, so it
    // takes hardly any room on a file system that supports them.
    ASSERT_TRUE(big.resize(5LL * 1024 * 1024 * 1024 + 7));
    big.close();
    // Dates in the list's own form.
    QFile(dir + QStringLiteral("/b.txt")).open(QIODevice::ReadWrite);
    QFile early(dir + QStringLiteral("/b.txt"));
    ASSERT_TRUE(early.open(QIODevice::ReadWrite));
    // Five minutes past midnight has to read "12:05a" and not "0:05a". The month loses its leading
    // zero while the day and the year keep two digits, hence 1/03/01.
    ASSERT_TRUE(early.setFileTime(QDateTime(QDate(2001, 1, 3), QTime(0, 5)), QFileDevice::FileModificationTime));
    early.close();
    QFile late(dir + QStringLiteral("/c"));
    ASSERT_TRUE(late.open(QIODevice::ReadWrite));
    // An afternoon time for the other half of the clock: 13:30 becomes "1:30p".
    ASSERT_TRUE(late.setFileTime(QDateTime(QDate(1999, 12, 25), QTime(13, 30)), QFileDevice::FileModificationTime));
    late.close();

    List(frame, dir);
    QStringList names = Names(frame.view);
    names.sort();
    EXPECT_EQ(names, (QStringList{".hidden", "A.jpg", "b.txt", "big.bin", "c"}));
    EXPECT_EQ(Cell(frame.view, RowOf(frame.view, "big.bin"), 1), QStringLiteral("5368709127"));
    EXPECT_EQ(Cell(frame.view, RowOf(frame.view, "b.txt"), 2), QStringLiteral("1/03/01 (12:05a)"));
    EXPECT_EQ(Cell(frame.view, RowOf(frame.view, "c"), 2), QStringLiteral("12/25/99 (1:30p)"));
    // Starting a listing tells the frame to clear the file information, since no row is selected
    // any more.
    EXPECT_EQ(frame.shown.value(0), QStringLiteral("<clear>"));

    // The same files with a trailing slash.
    const QStringList before = Names(frame.view);
    // The folder already ends in a slash. The rows must hold it with one slash and not two,
    // because paths are made by adding the name straight to it.
    List(frame, dir + QLatin1Char('/'));
    EXPECT_EQ(Names(frame.view), before);
    EXPECT_EQ(frame.view.GetModel()->RowAt(0).m_strFolder, dir + QLatin1Char('/'));

    // Sorting: ascending every time, sizes by comparison (5 GiB after 1).
    auto* pReport = dynamic_cast<QTableView*>(frame.view.GetListView());
    ASSERT_NE(pReport, nullptr);
    // The second click is the real test: a list that turns its order round on a repeated click
    // would have big.bin first.
    for (int i = 0; i < 2; ++i) {
        emit pReport->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(Names(frame.view).last(), QStringLiteral("big.bin"));
    }
    emit pReport->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(Names(frame.view), (QStringList{".hidden", "A.jpg", "b.txt", "big.bin", "c"}));
    emit pReport->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(Names(frame.view).first(), QStringLiteral("c"));

    // A folder that cannot be searched lists nothing and still ends.
    List(frame, dir + QStringLiteral("/missing"));
    EXPECT_EQ(frame.view.GetModel()->rowCount(), 0);
}

// Opened for reading and writing without truncation, so the content stays as it is; setting the
// time needs an open file.
void SetModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The names down the report as it shows them.
QStringList ShownNames(const CFileView& view)
{
    QStringList names;
    for (int i = 0; i < view.GetModel()->rowCount(); ++i)
        names << Cell(view, i, 0);
    return names;
}

// A click on a column's header, as the user gives it.
void ClickHeader(CFileView& view, int nColumn)
{
    auto* pReport = dynamic_cast<QTableView*>(view.GetListView());
    ASSERT_NE(pReport, nullptr);
    QHeaderView* pHeader = pReport->horizontalHeader();
    const QPoint at(pHeader->sectionViewportPosition(nColumn) + pHeader->sectionSize(nColumn) / 2, pHeader->height() / 2);
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {}, at);
}

TEST(FileView, AHeaderClickSortsAscendingByItsColumnEveryTime)
{
    // Every column gives another order. The large file is sparse: 4 GiB and
    // 2 bytes, whose low 32 bits (2) or a difference cut to int would put it
    // among the small ones. Upper and lower case names mixed, a Japanese one
    // last by name.
    const QString dir = testenv::MakeDir(QStringLiteral("fileview/sorting"));
    struct File {
        QString name;
        qint64 size;
        QDateTime modified;
    };
    const File files[] = {
        {QStringLiteral("a.jpg"), 100, QDateTime(QDate(2001, 5, 1), QTime(9, 0))},
        {QStringLiteral("B.txt"), 3, QDateTime(QDate(2003, 5, 1), QTime(9, 0))},
        {QStringLiteral("c"), 1, QDateTime(QDate(1999, 5, 1), QTime(9, 0))},
        {QStringLiteral("Huge.bin"), (4LL << 30) + 2, QDateTime(QDate(2002, 5, 1), QTime(9, 0))},
        {QStringLiteral("日本語.png"), 50, QDateTime(QDate(2010, 5, 1), QTime(9, 0))},
    };
    for (const File& file : files) {
        QFile out(dir + QLatin1Char('/') + file.name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.resize(file.size)); // no blocks written: a hole
        out.close();
        // Set after the file is closed, since creating and resizing it give it the present time.
        SetModified(out.fileName(), file.modified);
    }

    FileFrame frame;
    frame.show();
    List(frame, dir);
    ASSERT_EQ(frame.view.GetModel()->rowCount(), 5);
    // 4 * 1073741824 + 2 = 4294967298, shown in full.
    EXPECT_EQ(Cell(frame.view, RowOf(frame.view, "Huge.bin"), 1), QStringLiteral("4294967298"));

    struct Case {
        int column;
        QStringList order;
    };
    // By name, "B.txt" falls between "a.jpg" and "c", so case is ignored; by character code it
    // would come first. The size column comes again at the end, to be sorted from the date order
    // instead of the folder's order.
    const Case cases[] = {
        {1, {"c", "B.txt", "日本語.png", "a.jpg", "Huge.bin"}},
        {0, {"a.jpg", "B.txt", "c", "Huge.bin", "日本語.png"}},
        {2, {"c", "a.jpg", "Huge.bin", "B.txt", "日本語.png"}},
        {1, {"c", "B.txt", "日本語.png", "a.jpg", "Huge.bin"}},
    };
    for (const Case& c : cases) {
        // The same column clicked again sorts ascending again: no descending
        // order.
        for (int nClick = 1; nClick <= 2; ++nClick) {
            ClickHeader(frame.view, c.column);
            EXPECT_EQ(ShownNames(frame.view).join(QStringLiteral(", ")).toStdString(),
                      c.order.join(QStringLiteral(", ")).toStdString())
                << "column " << c.column << ", click " << nClick;
        }
    }

    // The selection follows its row through a sort.
    Select(frame.view, {RowOf(frame.view, "Huge.bin")});
    ClickHeader(frame.view, 0);
    QStringList paths;
    ASSERT_EQ(frame.view.GetSelectedPaths(&paths), 1);
    EXPECT_EQ(paths, QStringList{dir + QStringLiteral("/Huge.bin")});
    EXPECT_EQ(frame.shown.last(), dir + QStringLiteral("/Huge.bin"));
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

TEST(FileView, ListingAgainShowsTheFolderAsItIsNow)
{
    const QString dir = MakeFolder(QStringLiteral("changing"), {"keep", "gone1", "gone2", "old name", "grows"});
    FileFrame frame;
    frame.show();
    List(frame, dir);
    EXPECT_EQ(Sorted(Names(frame.view)), (QStringList{"gone1", "gone2", "grows", "keep", "old name"}));
    // Selects a file that is about to be deleted, so that a selection or path carried over from
    // the old listing would show up below.
    Select(frame.view, {RowOf(frame.view, "gone1")});

    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("/gone1")));
    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("/gone2")));
    ASSERT_TRUE(QFile::rename(dir + QStringLiteral("/old name"), dir + QStringLiteral("/new name")));
    Touch(dir + QStringLiteral("/added"));
    // The name stays while the size goes from 1 to 1234 bytes, so a row taken over from the first
    // listing would give itself away.
    Touch(dir + QStringLiteral("/grows"), QByteArray(1234, 'g'));

    List(frame, dir);
    EXPECT_EQ(Sorted(Names(frame.view)), (QStringList{"added", "grows", "keep", "new name"}));
    EXPECT_EQ(Cell(frame.view, RowOf(frame.view, "grows"), 1), QStringLiteral("1234"));
    // Nothing of the old listing is selected or reported.
    EXPECT_EQ(frame.view.GetSelectedCount(), 0);
    QStringList paths;
    EXPECT_EQ(frame.view.GetSelectedPaths(&paths), 0);
    EXPECT_EQ(frame.shown.last(), QStringLiteral("<clear>"));
}

TEST(FileView, AFolderChangedWhileItIsListedIsListedAfreshAfterwards)
{
    const QString dir = testenv::MakeDir(QStringLiteral("fileview/changing while listed"));
    QStringList first;
    // Enough files that the listing cannot finish before the change begins. The numbers are padded
    // to five digits: f00000, f00001 and so on.
    for (int i = 0; i < 20000; ++i) {
        first << QStringLiteral("f%1").arg(i, 5, 10, QLatin1Char('0'));
        Touch(dir + QLatin1Char('/') + first.last());
    }
    // Half of the files go and others come while the worker lists: it waits
    // for the interface thread to take its first rows, so it is still
    // running while the folder changes.
    auto change = [&dir](const QStringList& before, const QString& prefix) {
        QStringList after;
        for (int i = 0; i < before.size(); ++i) {
            if (i % 2 == 0)
                EXPECT_TRUE(QFile::remove(dir + QLatin1Char('/') + before[i]));
            else
                after << before[i];
        }
        for (int i = 0; i < 500; ++i) {
            after << prefix + QString::number(i);
            Touch(dir + QLatin1Char('/') + after.last());
        }
        return after;
    };

    FileFrame frame;
    frame.show();
    // Listed to its end while the folder changes: each file at most once,
    // and only files that were there at some time; the files there all
    // along are all listed.
    frame.view.ListFolder(dir);
    // Checks that the worker is at work before the folder is changed; otherwise the test would
    // pass without testing anything.
    ASSERT_TRUE(frame.view.IsListing());
    const QStringList second = change(first, QStringLiteral("n"));
    ASSERT_TRUE(WaitUntil([&] { return !frame.view.IsListing(); }, 60000));
    const QStringList listed = Names(frame.view);
    // A set drops duplicates, so equal sizes mean that no file was listed twice.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
    const QSet<QString> everyName = QSet<QString>(first.begin(), first.end()) + QSet<QString>(second.begin(), second.end());
    for (const QString& name : listed)
        EXPECT_TRUE(everyName.contains(name)) << name.toStdString();
    for (const QString& name : second) {
        // Names starting with "n" were added during the listing and may be there or not. The
        // others were there from the beginning and may not be missed.
        if (!name.startsWith(QLatin1Char('n')))
            EXPECT_TRUE(listed.contains(name)) << name.toStdString();
    }

    // Stopped part-way and listed again: exactly what the folder holds now.
    frame.view.ListFolder(dir);
    ASSERT_TRUE(frame.view.IsListing());
    const QStringList third = change(second, QStringLiteral("m"));
    // The same folder while its listing still runs: it is not ignored as a repeat but stored as
    // the pending folder, and the running listing is stopped.
    frame.view.ListFolder(dir);
    EXPECT_EQ(frame.view.m_strPendingFolder, dir);
    // The first wait is for the frame to be handed the pending folder, the second for the end of
    // the listing this starts. With the second wait alone, the moment between the two listings
    // could be taken for the end.
    ASSERT_TRUE(WaitUntil([&] { return frame.posted.size() == 1; }, 60000));
    ASSERT_TRUE(WaitUntil([&] { return !frame.view.IsListing(); }, 60000));
    EXPECT_EQ(Sorted(Names(frame.view)), Sorted(third));
}

TEST(FileView, TheHeadersFilterKeepsOnlyItsPatterns)
{
    FileFrame frame;
    // Extensions match without regard to case, so one.BMP, two.jpg and four.Jpg pass. The pattern
    // *.JPG must take the whole extension, so three.jpeg stays out.
    const QString dir = MakeFolder(QStringLiteral("filter"),
                                   {"one.BMP", "two.jpg", "three.jpeg", "four.Jpg", "noext", "five.txt"});
    // A folder whose name fits the filter is still a folder.
    QDir().mkpath(dir + QStringLiteral("/album.jpg"));
    struct Case {
        QString filter;
        QStringList names;
    };
    const Case cases[] = {
        {QStringLiteral("(*.BMP;*.JPG)"), {"four.Jpg", "one.BMP", "two.jpg"}},
        {QString(), {"five.txt", "four.Jpg", "noext", "one.BMP", "three.jpeg", "two.jpg"}},
    };
    for (const Case& c : cases) {
        // Set before List, because the view sends its question to the frame when it lists.
        frame.filter = c.filter;
        List(frame, dir);
        QStringList names = Names(frame.view);
        names.sort();
        EXPECT_EQ(names, c.names) << c.filter.toStdString();
    }
}

TEST(FileView, ANewFolderStopsTheListingAndOnlyTheLastOneIsListed)
{
    // Enough files that the first listing is still running when the next
    // folders are asked for.
    const QString big = testenv::MakeDir(QStringLiteral("fileview/many"));
    for (int i = 0; i < 20000; ++i)
        Touch(big + QStringLiteral("/f%1.dat").arg(i));
    const QString second = MakeFolder(QStringLiteral("second"), {"s1", "s2"});
    const QString third = MakeFolder(QStringLiteral("third"), {"t1", "t2", "t3"});

    FileFrame frame;
    frame.show();
    frame.view.ListFolder(big);
    ASSERT_TRUE(frame.view.IsListing());
    // Both calls come while the first listing runs. There is room for one pending folder, so the
    // third replaces the second, which is not listed at all.
    frame.view.ListFolder(second);
    frame.view.ListFolder(third);
    EXPECT_EQ(frame.view.m_strPendingFolder, third);
    // The first listing stops after the entry in hand.
    ASSERT_TRUE(WaitUntil([&] { return frame.posted.size() == 1; }));
    // Just one folder was posted, which also shows that the second one was dropped.
    EXPECT_EQ(frame.posted, QStringList{third});
    ASSERT_TRUE(WaitUntil([&] { return !frame.view.IsListing(); }));
    QStringList names = Names(frame.view);
    names.sort();
    EXPECT_EQ(names, (QStringList{"t1", "t2", "t3"}));

    // Rows of a listing that is over are never taken.
    ListingBatch stale;
    // A batch carries the number of the listing it belongs to. With one less than the present
    // number it counts as a leftover, and its row must not join the three shown.
    stale.m_nGeneration = frame.view.m_listParams.m_nGeneration - 1;
    stale.m_rows.push_back(FileRow{QStringLiteral("stale"), 1, 0, big + QLatin1Char('/'), 0});
    frame.view.SendMessage(UM_LISTING_ROWS, 0, reinterpret_cast<LPARAM>(&stale));
    EXPECT_EQ(frame.view.GetModel()->rowCount(), 3);

    // The whole big folder, listed to its end, in the order the folder
    // gives its entries.
    List(frame, big);
    // Reads the folder again with readdir and compares without sorting, so the rows must stand in
    // the order the system gives. Names with a leading dot are left out to skip "." and ".."; none
    // of the files made here has one.
    QStringList found;
    DIR* pDir = ::opendir(QFile::encodeName(big).constData());
    ASSERT_NE(pDir, nullptr);
    while (const dirent* pEntry = ::readdir(pDir)) {
        if (pEntry->d_name[0] != '.')
            found << QFile::decodeName(pEntry->d_name);
    }
    ::closedir(pDir);
    EXPECT_EQ(Names(frame.view), found);
}

TEST(FileView, DestroyedWhileListingStopsTheListing)
{
    const QString big = testenv::MakeDir(QStringLiteral("fileview/many2"));
    for (int i = 0; i < 20000; ++i)
        Touch(big + QStringLiteral("/g%1").arg(i));
    // Held by pointer so that the test can destroy the frame at a chosen moment, while the listing
    // runs.
    auto pFrame = std::make_unique<FileFrame>();
    // The rows the view takes, counted until its model goes with it.
    int nRowsTaken = 0;
    // The signal gives the first and last new row, so rows 0 to 99 count as 99 - 0 + 1 = 100. The
    // connection ends when the model is destroyed.
    QObject::connect(pFrame->view.GetModel(), &QAbstractItemModel::rowsInserted,
                     [&nRowsTaken](const QModelIndex&, int nFirst, int nLast) { nRowsTaken += nLast - nFirst + 1; });
    pFrame->view.ListFolder(big);
    ASSERT_TRUE(pFrame->view.IsListing());
    // Nothing answered the listing yet: it waits with its first rows.
    EXPECT_EQ(nRowsTaken, 0);
    // The view answers what the listing still sends while it waits for its
    // end (else neither would go on), and the listing ends early: listed to
    // its end it would have sent all of the folder.
    pFrame.reset();
    EXPECT_LT(nRowsTaken, 20000);
}

QString WriteImage(const QString& path, int w, int h, Qt::GlobalColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
}

TEST(FileView, ThumbnailsFitTheirSquareAndOtherFilesShowIcons)
{
    const QString dir = testenv::MakeDir(QStringLiteral("fileview/pictures"));
    // Twice as wide as high and larger than the square, so it shrinks to 100 x 50. The 60 x 40
    // picture already fits and must not be enlarged.
    WriteImage(dir + QStringLiteral("/wide.jpg"), 1000, 500, Qt::red);
    WriteImage(dir + QStringLiteral("/small.png"), 60, 40, Qt::blue);
    Touch(dir + QStringLiteral("/notes.txt"), "text");
    Touch(dir + QStringLiteral("/tool"), "#!/bin/sh\nexit 0\n");
    // The permission to execute is what makes "tool" a program, as its name has no extension.
    QFile::setPermissions(dir + QStringLiteral("/tool"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner);

    FileFrame frame;
    frame.show();
    List(frame, dir);
    CFileView& view = frame.view;
    // Drawing asks for the pictures; workers make them.
    QTest::qWait(20);
    ASSERT_TRUE(view.GetThumbnailCache().WaitUntilIdle(30000));
    EXPECT_EQ(view.GetThumbnailCache().Lookup(view.GetModel()->IdAt(RowOf(view, "wide.jpg"))).size(), QSize(100, 50));
    EXPECT_EQ(view.GetThumbnailCache().Lookup(view.GetModel()->IdAt(RowOf(view, "small.png"))).size(), QSize(60, 40));

    // In the 32-pixel report: 32 x 16, centred vertically.
    QImage wide = view.RowPicture(RowOf(view, "wide.jpg")).toImage();
    EXPECT_EQ(wide.size(), QSize(32, 32));
    EXPECT_EQ(QColor(wide.pixel(16, 4)), QColor(Qt::white));
    EXPECT_EQ(QColor(wide.pixel(16, 16)).red() > 200, true);
    EXPECT_EQ(QColor(wide.pixel(16, 28)), QColor(Qt::white));
    // 60 x 40 becomes 32 x 21 in the 32-pixel views ...
    QImage small = view.RowPicture(RowOf(view, "small.png")).toImage();
    EXPECT_EQ(QColor(small.pixel(16, 16)).blue() > 200, true);
    // 40 * 32 / 60 gives 21 rows, which leaves about 5 white rows above the picture, so row 3 is
    // still white.
    EXPECT_EQ(QColor(small.pixel(16, 3)), QColor(Qt::white));
    // ... and stays at its own size, centred, in the 100-pixel view.
    view.SetListStyle(CFileView::STYLE_ICON);
    EXPECT_EQ(view.m_nThumbSize, 100);
    small = view.RowPicture(RowOf(view, "small.png")).toImage();
    EXPECT_EQ(small.size(), QSize(100, 100));
    EXPECT_EQ(QColor(small.pixel(50, 50)).blue() > 200, true);
    // In the large square the picture covers x from 20 to 79 and y from 30 to 69. The points (50,
    // 25) and (18, 50) lie just outside, and (21, 31) just inside its upper left corner.
    EXPECT_EQ(QColor(small.pixel(50, 25)), QColor(Qt::white));
    EXPECT_EQ(QColor(small.pixel(18, 50)), QColor(Qt::white));
    EXPECT_EQ(QColor(small.pixel(21, 31)).blue() > 200, true);

    // Files that are no pictures show an icon: not the blank square.
    QTest::qWait(20);
    ASSERT_TRUE(view.GetThumbnailCache().WaitUntilIdle(30000));
    for (const char* name : {"notes.txt", "tool"}) {
        const QImage icon = view.RowPicture(RowOf(view, name)).toImage();
        // Looks for one pixel that is not white and stops there. The picture of the icon depends
        // on the desktop, so no certain colour or shape can be expected.
        bool bBlank = true;
        for (int y = 0; y < icon.height() && bBlank; ++y)
            for (int x = 0; x < icon.width() && bBlank; ++x)
                bBlank = QColor(icon.pixel(x, y)) == QColor(Qt::white);
        EXPECT_FALSE(bBlank) << name;
    }
}

TEST(FileView, OnlyTheRowsOnScreenGetThumbnails)
{
    const QString dir = testenv::MakeDir(QStringLiteral("fileview/screenful"));
    // The first picture is written and the other 599 are copies of it, named p0001.png to
    // p0599.png.
    const QString image = WriteImage(dir + QStringLiteral("/p0000.png"), 20, 20, Qt::green);
    for (int i = 1; i < 600; ++i)
        QFile::copy(image, dir + QStringLiteral("/p%1.png").arg(i, 4, 10, QLatin1Char('0')));
    FileFrame frame;
    frame.show();
    List(frame, dir);
    QTest::qWait(20);
    ASSERT_TRUE(frame.view.GetThumbnailCache().WaitUntilIdle(30000));
    // About a screen's worth of 34-pixel rows in 420 pixels, far from all 600.
    const int nMade = frame.view.GetThumbnailCache().GetCount();
    EXPECT_GT(nMade, 5);
    EXPECT_LT(nMade, 40);
}

TEST(FileView, SelectionTellsTheFrameAndGivesItsPaths)
{
    FileFrame frame;
    const QString dir = MakeFolder(QStringLiteral("select"), {"a", "b", "c"});
    List(frame, dir);
    // Drops the clear that the listing itself sent, so that what follows comes from the selection.
    frame.shown.clear();
    const int a = RowOf(frame.view, "a");
    const int c = RowOf(frame.view, "c");
    Select(frame.view, {a});
    EXPECT_EQ(frame.shown.last(), dir + QStringLiteral("/a"));
    EXPECT_EQ(frame.view.GetSelectedCount(), 1);
    // With two files selected there is no single one to describe, so the frame is told to clear.
    Select(frame.view, {c, a});
    EXPECT_EQ(frame.shown.last(), QStringLiteral("<clear>"));

    // Appended after what the list held, in row order.
    QStringList paths{QStringLiteral("kept")};
    // The result is the number of paths added, 2, and not the length of the list, which is 3 with
    // the entry it already held.
    EXPECT_EQ(frame.view.GetSelectedPaths(&paths), 2);
    QStringList expected{QStringLiteral("kept")};
    // Row c was selected before a, but the paths must follow the rows from top to bottom, hence
    // the smaller row first.
    for (const int nRow : {std::min(a, c), std::max(a, c)})
        expected << dir + QLatin1Char('/') + frame.view.GetModel()->RowAt(nRow).m_strName;
    EXPECT_EQ(paths, expected);
    Select(frame.view, {});
    EXPECT_EQ(frame.view.GetSelectedPaths(&paths), 0);
}

// The point is in the viewport's coordinates, which the simulated mouse events need. The row must
// be on screen.
QPoint RowCenter(CFileView& view, int nRow)
{
    return view.GetListView()->visualRect(view.GetModel()->index(nRow, 0)).center();
}

TEST(FileView, DoubleClicksOpenFilesWithTheirPrograms)
{
    // Both the folder and the file have a blank in their names. The recorder must get the path as
    // one argument, which fails if the command line is split after the path is put in.
    const QString dir = testenv::MakeDir(QStringLiteral("fileview/open dir"));
    Touch(dir + QStringLiteral("/my notes.txt"), "text");
    Touch(dir + QStringLiteral("/data.zzqq"), "x");
    const QString tool = testlaunch::MakeArgvRecorder(dir, QStringLiteral("tool"));
    FileFrame frame;
    frame.show();
    List(frame, dir);
    QAbstractItemView* pView = frame.view.GetListView();

    QTest::mouseDClick(pView->viewport(), Qt::LeftButton, {}, RowCenter(frame.view, RowOf(frame.view, "my notes.txt")));
    // The program runs as a process of its own, so its arguments have to be waited for.
    testlaunch::Recorded recorded = testlaunch::WaitForRecorded(g_strTextViewer);
    ASSERT_TRUE(recorded.bRan);
    EXPECT_EQ(recorded.args, QStringList{dir + QStringLiteral("/my notes.txt")});

    // A program runs itself.
    QTest::mouseDClick(pView->viewport(), Qt::LeftButton, {}, RowCenter(frame.view, RowOf(frame.view, "tool")));
    recorded = testlaunch::WaitForRecorded(tool);
    ASSERT_TRUE(recorded.bRan);
    // The program is started by itself, without its own path as an argument.
    EXPECT_TRUE(recorded.args.isEmpty());

    // No program for the type: a beep, nothing started.
    UiRecorder ui;
    QTest::mouseDClick(pView->viewport(), Qt::LeftButton, {}, RowCenter(frame.view, RowOf(frame.view, "data.zzqq")));
    EXPECT_EQ(ui.beeps.size(), 1u);

    // The context menu's command works on the row under the right click.
    frame.view.m_nContextItem = -1;
    QAction action;
    CActionCmdUI update(&action);
    frame.view.OnCmdMsg(ID_FILE_OPEN_WITH_APP, CN_UPDATE_COMMAND_UI, &update);
    EXPECT_FALSE(action.isEnabled());
    frame.view.m_nContextItem = 0;
    frame.view.OnCmdMsg(ID_FILE_OPEN_WITH_APP, CN_UPDATE_COMMAND_UI, &update);
    EXPECT_TRUE(action.isEnabled());
}

// A menu as the user saw it: its texts ("-" for a separator) and whether
// each could be chosen.
QStringList MenuTexts(const std::vector<MenuItemShown>& items)
{
    QStringList texts;
    for (const MenuItemShown& item : items)
        texts << (item.command ? item.text : QStringLiteral("-"));
    return texts;
}

TEST(FileView, ARightClickOffersTheFileMenuForTheRowUnderItAndKeepsTheSelection)
{
    const QString dir = MakeFolder(QStringLiteral("context"), {"a.txt", "b.txt", "c.txt"});
    FileFrame frame;
    frame.show();
    List(frame, dir);
    QAbstractItemView* pView = frame.view.GetListView();
    const int a = RowOf(frame.view, "a.txt");
    const int b = RowOf(frame.view, "b.txt");
    // One row is selected and the messages are cleared, so the loop can show that no right click
    // changes the selection or sends new file information.
    Select(frame.view, {a});
    frame.shown.clear();

    struct Case {
        const char* where;
        QPoint point;
        int nContextItem;
    };
    // The last point is 4 pixels above the lower edge of the viewport. Three rows do not reach
    // down there, so it hits none and the stored row must be -1.
    const Case cases[] = {
        {"an unselected row", RowCenter(frame.view, b), b},
        {"the selected row", RowCenter(frame.view, a), a},
        {"below the rows", QPoint(40, pView->viewport()->height() - 4), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The menu runs its own loop and would hold the click until it closes; the helper makes
        // the click and returns the items that were shown.
        const auto shown =
            MenuShownBy([&] { QTest::mouseClick(pView->viewport(), Qt::RightButton, {}, c.point); });
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(MenuTexts(*shown), (QStringList{QStringLiteral("関連づけされたｱﾌﾟﾘｹｰｼｮﾝから開く"),
                                                  QStringLiteral("-"),
                                                  QStringLiteral("選択ﾌｧｲﾙをﾃﾞｰﾀﾍﾞｰｽに追加")}));
        // Opening works on the row under the click, not on the selection.
        EXPECT_EQ(shown->front().bEnabled, c.nContextItem != -1);
        EXPECT_EQ(frame.view.m_nContextItem, c.nContextItem);
        EXPECT_EQ(frame.view.m_ptContext, c.point);
        const QModelIndexList selected = pView->selectionModel()->selectedRows();
        // An ASSERT, because front() on an empty list must not be reached.
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().row(), a);
        EXPECT_TRUE(frame.shown.isEmpty());
    }
}

TEST(FileView, DraggingSelectedFilesOutTellsTheFrameAndKeepsTheSelection)
{
    FileFrame frame;
    frame.show();
    const QString dir = MakeFolder(QStringLiteral("drag"), {"a", "b", "c"});
    List(frame, dir);
    Select(frame.view, {0, 1});
    QWidget* pViewport = frame.view.GetListView()->viewport();
    const QPoint start = RowCenter(frame.view, 0);
    QTest::mousePress(pViewport, Qt::LeftButton, {}, start);
    for (int i = 1; i <= 4; ++i) {
        // Built by hand because the list must see the left button held during the move. Four moves
        // of 10 across and 40 down lead from the start to the point 40, 160 away, where the button
        // is released.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(10 * i, 40 * i)),
                         QPointF(pViewport->mapToGlobal(start + QPoint(10 * i, 40 * i))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pViewport, &move);
    }
    // Checked before the release, which ends the drag and sets the flag back.
    EXPECT_TRUE(frame.view.m_bDragging);
    const QPoint end = start + QPoint(40, 160);
    QTest::mouseRelease(pViewport, Qt::LeftButton, {}, end);
    EXPECT_FALSE(frame.view.m_bDragging);
    // The first move may be spent on starting the drag, so at least the other three must reach the
    // frame.
    EXPECT_GE(frame.dragOvers, 3);
    ASSERT_EQ(frame.drops.size(), 1);
    EXPECT_EQ(frame.drops[0], pViewport->mapToGlobal(end));
    // Pressing a row that is already selected would normally reduce the selection to it; both
    // files must stay selected after the drag.
    EXPECT_EQ(frame.view.GetSelectedCount(), 2);
}

// A wave file of 8-bit mono at 8000 Hz, so one millisecond takes 8 bytes: 2500 ms give 8000 * 2500
// / 1000 = 20000 data bytes and a file of 20044. The product must fit 32 bits, which holds up to
// about 536 seconds.
QByteArray Wave(int nMilliseconds)
{
    const quint32 nRate = 8000;
    const quint32 nData = nRate * quint32(nMilliseconds) / 1000;
    QByteArray bytes("RIFF");
    auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + nData);
    bytes.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(nRate);
    // Bytes per second, equal to the sample rate because one sample is a single byte.
    u32(nRate);
    u16(1);
    u16(8);
    bytes.append("data");
    u32(nData);
    // 8-bit wave samples are unsigned, so silence is the middle value 0x80 and not 0.
    bytes.append(QByteArray(int(nData), char(0x80)));
    return bytes;
}

TEST(FileView, SoundsGoToThePlayerOnceWhileTheCheckIsOn)
{
    const QString dir = testenv::MakeDir(QStringLiteral("fileview/sounds"));
    Touch(dir + QStringLiteral("/one.wav"), Wave(2500));
    Touch(dir + QStringLiteral("/two.WAV"), Wave(1200));
    Touch(dir + QStringLiteral("/text.txt"), "x");
    FileFrame frame;
    List(frame, dir);
    QTreeWidget player;
    player.setColumnCount(5);
    UiRecorder ui;

    // A setting shared by the whole program, set here so that the test does not depend on what ran
    // before it.
    g_bCheckSame = 1;
    EXPECT_EQ(frame.view.AddSoundsToPlayer(&player, TRUE), 2 + 1);
    // The text file is passed over although all files were offered; the two sounds go in whatever
    // the case of their extension.
    ASSERT_EQ(player.topLevelItemCount(), 2);
    const QTreeWidgetItem* pOne = player.findItems(QStringLiteral("one.wav"), Qt::MatchExactly).value(0);
    ASSERT_NE(pOne, nullptr);
    EXPECT_EQ(pOne->text(1), dir + QStringLiteral("/one.wav"));
    EXPECT_EQ(pOne->text(2), QStringLiteral("%1 Byte").arg(Wave(2500).size()));
    // 2500 ms are cut to whole seconds, not rounded to 3.
    EXPECT_EQ(pOne->text(3), QStringLiteral("2 Sec"));
    EXPECT_EQ(pOne->text(4), QStringLiteral("WAV"));
    EXPECT_EQ(pOne->data(0, Qt::UserRole).toInt(), 0);
    EXPECT_TRUE(ui.beeps.empty());

    // Again with the check on: nothing added, a beep.
    EXPECT_EQ(frame.view.AddSoundsToPlayer(&player, TRUE), 0);
    EXPECT_EQ(player.topLevelItemCount(), 2);
    EXPECT_EQ(ui.beeps.size(), 1u);
    // With the check off the selected one comes again.
    g_bCheckSame = 0;
    Select(frame.view, {RowOf(frame.view, "two.WAV")});
    EXPECT_EQ(frame.view.AddSoundsToPlayer(&player, FALSE), 1);
    EXPECT_EQ(player.topLevelItemCount(), 3);
}

TEST(FileView, SelectedPathsGoIntoATextFile)
{
    FileFrame frame;
    const QString dir = MakeFolder(QStringLiteral("export"), {"x one", "y"});
    List(frame, dir);
    QAction action;
    CActionCmdUI update(&action);
    // Nothing is selected, so the export must be disabled; with two rows selected the same update
    // enables it.
    Select(frame.view, {});
    frame.view.OnCmdMsg(ID_FILE_EXPORT_PATHS, CN_UPDATE_COMMAND_UI, &update);
    EXPECT_FALSE(action.isEnabled());
    Select(frame.view, {0, 1});
    frame.view.OnCmdMsg(ID_FILE_EXPORT_PATHS, CN_UPDATE_COMMAND_UI, &update);
    EXPECT_TRUE(action.isEnabled());

    // The folder the file dialog opens in, which the timer below checks.
    g_strWritePath = testenv::MakeDir(QStringLiteral("fileview/lists"));
    const QString target = g_strWritePath + QStringLiteral("/pathlist.txt");
    // Kept to show that the export leaves the program's current folder alone, whichever folder the
    // dialog shows.
    const QString cwd = QDir::currentPath();
    QByteArray expected;
    // One UTF-8 line for each path in row order, with a carriage return and line feed after the
    // last one too.
    for (int i = 0; i < 2; ++i)
        expected += (dir + QLatin1Char('/') + frame.view.GetModel()->RowAt(i).m_strName).toUtf8() + "\r\n";

    // The file the dialog offers is written, or, when it cannot be (run as
    // any user, a link decides: one into a folder that is not there cannot
    // be made, one to a full device takes nothing), a beep and a warning.
    struct Case {
        const char* name;
        QString linkTo; // what the offered file links to; empty: no link
        bool bWritten;
    };
    const Case cases[] = {
        {"a new file", QString(), true},
        {"in a missing folder", g_strWritePath + QStringLiteral("/missing/pathlist.txt"), false},
        {"on a full device", QStringLiteral("/dev/full"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, as QFile::link fails if the name is taken. On a link
        // it removes the link itself and not what it leads to.
        QFile::remove(target);
        if (!c.linkTo.isEmpty())
            ASSERT_TRUE(QFile::link(c.linkTo, target));
        UiRecorder ui;
        // The export runs a modal dialog and does not return until that closes. The timer is
        // therefore set beforehand and fires inside the dialog's own loop.
        QTimer::singleShot(50, [] {
            auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pDialog, nullptr);
            EXPECT_EQ(QDir(pDialog->directory()).absolutePath(), g_strWritePath);
            // QFileDialog makes done protected, while it is public in QDialog; the cast allows the
            // call, which still reaches the file dialog's own version.
            static_cast<QDialog*>(pDialog)->done(QDialog::Accepted);
        });
        frame.view.OnCmdMsg(ID_FILE_EXPORT_PATHS, CN_COMMAND, nullptr);
        EXPECT_EQ(QDir::currentPath(), cwd);
        if (c.bWritten) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), expected);
            EXPECT_TRUE(ui.beeps.empty());
            EXPECT_TRUE(ui.boxes.isEmpty());
        } else {
            // Compares the whole list, so exactly one beep of the warning kind may sound, and the
            // box must be of the same kind and name the file that was offered.
            EXPECT_EQ(ui.beeps, std::vector<UINT>{MB_ICONEXCLAMATION});
            EXPECT_EQ(ui.boxes.join(QLatin1Char('\n')).toStdString(),
                      QStringLiteral("ﾌｧｲﾙ \"%1\" を作成できませんでした。").arg(target).toStdString());
            EXPECT_EQ(ui.boxTypes, std::vector<UINT>{MB_ICONEXCLAMATION});
        }
    }
    // After the last case this name is a link to the full device, which should not stay behind in
    // the folder.
    QFile::remove(target);
}

} // namespace

namespace {

// Pictures of the list in its report and icon views, left in the build
// folder for a person to look at.
TEST(FileView, Screenshots)
{
    const QString dir = testenv::MakeDir(QStringLiteral("fileview/shots"));
    const Qt::GlobalColor colors[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::magenta};
    for (int i = 0; i < 5; ++i) {
        // Widths from 400 to 720 at the same height of 300, so the thumbnails have different
        // shapes and show how each is centred.
        QImage image(400 + 80 * i, 300, QImage::Format_RGB32);
        image.fill(colors[i]);
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        painter.drawEllipse(image.rect().adjusted(60, 60, -60, -60));
        painter.end();
        ASSERT_TRUE(image.save(dir + QStringLiteral("/photo%1.jpg").arg(i)));
    }
    Touch(dir + QStringLiteral("/readme.txt"), "text");
    Touch(dir + QStringLiteral("/song.wav"), Wave(500));
    FileFrame frame;
    frame.show();
    List(frame, dir);
    // Sorts by name, so the pictures come out alike whatever order the folder gives. Row 1,
    // selected next, is then photo1.jpg.
    emit dynamic_cast<QTableView*>(frame.view.GetListView())->horizontalHeader()->sectionClicked(0);
    Select(frame.view, {1});
    // Drawing asks for thumbnails, workers make them, and a further drawing shows them. Repeating
    // the wait lets the finished pictures reach the screen before the grab.
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(30);
        frame.view.GetThumbnailCache().WaitUntilIdle(30000);
    }
    ASSERT_TRUE(frame.grab().save(testenv::BinaryDir() + QStringLiteral("/fileview_report.png")));
    frame.view.SetListStyle(CFileView::STYLE_ICON);
    // The icon view uses 100-pixel squares and other rows may be on screen, so the same waiting is
    // needed again.
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(30);
        frame.view.GetThumbnailCache().WaitUntilIdle(30000);
    }
    ASSERT_TRUE(frame.grab().save(testenv::BinaryDir() + QStringLiteral("/fileview_icons.png")));
    frame.view.SetListStyle(CFileView::STYLE_SMALLICON);
    QTest::qWait(30);
    ASSERT_TRUE(frame.grab().save(testenv::BinaryDir() + QStringLiteral("/fileview_small_icons.png")));
}

} // namespace
