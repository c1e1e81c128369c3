// Registration runs through the real catalogue window into new catalogues:
// a file of every kind checked column by column, the order and the ids,
// failed files, cancel in the middle of a run, files dropped on the main
// window, and a drop while a run is on.

#include "tests/register/register_fixtures.h"

#include "catalog/child_frame.h"
#include "catalog/register_progress_dlg.h"
#include "data/lumarion_doc.h"
#include "platform/dao/dao_database.h"
#include "fileview/paths/mount_table.h"
#include "fileview/paths/shell_assoc.h"
#include "platform/core/msgbox.h"
#include "platform/imaging/imaging.h"
#include "platform/cmd/cmd_messages.h"
#include "platform/msg/wnd.h"
#include "res/control_ids.h"
#include "res/messages.h"
#include "res/strings.h"
#include "tests/catalog/catalog_test_support.h"
#include "tests/paths/volume_images.h"
#include "tests/support/test_env.h"
#include "tests/support/ui_recorder.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QApplication>
#include <QDate>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using regfix::CatalogueWindow;

// Text in the form the date columns hold: the day, with the time fixed at 00:00:00. Comparing it
// as text therefore compares days only.
QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// Drops the time of day, so a file changed at 00:01 and one changed at 23:59 of the same day give
// the same text.
QString DateOf(const QDateTime& when)
{
    return when.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// Each name has a folder of its own, "cat-" plus the name, so the catalogues of different tests do
// not meet as long as their names differ.
QString NewCatalogue(const QString& name)
{
    return cattest::NewCatalogFile(testenv::MakeDir(QStringLiteral("cat-") + name), name + QStringLiteral(".mdb"));
}

// Answers message boxes, counts beeps, and lets a test act while a box is up
// (in the middle of a file's registration).
class BoxHook {
public:
    // The notifier's functions hold this object's address, so it must stay alive and in place
    // while boxes can come up. The destructor installs an empty notifier, not the one that was
    // there before, so two hooks must not overlap.
    explicit BoxHook(std::function<void(const QString&)> onBox = {}) : m_onBox(std::move(onBox))
    {
        UserNotifier notifier;
        notifier.messageBox = [this](const QString& text, UINT) {
            // The text is recorded before the callback runs, so a callback already finds its own
            // box in the list. Every box is then answered with IDOK.
            boxes << text;
            if (m_onBox)
                m_onBox(text);
            return IDOK;
        };
        notifier.beep = [this](UINT) { ++beeps; };
        SetUserNotifier(notifier);
    }
    ~BoxHook() { SetUserNotifier({}); }

    QStringList boxes;
    int beeps = 0;

private:
    std::function<void(const QString&)> m_onBox;
};

// Builds the expected text from the string table, with the path in place of %s, so a reworded
// message does not break the tests.
QString PictureMessage(const QString& path)
{
    return LoadResString(IDS_PICTURE_NOT_REGISTERED).replace(QLatin1String("%s"), path);
}

// The progress dialog of the run that is on, or null.
CRegisterProgressDlg* ProgressDialog(CChildFrame* pFrame)
{
    // Null as well when the frame holds a dialog of another class. Callers that poll during a run
    // must expect null before the dialog exists and after it has gone.
    return pFrame ? dynamic_cast<CRegisterProgressDlg*>(pFrame->m_pProgressDlg) : nullptr;
}

// Takes the rows as they come and does not sort them: the id order is that of the rows passed in.
QStringList NamesById(const std::vector<QVariantMap>& rows)
{
    QStringList names;
    for (const QVariantMap& row : rows)
        names << row.value(QStringLiteral("OriginalName")).toString();
    return names;
}

// What a stored thumbnail must be once it is read back: its format and its size in pixels. The
// bytes themselves are not compared.
struct Blob {
    thumbfix::BlobFormat format;
    QSize size;
};

// What one row of the table must hold. An empty optional asks for a null column, which is not the
// same as 0.
struct Expected {
    QString path;
    long type;
    std::optional<long> bits, width, height, playTime, frames;
    // In the unit of playTime. It stays 0 where the play time must be null, since ExpectNumber
    // then never looks at it.
    long playTolerance = 0;
    QString appName;   // "" for null
    QString appPath;   // "" for null
    Blob blob;
};

// A key the map lacks also reads as an invalid QVariant, so a column name spelled differently from
// the table's would pass here unnoticed.
void ExpectNull(const QVariantMap& row, const char* column)
{
    EXPECT_FALSE(row.value(QString::fromLatin1(column)).isValid()) << column;
}

// Without a value the column must be null; with one it must be there and lie within the tolerance,
// e.g. 1498 to 1502 for 1500 with a tolerance of 2.
void ExpectNumber(const QVariantMap& row, const char* column, std::optional<long> value, long tolerance = 0)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    if (!value) {
        EXPECT_FALSE(v.isValid()) << column;
        return;
    }
    // Leaves only this helper when it fails; the caller goes on to the next column.
    ASSERT_TRUE(v.isValid()) << column;
    EXPECT_NEAR(v.toLongLong(), *value, tolerance) << column;
}

