// The money and goods data classes refuse, whoever calls them (an import, an update script, a
// second program), the amounts and counts their screens refuse: negative, zero where one is
// needed, fractional, NaN and infinities, 19 digits, 2^63, past the money limit, text that is no
// whole number. Each is refused with the screens' Persian text and nothing is stored: no row, no
// ledger line, no aid payment, no stock moved.

#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "goods/data/DowryLedger.h"
#include "goods/data/FastSaleData.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/PurchaseData.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/SaleEditData.h"
#include "goods/data/VoucherData.h"
#include "goods/tests/DowryTestData.h"
#include "goods/tests/ShopTestData.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/HavalehPayData.h"
#include "money/data/LoanData.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

using namespace foundation;

using namespace goods;

namespace {

// The rows a write may leave behind, and the stock it may move.
const char *const kTables[] = {"SaleDetails",  "BuyDetails",      "SaleOff",     "DirectPayment",
                               "JahiziehHamy", "JahiziehHavaleh", "JahiziehAcc", "Bon",
                               "Vam",          "Ghest",           "HavalehPay",  "Log"};

// The state is flattened into one string so that two calls can be compared with a single QCOMPARE,
// and a failure prints both sides. The tables are seen through row counts, so an UPDATE inside an
// existing row shows up just for the two sums added below. A new writer that changes another
// column in place needs its own entry here.
QString snapshot(db::Database &d)
{
    QStringList out;
    for (const char *t : kTables)
        out << QLatin1String(t) + QLatin1Char('=') +
                   d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toString();
    // Sums catch what counts can't: taking 5 units from a goods row leaves the number of rows as
    // it was but lowers the stock sum by 5. The same holds for the next line, where a payment
    // would lower what remains of a remittance.
    out << QStringLiteral("stock=") + d.scalar(QStringLiteral("SELECT SUM(Number) FROM Kala")).toString();
    out << QStringLiteral("remain=") + d.scalar(QStringLiteral("SELECT SUM(RemainAmount) FROM Havaleh")).toString();
    return out.join(QLatin1Char(' '));
}

// Keys of the rows that seed() creates, handed to each writer so that a write has a real target
// and the value under test is what gets it refused.
struct World
{
    qint64 folder = 0, person = 0, draftSale = 0, finalSale = 0, draftPurchase = 0, remittance = 0;
};

// The order matters. The person is looked up in the folder made just before, the dowry file is
// attached to that folder, and the ledger row names file 8. Everything here is stored before
// refused() takes its first snapshot, so these rows are part of both sides of the comparison.
World seed(db::Database &d)
{
    World w;
    w.folder = Fixtures::addFamily(d, 1);
    w.person =
        d.scalar(QStringLiteral("SELECT MIN(Person_Code) FROM Person WHERE FolderId = ?"), {w.folder}).toLongLong();
    dowrytest::addAppliances(d);
    // This UPDATE needs goods row 70 to exist already, since on a missing row it would silently
    // change nothing. The writers that deal in goods use code 70, and 50 units leave a non-zero
    // stock for the snapshot to watch.
    d.exec(QStringLiteral("UPDATE Kala SET Number = 50 WHERE Kala_Code = 70"));
    d.exec(QStringLiteral("INSERT INTO Hamy (HamyId, HamyName, HamyFamily) VALUES (1, 'حسن', 'نیکو')"));
    d.exec(QStringLiteral("INSERT INTO JahiziehShop (JahiziehShopId, ShopName, KalaGroup_Code) VALUES (1, 'نور', 7)"));
    dowrytest::addFile(d, 8, w.folder, QStringLiteral("0012345678"));
    dowrytest::addLedger(d, 1, 8, 5000000, false);
    shoptest::addSale(d, 100, w.folder, 2, {{70, 1, 1000}});
    // Gives sale 100 the number of the dowry file added above. The debitSale writer passes exactly
    // this pair, file 8 and sale 100.
    d.exec(QStringLiteral("UPDATE Sale SET ID = 8 WHERE SaleNo = 100"));
    w.finalSale = 100;
    NewSale sale;
    sale.folderId = w.folder;
    sale.saleDate = QStringLiteral("1403/05/10");
    sale.year = 1403;
    // The drafts are made through the data classes themselves, not by raw SQL. If one of these
    // calls throws, refused() reports it as a seeding failure and not as the refusal it is waiting
    // for.
    w.draftSale = SaleEditData::createDraft(d, sale);
    w.draftPurchase = PurchaseData::createDraft(d, {1, QStringLiteral("1403/05/10"), 1403, 0, {}});
    w.remittance = Fixtures::addRemittance(d, w.person, {{"HavalehTypeID", 1}, {"Amount", 600000}});
    // The period covers 1403/05/10, the day that init() sets as today.
    d.exec(QStringLiteral("INSERT INTO BonGroup (BonGroupId, BonGroupName, StartDate, EndDate, Amount) VALUES (1, "
                          "'گروه', '1403/01/01', '1403/12/29', 1000)"));
    return w;
}

using Write = std::function<void(db::Database &, const World &, const QVariant &)>;

// One save under test, with the kind of value it takes and the exact text it must refuse with. The
// write closure puts the hostile value in one place and keeps the other arguments ordinary.
struct Writer
{
    const char *name;
    enum Takes { Whole, Fraction, Text } takes;
    QString refusal;
    Write write;
    bool zeroTaken = false; // 0 is stored (an optional amount, a price, a share)
};

// A save's outcome as the refusal it carries.
void throwFailed(const SaveOutcome &outcome)
{
    // Some saves report a refusal by returning an outcome, others by throwing. Turning the first
    // kind into an exception lets refused() treat them alike; an outcome dropped without this call
    // would be taken for a successful store.
    if (!outcome.ok())
        throw TLib::SaveRefusal(outcome.errorText);
}

// The caller varies one of number and amount and keeps the other valid. For a cash pledge the
// number is ignored, and the goods code and count keep their defaults.
void pledge(db::Database &d, bool cash, qint64 number, qint64 amount)
{
    DowryLedger::Pledge p;
    p.JahiziehId = 8;
    p.HamyId = 1;
    p.Date = QStringLiteral("1403/05/10");
    p.cash = cash;
    if (!cash) {
        p.Kala_Code = 70;
        p.Number = number;
    }
    p.Amount = amount;
    throwFailed(DowryLedger::savePledge(d, p, {}, nullptr));
}

// Goods pass from file 8 to shop 1, both seeded. One of the two figures is hostile while the other
// is 1 or 1000, so the refusal text shows which check answered.
void transfer(db::Database &d, qint64 number, qint64 amount)
{
    DowryLedger::Transfer t;
    t.JahiziehId = 8;
    t.JahiziehShopId = 1;
    t.Kala_Code = 70;
    t.Number = number;
    t.Amount = amount;
    throwFailed(DowryLedger::saveTransfer(d, t, {}, nullptr));
}

// The count is an int here, so a caller holding a 64-bit value must narrow it first. Without
// goods, the code and count are left at their defaults and count is ignored.
void directPayment(db::Database &d, const World &w, bool goods, int count, qint64 amount)
{
    money::DirectPayment p;
    p.FolderId = w.folder;
    p.Person_Code = w.person;
    p.KhadamatTypeId = 1;
    p.HesabId = 1;
    p.Date = QStringLiteral("1403/05/10");
    if (goods) {
        p.Kala_Code = 70;
        p.KalaCount = count;
    }
    p.Amount = amount;
    money::DirectPaymentData::save(d, p, money::DirectPaymentData::Opened::New, 0);
}

// Built on the first call and kept, so the index that refused_data() puts in a row still names the
// same writer when refused() looks it up.
const QList<Writer> &writers()
{
    using namespace money;
    const QString money = ValueGuard::MsgMoney;
    const QString count = ValueGuard::MsgCount;
    static const QList<Writer> all = {
        {"sale line", Writer::Whole, count,
         [](db::Database &d, const World &w, const QVariant &v) {
             SaleEditData::addLine(d, w.draftSale, 70, v.toLongLong());
         }},
        {"purchase line count", Writer::Fraction, count,
         [](db::Database &d, const World &w, const QVariant &v) {
             PurchaseData::addLine(d, w.draftPurchase, 70, v.toDouble(), 1000, {});
         }},
        {"purchase line price", Writer::Whole, money,
         [](db::Database &d, const World &w, const QVariant &v) {
             PurchaseData::addLine(d, w.draftPurchase, 70, 1, v.toLongLong(), {});
         },
         true},
        {"shop discount", Writer::Whole, money,
         [](db::Database &d, const World &w, const QVariant &v) {
             SaleDiscounts::add(d, *discountKind(OffDirectPayment), w.finalSale, v.toLongLong(), {});
         }},
        {"dowry credit discount", Writer::Whole, money,
         [](db::Database &d, const World &w, const QVariant &v) {
             SaleDiscounts::add(d, *discountKind(OffDowryCredit), w.finalSale, v.toLongLong(), {});
         }},
        {"dowry sale debit", Writer::Whole, money,
         [](db::Database &d, const World &w, const QVariant &v) {
             DowryLedger::debitSale(d, 8, w.finalSale, v.toLongLong());
         }},
        {"dowry pledge", Writer::Whole, money,
         [](db::Database &d, const World &, const QVariant &v) { pledge(d, true, 1, v.toLongLong()); }, true},
        {"dowry goods pledge count", Writer::Whole, DowryLedger::goodsCountText(),
         [](db::Database &d, const World &, const QVariant &v) { pledge(d, false, v.toLongLong(), 1000); }},
        {"dowry transfer count", Writer::Whole, count,
         [](db::Database &d, const World &, const QVariant &v) { transfer(d, v.toLongLong(), 1000); }},
        {"dowry transfer amount", Writer::Whole, money,
         [](db::Database &d, const World &, const QVariant &v) { transfer(d, 1, v.toLongLong()); }, true},
        {"dowry typed credit", Writer::Whole, money,
         [](db::Database &d, const World &, const QVariant &v) {
             throwFailed(DowryLedger::saveCredit(d, 8, 0, v.toLongLong(), nullptr));
         },
         true},
        {"direct payment", Writer::Whole, money,
         [](db::Database &d, const World &w, const QVariant &v) { directPayment(d, w, false, 0, v.toLongLong()); },
         true},
        {"direct payment of goods", Writer::Whole, count,
         [](db::Database &d, const World &w, const QVariant &v) {
             // past an int the count is no count at all: 0
             const qint64 n = v.toLongLong();
             // A plain cast would keep just the low 32 bits: 4294967301 would arrive as 5, an
             // ordinary count, and be stored. With the range check -5 stays -5, while
             // 9223372036854775807 becomes 0, which is refused with the same text.
             directPayment(d, w, true,
                           n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? int(n) : 0,
                           1000);
         }},
        {"aid booked by the shop", Writer::Whole, money,
         [](db::Database &d, const World &w, const QVariant &v) {
             DirectPaymentData::bookFixed(d, DirectPaymentData::FixedKind::ShopDiscount, w.folder, v.toLongLong(),
                                          QStringLiteral("تخفیف"), {});
         },
         true},
        {"paper vouchers", Writer::Whole, count,
         [](db::Database &d, const World &, const QVariant &v) { VoucherData::issuePaper(d, 1, 1, v.toLongLong()); }},
        {"loan", Writer::Whole, money,
         [](db::Database &d, const World &w, const QVariant &v) {
             // The instalment stays at 1000, so the loan amount is the one hostile figure in the
             // row.
             VamRow r;
             r.FolderId = w.folder;
             r.VamAmount = v.toLongLong();
             r.GhestAmount = 1000;
             r.StartDate = QStringLiteral("1403/05/10");
             throwFailed(LoanData::insertLoan(d, r, nullptr));
         },
         true},
        {"fast sale count", Writer::Fraction, count,
         [](db::Database &d, const World &w, const QVariant &v) {
             // The sums stay at 1000 whatever the count is, so they are ordinary even when the
             // count is NaN or infinite.
             FastSale s;
             s.FolderId = w.folder;
             s.goods = {false, 70, v.toDouble(), 1000, 1000};
             s.total = 1000;
             s.payFaktor = 1000;
             s.saleDate = QStringLiteral("1403/05/10");
             FastSaleData::writePaid(d, s, 1, 1403, {});
         }},
        {"remittance payment as typed", Writer::Text, HavalehPayData::refusalText(1),
         [](db::Database &d, const World &w, const QVariant &v) {
             HavalehPayData::pay(d, {w.remittance, v.toString(), {}, {}});
         }},
    };
    return all;
}

// A value to be refused. Its QVariant holds a qint64, a double or a string, and the writer's
// closure converts it to the type its save takes.
struct Hostile
{
    const char *name;
    QVariant value;
    Writer::Takes takes; // the writers this value can reach
    // Set on the whole-number zero alone. The zeros for Fraction and Text writers need no flag,
    // because no writer of those kinds has zeroTaken.
    bool zero = false;   // refused only where a positive value is needed
};

// The values are picked to slip past careless checks. NaN is neither below nor above any limit, so
// a test such as v < 0 lets it through. 1.5 cut to a whole number becomes 1. The double 2^63 is
// one past the largest qint64, so converting it is undefined. In the typed values, keeping just
// the digits would turn "-500" into 500, "1.5" into 15 and "12abc34" into 1234.
const QList<Hostile> &hostileValues()
{
    static const QList<Hostile> all = {
        {"negative", QVariant(qint64(-5)), Writer::Whole},
        {"zero", QVariant(qint64(0)), Writer::Whole, true},
        {"64-bit minimum", QVariant(std::numeric_limits<qint64>::min()), Writer::Whole},
        {"19 digits", QVariant(std::numeric_limits<qint64>::max()), Writer::Whole},
        {"past 15 digits", QVariant(ValueGuard::MaxMoney + 1), Writer::Whole},
        {"negative count", QVariant(-5.0), Writer::Fraction},
        {"zero count", QVariant(0.0), Writer::Fraction},
        {"fraction", QVariant(1.5), Writer::Fraction},
        {"NaN", QVariant(std::nan("")), Writer::Fraction},
        {"infinity", QVariant(std::numeric_limits<double>::infinity()), Writer::Fraction},
        {"1e300", QVariant(1e300), Writer::Fraction},
        {"2^63", QVariant(9223372036854775808.0), Writer::Fraction},
        {"minus", QStringLiteral("-500"), Writer::Text},
        {"fraction typed", QStringLiteral("1.5"), Writer::Text},
        {"Persian fraction", QStringLiteral("۱٫۵"), Writer::Text},
        {"Persian minus", QStringLiteral("-۵۰۰"), Writer::Text},
        {"letters", QStringLiteral("12abc34"), Writer::Text},
        {"2^63 typed", QStringLiteral("9223372036854775808"), Writer::Text},
        {"zero typed", QStringLiteral("۰"), Writer::Text},
    };
    return all;
}

} // namespace

class TestHostileValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each data row, so each write starts with the same user and the same
    // day, the one the writers put in their dates.
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
    }

    void refused_data()
    {
        // Columns are filled in the order they are added, so the engine column has to come first
        // to match the stream in newRow below.
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("writer");
        QTest::addColumn<QVariant>("value");
        for (const QString &engine : TestDatabase::availableEngines())
            for (int i = 0; i < writers().size(); ++i)
                for (const Hostile &h : hostileValues()) {
                    const Writer &w = writers().at(i);
                    // whole values reach the text writer too, as the digits a user would type
                    const bool reaches = h.takes == w.takes ||
                                         (w.takes == Writer::Fraction && h.takes == Writer::Whole) ||
                                         (w.takes == Writer::Text && h.takes == Writer::Whole);
                    // A Whole writer gets the 5 whole values, or 4 when it stores zero; a Fraction
                    // or Text writer gets its own 7 as well, 12 in all. So "sale line / zero" is a
                    // row and "loan / zero" is not.
                    if (!reaches || (h.zero && w.zeroTaken))
                        continue;
                    QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(w.name) +
                                             QStringLiteral(" / ") + QLatin1String(h.name)))
                        << engine << i << h.value;
                }
    }
    void refused()
    {
        QFETCH(QString, engine);
        QFETCH(int, writer);
        QFETCH(QVariant, value);
        // Each row gets its own database object and seed, so a value wrongly stored in one row
        // can't disturb the next.
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        World world;
        try {
            world = seed(d);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        // Has to come after seed() and before the write, or the seeded rows would count as a
        // change.
        const QString before = snapshot(d);
        const Writer &w = writers().at(writer);
        QString said;
        try {
            // For the text writer a whole value becomes its digits: the qint64 -5 arrives as "-5".
            w.write(d, world, w.takes == Writer::Text ? QVariant(value.toString()) : value);
            said = QStringLiteral("stored");
        } catch (const Refusal &r) {
            said = r.text();
        } catch (const TLib::SaveRefusal &r) {
            said = r.text();
        } catch (const std::exception &e) {
            // The prefix keeps an unrelated failure, such as a database error, from passing as a
            // refusal: the text can then no longer equal the expected one.
            said = QStringLiteral("other: ") + QString::fromUtf8(e.what());
        }
        // A write that returned normally left "stored" here and fails on this line. The state is
        // compared next, which catches a save that refuses with the right text after it has
        // already written something.
        QCOMPARE(said, w.refusal);
        QCOMPARE(snapshot(d), before);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestHostileValues)
#include "tst_hostilevalues.moc"
