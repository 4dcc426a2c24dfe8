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
        if (bare < 0)
            std::printf("%-10s %-*s %*.1f ms (target < %.0f)\n", qPrintable(engine), whatWidth, what, msWidth, ms,
                        target);
        else
            std::printf("%-10s %-*s %*.1f ms (target < %.0f; bare %.1f ms, ratio %.2f, target <= 2)\n",
                        qPrintable(engine), whatWidth, what, msWidth, ms, target, bare, bare > 0 ? ms / bare : 0.0);
    }
};

} // namespace goodsbench
