#pragma once
// What the record list writes in a cell, by field item, for the record the
// join set stands on: the text and which side it keeps to. Printing the
// list writes the same texts.
//
//   text fields (path, name, extension, title, Field1-5, related
//   application, volume name) .... the column as stored, left
//   FileSize ..................... digits grouped by three, then "B", right
//   BitsPerPixel ................. grouped, then "bits", right
//   Width, Height ................ grouped, then "pixel", right
//   NumField1-5 .................. grouped, right
//   the three file dates and
//   DateField1-5 ................. IDS_CELL_DATE_FORMAT ("%Y/%m/%d"); empty
//                                  for a record without that date; right
//   GroupName .................... the group name the caller resolved, left
//   Comment ...................... nothing
//
// Numbers are 64-bit (a FileSize over 2 GiB is written whole) and the
// grouping never puts a comma right after a minus sign ("-123,456").

#include "platform/core/wintypes.h"

#include <QString>

class CJoinQuerySet;
class CLumarionDoc;

struct ListCellText {
    QString text;
    bool bRight = false; // right-aligned (numbers and dates)
};

// The cell of nItemID; strGroupName stands for the GroupName column.
ListCellText FormatListCell(long nItemID, const CJoinQuerySet& set, const QString& strGroupName);

// The group a row shows: the group saved for the record since the last
// query when the document holds one (m_mapRecordGroup), else the joined
// group. The joined GroupName when that is the row's own GID; otherwise the
// name of that group in the document's group set ("" when no group has that
// id). The group set keeps its position.
QString ListGroupName(CLumarionDoc& doc, const CJoinQuerySet& set);

// The state icon of a row: bookmarks (Reserved3, level 2 catalogues only)
// and a comment give IDI_STATE_BOOKMARKS_COMMENT, bookmarks alone
// IDI_STATE_BOOKMARKS, a comment alone IDI_STATE_COMMENT; 0 for none.
UINT ListStateIcon(const CJoinQuerySet& set);
