// The next run date each order keeps, by which the daily run reads only the orders whose day has
// come: what a run leaves in it, that every kind of write empties it when it changes what the run
// decides and keeps it otherwise, and that a run over the kept dates books exactly what a run
// reading every order (all dates emptied) books, on the day of the write and on later days.
#include "OrderRunTestData.h"
#include "foundation/core/services/OrderRun.h"
#include "foundation/core/services/ServiceContext.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

const QString kNothingMore = QStringLiteral("9999/99/99");

QVariantMap oneOff(const QString &date, QVariantMap more = {})
{
    more.insert(QStringLiteral("RunDate"), date);
    return more;
}

QString nextRun(db::Database &d, qint64 order)
{
    return d.scalar(QStringLiteral("SELECT NextRunDate FROM Orders WHERE OrderId = ?"), {order}).toString();
}

QStringList rows(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    QStringList out;
    for (QSqlQuery q = d.exec(sql, binds); q.next();) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// What a daily run on `day` books and reports, with the orders' next run dates as kept or all
// emptied first; rolled back, so both start from the same rows.
QStringList outcome(db::Database &d, const QString &day, bool emptied)
{
    db::Transaction tx(d);
    if (emptied)
        d.exec(QStringLiteral("UPDATE Orders SET NextRunDate = ''"));
    ServiceContext ctx = context(d, day);
    const OrderRunResult r = OrderRun::daily(ctx);
    QStringList out{QStringLiteral("orders %1 periods %2 rows %3").arg(r.orders).arg(r.periods).arg(r.rows)};
    for (const SkippedOrder &s : r.skipped)
        out << s.message;
    out << rows(d,
                QStringLiteral("SELECT OrderId, Person_Code, Cmnt FROM Havaleh WHERE Date = ? "
                               "ORDER BY OrderId, Person_Code, Cmnt"),
                {day});
    out << rows(d,
                QStringLiteral("SELECT OrderId, Person_Code, Cmnt FROM Variz WHERE Date = ? "
                               "ORDER BY OrderId, Person_Code, Cmnt"),
                {day});
    out << rows(d, QStringLiteral("SELECT OrderId, RunNo, LastRunDate FROM Orders ORDER BY OrderId"));
    tx.rollback();
    return out;
}

// Orders of every kind, run once today. Keys by name.
struct Office
{
    QMap<QString, qint64> order;
    qint64 member = 0; // not the main person of its case file; named by "member from month 7"
};

Office makeOffice(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text) VALUES (2, 'حساب دوم')"));
    d.exec(QStringLiteral("INSERT INTO KhadamatType (KhadamatTypeId, Text) VALUES (1900, 'بابت تازه')"));
    const qint64 folder = Fixtures::addFamily(d, 2);
    const qint64 person = mainPerson(d, folder);
    Office o;
    o.member = d.scalar(QStringLiteral("SELECT MIN(Person_Code) FROM Person WHERE FolderId = ? AND Person_Code <> ?"),
                        {folder, person})
                   .toLongLong();
    const QVariantMap year = periodic(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"));
    o.order[QStringLiteral("one-off today")] = Fixtures::addOrder(d, person, oneOff(kToday));
    o.order[QStringLiteral("one-off later")] = Fixtures::addOrder(d, person, oneOff(QStringLiteral("1403/05/20")));
    o.order[QStringLiteral("monthly")] = Fixtures::addOrder(d, person, year);
    o.order[QStringLiteral("quarterly")] =
        Fixtures::addOrder(d, person, periodic(QStringLiteral("1403/02/01"), QStringLiteral("1403/12/29"), 3));
    o.order[QStringLiteral("credit from next month")] = Fixtures::addOrder(d, person, [] {
        QVariantMap m = periodic(QStringLiteral("1403/06/01"), QStringLiteral("1403/12/29"));
        m.insert(QStringLiteral("CreditOrHavaleh"), 2);
        return m;
    }());
    o.order[QStringLiteral("group")] =
        Fixtures::addOrder(d, 0, {{QStringLiteral("OrderTypeID"), 2}, {QStringLiteral("Person_Code"), QVariant()}});
    o.order[QStringLiteral("second account")] =
        Fixtures::addOrder(d, person, oneOff(QStringLiteral("1403/05/20"), {{QStringLiteral("HesabID"), 2}}));
    o.order[QStringLiteral("new service")] =
        Fixtures::addOrder(d, person, oneOff(QStringLiteral("1403/06/02"), {{QStringLiteral("KhadamatTypeID"), 1900}}));
    o.order[QStringLiteral("member from month 7")] =
        Fixtures::addOrder(d, o.member, periodic(QStringLiteral("1403/07/01"), QStringLiteral("1403/12/29")));
    ServiceContext ctx = context(d);
    OrderRun::daily(ctx);
    return o;
}

const QStringList kDays = {kToday, QStringLiteral("1403/05/20"), QStringLiteral("1403/06/01"),
                           QStringLiteral("1403/08/15")};

} // namespace

class TestOrderNextRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { loginTestUser(1, kToday); }

    // An order written without a date (as every order stored before the dates were kept) is read
    // by the next run, which leaves the date its next period falls due.
    void afterARun_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QString>("expected");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " one-off due today")) << e << oneOff(kToday) << kNothingMore;
            QTest::newRow(qPrintable(e + " one-off due later"))
                << e << oneOff(QStringLiteral("1403/05/11")) << QStringLiteral("1403/05/11");
            QTest::newRow(qPrintable(e + " one-off run, then its date edited"))
                << e << oneOff(QStringLiteral("1403/06/01"), {{QStringLiteral("RunNo"), 1}}) << kNothingMore;
            QTest::newRow(qPrintable(e + " monthly, new"))
                << e << periodic(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"))
                << QStringLiteral("1403/06/01");
            QTest::newRow(qPrintable(e + " every six months"))
                << e << periodic(QStringLiteral("1403/02/01"), QStringLiteral("1404/12/29"), 4)
                << QStringLiteral("1403/08/01");
            QTest::newRow(qPrintable(e + " from next year"))
                << e << periodic(QStringLiteral("1404/01/01"), QStringLiteral("1404/12/29"))
                << QStringLiteral("1404/01/01");
            QVariantMap counted = periodic(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"));
            counted.insert(QStringLiteral("RunNo"), 7);
            QTest::newRow(qPrintable(e + " counted ahead without a last run date"))
                << e << counted << QStringLiteral("1403/08/01");
            QVariantMap finished = periodic(QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"));
            finished.insert(QStringLiteral("RunNo"), 12);
            finished.insert(QStringLiteral("LastRunDate"), QStringLiteral("1403/01/03"));
            QTest::newRow(qPrintable(e + " finished")) << e << finished << kNothingMore;
            QTest::newRow(qPrintable(e + " start after end"))
                << e << periodic(QStringLiteral("1403/05/01"), QStringLiteral("1403/03/31")) << kNothingMore;
            // Named at every run until it is mended.
            QTest::newRow(qPrintable(e + " cannot run"))
                << e << QVariantMap{{QStringLiteral("Amount"), 0}} << QString();
            QTest::newRow(qPrintable(e + " inactive, not read"))
                << e << QVariantMap{{QStringLiteral("Active"), 0}} << QString();
        }
    }
    void afterARun()
    {
        QFETCH(QString, engine);
        QFETCH(QVariantMap, columns);
        QFETCH(QString, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 order = Fixtures::addOrder(d, mainPerson(d, Fixtures::addFamily(d, 1)), columns);
        QCOMPARE(nextRun(d, order), QString());
        ServiceContext ctx = context(d);
        const OrderRunResult first = OrderRun::daily(ctx);
        QCOMPARE(nextRun(d, order), expected);
        // Emptied again, a second run the same day reads it, books nothing and keeps the same date.
        d.exec(QStringLiteral("UPDATE Orders SET NextRunDate = ''"));
        const OrderRunResult again = OrderRun::daily(ctx);
        QCOMPARE(again.rows, 0);
        QCOMPARE(again.skipped.size(), first.skipped.size());
        QCOMPARE(nextRun(d, order), expected);
        // Running the order alone keeps it too.
        if (first.skipped.isEmpty() && columns.value(QStringLiteral("Active"), 1).toInt() == 1) {
            d.exec(QStringLiteral("UPDATE Orders SET NextRunDate = ''"));
            QCOMPARE(OrderRun::one(ctx, order).rows, 0);
            QCOMPARE(nextRun(d, order), expected);
        }
    }

    // Each kind of write: whose date it empties, and that runs on the later days then book what a
    // run reading every order books.
    void afterEachWrite_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("statements"); // "?" is the order named by `order`
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("emptied"); // orders whose date the write empties
        for (const QString &e : TestDatabase::availableEngines()) {
            const QString monthly = QStringLiteral("monthly");
            auto row = [&](const char *name, const QStringList &statements, const QString &order,
                           const QStringList &emptied) {
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(name)))
                    << e << statements << order << emptied;
            };
            row("start moved back",
                {QStringLiteral("UPDATE Orders SET StartDate = '1403/03/01', RunDate = '1403/03/01' "
                                "WHERE OrderId = ?")},
                monthly, {monthly});
            row("start moved forward", {QStringLiteral("UPDATE Orders SET StartDate = '1403/07/01' WHERE OrderId = ?")},
                monthly, {monthly});
            row("end moved back", {QStringLiteral("UPDATE Orders SET EndDate = '1403/05/31' WHERE OrderId = ?")},
                monthly, {monthly});
            row("interval changed", {QStringLiteral("UPDATE Orders SET DorehTypeID = 2 WHERE OrderId = ?")},
                QStringLiteral("quarterly"), {QStringLiteral("quarterly")});
            row("one-off date moved", {QStringLiteral("UPDATE Orders SET RunDate = '1403/05/12' WHERE OrderId = ?")},
                QStringLiteral("one-off later"), {QStringLiteral("one-off later")});
            row("one-off made periodic",
                {QStringLiteral("UPDATE Orders SET PaymentPeriodTypeID = 2, StartDate = '1403/01/01', "
                                "EndDate = '1403/12/29' WHERE OrderId = ?")},
                QStringLiteral("one-off today"), {QStringLiteral("one-off today")});
            row("amount made invalid", {QStringLiteral("UPDATE Orders SET Amount = 0 WHERE OrderId = ?")}, monthly,
                {monthly});
            row("payment kind made invalid",
                {QStringLiteral("UPDATE Orders SET CreditOrHavaleh = 9 WHERE OrderId = ?")}, monthly, {monthly});
            row("run count cleared by hand",
                {QStringLiteral("UPDATE Orders SET RunNo = 0, LastRunDate = NULL WHERE OrderId = ?")}, monthly,
                {monthly});
            // The editor writes all its columns on every save; the same schedule keeps the date.
            row("saved with the same schedule",
                {QStringLiteral("UPDATE Orders SET OrderTitle = 'عنوان تازه', Amount = Amount, StartDate = StartDate, "
                                "EndDate = EndDate, HesabID = HesabID, Cmnt = 'x' WHERE OrderId = ?")},
                monthly, {});
            row("conditions changed",
                {QStringLiteral("UPDATE Orders SET HasCondition = 1, SayyedStateID = 1 WHERE OrderId = ?")},
                QStringLiteral("group"), {});
            row("switched off and on",
                {QStringLiteral("UPDATE Orders SET Active = 0, DeactivateDate = '1403/05/10' WHERE OrderId = ?"),
                 QStringLiteral("UPDATE Orders SET Active = 1, DeactivateDate = NULL WHERE OrderId = ?")},
                monthly, {});
            row("switched off", {QStringLiteral("UPDATE Orders SET Active = 0 WHERE OrderId = ?")}, monthly, {});
            row("booked rows deleted", {QStringLiteral("DELETE FROM Havaleh WHERE OrderId = ?")}, monthly, {});
            row("account deleted", {QStringLiteral("DELETE FROM Hesab WHERE HesabId = 2")}, QString(),
                {QStringLiteral("second account")});
            row("account renumbered", {QStringLiteral("UPDATE Hesab SET HesabId = 3 WHERE HesabId = 2")}, QString(),
                {QStringLiteral("second account")});
            row("service type deleted", {QStringLiteral("DELETE FROM KhadamatType WHERE KhadamatTypeId = 1900")},
                QString(), {QStringLiteral("new service")});
            row("member deleted", {QStringLiteral("DELETE FROM Person WHERE Person_Code = ?")},
                QStringLiteral("member"), {QStringLiteral("member from month 7")});
            row("account added", {QStringLiteral("INSERT INTO Hesab (HesabId, Text) VALUES (4, 'حساب چهارم')")},
                QString(), {});
        }
    }
    void afterEachWrite()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, statements);
        QFETCH(QString, order);
        QFETCH(QStringList, emptied);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const Office office = makeOffice(d);
        QMap<QString, QString> before;
        for (auto it = office.order.cbegin(); it != office.order.cend(); ++it) {
            before.insert(it.key(), nextRun(d, it.value()));
            QVERIFY2(!before.value(it.key()).isEmpty(), qPrintable(it.key()));
        }
        const QVariant target = order == QLatin1String("member") ? QVariant(office.member) : office.order.value(order);
        for (const QString &sql : statements)
            d.exec(sql, sql.contains(QLatin1Char('?')) ? QVariantList{target} : QVariantList{});
        for (auto it = office.order.cbegin(); it != office.order.cend(); ++it)
            QCOMPARE(nextRun(d, it.value()), emptied.contains(it.key()) ? QString() : before.value(it.key()));
        for (const QString &day : kDays)
            QCOMPARE(outcome(d, day, false), outcome(d, day, true));
        // And after a run over them, each kept date is again the one a run reading it leaves.
        ServiceContext ctx = context(d);
        OrderRun::daily(ctx);
        QMap<QString, QString> kept;
        for (auto it = office.order.cbegin(); it != office.order.cend(); ++it)
            kept.insert(it.key(), nextRun(d, it.value()));
        d.exec(QStringLiteral("UPDATE Orders SET NextRunDate = '' WHERE Active = 1")); // the run reads no other
        OrderRun::daily(ctx);
        for (auto it = office.order.cbegin(); it != office.order.cend(); ++it)
            QCOMPARE(nextRun(d, it.value()), kept.value(it.key()));
    }

    // A date left earlier than the order's next period (by a writer outside the program) only
    // makes the run read the order: it books nothing more and puts the right date back.
    void earlyDateIsReadAndMended_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void earlyDateIsReadAndMended()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const Office office = makeOffice(d);
        const qint64 monthly = office.order.value(QStringLiteral("monthly"));
        d.exec(QStringLiteral("UPDATE Orders SET NextRunDate = '1403/01/01' WHERE OrderId = ?"), {monthly});
        ServiceContext ctx = context(d);
        const OrderRunResult r = OrderRun::daily(ctx);
        QCOMPARE(r.rows, 0);
        QCOMPARE(nextRun(d, monthly), QStringLiteral("1403/06/01"));
        QCOMPARE(
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + OrderRun::dailyCandidatesSql() + QStringLiteral(") x"),
                     {kToday})
                .toInt(),
            0);
    }
};

QTEST_GUILESS_MAIN(TestOrderNextRun)
#include "tst_ordernextrun.moc"
