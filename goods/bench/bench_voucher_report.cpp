// The voucher report among 1,000,000 vouchers of 100,000 case files, on SQLite and (with
// VELNORA_TEST_PG) PostgreSQL, through the real screen:
//   - "نمایش" without filters and with three filters (group, state, account): first rows shown
//     (median of 5, target < 150 ms and within 2x the statement's bare first page);
//   - a search by the receiver's name (target < 300 ms, beside its bare first page);
//   - the summary print prepared (target < 2 s);
//   - 100,000 listed vouchers to .xlsx (target < 8 s);
//   - 10,000 listed vouchers messaged again (target < 10 s).
// The load average is printed beside the figures.
//   build-dir/bench/velnora_goods_bench_voucher_report [SQLite|PostgreSQL ...]
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/bench/BenchTiming.h"
#include "goods/data/VoucherReportData.h"
#include "goods/tests/VoucherTestData.h"
#include "goods/vouchers/BonReportForm.h"
#include "platform/db/Transaction.h"
#include "platform/grid/ListFetch.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"
#include "testsupport/Fixtures.h"
#include "testsupport/LoadAverage.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

using namespace foundation;

using namespace goods;

namespace {

// The fill numbers vouchers from 1 to kVouchers without gaps, and the export and messaging steps
// pick their rows by those numbers. A smaller value must still reach 213333, or those two steps
// list fewer vouchers than their labels say.
constexpr qint64 kVouchers = 1000000;
constexpr int kCaseFiles = 100000;
constexpr int kRuns = 5;

// Prints one figure with its verdict. A bare time of 0 means there is nothing to compare with, so
// only the limit counts.
void report(const QString &engine, const char *what, double ms, double limit, double bare = 0)
{
    const bool inLimit = ms < limit;
    // The limit is strict, the ratio inclusive, and both must hold: 120 ms under a limit of 150
    // but against 50 ms bare is 2.4x, so NOT MET, while 80 ms against 40 ms is exactly 2x and met.
    const bool inRatio = bare <= 0 || ms <= 2 * bare;
    // This branch also keeps ms / bare from dividing by zero.
    if (bare > 0)
        std::printf("%-10s %-44s %9.1f ms (limit %.0f; bare %.1f ms, %.1fx; goal 2x): %s\n", qPrintable(engine), what,
                    ms, limit, bare, ms / bare, inLimit && inRatio ? "met" : "NOT MET");
    else
        std::printf("%-10s %-44s %9.1f ms (limit %.0f): %s\n", qPrintable(engine), what, ms, limit,
                    inLimit ? "met" : "NOT MET");
}

// The statement's first page read bare, every column, as the grid reads it.
double bareFirstPage(db::Database &d, const VoucherReportFilter &filter)
{
    const ListQuery l = VoucherReportData::list(filter, d.engine());
    // The list's statement is wrapped as a subquery, so its own filters and named parameters stay
    // as they are and only the order and the 200-row cut are added around it.
    return goodsbench::median(kRuns, [&](int) {
        QSqlQuery q(d.handle());
        q.setForwardOnly(true);
        QSqlError error;
        runListQuery(q, QStringLiteral("SELECT * FROM (") + l.sql + QStringLiteral(") b ORDER BY BonId LIMIT 200"),
                     l.params, &error);
        while (q.next())
            for (int c = 0; c < q.record().count(); ++c)
                q.value(c);
    });
}

// A million vouchers in five groups on two accounts, in one statement: every fourth a paper
// voucher (undelivered, every second of them printed), the rest SMS vouchers of the case files
// spread over them, half of them messaged, a third delivered.
void fillVouchers(db::Database &d, qint64 firstFolder)
{
    // Both forms yield the numbers 1 to kVouchers in a column n, which the INSERT below reads as
    // its source; PostgreSQL has generate_series, SQLite counts up with a recursive query.
    const QString rows = d.engine() == db::Engine::PostgreSQL
                             ? QStringLiteral("SELECT n FROM generate_series(1, %1) AS g(n)").arg(kVouchers)
                             : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                                              "WHERE n < %1) SELECT n FROM c")
                                   .arg(kVouchers);
    // The secondary indexes are made again after the rows: one sort each instead of a million
    // scattered inserts.
    QStringList indexes;
    // Indexes that belong to a constraint cannot be dropped this way. SQLite stores no sql text
    // for its automatic ones, so the NULL test leaves them out; for PostgreSQL the name pattern
    // selects the indexes to rebuild, and the table name is in lower case, as the catalogue keeps
    // unquoted names.
    QSqlQuery q = d.exec(d.engine() == db::Engine::PostgreSQL
                             ? QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE tablename = 'bon' "
                                              "AND schemaname = current_schema() AND indexname LIKE 'ix_%'")
                             : QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                              "AND tbl_name = 'Bon' AND sql IS NOT NULL"));
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
        indexes << q.value(1).toString();
    }
    // The catalogue query has to be closed before the drops, since SQLite can refuse to drop an
    // index while a SELECT is still active.
    q.finish();
    for (const QString &name : std::as_const(names))
        d.exec(QStringLiteral("DROP INDEX ") + name);
    db::Transaction t(d);
    // Everything follows from n. Voucher 7 gets group 3, account 2 (7 / 5 is 1 in whole numbers)
    // and Spend 0; voucher 3 gets Spend 1 and the date 1403/04/10. Both delivery columns test the
    // same condition, so a date is set exactly when Spend is 1. The cast to BIGINT is needed
    // because n * 7919 reaches 7.9 billion, beyond 32 bits. The modulo signs keep a space after
    // them, as arg() would take "%2" for a place marker.
    d.exec(QStringLiteral(
               "INSERT INTO Bon (BonId, BonGroupId, Barcode, Spend, HesabId, FolderId, SMSSend, PrintNo, PrintDate, "
               "TahvilDate) SELECT n, 1 + n % 5, 1000000000 + n * 7, "
               "CASE WHEN n % 4 <> 0 AND n % 3 = 0 THEN 1 ELSE 0 END, 1 + (n / 5) % 2, "
               "CASE WHEN n % 4 = 0 THEN NULL ELSE %1 + (CAST(n AS BIGINT) * 7919) % %2 END, "
               "CASE WHEN n % 4 = 0 THEN NULL ELSE n % 2 END, CASE WHEN n % 8 = 0 THEN 1 ELSE 0 END, "
               "CASE WHEN n % 8 = 0 THEN '1403/05/01' ELSE NULL END, "
               "CASE WHEN n % 4 <> 0 AND n % 3 = 0 THEN '1403/0' || CAST(1 + n % 9 AS VARCHAR(1)) || '/10' "
               "ELSE NULL END FROM (")
               .arg(firstFolder)
               .arg(kCaseFiles) +
           rows + QStringLiteral(") s"));
    for (const QString &create : std::as_const(indexes))
        d.exec(create);
    t.commit();
}

