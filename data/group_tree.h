#pragma once
// The shape of the group tree as the [Group] rows give it, and the filters
// that name groups.
//
// Each group hangs under its parent ([ParentID], 0 for the top). Rows from
// a damaged file may name a parent that does not exist, or form a cycle
// (a group under itself, or two groups under each other); such a group is
// never lost: a group whose parent is missing stands at the top level
// beside the root, and a cycle is broken at its group with the lowest id,
// which stands there too. Everything else keeps its place, however the
// groups were moved. Siblings are in [GID] order, the order of creation.
// Ids are whole 64-bit keys. The work is linear in the number of groups.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

struct GroupRow {
    long long nGID = 0;
    QString strName;
    long long nParentID = 0;
};

struct GroupForest {
    std::vector<GroupRow> rows;                 // in GID order
    std::vector<std::vector<size_t>> children;  // per row: its sub-groups, in GID order
    std::vector<size_t> underRoot;              // the top groups, under the root item
    std::vector<size_t> besideRoot;             // stranded groups, beside the root item
};

// The tree of the rows (in any order).
GroupForest ArrangeGroups(std::vector<GroupRow> rows);

// "[GroupName] = 'name'": finds the group's row.
QString GroupNameFilter(const QString& strName);

// The record filter of a group and its sub-groups, their names in
// depth-first order: "( [GroupName] = 'a' OR  [GroupName] = 'b')".
// "" for no names.
QString BuildGroupFilter(const QStringList& names);
