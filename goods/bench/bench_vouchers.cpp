// Goods vouchers among 1,000,000 stored vouchers, on SQLite and (with VELNORA_TEST_PG)
// PostgreSQL:
//   - 10,000 paper vouchers issued in one batch (target < 5 s);
//   - 10,000 SMS vouchers issued for 10,000 of 100,000 case files (target < 5 s);
//   - a scan to a confirmed delivery: the voucher by its barcode, the case file, the delivery
//     with its aid row (median of 7, target < 50 ms);
//   - 1,000 vouchers read and printed to PDF (target < 5 s).
// The load average is printed beside the figures.
#include "foundation/core/session/ProgramSettings.h"
#include "goods/bench/BenchTiming.h"
#include "goods/data/VoucherData.h"
#include "goods/kit/VoucherPrints.h"
#include "goods/tests/VoucherTestData.h"
#include "platform/db/Transaction.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"
#include "testsupport/Fixtures.h"
#include "testsupport/LoadAverage.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace foundation;

using namespace goods;

namespace {

constexpr qint64 kStored = 1000000;
constexpr int kCaseFiles = 100000;
constexpr int kRuns = 7;

double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

const goodsbench::FigureLine line{52, 9};

// A million vouchers in group 1: two in three delivered, on two days; barcodes
// unique by construction (7 apart).
void fillVouchers(db::Database &d)
{
    const QString rows = d.engine() == db::Engine::PostgreSQL
                             ? QStringLiteral("SELECT n FROM generate_series(1, %1) AS g(n)").arg(kStored)
                             : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                                              "WHERE n < %1) SELECT n FROM c")
                                   .arg(kStored);
    db::Transaction t(d);
    d.exec(QStringLiteral("INSERT INTO Bon (BonId, BonGroupId, Barcode, Spend, HesabId, TahvilDate, PrintNo) "
                          "SELECT n, 1, 1000000000 + n * 7, CASE WHEN n % 3 = 0 THEN 0 ELSE 1 END, 1, "
                          "CASE WHEN n % 3 = 0 THEN NULL WHEN n % 3 = 1 THEN '1403/05/10' "
                          "ELSE '1403/06/11' END, 0 FROM (") +
           rows + QStringLiteral(") s"));
    t.commit();
}

void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!goodsbench::opened(tdb, engine))
        return;
    db::Database &d = tdb.db();
    QElapsedTimer filling;
    filling.start();
    vouchertest::addGroup(d, 1);
    vouchertest::addGroup(d, 2);
    vouchertest::addGroup(d, 3);
    fillVouchers(d);
    Fixtures::bulkHouseholds(d, kCaseFiles, 1, 48);
    d.exec(QStringLiteral("ANALYZE"));
    std::printf("%-10s filled in %.1f s (%lld vouchers, %d case files); load average %s\n", qPrintable(engine),
                filling.elapsed() / 1000.0, kStored, kCaseFiles, qPrintable(loadAverage()));

    VoucherData::Batch paper;
    line(engine, "10,000 paper vouchers issued", timed([&] { paper = VoucherData::issuePaper(d, 2, 1, 10000); }), 5000);
    VoucherData::Batch sms;
    const qint64 type = d.scalar(QStringLiteral("SELECT MIN(FolderTypeId) FROM Folder")).toLongLong();
    line(engine, "10,000 SMS vouchers from 100,000 case files",
         timed([&] { sms = VoucherData::issueSms(d, 3, 1, {.folderTypeId = type, .count = 10000}); }), 5000);
    if (sms.count() != 10000)
        std::printf("%-10s only %lld SMS vouchers issued\n", qPrintable(engine), sms.count());

    // Each scan: the voucher by its barcode, the receiving case file, the delivery.
    const qint64 folder =
        d.scalar(QStringLiteral("SELECT MIN(FolderId) FROM Folder WHERE MainPersonId IS NOT NULL")).toLongLong();
    QList<double> scans;
    for (int i = 0; i < kRuns; ++i) {
        const qint64 barcode =
            d.scalar(QStringLiteral("SELECT Barcode FROM Bon WHERE BonId = ?"), {paper.first + i * 997}).toLongLong();
        scans << timed([&] {
            const std::optional<VoucherData::Voucher> v = VoucherData::byBarcode(d, barcode);
            VoucherData::caseFile(d, folder);
            VoucherData::deliver(d, {VoucherData::DeliveryKind::Paper, v->BonId, folder, {}});
        });
    }
    std::sort(scans.begin(), scans.end());
    line(engine, "a scan to a confirmed delivery (median)", scans.at(kRuns / 2), 50);

    QTemporaryDir folderOut;
    programSettings().ProgramFolder = folderOut.path();
    int pages = 0;
    const double pdf = timed([&] {
        MemoryTableModel rows;
        const VoucherData::Batch thousand{paper.first, paper.first + 999};
        rows.setTable(VoucherData::printFields(), VoucherData::printRows(d, thousand));
        VoucherData::markPrinted(d, thousand);
        std::unique_ptr<rpt::Report> r = VoucherPrints::report(&rows);
        r->exportPdf(folderOut.filePath(QStringLiteral("vouchers.pdf")));
        pages = r->pageCount();
    });
    line(engine, "1,000 vouchers to PDF", pdf, 5000);
    std::printf("%-10s (%d pages); load average %s\n", qPrintable(engine), pages, qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    loginTestUser(-1);
    // Optional arguments name the engines to time ("SQLite", "PostgreSQL"); all by default.
    const QStringList wanted = app.arguments().mid(1);
    for (const QString &engine : TestDatabase::availableEngines())
        if (wanted.isEmpty() || wanted.contains(engine))
            run(engine);
    return 0;
}
