#pragma once
// A calendar date and time split into its fields, as the date controls
// exchange it.

#include "platform/core/wintypes.h"

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;     // 1 .. 12
    WORD wDayOfWeek = 0; // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
