/*
 * Reads and edits the group tree through record sets. ReadGroups opens a set of its own, while
 * lookups and edits share the document's group set: they filter it by name, work on the row it
 * then stands on, clear the filter and read it again. Edits hand their work to Write as a lambda;
 * when one throws, Write clears the filter and passes the exception on to the caller.
 */
#include "data/group_store.h"

#include "data/atomic_write.h"
#include "data/lumarion_doc.h"

std::vector<GroupRow> CGroupStore::ReadGroups()
{
    // One pass over the table: a tree of many groups is read as fast as the
    // engine scans it.
    CGroupSet set(m_doc.m_pDatabase.get());
    set.m_strSort = QStringLiteral("[GID]");
    set.Open(dbOpenForwardOnly);
    std::vector<GroupRow> rows;
    for (; !set.IsEOF(); set.MoveNext())
        rows.push_back({set.m_GID, set.m_GroupName, set.m_ParentID});
    return rows;
}

void CGroupStore::FilterByName(const QString& strName)
{
    CGroupSet& set = m_doc.m_groupSet;
    set.m_strFilter = GroupNameFilter(strName);
    set.Requery();
}

void CGroupStore::ClearFilter()
{
    CGroupSet& set = m_doc.m_groupSet;
    set.m_strFilter.clear();
    set.Requery();
}

template <class Work>
auto CGroupStore::Write(Work work)
{
    try {
        return WriteAtomically(m_doc, {}, work);
    } catch (const CDaoException&) {
        // The set shows the whole table again, as after every call.
        m_doc.m_groupSet.m_strFilter.clear();
        RequerySetsQuietly({&m_doc.m_groupSet});
        throw;
    }
}

long long CGroupStore::FindGroupID(const QString& strName)
{
    FilterByName(strName);
    // The id is copied before ClearFilter, because the requery there loads another row into the
    // set's members.
    const long long nGID = m_doc.m_groupSet.IsEOF() ? -1 : m_doc.m_groupSet.m_GID;
    ClearFilter();
    return nGID;
}

long long CGroupStore::FindGroupIDExact(const QString& strName)
{
    FilterByName(strName);
    long long nGID = -1;
    for (CGroupSet& set = m_doc.m_groupSet; !set.IsEOF(); set.MoveNext()) {
        // The engine matched without regard to case, so a filter for Photos may also stop at
        // photos; this comparison tells them apart.
        if (set.m_GroupName == strName) {
            nGID = set.m_GID;
            break;
        }
    }
    ClearFilter();
    return nGID;
}

long long CGroupStore::AddGroup(const QString& strName, long long nParentID)
{
    return Write([&] {
        CGroupSet& set = m_doc.m_groupSet;
        set.AddNew();
        set.m_GroupName = strName;
        set.m_ParentID = long(nParentID);
        set.Update();
        // The counter gave the id: the newest row of that name has it.
        set.m_strFilter = GroupNameFilter(strName);
        // Descending order puts the highest id first: if rows 4 and 9 share the name, 9 is
        // returned.
        set.m_strSort = QStringLiteral("[GID] DESC");
        set.Requery();
        const long long nGID = set.IsEOF() ? -1 : set.m_GID;
        set.m_strFilter.clear();
        set.m_strSort = QStringLiteral("[GID]");
        set.Requery();
        return nGID;
    });
}

BOOL CGroupStore::DeleteGroup(const QString& strName)
{
    return Write([&] {
        CGroupSet& set = m_doc.m_groupSet;
        FilterByName(strName);
        if (set.IsEOF()) {
            ClearFilter();
            return FALSE;
        }
        // Both ids are kept before the row goes, since the requery below overwrites the members.
        // Deleting group 5 under group 2 gives the rows with ParentID 5 the parent 2.
        const long nParentID = set.m_ParentID;
        const long nGID = set.m_GID;
        set.Delete();
        // Its sub-groups move up to its parent.
        set.m_strFilter = QStringLiteral("[ParentID] = ") + QString::number(nGID);
        set.Requery();
        for (; !set.IsEOF(); set.MoveNext()) {
            set.Edit();
            set.m_ParentID = nParentID;
            set.Update();
        }
        ClearFilter();
        return TRUE;
    });
}

template <class Change>
BOOL CGroupStore::EditGroup(const QString& strName, Change change)
{
    return Write([&] {
        CGroupSet& set = m_doc.m_groupSet;
        FilterByName(strName);
        const BOOL bFound = !set.IsEOF();
        if (bFound) {
            set.Edit();
            // The callback only sets members: Edit has opened the row for it, and Update stores
            // what it set.
            change(set);
            set.Update();
        }
        ClearFilter();
        return bFound;
    });
}

BOOL CGroupStore::RenameGroup(const QString& strOld, const QString& strNew)
{
    return EditGroup(strOld, [&](CGroupSet& set) { set.m_GroupName = strNew; });
}

BOOL CGroupStore::MoveGroup(const QString& strName, long long nParentID)
{
    return EditGroup(strName, [&](CGroupSet& set) { set.m_ParentID = long(nParentID); });
}
