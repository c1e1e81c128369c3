#include "platform/dao/keyset_sort.h"

#include "platform/dao/jet_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <sqlite3.h>
#include <string>
#include <utility>

namespace dao_detail {
namespace {

// One field of one row, made cheap to compare: texts are stored case-folded
// (so bytes compare in the collation's order) with their first eight bytes
// as a number; stored dates ("YYYY-MM-DD HH:MM:SS") also as one number.
struct Cell {
    enum Rank : std::uint8_t { Null, Integer, Real, Text, Date, Blob };
    Rank rank = Null;
    std::uint32_t len = 0; // bytes in the arena (text, date, blob)
    std::uint64_t off = 0; // where they start
    union {
        long long i;
        double d;
        std::uint64_t prefix; // Text: first 8 folded bytes, big-endian; Date: YYYYMMDDhhmmss
    } v{};
};

// SQLite orders Null, then numbers, then text, then binaries.
int ClassOf(Cell::Rank r)
{
    switch (r) {
    case Cell::Null: return 0;
    case Cell::Integer:
    case Cell::Real: return 1;
    case Cell::Text:
    case Cell::Date: return 2;
    case Cell::Blob: return 3;
    }
    return 0;
}

int CompareNumbers(const Cell& a, const Cell& b)
{
    if (a.rank == Cell::Integer && b.rank == Cell::Integer)
        return a.v.i < b.v.i ? -1 : (a.v.i > b.v.i ? 1 : 0);
    const double x = a.rank == Cell::Integer ? double(a.v.i) : a.v.d;
    const double y = b.rank == Cell::Integer ? double(b.v.i) : b.v.d;
    return x < y ? -1 : (x > y ? 1 : 0);
}

int CompareBytes(const char* base, const Cell& a, const Cell& b, std::size_t skip)
{
    const std::size_t n = std::min(a.len, b.len);
    if (n > skip) {
        const int r = std::memcmp(base + a.off + skip, base + b.off + skip, n - skip);
        if (r != 0)
            return r;
    }
    return a.len < b.len ? -1 : (a.len > b.len ? 1 : 0);
}

std::uint64_t BigEndianPrefix(const char* p, std::size_t n)
{
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < 8; ++k)
        v = (v << 8) | (k < n ? static_cast<unsigned char>(p[k]) : 0u);
    return v;
}

// "YYYY-MM-DD HH:MM:SS" as the number YYYYMMDDhhmmss, or false.
bool PackDate(const unsigned char* s, int n, std::uint64_t& out)
{
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    if (n != 19)
        return false;
    std::uint64_t v = 0;
    for (int k = 0; k < 19; ++k) {
        if (kShape[k] == 'd') {
            if (s[k] < '0' || s[k] > '9')
                return false;
            v = v * 10 + (s[k] - '0');
        } else if (s[k] != static_cast<unsigned char>(kShape[k])) {
            return false;
        }
    }
    out = v;
    return true;
}

// A number's order as an unsigned number (non-strictly: close values may
// share it; the full compare settles those).
std::uint64_t OrderedBits(double d)
{
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return (u & 0x8000000000000000ULL) ? ~u : (u | 0x8000000000000000ULL);
}

// The first field of a row as one number that never orders two rows against
// the full compare: class in the top three bits, then as much of the value
// as fits. `datesOnly`: every text of the field is a stored date.
std::uint64_t PrimaryKey(const Cell& c, bool datesOnly, std::uint64_t textPrefix)
{
    constexpr int kShift = 61;
    switch (c.rank) {
    case Cell::Null:
        return 0;
    case Cell::Integer:
        return (1ULL << kShift) | (OrderedBits(double(c.v.i)) >> 3);
    case Cell::Real:
        return (1ULL << kShift) | (OrderedBits(c.v.d) >> 3);
    case Cell::Date:
        if (datesOnly)
            return (2ULL << kShift) | c.v.prefix;
        return (2ULL << kShift) | (textPrefix >> 3);
    case Cell::Text:
        return (2ULL << kShift) | (c.v.prefix >> 3);
    case Cell::Blob:
        return 3ULL << kShift;
    }
    return 0;
}

} // namespace

