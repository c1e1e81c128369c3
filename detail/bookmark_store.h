#pragma once
// The rows of table Bookmark that the detail window writes, through the
// document's bookmark set (sorted by [Sequence], normally unfiltered) and
// its one-record Main set. Every operation that renumbers [Sequence] runs
// in one transaction: it is written whole or not at all. A record's
// [Reserved3] is 1 while it has at least one bookmark.
//
// Each function throws CDaoException; the set is left on its first row.

#include <QString>

#include <functional>
#include <vector>

class CLumarionDoc;

// One entry of the bookmark editor's list, in list order.
struct BookmarkEntry {
    long nBID = -1;
    QString strName;
    bool bShow = true;
};

// Adds a bookmark at the top (Sequence 0), every other one moving one place
// down, and sets the record's flag when this is its first bookmark. Returns
// the new bookmark's [BID].
long AddBookmarkRow(CLumarionDoc& doc, const QString& strName, long nRecID, const QString& strPath);

// Deletes the bookmark and closes the gap in [Sequence] behind it; its
// record's flag is cleared when it has no bookmark left. Returns the
// record's [ID], 0 when no such bookmark exists.
long DeleteBookmarkRow(CLumarionDoc& doc, long nBID);

// Deletes the bookmark alone (the editor renumbers when it closes). Returns
// its record's [ID], 0 when no such bookmark exists.
long DeleteBookmarkOnly(CLumarionDoc& doc, long nBID);

// Clears the record's flag when it has no bookmark left: FALSE when it
// cleared it, TRUE otherwise (a bookmark is left, or no such record).
bool UpdateRecordBookmarkFlag(CLumarionDoc& doc, long nRecID);

// Writes one bookmark's place, name and shown flag (part of a list write).
void UpdateBookmarkRow(CLumarionDoc& doc, long nSequence, long nBID, const QString& strName, bool bShow);
// Writes the editor's list, every row in one transaction: each entry's
// place (0 first), name and shown flag.
void WriteBookmarkList(CLumarionDoc& doc, const std::vector<BookmarkEntry>& entries);

// The bookmark's record [ID]; -1 when there is no such bookmark.
long BookmarkRecordID(CLumarionDoc& doc, long nBID);

// The shown bookmarks ([IsShow] set) in list order.
std::vector<BookmarkEntry> ShownBookmarks(CLumarionDoc& doc);
// Every bookmark in list order, with its path and the time it was added.
struct BookmarkRow {
    BookmarkEntry entry;
    QString strPath;
    QString strAdded; // "%Y/%m/%d %H:%M:%S"
};
std::vector<BookmarkRow> AllBookmarks(CLumarionDoc& doc);

// Deletes every bookmark of a record that was deleted, telling pfnDeleted
// each one's [BID]; returns how many went (those before a failure, when the
// engine fails part-way). The set's filter is empty again on every way out.
int DeleteRecordBookmarks(CLumarionDoc& doc, long nRecID, const std::function<void(long nBID)>& pfnDeleted);

// Whether the set is open and holds rows.
bool HasBookmarkRows(CLumarionDoc& doc);
