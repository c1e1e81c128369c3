// How fast a large catalogue opens, re-queries and reads rows through the
// document and record sets, and how long opening and closing with a save
// take, against the same work done directly with SQLite's C API (the
// floor). The floor keeps the file as the document does: opened with an
// exclusive lock, written in one transaction, one self-contained file when
// closed.
//
//   catalog_bench [records=100000] [repeats=5] [catalogue path]
//
// With a path, the catalogue is made there and kept (to look at it again).
// Prints one line per case: "case: ours_ms floor_ms ratio".

#include "app/settings/settings_globals.h"
#include "bench/bench_timing.h"
#include "data/field_items.h"
#include "data/group_store.h"
#include "data/lumarion_doc.h"
#include "data/search_filter.h"
#include "res/program_resources.h"
#include "platform/dao/sqlite_util.h"
#include "res/template_resource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Populate and PopulateGroups draw with rng() % 20, so the list has to keep 20 entries. The words
// hold no dot, which AddArchive relies on when it cuts a title at the first one, and "sea" is what
// the Like and Contains cases look for.
const char* const kWords[] = {"sea", "mountain", "Kyoto", "harbor", "festival", "cat", "Sunset",
                              "family", "garden", "train", "snow", "river", "桜", "富士山", "ﾃｽﾄ",
                              "portrait", "night", "beach", "temple", "bridge"};
const char* const kExts[] = {"JPG", "jpg", "PNG", "BMP", "TIF", "GIF", "WAV", "MID", "AVI", "MPG"};

