#pragma once
// A small benchmark harness: each figure is a function registered by name that
// prints its measurements; helpers time a piece of work as the median of runs.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

struct Figure {
    const char* name;
    int order;
    std::function<void()> run;
};
std::vector<Figure>& figures();

struct Register {
    Register(const char* name, int order, std::function<void()> fn) {
        figures().push_back({name, order, std::move(fn)});
    }
};

// Median wall time in milliseconds of `runs` runs of fn; setup runs before each
// run and is not timed.
inline double medianMs(int runs, const std::function<void()>& fn,
                       const std::function<void()>& setup = {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        QElapsedTimer t;
        t.start();
        fn();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Prints "name: value unit" and, for a ratio, whether it meets its target.
inline void report(const QString& name, double value, const char* unit) {
    std::printf("%-58s %10.2f %s\n", qPrintable(name), value, unit);
}
inline bool reportRatio(const QString& name, double ratio, double target) {
    const bool ok = ratio <= target;
    std::printf("%-58s %10.3f (target <= %.2f) %s\n", qPrintable(name), ratio, target,
                ok ? "OK" : "MISSED");
    return ok;
}
// The target of a parallel load against a single-thread decode, by the number of
// cores the load uses.
inline double parallelTarget(int cores) {
    if (cores >= 8)
        return 0.35;
    if (cores >= 4)
        return 0.45;
    if (cores >= 2)
        return 0.75;
    return 1.5;
}
// Marks the run as failed when a ratio missed its target.
void markMissed();

// The shared fixture: a temporary home folder with `count` slide pages in
// slides/deck, each with a photo-like 400 by 300 JPEG thumbnail (quality 85), and
// a saved show of them in shows/deck.html. Made once per process.
struct Fixture {
    QString home;       // .../Zorizirav
    QString showFile;   // .../Zorizirav/shows/deck.html
    QString deckFolder; // .../Zorizirav/slides/deck
    QStringList thumbnails;
};
const Fixture& fixture();

} // namespace bench

#define PAGEWICK_BENCH_CAT2(a, b) a##b
#define PAGEWICK_BENCH_CAT(a, b) PAGEWICK_BENCH_CAT2(a, b)
// PAGEWICK_BENCH("name", order) { ... }
#define PAGEWICK_BENCH(name, order)                                                                \
    static void PAGEWICK_BENCH_CAT(bench_fn_, __LINE__)();                                         \
    static bench::Register PAGEWICK_BENCH_CAT(bench_reg_, __LINE__)(                               \
        name, order, &PAGEWICK_BENCH_CAT(bench_fn_, __LINE__));                                    \
    static void PAGEWICK_BENCH_CAT(bench_fn_, __LINE__)()
