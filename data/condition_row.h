#pragma once
// One search condition as the search dialog lists it, the saved queries
// store it and the filter builder reads it, and the rules that say whether
// a row is one the program could have written.
//
// A row's item data holds the field item id in its low 16 bits and, for a
// text row, 1 in its high 16 bits when the row compares case-sensitively.
// The operation is stored as shown: for text rows "Equal to", "Begin with",
// "End with" or "Contains", with "Not " in front when negated; for number
// and date rows ">=", "<=", ">", "<", "=" or "Not =". Number values are
// decimal integers, date values "yyyy/mm/dd". The conjunction joins a row
// to the next one ("AND", "OR", "AND NOT", "OR NOT") and is empty on the
// last row.
//
// Rows read from a catalogue file are outside input: a row is used only
// when CheckConditionRow finds nothing wrong with it, so that no stored
// text ever becomes part of a filter except as a quoted literal or a value
// the program wrote itself.

#include "platform/core/wintypes.h"

#include <QString>
#include <QStringList>
#include <vector>

// The condition kinds, also the row's image in the lists.
enum ConditionType : int {
    CONDITION_TEXT = 0,
    CONDITION_NUMBER = 1,
    CONDITION_DATE = 2,
};

struct ConditionRow {
    DWORD dwItemData = 0;   // field item id | case flag << 16
    int nImage = CONDITION_TEXT;
    QString strLabel;       // column 0: the field's label
    QString strOperation;   // column 1
    QString strValue;       // column 2
    QString strConjunction; // column 3: to the next row

    long ItemID() const { return long(dwItemData & 0xFFFF); }
    bool IsCaseSensitive() const { return (dwItemData >> 16) != 0; }
};

using ConditionList = std::vector<ConditionRow>;

// The item data of a row.
inline DWORD MakeConditionItemData(long nItemID, bool bCaseSensitive)
{
    return (DWORD(nItemID) & 0xFFFF) | (bCaseSensitive ? 0x10000u : 0u);
}

// The kind of a field item's conditions: number for the size, colour depth,
// width, height and the five number fields; date for the three file dates
// and the five date fields; text for every other id.
ConditionType GetConditionType(long nItemID);

// The operators each kind offers, in the order of the operation combos:
// text "Equal to", "Begin with", "End with", "Contains"; number and date
// ">=", "<=", ">", "<", "=".
const QStringList& ConditionOperators(ConditionType nType);

// The conjunctions, in the order of the dialog's radios: "AND", "OR",
// "AND NOT", "OR NOT".
const QStringList& ConditionConjunctions();

// Splits a stored operation into its operator and whether it is negated:
// "Not Contains" gives "Contains" and true. A text without "Not" is the
// operator itself.
QString SplitOperation(const QString& strOperation, bool* pbNot);

// The stored operation for an operator and the Not check.
QString JoinOperation(const QString& strOperator, bool bNot);

// What is wrong with a row, in the order the checks run.
enum class ConditionProblem {
    None,
    UnknownField,       // the item id is no field item
    UnknownOperation,   // not one of the operations of the field's kind
    BadValue,           // a number or date that does not read
    BadConjunction,     // not one of the four, or missing before a next row
};

// Checks a row. bLast: the row is the last of its list (its conjunction may
// then be empty, and is never used).
ConditionProblem CheckConditionRow(const ConditionRow& row, bool bLast);
