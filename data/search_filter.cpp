/*
 * Builds one filter string from the condition rows and installs it in the document, which then
 * reads its records again. Each row is checked, given its bracketed column, and turned into text
 * by the builder for its type; an empty piece from any of them abandons the whole filter. The
 * document holds the current search, a copy of it that the next narrowing builds on, and the group
 * filter. The functions that take the document set these strings before they call Requery, so the
 * order matters.
 */
#include "data/search_filter.h"

#include "data/condition_values.h"
#include "data/field_items.h"
#include "data/filter_text.h"
#include "data/lumarion_doc.h"

namespace {

// How a case-sensitive row compares: the whole value, the first or last as
// many characters as the value has, or anywhere in the column.
enum class ExactForm { Whole, Start, End, Anywhere };

struct TextOperation {
    // Compared whole and with case, so a stored operation in another spelling finds no row.
    const char16_t* operation;
    // Case ignored: the pieces around the value (its quotes included).
    const char16_t* before;
    // Closes the literal and the Ucase call: "Begin with" and sea give Like Ucase('sea*').
    const char16_t* after;
    // Case-sensitive.
    ExactForm exact;
    // Read only for case-sensitive rows; when case is ignored, the negation is already part of the
    // opening piece.
    bool negated;
};

// The stored operations, matched exactly. The blank that opens the two
// "Not End with" pieces is kept as the filters have always been written.
constexpr TextOperation kTextOperations[] = {
    {u"Equal to", u"= Ucase('", u"')", ExactForm::Whole, false},
    {u"Begin with", u"Like Ucase('", u"*')", ExactForm::Start, false},
    {u"End with", u"Like Ucase('*", u"')", ExactForm::End, false},
    {u"Contains", u"Like Ucase('*", u"*')", ExactForm::Anywhere, false},
    {u"Not Equal to", u"<> Ucase('", u"')", ExactForm::Whole, true},
    {u"Not Begin with", u"Not Like Ucase('", u"*')", ExactForm::Start, true},
    {u"Not End with", u" Not Like Ucase('*", u"')", ExactForm::End, true},
    {u"Not Contains", u"Not Like Ucase('*", u"*')", ExactForm::Anywhere, true},
};

// The result points into the constant table, so it stays valid and is not to be freed; null means
// an unknown operation.
const TextOperation* FindTextOperation(const QString& strOperation)
{
    for (const TextOperation& op : kTextOperations) {
        if (strOperation == QStringView(op.operation))
            return &op;
    }
    return nullptr;
}

// The comparison of a number or date row: ">=", "<=", ">", "<", "=", and
// "Not =" as "<>"; "" for anything else.
QString ComparisonOperator(const QString& strOperation)
{
    if (strOperation == QLatin1String("Not ="))
        return QStringLiteral("<>");
    // Date rows are checked against the number operators too, so both kinds accept the same set.
    return ConditionOperators(CONDITION_NUMBER).contains(strOperation) ? strOperation : QString();
}

QString ExactTextCondition(const QString& strColumn, const TextOperation& op, const QString& strValue)
{
    // The column text ends in a blank, which would otherwise stand before the comma or closing
    // bracket of the function call.
    const QString column = strColumn.trimmed();
    const QString literal = QuotedLiteral(strValue);
    if (op.exact == ExactForm::Anywhere) {
        // InStr gives the 1-based position of the first match and 0 for none, so "> 0" means
        // contained and "= 0" not contained.
        return QStringLiteral("InStr(1, ") + column + QStringLiteral(", ") + literal +
               (op.negated ? QStringLiteral(", 0) = 0") : QStringLiteral(", 0) > 0"));
    }
    // A whole-value comparison uses the column as it is; the start and end forms cut it to the
    // value's length first. "Begin with" and Sea on [Title] give StrComp(Left([Title], 3), 'Sea',
    // 0) = 0.
    QString compared = column;
    if (op.exact != ExactForm::Whole) {
        // Left and Right count characters, as the value's length does.
        const qsizetype nLength = strValue.toUcs4().size();
        compared = (op.exact == ExactForm::Start ? QStringLiteral("Left(") : QStringLiteral("Right(")) + column +
                   QStringLiteral(", ") + QString::number(nLength) + QLatin1Char(')');
    }
    // StrComp gives 0 for equal strings, so the negated form tests for anything but 0.
    return QStringLiteral("StrComp(") + compared + QStringLiteral(", ") + literal +
           (op.negated ? QStringLiteral(", 0) <> 0") : QStringLiteral(", 0) = 0"));
}

} // namespace

QString ConditionColumnText(long nItemID)
{
    const QString strColumn = FieldItemColumn(nItemID);
    return strColumn.isEmpty() ? QString() : QLatin1Char('[') + strColumn + QStringLiteral("] ");
}

