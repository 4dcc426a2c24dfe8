// Times the daily run at login on a large office: 10,000 active standing orders (9,000
// individual monthly ones, 900 one-off ones due today, 100 group orders each matching 50 case
// files through a group) over case files made by Fixtures::bulkHouseholds. The first run books
// the month; a second run the same day must write nothing. On PostgreSQL two workstations start
// the run at the same moment and must leave exactly the rows of one run.
//   build-dir/bench/velnora_casefiles_bench_orderrun [caseFiles] [personsPerFile]
#include "BenchOffice.h"
#include "foundation/core/services/DailyRunOrder.h"
#include "foundation/core/services/OrderRun.h"
#include "foundation/core/services/ServiceContext.h"
#include "platform/db/Transaction.h"
#include "testsupport/AtOnce.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// The run's date, the due dates of the one-off orders and the login all use this fixed day, so
// results do not depend on the clock.
const QString kToday = QStringLiteral("1403/05/10");
constexpr int kIndividual = 9000, kOneOff = 900, kGroups = 100, kPerGroup = 50;

ServiceContext context(db::Database &d)
{
    return ServiceContext{d, kToday, QStringLiteral("مدیر سیستم | admin | UserId:1 | BENCH | ") + kToday};
}

// Adds up the rows of the four tables in which a run's output is looked for; secondRun compares
// the sum before and after, so a single extra log line is enough to show.
qint64 written(db::Database &d)
{
    return d
        .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Havaleh) + (SELECT COUNT(*) FROM Variz) + "
                               "(SELECT COUNT(*) FROM DirectPayment) + (SELECT COUNT(*) FROM Log)"))
        .toLongLong();
}

// The orders, and the groups the group orders name, in one transaction.
// Every order pays an active case file (the fixture makes one in five inactive).
void addOrders(db::Database &d, qint64 firstFolder)
{
    db::Transaction tx(d);
    // Both lists are filled from the same rows: mains pays persons directly, folders supplies the
    // members of the groups.
    QList<qint64> mains, folders;
    for (QSqlQuery q = d.exec(QStringLiteral("SELECT MainPersonId, FolderId FROM Folder WHERE FolderId >= ? AND "
                                             "Active = 1 ORDER BY FolderId"),
                              {firstFolder});
         q.next();) {
        mains << q.value(0).toLongLong();
        folders << q.value(1).toLongLong();
    }
    // Twelve values are bound, in this order: id, title, order type, person, condition flag,
    // group, CreditOrHavaleh, amount, period type, run date, start date, end date. RunNo starts at
    // 0, which the check on the summed runs relies on.
    const QString insert = QStringLiteral(
        "INSERT INTO Orders (OrderId, OrderTitle, OrderTypeID, Person_Code, NationalCode, HasCondition, GroupId, "
        "PaymentTypeID, KhadamatTypeID, HesabID, CreditOrHavaleh, HavalehTypeID, Amount, PaymentPeriodTypeID, "
        "DorehTypeID, RunDate, StartDate, EndDate, RunNo, Active) "
        "VALUES (?, ?, ?, ?, '', ?, ?, 1, 1001, 1, ?, 1, ?, ?, 1, ?, ?, ?, 0, 1)");
    // Null variants that still carry a type, a number for ids and text for dates, so the columns
    // receive NULL rather than 0 or an empty string.
    const QVariant none(QMetaType::fromType<qlonglong>());
    const QVariant noText(QMetaType::fromType<QString>());
    qint64 id = 0;
    // CreditOrHavaleh alternates between 1 and 2, giving 4500 orders of each; the checks in run
    // count the 2s as credit lines. The remainder wraps round when there are fewer active case
    // files than orders, so at least one must exist.
    for (int i = 0; i < kIndividual; ++i)
        d.exec(insert,
               {++id, QStringLiteral("مستمری ماهانه"), 1, mains.at(i % mains.size()), 0, none, 1 + i % 2, 1500000, 2,
                QStringLiteral("1403/05/01"), QStringLiteral("1403/05/01"), QStringLiteral("1403/12/29")});
    // Continues in the list where the individual orders stopped. With 16000 active case files,
    // individual orders take positions 0 to 8999, one-off orders 9000 to 9899 and group members
    // 9900 to 14899, so no case file is used twice.
    for (int i = 0; i < kOneOff; ++i)
        d.exec(insert, {++id, QStringLiteral("کمک موردی"), 1, mains.at((kIndividual + i) % mains.size()), 0, none, 1,
                        3000000, 1, kToday, noText, noText});
    for (int g = 1; g <= kGroups; ++g) {
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId) VALUES (?, ?, 0)"),
               {g, QStringLiteral("گروه %1").arg(g)});
        // Each group takes the next 50 case files: group 1 starts at position 9900, group 2 at
        // 9950. The group order itself names no person and finds its payees through these rows.
        for (int k = 0; k < kPerGroup; ++k)
            d.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (?, ?)"),
                   {folders.at((kIndividual + kOneOff + (g - 1) * kPerGroup + k) % folders.size()), g});
        d.exec(insert, {++id, QStringLiteral("سبد گروهی"), 2, none, 1, g, 1, 5000000, 1, kToday, noText, noText});
    }
    tx.commit();
}

