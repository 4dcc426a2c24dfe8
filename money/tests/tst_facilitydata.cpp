// Partner offers, the month's facility rows and their allocations on each engine: the monthly
// generation and two workstations running it at once, the capacity an allocation takes and a
// deletion gives back (also against a second workstation), refused deletes that log nothing,
// the offer's description and the discount a cost earns.

#include "foundation/core/services/ServiceContext.h"
#include "money/data/FacilityData.h"
#include "money/data/FacilityMonth.h"
#include "money/data/PartnerData.h"
#include "money/tests/FacilityTestData.h"
#include "platform/db/Database.h"
#include "testsupport/AtOnce.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// One date for the login, the service context and the expected rows. It lies in month 5 of 1403,
// which are also the defaults of facilityOf(); changing it means changing those too.
const QString kToday = QStringLiteral("1403/05/10");

// The date is passed in rather than read from the clock, which lets a case run the generation in
// another year or on the first day of one.
ServiceContext context(db::Database &d, const QString &today = kToday)
{
    return ServiceContext{d, today, QStringLiteral("مدیر | admin")};
}

qint64 count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

// A group, a service type, an institution; returns the institution.
qint64 addSazman(db::Database &d, const QString &name = QStringLiteral("درمانگاه مهر"))
{
    // The next free number serves as key of both the group and the service type, so the function
    // can be called several times in one database, as deleteInUseRefused() does.
    const qint64 g = count(d, QStringLiteral("SELECT COALESCE(MAX(GroupWorkId), 0) + 1 FROM TGroupWork"));
    d.exec(QStringLiteral("INSERT INTO TGroupWork (GroupWorkId, GroupWorkName) VALUES (?, ?)"),
           {g, QStringLiteral("درمانی")});
    d.exec(QStringLiteral("INSERT INTO TTypeWork (TypeWorkId, TypeWorkName, GroupWorkId) VALUES (?, ?, ?)"),
           {g, QStringLiteral("دندانپزشکی"), g});
    // The institution is saved through PartnerData and not by plain SQL, so it has what the
    // program itself would store. Its Comment is given because the generation falls back on it
    // when an offer has no subject.
    SazmanRow s;
    s.Sazman = name;
    s.MasterName = QStringLiteral("دکتر رضایی");
    s.TypeWorkId = g;
    s.Addr = QStringLiteral("خیابان اول");
    s.Comment = QStringLiteral("شرح موسسه");
    const SaveOutcome out = PartnerData::insertSazman(d, s, nullptr);
    // QVERIFY returns without a value and cannot be used in a function that returns a key. qFatal
    // stops the whole run, so a broken preparation is not mistaken for a failed test.
    if (!out.ok())
        qFatal("institution: %s", qPrintable(out.errorText + out.detail));
    return out.key;
}

// Saves an offer with all three figures given; what remains of them depends on the type, as
// savedFields() shows. A type 1 offer loses its price, for example, whatever was passed here.
qint64 addOffer(db::Database &d, qint64 sazman, int type, qint64 number, qint64 darsad, qint64 price,
                bool active = true, const QString &subject = QStringLiteral("ویزیت"))
{
    MosaedatRow o;
    o.SazmanId = sazman;
    o.Type = type;
    o.Subject = subject;
    o.Number = number;
    o.Darsad = darsad;
    o.Price = price;
    const SaveOutcome out = PartnerData::saveOffer(d, o, nullptr);
    if (!out.ok())
        qFatal("offer: %s", qPrintable(out.errorText + out.detail));
    // A newly saved offer is active, so an inactive one is made by a direct UPDATE afterwards. The
    // key of the offer is the same either way.
    if (!active)
        d.exec(QStringLiteral("UPDATE TMosaedat SET Active = 0 WHERE MosaedatId = ?"), {out.key});
    return out.key;
}

// The facility row of an offer in a month of the year.
qint64 facilityOf(db::Database &d, qint64 offer, int month = 5, const QString &year = QStringLiteral("1403"))
{
    // Dates are stored as text that begins with the year, so "1403%" finds the rows of that year.
    // The result is 0 when no row exists, and a stored row has a key, so a lookup that found
    // nothing leads to failing comparisons later on.
    return count(d,
                 QStringLiteral("SELECT TashilatId FROM TTashilat WHERE MosaedatId = ? AND Mounth = ? AND Date LIKE ?"),
                 {offer, month, QString(year + QStringLiteral("%"))});
}

