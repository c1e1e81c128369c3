/*
 * Translates between the program's bar-separated filter texts and Qt name filters.
 * NameFiltersFromText cuts a text into name and pattern pairs and builds each filter with
 * QtNameFilter; FilterPatternOf goes the other way, using PatternsOf to take a name filter apart.
 * A pattern for every file becomes "*" going in and an empty string coming out.
 */
#include "app/file_dialog_filters.h"

#include <QRegularExpression>

namespace {

bool TakesEveryFile(const QString& strPattern)
{
    return strPattern == QLatin1String("*") || strPattern == QLatin1String("*.*");
}

// The patterns inside a name filter's last parentheses (the whole text when
// it has none).
QStringList PatternsOf(const QString& strNameFilter)
{
    // Searching from the end lets the name hold parentheses too: "Photos (new) (*.JPG *.BMP)"
    // gives *.JPG and *.BMP.
    const qsizetype nOpen = strNameFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype nClose = strNameFilter.lastIndexOf(QLatin1Char(')'));
    const QString strInside = nOpen >= 0 && nClose > nOpen ? strNameFilter.mid(nOpen + 1, nClose - nOpen - 1)
                                                         : strNameFilter;
    return strInside.split(QRegularExpression(QStringLiteral("[ ;]")), Qt::SkipEmptyParts);
}

} // namespace

QString QtNameFilter(const QString& strName, const QString& strPattern)
{
    QStringList patterns;
    for (const QString& strOne : strPattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString strTrimmed = strOne.trimmed();
        if (!strTrimmed.isEmpty())
            patterns << (TakesEveryFile(strTrimmed) ? QStringLiteral("*") : strTrimmed);
    }
    return strName + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QStringList NameFiltersFromText(const QString& strFilter)
{
    QStringList filters;
    const QStringList parts = strFilter.split(QLatin1Char('|'));
    // "A|*.a|B|*.b||" splits into six parts; the fifth is empty and ends the loop after two
    // filters. A last name without a pattern is never reached.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty())
            break;
        filters << QtNameFilter(parts.at(i), parts.at(i + 1));
    }
    return filters;
}

QString FilterPatternOf(const QString& strNameFilter)
{
    QString strPattern;
    for (const QString& strOne : PatternsOf(strNameFilter)) {
        // One such pattern outweighs the others, so "*.JPG *" also gives an empty string.
        if (TakesEveryFile(strOne))
            return QString();
        strPattern += strOne + QLatin1Char(';');
    }
    return strPattern;
}
