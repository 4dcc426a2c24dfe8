// Times the month's facilities on a large office: the monthly generation over 5,000 active
// offers (the first call of the month, then a repeated call that must write nothing), the
// search's first rows shown over the month's 5,000 facilities, and the allocations list of a
// year with 200,000 allocations; the lists each against their statement read whole bare. SQLite
// always; PostgreSQL when VELNORA_TEST_PG names a server.
//   build-dir/bench/velnora_money_bench_facilities [offers] [allocations]
#include "casefiles/bench/BenchOffice.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/FacilityData.h"
#include "money/data/FacilityMonth.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/grid/ListFetch.h"
#include "testsupport/LoadAverage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

using namespace foundation;

using namespace money;

namespace {

// The fixed working date, given both to the login and to the service context. Its month and year
// match the "05" passed to the generation, the search's month 5 and year 1403, and the year of the
// allocations list, so change them together.
const QString kToday = QStringLiteral("1403/05/10");

// Prints "met" only when the time is under the limit and `ok`, the caller's own check, holds as
// well. `more` is printed inside the parentheses straight after the limit, so it must bring its
// own separator, such as "; " or " and ".
void report(const char *what, double ms, double limit, bool ok, const QString &more)
{
    std::printf("  %-46s %9.1f ms  (limit %.0f ms%s)  %s\n", what, ms, limit, qPrintable(more),
                ms < limit && ok ? "met" : "NOT MET");
    // Flushed after each measurement so that a redirected run shows its progress during the long
    // steps.
    std::fflush(stdout);
}

// One number that moves when facility rows are added or removed, when a row's Active flag flips,
// or when an offer's MounthLastRun is stamped. Opposite changes can cancel out, so the caller also
// adds up the counts that the generation returns. COALESCE is needed because SUM over no offers is
// NULL and would make the whole sum NULL.
qint64 written(db::Database &d)
{
    return d
        .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM TTashilat) + (SELECT COUNT(*) FROM TTashilat "
                               "WHERE Active = 1) + (SELECT COALESCE(SUM(MounthLastRun), 0) FROM TMosaedat)"))
        .toLongLong();
}

// Fills the tables from the top down in one transaction: groups, work types, institutions, then
// offers, so each row points at an id already added.
void addOffers(db::Database &d, int offers)
{
    db::Transaction tx(d);
    d.exec(QStringLiteral("INSERT INTO TGroupWork (GroupWorkId, GroupWorkName) VALUES (1, 'درمانی'), (2, 'آموزشی')"));
    for (int t = 1; t <= 10; ++t)
        d.exec(QStringLiteral("INSERT INTO TTypeWork (TypeWorkId, TypeWorkName, GroupWorkId) VALUES (?, ?, ?)"),
               {t, QStringLiteral("خدمت %1").arg(t), 1 + t % 2});
    // At least one institution even for fewer than 10 offers, since the offers below take a
    // remainder by this number.
    const int institutions = std::max(1, offers / 10);
    db::BatchInsert sazman(d, QStringLiteral("TSazman"),
                           {QStringLiteral("SazmanId"), QStringLiteral("Sazman"), QStringLiteral("MasterName"),
                            QStringLiteral("TypeWorkId"), QStringLiteral("Addr"), QStringLiteral("Comment")});
    for (int s = 1; s <= institutions; ++s)
        sazman.add({s, QStringLiteral("موسسه %1").arg(s), QStringLiteral("مدیر %1").arg(s), 1 + s % 10,
                    QStringLiteral("خیابان %1").arg(s), QStringLiteral("شرح")});
    sazman.flush();
    db::BatchInsert offer(d, QStringLiteral("TMosaedat"),
                          {QStringLiteral("MosaedatId"), QStringLiteral("SazmanId"), QStringLiteral("Type"),
                           QStringLiteral("Subject"), QStringLiteral("Number"), QStringLiteral("Darsad"),
                           QStringLiteral("Price"), QStringLiteral("TypeComment"), QStringLiteral("AddrMorajee"),
                           QStringLiteral("ZamanPaziresh"), QStringLiteral("MounthLastRun"), QStringLiteral("Active")},
                          &sazman);
    for (int o = 1; o <= offers; ++o) {
        // Types cycle through 1 to 3, and the institution id stays within 1 to `institutions`.
        // With 5,000 offers there are 500 institutions: offer 499 goes to institution 500, offer
        // 500 to institution 1, and each gets 10 offers. Every offer starts active with
        // MounthLastRun 0, so the first generation has work to do for all of them.
        const int type = 1 + o % 3;
        offer.add({o, 1 + o % institutions, type, QStringLiteral("ویزیت %1").arg(o), 10, 15, 1000000,
                   QStringLiteral("تخفيف 15 درصد به 10 نفر در ماه"), QStringLiteral("خیابان اول"),
                   QStringLiteral("صبح"), 0, 1});
    }
    offer.flush();
    tx.commit();
}

