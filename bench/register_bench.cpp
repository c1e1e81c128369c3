// Registration timing. Prints
//   case: ours_ms floor_ms ratio
//
// Photos: N photo-like JPEGs of 4000 x 3000 registered through the real run
// (the catalogue window's RegisterFileList: the worker, one
// UM_REGISTER_FILE per file, the progress dialog, the files prepared ahead
// on a pool) into a new catalogue, against the floor measured in the same
// run: the same N thumbnails made with libjpeg-turbo's scaled decode, a box
// reduction to the thumbnail's size and a JPEG encode, spread over every
// core, plus the same rows inserted with SQLite's C API.
//
// Tiny files: M small pictures (16 x 12 PNG, so every step but the
// database is close to free) through the same run, against the same rows
// inserted with SQLite's C API.
//
// The floor's rows are written as a registration writes them (the id
// counter moved on, the row added), all in one transaction, in the
// catalogue's own journal mode: the fastest SQLite writes them. The same
// rows each committed on their own are printed beside it.
//
// Options: --photos N (1000), --tiny M (10000); 0 leaves a case out.

#include "app/main_frame.h"
#include "app/settings/settings_globals.h"
#include "bench/bench_jpeg.h"
#include "bench/bench_photos.h"
#include "bench/bench_timing.h"
#include "catalog/catalog_window.h"
#include "catalog/child_frame.h"
#include "data/lumarion_doc.h"
#include "data/thumbnail_rules.h"
#include "platform/cmd/win_app.h"
#include "platform/core/msgbox.h"
#include "res/command_ids.h"
#include "res/program_resources.h"
#include "res/template_resource.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <jpeglib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kPhotoJpegQuality = 90;
constexpr int kThumbnailJpegQuality = 76; // what the catalogue's factor 64 maps to
constexpr int kTinyWidth = 16;
constexpr int kTinyHeight = 12;

unsigned Cores()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(i) for i in 0 .. count-1 on every core.
template <class F>
void ForEachOnAllCores(int count, F work)
{
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < Cores(); ++w)
        threads.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                work(i);
        });
    for (std::thread& t : threads)
        t.join();
}

QStringList WritePictures(const QString& folder, int count, int width, int height, const char* format, int quality)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QDir(folder).filePath(QStringLiteral("p%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(QLatin1String(format)));
    std::atomic<bool> failed{false};
    ForEachOnAllCores(count, [&](int i) {
        QImageWriter writer(paths.at(i), format);
        writer.setQuality(quality);
        if (!writer.write(bench::MakePhoto(i, width, height)))
            failed = true;
    });
    if (failed)
        bench::Die("cannot write the pictures in", folder);
    return paths;
}

QString NewCatalogue(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QString error;
    if (!WriteCatalogTemplate(path, &error))
        bench::Die("cannot write the catalogue:", error);
    return path;
}

// ---- Ours: the program's own run.

double OursMs(const QString& database, const QStringList& files, long* pRecords)
{
    g_strDatabasePath = database;
    CWinApp app;
    CMainFrame main;
    if (!main.LoadFrame(IDR_MAINFRAME))
        bench::Die("no main window");
    app.m_pMainWnd = &main;
    main.resize(1000, 700);
    main.show();
    CChildFrame* pFrame = OpenCatalogWindow(&main);
    if (!pFrame)
        bench::Die("no catalogue window");
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    pFrame->RegisterFileList(&files);
    const double ms = timer.nsecsElapsed() / 1e6;
    *pRecords = pFrame->GetDocument()->m_pJoinSet ? pFrame->GetDocument()->m_pJoinSet->GetRecordCount() : -1;
    pFrame->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.m_pMainWnd = nullptr;
    return ms;
}

// ---- The floor: libjpeg-turbo and SQLite's C API.

struct JpegFail {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// The thumbnail of one photo: the scaled decode, a box reduction to the
// thumbnail's exact size, a JPEG in memory.
QByteArray FloorThumbnail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        bench::Die("cannot open", path);
    const uchar* data = file.map(0, file.size());
    if (!data)
        bench::Die("cannot map", path);

    jpeg_decompress_struct in{};
    JpegFail fail{};
    in.err = jpeg_std_error(&fail.mgr);
    fail.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegFail*>(c->err)->jump, 1); };
    if (setjmp(fail.jump))
        bench::Die("libjpeg failed on", path);
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, data, static_cast<unsigned long>(file.size()));
    jpeg_read_header(&in, TRUE);
    in.out_color_space = JCS_RGB;
    const QSize size = thumbs::ThumbnailSize(int(in.image_width), int(in.image_height));
    const int factor = int(std::max(in.image_width, in.image_height)) / thumbs::kThumbnailMaxSide;
    in.scale_denom = factor >= 8 ? 8 : factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
    jpeg_start_decompress(&in);
    const int srcWidth = int(in.output_width), srcHeight = int(in.output_height);
    std::vector<unsigned> sums(size_t(size.width()) * size.height() * 3);
    std::vector<unsigned> counts(size_t(size.width()) * size.height());
    std::vector<JSAMPLE> row(size_t(srcWidth) * 3);
    while (in.output_scanline < in.output_height) {
        const int y = int(in.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&in, rows, 1);
        const int ty = y * size.height() / srcHeight;
        for (int x = 0; x < srcWidth; ++x) {
            const size_t t = size_t(ty) * size.width() + size_t(x * size.width() / srcWidth);
            for (int c = 0; c < 3; ++c)
                sums[t * 3 + c] += row[size_t(x) * 3 + c];
            ++counts[t];
        }
    }
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);

    std::vector<JSAMPLE> pixels(sums.size());
    for (size_t t = 0; t < counts.size(); ++t)
        for (int c = 0; c < 3; ++c)
            pixels[t * 3 + c] = JSAMPLE(counts[t] ? (sums[t * 3 + c] + counts[t] / 2) / counts[t] : 0);
    QByteArray blob = bench::EncodeJpeg(pixels.data(), size.width(), size.height(), qsizetype(size.width()) * 3,
                                        JCS_RGB, kThumbnailJpegQuality, false);
    if (blob.isEmpty())
        bench::Die("libjpeg failed writing the thumbnail of", path);
    return blob;
}

