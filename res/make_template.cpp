// Build step: runs the catalogue schema script into a fresh SQLite file.
//
//   make_template <schema.sql> <output.mdb> [schema-level]
//
// Without a level it writes the template of new catalogues. With level 0 or
// 1 it writes a test fixture of an older catalogue: the lines of the script
// marked "level>=N" for a higher N are left out and Version.Third is set to
// the level.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool keepLine(const std::string& line, int level)
{
    const std::string marker = "-- level>=";
    auto at = line.find(marker);
    if (at == std::string::npos)
        return true;
    return level >= std::atoi(line.c_str() + at + marker.size());
}

int fail(sqlite3* db, const char* what)
{
    std::fprintf(stderr, "make_template: %s: %s\n", what, db ? sqlite3_errmsg(db) : "");
    sqlite3_close(db);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_template <schema.sql> <output.mdb> [level]\n");
        return 2;
    }
    const int level = argc > 3 ? std::atoi(argv[3]) : 2;

    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make_template: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream script;
    for (std::string line; std::getline(in, line);) {
        if (keepLine(line, level))
            script << line << '\n';
    }
    if (level != 2)
        script << "UPDATE \"Version\" SET \"Third\" = " << level << ";\n";

    const std::string out = argv[2];
    const std::string tmp = out + ".tmp";
    std::remove(tmp.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail(db, "open");
    char* err = nullptr;
    if (sqlite3_exec(db, script.str().c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "make_template: %s\n", err ? err : "schema failed");
        sqlite3_free(err);
        sqlite3_close(db);
        std::remove(tmp.c_str());
        return 1;
    }
    if (sqlite3_exec(db, "VACUUM;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(db, "vacuum");
    if (sqlite3_close(db) != SQLITE_OK)
        return fail(nullptr, "close");
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::perror("make_template: rename");
        return 1;
    }
    return 0;
}
