#pragma once
// Integer arithmetic on view coordinates: positions are computed in 64 bits
// and brought back into the 32-bit coordinate space of the views.

#include <QtGlobal>

#include <algorithm>
#include <climits>

namespace viewcoords {

// Division rounding towards minus infinity, so a point above the body lies
// in row -1, never in row 0.
inline qint64 FloorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

inline int ClampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

} // namespace viewcoords