// Fills one database, then takes all figures on a single form. Its filters carry over from step to
// step, so each step clears or overwrites what the one before set. Messaging comes last because it
// adds rows to the database.
void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!goodsbench::opened(tdb, engine))
        return;
    db::Database &d = tdb.db();
    QElapsedTimer filling;
    filling.start();
    // Groups 1 to 5 and account 2 match the values that fillVouchers derives from n.
    for (int g = 1; g <= 5; ++g)
        vouchertest::addGroup(d, g, 1000000LL * g);
    d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (2, 'حساب نذورات', 1)"));
    const qint64 firstFolder = Fixtures::bulkHouseholds(d, kCaseFiles, 1, 50);
    const double households = filling.elapsed() / 1000.0;
    fillVouchers(d, firstFolder);
    d.exec(QStringLiteral("UPDATE SMSAuto SET Message = ? WHERE Name = 'BonCreate'"),
           {QStringLiteral("کالابرگ شما با بارکد «بارکد کالابرگ» صادر شد")});
    // PostgreSQL refuses VACUUM inside a transaction, so this must follow the commit in
    // fillVouchers. The statistics let the planner choose its plans by the real row counts.
    d.exec(engine == QLatin1String("PostgreSQL") ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    std::printf("%-10s filled in %.1f s (%d case files in %.1f s, %lld vouchers); load average %s\n",
                qPrintable(engine), filling.elapsed() / 1000.0, kCaseFiles, households, kVouchers,
                qPrintable(loadAverage()));
    std::fflush(stdout);

    TBonReportForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    // An empty grid is reported, as its time would otherwise pass for a fast one.
    const auto shown = [&] {
        return goodsbench::median(kRuns, [&](int) {
            form.aFilterExecute();
            QApplication::processEvents();
            if (form.grid()->rowCount() == 0)
                std::printf("%-10s nothing shown\n", qPrintable(engine));
        });
    };
    {
        // Kept in a variable so that the screen is timed first: C++ leaves the order of a call's
        // arguments open, and the bare read could otherwise warm the cache for it.
        const double ms = shown();
        report(engine, "first rows, no filter", ms, 150, bareFirstPage(d, form.filter()));
    }
    {
        form.group->setCurrentIndex(form.group->findData(3));
        form.spend->setCurrentIndex(form.spend->findData(0));
        form.hesab->setCurrentIndex(form.hesab->findData(2));
        const double ms = shown();
        report(engine, "first rows, group + state + account", ms, 150, bareFirstPage(d, form.filter()));
        form.group->setCurrentIndex(-1);
        form.spend->setCurrentIndex(-1);
        form.hesab->setCurrentIndex(-1);
    }
    {
        form.searchKind->setCurrentIndex(form.searchKind->findData(int(VoucherSearch::Receiver)));
        form.searchText->setText(QStringLiteral("علی محمدی"));
        const double ms = shown();
        report(engine, "name search \"علی محمدی\"", ms, 300, bareFirstPage(d, form.filter()));
        // The row count is final only once the background search has ended.
        goodsbench::waitFor([&] { return !form.grid()->listModel()->isSearching(); }, 30000);
        std::printf("%-10s %-44s %9d rows\n", qPrintable(engine), "", form.grid()->rowCount());
        form.searchText->clear();
    }
    {
        int pages = 0;
        // The hook holds a reference to the local pages, so it must be taken off before this block
        // ends.
        TBonReportForm::setPreview([&](rpt::Report &r, QWidget *) { pages = r.pageCount(); });
        QElapsedTimer t;
        t.start();
        form.aPrintGroupExecute();
        report(engine, "summary print prepared", t.nsecsElapsed() / 1e6, 2000);
        std::printf("%-10s %-44s %9d pages\n", qPrintable(engine), "", pages);
        TBonReportForm::setPreview({});
    }
    QTemporaryDir out;
    {
        // With no lower bound and the other filters cleared, this lists vouchers 1 to 100,000.
        form.bonTo->setText(QStringLiteral("100000"));
        form.aFilterExecute();
        goodsbench::waitFor([&] { return !form.grid()->listModel()->isSearching(); }, 60000);
        QElapsedTimer read;
        read.start();
        int rows = 0;
        // Reading the rows alone shows how much of the export goes to the database rather than to
        // the file. The callback returns true for every row, as the count is at least 1 by then.
        form.grid()->source()->visitRows([&](int, const QVariantList &) { return ++rows > 0; });
        const double readMs = read.nsecsElapsed() / 1e6;
        QElapsedTimer t;
        t.start();
        QString error;
        const bool ok = form.grid()->exportToXlsx(out.filePath(QStringLiteral("vouchers.xlsx")), &error);
        report(engine, ok ? "100,000 vouchers to .xlsx" : "to .xlsx FAILED", t.nsecsElapsed() / 1e6, 8000);
        std::printf("%-10s %-44s %9d rows (%d read alone in %.1f ms)\n", qPrintable(engine), "",
                    form.grid()->rowCount(), rows, readMs);
    }
    {
        // SMS vouchers are three in four: 13,333 keys hold 10,000 of them
        form.bonFrom->setText(QStringLiteral("200001"));
        // Of these keys 3,333 are multiples of 4 (200004 to 213332), the paper vouchers, which
        // leaves 10,000.
        form.bonTo->setText(QStringLiteral("213333"));
        form.spend->setCurrentIndex(-1);
        form.aFilterExecute();
        // Answers each message with yes, so that no dialog waits for a user.
        TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
        // Taken beforehand so that only the rows added by this step are counted.
        const qint64 before = d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend")).toLongLong();
        QElapsedTimer t;
        t.start();
        form.aSendSmsExecute();
        const double ms = t.nsecsElapsed() / 1e6;
        const qint64 queued = d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend")).toLongLong() - before;
        report(engine, "10,000 SMS vouchers messaged again", ms, 10000);
        std::printf("%-10s %-44s %9lld queued\n", qPrintable(engine), "", queued);
    }
    std::printf("%-10s load average %s\n", qPrintable(engine), qPrintable(loadAverage()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so this has to be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    loginTestUser(-1);
    // Declared here so that the folder outlives the runs for all engines; it is deleted when main
    // returns.
    QTemporaryDir programFolder;
    programSettings().ProgramFolder = programFolder.path();
    std::printf("load average %s\n", qPrintable(loadAverage()));
    // Optional arguments name the engines to time ("SQLite", "PostgreSQL"); all by default.
    const QStringList wanted = app.arguments().mid(1);
    for (const QString &engine : TestDatabase::availableEngines())
        if (wanted.isEmpty() || wanted.contains(engine))
            run(engine);
    // The exit code is 0 even when a goal is missed; the verdict stands only in the printed lines.
    return 0;
}
