// One-step sales on each engine: the dialog's draft settled paid with its lines, stock, aid and
// discount row in one transaction; a package's goods counted by their numbers in it; the draft
// dropped with its lines; a refused statement leaving the draft as it was; the group's persons
// each written as a paid sale of its own. After each test every stock equals its recount.

#include "goods/data/FastSaleData.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/ShopLib.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ShopTestData.h"
#include "platform/db/Database.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace goods;
using goodstest::count;

namespace {

// Passed to both createDraft and writePaid; groupWritesEachPerson looks for it in CreateInfo and
// EditInfo.
const QString kStamp = QStringLiteral("مدیر | admin");

// Rice 11 (price 1000) and oil 12 (price 2000), 100 of each bought; package 1 holds 2 rice and
// 1 oil.
void addGoods(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
    shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1000, 100.0);
    shoptest::addGood(d, 12, 1, QStringLiteral("روغن"), 2000, 100.0);
    // The purchase brings in the same 100 of each good that addGood was given, so verifyRecount
    // starts from stocks that agree with the documents.
    shoptest::addPurchase(d, 1, BuyFinal, {{11, 100, 900}, {12, 100, 1800}});
    d.exec(QStringLiteral("INSERT INTO KalaListGroup (KalaListGroupId, Text) VALUES (1, 'بسته ارزاق')"));
    // At these prices one package costs 2 x 1000 + 1 x 2000 = 4000, the figure that package() has
    // built in.
    d.exec(QStringLiteral("INSERT INTO KalaList (KalaListId, KalaListGroupId, KalaId, Number) VALUES "
                          "(1, 1, 11, 2), (2, 1, 12, 1)"));
}

// Writes an empty draft for the household and returns its SaleNo, which settle and dropDraft take.
// A test that takes a snapshot has to call this first, as the draft is itself a row of Sale.
qint64 newDraft(db::Database &d, qint64 folder)
{
    return FastSaleData::createDraft(
        d, FastSaleDraft{1, folder, QString(), 0, QStringLiteral("1403/05/10"), 1403, -1, kStamp});
}

// A sale of rice alone at its price of 1000, with the share set to what the household leaves
// unpaid: 3 rice with 1000 paid gives a total of 3000 and a share of 2000.
FastSale oneGood(qint64 folder, double number, qint64 pay)
{
    const qint64 total = qint64(number * 1000);
    return FastSale{folder,
                    {},
                    FastGoods{false, 11, number, 1000, total},
                    total,
                    pay,
                    total - pay,
                    QStringLiteral("تحویل"),
                    QStringLiteral("1403/05/11"),
                    -1};
}

// A sale of package 1 with nothing paid, so the share is the whole total: 3 packages give 12000.
// The number is cut to a whole one before multiplying, so pass whole packages. The figures are
// fixed at 4000 each and don't follow later changes of Kala.Price, which packageTotalIsItsLines
// relies on.
FastSale package(qint64 folder, double number)
{
    const qint64 total = 4000 * qint64(number);
    return FastSale{
        folder, {}, FastGoods{true, 1, number, 4000, total}, total, 0, total, QString(), QStringLiteral("1403/05/11"),
        -1};
}

// QVERIFY2 returns from this helper only: a difference marks the test as failed, but the caller
// runs on. The tests therefore call it as their last step. The failure message lists what
// offRecount returned.
void verifyRecount(db::Database &d)
{
    const QStringList off = shoptest::offRecount(d);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral(", "))));
}

