#include "data/group_tree.h"

#include "data/filter_text.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr size_t kUnderRoot = size_t(-1);
constexpr size_t kBesideRoot = size_t(-2);

} // namespace

GroupForest ArrangeGroups(std::vector<GroupRow> rows)
{
    std::sort(rows.begin(), rows.end(), [](const GroupRow& a, const GroupRow& b) { return a.nGID < b.nGID; });
    const size_t n = rows.size();
    std::unordered_map<long long, size_t> indexOf;
    indexOf.reserve(n);
    for (size_t i = 0; i < n; ++i)
        indexOf.emplace(rows[i].nGID, i);

    // Where each group is shown: under another group (its index), under
    // the root, or beside it. Each walk goes up from a group until it meets
    // a group already placed, the top, a missing parent or its own path
    // (a cycle); every group on the path is then placed, so each group is
    // walked over once.
    enum : char { Unplaced, OnPath, Placed };
    std::vector<char> state(n, Unplaced);
    std::vector<size_t> shownUnder(n, kUnderRoot);
    std::vector<size_t> path;
    for (size_t start = 0; start < n; ++start) {
        path.clear();
        size_t j = start;
        for (;;) {
            if (state[j] == Placed)
                break;
            if (state[j] == OnPath) {
                // A cycle from j to the end of the path: its group with the
                // lowest id (rows are in id order) stands beside the root.
                const auto first = std::find(path.begin(), path.end(), j);
                shownUnder[*std::min_element(first, path.end())] = kBesideRoot;
                break;
            }
            state[j] = OnPath;
            path.push_back(j);
            const long long nParent = rows[j].nParentID;
            if (nParent == 0) {
                shownUnder[j] = kUnderRoot;
                break;
            }
            const auto it = indexOf.find(nParent);
            if (it == indexOf.end()) {
                shownUnder[j] = kBesideRoot;
                break;
            }
            shownUnder[j] = it->second;
            j = it->second;
        }
        for (size_t k : path)
            state[k] = Placed;
    }

    GroupForest forest;
    forest.children.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (shownUnder[i] == kUnderRoot)
            forest.underRoot.push_back(i);
        else if (shownUnder[i] == kBesideRoot)
            forest.besideRoot.push_back(i);
        else
            forest.children[shownUnder[i]].push_back(i);
    }
    forest.rows = std::move(rows);
    return forest;
}

QString GroupNameFilter(const QString& strName)
{
    return QStringLiteral("[GroupName] = ") + QuotedLiteral(strName);
}

QString BuildGroupFilter(const QStringList& names)
{
    if (names.isEmpty())
        return {};
    QString filter = QStringLiteral("(");
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            filter += QStringLiteral(" OR ");
        filter += QLatin1Char(' ') + GroupNameFilter(names[i]);
    }
    return filter + QLatin1Char(')');
}
