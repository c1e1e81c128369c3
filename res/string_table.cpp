/*
 * Finds a text by binary search in a table whose order is checked at compile time; an unknown id
 * yields a null QString.
 */
#include "res/strings.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    UINT id;
    const char* text; // UTF-8, exactly as the program shows it
};

// Sorted by id.
constexpr Entry kStrings[] = {
    {57344, "Lumarion"},
    {61603, "ﾃﾞｰﾀﾍﾞｰｽﾌｧｲﾙ \"%s\" が見つかりません"},
    {61678, "Lumarionが認識できないﾌｫｰﾏｯﾄです。"},
    {65022, "静止画"},
    {65023, "音声"},
    {65024, "動画"},
    {65025, "実行ﾌｧｲﾙ"},
    {65026, "すべてのﾌｧｲﾙ形式"},
};

static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

} // namespace

QString LoadResString(UINT nID)
{
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), nID,
                               [](const Entry& e, UINT id) { return e.id < id; });
    // lower_bound stops at the first id not below nID: 61604 lands on 61678, so equality must be
    // tested too.
    if (it == std::end(kStrings) || it->id != nID)
        return {};
    return QString::fromUtf8(it->text);
}