// Accepts the success codes of exec, prepare and step alike, so one helper serves them all.
// Anything else ends the process, which is why the callers have no error path and no clean-up of
// their own.
void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Fills a new catalogue with records shaped like a real collection.
void Populate(const QString& path, int nRecords)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    // With the journal and the syncs off, filling is fast but nothing can be rolled back. All
    // inserts share this one transaction, which the COMMIT after the loop ends.
    check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), db, "begin");
    // The fixed seed repeats the same sequence of draws in every run, so timings of different runs
    // compare like data. Adding or removing a draw shifts all values after it.
    std::mt19937 rng(42);
    for (int g = 1; g <= 50; ++g) {
        // Groups 1 to 10 get parent 0, the later ones a parent among the first ten: group 11 goes
        // under 2, group 20 under 1.
        std::string sql = "INSERT INTO \"Group\" (GroupName, ParentID) VALUES ('Group " + std::to_string(g) +
                          "', " + std::to_string(g > 10 ? g % 10 + 1 : 0) + ")";
        check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "group");
    }
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(db,
        "INSERT INTO Main (ID, Type, OriginalPath, OriginalName, FileSize, Extention, BitsPerPixel, Width,"
        " Height, CreatedDate, ModifiedDate, RegistratedDate, Title, GroupID, Binary, RelatedAppName,"
        " RelatedAppExePath, Field1, NumField1, DateField1, Reserved1, VolumeSerialNo, Reserved3)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &ins, nullptr), db, "prepare");
    // Refilled with random bytes for each record, so no two rows share a picture by design. At 8
    // KB each, 100000 records carry about 800 MB of blobs.
    std::vector<unsigned char> thumb(8192);
    char date[32];
    int batchSecond = 0;
    for (int id = 1; id <= nRecords; ++id) {
        const std::string w1 = kWords[rng() % 20], w2 = kWords[rng() % 20];
        const std::string ext = kExts[rng() % 10];
        const std::string name = w1 + "_" + w2 + "_" + std::to_string(rng() % 10000) + "." + ext;
        const std::string folder = "/home/user/Pictures/" + std::to_string(1995 + rng() % 30) + "/" + w2 + " trip";
        const std::string path = folder + "/" + name;
        for (auto& b : thumb)
            b = static_cast<unsigned char>(rng());
        if (id % 200 == 1) // files are registered in runs that share a second
            batchSecond = int(rng() % 86400);
        // The binds follow the column list of the INSERT one for one through k. A column added
        // there needs its bind at the same place here, or every later value lands in the wrong
        // column.
        int k = 1;
        sqlite3_bind_int(ins, k++, id);
        sqlite3_bind_int(ins, k++, 1 + int(rng() % 5));
        sqlite3_bind_text(ins, k++, path.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, k++, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(ins, k++, 1000 + rng() % 50000000);
        sqlite3_bind_text(ins, k++, ext.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, k++, 24);
        sqlite3_bind_int(ins, k++, 640 + int(rng() % 4000));
        sqlite3_bind_int(ins, k++, 480 + int(rng() % 3000));
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", 1995 + int(rng() % 30), 1 + int(rng() % 12),
                      1 + int(rng() % 28), int(rng() % 24), int(rng() % 60), int(rng() % 60));
        // SQLite has to copy this text: the buffer is overwritten with the registration date
        // before the statement runs. The thumbnail can be bound without a copy because it stays
        // untouched until the step.
        sqlite3_bind_text(ins, k++, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, k++, date, -1, SQLITE_TRANSIENT);
        // The day moves on every 300 records and the month every 9000: id 9300 gives month 2, day
        // 4. A batchSecond of 3725 prints as 01:02:05. The many equal dates leave the order to the
        // later sort columns.
        std::snprintf(date, sizeof date, "2024-%02d-%02d %02d:%02d:%02d", 1 + (id / 9000) % 12, 1 + (id / 300) % 28,
                      batchSecond / 3600, (batchSecond / 60) % 60, batchSecond % 60);
        sqlite3_bind_text(ins, k++, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, k++, "No Title", -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, k++, int(rng() % 52)); // 51 and 0 have no group
        sqlite3_bind_blob(ins, k++, thumb.data(), int(thumb.size()), SQLITE_STATIC);
        sqlite3_bind_text(ins, k++, "JPEG Image", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, k++, "/usr/bin/viewer", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, k++, w1.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, k++, int(rng() % 100));
        sqlite3_bind_null(ins, k++);
        sqlite3_bind_text(ins, k++, "DATA", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, k++, "F-12345678", -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, k++, 0);
        check(sqlite3_step(ins), db, "insert");
        sqlite3_reset(ins);
    }
    // The statement has to go before the close, because sqlite3_close refuses to close a
    // connection that still has one.
    sqlite3_finalize(ins);
    check(sqlite3_exec(db, "UPDATE MaxID SET ID = (SELECT max(ID) FROM Main); COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

using dao_detail::Statement;

// Compiles one statement and hands it over to the returned Statement. SQL that does not compile
// ends the program with its own text as the message, so callers use the result without a test.
Statement Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, sql);
    return Statement(st);
}

// The floor: the same statements the record sets run, by hand.
class Floor {
public:
    explicit Floor(const QString& path)
    {
        // Without the create flag, a missing file is an error here instead of a new empty
        // database.
        check(sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), m_db, "floor open");
        // In exclusive locking mode the lock taken by BEGIN EXCLUSIVE stays after the COMMIT,
        // until the connection closes. The later queries then spend no time on locking, and nobody
        // else can open the catalogue for use while a Floor lives.
        check(sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr),
              m_db, "floor lock");
    }
    ~Floor()
    {
        // Members are destroyed only after this body, so the kept statement is released by hand
        // first. Otherwise the close would fail and the file would stay locked for the side that
        // runs next.
        m_fetch.reset();
        sqlite3_close(m_db);
    }
    // Takes an empty text or a whole WHERE clause and returns only the ids, in sort order; Fetch
    // then reads a row by its id. The ID at the end of the ORDER BY settles ties, so a position
    // means the same record in every call.
    std::vector<long long> Keys(const std::string& where)
    {
        const std::string sql = "SELECT \"ID\" FROM \"JoinSet\" " + where + " ORDER BY " + kSort + ", \"ID\"";
        const Statement st = Prepare(m_db, sql.c_str());
        std::vector<long long> keys;
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(st.get(), 0));
        return keys;
    }
    // Every record's id, as the count of the whole catalogue needs.
    size_t AllIds()
    {
        const Statement st = Prepare(m_db, "SELECT rowid FROM \"Main\" ORDER BY rowid");
        std::vector<long long> ids;
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(st.get(), 0));
        return ids.size();
    }
    // Reads the 42 shown columns of one record into plain strings.
    size_t Fetch(long long key)
    {
        // Compiled at the first call and kept, so a run over 1000 rows pays for it once.
        if (!m_fetch)
            m_fetch = Prepare(m_db,
                "SELECT ID, Type, OriginalPath, OriginalName, FileSize, Extention, BitsPerPixel, Width, Height,"
                " CreatedDate, ModifiedDate, RegistratedDate, Title, Comment, GroupID, Binary, RelatedAppName,"
                " RelatedAppExePath, RelatedAppIcon, Field1, Field2, Field3, Field4, Field5, NumField1, NumField2,"
                " NumField3, NumField4, NumField5, DateField1, DateField2, DateField3, DateField4, DateField5,"
                " GroupName, ParentID, GID, FrameNum, PlayTime, VolumeSerialNo, Reserved1, Reserved3"
                " FROM JoinSet WHERE ID = ?");
        sqlite3_stmt* st = m_fetch.get();
        sqlite3_bind_int64(st, 1, key);
        size_t bytes = 0;
        if (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 42; ++i) {
                // The blob is asked for before its length, since reading a number this way
                // converts it to text and the length has to be that of the converted value. NULL
                // gives a null pointer and length 0, hence the empty string in its place.
                const void* p = sqlite3_column_blob(st, i);
                std::string copy(static_cast<const char*>(p ? p : ""), size_t(sqlite3_column_bytes(st, i)));
                bytes += copy.size();
            }
        }
        // Ends the read and makes the statement ready for the next key. An id that is not found
        // leaves the count at 0.
        sqlite3_reset(st);
        return bytes;
    }
    // What the document's close with a save writes when the first shown
    // column moved to the end of the shown ones and the row-number column
    // widened: the profile row and the shown Sort rows, in one transaction.
    void SaveLayout()
    {
        struct Row {
            long long id, itemId, ascend, width, color;
            std::string name;
        };
        // All shown rows are read first, and the inner block releases the SELECT before the
        // transaction starts, so the updates never change rows that are still being read.
        std::vector<Row> shown;
        {
            const Statement st = Prepare(m_db, "SELECT rowid, ItemID, ItemName, IsAscend, RowWidth, ItemColor FROM Sort"
                                               " WHERE IsShow ORDER BY Sequence");
            while (sqlite3_step(st.get()) == SQLITE_ROW) {
                shown.push_back({sqlite3_column_int64(st.get(), 0), sqlite3_column_int64(st.get(), 1),
                                 sqlite3_column_int64(st.get(), 3), sqlite3_column_int64(st.get(), 4),
                                 sqlite3_column_int64(st.get(), 5),
                                 reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2))});
            }
        }
        check(sqlite3_exec(m_db, "BEGIN; UPDATE Profile SET NoFieldWidth = NoFieldWidth + 1", nullptr, nullptr, nullptr),
              m_db, "floor profile");
        const Statement st = Prepare(m_db, "UPDATE Sort SET ItemID = ?, ItemName = ?, IsAscend = ?, RowWidth = ?,"
                                           " ItemColor = ? WHERE rowid = ?");
        for (size_t i = 0; i < shown.size(); ++i) {
            // Row i takes the contents of the row after it and keeps its own Sequence: A, B, C
            // becomes B, C, A. This is the same move as the std::rotate on the document's list in
            // main. With no shown rows the loop, and so the modulo, is not reached.
            const Row& item = shown[(i + 1) % shown.size()];
            sqlite3_bind_int64(st.get(), 1, item.itemId);
            sqlite3_bind_text(st.get(), 2, item.name.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(st.get(), 3, item.ascend);
            sqlite3_bind_int64(st.get(), 4, item.width);
            sqlite3_bind_int64(st.get(), 5, item.color);
            sqlite3_bind_int64(st.get(), 6, shown[i].id);
            check(sqlite3_step(st.get()), m_db, "floor sort row");
            sqlite3_reset(st.get());
        }
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), m_db, "floor commit");
    }
    // Keys adds the ID behind these columns. In the generated records RelatedAppName and Reserved1
    // are the same everywhere and DateField1 is NULL, so those three never decide the order but
    // are still compared on ties.
    static inline const std::string kSort =
        "\"RegistratedDate\" DESC, \"OriginalName\", \"FileSize\", \"RelatedAppName\", \"Title\", \"GroupName\" DESC,"
        " \"CreatedDate\", \"Field1\" DESC, \"NumField1\", \"DateField1\" DESC, \"Reserved1\"";

