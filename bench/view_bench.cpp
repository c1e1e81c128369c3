// How fast the record views page through a large catalogue, against a floor
// measured in the same run: the same rows read with SQLite's C API, their
// thumbnails decoded with libjpeg(-turbo) and drawn with QPainter, with the
// rows' texts, into an image of the view's size.
//
//   view_bench [--records N] [--catalogue path] [--only text]
//
// Offscreen, in a window of 1280 x 1024. The catalogue (N records, default
// 100000, each with a 256 x 192 JPEG thumbnail as registration stores it)
// is made in a temporary folder, or at path and kept (a catalogue already at
// path is used as it is). --only runs the cases whose name holds the text.
// Prints one line per case, "case: ours_ms floor_ms ratio", then lines
// starting with "#" with the memory seen while paging.
//
// A case is a run of a view that pages through screens and remembers them,
// and one or more floors that draw the same screens; add new views' cases
// to Cases() (the record list) or MatrixCases() (the thumbnail matrix).

#include "app/font_aliases.h"
#include "app/settings/settings_globals.h"
#include "bench/bench_jpeg.h"
#include "bench/bench_photos.h"
#include "bench/bench_timing.h"
#include "data/lumarion_doc.h"
#include "data/thumbnail_maker.h"
#include "platform/cmd/frame_wnd.h"
#include "platform/imaging/imaging.h"
#include "res/program_resources.h"
#include "res/template_resource.h"
#include "views/lst_view.h"
#include "views/matrix_layout.h"
#include "views/matrix_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>


namespace {

constexpr QSize kWindow(1280, 1024);
constexpr int kThumbnailPictures = 64; // distinct pictures; every record has its own copy
constexpr int kWarmScreens = 10;       // screens whose thumbnails all fit the cache
constexpr int kWarmRounds = 20;

[[noreturn]] void Die(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "view_bench: %s %s\n", what, detail.toLocal8Bit().constData());
    std::exit(1);
}

void Check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        Die(what, QString::fromUtf8(sqlite3_errmsg(db)));
}

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// ---- The catalogue.

// The thumbnail blob registration stores for a picture of that seed.
QByteArray ThumbnailBlob(int seed)
{
    imaging::ImgBitmap bitmap;
    if (imaging::ImgFromDeviceBitmap(&bitmap, QPixmap::fromImage(bench::MakePhoto(seed, 1024, 768))) != imaging::IMG_SUCCESS)
        Die("cannot make a picture");
    QByteArray blob;
    const QSize source(bitmap.width, bitmap.height);
    if (thumbs::EncodeThumbnail(&bitmap, source, 64, &blob) != imaging::IMG_SUCCESS)
        Die("cannot make a thumbnail");
    imaging::ImgFree(&bitmap);
    return blob;
}