// An empty expected text accepts both null and an empty string, so this check cannot tell those
// two apart.
void ExpectText(const QVariantMap& row, const char* column, const QString& value)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    if (value.isEmpty())
        EXPECT_TRUE(!v.isValid() || v.toString().isEmpty()) << column;
    else
        EXPECT_EQ(v.toString(), value) << column;
}

// The folder of the fixture files is a camera card: a removable FAT volume
// with a label and a serial number.
class RemovableCard {
public:
    // Writes the volume as an image file and makes a mount table in which that image is the device
    // behind the folder. The table in use is process-wide, so one card at a time, and it has to be
    // up before a registration looks at the files.
    explicit RemovableCard(const QString& folder)
    {
        const QString image = testenv::MakeDir(QStringLiteral("card-image")) + QStringLiteral("/card.img");
        EXPECT_TRUE(WriteFatImage(image, 0x1234ABCD, QStringLiteral("CAMERA")));
        // Both mount points contain the fixture files. The rows are expected to carry the card's
        // label, so the deeper mount has to win over "/", whose device does not exist.
        MountEntry root{QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/nonexistent-root")};
        MountEntry card{folder, QStringLiteral("vfat"), image};
        card.bRemovableDevice = true;
        m_table = CMountTable({root, card});
        // Hands over the address of a member, so the destructor has to take it back before the
        // table goes.
        CMountTable::SetCurrent(&m_table);
    }
    ~RemovableCard() { CMountTable::SetCurrent(nullptr); }

private:
    CMountTable m_table;
};

// The progress dialog as the worker drives it: any number of files, the
// path in hand, the closing IDOK, and the cancel button setting the run's
// event.
TEST(RegisterProgressDialog, TakesAnyNumberOfFilesAndTellsTheWorkerOfACancel)
{
    CCancelEvent cancel;
    CRegisterProgressDlg dlg(IDD_REGISTER_PROGRESS);
    dlg.m_pCancelEvent = &cancel;
    const QString path = QStringLiteral("/media/card/DCIM/100/IMG_0001.JPG");
    // DoModal does not return until the dialog closes, so the worker's part is queued first and
    // runs from the dialog's own event loop.
    QTimer::singleShot(0, &dlg, [&] {
        // Range and position both lie beyond 65535 on purpose: cut to 16 bits, 100000 would become
        // 34464 and 70000 would become 4464.
        dlg.SendMessage(UM_PROGRESS_SET_RANGE, 0, LPARAM(100000));
        for (int i = 0; i < 70000; ++i)
            dlg.SendMessage(UM_PROGRESS_STEP);
        dlg.SendMessage(UM_PROGRESS_SET_PATH, 0, TextParam(path));
        qint64 lower = -1, upper = -1;
        dlg.GetProgress().GetRange(lower, upper);
        EXPECT_EQ(upper, 100000);
        EXPECT_EQ(dlg.GetProgress().GetPos(), 70000);
        EXPECT_EQ(dlg.GetPathText(), path);
        // Steps and paths alone must not raise the event; only the click below does.
        EXPECT_FALSE(cancel.IsSet());
        // One click has two effects, both checked after the loop ends: DoModal returns IDCANCEL,
        // and the event the worker watches is set.
        dlg.findChild<QPushButton*>(QStringLiteral("button_2"))->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancel.IsSet());

    // The worker's IDOK closes it without a cancel.
    cancel.ResetEvent();
    // The same dialog object runs a second time. The event was reset before that, or the last
    // check would still see the first cancel.
    QTimer::singleShot(0, &dlg, [&] { dlg.SendMessage(WM_COMMAND, WPARAM(IDOK)); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(cancel.IsSet());
}

// A worker moves the bar and changes the path far faster than anyone can
// read: the dialog's state follows every message at once, and what it shows
// settles on the latest of them.
TEST(RegisterProgressDialog, ShowsTheLatestPathAndPositionOnceSettled)
{
    CCancelEvent cancel;
    CRegisterProgressDlg dlg(IDD_REGISTER_PROGRESS);
    dlg.m_pCancelEvent = &cancel;
    // The widgets are looked up by object name before the dialog runs, so they have to exist as
    // soon as it is constructed.
    const auto* pBar = dlg.findChild<QProgressBar*>(QStringLiteral("progress_1004"));
    const auto* pPath = dlg.findChild<QLabel*>(QStringLiteral("static_1006"));
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pPath, nullptr);
    bool settled = false;
    QTimer::singleShot(0, &dlg, [&] {
        dlg.SendMessage(UM_PROGRESS_SET_RANGE, 0, LPARAM(5000));
        // Declared outside the loop because the wait below compares the label with the last path
        // sent, /c/2999.jpg.
        QString path;
        for (int i = 0; i < 3000; ++i) {
            path = QStringLiteral("/c/%1.jpg").arg(i);
            dlg.SendMessage(UM_PROGRESS_SET_PATH, 0, TextParam(path));
            dlg.SendMessage(UM_PROGRESS_STEP);
            // The getters must be right after every single message, while the widgets are only
            // looked at once the loop is over.
            EXPECT_EQ(dlg.GetProgress().GetPos(), i + 1);
            EXPECT_EQ(dlg.GetPathText(), path);
        }
        // Waits on the widgets themselves, at most 30000 ms. IDOK is sent even if the wait runs
        // out, so DoModal returns and the failure shows in the flag and not as a hanging test.
        settled = WaitWhileServing([&] { return pBar->value() == 3000 && pPath->text() == path; }, 30000);
        dlg.SendMessage(WM_COMMAND, WPARAM(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(settled);
    // The bar has the range as it was sent, not scaled: 3000 of 5000.
    EXPECT_EQ(pBar->maximum(), 5000);
}

// Twelve paths go in and ten rows come out, since the broken picture and the folder give none.
// They stand last in the list, so the ids of the other files run from 1 to 10 without a gap.
TEST(RegistrationRun, AFileOfEveryKindColumnByColumn)
{
    const regfix::KindFolder k = regfix::MakeKindFolder(QStringLiteral("kinds"));
    // Has to outlive the run: the label and serial number checked in every row come from this
    // card.
    RemovableCard card(k.folder);
    const QString database = NewCatalogue(QStringLiteral("kinds"));
    const QStringList files = {k.jpeg, k.png, k.wav, k.midi, k.avi, k.mpeg, k.elf, k.script,
                               k.desktop, k.text, k.broken, k.subfolder};
    BoxHook hook;
    // The run may cross midnight: a row registered on either day is right.
    const QString dayBefore = Today();
    {
        // The inner scope closes the window before the rows are read, because the catalogue is
        // held exclusively while it is open.
        CatalogueWindow window(database);
        ASSERT_NE(window.Frame(), nullptr);
        window.Frame()->RegisterFileList(&files);
        // RegisterFileList comes back only when the run is over, with the progress dialog gone
        // from the frame.
        EXPECT_FALSE(window.Frame()->IsRegistering());
        EXPECT_EQ(window.Frame()->m_pProgressDlg, nullptr);
    }
    // The unloadable picture is named once; nothing else is reported.
    EXPECT_EQ(hook.boxes, QStringList{PictureMessage(k.broken)});

    const QString viewer = regfix::ViewerProgram();
    using F = thumbfix::BlobFormat;
    // The size of the picture stored for the kinds without an image or a film frame of their own,
    // such as sounds, programs and texts.
    const QSize icon(32, 32);
    // In the order of the list above, so entry i belongs to id i + 1. A large picture is scaled
    // down with its proportions kept: 640 x 480 divided by 2.5 is 256 x 192. The small PNG stays
    // at 20 x 30 and is not enlarged. Programs are their own related application: the path
    // expected there is the file's own.
    const Expected expected[] = {
        {k.jpeg, 1, 24, 640, 480, {}, {}, 0, QStringLiteral("JPEG image"), viewer, {F::Jpeg, {256, 192}}},
        {k.png, 1, 24, 20, 30, {}, {}, 0, QStringLiteral("PNG image"), viewer, {F::Bmp, {20, 30}}},
        {k.wav, 2, {}, {}, {}, 1500, {}, 2, GetFileTypeName(".wav"), FindAssociatedApp(".wav"), {F::Bmp, icon}},
        {k.midi, 2, {}, {}, {}, 1000, {}, 20, GetFileTypeName(".mid"), FindAssociatedApp(".mid"), {F::Bmp, icon}},
        {k.avi, 3, {}, 160, 120, 2000, 20, 1, GetFileTypeName(".avi"), FindAssociatedApp(".avi"), {F::Jpeg, {160, 120}}},
        {k.mpeg, 3, {}, 160, 120, 1000, 25, 1, GetFileTypeName(".mpg"), FindAssociatedApp(".mpg"), {F::Jpeg, {160, 120}}},
        {k.elf, 4, {}, {}, {}, {}, {}, 0, QStringLiteral("tool"), k.elf, {F::Bmp, icon}},
        {k.script, 4, {}, {}, {}, {}, {}, 0, QStringLiteral("run.sh"), k.script, {F::Bmp, icon}},
        {k.desktop, 4, {}, {}, {}, {}, {}, 0, QStringLiteral("launch.desktop"), k.desktop, {F::Bmp, icon}},
        {k.text, 5, {}, {}, {}, {}, {}, 0, QStringLiteral("plain text document"), viewer, {F::Bmp, icon}},
    };

    const std::vector<QVariantMap> rows = regfix::ReadMainRows(database);
    // Stops the test if the counts differ, since the loop below uses the row's index in the array
    // of expected values.
    ASSERT_EQ(rows.size(), std::size(expected));
    // The unloadable picture and the folder used the ids after the others.
    EXPECT_EQ(regfix::ReadMaxID(database), 12);
    for (size_t i = 0; i < rows.size(); ++i) {
        const QVariantMap& row = rows[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.path.toStdString());
        const QFileInfo info(e.path);
        ExpectNumber(row, "ID", long(i + 1));
        ExpectNumber(row, "Type", e.type);
        ExpectText(row, "OriginalPath", e.path);
        ExpectText(row, "OriginalName", info.fileName());
        ExpectNumber(row, "FileSize", long(info.size()));
        // Only what follows the last dot counts, e.g. "sh" for run.sh. A name without a dot must
        // leave the column null or empty.
        ExpectText(row, "Extention", info.fileName().contains('.') ? info.fileName().section('.', -1) : QString());
        const QString registered = row.value(QStringLiteral("RegistratedDate")).toString();
        EXPECT_TRUE(registered == dayBefore || registered == Today()) << registered.toStdString();
        ExpectText(row, "ModifiedDate", DateOf(info.lastModified()));
        // Not every file system records a time of birth; where there is none, the time of the last
        // change stands in for it.
        ExpectText(row, "CreatedDate", DateOf(info.birthTime().isValid() ? info.birthTime() : info.lastModified()));
        ExpectText(row, "Title", QStringLiteral("No Title"));
        ExpectNumber(row, "GroupID", 0);
        ExpectText(row, "Reserved1", QStringLiteral("CAMERA"));
        // The card's serial number 0x1234ABCD written in decimal is 305441741.
        ExpectText(row, "VolumeSerialNo", QStringLiteral("R-305441741"));
        ExpectNumber(row, "BitsPerPixel", e.bits);
        ExpectNumber(row, "Width", e.width);
        ExpectNumber(row, "Height", e.height);
        ExpectNumber(row, "PlayTime", e.playTime, e.playTolerance);
        // A tolerance of one frame for the films; for every other kind the column must be null and
        // the tolerance plays no part.
        ExpectNumber(row, "FrameNum", e.frames, 1);
        ExpectText(row, "RelatedAppName", e.appName);
        ExpectText(row, "RelatedAppExePath", e.appPath);
        // The thumbnail is judged by its format and by the size it has when loaded.
        const QByteArray blob = row.value(QStringLiteral("Binary")).toByteArray();
        EXPECT_EQ(thumbfix::FormatOf(blob), e.blob.format);
        EXPECT_EQ(thumbfix::LoadedSize(blob), e.blob.size);
        // Columns a registration leaves alone. They have to be null, not 0 or empty text.
        for (const char* column : {"Comment", "RelatedAppIcon", "ImageListCount", "Reserved3", "Field1", "Field2",
                                   "Field3", "Field4", "Field5", "NumField1", "NumField2", "NumField3", "NumField4",
                                   "NumField5", "DateField1", "DateField2", "DateField3", "DateField4",
                                   "DateField5"})
            ExpectNull(row, column);
    }
}

// Two runs in one window: nine paths in the first, one of them broken, and four in the second. The
// first run uses ids 1 to 9, the second goes on from 10.
TEST(RegistrationRun, FilesAreRegisteredInListOrderWithIdsThatFollowOn)
{
    const QString folder = testenv::MakeDir(QStringLiteral("order"));
    QStringList first, second;
    for (int i = 0; i < 12; ++i) {
        const QString path = folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        regfix::WriteJpeg(path, 300 + 10 * i, 200, unsigned(i));
        (i < 8 ? first : second) << path;
    }
    // Not in name order: the list's order is the registration's.
    std::reverse(first.begin(), first.end());
    const QString broken = folder + QStringLiteral("/bad.png");
    regfix::WriteBrokenPicture(broken);
    // Index 3 makes it the fourth path, so the id it uses up is 4.
    first.insert(3, broken);
    const QString database = NewCatalogue(QStringLiteral("order"));
    BoxHook hook;
    {
        CatalogueWindow window(database);
        window.Frame()->RegisterFileList(&first);
        window.Frame()->RegisterFileList(&second);
    }
    // The expected order is that of the two lists one after the other, without the path that
    // fails.
    QStringList names;
    for (const QString& path : first + second) {
        if (path != broken)
            names << QFileInfo(path).fileName();
    }
    const std::vector<QVariantMap> rows = regfix::ReadMainRows(database);
    EXPECT_EQ(NamesById(rows), names);
    // Ids follow the list; the failed file's id (4) is never given out again.
    QList<long> ids;
    for (const QVariantMap& row : rows)
        ids << long(row.value(QStringLiteral("ID")).toLongLong());
    EXPECT_EQ(ids, (QList<long>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Nine ids from the first run and four from the second: the failed file counts too, although
    // only twelve records exist.
    EXPECT_EQ(regfix::ReadMaxID(database), 13);
}

// Catalogues written by another program whose id counter does not match
// their records: a new record never takes an id that is held, nor one below
// a held one, and the counter never runs past its largest value. A
// catalogue that gives out no more ids (or has no counter row) takes no
// more files, and the user is told why once, not file after file.
TEST(RegistrationRun, IdsHeldOrUsedUpByTheCatalogueAreNotGivenOut)
{
    // Stands for "no message" in the box field, so no string is loaded for such a case.
    constexpr UINT kNoBox = 0;
    // Each case damages a new catalogue with SQL, offers it the same three files, and compares the
    // ids, the counter and the messages afterwards.
    struct Case {
        const char* what;
        const char* sql;
        QList<long long> ids; // of every record afterwards, in id order
        long long maxID;      // -1: no counter row
        UINT box;             // the one message shown, or kNoBox
    };
    // The next id is one above the larger of the counter and the highest id held, and never below
    // 1. With records 1, 2, 5 and the counter at 0 the files get 6, 7 and 8; with the counter at
    // -5 and no records, 1, 2 and 3. With a single id left, the first file takes it, the second
    // brings the message and the third brings no further one. A record at the largest id stops the
    // run before the counter is touched, so it stays 0.
    const Case cases[] = {
        {"counter behind the records", "INSERT INTO Main (ID) VALUES (1), (2), (5); UPDATE MaxID SET ID = 0",
         {1, 2, 5, 6, 7, 8}, 8, kNoBox},
        {"counter null", "INSERT INTO Main (ID) VALUES (1); UPDATE MaxID SET ID = NULL", {1, 2, 3, 4}, 4, kNoBox},
        {"counter negative", "UPDATE MaxID SET ID = -5", {1, 2, 3}, 3, kNoBox},
        {"counter ahead of the records", "INSERT INTO Main (ID) VALUES (3); UPDATE MaxID SET ID = 9",
         {3, 10, 11, 12}, 12, kNoBox},
        {"a record at the largest id", "INSERT INTO Main (ID) VALUES (9223372036854775807)",
         {9223372036854775807LL}, 0, IDS_RECORD_IDS_USED_UP},
        {"counter at the largest id", "UPDATE MaxID SET ID = 9223372036854775807", {}, 9223372036854775807LL,
         IDS_RECORD_IDS_USED_UP},
        {"the last id left", "UPDATE MaxID SET ID = 9223372036854775806", {9223372036854775807LL},
         9223372036854775807LL, IDS_RECORD_IDS_USED_UP},
        {"no counter row", "INSERT INTO Main (ID) VALUES (4); DELETE FROM MaxID", {4}, -1,
         IDS_RECORD_ID_COUNTER_MISSING},
    };
    const QString folder = testenv::MakeDir(QStringLiteral("held-ids"));
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files << folder + QStringLiteral("/h%1.jpg").arg(i);
        regfix::WriteJpeg(files.back(), 120, 90, unsigned(i));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The index of the case goes into the name, so each case has its own catalogue. That needs
        // c to be a reference into the array; the address of a copy would give nonsense.
        const QString database = NewCatalogue(QStringLiteral("held-") + QString::number(&c - cases));
        {
            // The scope ends the test's own use of the file before the window opens it.
            CDaoDatabase db;
            db.Open(database);
            db.ExecuteSQL(QString::fromLatin1(c.sql));
        }
        BoxHook hook;
        {
            CatalogueWindow window(database);
            QStringList list = files;
            window.Frame()->RegisterFileList(&list);
        }
        QStringList boxes;
        // At most one box per case, although up to three files are turned away, and it names the
        // catalogue, not a file.
        if (c.box != kNoBox)
            boxes << LoadResString(c.box).replace(QLatin1String("%s"), database);
        EXPECT_EQ(hook.boxes, boxes);
        QList<long long> ids;
        for (const QVariantMap& row : regfix::ReadMainRows(database))
            ids << row.value(QStringLiteral("ID")).toLongLong();
        EXPECT_EQ(ids, c.ids);
        // The window is closed by now, so -1 can only mean that there is no counter row. While a
        // catalogue is open exclusively the same value comes back.
        EXPECT_EQ(regfix::ReadMaxID(database), c.maxID);
    }
}

// The list is c0, c1, broken, c2 and so on. The broken picture's box gives a fixed moment for the
// cancel: two files done, the third in hand, four still to come.
TEST(RegistrationRun, CancelFinishesTheFileInHandAndRegistersNothingMore)
{
    const QString folder = testenv::MakeDir(QStringLiteral("cancel"));
    QStringList files;
    for (int i = 0; i < 6; ++i) {
        const QString path = folder + QStringLiteral("/c%1.jpg").arg(i);
        regfix::WriteJpeg(path, 400, 300, unsigned(100 + i));
        files << path;
    }
    const QString broken = folder + QStringLiteral("/broken.png");
    regfix::WriteBrokenPicture(broken);
    files.insert(2, broken);
    const QString database = NewCatalogue(QStringLiteral("cancel"));

    CatalogueWindow window(database);
    CChildFrame* pFrame = window.Frame();
    QString progressShown;
    // The cancel button is pressed while the third file is being registered
    // (its message box is up).
    BoxHook hook([&](const QString&) {
        // Runs inside RegisterFileList, while the file's box is up. A failed ASSERT leaves only
        // this callback, so what it saw is checked again after the run.
        CRegisterProgressDlg* pDlg = ProgressDialog(pFrame);
        ASSERT_NE(pDlg, nullptr);
        progressShown = pDlg->GetPathText();
        EXPECT_TRUE(pDlg->isVisible());
        // The position counts the files that are finished, not the one in hand.
        EXPECT_EQ(pDlg->GetProgress().GetPos(), 2);
        pDlg->findChild<QPushButton*>(QStringLiteral("button_2"))->click();
    });
    pFrame->RegisterFileList(&files);
    EXPECT_EQ(progressShown, broken);
    EXPECT_EQ(pFrame->m_pProgressDlg, nullptr);
    // The window has to take input again after a cancelled run, just as after a full one.
    EXPECT_TRUE(pFrame->isEnabled());
    // The records before the cancel are in the document's result again.
    ASSERT_TRUE(pFrame->GetDocument()->m_pJoinSet);
    EXPECT_EQ(pFrame->GetDocument()->m_pJoinSet->GetRecordCount(), 2);
    window.Close();

    const std::vector<QVariantMap> rows = regfix::ReadMainRows(database);
    EXPECT_EQ(NamesById(rows), (QStringList{"c0.jpg", "c1.jpg"}));
    // Two records but a counter of 3: the broken picture had already drawn its id when the cancel
    // came.
    EXPECT_EQ(regfix::ReadMaxID(database), 3);
}

// A cancel that arrives through the event loop in the middle of a fast run
// of small pictures (no message box to wait on): the files before it are
// registered in order with ids 1, 2, ..., none after it, and the id counter
// ends at the last of them.
TEST(RegistrationRun, ACancelInTheMiddleOfAFastRunKeepsTheFilesBeforeIt)
{
    const QString folder = testenv::MakeDir(QStringLiteral("cancel-fast"));
    QStringList files;
    // Tiny pictures keep each step short, and 1500 of them leave room for the cancel to land well
    // before the end of the list.
    QImage picture(16, 12, QImage::Format_RGB32);
    for (int i = 0; i < 1500; ++i) {
        picture.fill(QColor::fromHsv(i % 360, 200, 200));
        files << folder + QStringLiteral("/s%1.png").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(picture.save(files.last()));
    }
    const QString database = NewCatalogue(QStringLiteral("cancel-fast"));
    BoxHook hook;
    CatalogueWindow window(database);
    CChildFrame* pFrame = window.Frame();
    QTimer watch;
    bool bClicked = false;
    // The timer ticks only while the run lets events through. It waits for 50 finished files, so
    // there are records to keep, and the flag holds it to one click even if the dialog is still up
    // at the next tick.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CRegisterProgressDlg* pDlg = ProgressDialog(pFrame);
        if (bClicked || !pDlg || pDlg->GetProgress().GetPos() < 50)
            return;
        bClicked = true;
        pDlg->findChild<QPushButton*>(QStringLiteral("button_2"))->click();
    });
    watch.start(1);
    pFrame->RegisterFileList(&files);
    watch.stop();
    window.Close();
    // Had the run ended before the click, the checks below would say nothing about a cancel.
    ASSERT_TRUE(bClicked);
    EXPECT_TRUE(hook.boxes.isEmpty());

    const std::vector<QVariantMap> rows = regfix::ReadMainRows(database);
    // The click came at position 50 or later, so at least that many files were finished; fewer
    // than 1500 shows that the cancel took effect.
    ASSERT_GE(rows.size(), 50u);
    ASSERT_LT(rows.size(), size_t(files.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value(QStringLiteral("ID")).toLongLong(), qlonglong(i + 1));
        EXPECT_EQ(rows[i].value(QStringLiteral("OriginalPath")).toString(), files.at(qsizetype(i)));
    }
    // No file failed here, so the counter equals the number of records. A larger value would mean
    // an id had been drawn for a file that was then not registered.
    EXPECT_EQ(regfix::ReadMaxID(database), long(rows.size()));
}

TEST(RegistrationRun, AnEmptyListStillReadsTheRecordsAgainWithoutFilters)
{
    const QString database = NewCatalogue(QStringLiteral("empty"));
    CatalogueWindow window(database);
    CLumarionDoc* pDoc = window.Frame()->GetDocument();
    // The filters are put straight into the document, so it is the run itself that has to clear
    // them, even with nothing to register.
    pDoc->m_strSearchFilter = QStringLiteral("[ID] = 1");
    pDoc->m_strLastSearchFilter = QStringLiteral("[ID] = 2");
    pDoc->m_strGroupFilter = QStringLiteral("[GroupID] = 3");
    const QStringList none;
    window.Frame()->RegisterFileList(&none);
    EXPECT_TRUE(pDoc->m_strSearchFilter.isEmpty());
    EXPECT_TRUE(pDoc->m_strLastSearchFilter.isEmpty());
    EXPECT_TRUE(pDoc->m_strGroupFilter.isEmpty());
    EXPECT_TRUE(pDoc->m_strFilter.isEmpty());
    EXPECT_EQ(regfix::ReadMaxID(database), -1); // still open exclusively
    window.Close();
    // Once the file can be read, the counter is still 0: an empty run draws no id.
    EXPECT_EQ(regfix::ReadMaxID(database), 0);
}

TEST(RegistrationRun, FilesDroppedOnTheMainWindowAreRegisteredAfterTheDrop)
{
    const QString folder = testenv::MakeDir(QStringLiteral("dropped"));
    const QString a = folder + QStringLiteral("/a.jpg");
    const QString b = folder + QStringLiteral("/b.jpg");
    regfix::WriteJpeg(a, 320, 240, 1);
    regfix::WriteJpeg(b, 320, 240, 2);
    const QString database = NewCatalogue(QStringLiteral("dropped"));
    BoxHook hook;
    {
        CatalogueWindow window(database);
        // The drop goes to the main window and not to the frame, so the frame has to be the active
        // child to receive the files.
        ASSERT_EQ(window.Main().MDIGetActive(), window.Frame());
        EXPECT_TRUE(regfix::DropFilesOn(&window.Main(), {a, b}));
        // Nothing runs inside the drop handler.
        EXPECT_FALSE(window.Frame()->IsRegistering());
        // Still empty right after the drop. The records turn up only when the wait below serves
        // the event loop.
        EXPECT_EQ(window.Frame()->GetDocument()->m_pJoinSet->GetRecordCount(), 0);
        EXPECT_TRUE(cattest::WaitUntil(
            [&] { return window.Frame()->GetDocument()->m_pJoinSet->GetRecordCount() == 2; }, 30000));
        EXPECT_FALSE(window.Frame()->IsRegistering());
    }
    EXPECT_EQ(NamesById(regfix::ReadMainRows(database)), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_TRUE(hook.boxes.isEmpty());
}

TEST(RegistrationRun, FilesDroppedWithoutAnOpenCatalogueAreRefused)
{
    const QString folder = testenv::MakeDir(QStringLiteral("dropped-closed"));
    const QString a = folder + QStringLiteral("/a.jpg");
    regfix::WriteJpeg(a, 320, 240, 3);
    const QString database = NewCatalogue(QStringLiteral("dropped-closed"));
    BoxHook hook;
    CatalogueWindow window(database);
    // Closes the catalogue but leaves its window open, so the drop still finds an active frame.
    window.Frame()->GetDocument()->OnDatabaseClose();
    ASSERT_FALSE(window.Frame()->GetDocument()->m_bDatabaseOpen);
    // The main window accepts the drop all the same; the refusal follows through the event loop as
    // a message box, hence the wait.
    EXPECT_TRUE(regfix::DropFilesOn(&window.Main(), {a}));
    EXPECT_TRUE(cattest::WaitUntil([&] { return !hook.boxes.isEmpty(); }));
    EXPECT_EQ(hook.boxes, QStringList{LoadResString(IDS_DATABASE_NOT_OPEN)});
    EXPECT_EQ(hook.beeps, 1);
    window.Close();
    EXPECT_TRUE(regfix::ReadMainRows(database).empty());
}

TEST(RegistrationRun, ADropDuringARunNeverStartsASecondRun)
{
    const QString folder = testenv::MakeDir(QStringLiteral("drop-during"));
    const QString a = folder + QStringLiteral("/a.jpg");
    const QString late = folder + QStringLiteral("/late.jpg");
    const QString broken = folder + QStringLiteral("/broken.png");
    regfix::WriteJpeg(a, 320, 240, 4);
    regfix::WriteJpeg(late, 320, 240, 5);
    regfix::WriteBrokenPicture(broken);
    const QString database = NewCatalogue(QStringLiteral("drop-during"));
    CatalogueWindow window(database);
    // While the run's message box is up, more files arrive and the events
    // of the run go on being served.
    int beepsAtBox = -1;
    // The callback needs the beep count of the very hook it is passed to. The pointer is filled in
    // once that hook exists, before the run can raise a box.
    BoxHook* pHook = nullptr;
    BoxHook hook([&](const QString&) {
        const QStringList more = {late};
        // The list is a local passed by address. That works because SendMessage returns only after
        // the message has been handled.
        window.Frame()->SendMessage(UM_ADD_FILES, reinterpret_cast<WPARAM>(&more));
        // Gives a wrongly queued second run the chance to start while the first is still on, where
        // it would do harm.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        beepsAtBox = pHook->beeps;
    });
    pHook = &hook;
    // The broken file comes first, so its box is up while there is still a file to register.
    const QStringList files = {broken, a};
    window.Frame()->RegisterFileList(&files);
    // Anything the refused drop had left in the queue would run now and show up as a record of
    // late.jpg.
    cattest::Settle();
    window.Close();
    EXPECT_EQ(NamesById(regfix::ReadMainRows(database)), QStringList{"a.jpg"});
    // The refused drop was told with a beep of its own.
    EXPECT_EQ(beepsAtBox, 2);
}

} // namespace
