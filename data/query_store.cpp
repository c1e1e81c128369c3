/*
 * Reads and writes saved searches through record sets that belong to the document, so each call
 * moves their cursors and may change their filter. Saving takes an id from the counter, adds the
 * name row and then the condition rows; loading filters the condition rows to one id and checks
 * them before handing them out. The writes to a query run inside WriteAtomically, while
 * SetAutoSave edits the profile row directly.
 */
#include "data/query_store.h"

#include "data/atomic_write.h"
#include "data/field_items.h"
#include "data/field_labels.h"
#include "data/held_ids.h"
#include "data/lumarion_doc.h"

#include <algorithm>
#include <limits>

long CQueryStore::FirstFreeQueryID(long nFrom)
{
    // 0 stands for no query at all.
    nFrom = std::max(nFrom, 1L);
    CDaoDatabase* pDatabase = m_doc.m_pDatabase.get();
    // Rows left behind by a query that is gone would join a new query of
    // their id.
    return IdAfter(std::max(LargestHeldID<CQuerySet>(pDatabase, "ID", &CQuerySet::m_ID, nFrom),
                            LargestHeldID<CQueryItemSet>(pDatabase, "QueryID", &CQueryItemSet::m_QueryID, nFrom)));
}

// Writes nothing, so the id is not reserved: another call gives the same one until a query is
// saved.
long CQueryStore::PeekNextQueryID()
{
    CQueryIDSet& set = m_doc.m_queryIDSet;
    set.Requery();
    return set.IsEOF() ? -1 : FirstFreeQueryID(set.m_ID);
}

long CQueryStore::GetNextQueryID()
{
    CQueryIDSet& set = m_doc.m_queryIDSet;
    set.Requery();
    if (set.IsEOF())
        return -1;
    const long nID = FirstFreeQueryID(set.m_ID);
    // Leaves before Edit, so the counter row stays as it was when no id is left.
    if (nID < 0)
        return -1;
    // Edit has to come before the member is changed, since Update stores what was changed after
    // it.
    set.Edit();
    // At the largest long the counter stays put, because adding one would overflow.
    set.m_ID = nID == std::numeric_limits<long>::max() ? nID : nID + 1;
    set.Update();
    return nID;
}

std::vector<SavedQueryName> CQueryStore::ListQueries()
{
    CQuerySet& set = m_doc.m_querySet;
    set.Requery();
    std::vector<SavedQueryName> names;
    for (; !set.IsEOF(); set.MoveNext())
        names.push_back({set.m_ID, set.m_QueryName});
    return names;
}

// Reads the whole list again through ListQueries, which leaves m_querySet at its end; a caller
// must not count on its current row afterwards.
std::optional<QString> CQueryStore::FindQueryName(long nID)
{
    for (const SavedQueryName& query : ListQueries()) {
        if (query.nID == nID)
            return query.strName;
    }
    return std::nullopt;
}

// The filter and sort are only strings until Requery applies them. They stay on the shared set, so
// later users of it see this query's rows alone until they set their own.
void CQueryStore::FilterItems(long nID)
{
    CQueryItemSet& set = m_doc.m_queryItemSet;
    set.m_strFilter = QStringLiteral("[QueryID] = ") + QString::number(nID);
    set.m_strSort = QStringLiteral("[ItemSeq]");
    set.Requery();
}

// Works in two passes: the check needs to know which row is last, and that is known only once all
// rows are read.
LoadedQuery CQueryStore::LoadQuery(long nID)
{
    FilterItems(nID);
    struct StoredRow {
        long nItemNo;
        ConditionRow row;
    };
    std::vector<StoredRow> stored;
    CQueryItemSet& set = m_doc.m_queryItemSet;
    for (; !set.IsEOF(); set.MoveNext()) {
        ConditionRow row;
        // Only a field item's id may go into the 16 bits that hold it.
        if (IsFieldItem(set.m_ItemNo)) {
            const ConditionType nType = GetConditionType(set.m_ItemNo);
            // The case flag is kept for text conditions only; a stored IsCaps on any other type is
            // dropped.
            row.dwItemData = MakeConditionItemData(set.m_ItemNo, nType == CONDITION_TEXT && set.m_IsCaps);
            row.nImage = nType;
            row.strLabel = FieldItemLabel(m_doc, set.m_ItemNo);
        }
        row.strOperation = set.m_Operation;
        row.strValue = set.m_Value;
        row.strConjunction = set.m_Condition;
        // A row with an unknown field is stored too, with its item data unset, so that the second
        // pass can count it.
        stored.push_back({set.m_ItemNo, std::move(row)});
    }

    LoadedQuery loaded;
    for (size_t i = 0; i < stored.size(); ++i) {
        // Last means last as stored, not last among the rows kept.
        const bool bLast = i + 1 == stored.size();
        // The field test comes first, so CheckConditionRow never sees a row whose item data was
        // not filled in.
        if (!IsFieldItem(stored[i].nItemNo) || CheckConditionRow(stored[i].row, bLast) != ConditionProblem::None) {
            ++loaded.nSkipped;
            continue;
        }
        loaded.rows.push_back(std::move(stored[i].row));
    }
    // A row left out at the end leaves the row before it last.
    if (!loaded.rows.empty())
        loaded.rows.back().strConjunction.clear();
    return loaded;
}