struct FloorRow {
    QString path;
    qint64 size;
    int width, height;
    QByteArray blob;
};

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        bench::Die("SQLite:", QString::fromUtf8(error));
}

// The rows inserted with SQLite's C API into a new catalogue, as the
// catalogue is opened for a registration (exclusive, write-ahead log):
// each row committed on its own, or all in one transaction.
double FloorInsertMs(const QString& database, const std::vector<FloorRow>& rows, bool bOneTransaction)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        bench::Die("cannot open", database);
    Exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    sqlite3_stmt* counter = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "UPDATE MaxID SET ID = ?1", -1, &counter, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Main (ID, Type, OriginalPath, OriginalName, FileSize, Extention, BitsPerPixel, "
                       "Width, Height, CreatedDate, ModifiedDate, RegistratedDate, Title, GroupID, Binary, "
                       "RelatedAppName, RelatedAppExePath, VolumeSerialNo, Reserved1) VALUES "
                       "(?1, 1, ?2, ?3, ?4, 'jpg', 24, ?5, ?6, ?7, ?7, ?7, 'No Title', 0, ?8, 'JPEG image', "
                       "'/usr/bin/viewer', 'F-12345678', 'disk')",
                       -1, &insert, nullptr);
    if (!counter || !insert)
        bench::Die("SQLite:", QString::fromUtf8(sqlite3_errmsg(db)));
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    QElapsedTimer timer;
    timer.start();
    if (bOneTransaction)
        Exec(db, "BEGIN");
    long id = 0;
    for (const FloorRow& row : rows) {
        if (!bOneTransaction)
            Exec(db, "BEGIN");
        sqlite3_bind_int64(counter, 1, ++id);
        if (sqlite3_step(counter) != SQLITE_DONE)
            bench::Die("SQLite:", QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(counter);
        const QByteArray path = row.path.toUtf8();
        const QByteArray name = QFileInfo(row.path).fileName().toUtf8();
        sqlite3_bind_int64(insert, 1, id);
        sqlite3_bind_text(insert, 2, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, row.size);
        sqlite3_bind_int(insert, 5, row.width);
        sqlite3_bind_int(insert, 6, row.height);
        sqlite3_bind_text(insert, 7, today.constData(), int(today.size()), SQLITE_STATIC);
        sqlite3_bind_blob(insert, 8, row.blob.constData(), int(row.blob.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            bench::Die("SQLite:", QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(insert);
        if (!bOneTransaction)
            Exec(db, "COMMIT");
    }
    if (bOneTransaction)
        Exec(db, "COMMIT");
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_finalize(counter);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return ms;
}

// The floor of the photos: every thumbnail on every core, then the rows.
double FloorPhotosMs(const QString& folder, const QStringList& files, double* pRowByRowMs)
{
    std::vector<FloorRow> rows(size_t(files.size()));
    QElapsedTimer timer;
    timer.start();
    ForEachOnAllCores(int(files.size()), [&](int i) {
        rows[size_t(i)] = {files.at(i), QFileInfo(files.at(i)).size(), kPhotoWidth, kPhotoHeight,
                           FloorThumbnail(files.at(i))};
    });
    const double thumbnails = timer.nsecsElapsed() / 1e6;
    *pRowByRowMs = thumbnails + FloorInsertMs(NewCatalogue(folder, QStringLiteral("floor-photos-rows.mdb")), rows, false);
    return thumbnails + FloorInsertMs(NewCatalogue(folder, QStringLiteral("floor-photos.mdb")), rows, true);
}

// The floor of the tiny files: their rows only, with a blob of a tiny
// thumbnail's size (a 24-bit bitmap of 16 x 12).
double FloorTinyMs(const QString& folder, const QStringList& files, double* pRowByRowMs)
{
    const QByteArray blob(54 + kTinyWidth * kTinyHeight * 3, '\x7f');
    std::vector<FloorRow> rows;
    rows.reserve(size_t(files.size()));
    for (const QString& path : files)
        rows.push_back({path, QFileInfo(path).size(), kTinyWidth, kTinyHeight, blob});
    *pRowByRowMs = FloorInsertMs(NewCatalogue(folder, QStringLiteral("floor-tiny-rows.mdb")), rows, false);
    return FloorInsertMs(NewCatalogue(folder, QStringLiteral("floor-tiny.mdb")), rows, true);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/register-bench-XXXXXX"));
    if (!folder.isValid())
        return 1;
    // The program's settings and data stay in the bench's own folder.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString dir = folder.path() + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv(name, qPrintable(dir), 1);
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallProgramResources();
    // Nothing is shown: a box would wait for an answer.
    SetUserNotifier({[](const QString& text, UINT) {
                         std::fprintf(stderr, "message: %s\n", qPrintable(text));
                         return IDOK;
                     },
                     [](UINT) {}});
    const QStringList args = app.arguments();
    const int photos = std::max(0, bench::IntOption(args, QStringLiteral("--photos"), 1000));
    const int tiny = std::max(0, bench::IntOption(args, QStringLiteral("--tiny"), 10000));

    // One case: the files made, the floor, then our run into a new catalogue.
    using Floor = double (*)(const QString& folder, const QStringList& files, double* pRowByRowMs);
    auto runCase = [&](const QString& name, const QStringList& files, Floor floorMs) {
        bench::Warm(files);
        double floorRows = 0;
        const double floor = floorMs(folder.path(), files, &floorRows);
        long records = 0;
        const double ours = OursMs(NewCatalogue(folder.path(), QStringLiteral("ours-%1.mdb").arg(name)), files,
                                   &records);
        if (records != files.size())
            bench::Die("the run registered", QString::number(records));
        bench::Report(qPrintable(QStringLiteral("register %1 %2").arg(files.size()).arg(name)), ours, floor);
        std::printf("  (%.3f ms a file; floor with each row committed on its own %.0f ms; %u cores)\n",
                    ours / files.size(), floorRows, Cores());
    };
    std::printf("case: ours_ms floor_ms ratio\n");
    if (photos > 0) {
        std::fprintf(stderr, "making %d photos of %dx%d ...\n", photos, kPhotoWidth, kPhotoHeight);
        runCase(QStringLiteral("JPEG %1x%2").arg(kPhotoWidth).arg(kPhotoHeight),
                WritePictures(folder.filePath(QStringLiteral("photos")), photos, kPhotoWidth, kPhotoHeight, "jpg",
                              kPhotoJpegQuality),
                &FloorPhotosMs);
    }
    if (tiny > 0) {
        std::fprintf(stderr, "making %d tiny pictures ...\n", tiny);
        runCase(QStringLiteral("tiny files"),
                WritePictures(folder.filePath(QStringLiteral("tiny")), tiny, kTinyWidth, kTinyHeight, "png", 0),
                &FloorTinyMs);
    }
    return 0;
}
