/*
 * Groups digits by editing the number's text, with any minus sign set aside until the end.
 */
#include "app/digit_grouping.h"

QString GroupDigits(qint64 nValue)
{
    QString strDigits = QString::number(nValue);
    QString strSign;
    if (strDigits.startsWith(QLatin1Char('-'))) {
        strSign = QStringLiteral("-");
        strDigits.remove(0, 1);
    }
    // Going leftwards keeps the remaining positions right: 1234567 becomes 1234,567, then
    // 1,234,567.
    for (qsizetype nPos = strDigits.size() - 3; nPos > 0; nPos -= 3)
        strDigits.insert(nPos, QLatin1Char(','));
    return strSign + strDigits;
}
