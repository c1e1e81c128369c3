#pragma once
// Timing helpers of the benchmarks: the median of a few runs, the one
// output line of a case, "case: ours_ms floor_ms ratio", and what every
// benchmark needs around them (options, giving up, a warm page cache).

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// The number after an option ("--photos 20"), or fallback.
inline int IntOption(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

[[noreturn]] inline void Die(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "%s %s\n", what, qPrintable(detail));
    std::exit(1);
}

// Reads every file once so every side starts from the page cache.
inline void Warm(const QStringList& paths)
{
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) {
            }
    }
}

} // namespace bench