private:
    sqlite3* m_db = nullptr;
    Statement m_fetch;
};

// The search cases' catalogue: titles made of the file name's words, and a
// group "Archive" with 1,000 groups below it (each under a random earlier
// one) that holds half of the records. Returns the names of Archive and the
// groups below it.
std::vector<std::string> AddArchive(const QString& path)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), db,
          "begin");
    std::mt19937 rng(11);
    std::vector<long long> ids;
    std::vector<std::string> names;
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO \"Group\" (GroupName, ParentID) VALUES (?, ?)", -1, &ins, nullptr), db,
          "prepare");
    for (int i = 0; i <= 1000; ++i) {
        names.push_back(i == 0 ? std::string("Archive") : "Archive " + std::to_string(i));
        sqlite3_bind_text(ins, 1, names.back().c_str(), -1, SQLITE_TRANSIENT);
        // ids holds only groups already inserted, so a parent always exists and no cycle can
        // arise. The first round takes the 0 and skips the modulo by an empty list's size.
        sqlite3_bind_int64(ins, 2, i == 0 ? 0 : ids[rng() % ids.size()]);
        check(sqlite3_step(ins), db, "group");
        sqlite3_reset(ins);
        ids.push_back(sqlite3_last_insert_rowid(db));
    }
    sqlite3_finalize(ins);
    // A name such as "sea_cat_12.JPG" gives the title "sea cat 12". Records with an even ID go to
    // one of the 1001 new groups, counted from Archive's id, which needs those ids to be
    // consecutive: ID 2 gives 15838 % 1001 = 823, the group 823 after Archive. As 7919 and 1001
    // share no factor, the records spread evenly.
    const std::string update =
        "UPDATE Main SET Title = replace(substr(OriginalName, 1, instr(OriginalName, '.') - 1), '_', ' ');"
        "UPDATE Main SET GroupID = " + std::to_string(ids.front()) + " + (ID * 7919) % 1001 WHERE ID % 2 = 0; COMMIT";
    check(sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr), db, "archive");
    sqlite3_close(db);
    return names;
}

