// Where the record views get a row's thumbnail from, and how fast the
// thumbnail cache decodes and serves it, against SQLite and libjpeg-turbo
// doing the same work directly (the floor), on a catalogue of real
// thumbnail blobs (220 x 165 JPEG at the default quality, as registration
// makes them).
//
//   thumbnail_cache_bench [records=20000] [repeats=3]
//
// Cases ("case: ours_ms floor_ms ratio"):
//   blob with the row            every row read through the join set with its
//                                blob, as a view reads a row to draw it
//   blob by a read of its own    the join set in its ids-only mode, then each
//                                blob read by record id with SQLite
//     (both against one SQLite scan of the join set's columns)
//   decode, one thread           DecodeThumbnailBlob (the imaging layer) on every
//                                blob, against libjpeg-turbo on the same blobs
//   cold pages, one worker       every thumbnail decoded through the cache a
//                                page (25 rows, a screen of the list) at a
//                                time, against libjpeg-turbo decoding the same
//                                blobs on one thread
//   cold pages, default workers  the same with the cache's own worker count
//   warm pages                   drawing each page's cached thumbnails into
//                                the list's 32 x 31 boxes, against the same
//                                drawing from pictures in a plain vector
// A line starting with '#' gives the cache's memory after paging through
// every record.

#include "app/settings/settings_globals.h"
#include "bench/bench_jpeg.h"
#include "bench/bench_timing.h"
#include "data/lumarion_doc.h"
#include "data/thumbnail_cache.h"
#include "data/thumbnail_maker.h"
#include "platform/dao/sqlite_util.h"
#include "platform/imaging/imaging.h"
#include "res/program_resources.h"
#include "res/template_resource.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sqlite3.h>
#include <vector>


namespace {

constexpr int kPage = 25;
constexpr int kDistinctThumbs = 64;

void Check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Thumbnails of photo-like pictures: gradients with noise, 640 x 480.
std::vector<QByteArray> MakeThumbnails()
{
    std::vector<QByteArray> blobs;
    std::mt19937 rng(7);
    for (int n = 0; n < kDistinctThumbs; ++n) {
        QImage photo(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb((x + n * 9) % 256, (y + n * 5) % 256, int((x ^ y) + rng() % 40) % 256);
        }
        imaging::ImgBitmap bitmap;
        imaging::ImgFromDeviceBitmap(&bitmap, photo);
        QByteArray blob;
        if (thumbs::EncodeThumbnail(&bitmap, photo.size(), 64, &blob) != imaging::IMG_SUCCESS)
            std::exit(1);
        blobs.push_back(blob);
    }
    return blobs;
}

void Populate(const QString& path, int nRecords, const std::vector<QByteArray>& blobs)
{
    QString error;
    if (!WriteCatalogTemplate(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    Check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), db,
          "begin");
    sqlite3_stmt* ins = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO Main (ID, Type, OriginalPath, OriginalName, FileSize, RegistratedDate,"
                             " Title, GroupID, Binary) VALUES (?, 1, ?, ?, ?, ?, 'No Title', 0, ?)",
                             -1, &ins, nullptr),
          db, "prepare");
    char date[32];
    for (int id = 1; id <= nRecords; ++id) {
        const std::string name = "photo_" + std::to_string(id) + ".jpg";
        const std::string file = "/home/user/Pictures/" + name;
        std::snprintf(date, sizeof date, "2024-%02d-%02d %02d:%02d:%02d", 1 + id % 12, 1 + id % 28, id % 24,
                      id % 60, (id / 60) % 60);
        const QByteArray& blob = blobs[size_t(id) % blobs.size()];
        sqlite3_bind_int(ins, 1, id);
        sqlite3_bind_text(ins, 2, file.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 4, 100000 + id);
        sqlite3_bind_text(ins, 5, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(ins, 6, blob.constData(), int(blob.size()), SQLITE_STATIC);
        Check(sqlite3_step(ins), db, "insert");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    Check(sqlite3_exec(db, "UPDATE MaxID SET ID = (SELECT max(ID) FROM Main); COMMIT", nullptr, nullptr, nullptr),
          db, "commit");
    sqlite3_close(db);
}

// The floor of reading: one scan of the join set's columns, every value
// copied out.
size_t ScanJoinSet(const QString& path)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db, "floor open");
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, "SELECT * FROM JoinSet ORDER BY RegistratedDate DESC", -1, &st, nullptr), db,
          "floor scan");
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
            const void* p = sqlite3_column_blob(st, i);
            const QByteArray copy(static_cast<const char*>(p ? p : ""), sqlite3_column_bytes(st, i));
            bytes += size_t(copy.size());
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return bytes;
}

using bench::DecodeJpeg; // the floor of decoding

// A thumbnail drawn into the list's 32 x 31 box, its longer side filling it.
void DrawInBox(QPainter& painter, const QImage& image, int y)
{
    const QSize fit = image.size().scaled(32, 31, Qt::KeepAspectRatio);
    painter.drawImage(QRect(4 + (32 - fit.width()) / 2, y + 3 + (31 - fit.height()) / 2, fit.width(), fit.height()),
                      image);
}

} // namespace

