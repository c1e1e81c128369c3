/*
 * Reads and writes bookmarks through one shared recordset, whose current row and filter are state
 * that the functions must leave in order: HasRows judges by the current position, so a set left
 * past its end would look empty. Small guard objects see to this on return and on an exception
 * alike. Functions that renumber [Sequence] create CRequeryOnExit before the transaction; locals
 * are destroyed in reverse order, so an uncommitted transaction is rolled back before the rows are
 * read again. The record's flag is written through the separate Main set by SetRecordFlag.
 */
#include "detail/bookmark_store.h"

#include "data/lumarion_doc.h"
#include "platform/dao/dao_transaction.h"

namespace {

// On every way out the set is back on its first row (when it has one).
class CFirstRowOnExit {
public:
    explicit CFirstRowOnExit(CDaoRecordset& set) : m_set(set) {}
    // An exception must not leave a destructor: while another one is unwinding, that would end the
    // program. Hence the catch, and a set with no rows is not moved.
    ~CFirstRowOnExit()
    {
        try {
            if (m_set.IsOpen() && !(m_set.IsBOF() && m_set.IsEOF()))
                m_set.SetAbsolutePosition(0);
        } catch (const CDaoException&) {
            // The set stays where it is; the caller reports the first error.
        }
    }
    CFirstRowOnExit(const CFirstRowOnExit&) = delete;
    CFirstRowOnExit& operator=(const CFirstRowOnExit&) = delete;

private:
    CDaoRecordset& m_set;
};

// After a write, on every way out, the set reads its rows again: after a
// rollback its keys would name rows that are not there.
class CRequeryOnExit {
public:
    explicit CRequeryOnExit(CDaoRecordset& set) : m_set(set) {}
    ~CRequeryOnExit()
    {
        try {
            if (m_set.IsOpen())
                m_set.Requery();
        } catch (const CDaoException&) {
            // The caller reports the first error.
        }
    }
    CRequeryOnExit(const CRequeryOnExit&) = delete;
    CRequeryOnExit& operator=(const CRequeryOnExit&) = delete;

private:
    CDaoRecordset& m_set;
};

bool HasRows(const CDaoRecordset& set)
{
    return set.IsOpen() && !set.IsEOF() && !set.IsBOF();
}

// Writes [Reserved3] of the record through the one-record Main set and
// leaves the set empty again. FALSE when there is no such record.
bool SetRecordFlag(CLumarionDoc& doc, long nRecID, long nFlag)
{
    CMainSet* pMain = doc.m_pMainSet.get();
    if (!pMain)
        return false;
    pMain->m_strFilter = QStringLiteral("[ID] = %1").arg(nRecID);
    pMain->Requery();
    // The new filter takes effect only at the next Requery, so the record found stays current for
    // the edit, and both ways out then empty the set.
    pMain->m_strFilter = QStringLiteral("[ID] = -1");
    if (pMain->IsEOF() || pMain->IsBOF()) {
        pMain->Requery();
        return false;
    }
    pMain->MoveFirst();
    pMain->Edit();
    pMain->m_Reserved3 = nFlag;
    pMain->Update();
    pMain->Requery();
    return true;
}

bool RecordHasBookmark(CBookmarkSet& set, long nRecID)
{
    // Counted, not asked at the position: right after a delete the set
    // stands on no row.
    if (!set.IsOpen() || set.GetRecordCount() == 0)
        return false;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
        if (set.m_RecID == nRecID)
            return true;
    }
    return false;
}

// Moves to the bookmark's row; false (at the end) when there is none.
bool SeekBookmark(CBookmarkSet& set, long nBID)
{
    if (!set.IsOpen() || set.GetRecordCount() == 0)
        return false;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
        if (set.m_BID == nBID)
            return true;
    }
    return false;
}