QString BuildTextCondition(const QString& strColumn, const QString& strOperation, const QString& strValue,
                           BOOL bCaseSensitive)
{
    const TextOperation* pOp = FindTextOperation(strOperation);
    if (!pOp)
        return {};
    if (bCaseSensitive)
        return ExactTextCondition(strColumn, *pOp, strValue);
    QString escaped = strValue;
    // A quote inside the value is doubled, or it would end the literal early: O'Neil is written as
    // O''Neil.
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("Ucase(") + strColumn.trimmed() + QStringLiteral(") ") +
           QString::fromUtf16(pOp->before) + escaped + QString::fromUtf16(pOp->after);
}

QString BuildNumberCondition(const QString& strColumn, const QString& strOperation, const QString& strValue)
{
    const QString strOperator = ComparisonOperator(strOperation);
    const std::optional<qint64> value = ParseConditionNumber(strValue);
    // The operator and the value must both be readable; half a condition would be broken filter
    // text.
    if (strOperator.isEmpty() || !value)
        return {};
    return strColumn + strOperator + QString::number(*value);
}

QString BuildDateCondition(const QString& strColumn, const QString& strOperation, const QString& strValue)
{
    const QString strOperator = ComparisonOperator(strOperation);
    const std::optional<QDate> date = ParseConditionDate(strValue);
    if (strOperator.isEmpty() || !date)
        return {};
    // The engine reads a date literal between # signs; bare digits and slashes would be taken as
    // divisions.
    return strColumn + strOperator + QLatin1Char('#') + FormatConditionDate(*date) + QLatin1Char('#');
}

// Joins the pieces from left to right. Two rows, a width of at least 640 and a height below 480,
// joined by And, give "[Width] >=640 And [Height] <480".
QString BuildWhereClause(const ConditionList& rows)
{
    QString result;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ConditionRow& row = rows[i];
        const bool bLast = i + 1 == rows.size();
        if (CheckConditionRow(row, bLast) != ConditionProblem::None)
            return {};
        const QString strColumn = ConditionColumnText(row.ItemID());
        // Stays empty when the item's type has no case below, and then the test after the switch
        // gives up the whole filter.
        QString piece;
        switch (GetConditionType(row.ItemID())) {
        case CONDITION_TEXT:
            piece = BuildTextCondition(strColumn, row.strOperation, row.strValue, row.IsCaseSensitive());
            break;
        case CONDITION_NUMBER: piece = BuildNumberCondition(strColumn, row.strOperation, row.strValue); break;
        case CONDITION_DATE: piece = BuildDateCondition(strColumn, row.strOperation, row.strValue); break;
        }
        if (piece.isEmpty())
            return {};
        // The last row's conjunction is left out, since nothing follows it to be joined.
        if (!bLast)
            piece += QLatin1Char(' ') + row.strConjunction + QLatin1Char(' ');
        result += piece;
    }
    return result;
}

BOOL ApplySearchFilter(CLumarionDoc& doc, const ConditionList& rows, BOOL bNarrow)
{
    const QString strCondition = BuildWhereClause(rows);
    if (strCondition.isEmpty())
        return FALSE;
    // Both sides get parentheses because either may hold an Or, which binds more loosely than AND.
    // After search A, narrowing by B gives (B) AND (A), and narrowing by C then gives (C) AND ((B)
    // AND (A)).
    if (bNarrow && !doc.m_strLastSearchFilter.isEmpty()) {
        doc.m_strSearchFilter = QLatin1Char('(') + strCondition + QStringLiteral(") AND (") +
                                doc.m_strLastSearchFilter + QLatin1Char(')');
    } else {
        doc.m_strSearchFilter = strCondition;
    }
    // The combined text becomes the base of the next narrowing, so narrowings add up; a plain
    // search replaces that base.
    doc.m_strLastSearchFilter = doc.m_strSearchFilter;
    // A filter the engine refuses leaves the strings as they were.
    doc.Requery(TRUE);
    return TRUE;
}

void SetGroupFilter(CLumarionDoc& doc, const QString& strFilter)
{
    doc.m_strSearchFilter.clear();
    // With the base emptied as well, a narrowing made after the group choice starts as a plain
    // search instead of bringing back the old one.
    doc.m_strLastSearchFilter.clear();
    doc.m_strGroupFilter = strFilter;
    doc.Requery(TRUE);
}

void ShowAllRecords(CLumarionDoc& doc)
{
    doc.m_strSearchFilter.clear();
    doc.m_strLastSearchFilter.clear();
    doc.m_strGroupFilter.clear();
    doc.Requery(TRUE);
}
