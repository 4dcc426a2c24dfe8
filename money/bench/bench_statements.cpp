// Times the expense statements on a large office: 100,000 statements with 400,000 lines over
// bulkHouseholds' case files, two years of them. The list of one month and of one year until
// its first rows are shown, each against the grouped statement read whole and bare (beside it
// the first 200 rows read bare); one statement's Zelto summary (median over 31 statements); the
// summary of 1,000 chosen statements, and that summary printed with "ZeltoRokeshA3.fr3" to PDF;
// with the load average. SQLite always; PostgreSQL when VELNORA_TEST_PG names a server.
//   build-dir/bench/velnora_money_bench_statements [statements] [linesPerStatement] [caseFiles]
#include "casefiles/bench/BenchOffice.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/ExpenseStatementData.h"
#include "money/data/ExpenseSummaryData.h"
#include "money/kit/ExpensePrints.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/grid/ListFetch.h"
#include "platform/report/Report.h"
#include "testsupport/LoadAverage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace money;

namespace {

const QString kToday = QStringLiteral("1403/05/10");

void report(const char *what, double ms, double limit, bool ok, const QString &more)
{
    std::printf("  %-46s %9.1f ms  (limit %.0f ms%s)  %s\n", what, ms, limit, qPrintable(more),
                ms < limit && ok ? "met" : "NOT MET");
    std::fflush(stdout);
}

QString dateOf(qint64 i)
{
    // two years, every day of the month up to the 28th
    const int year = i % 2 ? 1403 : 1402;
    const int month = 1 + int((i / 2) % 12);
    const int day = 1 + int((i / 24) % 28);
    return QStringLiteral("%1/%2/%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

void addStatements(db::Database &d, qint64 firstFolder, int caseFiles, qint64 statements, int perStatement)
{
    const qint64 firstPayment =
        d.scalar(QStringLiteral("SELECT COALESCE(MAX(DirectPaymentId), 0) + 1 FROM DirectPayment")).toLongLong();
    const QList<int> types{1001, 1003, 1004, 1007, 1008, 1010, 1043, 110};
    db::Transaction tx(d);
    db::BatchInsert faktor(d, QStringLiteral("Faktor"),
                           {QStringLiteral("FaktorId"), QStringLiteral("FaktorDate"), QStringLiteral("FolderId"),
                            QStringLiteral("CreateInfo"), QStringLiteral("EditInfo")});
    db::BatchInsert payments(d, QStringLiteral("DirectPayment"),
                             {QStringLiteral("DirectPaymentId"), QStringLiteral("DirectpaymentTitle"),
                              QStringLiteral("FolderId"), QStringLiteral("KhadamatTypeId"), QStringLiteral("HesabId"),
                              QStringLiteral("Date"), QStringLiteral("PaymentTypeID"), QStringLiteral("Amount"),
                              QStringLiteral("FaktorAmount"), QStringLiteral("Cmnt"), QStringLiteral("Year"),
                              QStringLiteral("FullAmount"), QStringLiteral("BimehAmount"),
                              QStringLiteral("AzadAmount")},
                             &faktor);
    db::BatchInsert links(d, QStringLiteral("FaktorDetails"),
                          {QStringLiteral("FaktorId"), QStringLiteral("DirectPaymentId")}, &payments);
    qint64 payment = firstPayment;
    for (qint64 s = 1; s <= statements; ++s) {
        const QString date = dateOf(s);
        const qint64 folder = firstFolder + s % caseFiles;
        faktor.add({s, date, folder, QStringLiteral("مدیر سیستم"), QStringLiteral("مدیر سیستم")});
        for (int l = 0; l < perStatement; ++l, ++payment) {
            const qint64 invoice = 100000 * (1 + (s + l) % 50);
            payments.add({payment, QStringLiteral(" پرداخت مستقیم نقدی"), folder, types.at(int((s + l) % types.size())),
                          1, date, 1, invoice * 8 / 10, invoice, QStringLiteral("شرح"), date.left(4).toInt(),
                          invoice * 2, invoice, invoice / 10});
            links.add({s, payment});
        }
    }
    links.flush();
    tx.commit();
}

double bareMs(db::Database &d, const QString &sql, const QVariantMap &params, int *rows = nullptr)
{
    return medianMs(7, [&] {
        QSqlQuery q(d.handle());
        QSqlError error;
        runListQuery(q, sql, params, &error);
        int n = 0;
        while (q.next())
            ++n;
        if (rows)
            *rows = n;
    });
}

void listTimed(const char *what, db::Database &d, ListGrid &grid, const ListQuery &list, double limit)
{
    const double shown = medianMs(7, [&] {
        grid.Run(list);
        QApplication::processEvents();
    });
    const QString ordered = list.sql + QStringLiteral(" ORDER BY ") + list.keyField;
    int rows = 0;
    const double whole = bareMs(d, ordered, list.params, &rows);
    const double page = bareMs(d, ordered + QStringLiteral(" LIMIT 200"), list.params);
    report(what, shown, limit, shown <= 2 * whole,
           QStringLiteral(" and 2x; %1 rows; the grouped statement read whole bare %2 ms, %3x; the first 200 rows "
                          "bare %4 ms")
               .arg(rows)
               .arg(whole, 0, 'f', 1)
               .arg(shown / whole, 0, 'f', 2)
               .arg(page, 0, 'f', 1));
}

void run(const QString &engine, qint64 statements, int perStatement, int caseFiles)
{
    qint64 first = 0;
    auto tdb = benchOffice(engine, caseFiles, 4, &first);
    if (!tdb)
        return;
    db::Database &d = tdb->db();
    QElapsedTimer t;
    t.start();
    addStatements(d, first, caseFiles, statements, perStatement);
    d.exec(QStringLiteral("ANALYZE"));
    std::printf("  %lld statements with %lld lines built in %.1f s\n", qlonglong(statements),
                qlonglong(statements * perStatement), t.nsecsElapsed() / 1e9);

    ListGrid grid({{QStringLiteral("FaktorId"), QStringLiteral("شماره")},
                   {QStringLiteral("FaktorDate"), QStringLiteral("تاریخ صورت هزینه")},
                   {QStringLiteral("FolderId"), QStringLiteral("ش پرونده")},
                   {QStringLiteral("Name"), QStringLiteral("نام")},
                   {QStringLiteral("Family"), QStringLiteral("نام خانوادگی")},
                   {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده")},
                   {QStringLiteral("SumFaktorAmount"), QStringLiteral("جمع مددجو")},
                   {QStringLiteral("SumAmount"), QStringLiteral("جمع پرداختی")},
                   {QStringLiteral("HesabName"), QStringLiteral("حساب")}},
                  QStringLiteral("RowKey"), nullptr, QStringLiteral("FaktorId"));
    grid.setMultiSelect(true);
    grid.resize(1366, 600);
    grid.show();
    ExpenseStatementData::ListFilter month;
    month.dateOperator = ExpenseStatementData::DateOperator::Through;
    month.start = QStringLiteral("1403/05/01");
    month.end = QStringLiteral("1403/05/31");
    listTimed("list of one month, first rows shown", d, grid, ExpenseStatementData::listQuery(month), 150);
    ExpenseStatementData::ListFilter year = month;
    year.start = QStringLiteral("1403/01/01");
    year.end = QStringLiteral("1403/12/30");
    listTimed("list of one year, first rows shown", d, grid, ExpenseStatementData::listQuery(year), 150);

    int summed = 0;
    const double one = medianMs(31, [&](int i) {
        summed += int(ExpenseSummaryData::zeltoSummary(d, {1 + i * 997 % int(statements)}, false).rows.size());
    });
    report("one statement's Zelto summary (median of 31)", one, 50, summed == 31,
           QStringLiteral("; %1 rows").arg(summed));

    QList<int> chosen;
    for (int i = 0; i < 1000; ++i)
        chosen << 1 + int(qint64(i) * 97 % statements);
    int rows = 0;
    const double many = medianMs(5, [&] { rows = int(ExpenseSummaryData::zeltoSummary(d, chosen, true).rows.size()); });
    report("summary of 1,000 chosen statements (median of 5)", many, 1000, rows == 1000,
           QStringLiteral("; %1 rows").arg(rows));

    QTemporaryDir dir;
    programSettings().ProgramFolder = dir.path();
    t.start();
    ExpensePrints::Prepared p = ExpensePrints::summary(chosen);
    const bool printed = p && p.report->exportPdf(dir.filePath(QStringLiteral("rokesh.pdf")));
    const double pdf = t.nsecsElapsed() / 1e6;
    report("the 1,000 printed with ZeltoRokeshA3 to PDF", pdf, 3000, printed,
           QStringLiteral("; %1 pages").arg(printed ? p.report->pageCount() : 0));
    std::printf("  load average %s\n", qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const qint64 statements = argc > 1 ? std::max(1LL, atoll(argv[1])) : 100000;
    const int perStatement = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    const int caseFiles = argc > 3 ? std::max(1, atoi(argv[3])) : 25000;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    installReportSupport();
    loginTestUser(1, kToday);
    run(QStringLiteral("SQLite"), statements, perStatement, caseFiles);
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), statements, perStatement, caseFiles);
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    return 0;
}