// Prints one result line; met needs both a time under the limit and ok, which carries the caller's
// checks on the rows.
void report(const char *what, double ms, double limit, bool ok, const QString &more)
{
    std::printf("  %-44s %9.1f ms  (limit %.0f ms)  %s: %s\n", what, ms, limit, qPrintable(more),
                ms < limit && ok ? "met" : "NOT MET");
    std::fflush(stdout);
}

// The second run of the day, against the statements it reads with run bare: the orders it must
// look at (none due, none invalid) and the case files due for deactivation.
void secondRun(db::Database &d)
{
    // Must follow a completed first run, since it takes the rows present now as the baseline that
    // nothing may add to.
    ServiceContext ctx = context(d);
    const qint64 before = written(d);
    const QString deactivation = QStringLiteral(
        "SELECT FolderId, Active, AutoInactivateDate FROM Folder WHERE AutoInactivate = 1 AND COALESCE(Hazf, 0) = 0 "
        "ORDER BY FolderId");
    QList<double> runs, bares;
    int found = 0, rows = 0;
    // Each round times the bare statements and then the full run, so both medians come from the
    // same stretch of time. The bare reads sit in a transaction of their own, whose commit is part
    // of their time.
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(d);
        // found restarts in each round and ends as the count of one pass, while rows adds up over
        // all nine runs, so a booking in any of them fails the check.
        found = 0;
        for (QSqlQuery q = d.exec(OrderRun::dailyCandidatesSql(), {kToday}); q.next();)
            ++found;
        for (QSqlQuery q = d.exec(deactivation); q.next();)
            ;
        tx.commit();
        bares << t.nsecsElapsed() / 1e6;
        t.start();
        rows += DailyRunOrder(ctx).orders.rows;
        runs << t.nsecsElapsed() / 1e6;
    }
    std::sort(runs.begin(), runs.end());
    std::sort(bares.begin(), bares.end());
    const double run = runs.at(runs.size() / 2), bareMs = bares.at(bares.size() / 2);
    const qint64 added = written(d) - before;
    // With 12 ms bare, a run of 20 ms is met, but one of 30 ms is not: it is under 50 ms yet above
    // twice the bare time.
    report("second run the same day (median of 9)", run, 50, rows == 0 && added == 0 && run <= 2 * bareMs,
           QStringLiteral("its statements bare %1 ms (%2 orders read), ratio %3 (limit 2), rows written %4")
               .arg(bareMs, 0, 'f', 1)
               .arg(found)
               .arg(run / bareMs, 0, 'f', 2)
               .arg(added));
}

