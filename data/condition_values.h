#pragma once
// Number and date values of search conditions, read and written.
//
// The number panel shows a value in one of four radixes (code 0
// hexadecimal, 1 decimal, 2 octal, 3 binary). A text reads as a number
// only when it is nothing but digits of its radix and its value fits in 32
// unsigned bits: "FFFFFFFF" is 4294967295, "100000000" in hexadecimal is no
// number. Failure is told apart from every value, so no value stands for
// "did not read".
//
// Stored number values are decimal integers (an optional "-", then digits,
// within 64 bits); stored dates "yyyy/mm/dd" with a four-digit year.

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

constexpr int RADIX_HEX = 0;
constexpr int RADIX_DECIMAL = 1;
constexpr int RADIX_OCTAL = 2;
constexpr int RADIX_BINARY = 3;

// The value of a text written in a radix; nothing when it does not read.
std::optional<quint32> ParseRadixNumber(const QString& strText, int nRadix);

// A value written in a radix: upper-case hexadecimal digits, decimal,
// octal, or binary digits most significant first ("0" for 0).
QString FormatRadixNumber(quint32 nValue, int nRadix);

// A stored number value; nothing when the text is not a decimal integer.
std::optional<qint64> ParseConditionNumber(const QString& strText);

// A stored date value "yyyy/m/d" (one or two digits for month and day);
// nothing when it is no date.
std::optional<QDate> ParseConditionDate(const QString& strText);

// A date as stored: "yyyy/mm/dd".
QString FormatConditionDate(const QDate& date);
