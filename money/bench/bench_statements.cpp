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

using namespace foundation;

using namespace money;

namespace {

// The date the test user is logged in with. It lies inside both periods measured below, the month
// 1403/05 and the year 1403.
const QString kToday = QStringLiteral("1403/05/10");

// Prints one measured line. The verdict is "met" when the time is strictly below the limit and the
// caller's own check held. The text in more stands inside the brackets right after the limit, so
// callers begin it with a separator such as "; ".
void report(const char *what, double ms, double limit, bool ok, const QString &more)
{
    std::printf("  %-46s %9.1f ms  (limit %.0f ms%s)  %s\n", what, ms, limit, qPrintable(more),
                ms < limit && ok ? "met" : "NOT MET");
    // A piped stdout is buffered in blocks, so without the flush a finished line could stay hidden
    // through the next long measurement.
    std::fflush(stdout);
}

// The statements, their payments and links, each written by one INSERT ... SELECT over a counted
// series, in one transaction, so both engines build them in seconds. Two years of dates, every day
// of the month up to the 28th.
void addStatements(db::Database &d, qint64 firstFolder, int caseFiles, qint64 statements, int perStatement)
{
    // The first free payment id, 1 on an empty table. Each line's id is firstPayment + (FaktorId -
    // 1) * perStatement + i, so with four lines statement 1 takes the offsets 0 to 3 and statement
    // 2 the offsets 4 to 7.
    const qint64 firstPayment =
        d.scalar(QStringLiteral("SELECT COALESCE(MAX(DirectPaymentId), 0) + 1 FROM DirectPayment")).toLongLong();
    // Pads an SQL number to two digits: 7 gives '07', 12 gives '12'. The expression is pasted in
    // twice, so callers put it in brackets to keep its operators together.
    const auto twoDigits = [](const QString &n) {
        return QStringLiteral("CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(2))").arg(n);
    };
    // Counts from %1 to %2 with both ends included, so 0 to perStatement - 1 gives perStatement
    // rows. The first row comes out even when the end is below the start, which is why main keeps
    // both counts at 1 or more.
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT CAST(%1 AS BIGINT) UNION ALL "
                                          "SELECT i + 1 FROM n WHERE i < %2) ");
    db::Transaction tx(d);
    // Ids run from 1, which the line ids and the chosen ids in run count on. The divisions are
    // whole-number ones: i = 9 gives 1403/05/01 and i = 100 gives 1402/03/05. The case files are
    // used in turn from firstFolder on, so their ids must be consecutive.
    d.exec(QStringLiteral("INSERT INTO Faktor (FaktorId, FaktorDate, FolderId, CreateInfo, EditInfo) ") +
               series.arg(1).arg(statements) +
               QStringLiteral("SELECT i, CASE WHEN i % 2 = 1 THEN '1403/' ELSE '1402/' END || ") +
               twoDigits(QStringLiteral("(1 + (i / 2) % 12)")) + QStringLiteral(" || '/' || ") +
               twoDigits(QStringLiteral("(1 + (i / 24) % 28)")) +
               QStringLiteral(", CAST(? AS BIGINT) + i % ?, 'مدیر سیستم', 'مدیر سیستم' FROM n"),
           {firstFolder, caseFiles});
    // the service types cycle through eight, the invoices through fifty amounts
    d.exec(QStringLiteral("INSERT INTO DirectPayment (DirectPaymentId, DirectpaymentTitle, FolderId, KhadamatTypeId, "
                          "HesabId, Date, PaymentTypeID, Amount, FaktorAmount, Cmnt, Year, FullAmount, BimehAmount, "
                          "AzadAmount) ") +
               series.arg(0).arg(perStatement - 1) +
               QStringLiteral(
                   "SELECT CAST(? AS BIGINT) + (f.FaktorId - 1) * ? + n.i, ' پرداخت مستقیم نقدی', f.FolderId, "
                   "CASE (f.FaktorId + n.i) % 8 WHEN 0 THEN 1001 WHEN 1 THEN 1003 WHEN 2 THEN 1004 WHEN 3 THEN 1007 "
                   "WHEN 4 THEN 1008 WHEN 5 THEN 1010 WHEN 6 THEN 1043 ELSE 110 END, 1, f.FaktorDate, 1, "
                   "80000 * (1 + (f.FaktorId + n.i) % 50), 100000 * (1 + (f.FaktorId + n.i) % 50), 'شرح', "
                   "CAST(SUBSTR(f.FaktorDate, 1, 4) AS INTEGER), 200000 * (1 + (f.FaktorId + n.i) % 50), "
                   "100000 * (1 + (f.FaktorId + n.i) % 50), 10000 * (1 + (f.FaktorId + n.i) % 50) "
                   "FROM Faktor f CROSS JOIN n"),
           {firstPayment, perStatement});
    // Works out the payment id by the same formula as the insert before it, so each link joins a
    // line to the statement it was made for. Change one formula and the other has to follow.
    d.exec(QStringLiteral("INSERT INTO FaktorDetails (FaktorId, DirectPaymentId) ") +
               series.arg(0).arg(perStatement - 1) +
               QStringLiteral("SELECT f.FaktorId, CAST(? AS BIGINT) + (f.FaktorId - 1) * ? + n.i FROM Faktor f "
                              "CROSS JOIN n"),
           {firstPayment, perStatement});
    tx.commit();
}

