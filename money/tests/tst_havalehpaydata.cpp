// Paying a remittance on both engines: every kind with the amount that remains, one rial more,
// 0, nothing and an amount above 32 bits; goods by units settling at exactly 0 however they are
// split; two workstations paying what is left at once; a refused payment row leaving the
// remittance as it was; and a deleted payment taking its scans' row with it.

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "money/data/HavalehPayData.h"
#include "money/data/PaymentDeskData.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// The defaults are -1 so that a missing remittance cannot be mistaken for a settled one, whose
// remaining amount and active flag are both 0.
struct Stored
{
    qint64 remain = -1;
    int paid = -1, active = -1;
};

Stored stored(db::Database &d, qint64 id)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT RemainAmount, Paid, Active FROM Havaleh WHERE HavalehId = ?"), {id});
    // An unknown key gives the -1 defaults, which then fail the comparison in the calling test.
    if (!q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt()};
}

qint64 person(db::Database &d)
{
    const qint64 folder = Fixtures::addFamily(d, 1);
    return d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
}

qint64 goods(db::Database &d, qint64 who, qint64 amount, qint64 count)
{
    // The goods row is added once per database, so this helper can be called again without
    // inserting code 501 twice.
    if (!d.scalar(QStringLiteral("SELECT COUNT(*) FROM Kala WHERE Kala_Code = 501")).toInt())
        d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, Price) VALUES (501, ?, 333)"),
               {QStringLiteral("برنج")});
    // Type 4 makes this a goods remittance, paid by units. The remaining amount starts equal to
    // the full amount, so no unit counts as paid yet.
    return Fixtures::addRemittance(d, who,
                                   {{"HavalehTypeID", 4},
                                    {"PaymentTypeID", 2},
                                    {"Kala_Code", 501},
                                    {"KalaCount", count},
                                    {"Amount", amount},
                                    {"RemainAmount", amount}});
}

void refusePayments(db::Database &d)
{
    // SQLite takes the refusal directly in the trigger body, while PostgreSQL needs a trigger
    // function created first. Both raise an error on any insert into HavalehPay and leave updates
    // of Havaleh alone, so a payment fails halfway.
    if (d.engine() == db::Engine::SQLite) {
        d.exec(QStringLiteral(
            "CREATE TRIGGER refuse_pay BEFORE INSERT ON HavalehPay BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        d.exec(QStringLiteral("CREATE FUNCTION refuse_pay() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                              "END $$ LANGUAGE plpgsql"));
        d.exec(QStringLiteral(
            "CREATE TRIGGER refuse_pay BEFORE INSERT ON HavalehPay FOR EACH ROW EXECUTE FUNCTION refuse_pay()"));
    }
}

} // namespace

