// How fast the filter reader turns long filters into SQL and how fast they
// then run, against SQLite's C API preparing (and running) the equivalent
// SQL written by hand (the floor). Translation must stay linear in the
// length of the filter: the ratio has to stay flat as the terms double.
//
//   filter_bench [max_terms=80000] [repeats=3]
//
// Cases, each at a size doubling up to max_terms (group filters from
// 10 000 terms, search conditions from 2 500):
//   translate_group_or_N  the group filter of a group with N groups below
//                         it ("( [GroupName] = 'g1' OR  [GroupName] = ...)"):
//                         translation alone against preparing the
//                         hand-written "GroupName IN (?, ?, ...)"
//   query_group_or_N      the same filter translated, prepared and run on
//                         a table of N rows, against the hand-written
//                         statement prepared, bound and run
//   translate_mixed_N     N search conditions "([Width] >= i And [Title]
//                         Like '*ti*')" joined by Or: translation alone
//                         against preparing the hand-written equivalent
//   query_mixed_N         the same, translated, prepared and run
// (SQLite's own prepare grows with the square of the number of bound
// values outside an IN list, so the search conditions stop at max_terms/8.)
// Prints one line per case: "case: ours_ms floor_ms ratio".

#include "platform/dao/jet_sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

void Check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The fastest of a few runs, in milliseconds.
double Best(int repeats, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

void Report(const std::string& name, double ours, double floor)
{
    std::printf("%s: %.2f %.2f %.2f\n", name.c_str(), ours, floor, floor > 0 ? ours / floor : 0.0);
    std::fflush(stdout);
}

// Rows 0..n-1: group "g<i>", width i, title "t<i>".
void Populate(sqlite3* db, int n)
{
    Check(sqlite3_exec(db,
                       "DROP TABLE IF EXISTS Main;"
                       "CREATE TABLE Main (ID INTEGER PRIMARY KEY, Title VARCHAR(255) COLLATE NOCASE,"
                       " GroupName VARCHAR(255) COLLATE NOCASE, Width INTEGER);"
                       "BEGIN",
                       nullptr, nullptr, nullptr),
          db, "create");
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO Main VALUES (?, ?, ?, ?)", -1, &st, nullptr), db, "insert");
    for (int i = 0; i < n; ++i) {
        const std::string title = "t" + std::to_string(i);
        const std::string group = "g" + std::to_string(i);
        sqlite3_reset(st);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, group.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, i);
        Check(sqlite3_step(st), db, "insert");
    }
    sqlite3_finalize(st);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

// Prepares, binds and (when run) steps through the rows; the row count.
int Execute(sqlite3* db, const std::string& sql, const std::vector<jet::SqlValue>& params, bool run)
{
    Statement s;
    Check(sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &s.st, nullptr), db, "prepare");
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = int(i) + 1;
        const jet::SqlValue& v = params[i];
        if (const auto* n = std::get_if<long long>(&v)) {
            sqlite3_bind_int64(s.st, index, *n);
        } else if (const auto* d = std::get_if<double>(&v)) {
            sqlite3_bind_double(s.st, index, *d);
        } else if (const auto* t = std::get_if<QString>(&v)) {
            const QByteArray text = t->toUtf8();
            sqlite3_bind_text(s.st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(s.st, index);
        }
    }
    int rows = 0;
    if (run) {
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
            ++rows;
        Check(rc, db, "step");
    }
    return rows;
}

jet::ColumnResolver Columns()
{
    return [](const QString& name) -> QString {
        for (const char* c : {"ID", "Title", "GroupName", "Width"}) {
            if (name.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                return QLatin1String(c);
        }
        return {};
    };
}

// One case at n terms: the filter text, and the hand-written SQL with its
// values.
struct Shape {
    QString filter;
    std::string sql;
    std::vector<jet::SqlValue> params;
};

Shape GroupOr(int n)
{
    Shape s;
    s.filter = QStringLiteral("(");
    s.sql = "SELECT ID FROM Main WHERE GroupName IN (";
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("g%1").arg(i);
        s.filter += (i ? QStringLiteral(" OR  [GroupName] = '") : QStringLiteral(" [GroupName] = '")) + name + u'\'';
        s.sql += i ? ", ?" : "?";
        s.params.emplace_back(name);
    }
    s.filter += u')';
    s.sql += ")";
    return s;
}

// Written by hand as SQLite needs it: groups of 50 in parentheses, so that
// the expression stays within the engine's depth limit.
Shape Mixed(int n)
{
    Shape s;
    s.sql = "SELECT ID FROM Main WHERE (";
    for (int i = 0; i < n; ++i) {
        if (i)
            s.filter += QStringLiteral(" Or ");
        s.filter += QStringLiteral("([Width] >= %1 And [Title] Like '*t%1*')").arg(n - 1 - i);
        if (i && i % 50 == 0)
            s.sql += ") OR (";
        else if (i)
            s.sql += " OR ";
        s.sql += "(Width >= ? AND Title LIKE ?)";
        s.params.emplace_back((long long)(n - 1 - i));
        s.params.emplace_back(QStringLiteral("%t%1%").arg(n - 1 - i));
    }
    s.sql += ")";
    return s;
}

void RunCase(const char* name, const Shape& shape, int n, int repeats, sqlite3* ours, sqlite3* floor)
{
    const jet::ColumnResolver columns = Columns();
    const double translate = Best(repeats, [&] { jet::TranslateFilter(shape.filter, columns); });
    const double prepare = Best(repeats, [&] { Execute(floor, shape.sql, shape.params, false); });
    Report(std::string("translate_") + name + "_" + std::to_string(n), translate, prepare);

    int ourRows = 0, floorRows = 0;
    const double query = Best(repeats, [&] {
        const jet::TranslatedSql t = jet::TranslateFilter(shape.filter, columns);
        ourRows = Execute(ours, "SELECT ID FROM Main WHERE " + t.sql, t.params, true);
    });
    const double floorQuery = Best(repeats, [&] { floorRows = Execute(floor, shape.sql, shape.params, true); });
    if (ourRows != floorRows) {
        std::fprintf(stderr, "%s_%d: %d rows against %d\n", name, n, ourRows, floorRows);
        std::exit(1);
    }
    Report(std::string("query_") + name + "_" + std::to_string(n), query, floorQuery);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int maxTerms = argc > 1 ? std::atoi(argv[1]) : 80000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;

    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("filter.db")).toUtf8();
    sqlite3* floor = nullptr;
    sqlite3* ours = nullptr;
    Check(sqlite3_open(path.constData(), &floor), floor, "open");
    Check(sqlite3_open(path.constData(), &ours), ours, "open");
    jet::RegisterFunctions(ours); // the floor keeps SQLite's own NOCASE and LIKE

    for (int n = 10000; n <= maxTerms; n *= 2) {
        Populate(floor, n);
        RunCase("group_or", GroupOr(n), n, repeats, ours, floor);
    }
    for (int n = 2500; n <= maxTerms / 8; n *= 2) {
        Populate(floor, n);
        RunCase("mixed", Mixed(n), n, repeats, ours, floor);
    }
    sqlite3_close(ours);
    sqlite3_close(floor);
    return 0;
}