// A column added up in the list's footer, as the list's window shows it.
GridColumn summed(const QString &field, const QString &caption)
{
    GridColumn c(field, caption);
    c.footer = FooterKind::Sum;
    return c;
}

// The baseline without a grid: the statement goes straight to the driver and its rows are stepped
// through without reading a value. The median run is returned, and rows, when given, keeps the
// count of the last run.
double bareMs(db::Database &d, const QString &sql, const QVariantMap &params, int *rows = nullptr, int runs = 7)
{
    return medianMs(runs, [&] {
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

// The same rows summed from the lines, as the list read them before their sums were kept; the
// list's conditions name the account as s.HesabId, here the line's payment.
QString summedFromLines(const ListQuery &list)
{
    // The text from the first WHERE to the end is reused as it stands. The list's conditions must
    // therefore close its statement and use aliases that also exist in the FROM below. Without a
    // WHERE the index is -1 and no condition is added.
    const qsizetype where = list.sql.indexOf(QStringLiteral(" WHERE "));
    // RowKey joins the statement and the account, "12-1" for statement 12 on account 1. COALESCE
    // keeps a statement without lines at "12-", where a null account would turn the whole key
    // null.
    return QStringLiteral(
               "SELECT CAST(f.FaktorId AS VARCHAR(12)) || '-' || COALESCE(CAST(s.HesabId AS VARCHAR(12)), '') "
               "AS RowKey, f.FaktorId, f.FaktorDate, f.FolderId, fo.Name, fo.Family, ft.FolderType, "
               "CAST(SUM(s.FaktorAmount) AS BIGINT) AS SumFaktorAmount, CAST(SUM(s.Amount) AS BIGINT) AS SumAmount, "
               "h.Text AS HesabName, s.HesabId, f.CreateInfo, f.EditInfo FROM Faktor f "
               "LEFT JOIN Folder fo ON fo.FolderId = f.FolderId "
               "LEFT JOIN FolderType ft ON ft.FolderTypeId = fo.FolderTypeId "
               "LEFT JOIN FaktorDetails fd ON fd.FaktorId = f.FaktorId "
               "LEFT JOIN DirectPayment s ON s.DirectPaymentId = fd.DirectPaymentId "
               "LEFT JOIN Hesab h ON h.HesabId = s.HesabId") +
           (where < 0 ? QString() : list.sql.mid(where)) +
           QStringLiteral(" GROUP BY f.FaktorId, f.FaktorDate, f.CreateInfo, f.EditInfo, f.FolderId, ft.FolderType, "
                          "fo.Name, fo.Family, h.Text, s.HesabId");
}

void listTimed(const char *what, db::Database &d, ListGrid &grid, const ListQuery &list, double limit)
{
    // Events are processed inside the timed part, so pending paint and queued work count towards
    // the time and not just the call to Run.
    const double shown = medianMs(7, [&] {
        grid.Run(list);
        QApplication::processEvents();
    });
    // Bare: the list's own statement read whole in the list's order, and its first 200 rows.
    const auto ordered = [](const QString &sql) -> QString {
        // The outer SELECT lets the order name RowKey, a computed column. RowKey settles the order
        // among several accounts of one statement.
        return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") q ORDER BY FaktorId, RowKey");
    };
    int rows = 0;
    const double whole = bareMs(d, ordered(list.sql), list.params, &rows);
    const double page = bareMs(d, ordered(list.sql) + QStringLiteral(" LIMIT 200"), list.params);
    int summedRows = 0;
    const double fromLines = bareMs(d, ordered(summedFromLines(list)), list.params, &summedRows, 3);
    // Besides the limit, the grid may take at most twice the whole bare read: at 40 ms bare it has
    // to finish within 80 ms, although the limit is 150. Equal row counts show that the list and
    // the sums from the lines group alike.
    report(what, shown, limit, shown <= 2 * whole && summedRows == rows,
           QStringLiteral(" and 2x; %1 rows; the statement read whole bare %2 ms, %3x; the first 200 rows bare %4 "
                          "ms; summed from the lines bare %5 ms (%6 rows)")
               .arg(rows)
               .arg(whole, 0, 'f', 1)
               .arg(shown / whole, 0, 'f', 2)
               .arg(page, 0, 'f', 1)
               .arg(fromLines, 0, 'f', 1)
               .arg(summedRows));
}

void run(const QString &engine, qint64 statements, int perStatement, int caseFiles)
{
    qint64 first = 0;
    // Yields nothing when the office can't be set up, and the engine is then passed over.
    // Otherwise first receives the id from which addStatements assigns case files.
    auto tdb = benchOffice(engine, caseFiles, 4, &first);
    if (!tdb)
        return;
    db::Database &d = tdb->db();
    QElapsedTimer t;
    t.start();
    addStatements(d, first, caseFiles, statements, perStatement);
    // Refreshes the planner's statistics after the bulk load, so that plans are not chosen from
    // figures of the tables before it.
    d.exec(QStringLiteral("ANALYZE"));
    std::printf("  %lld statements with %lld lines built in %.1f s\n", qlonglong(statements),
                qlonglong(statements * perStatement), t.nsecsElapsed() / 1e9);

    // Keyed by RowKey and sorted by FaktorId, the order in which listTimed reads the bare
    // statements, so both sides do comparable work.
    ListGrid grid({{QStringLiteral("FaktorId"), QStringLiteral("شماره")},
                   {QStringLiteral("FaktorDate"), QStringLiteral("تاریخ صورت هزینه")},
                   {QStringLiteral("FolderId"), QStringLiteral("ش پرونده")},
                   {QStringLiteral("Name"), QStringLiteral("نام")},
                   {QStringLiteral("Family"), QStringLiteral("نام خانوادگی")},
                   {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده")},
                   summed(QStringLiteral("SumFaktorAmount"), QStringLiteral("جمع مددجو")),
                   summed(QStringLiteral("SumAmount"), QStringLiteral("جمع پرداختی")),
                   {QStringLiteral("HesabName"), QStringLiteral("حساب")}},
                  QStringLiteral("RowKey"), nullptr, QStringLiteral("FaktorId"));
    grid.setMultiSelect(true);
    grid.setCountAfterRows(true);
    grid.resize(1366, 600);
    // A hidden widget is not painted, so the grid has to be on screen before listTimed can measure
    // its first rows.
    grid.show();
    ExpenseStatementData::ListFilter month;
    month.dateOperator = ExpenseStatementData::DateOperator::Through;
    month.start = QStringLiteral("1403/05/01");
    month.end = QStringLiteral("1403/05/31");
    // At the default size about 4,167 statements fall in this month: half of the 100,000 are in
    // 1403, spread evenly over twelve months.
    listTimed("list of one month, first rows shown", d, grid, ExpenseStatementData::listQuery(month), 150);
    ExpenseStatementData::ListFilter year = month;
    year.start = QStringLiteral("1403/01/01");
    year.end = QStringLiteral("1403/12/30");
    listTimed("list of one year, first rows shown", d, grid, ExpenseStatementData::listQuery(year), 150);

    int summed = 0;
    // Steps through the ids by 997 so that runs read different statements: run 0 takes id 1, run
    // 30 takes id 29,911. The remainder keeps the id between 1 and the number of statements. One
    // row is expected from each run, hence the total of 31.
    const double one = medianMs(31, [&](int i) {
        summed += int(ExpenseSummaryData::zeltoSummary(d, {1 + i * 997 % int(statements)}, false).rows.size());
    });
    report("one statement's Zelto summary (median of 31)", one, 50, summed == 31,
           QStringLiteral("; %1 rows").arg(summed));

    // Ids spread in steps of 97, the last being 96,904 at the default size. There no id repeats,
    // which the check for 1,000 rows relies on.
    QList<int> chosen;
    for (int i = 0; i < 1000; ++i)
        chosen << 1 + int(qint64(i) * 97 % statements);
    int rows = 0;
    const double many = medianMs(5, [&] { rows = int(ExpenseSummaryData::zeltoSummary(d, chosen, true).rows.size()); });
    report("summary of 1,000 chosen statements (median of 5)", many, 1000, rows == 1000,
           QStringLiteral("; %1 rows").arg(rows));

    QTemporaryDir dir;
    // The print works from a fresh, empty program folder, which QTemporaryDir removes when run
    // returns.
    programSettings().ProgramFolder = dir.path();
    // Timed once, not as a median, and covers gathering the rows, preparing the report and writing
    // the PDF.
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
    // atoll gives 0 for text that is not a number, so such an argument ends up as 1 and not as the
    // default. The default applies when the argument is left out.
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