// Puts the tables that a settle writes to into one text, so that a single comparison shows whether
// any of them changed. A NULL and an empty text look the same in it.
QString snapshot(db::Database &d)
{
    QStringList out;
    for (const QString &sql :
         {QStringLiteral("SELECT Kala_Code, Number FROM Kala ORDER BY Kala_Code"),
          QStringLiteral("SELECT SaleNo, SaleStateId, SumFaktor, PayFaktor, Cmnt FROM Sale ORDER BY SaleNo"),
          QStringLiteral("SELECT SaleNo, Kala_Code, Number FROM SaleDetails ORDER BY SaleNo, Kala_Code"),
          QStringLiteral("SELECT SaleOffId FROM SaleOff"),
          QStringLiteral("SELECT DirectPaymentId FROM DirectPayment")}) {
        QSqlQuery q = d.exec(sql);
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        // Closes each table's block even when it has no rows, so rows of one table can't be taken
        // for those of the next.
        out << QStringLiteral("--");
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestFastSale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loginTestUser(); }

    // The household pays `pay` of a total of 3000: the sale paid, its line out of the stock, and
    // the rest booked as aid of service 5 with its discount row (of 0 when it pays everything).
    void settlePaysAndBooksTheRest_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qint64>("pay");
        // Three rows for each engine, covering both ends of the payment and a value between: the
        // rest to be booked is 0, 2000 and 3000.
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": pays all"))) << engine << qint64(3000);
            QTest::newRow(qPrintable(engine + QStringLiteral(": pays part"))) << engine << qint64(1000);
            QTest::newRow(qPrintable(engine + QStringLiteral(": pays nothing"))) << engine << qint64(0);
        }
    }
    void settlePaysAndBooksTheRest()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, pay);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 2);
        const qint64 no = newDraft(d, folder);
        // The draft is the first sale of a fresh database, hence number 1 in its text. Settling
        // replaces this text with the sale's own, as checked below.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Sale WHERE SaleNo = ?"), {no}).toString(),
                 QStringLiteral("فاکتور شماره 1 فروش فروشگاه "));
        // Three rice at 1000 make the total of 3000 that every row expects; only the paid part
        // differs.
        FastSaleData::settle(d, no, oneGood(folder, 3, pay));
        QSqlQuery s = d.exec(QStringLiteral("SELECT SaleStateId, SumFaktor, PayFaktor, PardakhtTypeId, SaleDate, Cmnt "
                                            "FROM Sale WHERE SaleNo = ?"),
                             {no});
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toInt(), int(SalePaid));
        QCOMPARE(s.value(1).toLongLong(), qint64(3000));
        QCOMPARE(s.value(2).toLongLong(), pay);
        QCOMPARE(s.value(3).toInt(), 1);
        QCOMPARE(s.value(4).toString(), QStringLiteral("1403/05/11"));
        QCOMPARE(s.value(5).toString(), QStringLiteral("تحویل"));
        // 100 bought less the 3 sold.
        QCOMPARE(shoptest::stock(d, 11), 97.0);
        // Starts from the discount row and follows RefrenceId to the payment, so a discount that
        // points to no payment, or to the wrong one, yields no row or wrong values.
        QSqlQuery p = d.exec(QStringLiteral("SELECT o.Amount, o.OffTypeId, p.Amount, p.KhadamatTypeId, p.HesabId, "
                                            "p.PaymentTypeID, p.Person_Code, p.DirectpaymentTitle FROM SaleOff o "
                                            "JOIN DirectPayment p ON p.DirectPaymentId = o.RefrenceId "
                                            "WHERE o.SaleNo = ?"),
                             {no});
        // A row must exist even when the household pays everything; its amounts are then 3000 -
        // 3000 = 0.
        QVERIFY(p.next());
        QCOMPARE(p.value(0).toLongLong(), 3000 - pay);
        QCOMPARE(p.value(1).toInt(), int(OffDirectPayment));
        QCOMPARE(p.value(2).toLongLong(), 3000 - pay);
        QCOMPARE(p.value(3).toInt(), 5);
        QCOMPARE(p.value(4).toInt(), 1);
        QCOMPARE(p.value(5).toInt(), 2);
        // The payment is made out to the main person of the case file, not to the file itself. A
        // file without one is refused, see refusedSettleWritesNothing.
        QCOMPARE(p.value(6).toLongLong(),
                 count(d, QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}));
        QCOMPARE(p.value(7).toString(), DirectPaymentDiscount::title(no));
        // One discount row for a sale, not one for each line or a second one for the payment.
        QVERIFY(!p.next());
        verifyRecount(d);
    }

    // A package of 2 rice and 1 oil handed out 3 times: lines of 6 and 3 at the goods' prices, a
    // total of 3 x 4000, the stock lowered to match.
    void packageCountsItsNumbers_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void packageCountsItsNumbers()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        // a good listed twice makes one line; an empty number counts 1
        d.exec(QStringLiteral("INSERT INTO KalaListGroup (KalaListGroupId, Text) VALUES (2, 'دوم')"));
        // Package 2 counts as 1 + 2 = 3 rice and 1 oil, so its price is 3 x 1000 + 2000 = 5000.
        d.exec(QStringLiteral("INSERT INTO KalaList (KalaListId, KalaListGroupId, KalaId, Number) VALUES "
                              "(3, 2, 11, 1), (4, 2, 11, 2), (5, 2, 12, NULL)"));
        QCOMPARE(FastSaleData::packagePrice(d, 1), qint64(4000));
        QCOMPARE(FastSaleData::packagePrice(d, 2), qint64(5000));
        const qint64 folder = Fixtures::addFamily(d, 1);
        const qint64 no = newDraft(d, folder);
        // Three packages need 2 x 3 = 6 rice and 1 x 3 = 3 oil. Each line comes to 6000, which
        // gives the SumFaktor of 12000 checked below.
        FastSaleData::settle(d, no, package(folder, 3));
        QSqlQuery q =
            d.exec(QStringLiteral(
                       "SELECT Kala_Code, Number, UnitPrice, SumPrice FROM SaleDetails WHERE SaleNo = ? ORDER BY 1"),
                   {no});
        QList<QVariantList> lines;
        while (q.next())
            lines.append(
                {q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toLongLong(), q.value(3).toLongLong()});
        QCOMPARE(lines, (QList<QVariantList>{{qint64(11), 6.0, qint64(1000), qint64(6000)},
                                             {qint64(12), 3.0, qint64(2000), qint64(6000)}}));
        QCOMPARE(count(d, QStringLiteral("SELECT SumFaktor FROM Sale WHERE SaleNo = ?"), {no}), qint64(12000));
        QCOMPARE(shoptest::stock(d, 11), 94.0);
        QCOMPARE(shoptest::stock(d, 12), 97.0);
        // Asks for the lines of 2 packages without writing a sale: rice (1 + 2) x 2 = 6 merged
        // into one line, and oil 1 x 2 = 2 from the empty number. The price figures are left at 0,
        // as only the counts are checked.
        const QList<FastLine> second = FastSaleData::linesOf(d, FastGoods{true, 2, 2, 0, 0});
        QCOMPARE(second.size(), 2);
        QCOMPARE(second[0].Number, 6.0);
        QCOMPARE(second[1].Number, 2.0);
        verifyRecount(d);
    }

    void dropDeletesDraftAndLines_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void dropDeletesDraftAndLines()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        const qint64 no = newDraft(d, folder);
        // createDraft writes no lines, so one is put in by hand to give dropDraft something to
        // remove besides the sale. Kala.Number isn't lowered for it, and the recount at the end
        // must still agree.
        d.exec(QStringLiteral("INSERT INTO SaleDetails (SaleNo, Kala_Code, Number, UnitPrice, SumPrice, RowNo) "
                              "VALUES (?, 11, 1, 1000, 1000, 1)"),
               {no});
        QVERIFY(FastSaleData::dropDraft(d, no));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale")), qint64(0));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails")), qint64(0));
        // A dropped draft leaves no gap: the next one gets the same number.
        QCOMPARE(newDraft(d, folder), no);
        verifyRecount(d);
    }

    // A refusal anywhere in the settling leaves the draft as it was: no line, no stock change, no
    // payment. The discount row refused by the database; the case file without a main person;
    // no goods chosen.
    void refusedSettleWritesNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("cause");
        // Two causes are refusals by the program with a text of their own; "discount refused" is
        // an error raised by the database in the middle of the writing.
        for (const QString &engine : TestDatabase::availableEngines())
            for (const char *c : {"discount refused", "no main person", "no goods"})
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(c)))
                    << engine << QString::fromLatin1(c);
    }
    void refusedSettleWritesNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, cause);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        // addHousehold stands for the case file without a main person; addFamily gives one that
        // has it.
        const qint64 folder =
            cause == QLatin1String("no main person") ? Fixtures::addHousehold(d) : Fixtures::addFamily(d, 1);
        const qint64 no = newDraft(d, folder);
        FastSale sale = package(folder, 2);
        // Code 0 means that nothing was chosen, and settle answers with incompleteText.
        if (cause == QLatin1String("no goods"))
            sale.goods.code = 0;
        if (cause == QLatin1String("discount refused")) {
            // The trigger makes the insert of the discount row fail, so whatever settle wrote
            // before it has to be rolled back. PostgreSQL needs a function for the trigger to
            // call, while SQLite raises the error in the trigger's own body.
            if (d.engine() == db::Engine::PostgreSQL) {
                d.exec(QStringLiteral("CREATE FUNCTION refuse_it() RETURNS trigger LANGUAGE plpgsql AS "
                                      "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
                d.exec(QStringLiteral(
                    "CREATE TRIGGER refuse_it BEFORE INSERT ON SaleOff FOR EACH ROW EXECUTE FUNCTION refuse_it()"));
            } else {
                d.exec(QStringLiteral("CREATE TRIGGER refuse_it BEFORE INSERT ON SaleOff "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            }
        }
        // Taken after the draft and the trigger are in place, so any difference later comes from
        // settle alone.
        const QString before = snapshot(d);
        bool threw = false;
        try {
            FastSaleData::settle(d, no, sale);
        } catch (const Refusal &r) {
            // Refusal is caught ahead of the general handler because its text is compared: each
            // cause must give its own message, not just any refusal.
            threw = true;
            QCOMPARE(r.text(), cause == QLatin1String("no main person") ? DirectPaymentDiscount::noMainPersonText()
                                                                        : FastSaleData::incompleteText());
        } catch (const std::exception &) {
            threw = true;
            // Any other exception is right only for the trigger's error; for the other two causes
            // it fails the test.
            QCOMPARE(cause, QStringLiteral("discount refused"));
        }
        QVERIFY(threw);
        // Covers the stocks, the sale's state, sums and text, its lines, the discounts and the
        // payments at once.
        QCOMPARE(snapshot(d), before);
        QCOMPARE(shoptest::saleState(d, no), int(SaleDraft));
        verifyRecount(d);
    }

    // The group: the same household twice gets two paid sales; ten persons of a good with 5 in
    // stock are all written and the stock goes below zero.
    void groupWritesEachPerson_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void groupWritesEachPerson()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        // Sale 50 accounts for 95 of the 100 rice bought, so the stock of 5 set next agrees with
        // the recount. It also fixes where the numbering goes on: the group's sales start at 51.
        shoptest::addSale(d, 50, Fixtures::addFamily(d, 1), SalePaid, {{11, 95, 1000}});
        d.exec(QStringLiteral("UPDATE Kala SET Number = 5 WHERE Kala_Code = 11"));
        const qint64 twice = Fixtures::addFamily(d, 1);
        // The same household twice and eight others: ten persons for the 5 rice left.
        QList<qint64> folders{twice, twice};
        for (int i = 0; i < 8; ++i)
            folders.append(Fixtures::addFamily(d, 1));
        QList<qint64> numbers;
        for (qint64 folder : folders)
            numbers.append(FastSaleData::writePaid(d, oneGood(folder, 1, 0), 2, 1403, kStamp));
        // Ten sales numbered without a gap, 51 to 60, in the order of the folders.
        QCOMPARE(numbers.first(), qint64(51));
        QCOMPARE(numbers.last(), qint64(60));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE FolderId = ? AND SaleStateId = 4"), {twice}),
                 qint64(2));
        // Here the shop is 2, the value passed to writePaid, and the stamp stands in both fields
        // though no draft was created or edited first.
        QCOMPARE(count(d,
                       QStringLiteral("SELECT COUNT(*) FROM Sale WHERE ShopId = 2 AND SaleStateId = 4 AND "
                                      "CreateInfo = ? AND EditInfo = ? AND ID = 0"),
                       {kStamp, kStamp}),
                 qint64(10));
        // Nobody pays anything, so each sale of 1000 gets a discount row and a payment of 1000:
        // ten rows, 10000 together.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), qint64(10));
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(Amount) FROM DirectPayment WHERE KhadamatTypeId = 5")),
                 qint64(10000));
        // 5 in stock less 10 sold. The group isn't stopped by a short stock, and the recount must
        // agree with the negative figure too.
        QCOMPARE(shoptest::stock(d, 11), -5.0);
        verifyRecount(d);
    }

    // A package's prices changed after the screen computed its figures: the sale's total is the
    // sum of the lines written, the household pays what was typed (never more than that total)
    // and the charity's share is the rest, so PayFaktor = SumFaktor − the discount. Both the
    // dialog's sale and the group's.
    void packageTotalIsItsLines_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("group");
        QTest::addColumn<qint64>("riceNow"); // the rice's price at the save (4000 shown for the package)
        QTest::addColumn<qint64>("pay");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("paid");
        for (const QString &engine : TestDatabase::availableEngines()) {
            for (const bool group : {false, true}) {
                // Fills the first two columns and hands back the row, so that the calls below
                // stream the other four in the order they were added: riceNow, pay, total, paid.
                const auto row = [&](const char *name) -> QTestData & {
                    return QTest::newRow(qPrintable(engine +
                                                    (group ? QStringLiteral(": group, ") : QStringLiteral(": ")) +
                                                    QLatin1String(name)))
                           << engine << group;
                };
                // 2 packages of 2 rice and 1 oil (oil 2000)
                row("price raised") << qint64(1500) << qint64(3000) << qint64(10000) << qint64(3000);
                // 2 x (2 x 500 + 2000) = 6000. The 3000 typed is below that and stays, leaving
                // 3000 for the charity. In the raised row above, the total is 2 x (2 x 1500 +
                // 2000) = 10000 and the charity's part 7000.
                row("price lowered") << qint64(500) << qint64(3000) << qint64(6000) << qint64(3000);
                // The household typed the 8000 it was shown, but the lines now come to 6000: the
                // payment is cut to 6000 and the discount is 0, not -2000.
                row("paid above the new total") << qint64(500) << qint64(8000) << qint64(6000) << qint64(6000);
                row("price unchanged") << qint64(1000) << qint64(8000) << qint64(8000) << qint64(8000);
            }
        }
    }
    void packageTotalIsItsLines()
    {
        QFETCH(QString, engine);
        QFETCH(bool, group);
        QFETCH(qint64, riceNow);
        QFETCH(qint64, pay);
        QFETCH(qint64, total);
        QFETCH(qint64, paid);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        FastSale sale = package(folder, 2); // figures of 8000 as shown
        sale.payFaktor = pay;
        // Worked out from the 8000 shown, so it is out of date once the price changes: with the
        // price raised it says 5000, while the discount expected is 10000 - 3000 = 7000.
        sale.share = 8000 - pay;
        // Changed after the sale's figures are set and before anything is written, as when another
        // user edits the price while the screen is open.
        d.exec(QStringLiteral("UPDATE Kala SET Price = ? WHERE Kala_Code = 11"), {riceNow});
        qint64 no = 0;
        // writePaid creates the sale itself, while settle needs a draft first. Both must come to
        // the same figures, so the checks below are shared.
        if (group) {
            no = FastSaleData::writePaid(d, sale, 2, 1403, kStamp);
        } else {
            no = newDraft(d, folder);
            FastSaleData::settle(d, no, sale);
        }
        // The total is checked against the lines as well as the header, since a header that kept
        // the 8000 shown would no longer be their sum.
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(SumPrice) FROM SaleDetails WHERE SaleNo = ?"), {no}), total);
        QCOMPARE(count(d, QStringLiteral("SELECT SumFaktor FROM Sale WHERE SaleNo = ?"), {no}), total);
        QCOMPARE(count(d, QStringLiteral("SELECT PayFaktor FROM Sale WHERE SaleNo = ?"), {no}), paid);
        // The discount and the payment behind it must both carry the new rest. The payments are
        // summed over the whole table, which holds only this sale's.
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM SaleOff WHERE SaleNo = ?"), {no}), total - paid);
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(Amount) FROM DirectPayment")), total - paid);
    }
};

QTEST_MAIN(TestFastSale)
#include "tst_fastsale.moc"
