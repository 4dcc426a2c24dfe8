#pragma once
// The large office the case-file benchmarks run on: a test database of the engine filled by
// Fixtures::bulkHouseholds and analysed (an office database has its planner statistics), saying
// what it built and how long that took.

#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace casefiles {
}
using namespace casefiles;

// nullptr, after printing why, when the database will not open. `first`: the first FolderId.
inline std::unique_ptr<TestDatabase> benchOffice(const QString &engine, int caseFiles, int perFile, qint64 *first)
{
    std::printf("%s, %d case files x %d persons = %d persons\n", qPrintable(engine), caseFiles, perFile,
                caseFiles * perFile);
    auto tdb = std::make_unique<TestDatabase>(engine, true);
    if (!tdb->isValid()) {
        std::printf("  %s\n", qPrintable(tdb->error()));
        return nullptr;
    }
    QElapsedTimer t;
    t.start();
    *first = Fixtures::bulkHouseholds(tdb->db(), caseFiles, perFile, 2026);
    std::printf("  fixture built in %.1f s\n", t.nsecsElapsed() / 1e9);
    tdb->db().exec(QStringLiteral("ANALYZE"));
    std::fflush(stdout);
    return tdb;
}

// The median of `runs` timed runs in milliseconds; `run` is told which run it is.
inline double medianMs(int runs, const std::function<void(int)> &run)
{
    QList<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        run(i);
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}
inline double medianMs(int runs, const std::function<void()> &run)
{
    return medianMs(runs, [&](int) { run(); });
}
