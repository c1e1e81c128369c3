/*
 * Reads and writes the number and date values of search conditions. The parsers check the
 * characters themselves before any Qt conversion, because toLongLong alone would also accept text
 * with blanks around it. A text that does not read gives an empty optional, and an unknown radix
 * gives an empty text when writing.
 */
#include "data/condition_values.h"

namespace {

// The value of one character as a digit of base nBase, -1 when it is none.
int DigitValue(QChar c, int nBase)
{
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c.unicode() - u'A' + 10;
    // The base is tested last, so "8" in octal and "A" in decimal both give -1.
    return v < nBase ? v : -1;
}

int RadixBase(int nRadix)
{
    switch (nRadix) {
    case RADIX_HEX: return 16;
    case RADIX_DECIMAL: return 10;
    case RADIX_OCTAL: return 8;
    case RADIX_BINARY: return 2;
    default: return 0;
    }
}

// Digits only, each in 0..9, at least one.
bool AllDecimalDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

std::optional<quint32> ParseRadixNumber(const QString& strText, int nRadix)
{
    const int nBase = RadixBase(nRadix);
    if (nBase == 0 || strText.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : strText) {
        const int digit = DigitValue(c, nBase);
        if (digit < 0)
            return std::nullopt;
        value = value * quint64(nBase) + quint64(digit);
        // Checking after each digit keeps the value within 32 bits before the next step, so the
        // 64-bit product cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return quint32(value);
}

QString FormatRadixNumber(quint32 nValue, int nRadix)
{
    const int nBase = RadixBase(nRadix);
    if (nBase == 0)
        return {};
    return QString::number(nValue, nBase).toUpper();
}

std::optional<qint64> ParseConditionNumber(const QString& strText)
{
    // A lone "-" leaves no digits and is refused below.
    const QStringView digits = strText.startsWith(u'-') ? QStringView(strText).mid(1) : QStringView(strText);
    if (!AllDecimalDigits(digits))
        return std::nullopt;
    bool ok = false;
    const qint64 value = strText.toLongLong(&ok, 10);
    // Digits alone are not enough: a number beyond 64 bits fails here.
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QDate> ParseConditionDate(const QString& strText)
{
    const QStringList parts = strText.split(u'/');
    // An empty month or day passes this length test and is refused by AllDecimalDigits.
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() > 2 || parts[2].size() > 2)
        return std::nullopt;
    for (const QString& part : parts) {
        if (!AllDecimalDigits(part))
            return std::nullopt;
    }
    const QDate date(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    // "2023/02/30" passes the digit tests and fails here, as there is no such day.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString FormatConditionDate(const QDate& date)
{
    return QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day());
}