// Opens no transaction of its own; the callers run it inside WriteAtomically.
void CQueryStore::AddItems(long nID, const ConditionList& rows)
{
    CQueryItemSet& set = m_doc.m_queryItemSet;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ConditionRow& row = rows[i];
        set.AddNew();
        set.m_QueryID = nID;
        // Three rows get 0, 1 and 2, the order FilterItems sorts by.
        set.m_ItemSeq = long(i);
        set.m_ItemNo = row.ItemID();
        set.m_Operation = row.strOperation;
        set.m_Value = row.strValue;
        set.m_Condition = row.strConjunction;
        set.m_IsCaps = row.IsCaseSensitive() ? TRUE : FALSE;
        set.Update();
    }
}

void CQueryStore::DeleteItems(long nID)
{
    FilterItems(nID);
    CQueryItemSet& set = m_doc.m_queryItemSet;
    while (!set.IsEOF()) {
        set.Delete();
        // A deleted record stays current until the cursor moves, so without this step the loop
        // would try to delete it again.
        set.MoveNext();
    }
}

std::vector<CDaoRecordset*> CQueryStore::Sets()
{
    return {&m_doc.m_querySet, &m_doc.m_queryItemSet, &m_doc.m_queryIDSet};
}

long CQueryStore::SaveNewQuery(const QString& strName, const ConditionList& rows)
{
    return WriteAtomically(m_doc, Sets(), [&] {
        const long nID = GetNextQueryID();
        // Both returns of the lambda must be of type long for its result type to be deduced, hence
        // -1L.
        if (nID < 0)
            return -1L;
        CQuerySet& set = m_doc.m_querySet;
        set.AddNew();
        set.m_ID = nID;
        set.m_QueryName = strName;
        set.m_CreatedDate = COleDateTime::GetCurrentTime();
        set.Update();
        set.Requery();
        // Puts the item set on the new id before rows are added, as DeleteItems does for
        // RewriteQuery.
        FilterItems(nID);
        AddItems(nID, rows);
        return nID;
    });
}

void CQueryStore::RewriteQuery(long nID, const ConditionList& rows)
{
    // Deleting and adding share one transaction, so a failure while adding brings the old rows
    // back.
    WriteAtomically(m_doc, Sets(), [&] {
        DeleteItems(nID);
        AddItems(nID, rows);
    });
}

void CQueryStore::DeleteQuery(long nID)
{
    WriteAtomically(m_doc, Sets(), [&] {
        DeleteItems(nID);
        CQuerySet& set = m_doc.m_querySet;
        set.Requery();
        for (; !set.IsEOF(); set.MoveNext()) {
            if (set.m_ID == nID) {
                set.Delete();
                // Stops on the deleted record without moving on; the Requery below takes the set
                // off it.
                break;
            }
        }
        set.Requery();
    });
}

void CQueryStore::SetAutoSave(bool bAutoSave)
{
    CProfileSet& set = m_doc.m_profileSet;
    set.Requery();
    // Without a profile row neither the table nor the document's copy changes.
    if (set.IsEOF())
        return;
    set.Edit();
    set.m_IsQueryAutoSave = bAutoSave ? TRUE : FALSE;
    set.Update();
    // Set after Update, so the copy keeps its old value if the write throws.
    m_doc.m_bQueryAutoSave = bAutoSave ? 1 : 0;
}
