#pragma once
// The [Group] table of the open catalogue, through the document's group
// record set: reading the groups, finding one by name, and the edits of
// the group tree, each one transaction (a failure leaves the table as it
// was, and the set is read again).
//
// Names are found by the engine's comparison, which ignores case, so no two
// groups may have names that differ only in case. Every call leaves the
// set's filter empty and throws CDaoException on a database error.

#include "data/group_tree.h"
#include "platform/core/wintypes.h"

#include <QString>
#include <vector>

class CGroupSet;
class CLumarionDoc;

class CGroupStore {
public:
    explicit CGroupStore(CLumarionDoc& doc) : m_doc(doc) {}

    // Every group, in [GID] order.
    std::vector<GroupRow> ReadGroups();

    // The [GID] of the group of this name (case ignored); -1 when none.
    long long FindGroupID(const QString& strName);
    // The [GID] of the first group, in the set's order, whose name is
    // exactly this one; -1 when none.
    long long FindGroupIDExact(const QString& strName);
    bool GroupExists(const QString& strName) { return FindGroupID(strName) >= 0; }

    // A new group under nParentID (0: at the top); its [GID].
    long long AddGroup(const QString& strName, long long nParentID);
    // The group goes; its sub-groups take its parent. FALSE (nothing
    // changed) when no group has the name.
    BOOL DeleteGroup(const QString& strName);
    // FALSE when no group has the old name.
    BOOL RenameGroup(const QString& strOld, const QString& strNew);
    // The group moves under nParentID. FALSE when no group has the name.
    BOOL MoveGroup(const QString& strName, long long nParentID);

private:
    // The set filtered to the group of that name, read again.
    void FilterByName(const QString& strName);
    void ClearFilter();
    // Runs the edit as one transaction; a failure leaves the set unfiltered.
    template <class Work>
    auto Write(Work work);
    // Changes the row of the group of that name; FALSE when there is none.
    template <class Change>
    BOOL EditGroup(const QString& strName, Change change);

    CLumarionDoc& m_doc;
};
