// The standing-order run on each engine: what each order books, its pending periods, who is
// paid, invalid orders, a failure half way, and two workstations running at once.
#include "OrderRunTestData.h"
#include "foundation/core/services/DailyRunOrder.h"
#include "foundation/core/services/OrderRun.h"
#include "foundation/core/services/ServiceContext.h"
#include "platform/db/Database.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// A NULL or missing value reads as 0 here, because toInt() on an empty QVariant gives 0.
// SUM(RunNo) over no rows and a RunNo of 0 therefore look the same to the caller.
int count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toInt();
}

// Turns a column map into one for a group order: type 2 with Person_Code set to NULL. The two
// inserts replace entries of the same name, so conditions passed in cannot change them, and the
// map comes by value, so the caller's copy stays as it was.
QVariantMap group(QVariantMap more = {})
{
    more.insert(QStringLiteral("OrderTypeID"), 2);
    more.insert(QStringLiteral("Person_Code"), QVariant());
    return more;
}

// Reads the first column of the result as text, in the order the rows arrive. A query that can
// return several rows needs its own ORDER BY to be compared with a fixed list. NULL comes out as
// an empty string, and no rows as an empty list.
QStringList column(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    QStringList out;
    // The query lives in the loop header, so it is destroyed before the function returns and
    // leaves no open statement on the connection.
    for (QSqlQuery q = d.exec(sql, binds); q.next();)
        out << q.value(0).toString();
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, except for init and the slots ending in _data. A slot
// named x_data fills the table from which x fetches its values, once per row. Most tables repeat
// their cases for each available engine, with the engine name at the front of the row name so that
// a failure shows where it happened.
class TestOrderRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and again before each data row, so a test
    // cannot inherit a user or date changed by the one before it.
    void init() { loginTestUser(1, kToday); }

    // Each combination an order screen writes, and the row it books.
    void bookings_data()
    {
        // The columns mirror the order's payment type, its CreditOrHavaleh and its HavalehTypeID,
        // where 0 stands for NULL. The last column names the table that must receive the row, and
        // an empty name means the order must be refused.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("payType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("havalehType");
        QTest::addColumn<QString>("table");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " cash remittance")) << e << 1 << 1 << 1 << "Havaleh";
            QTest::newRow(qPrintable(e + " cheque remittance")) << e << 1 << 1 << 2 << "Havaleh";
            QTest::newRow(qPrintable(e + " drug remittance")) << e << 1 << 1 << 3 << "Havaleh";
            QTest::newRow(qPrintable(e + " credit line")) << e << 1 << 2 << 0 << "Variz";
            QTest::newRow(qPrintable(e + " cash direct payment")) << e << 1 << 3 << 0 << "DirectPayment";
            // HavalehTypeID 4 goes with payment type 2. The same pair with payment type 1 is among
            // the refused rows below.
            QTest::newRow(qPrintable(e + " goods remittance")) << e << 2 << 1 << 4 << "Havaleh";
            QTest::newRow(qPrintable(e + " aid in kind")) << e << 2 << 3 << 3 << "DirectPayment";
            // These last three combinations are refused: type 4 with payment type 1, payment type
            // 2 on a credit line, and a payment type other than 1 or 2.
            QTest::newRow(qPrintable(e + " cash goods kind")) << e << 1 << 1 << 4 << "";
            QTest::newRow(qPrintable(e + " non-cash credit line")) << e << 2 << 2 << 0 << "";
            QTest::newRow(qPrintable(e + " payment type 3")) << e << 3 << 1 << 1 << "";
        }
    }
    // Runs one order through the daily run, then checks that exactly one row was booked, that it
    // sits in the expected table, and that the columns particular to that table are right.
    void bookings()
    {
        QFETCH(QString, engine);
        QFETCH(int, payType);
        QFETCH(int, kind);
        QFETCH(int, havalehType);
        QFETCH(QString, table);
        // A database is made for every data row. The counts below cover whole tables, so they rely
        // on no earlier case having left bookings behind.
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 f = Fixtures::addFamily(d, 2);
        const qint64 person = mainPerson(d, f);
        // Kala_Code 77 and KalaCount 4 are given to every order, cash ones included. That lets the
        // checks below show that goods details reach the booking for type 4 and stay out of the
        // others.
        const qint64 order =
            Fixtures::addOrder(d, person,
                               {{QStringLiteral("PaymentTypeID"), payType},
                                {QStringLiteral("CreditOrHavaleh"), kind},
                                {QStringLiteral("HavalehTypeID"), havalehType ? QVariant(havalehType) : QVariant()},
                                {QStringLiteral("Kala_Code"), 77},
                                {QStringLiteral("KalaCount"), 4},
                                {QStringLiteral("PaymentDescription"), QStringLiteral("خرید دارو")}});
        ServiceContext ctx = context(d);
        const OrderRunResult r = OrderRun::daily(ctx);
        // Adding up the three tables catches a second row booked in the wrong place as well as a
        // missing one.
        const int rows = count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh")) +
                         count(d, QStringLiteral("SELECT COUNT(*) FROM Variz")) +
                         count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment"));
        // The daily run does not throw for an order it cannot run. It books nothing and puts the
        // order in skipped with a message that carries its number.
        if (table.isEmpty()) {
            QCOMPARE(rows, 0);
            QCOMPARE(r.skipped.size(), 1);
            QCOMPARE(r.skipped.first().message,
                     QStringLiteral("دستور شماره %1 قابل اجرا نیست: نحوه پرداخت دستور نامعتبر است.").arg(order));
            return;
        }
        QCOMPARE(rows, 1);
        // A table name cannot be bound as a parameter, so arg() puts it in the text while the
        // values stay bound. The columns shared by the three tables are tested in one WHERE, so a
        // single wrong value turns the count from 1 into 0. Year must match the year of the run
        // date, 1403.
        QCOMPARE(count(d,
                       QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OrderId = ? AND Person_Code = ? AND Amount = "
                                      "1000000 AND KhadamatTypeId = 1001 AND HesabId = 1 AND Date = ? AND Year = "
                                      "1403 AND NationalCode IS NULL")
                           .arg(table),
                       {order, person, kToday}),
                 1);
        if (table == QLatin1String("Havaleh")) {
            QSqlQuery q = d.exec(QStringLiteral("SELECT PaymentTypeID, HavalehTypeID, Kala_Code, KalaCount, "
                                                "RemainAmount, Paid, Active, HavalehTitle, Cmnt FROM Havaleh"));
            QVERIFY(q.next());
            // In the accepted rows type 4 is the one with payment type 2, so the expected value
            // can be worked out from the type alone.
            QCOMPARE(q.value(0).toInt(), havalehType == 4 ? 2 : 1);
            QCOMPARE(q.value(1).toInt(), havalehType);
            // Goods columns are filled for type 4 alone. For types 1 to 3 the code must be NULL
            // although the order itself holds 77.
            QCOMPARE(q.value(2).isNull(), havalehType != 4);
            QCOMPARE(q.value(3).toInt(), havalehType == 4 ? 4 : 0);
            // Nothing has been paid on a new remittance, so the remaining amount equals the full
            // amount, Paid is 0 and the row is active.
            QCOMPARE(q.value(4).toLongLong(), 1000000);
            QCOMPARE(q.value(5).toInt(), 0);
            QCOMPARE(q.value(6).toInt(), 1);
            QCOMPARE(q.value(7).toString(), QStringLiteral("کمک ماهانه"));
            // A one-off remittance has no comment: the order's payment description is not copied
            // here, while a direct payment does take it over. NULL and an empty string both pass,
            // since toString() gives an empty text for either.
            QCOMPARE(q.value(8).toString(), QString());
        } else if (table == QLatin1String("Variz")) {
            QSqlQuery q = d.exec(QStringLiteral("SELECT Bestankar, VarizTitle, SyncState FROM Variz"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QCOMPARE(q.value(1).toString(), QStringLiteral("کمک ماهانه"));
            QVERIFY(q.value(2).isNull());
        } else {
            QSqlQuery q = d.exec(QStringLiteral("SELECT PaymentTypeID, FolderId, Kala_Code, KalaCount, FaktorAmount, "
                                                "SyncState, DirectpaymentTitle, Cmnt FROM DirectPayment"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), payType);
            // A direct payment also stores the case file, which must be the one the paid person
            // belongs to.
            QCOMPARE(q.value(1).toLongLong(), f);
            // Even with payment type 2 the goods code and count stay NULL, although the order has
            // 77 and 4. The invoice amount and the sync state are not filled by the run either.
            QVERIFY(q.value(2).isNull() && q.value(3).isNull() && q.value(4).isNull() && q.value(5).isNull());
            QCOMPARE(q.value(6).toString(), QStringLiteral("کمک ماهانه"));
            QCOMPARE(q.value(7).toString(), QStringLiteral("خرید دارو"));
        }
    }

    void oneOffOnce_data()
    {
        // Qt Test needs the columns to exist before rows are added, so these two calls must keep
        // this order.
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Checks what one successful run leaves on the order, the booking and the log, then runs again
    // to show that a one-off is booked a single time.
    void oneOffOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 order = Fixtures::addOrder(d, mainPerson(d, Fixtures::addFamily(d, 1)));
        ServiceContext ctx = context(d);
        const OrderRunResult first = OrderRun::daily(ctx);
        // orders counts the orders that ran and rows the bookings they made. The two differ once
        // an order books several periods or pays several households.
        QCOMPARE(first.orders, 1);
        QCOMPARE(first.rows, 1);
        QSqlQuery q = d.exec(
            QStringLiteral("SELECT RunNo, LastRunDate, MiladiLastRunDate FROM Orders WHERE OrderId = ?"), {order});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), kToday);
        // The run date is stored twice, as Persian text and as a Gregorian date. 1403/05/10 is 31
        // July 2024.
        QCOMPARE(q.value(2).toDate(), QDate(2024, 7, 31));
        // Comparing with a list of one entry also proves that there is one row. Its CreateInfo
        // must be the stamp of the context that ran the order.
        QCOMPARE(column(d, QStringLiteral("SELECT CreateInfo FROM Havaleh")), QStringList{ctx.stamp});
        // Joining both texts in SQL checks them in one comparison. If either were NULL the joined
        // value would be NULL, read as an empty string, and the check would fail. The log comment
        // gives the number of periods and then of rows, here 1 and 1.
        QCOMPARE(column(d,
                        QStringLiteral("SELECT Work || '|' || Cmnt FROM Log WHERE TableName = 'Orders' AND "
                                       "TableIdName = 'OrderId' AND TableIdValue = ?"),
                        {order}),
                 QStringList{QStringLiteral("اجرای خودکار دستور %1|1 دوره - 1 ردیف").arg(order)});
        // A second run the same day, and "run now", find nothing to do.
        QCOMPARE(OrderRun::daily(ctx).rows, 0);
        // Running a single order by hand keeps to the same rule as the daily run: one that has
        // already run gives zero rows and no exception.
        QCOMPARE(OrderRun::one(ctx, order).rows, 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT RunNo FROM Orders")), 1);
        // The two empty runs add no log row, so the log still holds just the entry of the run that
        // booked something.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Orders'")), 1);
    }

    // The run leaves no statement standing on a row: on SQLite that would keep the connection
    // reading an old snapshot, blind to what another workstation commits afterwards.
    void runLeavesNoSnapshotOpen_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void runLeavesNoSnapshotOpen()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 person = mainPerson(d, Fixtures::addFamily(d, 1));
        const qint64 order = Fixtures::addOrder(d, person);
        ServiceContext ctx = context(d);
        // The run has to use d itself, because a statement left open would hold back this
        // connection and no other.
        QCOMPARE(OrderRun::daily(ctx).rows, 1);
        // A second connection to the same database plays the other workstation. It is declared
        // after tdb, so it closes before the database is torn down.
        std::unique_ptr<db::Database> other = tdb.openAnother();
        // The value 7 cannot come from the run, which leaves RunNo at 1. Reading 7 back through d
        // therefore proves that d sees the later commit.
        other->exec(QStringLiteral("UPDATE Orders SET RunNo = 7 WHERE OrderId = ?"), {order});
        QCOMPARE(count(d, QStringLiteral("SELECT RunNo FROM Orders WHERE OrderId = ?"), {order}), 7);
    }

    // Valid orders with nothing to book on 1403/05/10. They differ from the invalid orders further
    // down, which are reported even when nothing is due.
    void nothingDue_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariantMap>("columns");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " run date tomorrow"))
                << e << QVariantMap{{QStringLiteral("RunDate"), QStringLiteral("1403/05/11")}};
            // For a one-off, RunNo decides whether it is finished. A run date moved to a day after
            // the last run, and already past today, does not make it due again.
            QTest::newRow(qPrintable(e + " run, then its date edited"))
                << e
                << QVariantMap{{QStringLiteral("RunDate"), QStringLiteral("1403/05/01")},
                               {QStringLiteral("RunNo"), 1},
                               {QStringLiteral("LastRunDate"), QStringLiteral("1403/04/20")}};
            QTest::newRow(qPrintable(e + " inactive")) << e << QVariantMap{{QStringLiteral("Active"), 0}};
            QTest::newRow(qPrintable(e + " periodic starting next month"))
                << e << periodic(QStringLiteral("1403/06/01"), QStringLiteral("1403/12/29"));
            // Periods 1 to 5 cover months 01 to 05 and the last run was in month 05, so the next
            // period falls due in 1403/06.
            QVariantMap thisMonth = periodic(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"));
            thisMonth.insert(QStringLiteral("RunNo"), 5);
            thisMonth.insert(QStringLiteral("LastRunDate"), QStringLiteral("1403/05/02"));
            QTest::newRow(qPrintable(e + " periodic run this month")) << e << thisMonth;
            // All 12 periods of 1402 have run, so nothing is left however far today lies past the
            // end date.
            QVariantMap finished = periodic(QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
            finished.insert(QStringLiteral("RunNo"), 12);
            finished.insert(QStringLiteral("LastRunDate"), QStringLiteral("1402/12/03"));
            QTest::newRow(qPrintable(e + " periodic finished")) << e << finished;
        }
    }
    void nothingDue()
    {
        QFETCH(QString, engine);
        QFETCH(QVariantMap, columns);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 order = Fixtures::addOrder(d, mainPerson(d, Fixtures::addFamily(d, 1)), columns);
        ServiceContext ctx = context(d);
        // The starting value differs from row to row (0, 1, 5 or 12), so it is read before the run
        // to be compared afterwards.
        const int runNo = count(d, QStringLiteral("SELECT RunNo FROM Orders"));
        QCOMPARE(OrderRun::daily(ctx).orders, 0);
        // Asking for one order by hand does not force it: an order that is not due is left alone
        // here too.
        QCOMPARE(OrderRun::one(ctx, order).orders, 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT RunNo FROM Orders")), runNo);
        // The log must be completely empty, so a run that finds nothing due leaves no trace of
        // itself.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
        // The daily run does not even read it.
        QCOMPARE(
            count(d, QStringLiteral("SELECT COUNT(*) FROM (") + OrderRun::dailyCandidatesSql() + QStringLiteral(") x"),
                  {kToday}),
            0);
    }

    // Runs on successive days: which periods each books.
    void periods_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QStringList>("days");     // run dates, with the columns changed before each
        QTest::addColumn<QStringList>("expected"); // the comments booked, in order
        QTest::addColumn<int>("runNo");
        for (const QString &e : TestDatabase::availableEngines()) {
            // From 1403/01/01 to 1403/12/29 in steps of one month makes 12 periods, which is the
            // total named in the comments below.
            const QVariantMap year = periodic(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"));
            // The first run catches up on every period due so far: on 1403/05/10 these are months
            // 01 to 05, five rows. The run on 1403/05/31 is still in month 05 and adds nothing, so
            // RunNo stays at 5.
            QTest::newRow(qPrintable(e + " monthly, new"))
                << e << year << QStringList{QStringLiteral("1403/05/10"), QStringLiteral("1403/05/31")}
                << QStringList{QStringLiteral("دوره 1 از 12 (1403/01)"), QStringLiteral("دوره 2 از 12 (1403/02)"),
                               QStringLiteral("دوره 3 از 12 (1403/03)"), QStringLiteral("دوره 4 از 12 (1403/04)"),
                               QStringLiteral("دوره 5 از 12 (1403/05)")}
                << 5;
            // A period falls due with the first day of its month: the run on 1403/06/01 adds the
            // sixth row to the five booked in month 05.
            QTest::newRow(qPrintable(e + " next month"))
                << e << year << QStringList{QStringLiteral("1403/05/10"), QStringLiteral("1403/06/01")}
                << QStringList{QStringLiteral("دوره 1 از 12 (1403/01)"), QStringLiteral("دوره 2 از 12 (1403/02)"),
                               QStringLiteral("دوره 3 از 12 (1403/03)"), QStringLiteral("دوره 4 از 12 (1403/04)"),
                               QStringLiteral("دوره 5 از 12 (1403/05)"), QStringLiteral("دوره 6 از 12 (1403/06)")}
                << 6;
            // The run date 1403/12/30 lies one day after the end date 1403/12/29. Period 12
            // belongs to month 12 and fell due before the end, so it must still be booked.
            QVariantMap esfand = year;
            esfand.insert(QStringLiteral("RunNo"), 11);
            esfand.insert(QStringLiteral("LastRunDate"), QStringLiteral("1403/11/15"));
            QTest::newRow(qPrintable(e + " Esfand 30 of a leap year"))
                << e << esfand << QStringList{QStringLiteral("1403/12/30")}
                << QStringList{QStringLiteral("دوره 12 از 12 (1403/12)")} << 12;
            // Steps of three months from 1403/02 give months 02, 05, 08 and 11. The next step
            // would pass the end date, so there are 4 periods, and a single run in month 12 books
            // them together.
            QTest::newRow(qPrintable(e + " every three months"))
                << e << periodic(QStringLiteral("1403/02/01"), QStringLiteral("1403/12/29"), 3)
                << QStringList{QStringLiteral("1403/12/01")}
                << QStringList{QStringLiteral("دوره 1 از 4 (1403/02)"), QStringLiteral("دوره 2 از 4 (1403/05)"),
                               QStringLiteral("دوره 3 از 4 (1403/08)"), QStringLiteral("دوره 4 از 4 (1403/11)")}
                << 4;
            // A range that ends before it starts has no periods, so nothing is booked and RunNo
            // stays at 0.
            QTest::newRow(qPrintable(e + " start after end"))
                << e << periodic(QStringLiteral("1403/05/01"), QStringLiteral("1403/03/31"))
                << QStringList{QStringLiteral("1403/06/01")} << QStringList{} << 0;
            // Moving the start two months back after a run books nothing for those months.
            QVariantMap moved = periodic(QStringLiteral("1403/05/01"), QStringLiteral("1403/12/29"));
            // MoveStartTo is not a column of Orders. It is an instruction to the test, which takes
            // it out of the map before the order is written.
            moved.insert(QStringLiteral("MoveStartTo"), QStringLiteral("1403/03/01"));
            // At first 1403/05 is period 1 of 8 (months 05 to 12). With the start moved to 1403/03
            // there are 10 periods and 1403/06 is the fourth, so the comment jumps from 1 to 4.
            // RunNo ends at 2 because it counts the periods that were run, not their position in
            // the range.
            QTest::newRow(qPrintable(e + " start moved back after a run"))
                << e << moved << QStringList{QStringLiteral("1403/05/10"), QStringLiteral("1403/06/01")}
                << QStringList{QStringLiteral("دوره 1 از 8 (1403/05)"), QStringLiteral("دوره 4 از 10 (1403/06)")} << 2;
        }
    }
    void periods()
    {
        QFETCH(QString, engine);
        QFETCH(QVariantMap, columns);
        QFETCH(QStringList, days);
        QFETCH(QStringList, expected);
        QFETCH(int, runNo);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // take() reads the entry and removes it, so that addOrder receives nothing but real
        // columns. For the other rows the result is an empty string and the start is left alone.
        const QString moveStart = columns.take(QStringLiteral("MoveStartTo")).toString();
        const qint64 order = Fixtures::addOrder(d, mainPerson(d, Fixtures::addFamily(d, 1)), columns);
        for (int i = 0; i < days.size(); ++i) {
            // The start moves after the first run and before the second, so the first run has
            // already set LastRunDate.
            if (i == 1 && !moveStart.isEmpty())
                d.exec(QStringLiteral("UPDATE Orders SET StartDate = ? WHERE OrderId = ?"), {moveStart, order});
            // Every day gets a context of its own, since the run takes its date from there.
            ServiceContext ctx = context(d, days.at(i));
            OrderRun::daily(ctx);
        }
        // HavalehId follows the order of insertion, so this checks the sequence of the periods as
        // well as their texts.
        QCOMPARE(column(d, QStringLiteral("SELECT Cmnt FROM Havaleh ORDER BY HavalehId")), expected);
        // Rows are dated on the run that booked them.
        if (!expected.isEmpty())
            QCOMPARE(column(d, QStringLiteral("SELECT Date FROM Havaleh ORDER BY HavalehId")).first(), days.first());
        QCOMPARE(count(d, QStringLiteral("SELECT RunNo FROM Orders")), runNo);
    }

    // Who a group order pays, by state and conditions.
    void groupPayees_data()
    {
        // The names stand for the households built in the test below. Conditions are columns of
        // the order, and paid lists the households expected to get a row.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariantMap>("conditions");
        QTest::addColumn<QStringList>("paid"); // case-file names, by number
        for (const QString &e : TestDatabase::availableEngines()) {
            // C is missing because nobody in it is covered, D because it is inactive, E because it
            // is deleted and G because it is the general case file.
            const QStringList all{"A", "B", "S1", "S2", "S3", "S4"};
            QTest::newRow(qPrintable(e + " no conditions")) << e << QVariantMap() << all;
            QTest::newRow(qPrintable(e + " conditions without state"))
                << e << QVariantMap{{QStringLiteral("HasCondition"), 1}} << all;
            // FolderStateID 0 turns the choice round: the inactive D is paid and the active
            // households are not.
            QTest::newRow(qPrintable(e + " inactive ones"))
                << e << QVariantMap{{QStringLiteral("HasCondition"), 1}, {QStringLiteral("FolderStateID"), 0}}
                << QStringList{"D"};
            QTest::newRow(qPrintable(e + " state code 2 pays nobody"))
                << e << QVariantMap{{QStringLiteral("HasCondition"), 1}, {QStringLiteral("FolderStateID"), 2}}
                << QStringList{};
            // Without HasCondition the other condition columns are ignored, so asking for Sayyed
            // still pays A and B.
            QTest::newRow(qPrintable(e + " conditions not applied without the flag"))
                << e << QVariantMap{{QStringLiteral("SayyedStateID"), 1}} << all;
            // Both limits are inclusive and count covered members only. Every S household has one
            // more member who is not covered, so counting all persons would give S1 two and S2
            // three, and would wrongly pick S1 and S2.
            QTest::newRow(qPrintable(e + " sayyed with 2 to 3 covered"))
                << e
                << QVariantMap{{QStringLiteral("HasCondition"), 1},
                               {QStringLiteral("SayyedStateID"), 1},
                               {QStringLiteral("ActiveNoStart"), 2},
                               {QStringLiteral("ActiveNoEnd"), 3}}
                << QStringList{"S2", "S3"};
            QTest::newRow(qPrintable(e + " not sayyed"))
                << e << QVariantMap{{QStringLiteral("HasCondition"), 1}, {QStringLiteral("SayyedStateID"), 0}}
                << QStringList{"A", "B"};
            // Both B and D belong to group 7. D stays out because it is inactive, which shows that
            // membership does not replace the check on state.
            QTest::newRow(qPrintable(e + " group member"))
                << e << QVariantMap{{QStringLiteral("HasCondition"), 1}, {QStringLiteral("GroupId"), 7}}
                << QStringList{"B"};
            QTest::newRow(qPrintable(e + " tag"))
                << e << QVariantMap{{QStringLiteral("HasCondition"), 1}, {QStringLiteral("TagId"), 3}}
                << QStringList{"S3"};
            QTest::newRow(qPrintable(e + " case-file type"))
                << e << QVariantMap{{QStringLiteral("HasCondition"), 1}, {QStringLiteral("FolderTypeID"), 2}}
                << QStringList{"S4"};
        }
    }
    // Builds households that each differ in one respect, runs one group order over them, and
    // compares who was paid and which person received the money.
    void groupPayees()
    {
        QFETCH(QString, engine);
        QFETCH(QVariantMap, conditions);
        QFETCH(QStringList, paid);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // Filled for the households that have somebody to pay, D included, as it is paid when
        // inactive ones are asked for.
        QHash<QString, qint64> payee; // expected payee by case-file name
        QHash<qint64, QString> nameOf;
        // Creates a case file and remembers its name by id, so that the bookings can later be
        // turned back into names. Hazf marks a deleted case file and is passed with the extra
        // columns.
        auto household = [&](const QString &name, int active, int hazf = 0, QVariantMap extra = {}, int type = 1) {
            Fixtures::Household h;
            h.active = active;
            h.folderTypeId = type;
            extra.insert(QStringLiteral("Hazf"), hazf);
            h.extra = extra;
            const qint64 f = Fixtures::addHousehold(d, h);
            nameOf.insert(f, name);
            return f;
        };
        // deleted = 1 makes a person not covered, and head marks the head of the household.
        auto person = [&](qint64 f, int deleted, int head) {
            Fixtures::PersonSpec p;
            p.deleted = deleted;
            p.sarparast = head;
            return Fixtures::addPerson(d, f, p);
        };
        // The main person is set in a second step because the case file has to exist before a
        // person can be added to it.
        auto setMain = [&](qint64 f, qint64 p) {
            d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? WHERE FolderId = ?"), {p, f});
        };
        // A: main person covered (not the head).
        const qint64 a = household(QStringLiteral("A"), 1);
        // The head is covered as well and is added first. The payee must still be the main person,
        // so neither being head nor having the lower code wins over that.
        person(a, 0, 1);
        payee.insert(QStringLiteral("A"), person(a, 0, 0));
        setMain(a, payee.value(QStringLiteral("A")));
        // B: main person not covered, the head covered.
        const qint64 b = household(QStringLiteral("B"), 1);
        setMain(b, person(b, 1, 0));
        // This covered member is not the head and is added before the head, so taking the first
        // covered person would choose wrongly.
        person(b, 0, 0);
        payee.insert(QStringLiteral("B"), person(b, 0, 1));
        // C: nobody covered.
        const qint64 c = household(QStringLiteral("C"), 1);
        setMain(c, person(c, 1, 1));
        // D: inactive.
        const qint64 dd = household(QStringLiteral("D"), 0);
        // D has a covered main person, so its state is the one thing that keeps it from being
        // paid.
        payee.insert(QStringLiteral("D"), person(dd, 0, 1));
        setMain(dd, payee.value(QStringLiteral("D")));
        // E: deleted.
        const qint64 e = household(QStringLiteral("E"), 1, 1);
        setMain(e, person(e, 0, 1));
        // G: the general case file.
        const qint64 g = household(QStringLiteral("G"), 1);
        setMain(g, person(g, 0, 1));
        // Names G as the general case file. It is otherwise active with a covered main person, so
        // without this setting it would be paid like A.
        d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = 'OtherPersonFolderId'"),
               {QString::number(g)});
        // Sayyed case files with 1 to 4 covered members (one of them of another type, one inactive).
        for (int n = 1; n <= 4; ++n) {
            const QString name = QStringLiteral("S%1").arg(n);
            // S4 gets case-file type 2, which the type condition looks for. The others have type
            // 1.
            const qint64 s = household(name, 1, 0, {{QStringLiteral("Sayyed"), 1}}, n == 4 ? 2 : 1);
            for (int i = 0; i < n; ++i) {
                // The first person is both the head and the main person, so the payee of these
                // households is not in doubt.
                const qint64 p = person(s, 0, i == 0);
                if (i == 0) {
                    setMain(s, p);
                    payee.insert(name, p);
                }
            }
            // One member who is not covered is added to each, to show that the limits on the
            // number of members leave such persons out.
            person(s, 1, 0);
        }
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId) VALUES (7, 'g', 0)"));
        d.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (?, 7)"), {b});
        d.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (?, 7)"), {dd});
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (3, 't')"));
        // key() searches the map by its value to find the id belonging to S3.
        d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, 3)"),
               {nameOf.key(QStringLiteral("S3"))});

        // The person given here is 0, because a group order has no person of its own. group()
        // supplies a NULL Person_Code.
        const qint64 order = Fixtures::addOrder(d, 0, group(conditions));
        ServiceContext ctx = context(d);
        const OrderRunResult r = OrderRun::one(ctx, order);
        QStringList got;
        // Households were created in the order of the expected lists, so sorting by FolderId gives
        // names that can be compared directly. The join finds the case file through the person who
        // was paid.
        for (QSqlQuery q = d.exec(QStringLiteral("SELECT H.Person_Code, P.FolderId FROM Havaleh H JOIN Person P ON "
                                                 "P.Person_Code = H.Person_Code ORDER BY P.FolderId"));
             q.next();) {
            const QString name = nameOf.value(q.value(1).toLongLong());
            // Checks the person as well as the household: for B, paying the uncovered main person
            // would still give the right name but fail here.
            QCOMPARE(q.value(0).toLongLong(), payee.value(name));
            got << name;
        }
        QCOMPARE(got, paid);
        // The cast is there because QCOMPARE wants both sides to have the same type, and the size
        // type of a list depends on the Qt version.
        QCOMPARE(r.rows, int(paid.size()));
        // A period without a payee still counts as run.
        QCOMPARE(count(d, QStringLiteral("SELECT RunNo FROM Orders")), 1);
    }

    // A member not covered on one due date gets nothing for it, and is paid again once covered.
    void memberCoverage_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void memberCoverage()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 f = Fixtures::addFamily(d, 2);
        Fixtures::PersonSpec gone;
        gone.deleted = 1;
        // The order is made out to this third member and not to the main person, so there is
        // nobody else it should fall back to when the member is not covered.
        const qint64 member = Fixtures::addPerson(d, f, gone);
        Fixtures::addOrder(d, member, periodic(QStringLiteral("1403/04/01"), QStringLiteral("1403/12/29")));
        ServiceContext first = context(d, QStringLiteral("1403/04/10"));
        QCOMPARE(OrderRun::daily(first).rows, 0);
        // The period counts as run although nobody was paid. This is what keeps it from being
        // booked later, when the member is covered again.
        QCOMPARE(count(d, QStringLiteral("SELECT RunNo FROM Orders")), 1);
        d.exec(QStringLiteral("UPDATE Person SET Deleted = 0 WHERE Person_Code = ?"), {member});
        ServiceContext second = context(d, QStringLiteral("1403/05/10"));
        QCOMPARE(OrderRun::daily(second).rows, 1);
        // Months 04 to 12 make 9 periods, and 1403/05 is the second. A single entry shows that
        // period 1 was not made up for afterwards.
        QCOMPARE(column(d, QStringLiteral("SELECT Cmnt FROM Havaleh")),
                 QStringList{QStringLiteral("دوره 2 از 9 (1403/05)")});
        QCOMPARE(count(d, QStringLiteral("SELECT RunNo FROM Orders")), 2);
        // An inactive case file is not paid either.
        d.exec(QStringLiteral("UPDATE Folder SET Active = 0"));
        ServiceContext third = context(d, QStringLiteral("1403/06/10"));
        QCOMPARE(OrderRun::daily(third).rows, 0);
        // The member is covered at this point, but the case file is inactive. RunNo still moves
        // from 2 to 3, so the period is used up in the same way.
        QCOMPARE(count(d, QStringLiteral("SELECT RunNo FROM Orders")), 3);
    }

    // Persons without a case file are booked on the general case file with their national code.
    void personWithoutCaseFile_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("known");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " known person")) << e << true;
            QTest::newRow(qPrintable(e + " code only")) << e << false;
        }
    }
    void personWithoutCaseFile()
    {
        QFETCH(QString, engine);
        QFETCH(bool, known);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // This household becomes the general case file through the setting below. Orders made out
        // to a person on it are paid, although a group order leaves it out.
        const qint64 g = Fixtures::addFamily(d, 1);
        d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = 'OtherPersonFolderId'"),
               {QString::number(g)});
        // In the other case the national code has no entry in OtherPerson, so the booking has no
        // name to show.
        if (known)
            d.exec(QStringLiteral("INSERT INTO OtherPerson (NationalCode, Name, Family) VALUES ('0012345678', "
                                  "'زهرا', 'کریمی')"));
        const QVariantMap direct{{QStringLiteral("NationalCode"), QStringLiteral("0012345678")},
                                 {QStringLiteral("CreditOrHavaleh"), 3},
                                 {QStringLiteral("PaymentDescription"), QStringLiteral("کرایه")}};
        Fixtures::addOrder(d, mainPerson(d, g), direct);
        // A second order on the same case file without a national code. It goes to Variz, which
        // makes it easy to tell from the direct payment.
        Fixtures::addOrder(d, mainPerson(d, g), {{QStringLiteral("CreditOrHavaleh"), 2}});
        ServiceContext ctx = context(d);
        QCOMPARE(OrderRun::daily(ctx).rows, 2);
        QSqlQuery q = d.exec(QStringLiteral("SELECT NationalCode, Cmnt, FolderId FROM DirectPayment"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("0012345678"));
        // The comment is the payment description followed by the name and family name, or by the
        // national code when no such person is recorded.
        QCOMPARE(q.value(1).toString(),
                 known ? QStringLiteral("کرایه - زهرا کریمی") : QStringLiteral("کرایه - کدملی 0012345678"));
        QCOMPARE(q.value(2).toLongLong(), g);
        // The code belongs to one order and must not carry over to the next one booked in the same
        // run.
        QVERIFY(d.scalar(QStringLiteral("SELECT NationalCode FROM Variz")).isNull());
    }

    // An order that cannot run: daily passes it over and books the others, one tells why.
    void invalidOrders_data()
    {
        // Every row changes an order that would otherwise run, and gives the reason expected at
        // the end of the message.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QString>("reason");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " type"))
                << e << QVariantMap{{QStringLiteral("OrderTypeID"), 3}} << QStringLiteral("نوع دستور نامعتبر است.");
            QTest::newRow(qPrintable(e + " payment")) << e << QVariantMap{{QStringLiteral("CreditOrHavaleh"), 4}}
                                                      << QStringLiteral("نحوه پرداخت دستور نامعتبر است.");
            QTest::newRow(qPrintable(e + " amount"))
                << e << QVariantMap{{QStringLiteral("Amount"), 0}} << QStringLiteral("مبلغ دستور نامعتبر است.");
            QTest::newRow(qPrintable(e + " no amount")) << e << QVariantMap{{QStringLiteral("Amount"), QVariant()}}
                                                        << QStringLiteral("مبلغ دستور نامعتبر است.");
            // Account 2 exists while the order is written and is deleted by the test before the
            // run.
            QTest::newRow(qPrintable(e + " account deleted"))
                << e << QVariantMap{{QStringLiteral("HesabID"), 2}} << QStringLiteral("بابت یا حساب دستور وجود ندارد.");
            QTest::newRow(qPrintable(e + " no service")) << e << QVariantMap{{QStringLiteral("KhadamatTypeID"), 9999}}
                                                         << QStringLiteral("بابت یا حساب دستور وجود ندارد.");
            // Payment type 2 with HavalehTypeID 4 is a valid pair and a goods code is given, so
            // the count of 0 is the one thing wrong.
            QTest::newRow(qPrintable(e + " goods without count")) << e
                                                                  << QVariantMap{{QStringLiteral("PaymentTypeID"), 2},
                                                                                 {QStringLiteral("HavalehTypeID"), 4},
                                                                                 {QStringLiteral("Kala_Code"), 5},
                                                                                 {QStringLiteral("KalaCount"), 0}}
                                                                  << QStringLiteral("کالا یا تعداد دستور نامعتبر است.");
            QTest::newRow(qPrintable(e + " person missing"))
                << e << QVariantMap{{QStringLiteral("Person_Code"), 99999}} << QStringLiteral("شخص دستور وجود ندارد.");
            QTest::newRow(qPrintable(e + " period code"))
                << e << QVariantMap{{QStringLiteral("PaymentPeriodTypeID"), 3}}
                << QStringLiteral("تاریخ یا دوره دستور نامعتبر است.");
            // The text has the form of a date but month 13 does not exist. The periodic case below
            // does the same with month 00 in the end date.
            QTest::newRow(qPrintable(e + " run date"))
                << e << QVariantMap{{QStringLiteral("RunDate"), QStringLiteral("1403/13/01")}}
                << QStringLiteral("تاریخ یا دوره دستور نامعتبر است.");
            QVariantMap badEnd = periodic(QStringLiteral("1403/01/01"), QStringLiteral("1403/00/29"));
            QTest::newRow(qPrintable(e + " periodic end"))
                << e << badEnd << QStringLiteral("تاریخ یا دوره دستور نامعتبر است.");
            // Years outside 1395-1450: an order dated 1304 would book a row for every month since.
            const QString years = QStringLiteral("سال دستور باید بین 1395 و 1450 باشد.");
            QTest::newRow(qPrintable(e + " run date 1304"))
                << e << QVariantMap{{QStringLiteral("RunDate"), QStringLiteral("1304/01/01")}} << years;
            QTest::newRow(qPrintable(e + " run date 1451"))
                << e << QVariantMap{{QStringLiteral("RunDate"), QStringLiteral("1451/01/01")}} << years;
            QTest::newRow(qPrintable(e + " periodic from 1304"))
                << e << periodic(QStringLiteral("1304/01/01"), QStringLiteral("1403/12/29")) << years;
            // The end lies in 1395, which is allowed, so this row shows that the start year is
            // checked by itself.
            QTest::newRow(qPrintable(e + " periodic 1394 to 1395"))
                << e << periodic(QStringLiteral("1394/12/01"), QStringLiteral("1395/01/31")) << years;
            // Here the start year is allowed and the end year is not, which is the opposite case
            // to the row before.
            QTest::newRow(qPrintable(e + " periodic to 1460"))
                << e << periodic(QStringLiteral("1400/01/01"), QStringLiteral("1460/12/29")) << years;
            // Already run: nothing is due, yet it is named at every run until it is mended.
            QTest::newRow(qPrintable(e + " run, then its account deleted"))
                << e
                << QVariantMap{{QStringLiteral("HesabID"), 2},
                               {QStringLiteral("RunNo"), 1},
                               {QStringLiteral("LastRunDate"), QStringLiteral("1403/05/01")}}
                << QStringLiteral("بابت یا حساب دستور وجود ندارد.");
            // The date is checked even though RunNo is already 1, so an order that has finished
            // does not escape the checks.
            QTest::newRow(qPrintable(e + " run, then its date broken"))
                << e
                << QVariantMap{{QStringLiteral("RunDate"), QStringLiteral("1403/13/01")}, {QStringLiteral("RunNo"), 1}}
                << QStringLiteral("تاریخ یا دوره دستور نامعتبر است.");
        }
    }
    // Puts one bad order before a good one and checks both ways of running: one() throws the
    // reason, while daily() collects it and goes on.
    void invalidOrders()
    {
        QFETCH(QString, engine);
        QFETCH(QVariantMap, columns);
        QFETCH(QString, reason);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // Added for the time in which the orders are written, and removed again before the run, so
        // that an order can be left pointing to an account that is gone.
        d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text) VALUES (2, 'x')"));
        const qint64 person = mainPerson(d, Fixtures::addFamily(d, 1));
        const qint64 bad = Fixtures::addOrder(d, person, columns);
        // Written after the bad order and valid in itself. Its booking shows that the bad one did
        // not stop the run.
        const qint64 good = Fixtures::addOrder(d, person);
        d.exec(QStringLiteral("DELETE FROM Hesab WHERE HesabId = 2"));
        ServiceContext ctx = context(d);
        const QString message = QStringLiteral("دستور شماره %1 قابل اجرا نیست: ").arg(bad) + reason;
        try {
            OrderRun::one(ctx, bad);
            // Reached only if one() returns normally. QFAIL leaves the test at once, so the daily
            // checks do not run on a false result.
            QFAIL("no exception");
        } catch (const OrderRun::NotRunnable &e) {
            QCOMPARE(e.message(), message);
        }
        const OrderRunResult r = OrderRun::daily(ctx);
        QCOMPARE(r.skipped.size(), 1);
        QCOMPARE(r.skipped.first().orderId, bad);
        QCOMPARE(r.skipped.first().message, message);
        QCOMPARE(column(d, QStringLiteral("SELECT OrderId FROM Havaleh")), QStringList{QString::number(good)});
        // RunNo must stay as it was. Rows that do not set it give an empty QVariant, which reads
        // as 0.
        QCOMPARE(count(d, QStringLiteral("SELECT RunNo FROM Orders WHERE OrderId = ?"), {bad}),
                 columns.value(QStringLiteral("RunNo")).toInt());
        // A second run the same day, with nothing due, names it again.
        const OrderRunResult again = OrderRun::daily(ctx);
        QCOMPARE(again.rows, 0);
        QCOMPARE(again.skipped.size(), 1);
        QCOMPARE(again.skipped.first().message, message);
    }

    // An order number that does not exist raises the same exception type as an order that cannot
    // run, but with a text of its own. There is no data table, so this runs once, on the default
    // database.
    void missingOrder()
    {
        TestDatabase tdb;
        ServiceContext ctx = context(tdb.db());
        try {
            OrderRun::one(ctx, 999);
            QFAIL("no exception");
        } catch (const OrderRun::NotRunnable &e) {
            QCOMPARE(e.message(), QStringLiteral("دستور شماره 999 وجود ندارد."));
        }
    }

    // The third of five inserts fails: no row, no moved pointer, no log row.
    void failureWritesNothing_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failureWritesNothing()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 person = mainPerson(d, Fixtures::addFamily(d, 1));
        // A one-off order that is due, beside the periodic one that will fail. It shows whether
        // the failure of one order also undoes the other.
        Fixtures::addOrder(d, person, {{QStringLiteral("RunDate"), QStringLiteral("1403/05/01")}});
        Fixtures::addOrder(d, person, periodic(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")));
        // SQLite cannot add a CHECK to an existing table, so a trigger refuses the insert there
        // and a constraint does it elsewhere. Both match the text (1403/02) in the comment, so
        // period 2 is refused after period 1 has gone in.
        if (d.engine() == db::Engine::SQLite)
            d.exec(QStringLiteral("CREATE TRIGGER HavalehRefuse BEFORE INSERT ON Havaleh WHEN NEW.Cmnt LIKE "
                                  "'%(1403/02)%' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        else
            d.exec(QStringLiteral("ALTER TABLE Havaleh ADD CONSTRAINT HavalehRefuse CHECK (Cmnt NOT LIKE "
                                  "'%(1403/02)%')"));
        ServiceContext ctx = context(d);
        // A database error leaves daily() as an exception. It is not collected in skipped, which
        // is kept for orders that cannot run.
        QVERIFY_THROWS_EXCEPTION(db::DbError, OrderRun::daily(ctx));
        // Depth 0 means that no transaction was left open on the connection, so the reads below
        // see what was really kept.
        QCOMPARE(d.transactionDepth(), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh")), 0);
        // The sum covers both orders, so a one-off that had moved its own RunNo would show up here
        // too.
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(RunNo) FROM Orders")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Orders WHERE LastRunDate IS NOT NULL")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
    }

    // Two workstations logging in at the same moment: the rows of one run, once.
    void concurrentDaily_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void concurrentDaily()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // Each of the 20 households gets a monthly order with five periods due and a one-off
        // credit line, so there is enough work for the two runs to overlap.
        for (int i = 0; i < 20; ++i) {
            const qint64 person = mainPerson(d, Fixtures::addFamily(d, 2));
            Fixtures::addOrder(d, person, periodic(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")));
            Fixtures::addOrder(d, person, {{QStringLiteral("CreditOrHavaleh"), 2}});
        }
        Fixtures::addOrder(d, 0, group());
        OrderRunResult results[2];
        // Each worker gets a connection of its own and its index. It writes to its own element of
        // results, so the threads share no variable they change.
        const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &own, int i) {
            ServiceContext ctx = context(own);
            results[i] = OrderRun::daily(ctx);
        });
        // QStringList(2) is a list of two empty strings, which means that neither worker reported
        // an error.
        QCOMPARE(errors, QStringList(2));
        QCOMPARE(results[0].rows + results[1].rows, 20 * 5 + 20 + 20);
        // The run is not shared out between the two. One workstation books everything and the
        // other finds nothing due.
        QVERIFY(results[0].rows == 0 || results[1].rows == 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh")), 20 * 5 + 20);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Variz")), 20);
        // The log has one entry per order and not per row: 20 periodic, 20 one-off and 1 group
        // order make 41.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Orders'")), 41);
    }

    // At login the deactivation comes first: a household switched off today is not paid.
    void loginRunDeactivatesFirst()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        Fixtures::Household h;
        // The deactivation date is Gregorian text and equals today, 1403/05/10. The household must
        // be switched off on that very day and not the day after.
        h.extra = {{QStringLiteral("AutoInactivate"), 1},
                   {QStringLiteral("AutoInactivateDate"), QStringLiteral("2024/07/31")}};
        const qint64 off = Fixtures::addFamily(d, 1, h);
        const qint64 on = Fixtures::addFamily(d, 1);
        Fixtures::addOrder(d, mainPerson(d, off));
        Fixtures::addOrder(d, mainPerson(d, on));
        ServiceContext ctx = context(d);
        const DailyRunResult r = DailyRunOrder(ctx);
        // One household was switched off and one order was paid. If the orders ran first, both
        // would be paid and rows would be 2.
        QCOMPARE(r.deactivated, 1);
        QCOMPARE(r.orders.rows, 1);
        // Confirms that the single row went to the household that stayed active.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh WHERE Person_Code = ?"), {mainPerson(d, on)}),
                 1);
    }
};

// Supplies main() with a QCoreApplication, so the tests need no display. The moc file is included
// after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestOrderRun)
#include "tst_orderrun.moc"