int ReadSortedKeys(sqlite3_stmt* stmt, const std::vector<jet::SortTerm>& terms, std::vector<long long>& keys)
{
    const std::size_t width = terms.size();
    std::vector<long long> rowKeys;
    std::vector<Cell> cells;
    std::string arena;
    rowKeys.reserve(keys.capacity());
    cells.reserve(keys.capacity() * width);

    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rowKeys.push_back(sqlite3_column_int64(stmt, 0));
        for (std::size_t c = 0; c < width; ++c) {
            const int col = int(c + 1);
            Cell cell;
            switch (sqlite3_column_type(stmt, col)) {
            case SQLITE_INTEGER:
                cell.rank = Cell::Integer;
                cell.v.i = sqlite3_column_int64(stmt, col);
                break;
            case SQLITE_FLOAT:
                cell.rank = Cell::Real;
                cell.v.d = sqlite3_column_double(stmt, col);
                break;
            case SQLITE_TEXT: {
                const unsigned char* p = sqlite3_column_text(stmt, col);
                const int n = sqlite3_column_bytes(stmt, col);
                cell.off = arena.size();
                jet::text::AppendFoldedUtf8(p, std::size_t(n), arena);
                cell.len = std::uint32_t(arena.size() - cell.off);
                if (PackDate(p, n, cell.v.prefix)) {
                    cell.rank = Cell::Date;
                } else {
                    cell.rank = Cell::Text;
                    cell.v.prefix = BigEndianPrefix(arena.data() + cell.off, cell.len);
                }
                break;
            }
            case SQLITE_BLOB: {
                const void* p = sqlite3_column_blob(stmt, col);
                const int n = sqlite3_column_bytes(stmt, col);
                cell.rank = Cell::Blob;
                cell.off = arena.size();
                cell.len = std::uint32_t(n);
                if (n > 0)
                    arena.append(static_cast<const char*>(p), std::size_t(n));
                break;
            }
            default:
                break;
            }
            cells.push_back(cell);
        }
    }
    if (rc != SQLITE_DONE)
        return rc;

    const char* base = arena.data();
    auto compareCells = [base](const Cell& a, const Cell& b) -> int {
        const int ca = ClassOf(a.rank), cb = ClassOf(b.rank);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        switch (a.rank) {
        case Cell::Null:
            return 0;
        case Cell::Integer:
        case Cell::Real:
            return CompareNumbers(a, b);
        case Cell::Text:
        case Cell::Date:
            if (a.rank == b.rank) {
                if (a.v.prefix != b.v.prefix)
                    return a.v.prefix < b.v.prefix ? -1 : 1;
                // Equal dates are equal texts; equal text prefixes go on
                // after the eighth byte.
                return a.rank == Cell::Date ? 0 : CompareBytes(base, a, b, 8);
            }
            return CompareBytes(base, a, b, 0);
        case Cell::Blob:
            return CompareBytes(base, a, b, 0);
        }
        return 0;
    };

    auto fullLess = [&](std::uint32_t x, std::uint32_t y) {
        const Cell* a = &cells[std::size_t(x) * width];
        const Cell* b = &cells[std::size_t(y) * width];
        for (std::size_t c = 0; c < width; ++c) {
            const int r = compareCells(a[c], b[c]);
            if (r != 0)
                return terms[c].descending ? r > 0 : r < 0;
        }
        return rowKeys[x] < rowKeys[y];
    };

    // First by one number per row made from the first field (compact, so
    // the sort stays in the cache), then each run of equal numbers by every
    // field. The number never contradicts the full order, so the result is
    // the full order.
    const std::size_t count = rowKeys.size();
    bool datesOnly = true;
    for (std::size_t r = 0; r < count && datesOnly; ++r) {
        const Cell::Rank rank = cells[r * width].rank;
        datesOnly = rank == Cell::Date || rank == Cell::Null;
    }
    const std::uint64_t flip = terms.front().descending ? ~0ULL : 0ULL;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> primary(count);
    for (std::size_t r = 0; r < count; ++r) {
        const Cell& c = cells[r * width];
        const std::uint64_t textPrefix =
            c.rank == Cell::Date ? BigEndianPrefix(base + c.off, c.len) : 0;
        primary[r] = {PrimaryKey(c, datesOnly, textPrefix) ^ flip, std::uint32_t(r)};
    }
    std::sort(primary.begin(), primary.end());

    std::vector<std::uint32_t> order(count);
    for (std::size_t r = 0; r < count; ++r)
        order[r] = primary[r].second;
    for (std::size_t begin = 0; begin < count;) {
        std::size_t end = begin + 1;
        while (end < count && primary[end].first == primary[begin].first)
            ++end;
        if (end - begin > 1)
            std::sort(order.begin() + std::ptrdiff_t(begin), order.begin() + std::ptrdiff_t(end), fullLess);
        begin = end;
    }

    keys.clear();
    keys.reserve(order.size());
    for (std::uint32_t i : order)
        keys.push_back(rowKeys[i]);
    return rc;
}

} // namespace dao_detail