// A catalogue of n groups, each at the top or under a random earlier one.
void PopulateGroups(const QString& path, int nGroups)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr), db,
          "begin");
    std::mt19937 rng(5);
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO \"Group\" (GID, GroupName, ParentID) VALUES (?, ?, ?)", -1, &ins,
                             nullptr), db, "prepare");
    for (int i = 1; i <= nGroups; ++i) {
        const std::string name = std::string(kWords[rng() % 20]) + " " + std::to_string(i);
        sqlite3_bind_int(ins, 1, i);
        sqlite3_bind_text(ins, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        // The parent is drawn from 1 to i - 1, so the tree has no cycles. Testing i == 1 first
        // avoids a modulo by zero, and about one group in ten lands at the top.
        sqlite3_bind_int(ins, 3, i == 1 || rng() % 10 == 0 ? 0 : 1 + int(rng() % unsigned(i - 1)));
        check(sqlite3_step(ins), db, "group");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// The floor of the group tree's fill: the rows in id order, and each
// group's sub-groups found through a hash of the ids.
size_t FloorGroupTree(sqlite3* db)
{
    struct Row {
        long long id, parent;
        std::string name;
    };
    std::vector<Row> rows;
    const Statement st = Prepare(db, "SELECT GID, GroupName, ParentID FROM \"Group\" ORDER BY GID");
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(st.get(), 0), sqlite3_column_int64(st.get(), 2),
                        reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1))});
    }
    // Maps a group's id to its place in rows, so finding a parent takes one lookup instead of a
    // search through all groups.
    std::unordered_map<long long, size_t> index;
    for (size_t i = 0; i < rows.size(); ++i)
        index.emplace(rows[i].id, i);
    std::vector<std::vector<size_t>> children(rows.size());
    std::vector<size_t> top;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A parent id that no row has, such as 0, puts the group at the top.
        const auto it = index.find(rows[i].parent);
        (it == index.end() ? top : children[it->second]).push_back(i);
    }
    // children has one list per group, empty ones included, so 10000 groups with 1000 at the top
    // give 11000. The caller's own side adds up the same two sizes.
    return top.size() + children.size();
}

} // namespace

