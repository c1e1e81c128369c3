#pragma once
// Reading the stored date text "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD"),
// straight from the engine's UTF-8 bytes or from a QString.

namespace datetime_detail {

struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Reads `count` decimal digits at p; -1 when one of them is not a digit.
template <typename Ch>
inline int ReadDigits(const Ch* p, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned>(p[i]);
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + int(c - '0');
    }
    return v;
}

// False when the text is not in the stored form (the values are not
// range-checked here).
template <typename Ch>
inline bool ParseDateText(const Ch* p, long long n, DateParts& out)
{
    if (n != 10 && n != 19)
        return false;
    if (static_cast<unsigned>(p[4]) != '-' || static_cast<unsigned>(p[7]) != '-')
        return false;
    out.year = ReadDigits(p, 4);
    out.month = ReadDigits(p + 5, 2);
    out.day = ReadDigits(p + 8, 2);
    out.hour = out.minute = out.second = 0;
    if (n == 19) {
        const auto sep = static_cast<unsigned>(p[10]);
        if ((sep != ' ' && sep != 'T') || static_cast<unsigned>(p[13]) != ':' ||
            static_cast<unsigned>(p[16]) != ':')
            return false;
        out.hour = ReadDigits(p + 11, 2);
        out.minute = ReadDigits(p + 14, 2);
        out.second = ReadDigits(p + 17, 2);
    }
    return out.year >= 0 && out.month >= 0 && out.day >= 0 && out.hour >= 0 && out.minute >= 0 &&
           out.second >= 0;
}

} // namespace datetime_detail