using bench::Report;
using bench::TimeMs;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallProgramResources();
    const int nRecords = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lumarion.mdb"));
    const std::vector<QByteArray> blobs = MakeThumbnails();
    Populate(path, nRecords, blobs);

    // Where the blob comes from. The document holds its file exclusively;
    // a read of its own would need a second connection, which reads a copy
    // here.
    const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
    QFile::copy(path, copy);
    std::vector<QByteArray> rowBlobs(static_cast<size_t>(nRecords));
    std::vector<long> rowIds(static_cast<size_t>(nRecords));
    double withRow = 0, ownRead = 0;
    {
        g_strDatabasePath = path;
        CLumarionDoc doc;
        doc.OnNewDocument();
        CJoinQuerySet& set = *doc.m_pJoinSet;
        withRow = TimeMs([&] {
            for (long i = 0; i < nRecords; ++i) {
                set.SetAbsolutePosition(i);
                rowIds[size_t(i)] = set.m_ID;
                rowBlobs[size_t(i)] = set.m_Binary.m_data;
            }
        }, repeats);
        ownRead = TimeMs([&] {
            set.m_bIDOnly = TRUE;
            set.m_nFields = 2;
            std::vector<long> ids(static_cast<size_t>(nRecords));
            for (long i = 0; i < nRecords; ++i) {
                set.SetAbsolutePosition(i);
                ids[size_t(i)] = set.m_ID;
            }
            set.m_bIDOnly = FALSE;
            set.m_nFields = CJoinQuerySet::FieldCountForLevel(set.m_nSchemaLevel);
            sqlite3* db = nullptr;
            Check(sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open copy");
            sqlite3_stmt* st = nullptr;
            Check(sqlite3_prepare_v2(db, "SELECT Binary FROM Main WHERE ID = ?", -1, &st, nullptr), db, "by id");
            for (long id : ids) {
                sqlite3_bind_int64(st, 1, id);
                if (sqlite3_step(st) == SQLITE_ROW) {
                    const QByteArray blob(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                          sqlite3_column_bytes(st, 0));
                    (void)blob;
                }
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_close(db);
        }, repeats);
        doc.OnCloseDocument();
    }
    const double scan = TimeMs([&] { ScanJoinSet(path); }, repeats);
    Report("blob with the row", withRow, scan);
    Report("blob by a read of its own", ownRead, scan);

    // Decoding, page by page as the user pages through the list.
    const double floorDecode = TimeMs([&] {
        for (const QByteArray& blob : rowBlobs)
            (void)DecodeJpeg(blob);
    }, repeats);
    const double oursDecode = TimeMs([&] {
        for (const QByteArray& blob : rowBlobs)
            (void)DecodeThumbnailBlob(blob);
    }, repeats);
    Report("decode, one thread", oursDecode, floorDecode);
    auto pageThrough = [&](CThumbnailCache& cache) {
        for (int first = 0; first < nRecords; first += kPage) {
            for (int i = first; i < std::min(nRecords, first + kPage); ++i)
                cache.Request(rowIds[size_t(i)], rowBlobs[size_t(i)]);
            // Served without sleeping, so a page's time is the cache's own.
            while (cache.GetOutstandingCount() > 0)
                QCoreApplication::processEvents();
        }
    };
    {
        std::unique_ptr<CThumbnailCache> cache;
        const double ours = TimeMs([&] { pageThrough(*cache); }, repeats,
                                   [&] { cache = std::make_unique<CThumbnailCache>(CThumbnailCache::kDefaultByteLimit, 1); },
                                   [&] { cache.reset(); });
        Report("cold pages, one worker", ours, floorDecode);
    }
    {
        CThumbnailCache sized;
        const int nDefaultLimit = int(sized.GetByteLimit() / (1024 * 1024));
        std::unique_ptr<CThumbnailCache> cache;
        qint64 nBytesAfter = 0;
        int nCountAfter = 0;
        const double ours = TimeMs([&] { pageThrough(*cache); }, repeats,
                                   [&] { cache = std::make_unique<CThumbnailCache>(); },
                                   [&] {
                                       nBytesAfter = cache->GetBytesUsed();
                                       nCountAfter = cache->GetCount();
                                       cache.reset();
                                   });
        Report("cold pages, default workers", ours, floorDecode);
        std::printf("# cache after paging through %d records: %d pictures, %lld bytes (limit %d MiB)\n", nRecords,
                    nCountAfter, static_cast<long long>(nBytesAfter), nDefaultLimit);
    }

    // Drawing what is cached.
    {
        QImage canvas(1280, 1024, QImage::Format_RGB32);
        CThumbnailCache cache;
        std::vector<QImage> held;
        for (int i = 0; i < kPage; ++i) {
            cache.Request(rowIds[size_t(i)], rowBlobs[size_t(i)]);
            held.push_back(DecodeJpeg(rowBlobs[size_t(i)]));
        }
        cache.WaitUntilIdle(60000);
        const int nRounds = std::max(1, nRecords / kPage);
        const double ours = TimeMs([&] {
            QPainter painter(&canvas);
            for (int round = 0; round < nRounds; ++round)
                for (int i = 0; i < kPage; ++i)
                    DrawInBox(painter, cache.Lookup(rowIds[size_t(i)]), 29 + 40 * i);
        }, repeats);
        const double floor = TimeMs([&] {
            QPainter painter(&canvas);
            for (int round = 0; round < nRounds; ++round)
                for (int i = 0; i < kPage; ++i)
                    DrawInBox(painter, held[size_t(i)], 29 + 40 * i);
        }, repeats);
        Report("warm pages", ours, floor);
    }
    return 0;
}
