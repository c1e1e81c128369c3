/*
 * Builds a filter literal: O'Neil becomes 'O''Neil', quotes included.
 */
#include "data/filter_text.h"

QString QuotedLiteral(const QString& strValue)
{
    QString s = strValue;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}
