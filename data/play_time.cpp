/*
 * Turns milliseconds into whole seconds, and seconds into text.
 */
#include "data/play_time.h"

#include <algorithm>

QString PlayTimeText(long nSeconds)
{
    if (nSeconds < 0)
        return QStringLiteral("-- : -- : --");
    // 3725 seconds give "01 : 02 : 05"; hours past 99 take more digits.
    return QString::asprintf("%02ld : %02ld : %02ld", nSeconds / 3600, (nSeconds % 3600) / 60, nSeconds % 60);
}

long SoundSeconds(long nMilliseconds)
{
    return nMilliseconds < 0 ? -1 : std::max(nMilliseconds / 1000, 1L);
}

long VideoSeconds(long nMilliseconds)
{
    return nMilliseconds < 0 ? -1 : nMilliseconds / 1000;
}
