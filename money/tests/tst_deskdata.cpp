// The payment desks' writes on both engines: deleting a payment (one of several, the last, and
// a refused audit row that leaves everything as it was), deleting a remittance (paid or not, with
// or without payments), the repair of a remittance's stored state (from the stored values, also
// when another workstation changed them after the list was read), what the desk shows of a case
// file above its lists, and the desks' lists.

#include "foundation/core/data/ConnectionForm.h"
#include "money/data/PaymentDeskData.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace money;

namespace {

// The stored columns that describe a remittance's state. The tests compare them with what a desk
// operation should have left behind.
struct Remittance
{
    qint64 amount = 0, remain = 0;
    int paid = 0, active = 0;
};

// A missing row comes back as -1 in each field, so it cannot be mistaken for a settled remittance
// with 0 remaining.
Remittance stored(db::Database &d, qint64 id)
{
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT Amount, RemainAmount, Paid, Active FROM Havaleh WHERE HavalehId = ?"), {id});
    if (!q.next())
        return {-1, -1, -1, -1};
    return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toInt()};
}

int count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toInt();
}

// Sorted by LogId descending, so the first row read is the newest audit row.
QString lastLog(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT Work FROM Log ORDER BY LogId DESC")).toString();
}

// Makes each later insert into Log fail inside the database, which lets a test break an operation
// at its audit row without touching the code under test.
void refuseLogRows(db::Database &d)
{
    if (d.engine() == db::Engine::SQLite) {
        d.exec(
            QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON Log BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        // PostgreSQL triggers call a function, so that has to be created before the trigger.
        // SQLite takes the body inline.
        d.exec(QStringLiteral("CREATE FUNCTION refuse_log() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                              "END $$ LANGUAGE plpgsql"));
        d.exec(QStringLiteral(
            "CREATE TRIGGER refuse_log BEFORE INSERT ON Log FOR EACH ROW EXECUTE FUNCTION refuse_log()"));
    }
}

// One case file with its head and one further person, the usual starting point of these tests.
struct Household
{
    qint64 folder = 0, head = 0, member = 0;
};

Household household(db::Database &d)
{
    Household h;
    h.folder = Fixtures::addFamily(d, 2);
    h.head = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {h.folder}).toLongLong();
    // Sarparast = 0 picks the person who is not the head. The family has two persons, so there is
    // one such row.
    h.member =
        d.scalar(QStringLiteral("SELECT Person_Code FROM Person WHERE FolderId = ? AND Sarparast = 0"), {h.folder})
            .toLongLong();
    return h;
}

} // namespace

class TestDeskData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The operations under test write audit rows, so a user and a working date are set before each
    // test.
    void init() { loginTestUser(1, QStringLiteral("1403/05/10")); }

    // Two rows for each engine, because Paid has to come out differently when other payments are
    // left.
    void deletePayment_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("last");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " one of several")) << e << false;
            QTest::newRow(qPrintable(e + " the last")) << e << true;
        }
    }
    // RemainAmount rises by the stored amount, Paid stays while payments are left, Active is 1.
    void deletePayment()
    {
        QFETCH(QString, engine);
        QFETCH(bool, last);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        // fully paid: nothing remains, inactive
        const qint64 r = Fixtures::addRemittance(
            d, h.head, {{"Amount", 5000000000LL}, {"RemainAmount", 0}, {"Paid", 1}, {"Active", 0}});
        // The amounts are beyond the 32-bit limit of 2,147,483,647, so a value squeezed through an
        // int would show up. With several payments, 3,000,000,000 and 2,000,000,000 make up the
        // full 5,000,000,000.
        const qint64 first = Fixtures::addRemittancePayment(d, r, {{"Amount", last ? 5000000000LL : 3000000000LL}});
        if (!last)
            Fixtures::addRemittancePayment(d, r, {{"Amount", 2000000000LL}});
        // The caller opens and commits the transaction; deletePayment works inside it and returns
        // the id of the remittance the payment belonged to.
        db::Transaction tx(d);
        QCOMPARE(PaymentDeskData::deletePayment(d, first, QStringLiteral("PardakhtForm"), QStringLiteral("aDeletePay")),
                 r);
        tx.commit();
        const Remittance s = stored(d, r);
        // The remittance started with nothing left to pay, so what remains equals the deleted
        // payment: 0 + 3,000,000,000, or 0 + 5,000,000,000 when it was the last.
        QCOMPARE(s.remain, last ? 5000000000LL : 3000000000LL);
        // Deleting the last payment turns Paid to 0. With 2,000,000,000 still paid it stays 1,
        // although part of the amount is open again.
        QCOMPARE(s.paid, last ? 0 : 1);
        QCOMPARE(s.active, 1);
        // The text is compared exactly, including the missing space after the payment number. It
        // names the payment, its remittance and the case file, in that order.
        QCOMPARE(lastLog(d), QStringLiteral("حذف پرداخت شماره %1از حواله به شماره %2 در پرونده به شماره %3")
                                 .arg(first)
                                 .arg(r)
                                 .arg(h.folder));
        // already gone: nothing more happens
        db::Transaction again(d);
        // A return of 0 means there was no such payment.
        QCOMPARE(PaymentDeskData::deletePayment(d, first, {}, {}), 0);
        again.commit();
        // A second call must not add the amount to RemainAmount again.
        QCOMPARE(stored(d, r).remain, s.remain);
    }

    // The audit row refused: the payment and its remittance stay as they were.
    void deletePaymentAllOrNothing_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void deletePaymentAllOrNothing()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        const qint64 r = Fixtures::addRemittance(d, h.head, {{"RemainAmount", 500000}, {"Paid", 1}});
        const qint64 p = Fixtures::addRemittancePayment(d, r);
        // The trigger goes in after the test rows are prepared and before the delete, so that the
        // delete is what meets it.
        refuseLogRows(d);
        try {
            // The transaction is declared inside the try block, so when the exception leaves the
            // block it ends without a commit, before the checks below read the tables.
            db::Transaction tx(d);
            PaymentDeskData::deletePayment(d, p, {}, {});
            tx.commit();
            QFAIL("the refused audit row went unnoticed");
        } catch (const db::DbError &) {
        }
        // The payment row has to be back, which shows that its delete and the audit row share one
        // transaction.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM HavalehPay WHERE HavalehPayID = ?"), {p}), 1);
        const Remittance s = stored(d, r);
        QCOMPARE(s.remain, 500000);
        QCOMPARE(s.paid, 1);
    }

    void deleteRemittance_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("paid");
        QTest::addColumn<bool>("payments");
        // Each engine gets all four combinations of Paid and payments, including the contradictory
        // ones: marked paid without a payment, and marked unpaid with one.
        for (const QString &e : TestDatabase::availableEngines())
            for (int paid : {0, 1})
                for (bool payments : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1 paid %2 %3")
                                                 .arg(e)
                                                 .arg(paid)
                                                 .arg(QLatin1String(payments ? "with payments" : "without"))))
                        << e << paid << payments;
    }
    // Only a remittance without payments goes, whatever Paid says; its audit row names the order
    // (paid) or the remittance (unpaid).
    void deleteRemittance()
    {
        QFETCH(QString, engine);
        QFETCH(int, paid);
        QFETCH(bool, payments);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        const qint64 order = Fixtures::addOrder(d, h.head);
        // The order is attached whether Paid is 0 or 1, so the audit text has to be chosen by Paid
        // and not by the presence of an order.
        const qint64 r = Fixtures::addRemittance(d, h.head, {{"Paid", paid}, {"OrderId", order}});
        if (payments)
            Fixtures::addRemittancePayment(d, r);
        db::Transaction tx(d);
        // A remittance with payments is reported through the result value, not by an exception, so
        // the commit that follows is valid in both cases.
        const auto result = PaymentDeskData::deleteRemittance(d, r, {}, {});
        tx.commit();
        QCOMPARE(result, payments ? PaymentDeskData::RemittanceDelete::HasPayments
                                  : PaymentDeskData::RemittanceDelete::Deleted);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh WHERE HavalehId = ?"), {r}), payments ? 1 : 0);
        if (!payments) {
            const QString expected = paid
                                         ? QStringLiteral("حذف دستور %1 در پرونده به شماره %2").arg(order).arg(h.folder)
                                         : QStringLiteral("حذف مصوبه %1 در پرونده به شماره %2").arg(r).arg(h.folder);
            QCOMPARE(lastLog(d), expected);
        } else {
            // A refused delete leaves no audit row. The count covers the whole table, so it also
            // relies on the fixtures writing nothing to Log.
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
        }
    }

    void repair_data()
    {
        // remain, paid and active are the state stored before the repair; the want columns are the
        // state expected after it.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qint64>("remain");
        QTest::addColumn<int>("paid");
        QTest::addColumn<int>("active");
        QTest::addColumn<QList<qint64>>("payments");
        QTest::addColumn<qint64>("wantRemain");
        QTest::addColumn<int>("wantPaid");
        QTest::addColumn<int>("wantActive");
        // amount is always 1,000,000
        for (const QString &e : TestDatabase::availableEngines()) {
            // With no payments the full 1,000,000 is open again, whatever the stored 300,000 says,
            // and Paid and Active are both turned round.
            QTest::newRow(qPrintable(e + " no payments, marked paid"))
                << e << qint64(300000) << 1 << 0 << QList<qint64>{} << qint64(1000000) << 0 << 1;
            // 600,000 + 400,000 covers the amount, so 0 remains, Paid becomes 1 and Active 0.
            QTest::newRow(qPrintable(e + " paid in full, marked open"))
                << e << qint64(1000000) << 0 << 1 << QList<qint64>{600000, 400000} << qint64(0) << 1 << 0;
            // 1,000,000 - 1,500,000 gives -500,000, which is stored as a negative number rather
            // than cut off at 0. Active keeps its old value in this case, so the next row repeats
            // it with Active 0.
            QTest::newRow(qPrintable(e + " overpaid, active stays"))
                << e << qint64(0) << 1 << 1 << QList<qint64>{1500000} << qint64(-500000) << 1 << 1;
            QTest::newRow(qPrintable(e + " overpaid, inactive stays"))
                << e << qint64(0) << 1 << 0 << QList<qint64>{1500000} << qint64(-500000) << 1 << 0;
            // 750,000 is still open, so Active returns to 1. Paid stays 1, because it says that a
            // payment exists, not that the remittance is settled.
            QTest::newRow(qPrintable(e + " part paid, marked closed"))
                << e << qint64(0) << 1 << 0 << QList<qint64>{250000} << qint64(750000) << 1 << 1;
            // The stored state already matches, and the repair must still report success and
            // change nothing.
            QTest::newRow(qPrintable(e + " agrees already"))
                << e << qint64(750000) << 1 << 1 << QList<qint64>{250000} << qint64(750000) << 1 << 1;
        }
    }
    void repair()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, remain);
        QFETCH(int, paid);
        QFETCH(int, active);
        QFETCH(QList<qint64>, payments);
        QFETCH(qint64, wantRemain);
        QFETCH(int, wantPaid);
        QFETCH(int, wantActive);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        const qint64 r =
            Fixtures::addRemittance(d, h.head, {{"RemainAmount", remain}, {"Paid", paid}, {"Active", active}});
        for (qint64 amount : payments)
            Fixtures::addRemittancePayment(d, r, {{"Amount", amount}});
        db::Transaction tx(d);
        // The result says whether the remittance was found, not whether anything had to be
        // corrected.
        QVERIFY(PaymentDeskData::repair(d, r));
        tx.commit();
        const Remittance s = stored(d, r);
        QCOMPARE(s.remain, wantRemain);
        QCOMPARE(s.paid, wantPaid);
        QCOMPARE(s.active, wantActive);
        // A repair writes no audit row, unlike the deletes.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
    }

    // Another workstation pays and changes the amount after this one read its list: the repair
    // works from what is stored then.
    void repairAfterAnotherWorkstation_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void repairAfterAnotherWorkstation()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        const qint64 r = Fixtures::addRemittance(d, h.head);
        {
            // The inner block ends the query before the second connection writes; on SQLite an
            // unfinished read can block another connection's write. The year is bound before the
            // case file.
            QSqlQuery shown =
                d.exec(PaymentDeskData::remittances(DeskKind::General, {h.folder, 0, 1403}).sql, {1403, h.folder});
            QVERIFY(shown.next());
        }
        // A separate connection to the same database plays the other workstation.
        auto other = tdb.openAnother();
        other->exec(QStringLiteral("UPDATE Havaleh SET Amount = 2000000 WHERE HavalehId = ?"), {r});
        // From the stored values, 2,000,000 - 2,000,000 leaves 0. A repair working from the old
        // amount of 1,000,000 would arrive at -1,000,000.
        Fixtures::addRemittancePayment(*other, r, {{"Amount", 2000000}});
        db::Transaction tx(d);
        QVERIFY(PaymentDeskData::repair(d, r));
        tx.commit();
        const Remittance s = stored(d, r);
        QCOMPARE(s.remain, 0);
        QCOMPARE(s.paid, 1);
        QCOMPARE(s.active, 0);
        other->close();
        db::Transaction gone(d);
        // An id that is not in the table gives false.
        QVERIFY(!PaymentDeskData::repair(d, r + 1000));
    }

    // What the desk shows above its lists, from one read: state, name label (the first person or
    // the head) and the member chosen first; nothing for a case file that is not there.
    void folderHeader_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void folderHeader()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        // the head is not the first person
        d.exec(QStringLiteral("UPDATE Person SET Sarparast = CASE WHEN Person_Code = ? THEN 1 ELSE 0 END "
                              "WHERE FolderId = ?"),
               {h.member, h.folder});
        d.exec(QStringLiteral("UPDATE Folder SET Active = 0, Hazf = 1 WHERE FolderId = ?"), {h.folder});
        // The last argument chooses whose name is shown: false takes the first person, true the
        // person marked with Sarparast.
        PaymentDeskData::FolderHeader first = PaymentDeskData::folderHeader(d, h.folder, false);
        QVERIFY(first.exists);
        QVERIFY(!first.active);
        QVERIFY(first.deleted);
        QCOMPARE(first.name, QStringLiteral("عضو 1 محمدی"));
        // mainPerson follows the case file's MainPersonId. It remains the original head even
        // though Sarparast now marks the other person, so the two must not be used
        // interchangeably.
        QCOMPARE(first.mainPerson.toLongLong(), h.head);
        QCOMPARE(PaymentDeskData::folderHeader(d, h.folder, true).name, QStringLiteral("عضو 2 محمدی"));

        // Nobody is marked as head now and MainPersonId is NULL, so both sources of a head are
        // empty while the case file itself still exists.
        d.exec(QStringLiteral("UPDATE Person SET Sarparast = 0 WHERE FolderId = ?"), {h.folder});
        d.exec(QStringLiteral("UPDATE Folder SET Active = 1, Hazf = 0, MainPersonId = NULL WHERE FolderId = ?"),
               {h.folder});
        const PaymentDeskData::FolderHeader headless = PaymentDeskData::folderHeader(d, h.folder, true);
        QVERIFY(headless.exists);
        QVERIFY(headless.active);
        QVERIFY(!headless.deleted);
        // With the head's name asked for and no head there, the label stays empty instead of
        // falling back to the first person.
        QVERIFY(headless.name.isEmpty());
        // A NULL main person arrives as an invalid QVariant, which keeps it apart from an id of 0.
        QVERIFY(!headless.mainPerson.isValid());

        // A case file that does not exist is reported through exists, with the name and main
        // person left empty.
        const PaymentDeskData::FolderHeader none = PaymentDeskData::folderHeader(d, h.folder + 1000, false);
        QVERIFY(!none.exists);
        QVERIFY(none.name.isEmpty());
        QVERIFY(!none.mainPerson.isValid());
    }

    void deleteCredit_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void deleteCredit()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const Household h = household(d);
        const qint64 order = Fixtures::addOrder(d, h.head);
        // A debit line: Bestankar 0 and a negative amount. The order is attached so that its
        // number can be looked for in the audit row.
        const qint64 v = Fixtures::addCredit(d, h.member, {{"Amount", -250000}, {"Bestankar", 0}, {"OrderId", order}});
        db::Transaction tx(d);
        // The case file number is passed in as text and appears in the audit row below.
        QVERIFY(PaymentDeskData::deleteCredit(d, v, QString::number(h.folder), {}, {}));
        // The second call runs in the same transaction and already finds the line gone, so it
        // returns false.
        QVERIFY(!PaymentDeskData::deleteCredit(d, v, QString::number(h.folder), {}, {}));
        tx.commit();
        // The amount keeps its minus sign and follows the words without a space.
        QCOMPARE(lastLog(d), QStringLiteral("حذف از حساب اعتباري به مبلغ-250000 در پرونده به شماره %1").arg(h.folder));
        // The order's number goes into the Cmnt column, not into the Work text.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Log ORDER BY LogId DESC")).toString(),
                 QString::number(order));
    }
};

QTEST_MAIN(TestDeskData)
#include "tst_deskdata.moc"
