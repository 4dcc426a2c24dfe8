// Times the cashier's main road on a large office: Enter in the payment desk's case-file field
// until the members, the name and the four lists are shown, against the same statements run
// bare; the save of a cash direct payment; and a remittance paid. 125,000 case files with 4 persons each and
// 2,000,000 payment rows by default. SQLite always; PostgreSQL when VELNORA_TEST_PG names a server.
//   build-dir/bench/velnora_money_bench_desk [caseFiles] [personsPerFile] [payments]
#include "casefiles/bench/BenchOffice.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/HavalehPayData.h"
#include "money/data/PaymentDeskData.h"
#include "money/desk/PaymentDeskForm.h"
#include "platform/db/Transaction.h"
#include "platform/grid/ListFetch.h"
#include "platform/testing/StatementTrace.h"
#include "testsupport/LoadAverage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace foundation;

using namespace money;

namespace {

constexpr double kEnterLimitMs = 100;
constexpr double kSaveLimitMs = 20;
constexpr double kPayLimitMs = 20;

// Every value of every row left in `q`, as a grid reads them.
void readAll(QSqlQuery &q)
{
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c)
            q.value(c);
}

// What the desk reads for one case file, as plain statements read to their end.
void bare(db::Database &d, qint64 folder, int year)
{
    auto all = [&](const QString &sql, const QVariantList &binds) {
        QSqlQuery q = d.exec(sql, binds);
        readAll(q);
    };
    all(QStringLiteral("SELECT Person_Code, Name, Family FROM Person WHERE FolderId = ? AND Deleted = 0 ORDER BY Name"),
        {folder});
    const qint64 main = PaymentDeskData::folderHeader(d, folder, false).mainPerson.toLongLong();
    const PaymentDeskData::Owner o{folder, main, year};
    QSqlQuery q(d.handle());
    QSqlError error;
    qint64 first = 0;
    for (const ListQuery &l : {PaymentDeskData::remittances(DeskKind::General, o), PaymentDeskData::credits(o),
                               PaymentDeskData::directPayments(DeskKind::General, o)}) {
        runListQuery(q, QStringLiteral("SELECT * FROM (") + l.sql + QStringLiteral(") b ORDER BY Date DESC"), l.params,
                     &error);
        const int columns = q.record().count();
        bool firstRow = true;
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                q.value(c);
            if (firstRow && l.keyField == QLatin1String("HavalehId")) {
                first = q.value(0).toLongLong();
                firstRow = false;
            }
        }
    }
    const ListQuery pays = PaymentDeskData::remittancePayments(first);
    runListQuery(q, pays.sql, pays.params, &error);
    readAll(q);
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
    std::printf("  %lld payment rows built in %.1f s\n", qlonglong(written), t.nsecsElapsed() / 1e9);
    d.exec(QStringLiteral("ANALYZE"));
    std::fflush(stdout);

    // case files spread over the office; the year with the most rows
    QList<qint64> folders;
    for (int i = 0; i < 31; ++i)
        folders << first + qint64(i) * (caseFiles / 31);
    const int year = 1403;

    TPardakhtForm desk;
    desk.resize(1366, 768);
    desk.show();
    QApplication::processEvents();
    desk.edtYear()->setText(QString::number(year));
    int rows = 0;
    // the desk's own work (members, name, state, four lists read into their grids) and then the
    // painting of what changed, timed apart to show where an Enter's time goes
    QList<double> works;
    const double enter = medianMs(int(folders.size()), [&](int i) {
        QElapsedTimer w;
        w.start();
        desk.edtFolderId()->setText(QString::number(folders.at(i)));
        QTest::keyClick(desk.edtFolderId(), Qt::Key_Return);
        works << w.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        rows += desk.remittanceGrid()->rowCount() + desk.directGrid()->rowCount() + desk.creditGrid()->rowCount();
    });
    std::sort(works.begin(), works.end());
    const double work = works.at(works.size() / 2);
    const double plain = medianMs(int(folders.size()), [&](int i) { bare(d, folders.at(i), year); });
    // The limit holds for what the user waits for, painting included; the ratio for what the desk
    // reads against the same statements run bare.
    std::printf("  %-50s %8.2f ms  (limit %.0f ms): %s\n", "Enter in the case-file field, everything shown", enter,
                kEnterLimitMs, enter < kEnterLimitMs ? "met" : "NOT MET");
    std::printf("  %-50s %8.2f ms  (bare statements %.2f ms, %.1fx; goal 2x): %s\n",
                "  of which the desk's reading, before painting", work, plain, plain > 0 ? work / plain : 0.0,
                work <= 2 * plain ? "met" : "NOT MET");
    std::printf("  %-50s %8.1f rows a case file on average\n", "", double(rows) / folders.size());
    // what one Enter runs, counted (SQLite): VELNORA_BENCH_TRACE=1 lists the statements
    const QStringList enterSql = tracedStatements(d.handle(), [&] {
        desk.edtFolderId()->setText(QString::number(folders.at(3)));
        QTest::keyClick(desk.edtFolderId(), Qt::Key_Return);
        QApplication::processEvents();
    });
    if (!enterSql.isEmpty()) {
        const QStringList bareSql = tracedStatements(d.handle(), [&] { bare(d, folders.at(3), year); });
        std::printf("  %-50s %8lld (bare %lld)\n", "statements an Enter runs", qlonglong(enterSql.size()),
                    qlonglong(bareSql.size()));
        if (qEnvironmentVariableIsSet("VELNORA_BENCH_TRACE"))
            for (const QString &sql : enterSql)
                std::printf("    %s\n", qPrintable(sql.left(400)));
    }

    // a cash payment as the dialog stores it: one row in one transaction
    const qint64 folder = folders.first();
    const double save = medianMs(201, [&](int) {
        DirectPayment p;
        p.FolderId = folder;
        p.KhadamatTypeId = 1001;
        p.HesabId = 1;
        p.Date = QStringLiteral("1403/05/10");
        p.Amount = 2500000;
        p.DirectpaymentTitle = QStringLiteral("پرداخت مستقیم نقدی");
        db::Transaction tx(d);
        DirectPaymentData::save(d, p, DirectPaymentData::Opened::New, 0);
        tx.commit();
    });
    std::printf("  %-50s %8.2f ms  (limit %.0f ms): %s\n", "cash direct payment saved (median of 201)", save,
                kSaveLimitMs, save < kSaveLimitMs ? "met" : "NOT MET");

    // a remittance paid as the payment dialog pays it: the remittance and the payment row in
    // one transaction, guarded against paying more than remains
    QList<qint64> remittances;
    for (QSqlQuery q = d.exec(QStringLiteral("SELECT HavalehId FROM Havaleh WHERE HavalehTypeID IN (1, 2, 3) AND "
                                             "RemainAmount >= 1000 ORDER BY HavalehId DESC LIMIT 201"));
         q.next();)
        remittances << q.value(0).toLongLong();
    if (!remittances.isEmpty()) {
        const double pay = medianMs(int(remittances.size()), [&](int i) {
            HavalehPayData::pay(d, {remittances.at(i), QStringLiteral("1,000"), QStringLiteral("bench"), {}});
        });
        std::printf("  %-50s %8.2f ms  (limit %.0f ms): %s\n", "remittance paid (median of 201)", pay, kPayLimitMs,
                    pay < kPayLimitMs ? "met" : "NOT MET");
    }
    std::printf("  load average %s\n", qPrintable(loadAverage()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 125000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    const qint64 payments = argc > 3 ? std::max(1LL, atoll(argv[3])) : 2000000;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    loginTestUser();
    // the case-file warnings (a fifth of the office is inactive) are answered, not waited for
    TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return false; });
    run(QStringLiteral("SQLite"), caseFiles, perFile, payments);
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), caseFiles, perFile, payments);
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    return 0;
}
