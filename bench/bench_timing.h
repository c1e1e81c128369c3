#pragma once
// Timing helpers of the benchmarks: the median of a few runs, and the one
// output line of a case, "case: ours_ms floor_ms ratio".

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of `repeats` runs of work, in milliseconds; before and after
// run around each run, untimed.
inline double TimeMs(const std::function<void()>& work, int repeats, const std::function<void()>& before = {},
                     const std::function<void()>& after = {})
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        if (after)
            after();
    }
    return Median(times);
}

inline void Report(const char* name, double ours, double floor)
{
    std::printf("%s: %.1f %.1f %.2f\n", name, ours, floor, ours / floor);
    std::fflush(stdout);
}

} // namespace bench
