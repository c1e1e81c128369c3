#pragma once
// Search conditions turned into record filter text, and the three filter
// strings of the document that searches, narrowings, group choices and
// Show All set.
//
// A condition is the field's column, its operator and its value:
//   text     Ucase([Title]) Like Ucase('*sea*')        (case ignored)
//            InStr(1, [Title], 'Sea', 0) > 0          (case-sensitive)
//   number   [Width] >=640
//   date     [CreatedDate] >=#1999/12/31#
// Rows are joined by their conjunctions without parentheses, so the
// engine's precedence (Not, then And, then Or) groups them. Case-sensitive
// rows compare code point by code point (StrComp, Left, Right and InStr
// with the binary compare 0, where lengths count characters); the others
// upper-case both sides. Text values are always one quoted literal; number
// and date values are written from the values they read as.
//
// The document's record filter keeps every search inside the chosen group:
// the search in parentheses, " AND ", the group's filter. A narrowing keeps
// what was found before: "(" new ")" " AND " "(" previous ")". A group
// choice and Show All drop the search and what it narrowed.

#include "data/condition_row.h"
#include "platform/core/wintypes.h"

#include <QString>

class CLumarionDoc;

// The column of an item followed by one blank ("[Title] "); "" for an id
// that is no field item.
QString ConditionColumnText(long nItemID);

// One condition of each kind. strColumn is a column text as above;
// strOperation a stored operation. An operation or value that is not one
// the dialog writes gives "".
QString BuildTextCondition(const QString& strColumn, const QString& strOperation, const QString& strValue,
                           BOOL bCaseSensitive);
QString BuildNumberCondition(const QString& strColumn, const QString& strOperation, const QString& strValue);
QString BuildDateCondition(const QString& strColumn, const QString& strOperation, const QString& strValue);

// The filter text of the rows in order, each non-last row followed by " ",
// its conjunction and " ". "" when there are no rows or any row fails
// CheckConditionRow: a filter is never built from part of the rows.
QString BuildWhereClause(const ConditionList& rows);

// A search (bNarrow FALSE) or a narrowing of the records shown (TRUE) with
// the rows; the records are read again. A narrowing while no search is in
// force is a plain search. FALSE, and nothing changed, when the rows give
// no filter text.
BOOL ApplySearchFilter(CLumarionDoc& doc, const ConditionList& rows, BOOL bNarrow);

// The group tree chose a group: its filter ("" for all groups) replaces
// the group filter, the search goes; the records are read again.
void SetGroupFilter(CLumarionDoc& doc, const QString& strFilter);

// Every filter string emptied, the records read again.
void ShowAllRecords(CLumarionDoc& doc);
