/*
 * Puts real files on disk, sets up a desktop with known associations, drives a catalogue window
 * inside a main window and reads the resulting database back through SQLite. Pictures come from
 * the thumbnail fixtures and media from the media fixtures, and are copied into the folder a test
 * works in; small texts and scripts are written directly. The viewer's path is shared state: the
 * test environment sets it before the first test, and tests compare against it afterwards. The
 * readers open the database by themselves, so a test closes the catalogue window before it reads
 * rows.
 */
#include "tests/register/register_fixtures.h"

#include "app/settings/settings_globals.h"
#include "catalog/catalog_window.h"
#include "catalog/child_frame.h"
#include "res/command_ids.h"
#include "tests/media/media_fixtures.h"
#include "tests/support/test_env.h"
#include "tests/thumbs/thumb_fixtures.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace regfix {

namespace {

// Empty until DesktopFixture::SetUp has run, so it must not be read during static initialisation.
QString g_strViewer;

// Creates missing parent folders and replaces old content. A failed ASSERT_TRUE leaves this
// function alone: the test is marked failed, but the caller carries on.
void WriteFile(const QString& path, const QByteArray& bytes, bool bExecutable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    file.close();
    if (bExecutable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// The test desktop: one program opens pictures and text. GIO reads the XDG
// folders once, on first use, so they are written before any test runs.
class DesktopFixture : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString root = testenv::MakeDir(QStringLiteral("desktop"));
        // GIO ignores desktop entries whose program does not exist.
        g_strViewer = root + QStringLiteral("/bin/lumarion-test-viewer");
        WriteFile(g_strViewer, "#!/bin/sh\nexit 0\n", true);
        const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
        const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        WriteFile(data + QStringLiteral("/applications/lumarion-test-viewer.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Test Viewer\nExec=%1 %U\n"
                                 "MimeType=image/jpeg;image/png;text/plain;\n")
                      .arg(g_strViewer)
                      .toUtf8());
        WriteFile(config + QStringLiteral("/mimeapps.list"),
                  "[Default Applications]\nimage/jpeg=lumarion-test-viewer.desktop;\n"
                  "image/png=lumarion-test-viewer.desktop;\ntext/plain=lumarion-test-viewer.desktop;\n");
    }
};

// Registered during static initialisation, before the tests run. GoogleTest owns the environment
// and deletes it, so nothing here may.
const auto* const g_desktop = ::testing::AddGlobalTestEnvironment(new DesktopFixture);

QString CopyInto(const QString& source, const QString& folder, const QString& name)
{
    const QString target = QDir(folder).filePath(name);
    // QFile::copy refuses to overwrite, so an older file of that name has to go first.
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
    return target;
}

} // namespace

QString ViewerProgram()
{
    return g_strViewer;
}

void WriteJpeg(const QString& path, int width, int height, unsigned seed)
{
    // Size and seed are part of the source name, so different pictures do not share one: 200 x 150
    // with seed 0 gives "jpeg-200x150-0.jpg".
    const QString made = thumbfix::WritePicture(thumbfix::PhotoLike(width, height, seed),
                                                QStringLiteral("jpeg-%1x%2-%3.jpg").arg(width).arg(height).arg(seed),
                                                64);
    // Lets a test replace a photo that is already there, which the copy alone would refuse.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(made, path));
}

void WriteText(const QString& path, const QByteArray& text)
{
    WriteFile(path, text);
}