// Puts the set back to its whole list (empty filter) on every way out.
class CUnfilteredOnExit {
public:
    // Must be created before the filter is set, so that a failing Requery is undone too; an
    // already empty filter costs no second query.
    explicit CUnfilteredOnExit(CDaoRecordset& set) : m_set(set) {}
    ~CUnfilteredOnExit()
    {
        if (m_set.m_strFilter.isEmpty())
            return;
        m_set.m_strFilter.clear();
        try {
            m_set.Requery();
        } catch (const CDaoException&) {
            // The filter is empty; the next re-query reads the whole list.
        }
    }
    CUnfilteredOnExit(const CUnfilteredOnExit&) = delete;
    CUnfilteredOnExit& operator=(const CUnfilteredOnExit&) = delete;

private:
    CDaoRecordset& m_set;
};

BookmarkEntry EntryOf(const CBookmarkSet& set)
{
    return BookmarkEntry{set.m_BID, set.m_Name, set.m_IsShow != FALSE};
}

} // namespace

bool HasBookmarkRows(CLumarionDoc& doc)
{
    return HasRows(doc.m_bookmarkSet);
}

long AddBookmarkRow(CLumarionDoc& doc, const QString& strName, long nRecID, const QString& strPath)
{
    CBookmarkSet& set = doc.m_bookmarkSet;
    if (!set.IsOpen() || !doc.m_pDatabase)
        return -1;
    bool bHadBookmark = false;
    {
        // The block ends before the return, so that the re-query has put the new row, at place 0,
        // first when its [BID] is read.
        CRequeryOnExit requery(set);
        CDaoTransaction trans(*doc.m_pDatabase);
        if (HasRows(set)) {
            // Frees place 0: rows at 0, 1, 2 become 1, 2, 3. The same pass notes whether the
            // record already has a bookmark, in which case its flag is 1 already and is left
            // alone.
            for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
                bHadBookmark = bHadBookmark || set.m_RecID == nRecID;
                set.Edit();
                set.m_Sequence = set.m_Sequence + 1;
                set.Update();
            }
        }
        set.AddNew();
        set.m_RecID = nRecID;
        set.m_Name = strName;
        set.m_DateTime = COleDateTime::GetCurrentTime();
        set.m_Sequence = 0;
        set.m_FilePath = strPath;
        set.m_IsShow = TRUE;
        set.Update();
        if (!bHadBookmark)
            SetRecordFlag(doc, nRecID, 1);
        trans.Commit();
    }
    // The newest bookmark is the first row.
    return HasRows(set) ? set.m_BID : -1;
}

long DeleteBookmarkRow(CLumarionDoc& doc, long nBID)
{
    CBookmarkSet& set = doc.m_bookmarkSet;
    if (!HasRows(set) || !doc.m_pDatabase)
        return 0;
    CRequeryOnExit requery(set);
    long nRecID = 0;
    {
        CDaoTransaction trans(*doc.m_pDatabase);
        if (SeekBookmark(set, nBID)) {
            nRecID = set.m_RecID;
            const long nSequence = set.m_Sequence;
            set.Delete();
            // The rows behind it move up one place.
            if (set.GetRecordCount() > 0) {
                for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
                    // Deleting place 1 of 0, 1, 2, 3 turns 2 and 3 into 1 and 2; places before it
                    // stay.
                    if (set.m_Sequence > nSequence) {
                        set.Edit();
                        set.m_Sequence = set.m_Sequence - 1;
                        set.Update();
                    }
                }
            }
        }
        // Asked after the delete and inside the transaction, so the flag and the rows change
        // together or not at all; nRecID is 0 when the bookmark was not found.
        if (nRecID != 0 && !RecordHasBookmark(set, nRecID))
            SetRecordFlag(doc, nRecID, 0);
        trans.Commit();
    }
    return nRecID;
}

long DeleteBookmarkOnly(CLumarionDoc& doc, long nBID)
{
    CBookmarkSet& set = doc.m_bookmarkSet;
    if (!HasRows(set))
        return 0;
    CFirstRowOnExit firstRow(set);
    if (!SeekBookmark(set, nBID))
        return 0;
    const long nRecID = set.m_RecID;
    set.Delete();
    return nRecID;
}