void run(const QString &engine, int caseFiles, int perFile)
{
    qint64 first = 0;
    std::unique_ptr<TestDatabase> tdb = benchOffice(engine, caseFiles, perFile, &first);
    if (!tdb)
        return;
    db::Database &d = tdb->db();
    addOrders(d, first);
    // Gathers the statistics again, because the orders and groups were added after benchOffice had
    // analysed the database.
    d.exec(QStringLiteral("ANALYZE"));
    std::printf("  %d orders: %d individual monthly, %d one-off due today, %d group orders x %d case files\n",
                kIndividual + kOneOff + kGroups, kIndividual, kOneOff, kGroups, kPerGroup);
    // One row for each individual and one-off order and one for each case file in a group: 9000 +
    // 900 + 100 x 50 = 14900.
    const int expectedRows = kIndividual + kOneOff + kGroups * kPerGroup;

    if (engine == QLatin1String("PostgreSQL")) {
        // Two workstations log in at the same moment.
        DailyRunResult results[2];
        double ms[2] = {0, 0};
        // Each workstation works on the database handed to it and writes only its own slot of
        // results and ms, so the two share no element.
        const QStringList errors = runAtOnce(tdb->params(), 2, [&](db::Database &own, int i) {
            ServiceContext ctx = context(own);
            QElapsedTimer t;
            t.start();
            results[i] = DailyRunOrder(ctx);
            ms[i] = t.nsecsElapsed() / 1e6;
        });
        const int rows = results[0].orders.rows + results[1].orders.rows;
        // Half the individual orders book credit lines, the rest remittances.
        const int expectedVariz = kIndividual / 2, expectedHavaleh = expectedRows - expectedVariz;
        const int havaleh = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Havaleh")).toInt();
        // Fewer distinct pairs of order and person than remittances would mean that an order paid
        // somebody twice.
        const int distinct =
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT OrderId, Person_Code FROM Havaleh) x"))
                .toInt();
        const int variz = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Variz")).toInt();
        // Every order starts with RunNo 0 and must be counted once, so the sum has to be 10000; a
        // run counted by both workstations would raise it.
        const int runs = d.scalar(QStringLiteral("SELECT SUM(RunNo) FROM Orders")).toInt();
        // Besides the totals, one of the two must have booked nothing: a split of 7000 and 7900
        // rows adds up to 14900 but still fails.
        const bool ok = errors[0].isEmpty() && errors[1].isEmpty() && rows == expectedRows &&
                        havaleh == expectedHavaleh && distinct == havaleh && variz == expectedVariz &&
                        runs == kIndividual + kOneOff + kGroups &&
                        (results[0].orders.rows == 0 || results[1].orders.rows == 0);
        std::printf("  two workstations at once: %.1f ms and %.1f ms, rows %d + %d (expected %d), remittances %d "
                    "(distinct %d, expected %d), credit lines %d (expected %d), runs counted %d, errors [%s] [%s]: "
                    "%s\n",
                    ms[0], ms[1], results[0].orders.rows, results[1].orders.rows, expectedRows, havaleh, distinct,
                    expectedHavaleh, variz, expectedVariz, runs, qPrintable(errors[0]), qPrintable(errors[1]),
                    ok ? "met" : "NOT MET");
        std::fflush(stdout);
        // Both workstations are done by now, so the repeat runs are measured against the rows they
        // left.
        secondRun(d);
        return;
    }

    ServiceContext ctx = context(d);
    QElapsedTimer t;
    t.start();
    const DailyRunResult firstRun = DailyRunOrder(ctx);
    const double firstMs = t.nsecsElapsed() / 1e6;
    // Only the time and the number of rows decide here; the skipped orders are printed for
    // information.
    report("first run of the day", firstMs, 2000, firstRun.orders.rows == expectedRows,
           QStringLiteral("orders %1, rows %2 (expected %3), skipped %4")
               .arg(firstRun.orders.orders)
               .arg(firstRun.orders.rows)
               .arg(expectedRows)
               .arg(firstRun.orders.skipped.size()));
    secondRun(d);
}

} // namespace

int main(int argc, char *argv[])
{
    // No window is opened, so the core application object is enough.
    QCoreApplication app(argc, argv);
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    // Logs in with the same day the run is given, keeping the session and the booked orders on one
    // date.
    loginTestUser(1, kToday);
    run(QStringLiteral("SQLite"), caseFiles, perFile);
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), caseFiles, perFile);
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    return 0;
}