void WriteBrokenPicture(const QString& path)
{
    QFile png(thumbfix::WritePicture(thumbfix::Gradient(64, 48), QStringLiteral("whole.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray bytes = png.readAll();
    // Cutting at half keeps the PNG signature and header at the front but loses the end of the
    // file.
    WriteFile(path, bytes.left(bytes.size() / 2));
}

KindFolder MakeKindFolder(const QString& name)
{
    KindFolder k;
    k.folder = testenv::MakeDir(name);
    k.jpeg = k.folder + QStringLiteral("/photo.jpg");
    WriteJpeg(k.jpeg, 640, 480, 7);
    k.png = CopyInto(thumbfix::WritePicture(thumbfix::Gradient(20, 30), QStringLiteral("small.png")), k.folder,
                     QStringLiteral("small.png"));
    k.wav = CopyInto(fixtures::Wav(), k.folder, QStringLiteral("tone.wav"));
    k.midi = CopyInto(fixtures::Midi(), k.folder, QStringLiteral("notes.mid"));
    k.avi = CopyInto(fixtures::Avi(), k.folder, QStringLiteral("clip.avi"));
    k.mpeg = CopyInto(fixtures::Mpeg(), k.folder, QStringLiteral("clip.mpg"));
    k.elf = CopyInto(QStringLiteral("/bin/true"), k.folder, QStringLiteral("tool"));
    // Adds the owner's execute bit to whatever permissions the copy has, instead of replacing
    // them.
    QFile::setPermissions(k.elf, QFile::permissions(k.elf) | QFileDevice::ExeOwner);
    k.script = k.folder + QStringLiteral("/run.sh");
    WriteFile(k.script, "#!/bin/sh\necho hello\n", true);
    k.desktop = k.folder + QStringLiteral("/launch.desktop");
    WriteFile(k.desktop, "[Desktop Entry]\nType=Application\nName=Launch\nExec=/bin/true\n");
    k.text = k.folder + QStringLiteral("/readme.txt");
    WriteFile(k.text, "Lumarion\n");
    k.broken = k.folder + QStringLiteral("/broken.png");
    WriteBrokenPicture(k.broken);
    k.subfolder = k.folder + QStringLiteral("/album");
    QDir().mkpath(k.subfolder);
    return k;
}

bool DropFilesOn(QWidget* pTarget, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : files)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // A top-level widget has no QWindow until its native window is created; in that case nothing
    // is sent and the drop counts as not taken.
    QWindow* pWindow = pTarget->window()->windowHandle();
    if (!pWindow)
        return false;
    // The events go to the window, so the point must be in its coordinates: a 41 x 21 widget at
    // (100, 50) has its centre at (20, 10), which becomes (120, 60).
    const QPoint point = pTarget->mapTo(pTarget->window(), pTarget->rect().center());
    // The enter event must come first: Qt notes the widget that accepts the drag and delivers the
    // drop to it. Both events are sent synchronously, so the mime data on the stack outlives them.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWindow, &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWindow, &drop);
    return drop.isAccepted();
}

std::vector<QVariantMap> ReadMainRows(const QString& strDatabase)
{
    std::vector<QVariantMap> rows;
    sqlite3* db = nullptr;
    // Read-only without the create flag, so a missing database is a failure and not a new empty
    // one. SQLite normally returns a handle even when opening fails, so it is still needed for the
    // message and must be closed.
    if (sqlite3_open_v2(strDatabase.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    // If this fails, the statement stays null: the loop is skipped, finalizing null does nothing,
    // and no rows are returned.
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM Main ORDER BY ID", -1, &st, nullptr), SQLITE_OK);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QVariantMap row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, c));
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: row.insert(name, qlonglong(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: row.insert(name, sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT:
                row.insert(name, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
                break;
            case SQLITE_BLOB:
                // Copies the bytes, since SQLite's pointer is valid only until the next step, and
                // passes the length so that zero bytes inside the blob survive.
                row.insert(name, QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                            sqlite3_column_bytes(st, c)));
                break;
            default: row.insert(name, QVariant()); break;
            }
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Gives the first row's ID, or -1 if the database cannot be opened, the query fails or the table
// is empty.
long ReadMaxID(const QString& strDatabase)
{
    sqlite3* db = nullptr;
    long nID = -1;
    if (sqlite3_open_v2(strDatabase.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT ID FROM MaxID", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            nID = long(sqlite3_column_int64(st, 0));
        // Statements are finalized before closing, because sqlite3_close refuses while one is
        // open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return nID;
}

CatalogueWindow::CatalogueWindow(const QString& strDatabase)
{
    // The path is not passed to any call below, so the global is set before the windows are made.
    g_strDatabasePath = strDatabase;
    m_pMain = std::make_unique<CMainFrame>();
    EXPECT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME));
    m_app.m_pMainWnd = m_pMain.get();
    m_pMain->DragAcceptFiles(TRUE); // as the program's start-up does
    m_pMain->resize(1000, 700);
    m_pMain->show();
    m_pFrame = OpenCatalogWindow(m_pMain.get());
    EXPECT_NE(m_pFrame, nullptr);
    QApplication::processEvents();
}

// The catalogue window goes first, while its main window still exists; the application's pointer
// is cleared before the main window is destroyed, so it never dangles.
CatalogueWindow::~CatalogueWindow()
{
    Close();
    m_app.m_pMainWnd = nullptr;
    m_pMain.reset();
    QApplication::processEvents();
}

// May be called by a test and again by the destructor: the second call finds no frame and returns.
void CatalogueWindow::Close()
{
    if (!m_pFrame)
        return;
    // Becomes null when the frame is destroyed, which is how the loop below sees that closing has
    // finished.
    QPointer<QWidget> pFrame(m_pFrame);
    m_pFrame->close();
    m_pFrame = nullptr;
    // A frame that refuses to close fails the test after 30 seconds instead of hanging it.
    const QDeadlineTimer deadline(30000);
    while (pFrame && !deadline.hasExpired()) {
        QApplication::processEvents();
        // processEvents alone may leave deleteLater requests pending, so they are delivered
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    EXPECT_TRUE(pFrame.isNull());
}

} // namespace regfix