// The result is the reverse of SetRecordFlag's. The inner block puts the set back on its first row
// before Main is touched.
bool UpdateRecordBookmarkFlag(CLumarionDoc& doc, long nRecID)
{
    CBookmarkSet& set = doc.m_bookmarkSet;
    {
        CFirstRowOnExit firstRow(set);
        if (RecordHasBookmark(set, nRecID))
            return true;
    }
    return !SetRecordFlag(doc, nRecID, 0);
}

void UpdateBookmarkRow(CLumarionDoc& doc, long nSequence, long nBID, const QString& strName, bool bShow)
{
    CBookmarkSet& set = doc.m_bookmarkSet;
    CFirstRowOnExit firstRow(set);
    if (!SeekBookmark(set, nBID))
        return;
    set.Edit();
    set.m_Sequence = nSequence;
    set.m_Name = strName;
    set.m_IsShow = bShow ? TRUE : FALSE;
    set.Update();
}

void WriteBookmarkList(CLumarionDoc& doc, const std::vector<BookmarkEntry>& entries)
{
    CBookmarkSet& set = doc.m_bookmarkSet;
    if (!HasRows(set) || !doc.m_pDatabase)
        return;
    CRequeryOnExit requery(set);
    CDaoTransaction trans(*doc.m_pDatabase);
    long nSequence = 0;
    // The place is the entry's index, and it advances even for an id no longer in the table: for
    // ids 7, 9, 8 with 9 gone, 7 gets 0 and 8 gets 2.
    for (const BookmarkEntry& entry : entries)
        UpdateBookmarkRow(doc, nSequence++, entry.nBID, entry.strName, entry.bShow);
    trans.Commit();
}

int DeleteRecordBookmarks(CLumarionDoc& doc, long nRecID, const std::function<void(long nBID)>& pfnDeleted)
{
    CBookmarkSet& set = doc.m_bookmarkSet;
    if (!HasRows(set))
        return 0;
    int nCount = 0;
    CUnfilteredOnExit unfiltered(set);
    set.m_strFilter = QStringLiteral("[RecID] = %1").arg(nRecID);
    set.Requery();
    while (!set.IsEOF()) {
        // The id is read while the row still exists. After Delete the set stands on no row until
        // MoveNext, so pfnDeleted must not move or re-query this set meanwhile.
        const long nBID = set.m_BID;
        set.Delete();
        ++nCount;
        if (pfnDeleted)
            pfnDeleted(nBID);
        set.MoveNext();
    }
    return nCount;
}

long BookmarkRecordID(CLumarionDoc& doc, long nBID)
{
    CBookmarkSet& set = doc.m_bookmarkSet;
    CFirstRowOnExit firstRow(set);
    // The return value is computed before firstRow's destructor runs, so it comes from the row
    // found and not from the first one.
    return SeekBookmark(set, nBID) ? set.m_RecID : -1;
}

std::vector<BookmarkEntry> ShownBookmarks(CLumarionDoc& doc)
{
    std::vector<BookmarkEntry> entries;
    CBookmarkSet& set = doc.m_bookmarkSet;
    if (!HasRows(set))
        return entries;
    CFirstRowOnExit firstRow(set);
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
        if (set.m_IsShow)
            entries.push_back(EntryOf(set));
    }
    return entries;
}

std::vector<BookmarkRow> AllBookmarks(CLumarionDoc& doc)
{
    std::vector<BookmarkRow> rows;
    CBookmarkSet& set = doc.m_bookmarkSet;
    if (!HasRows(set))
        return rows;
    CFirstRowOnExit firstRow(set);
    // Values are copied row by row, so the list stays valid after the set moves on; hidden
    // bookmarks are included.
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        rows.push_back(BookmarkRow{EntryOf(set), set.m_FilePath, set.m_DateTime.Format(QStringLiteral("%Y/%m/%d %H:%M:%S"))});
    return rows;
}