// What is left of a facility row: the persons and the rials. Allocations take from these two,
// while the offer's original figures stay in other columns.
struct Counters
{
    qint64 number, price;
};

// Reads the counters from the database each time, so a test sees what was stored and not what a
// call reported. A NULL and a 0 look the same here.
Counters counters(db::Database &d, qint64 tashilatId)
{
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT NumberCounter, PriceCounter FROM TTashilat WHERE TashilatId = ?"), {tashilatId});
    q.next();
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

// A facility of the given type generated for month 5 of 1403; returns its row.
qint64 facility(db::Database &d, int type, qint64 number, qint64 darsad, qint64 price)
{
    // Each call adds an institution of its own. The month is written with two digits, because the
    // generation refuses "5"; the lookup afterwards uses the number 5.
    const qint64 offer = addOffer(d, addSazman(d), type, number, darsad, price);
    ServiceContext ctx = context(d);
    FacilityMonth::generate(ctx, QStringLiteral("05"));
    return facilityOf(d, offer);
}

} // namespace

// Each run opens its own database for the engine named in the row, so the fixed keys, counts and
// counters below do not depend on the order of the tests.
class TestFacilityData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Signs the user in before each data row with the same date that context() passes, so both
    // sources of "today" agree.
    void init() { loginTestUser(1, kToday); }

    // The month's rows after each case of the generation's rule table.
    void generation_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kase");
        for (const QString &e : TestDatabase::availableEngines()) {
            for (const char *k : {"two active one inactive", "called again", "other year", "switched off then on",
                                  "edited offer keeps its counters", "first of the year"})
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(k))) << e << QString::fromLatin1(k);
        }
    }
    void generation()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kase);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // All cases start from the same three offers: 10 persons at 15 %, a fixed 1,000,000
        // without a subject, and an inactive one. Two facility rows per month are therefore the
        // right number in every case.
        const qint64 s = addSazman(d);
        const qint64 o1 = addOffer(d, s, 1, 10, 15, 0);
        const qint64 o2 = addOffer(d, s, 2, 0, 0, 1000000, true, QString());
        addOffer(d, s, 1, 5, 10, 0, false);
        ServiceContext ctx = context(d);
        auto rows = [&] { return count(d, QStringLiteral("SELECT COUNT(*) FROM TTashilat")); };

        if (kase == QLatin1String("two active one inactive")) {
            const FacilityMonth::Result r = FacilityMonth::generate(ctx, QStringLiteral("05"));
            QCOMPARE(r.inserted, 2);
            QCOMPARE(rows(), 2);
            // A new row starts with full counters taken from its offer. The offer by percentage
            // has 10 persons and 0 rials, the one with a fixed amount 0 persons and 1,000,000
            // rials.
            QCOMPARE(counters(d, facilityOf(d, o1)).number, 10);
            QCOMPARE(counters(d, facilityOf(d, o1)).price, 0);
            QCOMPARE(counters(d, facilityOf(d, o2)).number, 0);
            QCOMPARE(counters(d, facilityOf(d, o2)).price, 1000000);
            // The generation also notes the month on the offers it handled. The inactive offer is
            // not among them, so the count is 2 and not 3.
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TMosaedat WHERE MounthLastRun = 5")), 2);
            // Institution, group and service type are stored in the facility row as text, so the
            // row can be shown without looking up the offer.
            QSqlQuery q = d.exec(QStringLiteral("SELECT Mounth, Date, Active, Sazman, GroupWorkName, TypeWorkName, "
                                                "Comment FROM TTashilat WHERE MosaedatId = ?"),
                                 {o1});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 5);
            QCOMPARE(q.value(1).toString(), kToday);
            QCOMPARE(q.value(2).toInt(), 1);
            QCOMPARE(q.value(3).toString(), QStringLiteral("درمانگاه مهر"));
            QCOMPARE(q.value(4).toString(), QStringLiteral("درمانی"));
            QCOMPARE(q.value(5).toString(), QStringLiteral("دندانپزشکی"));
            QCOMPARE(q.value(6).toString(), QStringLiteral("ویزیت"));
            // An offer without a subject shows the institution's description.
            QCOMPARE(d.scalar(QStringLiteral("SELECT Comment FROM TTashilat WHERE MosaedatId = ?"), {o2}).toString(),
                     QStringLiteral("شرح موسسه"));
        } else if (kase == QLatin1String("called again")) {
            FacilityMonth::generate(ctx, QStringLiteral("05"));
            const FacilityMonth::Result r = FacilityMonth::generate(ctx, QStringLiteral("05"));
            // The sum of all three results is 0: a second run neither adds rows nor switches
            // existing ones. The search can therefore start the generation each time without harm
            // to the counters.
            QCOMPARE(r.inserted + r.reactivated + r.deactivated, 0);
            QCOMPARE(rows(), 2);
        } else if (kase == QLatin1String("other year")) {
            // The same month of the year before is generated first. If the check for existing rows
            // looked at the month alone, the run for 1403 would find those rows and insert
            // nothing.
            ServiceContext last = context(d, QStringLiteral("1402/05/03"));
            FacilityMonth::generate(last, QStringLiteral("05"));
            QCOMPARE(FacilityMonth::generate(ctx, QStringLiteral("05")).inserted, 2);
            QCOMPARE(rows(), 4);
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTashilat WHERE Date LIKE '1402%'")), 2);
        } else if (kase == QLatin1String("switched off then on")) {
            FacilityMonth::generate(ctx, QStringLiteral("05"));
            const qint64 row = facilityOf(d, o1);
            // Takes one person, from 10 to 9, so that the row can be told from a newly generated
            // one later on.
            QVERIFY(FacilityData::allocate(d, allocationRequest(row, 1000, 150), nullptr).ok());
            QVERIFY(PartnerData::switchOffer(d, o1, nullptr).ok());
            // Switching the offer off does not touch the month by itself here; the next generation
            // marks the row inactive and keeps it, along with its allocation.
            QCOMPARE(FacilityMonth::generate(ctx, QStringLiteral("05")).deactivated, 1);
            QCOMPARE(d.scalar(QStringLiteral("SELECT Active FROM TTashilat WHERE TashilatId = ?"), {row}).toInt(), 0);
            QVERIFY(PartnerData::switchOffer(d, o1, nullptr).ok());
            QCOMPARE(FacilityMonth::generate(ctx, QStringLiteral("05")).reactivated, 1);
            // The old row is switched on again instead of a new one being added. Its counter is
            // still 9; starting again at 10 would hand out the allocated place a second time.
            QCOMPARE(facilityOf(d, o1), row);
            QCOMPARE(d.scalar(QStringLiteral("SELECT Active FROM TTashilat WHERE TashilatId = ?"), {row}).toInt(), 1);
            QCOMPARE(counters(d, row).number, 9);
            QCOMPARE(rows(), 2);
        } else if (kase == QLatin1String("edited offer keeps its counters")) {
            FacilityMonth::generate(ctx, QStringLiteral("05"));
            const qint64 row = facilityOf(d, o1);
            // Three allocations bring the counter from 10 down to 7.
            for (int i = 0; i < 3; ++i)
                QVERIFY(FacilityData::allocate(d, allocationRequest(row, 100, 15), nullptr).ok());
            // The offer goes from 10 to 15 persons after the month was generated. The row keeps
            // its Number of 10 and its counter of 7, so a change to an offer does not reach a
            // month that already has its row.
            d.exec(QStringLiteral("UPDATE TMosaedat SET Number = 15 WHERE MosaedatId = ?"), {o1});
            FacilityMonth::generate(ctx, QStringLiteral("05"));
            QCOMPARE(d.scalar(QStringLiteral("SELECT Number FROM TTashilat WHERE TashilatId = ?"), {row}).toInt(), 10);
            QCOMPARE(counters(d, row).number, 7);
        } else if (kase == QLatin1String("first of the year")) {
            ServiceContext first = context(d, QStringLiteral("1403/01/01"));
            FacilityMonth::generate(first, QStringLiteral("01"));
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTashilat WHERE Date = '1403/01/01'")), 2);
            // The search lists them: rows dated on the year's first day are the year's.
            FacilitySearch s;
            s.month = 1;
            s.year = QStringLiteral("1403");
            // search() gives back SQL text and named values and runs nothing, so the query is
            // prepared and bound by hand here.
            const ListQuery q = FacilityData::search(s);
            QSqlQuery listed(d.handle());
            listed.prepare(q.sql);
            for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
                listed.bindValue(it.key(), it.value());
            QVERIFY(listed.exec());
            int n = 0;
            while (listed.next())
                ++n;
            QCOMPARE(n, 2);
        }
    }

    void invalidMonth_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("month");
        for (const QString &e : TestDatabase::availableEngines()) {
            // A month is exactly two digits from 01 to 12. The five texts miss that in different
            // ways: no leading zero, too large, zero, letters and a third digit.
            for (const char *m : {"5", "13", "00", "ab", "005"})
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(m))) << e << QString::fromLatin1(m);
        }
    }
    void invalidMonth()
    {
        QFETCH(QString, engine);
        QFETCH(QString, month);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addOffer(d, addSazman(d), 1, 10, 15, 0);
        ServiceContext ctx = context(d);
        // The refusal has to come before anything is written. Neither a facility row nor a noted
        // month may remain, which the two counts check.
        QVERIFY_THROWS_EXCEPTION(FacilityMonth::InvalidMonth, FacilityMonth::generate(ctx, month));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTashilat")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TMosaedat WHERE MounthLastRun <> 0")), 0);
    }

    // Two workstations searching at the same moment: one row per offer and month.
    void generationAtOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void generationAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 s = addSazman(d);
        // The 30 offers cycle through the types, ten of each, so the runs overlap long enough and
        // cover every type.
        for (int i = 0; i < 30; ++i)
            addOffer(d, s, 1 + i % 3, 10, 15, 100000);
        // Each run writes its result to its own element, so the array needs no lock. The context
        // is built inside the lambda because it belongs to the connection of that run.
        int inserted[3] = {};
        const QStringList errors = runAtOnce(tdb.params(), 3, [&](db::Database &own, int i) {
            ServiceContext ctx = context(own);
            inserted[i] = FacilityMonth::generate(ctx, QStringLiteral("05")).inserted;
        });
        // Three empty texts mean that none of the runs failed. A run that finds the rows already
        // there must end normally and not with a database error.
        QCOMPARE(errors, QStringList(3));
        // How the 30 rows are split among the runs is open, only the sum is fixed. The two counts
        // in the table then show 30 rows for 30 different offers, so none is missing and none is
        // double.
        QCOMPARE(inserted[0] + inserted[1] + inserted[2], 30);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTashilat")), 30);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(DISTINCT MosaedatId) FROM TTashilat")), 30);
    }

    void discount_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("darsad");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<qint64>("discount");
        // 15 % of 12,345 is 1,851.75, rounded to 1,852.
        QTest::newRow("type 1 at 15 %") << 1 << 15 << qint64(12345) << qint64(1852);
        QTest::newRow("type 3 at 15 %") << 3 << 15 << qint64(12345) << qint64(1852);
        // A percentage of 0 counts as none given: the whole cost is proposed, not 0.
        QTest::newRow("type 1 at 0 %") << 1 << 0 << qint64(12345) << qint64(12345);
        // Type 2 is a fixed amount, so the 15 has no effect and the whole cost comes back.
        QTest::newRow("type 2 ignores the percentage") << 2 << 15 << qint64(12345) << qint64(12345);
        // 1.5 goes up to 2. In the next row 0.4 goes down to 0.
        QTest::newRow("a half rounds up") << 1 << 50 << qint64(3) << qint64(2);
        QTest::newRow("below a half rounds down") << 1 << 10 << qint64(4) << qint64(0);
        QTest::newRow("above 32 bits") << 1 << 15 << qint64(10000000000) << qint64(1500000000);
        // Multiplying 9,000,000,000,000,000,000 by 100 before dividing would leave the 64-bit
        // range, although the result fits. The calculation must avoid that product.
        QTest::newRow("near the 64-bit limit")
            << 3 << 100 << qint64(9000000000000000000) << qint64(9000000000000000000);
    }
    void discount()
    {
        QFETCH(int, type);
        QFETCH(int, darsad);
        QFETCH(qint64, cost);
        QFETCH(qint64, discount);
        QCOMPARE(discountFor(type, darsad, cost), discount);
    }

    // What each type takes, and its message when too little is left.
    void allocation_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<qint64>("numberLeft");
        QTest::addColumn<qint64>("priceLeft");
        for (const QString &e : TestDatabase::availableEngines()) {
            // The return type is written out because a plain auto would drop the reference and try
            // to copy the row. An empty refusal in the table means that the allocation succeeds.
            auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(name)));
            };
            row("type 1 takes a person") << e << 1 << qint64(2) << qint64(0) << qint64(500) << QString() << qint64(1)
                                         << qint64(0);
            // The 900,000 rials do not help: a type 1 offer is saved without a price, so the row
            // has 0 rials and the missing persons decide. This is why the last column is 0 and not
            // 900,000.
            row("type 1 without persons") << e << 1 << qint64(0) << qint64(900000) << qint64(1)
                                          << FacilityData::noPersonsText() << qint64(0) << qint64(0);
            // Taking exactly what is left is allowed and leaves 0. One rial more is refused in the
            // next row, with a message that names the remaining 100,000.
            row("type 2 exactly what is left")
                << e << 2 << qint64(0) << qint64(100000) << qint64(100000) << QString() << qint64(0) << qint64(0);
            row("type 2 one rial more") << e << 2 << qint64(0) << qint64(100000) << qint64(100001)
                                        << FacilityData::noMoneyText(100000) << qint64(0) << qint64(100000);
            row("type 2 above 32 bits") << e << 2 << qint64(0) << qint64(5000000000) << qint64(3000000000) << QString()
                                        << qint64(0) << qint64(2000000000);
            // Type 3 takes one person and the rials: 1 becomes 0, and 1,000 - 400 leaves 600.
            row("type 3 takes both") << e << 3 << qint64(1) << qint64(1000) << qint64(400) << QString() << qint64(0)
                                     << qint64(600);
            row("type 3 without persons") << e << 3 << qint64(0) << qint64(1000) << qint64(400)
                                          << FacilityData::noCapacityText() << qint64(0) << qint64(1000);
            // There are 4 persons left but only 300 of the 400 rials. Type 3 needs both, and a
            // refusal must not take the person either, so the counters stay at 4 and 300.
            row("type 3 without rials") << e << 3 << qint64(4) << qint64(300) << qint64(400)
                                        << FacilityData::noCapacityText() << qint64(4) << qint64(300);
        }
    }
    void allocation()
    {
        QFETCH(QString, engine);
        QFETCH(int, type);
        QFETCH(qint64, number);
        QFETCH(qint64, price);
        QFETCH(qint64, discount);
        QFETCH(QString, refusal);
        QFETCH(qint64, numberLeft);
        QFETCH(qint64, priceLeft);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 row = facility(d, type, number, 15, price);
        // A type 1 offer keeps no amount; its counter of rials stays 0 whatever was typed.
        const AllocationOutcome out = FacilityData::allocate(d, allocationRequest(row, discount, discount), nullptr);
        // Too little capacity is reported in refusal, while failure stays ok because nothing went
        // wrong in the database. ok() is true only without a refusal, so a caller has to look at
        // both fields to tell the user what happened.
        QCOMPARE(out.refusal, refusal);
        QVERIFY(out.failure.ok());
        QCOMPARE(out.ok(), refusal.isEmpty());
        QCOMPARE(counters(d, row).number, numberLeft);
        QCOMPARE(counters(d, row).price, priceLeft);
        // A refused allocation must leave no row behind, just as it leaves the counters alone.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTakhsis")), refusal.isEmpty() ? 1 : 0);
        if (out.ok()) {
            QSqlQuery q = d.exec(QStringLiteral("SELECT TashilatId, SickCode, SickName, SickFamily, Mounth, Date, "
                                                "SumPrice, Takhfif FROM TTakhsis WHERE TakhsisId = ?"),
                                 {out.takhsisId});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toLongLong(), row);
            QVERIFY(q.value(1).isNull());
            QCOMPARE(q.value(3).toString(), QStringLiteral("احمدی"));
            QCOMPARE(q.value(4).toInt(), 5);
            QCOMPARE(q.value(5).toString(), kToday);
            QCOMPARE(q.value(7).toLongLong(), discount);
        }
    }

    // Two workstations taking the last place at the same moment: one of them is refused.
    void lastPlaceAtOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void lastPlaceAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // One person and 1,000 rials are left, and both workstations want 800. There is enough for
        // one of them only, by persons as well as by rials.
        const qint64 row = facility(d, 3, 1, 10, 1000);
        AllocationOutcome outs[2];
        const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &own, int i) {
            outs[i] = FacilityData::allocate(own, allocationRequest(row, 800, 800), nullptr);
        });
        // Losing the race is an ordinary refusal, not an exception, so both error texts are empty.
        // Either workstation may win; the test only asks that the other gets the message about
        // capacity.
        QCOMPARE(errors, QStringList(2));
        QCOMPARE(int(outs[0].ok()) + int(outs[1].ok()), 1);
        QCOMPARE(outs[0].ok() ? outs[1].refusal : outs[0].refusal, FacilityData::noCapacityText());
        // 0 persons and 200 rials: the capacity was taken once. Two reads of the same old counters
        // would have let both through or brought them below zero.
        QCOMPARE(counters(d, row).number, 0);
        QCOMPARE(counters(d, row).price, 200);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTakhsis")), 1);
    }

    // The allocation row refused after the counters moved: the counters stay as they were.
    void refusedInsertKeepsCounters_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void refusedInsertKeepsCounters()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        ErrorLogFixture log;
        const qint64 row = facility(d, 3, 5, 10, 1000);
        // The database refuses the allocation row by a trigger, written in two ways because
        // PostgreSQL needs a separate function. It fires after the insert, so the capacity was
        // available and the refusal is not one of the program's own.
        if (TestDatabase::isPostgres(engine)) {
            d.exec(QStringLiteral("CREATE FUNCTION refuse_takhsis() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
            d.exec(QStringLiteral("CREATE TRIGGER refuse_takhsis AFTER INSERT ON TTakhsis FOR EACH ROW "
                                  "EXECUTE FUNCTION refuse_takhsis()"));
        } else {
            d.exec(QStringLiteral("CREATE TRIGGER refuse_takhsis AFTER INSERT ON TTakhsis "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
        const AllocationOutcome out = FacilityData::allocate(d, allocationRequest(row, 100, 100), nullptr);
        QVERIFY(!out.ok());
        // Here failure is set, unlike in a refusal for lack of capacity: this is an error of the
        // database and not an answer to the user's request.
        QVERIFY(!out.failure.ok());
        // All of the row must be as before, the counters at 5 and 1,000 and the date unchanged.
        // Otherwise places would be lost that no allocation accounts for.
        QCOMPARE(counters(d, row).number, 5);
        QCOMPARE(counters(d, row).price, 1000);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Date FROM TTashilat WHERE TashilatId = ?"), {row}).toString(), kToday);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTakhsis")), 0);
    }

    // A deleted allocation gives back exactly its share, whatever was taken since.
    void deleteGivesBackItsShare_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("type");
        for (const QString &e : TestDatabase::availableEngines()) {
            for (int t : {1, 2, 3})
                QTest::newRow(qPrintable(e + QStringLiteral(" type %1").arg(t))) << e << t;
        }
    }
    void deleteGivesBackItsShare()
    {
        QFETCH(QString, engine);
        QFETCH(int, type);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Ten persons and 100,000 rials as passed; the type decides which of the two the row
        // really holds.
        const qint64 row = facility(d, type, 10, 20, 100000);
        const AllocationOutcome first = FacilityData::allocate(d, allocationRequest(row, 30000, 30000), nullptr);
        QVERIFY(first.ok());
        // Two further allocations follow, so the deleted one is not the last. For types 2 and 3
        // the rials go from 100,000 to 58,000 and, after the deletion, to 88,000. Restoring a
        // remembered older value would give another number.
        QVERIFY(FacilityData::allocate(d, allocationRequest(row, 5000, 5000), nullptr).ok());
        QVERIFY(FacilityData::allocate(d, allocationRequest(row, 7000, 7000), nullptr).ok());
        // A picture belonging to the allocation. It has to go together with the allocation, as the
        // last check shows.
        d.exec(QStringLiteral("INSERT INTO TTakhsisPics (TakhsisId, Pic) VALUES (?, ?)"),
               {first.takhsisId, QString::number(first.takhsisId)});
        const Counters before = counters(d, row);
        QVERIFY(FacilityData::deleteAllocation(d, first.takhsisId, nullptr).ok());
        const Counters after = counters(d, row);
        // Each type gives back what it had taken: type 1 one person, type 2 the 30,000 rials, type
        // 3 both.
        QCOMPARE(after.number - before.number, type == 2 ? 0 : 1);
        QCOMPARE(after.price - before.price, type == 1 ? 0 : 30000);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTakhsis")), 2);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTakhsisPics")), 0);
    }

    // Rows still in use are refused by the database, saying what holds them, and nothing is logged.
    void deleteInUseRefused_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void deleteInUseRefused()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        ErrorLogFixture log;
        const qint64 sazman = addSazman(d);
        // facility() makes an institution of its own, so the one in sazman is held only by the
        // offer added next and can be freed by deleting that offer.
        const qint64 row = facility(d, 1, 3, 10, 0);
        const qint64 offer = addOffer(d, sazman, 1, 1, 1, 0);
        QVERIFY(FacilityData::allocate(d, allocationRequest(row, 10, 1), nullptr).ok());
        // The count is taken after the preparation, so entries written by the saves and the
        // allocation do not disturb the comparison.
        const qint64 logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        // each refusal names what to delete first
        const SaveOutcome institution = PartnerData::deleteSazman(d, sazman, nullptr);
        QVERIFY(!institution.ok());
        QCOMPARE(institution.errorText, QStringLiteral("جهت حذف ابتدا باید پیشنهادهای این موسسه را حذف کنید."));
        const SaveOutcome facilityRow = FacilityData::deleteFacility(d, row, nullptr);
        QVERIFY(!facilityRow.ok());
        QCOMPARE(facilityRow.errorText, QStringLiteral("جهت حذف ابتدا باید تخصیص های این تسهيلات را حذف کنید."));
        // No function of the program is used for the next two deletes. The database itself must
        // refuse to remove a service type that an institution uses and a group that a service type
        // uses.
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.exec(QStringLiteral("DELETE FROM TTypeWork WHERE TypeWorkId = (SELECT "
                                                                    "TypeWorkId FROM TSazman WHERE SazmanId = ?)"),
                                                     {sazman}));
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.exec(QStringLiteral("DELETE FROM TGroupWork")));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TSazman WHERE SazmanId = ?"), {sazman}), 1);
        // Without its offer the institution goes, logged with its key.
        QVERIFY(PartnerData::deleteOffer(d, offer, nullptr).ok());
        QVERIFY(PartnerData::deleteSazman(d, sazman, nullptr).ok());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'TSazman' AND TableIdValue = ?"),
                       {sazman}),
                 1);
    }

    // The key of a deleted last offer goes to the next one, which finds no picture of the old one.
    void newOfferAfterDeletedLastHasNoPicture_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void newOfferAfterDeletedLastHasNoPicture()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 sazman = addSazman(d);
        const qint64 offer = addOffer(d, sazman, 1, 1, 1, 0);
        d.exec(QStringLiteral("INSERT INTO TMosaedatPics (MosaedatId, Pic) VALUES (?, ?)"),
               {offer, QString::number(offer)});
        QVERIFY(PartnerData::deleteOffer(d, offer, nullptr).ok());
        const qint64 next = addOffer(d, sazman, 2, 0, 0, 10);
        // The test depends on the key being used again. Pictures are found by the offer's key, so
        // one left behind by the old offer would appear on the new one.
        QCOMPARE(next, offer);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TMosaedatPics WHERE MosaedatId = ?"), {next}), 0);
    }

    // The similar-name warning takes the typed text literally.
    void similarName_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void similarName()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addSazman(d, QStringLiteral("درمانگاه مهر"));
        // Any part of the stored name is enough for a match, and so is the complete name.
        QVERIFY(PartnerData::similarNameExists(d, QStringLiteral("مهر")));
        QVERIFY(PartnerData::similarNameExists(d, QStringLiteral("درمانگاه مهر")));
        // In a LIKE pattern "%" would match every name, and "_" would match the blank between the
        // two words of the stored one. The last text contains a quote and is compared as text as
        // well. None of the three occurs in the name, so the answer is no.
        QVERIFY(!PartnerData::similarNameExists(d, QStringLiteral("%")));
        QVERIFY(!PartnerData::similarNameExists(d, QStringLiteral("درمانگاه_مهر")));
        QVERIFY(!PartnerData::similarNameExists(d, QStringLiteral("' OR 1=1 --")));
    }

    void composeOfferText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("persons");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        // The amount of 5,000 is given but does not appear, since type 1 speaks of persons only.
        // Type 2 in the same way leaves out the persons and the percentage.
        QTest::newRow("type 1") << 1 << "10"
                                << "5,000" << QStringLiteral("تخفيف 15 درصد به 10 نفر در ماه");
        // An empty field for the persons is written as 0, so the sentence has no gap.
        QTest::newRow("type 1 no persons") << 1 << ""
                                           << "" << QStringLiteral("تخفيف 15 درصد به 0 نفر در ماه");
        QTest::newRow("type 2") << 2 << "10"
                                << "1,000,000" << QStringLiteral("تخفيف نقدي به ميزان 1,000,000 ريـال در ماه");
        // The texts are compared character by character: this one ends with a blank, and type 2
        // writes the currency with a stretched letter that is missing here. Tidying up one side
        // alone breaks the test.
        QTest::newRow("type 3") << 3 << "4"
                                << "250,000"
                                << QStringLiteral("تخفيف 15 درصد به 4 نفر يا تخفيف نقدي به ميزان 250,000 ريال در ماه ");
        // Without a type there is no description, even though persons and amount are filled in.
        QTest::newRow("no type") << 0 << "4"
                                 << "250,000" << QString();
    }
    void composeOfferText()
    {
        QFETCH(int, type);
        QFETCH(QString, persons);
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QCOMPARE(ComposeOfferText(type, QStringLiteral("15"), persons, amount), text);
    }

    // What each type empties on save.
    void savedFields_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("darsad");
        QTest::addColumn<bool>("price");
        for (const QString &e : TestDatabase::availableEngines()) {
            // The three flags tell whether persons, percentage and price are still there after
            // saving. Type 1 keeps the first two, type 2 the price alone, type 3 all of them.
            QTest::newRow(qPrintable(e + " type 1")) << e << 1 << true << true << false;
            QTest::newRow(qPrintable(e + " type 2")) << e << 2 << false << false << true;
            QTest::newRow(qPrintable(e + " type 3")) << e << 3 << true << true << true;
        }
    }
    void savedFields()
    {
        QFETCH(QString, engine);
        QFETCH(int, type);
        QFETCH(bool, number);
        QFETCH(bool, darsad);
        QFETCH(bool, price);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // All three figures are given for each type, so an empty one afterwards was emptied by the
        // save. The price of 9,000,000,000 is beyond 32 bits.
        const qint64 offer = addOffer(d, addSazman(d), type, 7, 30, 9000000000);
        const std::optional<MosaedatRow> r = PartnerData::readOffer(d, offer);
        QVERIFY(r);
        // The fields that do not apply are stored as empty and not as 0, which the optional values
        // make visible.
        QCOMPARE(r->Number.has_value(), number);
        QCOMPARE(r->Darsad.has_value(), darsad);
        QCOMPARE(r->Price.has_value(), price);
        if (price)
            QCOMPARE(*r->Price, qint64(9000000000));
        // 0 stands for an offer that no month has been generated for yet; the invalid-month test
        // relies on the same value.
        QCOMPARE(r->MounthLastRun, std::optional<qint64>(0));
        QVERIFY(r->Active);
        // A second save of the same offer changes that row.
        MosaedatRow again = *r;
        // The copy carries the key of the stored offer, and this makes saveOffer() change the row.
        // It returns the same key, and the table still has one offer.
        again.Subject = QStringLiteral("تغییر");
        QCOMPARE(PartnerData::saveOffer(d, again, nullptr).key, offer);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TMosaedat")), 1);
    }
};

// No window system is needed, the tests run with a QCoreApplication. The moc output for the class
// above is included below because the class has no header.
QTEST_GUILESS_MAIN(TestFacilityData)
#include "tst_facilitydata.moc"