using bench::Report;
using bench::TimeMs;

// Runs the cases one after another on one catalogue, the document's side first and the floor's
// second, each closing the file before the other opens it. The order matters: the save case
// changes the stored layout and AddArchive rewrites titles and groups, so the cases on the plain
// records come before it. The group tree has a catalogue of its own.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstallProgramResources();
    // Both numbers have to be at least 1: the random positions are drawn modulo the record count,
    // and the median needs one time or more.
    const int nRecords = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;

    QTemporaryDir dir;
    const QString path = argc > 3 ? QString::fromLocal8Bit(argv[3]) : dir.path() + "/bench.mdb";
    // A catalogue already at this path is deleted. Populate inserts fixed IDs from 1 and needs a
    // new file to put them in.
    QFile::remove(path);
    WriteCatalogTemplate(path);
    std::fprintf(stderr, "building a catalogue of %d records...\n", nRecords);
    Populate(path, nRecords);
    g_strDatabasePath = path;

    // Open as the document does, and read the first screen of 40 rows.
    auto oursOpen = [](const QString& file) {
        // The document is given no path, so this global has to name the file before OnNewDocument.
        // Closing is part of the timed work, as it is for the floor, whose destructor runs at the
        // end of its lambda.
        g_strDatabasePath = file;
        CLumarionDoc doc;
        doc.OnNewDocument();
        for (long i = 0; i < 40 && i < doc.m_pJoinSet->GetRecordCount(); ++i)
            doc.m_pJoinSet->SetAbsolutePosition(i);
        doc.CloseDatabase(FALSE);
    };
    auto floorOpen = [](const QString& file) {
        Floor floor(file);
        auto keys = floor.Keys("");
        floor.AllIds();
        for (int i = 0; i < 40 && i < int(keys.size()); ++i)
            floor.Fetch(keys[size_t(i)]);
    };

    // The first open of a catalogue just written: every time a fresh copy,
    // nothing of it in the engine's cache yet.
    int copies = 0;
    QString fresh;
    // Runs untimed before each run and leaves the name in fresh for the timed work and for
    // dropCopy. The counter goes on across both sides: with 5 repeats the document opens copies 1
    // to 5 and the floor 6 to 10.
    auto writeCopy = [&] {
        fresh = dir.path() + QStringLiteral("/fresh%1.mdb").arg(++copies);
        QFile::copy(path, fresh);
    };
    auto dropCopy = [&] { QFile::remove(fresh); };
    const double oursFirst = TimeMs([&] { oursOpen(fresh); }, repeats, writeCopy, dropCopy);
    const double floorFirst = TimeMs([&] { floorOpen(fresh); }, repeats, writeCopy, dropCopy);
    Report("first open after writing + first 40 rows", oursFirst, floorFirst);

    const double oursAgain = TimeMs([&] { oursOpen(path); }, repeats);
    const double floorAgain = TimeMs([&] { floorOpen(path); }, repeats);
    Report("open + first 40 rows", oursAgain, floorAgain);

    // Open, then close with a save of a changed column layout.
    const double oursSave = TimeMs([&] {
        g_strDatabasePath = path;
        CLumarionDoc doc;
        doc.OnNewDocument();
        auto& shown = doc.m_lstShownItems;
        // Moves the first shown column to the end, which needs at least one shown column. The save
        // stays in the file, so the next run starts from the moved layout and again has a change
        // to write.
        std::rotate(shown.begin(), shown.begin() + 1, shown.end());
        ++doc.m_nNoFieldWidth;
        doc.CloseDatabase(TRUE);
    }, repeats);
    const double floorSave = TimeMs([&] {
        Floor floor(path);
        floor.Keys("");
        floor.AllIds();
        floor.SaveLayout();
    }, repeats);
    Report("open + close with save", oursSave, floorSave);
    g_strDatabasePath = path;

    // The document holds the file exclusively, so each side has it in turn.
    std::mt19937 rng(7);
    // Drawn once, outside the timing, so both sides read the same places in the same order.
    std::vector<long> positions(1000);
    for (long& p : positions)
        p = long(rng() % unsigned(nRecords));

    double oursRequery = 0, oursLike = 0, oursRandom = 0;
    {
        CLumarionDoc doc;
        doc.OnNewDocument();
        if (!doc.m_bDatabaseOpen) {
            std::fprintf(stderr, "the catalogue did not open\n");
            return 1;
        }
        oursRequery = TimeMs([&] { doc.Requery(FALSE); }, repeats);
        doc.m_strSearchFilter = QStringLiteral("[OriginalName] Like '*sea*'");
        oursLike = TimeMs([&] { doc.Requery(FALSE); }, repeats);
        std::fprintf(stderr, "like filter finds %ld records\n", doc.m_pJoinSet->GetRecordCount());
        // The positions range over the whole catalogue, so the filter is taken off and the full
        // set queried again, untimed, before they are used.
        doc.m_strSearchFilter.clear();
        doc.Requery(FALSE);
        size_t bytes = 0;
        oursRandom = TimeMs([&] {
            for (long p : positions) {
                doc.m_pJoinSet->SetAbsolutePosition(p);
                bytes += size_t(doc.m_pJoinSet->m_Binary.GetLength());
            }
        }, repeats);
        doc.CloseDatabase(FALSE);
    }

    double floorRequery = 0, floorLike = 0, floorRandom = 0;
    {
        Floor floor(path);
        auto countAll = [&] { return floor.Keys("").size(); };
        floorRequery = TimeMs([&] { countAll(); floor.AllIds(); }, repeats);
        floorLike = TimeMs([&] {
            // The same search as the document's '*sea*', in SQL's wildcards. The count goes to
            // stderr so that it can be held against the document's count above.
            auto keys = floor.Keys("WHERE \"OriginalName\" LIKE '%sea%'");
            floor.AllIds();
            std::fprintf(stderr, "floor like finds %zu records\n", keys.size());
        }, repeats);
        // Read outside the timing: it turns a position in the sort order into an id, and only the
        // fetches are measured.
        const auto keys = floor.Keys("");
        floorRandom = TimeMs([&] {
            for (long p : positions)
                floor.Fetch(keys[size_t(p)]);
        }, repeats);
    }
    Report("requery, default sort", oursRequery, floorRequery);
    Report("requery, Like on file name", oursLike, floorLike);
    Report("1000 rows at random positions", oursRandom, floorRandom);

    // A search inside a group with 1,000 groups below it: a Contains on the
    // title and a date range, as the search dialog writes them.
    const std::vector<std::string> archive = AddArchive(path);
    double oursSearch = 0, floorSearch = 0;
    {
        CLumarionDoc doc;
        doc.OnNewDocument();
        QStringList names;
        for (const std::string& name : archive)
            names << QString::fromStdString(name);
        SetGroupFilter(doc, BuildGroupFilter(names));
        // Builds one line of the search. The conjunction links a row to the one after it, so the
        // last row has an empty one.
        auto row = [](long nItemID, const char* op, const char* value, const char* conj) {
            ConditionRow r;
            r.dwItemData = MakeConditionItemData(nItemID, false);
            r.strOperation = QString::fromLatin1(op);
            r.strValue = QString::fromLatin1(value);
            r.strConjunction = QString::fromLatin1(conj);
            return r;
        };
        const ConditionList rows = {row(ITEM_TITLE, "Contains", "sea", "AND"),
                                    row(ITEM_CREATED_DATE, ">=", "2005/01/01", "AND"),
                                    row(ITEM_CREATED_DATE, "<=", "2014/12/31", "")};
        oursSearch = TimeMs([&] { ApplySearchFilter(doc, rows, FALSE); }, repeats);
        std::fprintf(stderr, "search finds %ld records\n", doc.m_pJoinSet->GetRecordCount());
        doc.CloseDatabase(FALSE);
    }
    {
        Floor floor(path);
        // Becomes 'Archive', 'Archive 1' and so on for all 1001 names. They hold no quotes, so
        // they go into the SQL as they are.
        std::string in;
        for (const std::string& name : archive)
            in += (in.empty() ? "'" : ", '") + name + "'";
        // Dates are stored as zero-padded text, year first, so comparing them as text compares
        // them in time. The upper bound is the start of its day: a record of 2014-12-31 10:00:00
        // is left out.
        const std::string where = "WHERE \"Title\" LIKE '%sea%' AND \"CreatedDate\" >= '2005-01-01 00:00:00'"
                                  " AND \"CreatedDate\" <= '2014-12-31 00:00:00' AND \"GroupName\" IN (" + in + ")";
        floorSearch = TimeMs([&] {
            auto keys = floor.Keys(where);
            floor.AllIds();
            std::fprintf(stderr, "floor search finds %zu records\n", keys.size());
        }, repeats);
    }
    Report("search in a group of 1000 groups, Contains and a date range", oursSearch, floorSearch);

    // The group tree of 10,000 groups, read and arranged.
    const QString groupsPath = dir.path() + QStringLiteral("/groups.mdb");
    WriteCatalogTemplate(groupsPath);
    PopulateGroups(groupsPath, 10000);
    double oursTree = 0, floorTree = 0;
    {
        g_strDatabasePath = groupsPath;
        CLumarionDoc doc;
        doc.OnNewDocument();
        CGroupStore store(doc);
        size_t placed = 0;
        // Reading and arranging are timed together, as FloorGroupTree does both; opening the file
        // is outside the timing on either side.
        oursTree = TimeMs([&] {
            const GroupForest forest = ArrangeGroups(store.ReadGroups());
            placed += forest.underRoot.size() + forest.children.size();
        }, repeats);
        doc.CloseDatabase(FALSE);
    }
    {
        sqlite3* db = nullptr;
        check(sqlite3_open_v2(groupsPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db, "open");
        size_t placed = 0;
        floorTree = TimeMs([&] { placed += FloorGroupTree(db); }, repeats);
        sqlite3_close(db);
    }
    Report("group tree of 10000 groups", oursTree, floorTree);
    return 0;
}