// Needs facilities in TTashilat already: their ids are dealt out in turn by remainder, which an
// empty list would turn into a division by zero. That is why run() calls this only after the
// generation.
void addAllocations(db::Database &d, qint64 count)
{
    QList<qint64> facilities;
    for (QSqlQuery q = d.exec(QStringLiteral("SELECT TashilatId FROM TTashilat ORDER BY TashilatId")); q.next();)
        facilities << q.value(0).toLongLong();
    db::Transaction tx(d);
    db::BatchInsert rows(d, QStringLiteral("TTakhsis"),
                         {QStringLiteral("TakhsisId"), QStringLiteral("TashilatId"), QStringLiteral("SickCode"),
                          QStringLiteral("SickName"), QStringLiteral("SickFamily"), QStringLiteral("Mounth"),
                          QStringLiteral("Date"), QStringLiteral("SumPrice"), QStringLiteral("Takhfif"),
                          QStringLiteral("Comment")});
    // A null that keeps its integer type, bound as SickCode in every row; the person's names are
    // written in the row itself.
    const QVariant none(QMetaType::fromType<qlonglong>());
    for (qint64 i = 1; i <= count; ++i) {
        // Two years' allocations; the year listed holds `count` of them.
        const int year = i % 2 ? 1403 : 1402;
        // Odd `i` falls in 1403, so that year receives half of the rows made here. The same parity
        // gives 1403 only even months and 1402 only odd ones: i = 13 becomes 1403/02/14. Days stop
        // at 28, which exists in every month.
        const int month = 1 + int(i % 12);
        rows.add({i, facilities.at(int(i % facilities.size())), none, QStringLiteral("علی"),
                  QStringLiteral("احمدی %1").arg(i % 1000), month,
                  QStringLiteral("%1/%2/%3")
                      .arg(year)
                      .arg(month, 2, 10, QLatin1Char('0'))
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                  100000 + i, 15000, QString()});
    }
    // The batch is flushed before the commit so that its last rows belong to this transaction.
    rows.flush();
    tx.commit();
}

// Median of seven runs, each preparing a new query and stepping to the last row without asking for
// any column value.
double bareMs(db::Database &d, const QString &sql, const QVariantMap &params)
{
    return medianMs(7, [&] {
        QSqlQuery q(d.handle());
        QSqlError error;
        runListQuery(q, sql, params, &error);
        while (q.next()) {
        }
    });
}

// Shows the list in the grid until its first rows are painted, against the list's statement read
// whole and bare (as the desk's benchmark compares); the grid's own reading (before painting) and
// the first 200 rows read bare are shown beside it.
void listTimed(const char *what, db::Database &d, ListGrid &grid, const ListQuery &list, double limit)
{
    QList<double> reads;
    const double shown = medianMs(7, [&] {
        QElapsedTimer read;
        read.start();
        grid.Run(list);
        // Taken before the events are processed, so this holds the grid's reading alone, while the
        // surrounding median also includes the painting.
        reads << read.nsecsElapsed() / 1e6;
        QApplication::processEvents();
    });
    std::sort(reads.begin(), reads.end());
    const double reading = reads.at(reads.size() / 2);
    const int rows = grid.rowCount();
    // The order and later the LIMIT are appended as text, so `list.sql` must not end in an ORDER
    // BY or LIMIT of its own.
    const QString ordered = list.sql + QStringLiteral(" ORDER BY ") + list.keyField;
    const double whole = bareMs(d, ordered, list.params);
    const double page = bareMs(d, ordered + QStringLiteral(" LIMIT 200"), list.params);
    // Two conditions decide the verdict: under the limit, and at most twice the whole bare read.
    // With a limit of 150 ms and a bare read of 60 ms, 130 ms would fail on the ratio. The reading
    // and the 200-row figures are only printed.
    report(what, shown, limit, shown <= 2 * whole,
           QStringLiteral(" and 2x; %1 rows; the statement read whole bare %2 ms, %3x; the grid's reading %4 ms, "
                          "the first 200 rows bare %5 ms")
               .arg(rows)
               .arg(whole, 0, 'f', 1)
               .arg(shown / whole, 0, 'f', 2)
               .arg(reading, 0, 'f', 1)
               .arg(page, 0, 'f', 1));
}

