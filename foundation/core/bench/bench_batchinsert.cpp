// The cost per row of the program's batch writes as their size doubles: case files with their
// persons (Fixtures::bulkHouseholds, the tables with search and order twins) and audit-log rows
// (LogData::Batch), each in one transaction through db::BatchInsert, on SQLite and (with
// VELNORA_TEST_PG) PostgreSQL. A flat cost per row is the aim: the last step within 1.5x of the first.
// Each step prints the time on the clock and this process's processor time, per row: on a busy
// machine the clock carries the other programs' share of the disk; SQLite's own work is all in
// the processor time (PostgreSQL's is in its server).
//   build-dir/bench/velnora_foundation_core_bench_batchinsert [first rows] [last rows]
//   (default 2500 160000; each step doubles)
#include "foundation/core/data/LogData.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"
#include "testsupport/LoadAverage.h"
#include "testsupport/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace foundation;

namespace {

constexpr int kPersonsPerFile = 4;

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

struct Cost
{
    double wall = -1; // seconds on the clock
    double cpu = 0;   // seconds of this process's processor time (SQLite's work is all here)
};

// What `work` takes on a fresh database.
Cost timed(const QString &engine, const std::function<void(db::Database &)> &work)
{
    TestDatabase tdb(engine, false);
    if (!tdb.isValid()) {
        std::printf("%s: %s\n", qPrintable(engine), qPrintable(tdb.error()));
        return {};
    }
    QElapsedTimer t;
    const double cpu = processSeconds();
    t.start();
    work(tdb.db());
    return {t.nsecsElapsed() / 1e9, processSeconds() - cpu};
}

void households(db::Database &d, int rows)
{
    // A case file is one row and each of its persons another.
    Fixtures::bulkHouseholds(d, rows / (1 + kPersonsPerFile), kPersonsPerFile, 7);
}

void logRows(db::Database &d, int rows)
{
    db::Transaction tx(d);
    LogData::Batch batch(d);
    for (int i = 0; i < rows; ++i)
        batch.write({.Work = QStringLiteral("ثبت پرونده"),
                     .Cmnt = QStringLiteral("ردیف %1").arg(i),
                     .TableName = QStringLiteral("Folder"),
                     .TableIdName = QStringLiteral("FolderId"),
                     .TableIdValue = i + 1,
                     .FormName = QStringLiteral("FolderNewForm"),
                     .ActionName = QStringLiteral("aSave")});
    batch.flush();
    tx.commit();
}

void steps(const QString &engine, const char *what, int first, int last,
           const std::function<void(db::Database &, int)> &work)
{
    double firstWall = 0, firstCpu = 0;
    for (int rows = first; rows <= last; rows *= 2) {
        const Cost c = timed(engine, [&](db::Database &d) { work(d, rows); });
        if (c.wall < 0)
            return;
        const double wall = c.wall * 1e6 / rows, cpu = c.cpu * 1e6 / rows;
        if (rows == first) {
            firstWall = wall;
            firstCpu = cpu;
        }
        std::printf("%-10s %-22s %7d rows %8.2f s  %7.1f us/row %5.2fx the first  cpu %6.1f us/row %5.2fx  (load %s)\n",
                    qPrintable(engine), what, rows, c.wall, wall, wall / firstWall, cpu, cpu / firstCpu,
                    qPrintable(loadAverage()));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int first = argc > 1 ? std::max(10, atoi(argv[1])) : 2500;
    const int last = argc > 2 ? std::max(first, atoi(argv[2])) : 160000;
    loginTestUser();
    QStringList engines{QStringLiteral("SQLite")};
    if (TestDatabase::postgresAvailable())
        engines << QStringLiteral("PostgreSQL");
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    for (const QString &engine : engines) {
        steps(engine, "case files and persons", first, last, households);
        steps(engine, "audit-log rows", first, last, logRows);
    }
    return 0;
}