// The cases go from the bare unit arithmetic to complete payments through HavalehPayData::pay(),
// checked by reading Havaleh back with stored() and counting or reading the HavalehPay rows. Each
// database case builds its own TestDatabase, and the exact row counts rely on no payments being
// there at the start.
class TestHavalehPayData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The date given here is the one kinds() expects to find in the Date column of the payment.
    void init() { loginTestUser(1, QStringLiteral("1403/05/10")); }

    void unitArithmetic_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("remain");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<qint64>("oneMore");
        // How many units are paid is worked out from the money, not stored: with 1,000 of 1,000
        // remaining it is 0, and one unit costs 1000 / 3 = 333.
        QTest::newRow("1000/3 none") << 1000LL << 3LL << 1000LL << 0LL << 333LL;
        QTest::newRow("1000/3 one") << 1000LL << 3LL << 667LL << 1LL << 333LL;
        // Two units at 333 leave 334. The last unit takes all of that and not another 333, which
        // would strand one rial.
        QTest::newRow("1000/3 two") << 1000LL << 3LL << 334LL << 2LL << 334LL;
        // Here rounding goes the other way: 1000 - 167 = 833 has been paid, which is closest to
        // five units of 166.67, and the sixth takes the 167 that is left.
        QTest::newRow("1000/6 five") << 1000LL << 6LL << 167LL << 5LL << 167LL;
        // paid with the old rounding (333 a unit): still one unit, and it takes what remains
        QTest::newRow("old 999 paid") << 1000LL << 3LL << 1LL << 2LL << 1LL;
        // Both the amount and the unit price of 3,000,000,000 exceed the signed 32-bit limit of
        // 2,147,483,647, so a narrowing anywhere in the calculation shows up.
        QTest::newRow("above 32 bits") << 9000000000LL << 3LL << 9000000000LL << 0LL << 3000000000LL;
    }
    void unitArithmetic()
    {
        QFETCH(qint64, amount);
        QFETCH(qint64, count);
        QFETCH(qint64, remain);
        QFETCH(qint64, paid);
        QFETCH(qint64, oneMore);
        QCOMPARE(HavalehPayData::unitsPaid(amount, count, remain), paid);
        // Units paid and units left must add up to the count for every row, including the one paid
        // with the old rounding.
        QCOMPARE(HavalehPayData::unitsLeft(amount, count, remain), count - paid);
        QCOMPARE(HavalehPayData::goodsAmount(amount, count, remain, 1), oneMore);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("remainAfter"); // -1: refused
        QTest::addColumn<int>("activeAfter");
        // Each case holds a name, what remains, the typed text, what remains afterwards and the
        // active flag. Grouped digits are accepted in Latin and Persian form: 600,000 less the
        // Persian 500,000 leaves 100,000. The 19-digit text is the largest signed 64-bit value, so
        // it fits the type and still has to be refused.
        const QList<std::tuple<const char *, qint64, const char *, qint64, int>> cases = {
            {"remain", 600000, "600,000", 0, 0},
            {"remain + 1", 600000, "600001", -1, 1},
            {"zero", 600000, "0", -1, 1},
            {"empty", 600000, "", -1, 1},
            {"part", 600000, "100000", 500000, 1},
            {"3,000,000,000", 5000000000LL, "3,000,000,000", 2000000000LL, 1},
            // what is not a whole positive amount is refused, not read as the digits it holds
            {"minus", 600000, "-500", -1, 1},
            {"fraction", 600000, "1.5", -1, 1},
            {"Persian fraction", 600000, "۱٫۵", -1, 1},
            {"letters between digits", 600000, "12abc34", -1, 1},
            {"19 digits", 600000, "9223372036854775807", -1, 1},
            {"comma first", 600000, ",500", -1, 1},
            {"Persian digits", 600000, "۵۰۰٬۰۰۰", 100000, 1},
        };
        // Thirteen cases for three kinds give 39 rows per engine. Goods are left out, as their
        // typed text means units and is covered by goodsSettle.
        for (const QString &e : TestDatabase::availableEngines()) {
            for (int kind : {1, 2, 3}) {
                for (const auto &[name, remain, typed, after, active] : cases)
                    QTest::newRow(qPrintable(QStringLiteral("%1 kind %2 %3").arg(e).arg(kind).arg(name)))
                        << e << kind << remain << QString::fromUtf8(typed) << after << active;
            }
        }
    }
    // A remittance with what is left of it (paid before: 400,000), paid as typed.
    void kinds()
    {
        QFETCH(QString, engine);
        QFETCH(int, kind);
        QFETCH(qint64, amount);
        QFETCH(QString, typed);
        QFETCH(qint64, remainAfter);
        QFETCH(int, activeAfter);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // The full amount is the remaining one plus the 400,000 already paid, so 600,000 left
        // belongs to a remittance of 1,000,000.
        const qint64 r = Fixtures::addRemittance(
            d, person(d),
            {{"HavalehTypeID", kind}, {"Amount", amount + 400000}, {"RemainAmount", amount}, {"Paid", 1}});
        // The apostrophes in the comment and the pharmacy name would break an SQL text put
        // together by quoting. Both values are read back unchanged further down.
        const HavalehPayData::Payment p{r, typed, QStringLiteral("ق'ول"), QStringLiteral("داروخانه 'شفا'")};
        if (remainAfter < 0) {
            // The exception is caught by hand because its reason is compared as well, and the
            // refusal text depends on the kind. QFAIL ends the test if pay() returns normally.
            try {
                HavalehPayData::pay(d, p);
                QFAIL("paid");
            } catch (const PaymentRefused &e) {
                QCOMPARE(e.reason(), HavalehPayData::refusalText(kind));
            }
            // A refusal must leave both sides untouched: the remittance keeps its remaining amount
            // and no payment row exists.
            QCOMPARE(stored(d, r).remain, amount);
            QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM HavalehPay")).toInt(), 0);
            return;
        }
        const HavalehPayData::Paid paid = HavalehPayData::pay(d, p);
        QCOMPARE(stored(d, r).remain, remainAfter);
        QCOMPARE(stored(d, r).paid, 1);
        QCOMPARE(stored(d, r).active, activeAfter);
        QSqlQuery q = d.exec(QStringLiteral("SELECT Amount, HavalehType, Cheque, Comment, SyncState, Date, CreateInfo, "
                                            "EditInfo FROM HavalehPay WHERE HavalehPayID = ?"),
                             {paid.HavalehPayID});
        QVERIFY(q.next());
        // The row's amount is checked against the drop in what remains, for example 5,000,000,000
        // - 2,000,000,000 = 3,000,000,000.
        QCOMPARE(q.value(0).toLongLong(), amount - remainAfter);
        // The expected texts are exact. The cheque text ends in a space, and the drug text puts
        // its own word for pharmacy before the typed name, which starts with the same word, so it
        // appears twice.
        const QString described = kind == 1   ? QStringLiteral("حواله نقدی")
                                  : kind == 2 ? QStringLiteral("حواله چک ")
                                              : QStringLiteral("حواله دارو - داروخانه داروخانه 'شفا'");
        QCOMPARE(q.value(1).toString(), described);
        // Cash is stored as 0 and the other two kinds as 1.
        QCOMPARE(q.value(2).toInt(), kind == 1 ? 0 : 1);
        QCOMPARE(q.value(3).toString(), QStringLiteral("ق'ول"));
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toString(), QStringLiteral("1403/05/10"));
        // A new payment carries its creation stamp in both columns, so EditInfo is filled before
        // any edit has taken place.
        QVERIFY(!q.value(6).toString().isEmpty());
        QCOMPARE(q.value(6).toString(), q.value(7).toString());
    }

    void goodsSettle_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QList<qint64>>("splits");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " 1000/3 by 1+1+1")) << e << 1000LL << 3LL << QList<qint64>{1, 1, 1};
            QTest::newRow(qPrintable(e + " 1000/3 by 3")) << e << 1000LL << 3LL << QList<qint64>{3};
            QTest::newRow(qPrintable(e + " 1000/6 by 6")) << e << 1000LL << 6LL << QList<qint64>{6};
            QTest::newRow(qPrintable(e + " 1000/6 by 5+1")) << e << 1000LL << 6LL << QList<qint64>{5, 1};
        }
    }
    // However a goods remittance is split, it ends at exactly 0 and inactive, and one unit more
    // or a count of 0 is refused.
    void goodsSettle()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, amount);
        QFETCH(qint64, count);
        QFETCH(QList<qint64>, splits);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 r = goods(d, person(d), amount, count);
        // The refusals come before the first payment, so the check of the remaining amount below
        // covers all of them together.
        QVERIFY_THROWS_EXCEPTION(PaymentRefused, HavalehPayData::pay(d, {r, QStringLiteral("0"), {}, {}}));
        QVERIFY_THROWS_EXCEPTION(PaymentRefused, HavalehPayData::pay(d, {r, QString::number(count + 1), {}, {}}));
        for (const char *typed : {"-1", "1.5", "۱٫۵", "1x"})
            QVERIFY_THROWS_EXCEPTION(PaymentRefused, HavalehPayData::pay(d, {r, QString::fromUtf8(typed), {}, {}}));
        QCOMPARE(stored(d, r).remain, amount);
        qint64 sum = 0;
        // Split as 1+1+1, a remittance of 1,000 for 3 units pays 333, 333 and 334. The amounts are
        // summed as pay() reports them, so the sum also tests the returned values and not just the
        // stored remainder.
        for (qint64 n : splits) {
            const HavalehPayData::Paid p = HavalehPayData::pay(d, {r, QString::number(n), {}, {}});
            QCOMPARE(p.units, n);
            sum += p.amount;
        }
        QCOMPARE(sum, amount);
        QCOMPARE(stored(d, r).remain, 0);
        QCOMPARE(stored(d, r).active, 0);
        // scalar() reads the first row, so the descending key order picks the latest payment. Its
        // description has to name the units of the last split and not the total.
        QCOMPARE(d.scalar(QStringLiteral("SELECT HavalehType FROM HavalehPay ORDER BY HavalehPayID DESC")).toString(),
                 QStringLiteral("حواله کالا برنج به تعداد ") + QString::number(splits.last()));
        // Once settled, even a single unit is refused, because no units are left.
        QVERIFY_THROWS_EXCEPTION(PaymentRefused, HavalehPayData::pay(d, {r, QStringLiteral("1"), {}, {}}));
    }

    void twoAtOnce_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Two workstations paying the last 600,000 at once: one pays, the other is refused.
    void twoAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 r =
            Fixtures::addRemittance(d, person(d), {{"Amount", 1000000}, {"RemainAmount", 600000}, {"Paid", 1}});
        // Each worker pays over its own connection to the same database. The result has one text
        // per worker, and an empty one means that it finished without an exception.
        const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &c, int) {
            HavalehPayData::pay(c, {r, QStringLiteral("600000"), {}, {}});
        });
        // Which worker wins is open, so the test counts exactly one success and does not look at
        // the order.
        QCOMPARE(int(std::count(errors.begin(), errors.end(), QString())), 1);
        // Had both payments gone through, the remainder would be -600,000 or there would be two
        // rows for one reduction. The two checks together rule out either.
        QCOMPARE(stored(d, r).remain, 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM HavalehPay WHERE HavalehId = ?"), {r}).toInt(), 1);
    }

    void refusedRow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The payment row refused by the database: the remittance stays as it was.
    void refusedRow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 r = Fixtures::addRemittance(d, person(d));
        // The trigger is set after the remittance exists, and the amount paid next is valid. The
        // failure therefore comes from the database as a DbError and not as a PaymentRefused.
        refusePayments(d);
        QVERIFY_THROWS_EXCEPTION(db::DbError, HavalehPayData::pay(d, {r, QStringLiteral("1000"), {}, {}}));
        // The three values are those of an untouched remittance. Any change pay() made to Havaleh
        // has to be rolled back along with the refused row.
        QCOMPARE(stored(d, r).remain, 1000000);
        QCOMPARE(stored(d, r).paid, 0);
        QCOMPARE(stored(d, r).active, 1);
    }

    void scansGoWithPayment_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void scansGoWithPayment()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 r = Fixtures::addRemittance(d, person(d));
        const qint64 p = HavalehPayData::pay(d, {r, QStringLiteral("1000"), {}, {}}).HavalehPayID;
        // The scan row stores the payment's key as text in Pic1, the same name the file gets
        // below. scanKeys() must return it at index 0.
        d.exec(QStringLiteral("INSERT INTO havalehPayPic (HavalehPayID, Pic1) VALUES (?, ?)"), {p, QString::number(p)});
        QCOMPARE(HavalehPayData::scanKeys(d, p).value(0), QString::number(p));
        // the scan's file in the file store
        QTemporaryDir store;
        ProgramSettings &settings = programSettings();
        // The settings are shared by the process, so a copy is kept and put back once the file
        // checks are done.
        const ProgramSettings kept = settings;
        settings.ProgramFolder = store.path();
        settings.IniPicPath = QStringLiteral("Files\\Scan");
        settings.IniNetworkPath = false;
        settings.IniDirectPath = false;
        // The folder is built from fileStoreRoot() after the settings are changed, so the file
        // lies where the program's own path logic places it.
        const QString folder = TLib::fileStoreRoot() + QStringLiteral("/havalehPayPic/Pic1");
        QVERIFY(QDir().mkpath(folder));
        // An empty file will do, since the test asks only whether it exists.
        QFile scan(folder + QLatin1Char('/') + QString::number(p) + prjVars::PicExtension);
        QVERIFY(scan.open(QIODevice::WriteOnly));
        scan.close();
        {
            // a delete rolled back keeps the file
            db::Transaction tx(d);
            // The transaction leaves its scope without a commit, so this delete is undone. A file
            // removed at this point could not be brought back, and the restored payment would have
            // lost its scan.
            PaymentDeskData::deletePayment(d, p, QStringLiteral("PardakhtForm"), QStringLiteral("aDeletePay"));
        }
        QVERIFY(scan.exists());
        {
            db::Transaction tx(d);
            // The delete returns the key of the remittance the payment belonged to.
            QCOMPARE(PaymentDeskData::deletePayment(d, p, QStringLiteral("PardakhtForm"), QStringLiteral("aDeletePay")),
                     r);
            QVERIFY(scan.exists()); // until the commit
            tx.commit();
        }
        QVERIFY(!scan.exists());
        settings = kept;
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM havalehPayPic")).toInt(), 0);
        // The next payment may take the freed key: it shows no scans.
        const qint64 next = HavalehPayData::pay(d, {r, QStringLiteral("1000"), {}, {}}).HavalehPayID;
        QVERIFY(HavalehPayData::scanKeys(d, next).isEmpty());
    }
};

QTEST_MAIN(TestHavalehPayData)
#include "tst_havalehpaydata.moc"
