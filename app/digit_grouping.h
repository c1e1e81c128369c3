#pragma once
// Numbers written with their digits grouped by three: a comma before every
// third digit counted from the right, never right after the sign
// (1234567 -> "1,234,567", -123456 -> "-123,456", 999 -> "999").

#include <QString>
#include <QtGlobal>

QString GroupDigits(qint64 nValue);
