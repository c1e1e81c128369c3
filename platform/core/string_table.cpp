/*
 * Holds a view of the caller's table, not a copy, and finds texts by binary search.
 */
#include "platform/core/string_table.h"

#include <algorithm>

namespace {

std::span<const StringRes>& table()
{
    static std::span<const StringRes> t;
    return t;
}

} // namespace

void SetStringTable(std::span<const StringRes> t)
{
    table() = t;
}

QString LoadResString(UINT nID)
{
    const std::span<const StringRes> t = table();
    const auto it = std::lower_bound(t.begin(), t.end(), nID,
                                     [](const StringRes& e, UINT id) { return e.id < id; });
    // For a missing id the search stops at the next higher one: with 10 and 20, 15 lands on 20.
    if (it == t.end() || it->id != nID)
        return {};
    return QString::fromUtf8(it->text);
}