// The steps build on each other: offers feed the generation, its facilities feed the search, and
// the allocations point at those facilities.
void run(const QString &engine, int offers, qint64 allocations)
{
    TestDatabase tdb(engine);
    if (!tdb.isValid()) {
        std::printf("%s: %s\n", qPrintable(engine), qPrintable(tdb.error()));
        return;
    }
    db::Database &d = tdb.db();
    std::printf("%s\n", qPrintable(engine));
    addOffers(d, offers);
    d.exec(QStringLiteral("ANALYZE"));
    ServiceContext ctx{d, kToday, QStringLiteral("مدیر سیستم | admin")};

    QElapsedTimer t;
    t.start();
    // Timed once, not as a median, because a second call would find the month already generated.
    // One new facility is expected for each offer.
    const FacilityMonth::Result first = FacilityMonth::generate(ctx, QStringLiteral("05"));
    const double firstMs = t.nsecsElapsed() / 1e6;
    report("generation, first call of the month", firstMs, 1000, first.inserted == offers,
           QStringLiteral("; %1 rows made").arg(first.inserted));
    // TTashilat was empty at the previous ANALYZE, so the planner's statistics are refreshed
    // before the repeated calls and the search.
    d.exec(QStringLiteral("ANALYZE"));
    const qint64 before = written(d);
    int changed = 0;
    const double again = medianMs(9, [&] {
        const FacilityMonth::Result r = FacilityMonth::generate(ctx, QStringLiteral("05"));
        changed += r.inserted + r.reactivated + r.deactivated;
    });
    // Both the returned counts and the stored state must show no change. The printed figure adds
    // the two, so it is a signal rather than an exact row count: one active facility inserted
    // would print 3, 1 from the result and 2 from written(), if no MounthLastRun moved.
    report("generation repeated (median of 9)", again, 100, changed == 0 && written(d) == before,
           QStringLiteral("; rows changed %1").arg(changed + written(d) - before));

    ListGrid grid({{QStringLiteral("TashilatId"), QStringLiteral("شماره")},
                   {QStringLiteral("Sazman"), QStringLiteral("سازمان")},
                   {QStringLiteral("TypeComment"), QStringLiteral("نوع تخفيف")},
                   {QStringLiteral("NumberCounter"), QStringLiteral("تعداد")},
                   {QStringLiteral("PriceCounter"), QStringLiteral("مبلغ")}},
                  QStringLiteral("TashilatId"));
    grid.resize(1366, 600);
    // Shown before the timing, since a hidden grid would not be painted and the measured time
    // would miss that part.
    grid.show();
    FacilitySearch s;
    s.month = 5;
    s.year = QStringLiteral("1403");
    listTimed("search, first rows shown (median of 7)", d, grid, FacilityData::search(s), 150);

    t.start();
    // Doubled because only half of the rows fall in 1403: by default 400,000 are written so that
    // the list covers 200,000.
    addAllocations(d, allocations * 2);
    d.exec(QStringLiteral("ANALYZE"));
    std::printf("  %lld allocations over two years built in %.1f s\n", qlonglong(allocations * 2),
                t.nsecsElapsed() / 1e9);
    ListGrid list({{QStringLiteral("TakhsisId"), QStringLiteral("كد")},
                   {QStringLiteral("Sazman"), QStringLiteral("سازمان")},
                   {QStringLiteral("FolderId"), QStringLiteral("ش پرونده")},
                   {QStringLiteral("shakhs"), QStringLiteral("شخص")},
                   {QStringLiteral("SumPrice"), QStringLiteral("كل هزينه")},
                   {QStringLiteral("Takhfif"), QStringLiteral("ميزان تخفيف")}},
                  QStringLiteral("TakhsisId"));
    list.resize(1366, 600);
    list.show();
    listTimed("allocations of a year, first rows shown", d, list, FacilityData::allocationList(QStringLiteral("1403")),
              150);
    std::printf("  load average %s\n", qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Text that is not a number reads as 0 and is raised to 1, so a mistyped argument runs a tiny
    // office instead of the default one.
    const int offers = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    const qint64 allocations = argc > 2 ? std::max(1LL, atoll(argv[2])) : 200000;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    loginTestUser(1, kToday);
    run(QStringLiteral("SQLite"), offers, allocations);
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), offers, allocations);
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    // The exit code is 0 even when a line says NOT MET or a database could not be opened; the
    // outcome is in the printed text.
    return 0;
}