void MakeCatalogue(const QString& path, int nRecords)
{
    QString error;
    if (!WriteCatalogTemplate(path, &error))
        Die("cannot write the template:", error);
    std::vector<QByteArray> blobs;
    for (int i = 0; i < kThumbnailPictures; ++i)
        blobs.push_back(ThumbnailBlob(i));

    sqlite3* db = nullptr;
    Check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    Check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), db,
          "begin");
    for (int g = 1; g <= 40; ++g) {
        const std::string sql = "INSERT INTO \"Group\" (GroupName, ParentID) VALUES ('Album " + std::to_string(g) + "', 0)";
        Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "group");
    }
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO Main (ID, Type, OriginalPath, OriginalName, FileSize, Extention, BitsPerPixel,"
                             " Width, Height, CreatedDate, ModifiedDate, RegistratedDate, Title, Comment, GroupID,"
                             " Binary, RelatedAppName, RelatedAppExePath, Field1, NumField1, DateField1, Reserved1,"
                             " VolumeSerialNo, Reserved3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                             -1, &st, nullptr),
          db, "prepare");
    std::mt19937 rng(7);
    const char* const words[] = {"sea", "Kyoto", "harbor", "festival", "cat", "桜", "富士山", "night", "temple", "snow"};
    char date[32];
    for (int id = 1; id <= nRecords; ++id) {
        const std::string name = std::string(words[rng() % 10]) + "_" + std::to_string(id) + ".JPG";
        const std::string folder = "/home/user/Pictures/" + std::to_string(1995 + rng() % 30);
        const std::string file = folder + "/" + name;
        int k = 1;
        sqlite3_bind_int(st, k++, id);
        sqlite3_bind_int(st, k++, 1);
        sqlite3_bind_text(st, k++, file.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, k++, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, k++, 200'000 + qint64(rng() % 9'000'000));
        sqlite3_bind_text(st, k++, "JPG", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, k++, 24);
        sqlite3_bind_int(st, k++, 1024);
        sqlite3_bind_int(st, k++, 768);
        std::snprintf(date, sizeof date, "20%02d-%02d-%02d 12:00:00", int(rng() % 24), int(1 + rng() % 12),
                      int(1 + rng() % 28));
        sqlite3_bind_text(st, k++, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, k++, date, -1, SQLITE_TRANSIENT);
        std::snprintf(date, sizeof date, "2024-%02d-%02d %02d:%02d:00", int(1 + id / 10000 % 12), int(1 + id / 400 % 28),
                      int(id / 60 % 24), int(id % 60));
        sqlite3_bind_text(st, k++, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, k++, "No Title", -1, SQLITE_STATIC);
        if (id % 7 == 0)
            sqlite3_bind_text(st, k++, "a comment", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(st, k++);
        sqlite3_bind_int(st, k++, 1 + int(rng() % 40));
        const QByteArray& blob = blobs[size_t(id % kThumbnailPictures)];
        sqlite3_bind_blob(st, k++, blob.constData(), int(blob.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, k++, "Viewer", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, k++, "/usr/bin/viewer", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, k++, words[rng() % 10], -1, SQLITE_STATIC);
        sqlite3_bind_int(st, k++, int(rng() % 100000));
        sqlite3_bind_text(st, k++, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, k++, "PHOTOS", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, k++, "F-1234", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, k++, id % 11 == 0 ? 1 : 0);
        Check(sqlite3_step(st), db, "insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// ---- Ours: the record list in a window.

// The catalogue window the list lives in (it answers nothing).
class Frame : public QWidget, public CFrameWnd {
public:
    Frame() : CFrameWnd(this) {}
};

// The rows one screen showed: what the floor draws for that screen.
struct Screen {
    int first;
    int last;
};

// The pages of a record view: the scroll positions of paging from the top
// to the end with Page Down.
std::vector<int> PageDownPositions(CRowView& view)
{
    std::vector<int> positions;
    view.ScrollBodyTo(0, 0);
    QScrollBar* bar = view.verticalScrollBar();
    for (;;) {
        positions.push_back(bar->value());
        if (bar->value() >= bar->maximum())
            break;
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    view.ScrollBodyTo(0, 0);
    return positions;
}

// A record view on its own document of the catalogue, filling the window.
template <class View>
class ViewUnderTest {
public:
    ViewUnderTest(const QString& path, std::unique_ptr<View> pView) : view(std::move(pView))
    {
        g_strDatabasePath = path;
        if (!doc.OnNewDocument() || !doc.m_bDatabaseOpen)
            Die("cannot open", path);
        frame.resize(kWindow);
        view->setParent(&frame);
        view->setFrameShape(QFrame::NoFrame);
        view->setGeometry(QRect(QPoint(0, 0), kWindow));
        doc.AddView(view.get());
        frame.show();
        view->OnInitialUpdate();
        QCoreApplication::processEvents();
    }
    ~ViewUnderTest()
    {
        doc.RemoveView(view.get());
        view.reset();
        doc.CloseDatabase(FALSE);
    }

    CLumarionDoc doc;
    Frame frame;
    std::unique_ptr<View> view;
};

class ListUnderTest : public ViewUnderTest<CLstView> {
public:
    explicit ListUnderTest(const QString& path) : ViewUnderTest(path, std::make_unique<CLstView>()) {}

    void ShowThumbnails(bool bShow)
    {
        if (bShow)
            view->OnShowThumbnailColumn();
        else
            view->OnHideThumbnailColumn();
    }

    Screen Visible() const
    {
        int first = 0, last = -1;
        view->GetRowsInRect(view->GetBodyLogicalRect(), first, last, TRUE);
        return {first, last};
    }

    // Scrolls to y as a Page Down does and paints what that shows (the
    // body; the header band stays). With bWaitForThumbnails the screen is
    // finished: the thumbnails it asked for are decoded and drawn.
    void PaintAt(int y, bool bWaitForThumbnails)
    {
        view->ScrollBodyTo(0, y);
        view->viewport()->repaint(view->GetBodyRect());
        if (bWaitForThumbnails) {
            if (!doc.m_thumbnailCache.WaitUntilIdle(60000))
                Die("thumbnails never came");
            QCoreApplication::processEvents(); // the rows they arrived for
        }
    }
};

// ---- The floor.

// A text as the record views write it: laid out once, drawn in black one
// pixel up and left, then in white.
void DrawShadowedText(QPainter& painter, int x, int y, const QString& str)
{
    if (str.isEmpty())
        return;
    QStaticText text(str);
    text.setTextFormat(Qt::PlainText);
    painter.setPen(Qt::black);
    painter.drawStaticText(x - 1, y - 1, text);
    painter.setPen(Qt::white);
    painter.drawStaticText(x, y, text);
}

// What the floor does for a screen.
struct FloorWork {
    bool bThumbs = false;
    bool bKeepDecoded = false; // decode each thumbnail once (the warm case)
    // Decode at the smallest scale libjpeg offers that still fills the
    // list's box, instead of whole as the thumbnail cache keeps pictures for
    // every view.
    bool bBoxScale = false;
};

// What the floors share: the rows read by their keys with SQLite's C API
// (one prepared SELECT of the join view), an image of the window's size to
// draw into, the views' font, and the thumbnails kept decoded for a warm
// case.
class FloorBase {
public:
    FloorBase(const FloorBase&) = delete;
    FloorBase& operator=(const FloorBase&) = delete;

protected:
    FloorBase(const QString& path, const std::vector<long long>& keys, const char* szSelect) : m_keys(keys)
    {
        Check(sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr), m_db, "open");
        Check(sqlite3_prepare_v2(m_db, szSelect, -1, &m_row, nullptr), m_db, "prepare");
        m_image = QImage(kWindow, QImage::Format_RGB32);
        m_font = QFont(QStringLiteral("ＭＳ Ｐゴシック"));
        m_font.setPixelSize(12);
    }
    ~FloorBase()
    {
        sqlite3_finalize(m_row);
        sqlite3_close(m_db);
    }

    // Steps m_row onto the record of that key (reset it afterwards).
    void ReadRow(long long id)
    {
        sqlite3_bind_int64(m_row, 1, id);
        if (sqlite3_step(m_row) != SQLITE_ROW)
            Die("a row is missing");
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_row = nullptr;
    std::vector<long long> m_keys;
    QImage m_image;
    QFont m_font;
    QHash<long long, QImage> m_decoded;
};

// Reads rows by their keys, as the list does, with SQLite's C API, and
// draws each screen into an image of the window's size: per row a flat
// background, the row number and the cells' texts as the list writes them
// (laid out once, drawn in black one pixel up and left, then in white), and
// the thumbnail fitted into its box.
class Floor : public FloorBase {
public:
    Floor(const QString& path, const std::vector<long long>& keys)
        : FloorBase(path, keys,
                    "SELECT RegistratedDate, OriginalName, FileSize, RelatedAppName, Title, GroupName,"
                    " CreatedDate, Field1, NumField1, DateField1, Reserved1, Binary, Comment, Reserved3"
                    " FROM JoinSet WHERE ID = ?")
    {
        m_cyLine = QFontMetrics(m_font).height();
    }

    double Page(const std::vector<Screen>& screens, const FloorWork& work)
    {
        QElapsedTimer timer;
        timer.start();
        for (const Screen& screen : screens)
            Draw(screen, work);
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    void Draw(const Screen& screen, const FloorWork& work)
    {
        QPainter painter(&m_image);
        painter.setFont(m_font);
        painter.fillRect(m_image.rect(), Qt::black);
        const int cyRow = work.bThumbs ? 40 : 20;
        const int xCells = (work.bThumbs ? 40 : 0) + 64;
        const int widths[] = {82, 103, 102, 111, 75, 91, 108, 84, 101, 100, 100};
        for (int nRow = screen.first; nRow <= screen.last; ++nRow) {
            const int y = 29 + (nRow - screen.first) * cyRow;
            const long long id = m_keys[size_t(nRow)];
            ReadRow(id);
            painter.fillRect(0, y, m_image.width(), cyRow - 3, QColor(60, 64, 70));
            const int yText = y + (cyRow - m_cyLine) / 2;
            DrawShadowedText(painter, xCells - 44, yText, QString::number(nRow + 1));
            int x = xCells;
            for (int c = 0; c < 11; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_row, c));
                DrawShadowedText(painter, x + 5, yText, QString::fromUtf8(text ? text : ""));
                x += widths[c];
            }
            if (work.bThumbs) {
                QImage thumb = m_decoded.value(id);
                if (thumb.isNull()) {
                    thumb = bench::DecodeJpeg(sqlite3_column_blob(m_row, 11), sqlite3_column_bytes(m_row, 11),
                                              work.bBoxScale ? 32 : 0);
                    if (work.bKeepDecoded)
                        m_decoded.insert(id, thumb);
                }
                const QSize fitted = CLstView::FitThumbnailSize(thumb.size());
                painter.drawImage(
                    QRect(QPoint(4 + (32 - fitted.width()) / 2, y + 3 + (31 - fitted.height()) / 2), fitted), thumb);
            }
            sqlite3_reset(m_row);
        }
        if (!work.bKeepDecoded)
            m_decoded.clear();
    }

    int m_cyLine = 0;
};

std::vector<long long> KeysOf(CLumarionDoc& doc)
{
    std::vector<long long> keys;
    CJoinQuerySet& set = *doc.m_pJoinSet;
    const long nCount = set.GetRecordCount();
    keys.reserve(size_t(nCount));
    set.m_bIDOnly = TRUE;
    set.m_nFields = 2;
    for (long i = 0; i < nCount; ++i) {
        set.SetAbsolutePosition(i);
        keys.push_back(set.m_ID);
    }
    set.m_bIDOnly = FALSE;
    set.m_nFields = CJoinQuerySet::FieldCountForLevel(set.m_nSchemaLevel);
    return keys;
}

// ---- The cases.

// The catalogue file is opened exclusively while the views have it, so each
// case pages with the views first (remembering the screens it showed) and
// the floor draws the same screens once the catalogue is closed.
template <class ScreenOf>
struct RunOf {
    double ms = 0;
    std::vector<ScreenOf> screens;
    long rssBefore = 0;
    long rssTenth = 0; // a tenth of the way through
    long rssPeak = 0;
    long rssAfter = 0;
};
using OursRun = RunOf<Screen>;

// Pages a view down through every screen, from the top to the end; with
// bThumbnails from an empty cache, each screen finished with its
// thumbnails.
template <class UnderTest>
auto PageDown(UnderTest& ut, bool bThumbnails)
{
    ut.doc.m_thumbnailCache.Clear();
    ut.view->RedrawAll();
    const std::vector<int> positions = PageDownPositions(*ut.view);
    RunOf<decltype(ut.Visible())> run;
    run.screens.reserve(positions.size());
    run.rssBefore = ResidentKiB();
    QElapsedTimer timer;
    timer.start();
    for (size_t i = 0; i < positions.size(); ++i) {
        ut.PaintAt(positions[i], bThumbnails);
        run.screens.push_back(ut.Visible());
        if (i % 256 == 0)
            run.rssPeak = std::max(run.rssPeak, ResidentKiB());
        if (i == positions.size() / 10)
            run.rssTenth = ResidentKiB();
    }
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.rssAfter = ResidentKiB();
    run.rssPeak = std::max(run.rssPeak, run.rssAfter);
    return run;
}

// Pages a view down and up again over its first screens, whose rows and
// thumbnails all fit the caches, once to fill them (untimed), then
// kWarmRounds times.
template <class UnderTest>
auto PageWarm(UnderTest& ut)
{
    std::vector<int> positions = PageDownPositions(*ut.view);
    positions.resize(std::min(positions.size(), size_t(kWarmScreens)));
    std::vector<int> round = positions;
    round.insert(round.end(), positions.rbegin(), positions.rend());
    for (const int y : positions)
        ut.PaintAt(y, true);
    RunOf<decltype(ut.Visible())> run;
    run.rssBefore = ResidentKiB();
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < kWarmRounds; ++r)
        for (const int y : round) {
            ut.PaintAt(y, false);
            if (r == 0)
                run.screens.push_back(ut.Visible());
        }
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.rssTenth = run.rssAfter = run.rssPeak = ResidentKiB();
    return run;
}

using FloorRun = std::function<double(Floor&, const std::vector<Screen>&)>;

// A case: one run of ours, compared with one or more floors (each printed
// as its own line, the floor's note after the case's name).
struct Case {
    QString name;
    std::function<OursRun(ListUnderTest&)> ours;
    std::vector<std::pair<QString, FloorRun>> floors;
};

// Pages down through every screen of the list; with thumbnails, from an
// empty cache.
OursRun ListPaging(ListUnderTest& list, bool bThumbs)
{
    list.ShowThumbnails(bThumbs);
    return PageDown(list, bThumbs);
}

OursRun ListPagingWarm(ListUnderTest& list)
{
    list.ShowThumbnails(true);
    return PageWarm(list);
}

std::vector<Case> Cases(int nRecords)
{
    const QString rows = QString::number(nRecords);
    const FloorWork text{};
    const FloorWork cold{true, false, false};
    const FloorWork coldAtBoxScale{true, false, true};
    const FloorWork warm{true, true, false};
    return {
        {QStringLiteral("list paging %1 rows, no thumbnails").arg(rows),
         [](ListUnderTest& list) { return ListPaging(list, false); },
         {{QString(), [=](Floor& floor, const std::vector<Screen>& s) { return floor.Page(s, text); }}}},
        {QStringLiteral("list paging %1 rows, thumbnails cold").arg(rows),
         [](ListUnderTest& list) { return ListPaging(list, true); },
         {{QString(), [=](Floor& floor, const std::vector<Screen>& s) { return floor.Page(s, cold); }},
          {QStringLiteral(" (floor decodes at the box's scale)"),
           [=](Floor& floor, const std::vector<Screen>& s) { return floor.Page(s, coldAtBoxScale); }}}},
        {QStringLiteral("list paging %1 screens %2 times down and up, thumbnails warm")
             .arg(kWarmScreens)
             .arg(kWarmRounds),
         [](ListUnderTest& list) { return ListPagingWarm(list); },
         {{QString(), [=](Floor& floor, const std::vector<Screen>& s) {
               floor.Page(s, warm); // decodes them once, untimed
               double ms = 0;
               for (int r = 0; r < kWarmRounds; ++r)
                   ms += floor.Page(s, warm);
               return ms;
           }}}},
    };
}

// ---- The thumbnail matrix, large size.

// The cards one screen of the matrix showed, and where the body stood.
struct MatrixScreen {
    int first;
    int last;
    int y;
};

using MatrixRun = RunOf<MatrixScreen>;

class MatrixUnderTest : public ViewUnderTest<CMatrixView> {
public:
    explicit MatrixUnderTest(const QString& path) : ViewUnderTest(path, std::make_unique<CMatrixView>(0)) {}

    MatrixScreen Visible() const
    {
        int first = 0, last = -1;
        view->GetCellsInRect(view->GetBodyLogicalRect(), first, last, TRUE);
        return {std::max(0, first), last, view->GetScrollPosition().y()};
    }

    // Scrolls to y as paging shows it and paints the body. With
    // bWaitForThumbnails the screen is finished: the thumbnails it asked
    // for are decoded, and the cards they arrived for have painted again.
    void PaintAt(int y, bool bWaitForThumbnails)
    {
        view->ScrollBodyTo(0, y);
        view->viewport()->repaint(view->GetBodyRect());
        while (bWaitForThumbnails && doc.m_thumbnailCache.GetOutstandingCount() > 0) {
            if (!doc.m_thumbnailCache.WaitUntilIdle(60000))
                Die("thumbnails never came");
            QCoreApplication::processEvents();
        }
    }
};

// Reads each card's record by its key with SQLite's C API and draws the
// matrix's screens plainly into an image of the window's size: per card its
// thumbnail decoded by libjpeg and fitted into the card's box, and its
// title, the two captions and the application written as the cards write
// them (laid out, in black one pixel up and left, then in white).
class MatrixFloor : public FloorBase {
public:
    MatrixFloor(const QString& path, const std::vector<long long>& keys)
        : FloorBase(path, keys,
                    "SELECT Title, OriginalName, FileSize, RelatedAppName, Binary, Type, Comment, Reserved3"
                    " FROM JoinSet WHERE ID = ?")
    {
    }

    double Page(const std::vector<MatrixScreen>& screens, bool bKeepDecoded)
    {
        QElapsedTimer timer;
        timer.start();
        for (const MatrixScreen& screen : screens)
            Draw(screen, bKeepDecoded);
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    void Draw(const MatrixScreen& screen, bool bKeepDecoded)
    {
        // The large size of the template: edge 220, two captions and the
        // application line.
        constexpr int kEdge = 220, kHeader = 29;
        const QSize cell = matrixlayout::CellExtent(kEdge, 2, true);
        const int nPerLine = matrixlayout::CellsPerLine(kWindow.width() - 16, cell.width());
        const QRect box = matrixlayout::ThumbnailBox(kEdge, false);
        QPainter painter(&m_image);
        painter.setFont(m_font);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(m_image.rect(), Qt::black);
        painter.setClipRect(QRect(0, kHeader, kWindow.width(), kWindow.height() - kHeader));
        for (int nCell = screen.first; nCell <= screen.last; ++nCell) {
            const int x = (nCell % nPerLine) * cell.width();
            const int y = kHeader + (nCell / nPerLine) * cell.height() - screen.y;
            const long long id = m_keys[size_t(nCell)];
            ReadRow(id);
            auto text = [&](int c) {
                const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(m_row, c));
                return QString::fromUtf8(s ? s : "");
            };
            DrawShadowedText(painter, x + 13, y + 6, QStringLiteral("%1. %2").arg(nCell + 1).arg(text(0)));
            DrawShadowedText(painter, x + 10, y + kEdge + 34, text(1));
            DrawShadowedText(painter, x + 10, y + kEdge + 51, text(2) + QLatin1Char('B'));
            DrawShadowedText(painter, x + 10, y + kEdge + 71, text(3));
            QImage thumb = m_decoded.value(id);
            if (thumb.isNull()) {
                thumb = bench::DecodeJpeg(sqlite3_column_blob(m_row, 4), sqlite3_column_bytes(m_row, 4));
                if (bKeepDecoded)
                    m_decoded.insert(id, thumb);
            }
            painter.drawImage(matrixlayout::FitPicture(box, thumb.size()).translated(x, y), thumb);
            sqlite3_reset(m_row);
        }
        if (!bKeepDecoded)
            m_decoded.clear();
    }

};

struct MatrixCase {
    QString name;
    std::function<MatrixRun(MatrixUnderTest&)> ours;
    std::function<double(MatrixFloor&, const std::vector<MatrixScreen>&)> floor;
};

std::vector<MatrixCase> MatrixCases(int nRecords)
{
    return {
        {QStringLiteral("matrix large paging %1 records, thumbnails cold").arg(nRecords),
         [](MatrixUnderTest& matrix) { return PageDown(matrix, true); },
         [](MatrixFloor& floor, const std::vector<MatrixScreen>& s) { return floor.Page(s, false); }},
        {QStringLiteral("matrix large paging %1 screens %2 times down and up, thumbnails warm")
             .arg(kWarmScreens)
             .arg(kWarmRounds),
         [](MatrixUnderTest& matrix) { return PageWarm(matrix); },
         [](MatrixFloor& floor, const std::vector<MatrixScreen>& s) {
             floor.Page(s, true); // decodes them once, untimed
             double ms = 0;
             for (int r = 0; r < kWarmRounds; ++r)
                 ms += floor.Page(s, true);
             return ms;
         }},
    };
}

void PrintMemory(const QString& name, long before, long tenth, long peak, long after)
{
    std::printf("# memory, %s: %ld MiB before, %ld MiB a tenth of the way, %ld MiB at most, %ld MiB after\n",
                name.toUtf8().constData(), before / 1024, tenth / 1024, peak / 1024, after / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("VESKARO-2");
    QCoreApplication::setApplicationName("Lumarion");
    InstallProgramResources();
    LoadFontAliases();

    int nRecords = 100000;
    QString path;
    QString only;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--records"))
            nRecords = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--catalogue"))
            path = args[i + 1];
        else if (args[i] == QLatin1String("--only"))
            only = args[i + 1];
    }
    QTemporaryDir folder;
    if (path.isEmpty())
        path = folder.filePath(QStringLiteral("view_bench.mdb"));
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "making a catalogue of %d records with thumbnails ...\n", nRecords);
        MakeCatalogue(path, nRecords);
    }

    std::vector<Case> cases = Cases(nRecords);
    std::erase_if(cases, [&](const Case& c) { return !c.name.contains(only); });
    std::vector<MatrixCase> matrixCases = MatrixCases(nRecords);
    std::erase_if(matrixCases, [&](const MatrixCase& c) { return !c.name.contains(only); });
    std::vector<OursRun> runs;
    std::vector<long long> keys;
    if (!cases.empty()) {
        ListUnderTest list(path);
        keys = KeysOf(list.doc);
        for (const Case& c : cases)
            runs.push_back(c.ours(list));
    }
    std::vector<MatrixRun> matrixRuns;
    if (!matrixCases.empty()) {
        MatrixUnderTest matrix(path);
        keys = KeysOf(matrix.doc);
        for (const MatrixCase& c : matrixCases)
            matrixRuns.push_back(c.ours(matrix));
    }
    if (!cases.empty()) {
        Floor floor(path, keys);
        for (size_t i = 0; i < cases.size(); ++i)
            for (const auto& [note, floorRun] : cases[i].floors)
                bench::Report((cases[i].name + note).toUtf8().constData(), runs[i].ms,
                              floorRun(floor, runs[i].screens));
    }
    if (!matrixCases.empty()) {
        MatrixFloor floor(path, keys);
        for (size_t i = 0; i < matrixCases.size(); ++i)
            bench::Report(matrixCases[i].name.toUtf8().constData(), matrixRuns[i].ms,
                          matrixCases[i].floor(floor, matrixRuns[i].screens));
    }
    for (size_t i = 0; i < cases.size(); ++i)
        PrintMemory(cases[i].name, runs[i].rssBefore, runs[i].rssTenth, runs[i].rssPeak, runs[i].rssAfter);
    for (size_t i = 0; i < matrixCases.size(); ++i)
        PrintMemory(matrixCases[i].name, matrixRuns[i].rssBefore, matrixRuns[i].rssTenth, matrixRuns[i].rssPeak,
                    matrixRuns[i].rssAfter);
    return 0;
}
