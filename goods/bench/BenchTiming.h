#pragma once
// Timing helpers of the goods benchmarks: the median of repeated runs, and waiting for a screen
// to show its rows while its events run.

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <functional>

namespace goodsbench {

// The median time in ms of `runs` calls of work(run index).
inline double median(int runs, const std::function<void(int)> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work(i);
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Runs the events until done() or `limitMs` have passed.
inline void waitFor(const std::function<bool()> &done, int limitMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
}

} // namespace goodsbench
