#pragma once
// What the goods benchmarks share: opening the engine's test database, the median of repeated
// runs, waiting for a screen to show its rows while its events run, a list's first page read bare
// and a figure's line.

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/ListQuery.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

using namespace foundation;

namespace goodsbench {

// False, after printing why, when the engine's test database did not open.
inline bool opened(const TestDatabase &tdb, const QString &engine)
{
    if (tdb.isValid())
        return true;
    std::printf("%s: no database (%s)\n", qPrintable(engine), qPrintable(tdb.error()));
    return false;
}

// The median of times in ms already taken.
inline double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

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
    return median(times);
}

// The medians in ms of a screen's work and of the bare statements it needs.
struct ScreenAndBare
{
    double screen;
    double bare;
};

// `runs` calls of screen(i) and of bare(i) taking turns round by round, the screen first every
// other round (what ran just before is warm for the next), so a change of the machine's load
// meanwhile falls on both alike.
inline ScreenAndBare inTurns(int runs, const std::function<void(int)> &screen, const std::function<void(int)> &bare)
{
    QList<double> shown, plain;
    const auto time = [](const std::function<void(int)> &work, int i, QList<double> &into) {
        QElapsedTimer t;
        t.start();
        work(i);
        into << t.nsecsElapsed() / 1e6;
    };
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0)
            time(screen, i, shown);
        time(bare, i, plain);
        if (i % 2 != 0)
            time(screen, i, shown);
    }
    return {median(shown), median(plain)};
}

// As inTurns for a screen that goes on working in the background (a list counting its rows):
// half its runs, settle() untimed, half the bare runs, and again, so the bare statements never
// share the machine with the screen's background work.
inline ScreenAndBare inHalves(int runs, const std::function<void(int)> &screen, const std::function<void()> &settle,
                              const std::function<void(int)> &bare)
{
    QList<double> shown, plain;
    const auto block = [](const std::function<void(int)> &work, int from, int to, QList<double> &into) {
        for (int i = from; i < to; ++i) {
            QElapsedTimer t;
            t.start();
            work(i);
            into << t.nsecsElapsed() / 1e6;
        }
    };
    for (const auto &[from, to] : {std::pair{0, runs / 2}, std::pair{runs / 2, runs}}) {
        block(screen, from, to, shown);
        settle();
        block(bare, from, to, plain);
    }
    return {median(shown), median(plain)};
}

// Runs the events until done() or `limitMs` have passed.
inline void waitFor(const std::function<bool()> &done, int limitMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The first page of a list's query in `orderBy` read by a plain statement, every column, as the
// grid reads them.
inline void barePage(const ListQuery &query, const QString &orderBy)
{
    QSqlQuery q(SQLConn().handle());
    q.prepare(QStringLiteral("SELECT * FROM (") + query.sql + QStringLiteral(") q ORDER BY ") + orderBy +
              QStringLiteral(" LIMIT 200"));
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    q.exec();
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c)
            q.value(c);
}

// A figure's line: the engine, what was timed (`whatWidth` wide), the ms (`msWidth` wide) and
// the target, and where the same first page was read bare, that time and the ratio to it.
struct FigureLine
{
    int whatWidth;
    int msWidth;

    void operator()(const QString &engine, const char *what, double ms, double target, double bare = -1) const
    {
        // Below a millisecond a tenth of one says too little: thousandths.
        const int places = ms < 1 ? 3 : 1;
        if (bare < 0)
            std::printf("%-10s %-*s %*.*f ms (target < %.0f)\n", qPrintable(engine), whatWidth, what, msWidth, places,
                        ms, target);
        else
            std::printf("%-10s %-*s %*.*f ms (target < %.0f; bare %.*f ms, ratio %.2f, target <= 2)\n",
                        qPrintable(engine), whatWidth, what, msWidth, places, ms, target, bare < 1 ? 3 : 1, bare,
                        bare > 0 ? ms / bare : 0.0);
    }
};

} // namespace goodsbench
