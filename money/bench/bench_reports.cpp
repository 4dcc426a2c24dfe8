// Times the financial reports on a large office: remittance payments and direct payments of a
// month and the credit account between two deposits until their first rows are shown, each
// against its whole statement run bare; all payments of a year until their first rows are shown; a month of direct
// payments to PDF; a year of all payments to .xlsx with the memory it took; and a tag given to
// the case files of 10,000 listed payments. 100,000 case files with one person each and
// 2,000,000 payment rows by default. SQLite always; PostgreSQL when VELNORA_TEST_PG names a server.
//   build-dir/bench/velnora_money_bench_reports [caseFiles] [personsPerFile] [payments]
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/bench/BenchOffice.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/FinancialReportData.h"
#include "money/reports/FinancialReportForm.h"
#include "platform/grid/ListFetch.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"
#include "testsupport/LoadAverage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace foundation;

using namespace money;

namespace {

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Reads the statement to its end in the list's order (`first`, then the key); returns the rows read.
int bare(db::Database &d, const ListQuery &l, const QString &first = {})
{
    QSqlQuery q(d.handle());
    q.setForwardOnly(true);
    QSqlError error;
    const QString order = first.isEmpty() ? l.keyField : first + QStringLiteral(", ") + l.keyField;
    runListQuery(q, QStringLiteral("SELECT * FROM (") + l.sql + QStringLiteral(") b ORDER BY ") + order, l.params,
                 &error);
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

void report(const char *what, double ms, double plain, double limit)
{
    const bool inLimit = ms < limit;
    const bool inRatio = plain <= 0 || ms <= 2 * plain;
    if (plain > 0)
        std::printf("  %-46s %9.2f ms  (limit %.0f ms; bare %.2f ms, %.1fx; goal 2x): %s\n", what, ms, limit, plain,
                    ms / plain, inLimit && inRatio ? "met" : "NOT MET");
    else
        std::printf("  %-46s %9.2f ms  (limit %.0f ms): %s\n", what, ms, limit, inLimit ? "met" : "NOT MET");
    std::fflush(stdout);
}

void run(const QString &engine, int caseFiles, int perFile, qint64 payments)
{
    qint64 first = 0;
    const std::unique_ptr<TestDatabase> tdb = benchOffice(engine, caseFiles, perFile, &first);
    if (!tdb)
        return;
    db::Database &d = tdb->db();
    QElapsedTimer t;
    t.start();
    const qint64 written = Fixtures::bulkPayments(d, payments, 2026);
    d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (900, 'بررسی')"));
    std::printf("  %lld payment rows built in %.1f s\n", qlonglong(written), t.nsecsElapsed() / 1e9);
    d.exec(QStringLiteral("ANALYZE"));
    std::fflush(stdout);

    const QString from = QStringLiteral("1403/05/01"), to = QStringLiteral("1403/05/31");
    TFinancialReportForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    for (int tab = 0; tab < 3; ++tab) {
        form.fromDate(tab)->setText(tab == 1 ? QStringLiteral("1403/04/31") : from);
        form.toDate(tab)->setText(to);
    }
    // Until the first rows are shown; the list is counted after them, untimed, before the next
    // run (but for the year's), as a user reads the first rows before filtering again: a count
    // still going would share the processor with the next run's first rows.
    const auto shown = [&](int tab) {
        QList<double> runs;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            form.runFilter(tab);
            QApplication::processEvents();
            runs << t.nsecsElapsed() / 1e6;
            if (tab < 3) {
                form.grid(tab)->listModel()->waitForSearch();
                QApplication::processEvents();
            }
        }
        std::sort(runs.begin(), runs.end());
        return runs.at(runs.size() / 2);
    };
    {
        const double ms = shown(0);
        const double plain = medianMs(5, [&](int) {
            bare(d, FinancialReportData::havalehPayments(form.havalehFilter()), FinancialReportData::kListOrder);
        });
        report("remittance payments of a month shown", ms, plain, 150);
        std::printf("  %-46s %9d rows\n", "", form.grid(0)->rowCount());
    }
    {
        const double ms = shown(2);
        const double plain = medianMs(5, [&](int) {
            bare(d, FinancialReportData::directPayments(form.directFilter()), FinancialReportData::kListOrder);
        });
        report("direct payments of a month shown", ms, plain, 150);
        std::printf("  %-46s %9d rows\n", "", form.grid(2)->rowCount());
    }
    {
        const double ms = shown(1);
        const double plain = medianMs(5, [&](int) { bare(d, FinancialReportData::varizAccounts(form.varizFilter())); });
        report("credit account between two deposits shown", ms, plain, 2000);
        std::printf("  %-46s %9d persons\n", "", form.grid(1)->rowCount());
    }
    {
        form.yearEdit->setText(QStringLiteral("1403"));
        form.fromDate(3)->setText(QString());
        form.toDate(3)->setText(QString());
        const double ms = shown(3);
        // the window answers while the count goes on
        QElapsedTimer answer;
        answer.start();
        QApplication::processEvents();
        const double responsive = answer.nsecsElapsed() / 1e6;
        report("all payments of a year, first rows shown", ms, 0, 300);
        std::printf("  %-46s %9.2f ms for the window to answer meanwhile\n", "", responsive);
        QElapsedTimer counted;
        counted.start();
        while (form.grid(3)->listModel() && counted.elapsed() < 60000 && form.grid(3)->rowCount() < 1000)
            QApplication::processEvents();
        QApplication::processEvents();
    }
    QTemporaryDir dir;
    {
        auto print = form.tabPrint(2);
        QElapsedTimer pdf;
        pdf.start();
        const bool ok = print && print->exportPdf(dir.filePath(QStringLiteral("direct.pdf")));
        report(ok ? "direct payments of a month to PDF" : "direct payments to PDF FAILED", pdf.nsecsElapsed() / 1e6, 0,
               8000);
    }
    {
        const double before = residentMb();
        QElapsedTimer xlsx;
        xlsx.start();
        QString error;
        const bool ok = form.grid(3)->exportToXlsx(dir.filePath(QStringLiteral("year.xlsx")), &error);
        const double ms = xlsx.nsecsElapsed() / 1e6;
        report(ok ? "all payments of a year to .xlsx" : "year to .xlsx FAILED", ms, 0, 15000);
        const double grown = residentMb() - before;
        std::printf("  %-46s %9.1f MB grown (limit 200 MB): %s; %d rows\n", "", grown, grown < 200 ? "met" : "NOT MET",
                    form.grid(3)->rowCount());
    }
    {
        // a tag over the case files of 10,000 listed payments
        QList<qint64> folders;
        QSqlQuery q = d.exec(QStringLiteral("SELECT p.FolderId FROM DirectPayment dp JOIN Person p ON p.Person_Code = "
                                            "dp.Person_Code ORDER BY dp.DirectPaymentId LIMIT 10000"));
        while (q.next())
            folders << q.value(0).toLongLong();
        QElapsedTimer bulk;
        bulk.start();
        const int handled =
            FinancialReportData::applyBulk(d, FinancialReportData::BulkAction::AddTag, folders, {900, {}});
        report("tag given over 10,000 listed rows", bulk.nsecsElapsed() / 1e6, 0, 2000);
        std::printf("  %-46s %9d case files\n", "", handled);
    }
    std::printf("  load average %s\n", qPrintable(loadAverage()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 1;
    const qint64 payments = argc > 3 ? std::max(1LL, atoll(argv[3])) : 2000000;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    loginTestUser(1, QStringLiteral("1403/05/31"));
    QTemporaryDir programFolder;
    programSettings().ProgramFolder = programFolder.path();
    TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return false; });
    run(QStringLiteral("SQLite"), caseFiles, perFile, payments);
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), caseFiles, perFile, payments);
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    return 0;
}
