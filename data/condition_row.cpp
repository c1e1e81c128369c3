/*
 * Decides which operations, values and conjunctions a search condition row may have. The field
 * item id gives the condition kind, and the kind picks both the operator list and the value
 * parser. CheckConditionRow runs the tests in a fixed order and returns the first problem it
 * finds, so the later tests can rely on the earlier ones.
 */
#include "data/condition_row.h"

#include "data/condition_values.h"
#include "data/field_items.h"

ConditionType GetConditionType(long nItemID)
{
    switch (FieldItemKind(nItemID)) {
    case FieldKind::Number: return CONDITION_NUMBER;
    case FieldKind::Date: return CONDITION_DATE;
    case FieldKind::Text: break;
    }
    return CONDITION_TEXT;
}

const QStringList& ConditionOperators(ConditionType nType)
{
    // Built once and kept, so the returned reference stays valid after the call.
    static const QStringList text = {QStringLiteral("Equal to"), QStringLiteral("Begin with"),
                                     QStringLiteral("End with"), QStringLiteral("Contains")};
    static const QStringList comparisons = {QStringLiteral(">="), QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral("<"), QStringLiteral("=")};
    return nType == CONDITION_TEXT ? text : comparisons;
}

const QStringList& ConditionConjunctions()
{
    static const QStringList conjunctions = {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("AND NOT"),
                                             QStringLiteral("OR NOT")};
    return conjunctions;
}

QString SplitOperation(const QString& strOperation, bool* pbNot)
{
    // The dialog's own rule: a "Not" anywhere marks a negation, and the
    // first four characters ("Not ") go.
    const bool bNot = strOperation.contains(QLatin1String("Not"));
    if (pbNot)
        *pbNot = bNot;
    // The cut is made wherever the "Not" stands: "Contains Not" becomes "ains Not".
    // IsKnownOperation catches this by joining the parts again and comparing.
    return bNot ? strOperation.mid(4) : strOperation;
}

QString JoinOperation(const QString& strOperator, bool bNot)
{
    return bNot ? QStringLiteral("Not ") + strOperator : strOperator;
}

namespace {

bool IsKnownOperation(const QString& strOperation, ConditionType nType)
{
    bool bNot = false;
    const QString strOperator = SplitOperation(strOperation, &bNot);
    // Only the forms the dialog writes: "Not " exactly in front, and for
    // numbers and dates only before "=".
    if (JoinOperation(strOperator, bNot) != strOperation)
        return false;
    // The list depends on the kind, so "Contains" is refused for a number and ">=" for a text.
    if (!ConditionOperators(nType).contains(strOperator))
        return false;
    return nType == CONDITION_TEXT || !bNot || strOperator == QLatin1String("=");
}

bool IsValidValue(const QString& strValue, ConditionType nType)
{
    switch (nType) {
    case CONDITION_NUMBER: return ParseConditionNumber(strValue).has_value();
    case CONDITION_DATE: return ParseConditionDate(strValue).has_value();
    case CONDITION_TEXT: break;
    }
    return true;
}

} // namespace

ConditionProblem CheckConditionRow(const ConditionRow& row, bool bLast)
{
    const long nItemID = row.ItemID();
    // Must come first: GetConditionType answers text for an unknown id, which would let the row
    // pass on as a text condition.
    if (!IsFieldItem(nItemID))
        return ConditionProblem::UnknownField;
    const ConditionType nType = GetConditionType(nItemID);
    if (!IsKnownOperation(row.strOperation, nType))
        return ConditionProblem::UnknownOperation;
    if (!IsValidValue(row.strValue, nType))
        return ConditionProblem::BadValue;
    // An empty conjunction passes on the last row only. A filled one must be in the list, even on
    // the last row.
    if (row.strConjunction.isEmpty() ? !bLast : !ConditionConjunctions().contains(row.strConjunction))
        return ConditionProblem::BadConjunction;
    return ConditionProblem::None;
}
