// The running stock and the sale states on each engine: every state change with the stock it
// moves, a change made once however many workstations press it, all or nothing when the
// database refuses the last statement, the recount against the stored stock, the direct-payment
// discount with its payment row, the payment's comment, the kept stock a sale line is checked
// against, and a random run of two workstations after which every stock, as kept and as read,
// equals its recount.

#include "casefiles/data/PickerData.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/PurchaseData.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/SaleEditData.h"
#include "goods/data/SaleViewData.h"
#include "goods/data/ShopLib.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ShopTestData.h"
#include "platform/db/Database.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace goods;
using goodstest::count;
using shoptest::Line;

namespace {

// Passed to the commands that take a stamp; stateTable reads EditInfo back and compares it with
// this text, so Persian letters, the bar and the Latin word must all come back unchanged from the
// engine under test.
const QString kStamp = QStringLiteral("مدیر | admin");

// Goods 11, 12, 13 in group 1 with stock 10, 20 and empty.
void addGoods(db::Database &d)
{
    // The group row goes in first because the three goods name group 1. The prices and stocks are
    // the starting figures for the sums in the tests below, so changing one changes many expected
    // values.
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
    shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1000, 10.0);
    shoptest::addGood(d, 12, 1, QStringLiteral("روغن"), 2000, 20.0);
    // No stock is passed here, so Number stays NULL. purchases and recountGroup rely on that to
    // tell an empty stock from a stored 0.
    shoptest::addGood(d, 13, 1, QStringLiteral("قند"), 500);
}

// Refuses the statement `kind` ("update", "delete") on `table` for rows where `column` = value.
void refuse(db::Database &d, const QString &kind, const QString &table, const QString &column, qint64 value)
{
    // A delete trigger has no NEW row, so its condition must look at OLD. An update is matched on
    // the key as it will be after the statement.
    const QString row = kind == QLatin1String("delete") ? QStringLiteral("OLD") : QStringLiteral("NEW");
    // PostgreSQL needs a function for the trigger to call, while SQLite keeps the body in the
    // trigger itself. Both objects have a fixed name, so this can be called once per test
    // database; a second call would stop at the existing name.
    if (d.engine() == db::Engine::PostgreSQL) {
        d.exec(QStringLiteral("CREATE FUNCTION refuse_it() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
        // The four-text arg fills %1 to %4 in one go and the second arg fills %5. For example
        // "update", Kala, Kala_Code and 12 give BEFORE UPDATE ON Kala with the condition
        // NEW.Kala_Code = 12.
        d.exec(QStringLiteral("CREATE TRIGGER refuse_it BEFORE %1 ON %2 FOR EACH ROW WHEN (%3.%4 = %5) "
                              "EXECUTE FUNCTION refuse_it()")
                   .arg(kind.toUpper(), table, row, column)
                   .arg(value));
    } else {
        // RAISE(ABORT) undoes the refused statement alone and leaves the transaction open with its
        // earlier changes. Undoing those is left to the command under test, which is what
        // refusedLastStatement wants to see.
        d.exec(QStringLiteral("CREATE TRIGGER refuse_it BEFORE %1 ON %2 WHEN %3.%4 = %5 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                   .arg(kind.toUpper(), table, row, column)
                   .arg(value));
    }
}

// Every good's stock next to its recount.
QList<QPair<double, qint64>> stockAndRecount(db::Database &d)
{
    QList<QPair<double, qint64>> out;
    QSqlQuery q = d.exec(QStringLiteral("SELECT Kala_Code, Number FROM Kala ORDER BY Kala_Code"));
    QList<QPair<qint64, double>> goods;
    while (q.next())
        goods.append({q.value(0).toLongLong(), q.value(1).toDouble()});
    for (const auto &[code, number] : goods)
        out.append({number, TShopLib::GetMtrCount(d, code)});
    return out;
}

// A snapshot of what a command may touch.
QString everything(db::Database &d)
{
    QStringList out;
    // Each query is ordered by its key so that two snapshots of the same rows give the same text.
    // NULL and an empty text look alike here, and the Buy table is not included, so a test that
    // needs either must query it separately.
    for (const QString &sql :
         {QStringLiteral("SELECT Kala_Code, Number, LastSalePrice FROM Kala ORDER BY Kala_Code"),
          QStringLiteral("SELECT SaleNo, SaleStateId, SumFaktor, PayFaktor, Cmnt, EditInfo FROM Sale ORDER BY SaleNo"),
          QStringLiteral("SELECT SaleOffId, Amount, RefrenceId FROM SaleOff ORDER BY SaleOffId"),
          QStringLiteral("SELECT DirectPaymentId, Amount FROM DirectPayment ORDER BY DirectPaymentId")}) {
        QSqlQuery q = d.exec(sql);
        while (q.next()) {
            QStringList row;
            // The column count comes from the result itself, so a column added to one of the
            // queries above enters the snapshot with no change here.
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Qt Test calls a slot's _data partner first and then runs the slot once for each row. Each test
// slot makes its own TestDatabase, so no rows pass from one test or data row to the next. A failed
// QCOMPARE or QVERIFY returns from the function it stands in, so later checks in that slot are
// skipped.
class TestShopStock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once, ahead of the first test, so the test user is logged in before
    // any command is called.
    void initTestCase() { loginTestUser(); }

    void price()
    {
        TestDatabase tdb;
        addGoods(tdb.db());
        QCOMPARE(TShopLib::GetMtrPrice(tdb.db(), 12), qint64(2000));
        // A good that does not exist has price 0 rather than raising an error.
        QCOMPARE(TShopLib::GetMtrPrice(tdb.db(), 99), qint64(0));
    }

    // Each command from each state: done or not, the state after, the change of good 11's stock
    // (a sale of 3 of it and 1 of good 12).
    void stateTable_data()
    {
        // States are plain numbers in this table: 1 draft, 2 final, 3 void, 4 paid. A row with
        // done = false expects the state and the stock to be what they were before.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("after");
        QTest::addColumn<double>("stockChange");
        // The engine goes into each row's name so that the names stay distinct across engines and
        // a failing row tells which database it ran on.
        for (const QString &engine : TestDatabase::availableEngines()) {
            const QByteArray e = QByteArray(engine.toUtf8()).append(": ");
            QTest::newRow(QByteArray(e).append("accept a draft").constData())
                << engine << "accept" << 1 << true << 2 << -3.0;
            for (int s : {2, 3, 4})
                QTest::newRow(QByteArray(e).append("accept from ").append(QByteArray::number(s)).constData())
                    << engine << "accept" << s << false << s << 0.0;
            QTest::newRow(QByteArray(e).append("void a draft").constData())
                << engine << "void" << 1 << true << 3 << 0.0;
            for (int s : {2, 3, 4})
                QTest::newRow(QByteArray(e).append("void from ").append(QByteArray::number(s)).constData())
                    << engine << "void" << s << false << s << 0.0;
            // Paying moves no stock because the goods already left when the draft was accepted.
            QTest::newRow(QByteArray(e).append("pay a final").constData()) << engine << "pay" << 2 << true << 4 << 0.0;
            for (int s : {1, 3, 4})
                QTest::newRow(QByteArray(e).append("pay from ").append(QByteArray::number(s)).constData())
                    << engine << "pay" << s << false << s << 0.0;
            // The two returns differ: a final sale goes back to draft and its goods come back, +3,
            // while a paid sale goes back one step to final, where the goods are still out, so the
            // change is 0.
            QTest::newRow(QByteArray(e).append("return a final").constData())
                << engine << "return" << 2 << true << 1 << 3.0;
            QTest::newRow(QByteArray(e).append("return a paid").constData())
                << engine << "return" << 4 << true << 2 << 0.0;
            for (int s : {1, 3})
                QTest::newRow(QByteArray(e).append("return from ").append(QByteArray::number(s)).constData())
                    << engine << "return" << s << false << s << 0.0;
        }
    }
    void stateTable()
    {
        QFETCH(QString, engine);
        QFETCH(QString, command);
        QFETCH(int, from);
        QFETCH(bool, done);
        QFETCH(int, after);
        QFETCH(double, stockChange);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        // The helper writes the sale straight into the wanted state without moving stock. Good 11
        // therefore starts at 10 even for a final sale, and returning that sale brings it to 13.
        shoptest::addSale(d, 7, folder, from, {{11, 3, 1000}, {12, 1, 2000}});
        StateChange c;
        // The return command is chosen by the starting state: from 4 it is the return to final,
        // from anything else the return to draft. The refused rows for 1 and 3 therefore exercise
        // returnSaleToDraft.
        if (command == QLatin1String("accept"))
            c = InvoiceStates::acceptSale(d, 7, kStamp);
        else if (command == QLatin1String("void"))
            c = InvoiceStates::voidSale(d, 7, kStamp);
        else if (command == QLatin1String("pay"))
            c = InvoiceStates::paySale(d, 7, 1, -1, QStringLiteral(" نقد"));
        else
            c = from == SalePaid ? InvoiceStates::returnSaleToFinal(d, 7)
                                 : InvoiceStates::returnSaleToDraft(d, 7, kStamp);
        QCOMPARE(c.done, done);
        // A command that does nothing still reports the state it found, which lets a caller tell
        // the user why.
        if (!done)
            QCOMPARE(c.state, from);
        QCOMPARE(shoptest::saleState(d, 7), after);
        QCOMPARE(shoptest::stock(d, 11), 10.0 + stockChange);
        // The sale holds one of good 12 for every three of good 11, so a third of the change
        // applies: -3 gives 20 - 1 = 19, and +3 gives 21.
        QCOMPARE(shoptest::stock(d, 12), 20.0 + stockChange / 3);
        // Paying and returning a paid sale to final take no stamp, so EditInfo is compared just
        // for the commands that were given kStamp.
        if (done && command != QLatin1String("pay") && from != SalePaid)
            QCOMPARE(d.scalar(QStringLiteral("SELECT EditInfo FROM Sale WHERE SaleNo = 7")).toString(), kStamp);
    }

    // The comma joins the two calls in one statement: the column has to be declared before the
    // rows that fill it. The same pair serves the other tests that vary by engine alone.
    void voidKeepsLinesAndZeroesTotal_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void voidKeepsLinesAndZeroesTotal()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        shoptest::addSale(d, 7, Fixtures::addFamily(d, 1), SaleDraft, {{11, 3, 1000}, {12, 1, 2000}});
        QVERIFY(InvoiceStates::voidSale(d, 7, kStamp).done);
        // After a void the stored total is 0 although the two lines still add up to 3 * 1000 +
        // 2000 = 5000. The total of a voided sale must therefore not be worked out from its lines.
        QCOMPARE(count(d, QStringLiteral("SELECT SumFaktor FROM Sale WHERE SaleNo = 7")), qint64(0));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails WHERE SaleNo = 7")), qint64(2));
    }

    // A final sale with a discount stays final; the check runs inside the change.
    void returnRefusedWithDiscount_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void returnRefusedWithDiscount()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        shoptest::addSale(d, 7, Fixtures::addFamily(d, 1), SaleFinal, {{11, 3, 1000}});
        // The discount is added while the sale is final, the state in which one is accepted;
        // discountOnlyOnFinal shows a paid sale turning it down.
        QVERIFY(SaleDiscounts::add(d, *discountKind(OffDirectPayment), 7, 500, {}).change.done);
        const StateChange c = InvoiceStates::returnSaleToDraft(d, 7, kStamp);
        QVERIFY(!c.done);
        // The state alone would not explain this refusal, since a final sale can normally be
        // returned. hasDiscounts carries the reason.
        QVERIFY(c.hasDiscounts);
        QCOMPARE(shoptest::saleState(d, 7), int(SaleFinal));
        // The stock is still the starting 10; a return that had gone through would have made it
        // 13.
        QCOMPARE(shoptest::stock(d, 11), 10.0);
    }

    // A paid sale's discount removed: PayFaktor stays as it was paid.
    void paidDiscountRemovedKeepsPayment_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void paidDiscountRemovedKeepsPayment()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        shoptest::addSale(d, 7, Fixtures::addFamily(d, 1), SaleFinal, {{11, 3, 1000}});
        // The order matters: the discount goes in while the sale is final and the payment then
        // takes it off, 3000 - 500 = 2500.
        const qint64 off = SaleDiscounts::add(d, *discountKind(OffDirectPayment), 7, 500, {}).SaleOffId;
        QVERIFY(InvoiceStates::paySale(d, 7, 1, -1, {}).done);
        QCOMPARE(count(d, QStringLiteral("SELECT PayFaktor FROM Sale WHERE SaleNo = 7")), qint64(2500));
        // Removing a discount is allowed on a paid sale and takes its DirectPayment row along, but
        // neither the amount paid nor the state is worked out again. A recalculation would show
        // 3000 here.
        QVERIFY(SaleDiscounts::remove(d, off));
        QCOMPARE(count(d, QStringLiteral("SELECT PayFaktor FROM Sale WHERE SaleNo = 7")), qint64(2500));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), qint64(0));
        QCOMPARE(shoptest::saleState(d, 7), int(SalePaid));
    }

    // Two workstations accept (or return) one sale at the same moment: one does it, the stock
    // moves once.
    void twoWorkstationsOneChange_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("accept");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": accept"))) << engine << true;
            QTest::newRow(qPrintable(engine + QStringLiteral(": return"))) << engine << false;
        }
    }
    void twoWorkstationsOneChange()
    {
        QFETCH(QString, engine);
        QFETCH(bool, accept);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        shoptest::addSale(d, 7, Fixtures::addFamily(d, 1), accept ? SaleDraft : SaleFinal,
                          {{11, 3, 1000}, {12, 2, 10}});
        // Each workstation writes its own element, so the two need no lock between them.
        StateChange outs[2];
        const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &own, int i) {
            outs[i] =
                accept ? InvoiceStates::acceptSale(own, 7, kStamp) : InvoiceStates::returnSaleToDraft(own, 7, kStamp);
        });
        // QStringList(2) is a list of two empty texts, one for each workstation: neither of them
        // reported an error. Losing the race is a normal result and must not surface as a database
        // error.
        QCOMPARE(errors, QStringList(2));
        QCOMPARE(int(outs[0].done) + int(outs[1].done), 1);
        // The loser must report the state the winner left, final after an accept and draft after a
        // return. That shows it judged the sale after the winner's change and not by an earlier
        // reading.
        const StateChange &lost = outs[0].done ? outs[1] : outs[0];
        QCOMPARE(lost.state, accept ? int(SaleFinal) : int(SaleDraft));
        // One accept takes 3 from 10 and 2 from 20, leaving 7 and 18; two would leave 4 and 16.
        // One return gives 13 and 22.
        QCOMPARE(shoptest::stock(d, 11), accept ? 7.0 : 13.0);
        QCOMPARE(shoptest::stock(d, 12), accept ? 18.0 : 22.0);
    }

    // The database refuses the last statement of a command: everything stays as it was.
    void refusedLastStatement_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("command");
        for (const QString &engine : TestDatabase::availableEngines())
            for (const char *c : {"accept", "return", "void", "remove", "accept purchase", "void purchase"})
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(c)))
                    << engine << QString::fromLatin1(c);
    }
    void refusedLastStatement()
    {
        QFETCH(QString, engine);
        QFETCH(QString, command);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        shoptest::addSale(d, 7, folder, SaleDraft, {{11, 3, 1000}, {12, 1, 2000}});
        shoptest::addSale(d, 8, folder, SaleFinal, {{11, 3, 1000}, {12, 1, 2000}});
        shoptest::addPurchase(d, 5, BuyDraft, {{11, 4, 900}, {12, 2, 1800}});
        shoptest::addPurchase(d, 6, BuyFinal, {{11, 4, 900}, {12, 2, 1800}});
        const qint64 off = SaleDiscounts::add(d, *discountKind(OffDirectPayment), 8, 500, {}).SaleOffId;
        // The key of the discount's payment row is needed below, where the trigger has to refuse
        // the deletion of exactly that row.
        const qint64 payment = count(d, QStringLiteral("SELECT RefrenceId FROM SaleOff WHERE SaleOffId = ?"), {off});
        // Sale 9 is a final sale without a discount, used by the "return" row. Sale 8 has one, so
        // returning it would be turned down for the discount and never reach the stock statement
        // that is meant to fail.
        d.exec(QStringLiteral("INSERT INTO Sale (SaleNo, ID, FolderId, NationalCode, SaleStateId, SumFaktor, ShopId) "
                              "VALUES (9, 0, ?, '', 2, 3000, 1)"),
               {folder});
        // Good 12 stands on the second line, so the stock of good 11 has already been changed when
        // the statement for good 12 is refused. With a single line there would be no earlier stock
        // change to undo.
        d.exec(QStringLiteral("INSERT INTO SaleDetails (SaleNo, Kala_Code, Number, UnitPrice, SumPrice, RowNo) "
                              "VALUES (9, 11, 3, 1000, 3000, 1), (9, 12, 1, 0, 0, 2)"));
        const QString before = everything(d);
        // Voiding a draft moves no stock, so a trigger on Kala would not stop it and the refusal
        // is put on the update of the sale itself. Removing a discount is stopped at the deletion
        // of its payment.
        if (command == QLatin1String("void"))
            refuse(d, QStringLiteral("update"), QStringLiteral("Sale"), QStringLiteral("SaleNo"), 7);
        else if (command == QLatin1String("remove"))
            refuse(d, QStringLiteral("delete"), QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"),
                   payment);
        else // the last line's stock statement
            refuse(d, QStringLiteral("update"), QStringLiteral("Kala"), QStringLiteral("Kala_Code"), 12);
        // The refusal has to reach the caller as db::DbError. If the command returns normally,
        // QFAIL ends the test, because a swallowed error would look like success to the screens.
        try {
            if (command == QLatin1String("accept"))
                InvoiceStates::acceptSale(d, 7, QStringLiteral("x"));
            else if (command == QLatin1String("return"))
                InvoiceStates::returnSaleToDraft(d, 9, QStringLiteral("x"));
            else if (command == QLatin1String("void"))
                InvoiceStates::voidSale(d, 7, QStringLiteral("x"));
            else if (command == QLatin1String("remove"))
                SaleDiscounts::remove(d, off);
            else if (command == QLatin1String("accept purchase"))
                InvoiceStates::acceptPurchase(d, 5, QStringLiteral("x"));
            else
                InvoiceStates::voidPurchase(d, 6, BuyFinal, QStringLiteral("x"));
            QFAIL("the refusal did not reach the caller");
        } catch (const db::DbError &) {
        }
        // The depth is checked first: with a transaction still open, the snapshot that follows
        // would read this connection's own unfinished changes and prove nothing about what is
        // stored.
        QCOMPARE(d.transactionDepth(), 0);
        QCOMPARE(everything(d), before);
        // The snapshot has no Buy rows, so the two purchases are checked here: 5 is still a draft
        // and 6 still final.
        QCOMPARE(count(d, QStringLiteral("SELECT BuyStateId FROM Buy WHERE BuyNo = 5")), qint64(1));
        QCOMPARE(count(d, QStringLiteral("SELECT BuyStateId FROM Buy WHERE BuyNo = 6")), qint64(2));
    }

    void purchases_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void purchases()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        shoptest::addPurchase(d, 5, BuyDraft, {{11, 4, 900}, {13, 2, 450}});
        QVERIFY(InvoiceStates::acceptPurchase(d, 5, kStamp).done);
        // 10 + 4 = 14. Good 13 starts from NULL, and in SQL NULL + 2 stays NULL, so the command
        // has to treat an empty stock as 0 to reach 2.
        QCOMPARE(shoptest::stock(d, 11), 14.0);
        QCOMPARE(shoptest::stock(d, 13), 2.0); // an empty stock counts as 0
        QCOMPARE(count(d, QStringLiteral("SELECT LastSalePrice FROM Kala WHERE Kala_Code = 13")), qint64(450));
        // A second accept finds the purchase final and does nothing; otherwise the stock of good
        // 11 would reach 18.
        QVERIFY(!InvoiceStates::acceptPurchase(d, 5, kStamp).done);
        // voidPurchase is told the state its caller saw. Here the caller saw a draft but the
        // purchase is final by now, so it is left alone and its real state is returned.
        QCOMPARE(InvoiceStates::voidPurchase(d, 5, BuyDraft, kStamp).state, int(BuyFinal)); // seen as a draft: nothing
        QVERIFY(InvoiceStates::voidPurchase(d, 5, BuyFinal, kStamp).done);
        // Voiding a final purchase takes the goods out again, 14 - 4 = 10 and 2 - 2 = 0. The total
        // becomes 0, but the price of 450 that the accept wrote stays on the good: a void does not
        // bring back the earlier price.
        QCOMPARE(shoptest::stock(d, 11), 10.0);
        QCOMPARE(shoptest::stock(d, 13), 0.0);
        QCOMPARE(count(d, QStringLiteral("SELECT SumFaktor FROM Buy WHERE BuyNo = 5")), qint64(0));
        QCOMPARE(count(d, QStringLiteral("SELECT LastSalePrice FROM Kala WHERE Kala_Code = 13")), qint64(450));
        shoptest::addPurchase(d, 6, BuyDraft, {{11, 4, 900}});
        QVERIFY(InvoiceStates::voidPurchase(d, 6, BuyDraft, kStamp).done); // a draft moves no stock
        QCOMPARE(shoptest::stock(d, 11), 10.0);
    }

    // The recount of good 11 after the given invoices: each side summed on its own.
    void recount_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QList<int>>("sales");     // states of sales of 3
        QTest::addColumn<QList<int>>("purchases"); // states of purchases of 5
        QTest::addColumn<qint64>("expected");
        // The recount is purchases minus sales, counting states 2 and 4 for sales and 2 for
        // purchases. Two sales of 3 with no purchase give -6, so a recount may be negative. In the
        // last row two purchases of 5 and two counted sales of 3 give 10 - 6 = 4, the draft being
        // left out.
        for (const QString &engine : TestDatabase::availableEngines()) {
            const QByteArray e = QByteArray(engine.toUtf8()).append(": ");
            QTest::newRow(QByteArray(e).append("nothing").constData())
                << engine << QList<int>{} << QList<int>{} << qint64(0);
            // A SUM over no rows is NULL in SQL and would turn the whole difference into NULL. The
            // rows with just one side present check that the missing side counts as 0.
            QTest::newRow(QByteArray(e).append("sold, never bought").constData())
                << engine << QList<int>{2, 4} << QList<int>{} << qint64(-6);
            QTest::newRow(QByteArray(e).append("sold, bought only in drafts and voids").constData())
                << engine << QList<int>{2} << QList<int>{1, 3} << qint64(-3);
            QTest::newRow(QByteArray(e).append("drafts and voids ignored").constData())
                << engine << QList<int>{1, 3} << QList<int>{2} << qint64(5);
            QTest::newRow(QByteArray(e).append("final and paid sales out").constData())
                << engine << QList<int>{2, 4, 1} << QList<int>{2, 2} << qint64(4);
        }
    }
    void recount()
    {
        QFETCH(QString, engine);
        QFETCH(QList<int>, sales);
        QFETCH(QList<int>, purchases);
        QFETCH(qint64, expected);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        // One counter numbers the sales and the purchases alike, so every invoice in a row gets
        // its own number.
        qint64 no = 1;
        for (int s : sales)
            shoptest::addSale(d, no++, folder, s, {{11, 3, 1000}});
        for (int s : purchases)
            shoptest::addPurchase(d, no++, s, {{11, 5, 900}});
        // The helpers leave the stored stock at 10, so the recount must come from the invoices
        // alone and not from Kala.Number.
        QCOMPARE(TShopLib::GetMtrCount(d, 11), expected);
        const QList<TShopLib::Recounted> changed = TShopLib::recountGood(d, 11);
        // recountGood lists a good when its stored stock had to be changed. None of the rows
        // expects 10, so each of them reports one correction.
        QCOMPARE(changed.size(), expected == 10 ? 0 : 1);
        QCOMPARE(shoptest::stock(d, 11), double(expected));
    }

    // Two goods out of step in a group: two corrected, the third passed; an empty stock counts
    // as differing.
    void recountGroup_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void recountGroup()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        // Good 11 was bought 10 times and holds 10, so it agrees and is passed over. Good 12 has
        // 18 - 3 = 15 against a stored 20, and good 13 has no invoices and no stock.
        shoptest::addPurchase(d, 1, BuyFinal, {{11, 10, 900}, {12, 18, 100}});
        shoptest::addSale(d, 2, Fixtures::addFamily(d, 1), SalePaid, {{12, 3, 100}});
        const QList<TShopLib::Recounted> changed = TShopLib::recountGroup(d, 1);
        QCOMPARE(changed.size(), 2);
        // The corrected goods come in the order of their codes, which the checks by position
        // depend on.
        QCOMPARE(changed.at(0).Kala_Code, qint64(12));
        QCOMPARE(changed.at(0).before.toDouble(), 20.0);
        QCOMPARE(changed.at(0).after, qint64(15));
        QCOMPARE(changed.at(1).Kala_Code, qint64(13));
        // before stays NULL for good 13, so a caller can show "empty" apart from 0.
        QVERIFY(changed.at(1).before.isNull());
        QCOMPARE(changed.at(1).after, qint64(0));
        QCOMPARE(shoptest::stock(d, 12), 15.0);
        // The correction stores a real 0 in place of NULL. Without that, good 13 would count as
        // differing again and the second recount below would not come back empty.
        QVERIFY(!d.scalar(QStringLiteral("SELECT Number FROM Kala WHERE Kala_Code = 13")).isNull());
        QVERIFY(TShopLib::recountGroup(d, 1).isEmpty());
    }

    // A recount beside accepts on another workstation: afterwards stock and recount agree.
    void recountBesideAccept_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void recountBesideAccept()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        // The purchases are written as final without touching the stock, so the stored figures
        // start out wrong and the first recount has real work to do.
        shoptest::addPurchase(d, 1, BuyFinal, {{11, 100, 900}, {12, 100, 100}, {13, 100, 10}});
        for (qint64 s = 1; s <= 20; ++s)
            shoptest::addSale(d, s, folder, SaleDraft, {{11, 1, 10}, {12, 2, 10}, {13, 1, 10}});
        // One workstation accepts the twenty sales while the other recounts the whole group twenty
        // times. A recount that added up the invoices before an accept and stored its sum after it
        // would wipe out that accept's change, and the two figures would then differ by one sale.
        const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &own, int i) {
            for (qint64 s = 1; s <= 20; ++s) {
                if (i == 0)
                    InvoiceStates::acceptSale(own, s, kStamp);
                else
                    TShopLib::recountGroup(own, 1);
            }
        });
        QCOMPARE(errors, QStringList(2));
        for (const auto &[number, recount] : stockAndRecount(d))
            QCOMPARE(number, double(recount));
        for (qint64 g = 1; g <= 8; ++g)
            QCOMPARE(TShopLib::keptStock(d, g), TShopLib::GetMtrCount(d, g));
        // 100 bought less 20 sales of 2 gives 60. This fixed figure also catches stock and recount
        // agreeing on a wrong number.
        QCOMPARE(shoptest::stock(d, 12), 60.0);
    }

    // The direct-payment discount: a payment of service 5 on the main person, its key from its
    // own insert while another workstation inserts payments.
    void directPaymentDiscount_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void directPaymentDiscount()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 2);
        const qint64 person = count(d, QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder});
        for (qint64 s = 1; s <= 10; ++s)
            shoptest::addSale(d, s, folder, SaleFinal, {{11, 3, 1000}});
        // Filled by workstation 0 alone and read after runAtOnce has returned, so the array needs
        // no lock.
        qint64 offs[10] = {};
        // The other workstation inserts payments of 7 while the discounts have amounts of 100 to
        // 1000. A discount that picked up the newest key in the table instead of that of its own
        // insert could point at a payment of 7, and the join below would show it.
        const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &own, int i) {
            for (qint64 s = 1; s <= 10; ++s) {
                if (i == 0)
                    offs[s - 1] =
                        SaleDiscounts::add(own, *discountKind(OffDirectPayment), s, 100 * s, QStringLiteral("ت"))
                            .SaleOffId;
                else
                    Fixtures::addDirectPayment(own, person, {{QStringLiteral("Amount"), 7}});
            }
        });
        QCOMPARE(errors, QStringList(2));
        for (qint64 s = 1; s <= 10; ++s) {
            // The payment is reached through the discount's RefrenceId, so the check covers the
            // link as well as the values written. For sale 3 it must lead to a payment of 300 with
            // the title made for sale 3.
            QSqlQuery q =
                d.exec(QStringLiteral("SELECT p.Amount, p.KhadamatTypeId, p.HesabId, p.PaymentTypeID, "
                                      "p.Person_Code, p.DirectpaymentTitle, p.Cmnt, p.FolderId, o.OffTypeId "
                                      "FROM SaleOff o JOIN DirectPayment p ON p.DirectPaymentId = o.RefrenceId "
                                      "WHERE o.SaleOffId = ?"),
                       {offs[s - 1]});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toLongLong(), 100 * s);
            QCOMPARE(q.value(1).toInt(), 5);
            QCOMPARE(q.value(2).toInt(), 1);
            QCOMPARE(q.value(3).toInt(), 2);
            QCOMPARE(q.value(4).toLongLong(), person);
            QCOMPARE(q.value(5).toString(), DirectPaymentDiscount::title(s));
            QCOMPARE(q.value(6).toString(), QStringLiteral("ت"));
            QCOMPARE(q.value(7).toLongLong(), folder);
            QCOMPARE(q.value(8).toInt(), 4);
        }
    }

    // The desk deleted the discount's payment and SQLite gave its key to another row: removing
    // the discount leaves that row.
    void removalAfterPaymentDeleted_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void removalAfterPaymentDeleted()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        const qint64 person = count(d, QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder});
        shoptest::addSale(d, 7, folder, SaleFinal, {{11, 3, 1000}});
        const qint64 off = SaleDiscounts::add(d, *discountKind(OffDirectPayment), 7, 500, {}).SaleOffId;
        const qint64 payment = count(d, QStringLiteral("SELECT RefrenceId FROM SaleOff WHERE SaleOffId = ?"), {off});
        // The payment goes away behind the discount's back, leaving RefrenceId pointing at
        // nothing.
        d.exec(QStringLiteral("DELETE FROM DirectPayment WHERE DirectPaymentId = ?"), {payment});
        // The new row is given the old key and also the same amount of 500, so a match on key and
        // amount is not enough for remove to take it as the discount's payment. Setting the key by
        // hand gives the same situation on either engine.
        Fixtures::addDirectPayment(d, person,
                                   {{QStringLiteral("DirectPaymentId"), payment}, {QStringLiteral("Amount"), 500}});
        Fixtures::addDirectPayment(d, person, {{QStringLiteral("Amount"), 900}});
        // The discount itself is removed and reported as removed although its payment is gone;
        // both unrelated payments stay. A second removal finds no discount and returns false
        // without an error.
        QVERIFY(SaleDiscounts::remove(d, off));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), qint64(2));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), qint64(0));
        QVERIFY(!SaleDiscounts::remove(d, off));
    }

    void discountRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("mainPerson");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("reason");
        // The sale is 3 * 1000 = 3000 and already has a discount of 500, so 2500 remains. 2501 is
        // one too many and 2500 is just allowed, which fixes the limit as inclusive.
        for (const QString &engine : TestDatabase::availableEngines()) {
            const QByteArray e = QByteArray(engine.toUtf8()).append(": ");
            QTest::newRow(QByteArray(e).append("no main person").constData())
                << engine << false << qint64(100) << DirectPaymentDiscount::noMainPersonText();
            QTest::newRow(QByteArray(e).append("above what remains").constData())
                << engine << true << qint64(2501) << SaleDiscounts::aboveRemainingText();
            QTest::newRow(QByteArray(e).append("all that remains").constData())
                << engine << true << qint64(2500) << QString();
        }
    }
    void discountRefused()
    {
        QFETCH(QString, engine);
        QFETCH(bool, mainPerson);
        QFETCH(qint64, amount);
        QFETCH(QString, reason);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        // A bare household has no main person to put the payment on, which is the case the first
        // row needs.
        const qint64 folder = mainPerson ? Fixtures::addFamily(d, 1) : Fixtures::addHousehold(d);
        shoptest::addSale(d, 7, folder, SaleFinal, {{11, 3, 1000}});
        // The earlier discount is added just where there is a main person; without one this call
        // would itself be refused, outside the try below.
        if (mainPerson)
            SaleDiscounts::add(d, *discountKind(OffDirectPayment), 7, 500, {});
        // With the earlier discount both tables hold one row, without it none, so this one count
        // serves as the starting point for DirectPayment and SaleOff alike.
        const qint64 payments = count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment"));
        QString refused;
        // These refusals arrive as a Refusal with a text for the user. In the row that succeeds
        // nothing is thrown and refused stays empty, which equals that row's empty reason.
        try {
            QVERIFY(SaleDiscounts::add(d, *discountKind(OffDirectPayment), 7, amount, {}).change.done);
        } catch (const Refusal &r) {
            refused = r.text();
        }
        QCOMPARE(refused, reason);
        QCOMPARE(d.transactionDepth(), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), payments + (reason.isEmpty() ? 1 : 0));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), payments + (reason.isEmpty() ? 1 : 0));
    }

    // A discount asked of a sale that is no longer final writes nothing and tells its state.
    void discountOnlyOnFinal_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void discountOnlyOnFinal()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        shoptest::addSale(d, 7, Fixtures::addFamily(d, 1), SalePaid, {{11, 3, 1000}});
        // Unlike a missing main person or too high an amount, a wrong state raises no Refusal: the
        // answer comes back in change, with the state that was found.
        const SaleDiscounts::Added a = SaleDiscounts::add(d, *discountKind(OffDirectPayment), 7, 100, {});
        QVERIFY(!a.change.done);
        QCOMPARE(a.change.state, int(SalePaid));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), qint64(0));
    }

    // The payment's comment is bound as typed, kept by a return, appended to by the next payment.
    void payComment_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void payComment()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        shoptest::addSale(d, 7, Fixtures::addFamily(d, 1), SaleFinal, {{11, 3, 1000}});
        // In SQL, appending text to NULL gives NULL, so the first payment's comment would be lost
        // if the command did not treat a missing comment as empty.
        d.exec(QStringLiteral("UPDATE Sale SET Cmnt = NULL WHERE SaleNo = 7"));
        // The quote and the semicolon would end the text early if it were pasted into the
        // statement. As a bound value it comes back character for character.
        const QString quoted = QStringLiteral("نقد' ; DROP TABLE Sale; --");
        QVERIFY(InvoiceStates::paySale(d, 7, 2, -1, quoted).done);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Sale WHERE SaleNo = 7")).toString(), quoted);
        QCOMPARE(count(d, QStringLiteral("SELECT PardakhtTypeId FROM Sale WHERE SaleNo = 7")), qint64(2));
        QVERIFY(InvoiceStates::returnSaleToFinal(d, 7).done);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Sale WHERE SaleNo = 7")).toString(), quoted);
        // A return to final clears the way of paying to NULL and the amount paid to 0, while the
        // comment stays as a record of the earlier payment.
        QVERIFY(d.scalar(QStringLiteral("SELECT PardakhtTypeId FROM Sale WHERE SaleNo = 7")).isNull());
        QCOMPARE(count(d, QStringLiteral("SELECT PayFaktor FROM Sale WHERE SaleNo = 7")), qint64(0));
        // The space in front belongs to the caller's text. The command adds no separator of its
        // own, so a caller that leaves it out gets the two comments run together.
        QVERIFY(InvoiceStates::paySale(d, 7, 1, -1, QStringLiteral(" کارت")).done);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Sale WHERE SaleNo = 7")).toString(),
                 quoted + QStringLiteral(" کارت"));
        QVERIFY(InvoiceStates::returnSaleToFinal(d, 7).done);
        // The old comment and 200 more characters are cut to 150 in all, and the payment still
        // goes through: a comment that is too long does not stop it.
        QVERIFY(InvoiceStates::paySale(d, 7, 1, -1, QString(200, QLatin1Char('x'))).done);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Sale WHERE SaleNo = 7")).toString().size(), 150);
    }

    // A sale stored here is still what the case-file number dialog's recent-sale check reads,
    // along its indexes.
    void pickerStillReadsSales_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void pickerStillReadsSales()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        d.exec(QStringLiteral(
            "INSERT INTO OtherPerson (NationalCode, Name, Family) VALUES ('0012345678', 'زهرا', 'احمدی')"));
        // The two sales are found by different keys: sale 7 has a folder and no national code,
        // while sale 8 belongs to another household and is looked up by its national code.
        shoptest::addSale(d, 7, folder, SaleDraft, {{11, 3, 1000}}, {}, QStringLiteral("1403/05/08"));
        shoptest::addSale(d, 8, Fixtures::addHousehold(d), SaleDraft, {{11, 1, 1000}}, QStringLiteral("0012345678"),
                          QStringLiteral("1403/05/09"));
        // Accepting must leave the sale's date and folder alone, since the dialog still has to
        // find the sale under 1403/05/08.
        QVERIFY(InvoiceStates::acceptSale(d, 7, kStamp).done);
        // Dates are texts in the form year/month/day with leading zeros, so comparing them as text
        // puts them in the order of time. 1403/05/08 comes after 1403/04/10.
        QCOMPARE(casefiles::PickerData::saleAfter(d, folder, {}, QStringLiteral("1403/04/10")),
                 QStringLiteral("1403/05/08"));
        QCOMPARE(casefiles::PickerData::saleAfter(d, 0, QStringLiteral("0012345678"), QStringLiteral("1403/04/10")),
                 QStringLiteral("1403/05/09"));
        // EXPLAIN QUERY PLAN is SQLite's own form, so the index check is made on that engine
        // alone.
        if (d.engine() == db::Engine::SQLite) {
            for (const auto &[column, index] :
                 {std::pair{QStringLiteral("FolderId"), QStringLiteral("IX_Sale_Folder")},
                  std::pair{QStringLiteral("NationalCode"), QStringLiteral("IX_Sale_NationalCode")}}) {
                QSqlQuery q = d.exec(
                    QStringLiteral("EXPLAIN QUERY PLAN SELECT MAX(SaleDate) FROM Sale WHERE %1 = ? AND SaleDate > ?")
                        .arg(column),
                    {QStringLiteral("1"), QStringLiteral("1403/01/01")});
                QString plan;
                // Column 3 of each plan row is SQLite's description of the step, which names the
                // index it uses. The whole plan is printed when the expected index is not in it.
                while (q.next())
                    plan += q.value(3).toString() + QLatin1Char('\n');
                QVERIFY2(plan.contains(index), qPrintable(plan));
            }
        }
    }

    // A sale and a state or shop the lists do not know are refused by the database.
    void saleReferences_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void saleReferences()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        shoptest::addSale(d, 7, folder, SaleDraft, {});
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 d.exec(QStringLiteral("UPDATE Sale SET SaleStateId = 9 WHERE SaleNo = 7")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.exec(QStringLiteral("UPDATE Sale SET ShopId = 4 WHERE SaleNo = 7")));
        // Sale 7 is a draft, state 1, so deleting that state would leave the sale pointing at
        // nothing.
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.exec(QStringLiteral("DELETE FROM SaleState WHERE SaleStateId = 1")));
        // This statement must succeed: the way of paying is stored without a check against a list,
        // so unknown numbers in that column have to be expected.
        d.exec(QStringLiteral("UPDATE Sale SET PardakhtTypeId = 987 WHERE SaleNo = 7")); // no reference
    }

    // The first group may use every command of the goods screens and of the sale view.
    void firstGroupKeepsEveryCommand_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void firstGroupKeepsEveryCommand()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // The number of commands on the sale view is fixed here. An action added to or taken from
        // that form needs this figure changed with it.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Action a JOIN Form f ON f.FormId = a.FormId "
                                         "WHERE f.FormName = 'ShopOutDetailsForm'")),
                 qint64(14));
        // Counts the actions that lack a grant, so 0 means none is missing. A new action of kind 1
        // on one of these forms fails here until group -1 gets a SecurityAction row with Security
        // = 1.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Action a JOIN Form f ON f.FormId = a.FormId "
                                         "WHERE f.FormName IN ('KalaGroupForm', 'KalaForm', 'ShopKalaGroupForm', "
                                         "'ShopKalaForm', 'KalaListGroupForm', 'KalaListForm', 'ShopOutDetailsForm') "
                                         "AND a.Action = 1 AND NOT EXISTS (SELECT 1 FROM SecurityAction s "
                                         "WHERE s.ActionId = a.ActionId AND s.GroupUserId = -1 AND s.Security = 1)")),
                 qint64(0));
    }

    // A sale line is checked against the stock as kept, read by the good's key; the recount only
    // while a good has none kept. Kept 5 beside a recount of 3 tells which was read.
    void lineCheckedAgainstKeptStock_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariant>("kept");
        QTest::addColumn<qint64>("stock");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + QStringLiteral(": kept"))) << e << QVariant(5.0) << qint64(5);
            // A kept 0 is a real answer and must not be taken for "none kept". Falling back to the
            // recount of 3 would let goods be sold that the stock says are gone.
            QTest::newRow(qPrintable(e + QStringLiteral(": kept zero"))) << e << QVariant(0.0) << qint64(0);
            // An empty QVariant marks the row with no kept stock; there the recount of 3 is
            // expected.
            QTest::newRow(qPrintable(e + QStringLiteral(": none kept"))) << e << QVariant() << qint64(3);
        }
    }
    void lineCheckedAgainstKeptStock()
    {
        QFETCH(QString, engine);
        QFETCH(QVariant, kept);
        QFETCH(qint64, stock);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        // The empty QVariant is replaced by a NULL of type double, so that the bound value still
        // carries the column's kind of number.
        d.exec(QStringLiteral("UPDATE Kala SET Number = ? WHERE Kala_Code = 11"),
               {kept.isValid() ? kept : QVariant(QMetaType::fromType<double>())});
        const qint64 folder = Fixtures::addFamily(d, 1);
        // 7 bought less 4 sold gives the recount of 3. Both invoices are written without moving
        // stock, so the value set above stays in Kala.Number.
        shoptest::addPurchase(d, 1, BuyFinal, {{11, 7, 100}});
        shoptest::addSale(d, 1, folder, SalePaid, {{11, 4, 100}});
        shoptest::addSale(d, 2, folder, SaleDraft, {});
        QCOMPARE(TShopLib::GetMtrCount(d, 11), qint64(3));
        QCOMPARE(TShopLib::keptStock(d, 11), stock);
        QCOMPARE(TShopLib::keptStock(d, 99), qint64(0)); // no such good

        // Starts at a value no stock in these rows has, so the check on seen shows that addLine
        // really filled it in.
        qint64 seen = -1;
        // One more than the stock is refused, 6 against 5, 1 against 0 and 4 against 3, and the
        // stock that was compared is handed back for the message.
        QCOMPARE(SaleEditData::addLine(d, 2, 11, stock + 1, &seen), LineAdded::Short);
        QCOMPARE(seen, stock);
        // Exactly the whole stock may be sold. The row with a kept 0 has nothing to add, so it
        // stops at the refusal.
        if (stock > 0) {
            QCOMPARE(SaleEditData::addLine(d, 2, 11, stock, &seen), LineAdded::Added);
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails WHERE SaleNo = 2")), qint64(1));
        }
        // A draft's line moves nothing.
        const QVariant after = d.scalar(QStringLiteral("SELECT Number FROM Kala WHERE Kala_Code = 11"));
        // Falling back to the recount must not store it either: a stock that was NULL is still
        // NULL after the line was added.
        QCOMPARE(after.isNull(), !kept.isValid());
        QCOMPARE(after.toDouble(), kept.toDouble());
    }

    // Two workstations moving sales, purchases and discounts at random: afterwards every stock
    // equals its recount.
    void stockNeverDrifts_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void stockNeverDrifts()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
        // The goods start at 0 with no accepted invoices, so stock and recount agree from the
        // beginning and a later difference must come from the commands.
        for (int g = 1; g <= 8; ++g)
            shoptest::addGood(d, g, 1, QStringLiteral("کالا ") + QString::number(g), 1000, 0.0);
        const qint64 folder = Fixtures::addFamily(d, 1);
        // The fixed seed gives the same invoices in each run; what varies is how the two
        // workstations interleave.
        QRandomGenerator setup(46);
        for (qint64 n = 1; n <= 24; ++n) {
            QList<Line> lines;
            const int first = 1 + int(setup.bounded(8));
            // Steps of 3 around 8 goods give three different goods per invoice, in an order that
            // varies: first = 1 gives 2, 5, 8 and first = 6 gives 7, 2, 5. Two invoices can
            // therefore share goods but list them in different orders, which tests how the
            // commands lock them.
            for (int k = 0; k < 3; ++k)
                lines.append({1 + (first + k * 3) % 8, double(1 + setup.bounded(4)), 100});
            shoptest::addSale(d, n, folder, SaleDraft, lines);
            shoptest::addPurchase(d, n, BuyDraft, lines);
        }
        const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &own, int i) {
            // Seeds 1000 and 1001 give the two workstations different command sequences over the
            // same 24 invoices.
            QRandomGenerator rnd(1000 + i);
            for (int step = 0; step < 150; ++step) {
                const qint64 n = 1 + rnd.bounded(24);
                try {
                    // Accepting a sale has two of the nine numbers, since returns, payments and
                    // discounts have nothing to work on until sales are final. Many calls meet an
                    // invoice in the wrong state and do nothing, which is part of the test.
                    switch (rnd.bounded(9)) {
                    case 0:
                    case 1:
                        InvoiceStates::acceptSale(own, n, kStamp);
                        break;
                    case 2:
                        InvoiceStates::returnSaleToDraft(own, n, kStamp);
                        break;
                    case 3:
                        InvoiceStates::paySale(own, n, 1, -1, {});
                        break;
                    case 4:
                        InvoiceStates::returnSaleToFinal(own, n);
                        break;
                    case 5:
                        InvoiceStates::acceptPurchase(own, n, kStamp);
                        break;
                    case 6:
                        // Passing BuyFinal leaves drafts alone, so a purchase is voided here just
                        // after it was accepted and its stock has to go out again.
                        InvoiceStates::voidPurchase(own, n, BuyFinal, kStamp);
                        break;
                    case 7:
                        SaleDiscounts::add(own, *discountKind(OffDirectPayment), n, 10, {});
                        break;
                    default: {
                        // Takes the sale's oldest discount, or none when the value is NULL. The
                        // other workstation may remove it between this reading and the call;
                        // remove then returns false, which is fine here.
                        const QVariant off =
                            own.scalar(QStringLiteral("SELECT MIN(SaleOffId) FROM SaleOff WHERE SaleNo = ?"), {n});
                        if (!off.isNull())
                            SaleDiscounts::remove(own, off.toLongLong());
                    }
                    }
                } catch (const Refusal &) {
                }
            }
        });
        QCOMPARE(errors, QStringList(2));
        // The first comparison reads Kala.Number directly; the one after it goes through
        // keptStock, the way a sale line is checked.
        for (const auto &[number, recount] : stockAndRecount(d))
            QCOMPARE(number, double(recount));
        for (qint64 g = 1; g <= 8; ++g)
            QCOMPARE(TShopLib::keptStock(d, g), TShopLib::GetMtrCount(d, g));
        QCOMPARE(
            count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff o WHERE NOT EXISTS (SELECT 1 FROM DirectPayment p "
                                    "WHERE p.DirectPaymentId = o.RefrenceId)")),
            qint64(0));
        // No other payments are made in this test, so equal counts together with no discount
        // lacking its payment mean that no payment was left behind by a removed discount.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")),
                 count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")));
        // Guards against a run in which nothing was done: with all sales still drafts the
        // comparisons above would hold without testing anything.
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE SaleStateId <> 1")) > 0);
    }

    // A payment and a discount at the same moment, the discount's transaction holding the sale:
    // the payment waits and then counts the discount, PayFaktor = SumFaktor − the discounts.
    // Paid first, the discount finds the sale paid and adds nothing.
    void payCountsDiscountMeanwhile_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("discountFirst");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": discount first"))) << engine << true;
            QTest::newRow(qPrintable(engine + QStringLiteral(": payment first"))) << engine << false;
        }
    }
    void payCountsDiscountMeanwhile()
    {
        QFETCH(QString, engine);
        QFETCH(bool, discountFirst);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        // The total is 10 * 1000 = 10000 and the first discount of 1000 is in place before the
        // race, so the payment has something to take off in both orders.
        shoptest::addSale(d, 7, Fixtures::addFamily(d, 1), SaleFinal, {{11, 10, 1000}});
        QVERIFY(SaleDiscounts::add(d, *discountKind(OffDirectPayment), 7, 1000, {}).change.done);
        StateChange paid;
        SaleDiscounts::Added added;
        // Each action stores its result in a variable of its own, read once both workstations are
        // finished.
        const auto pay = [&](db::Database &own) { paid = InvoiceStates::paySale(own, 7, 1, -1, {}); };
        const auto discount = [&](db::Database &own) {
            added = SaleDiscounts::add(own, *discountKind(OffDirectPayment), 7, 3000, {});
        };
        // The first action given is the one that holds the sale while the second one starts, so
        // the two orders are forced and not left to chance.
        const QStringList errors =
            discountFirst ? runWhileHeld(tdb.params(), discount, pay) : runWhileHeld(tdb.params(), pay, discount);
        QCOMPARE(errors, QStringList(2));
        QVERIFY(paid.done);
        QCOMPARE(added.change.done, discountFirst);
        // With the discount first, 10000 - 1000 - 3000 = 6000. With the payment first the 3000 is
        // not added, leaving 10000 - 1000 = 9000. A payment that had read the discounts before
        // waiting would store 9000 in the first case as well.
        QCOMPARE(count(d, QStringLiteral("SELECT PayFaktor FROM Sale WHERE SaleNo = 7")),
                 discountFirst ? qint64(6000) : qint64(9000));
        QCOMPARE(count(d, QStringLiteral("SELECT PayFaktor FROM Sale WHERE SaleNo = 7")),
                 count(d, QStringLiteral("SELECT SumFaktor FROM Sale WHERE SaleNo = 7")) -
                     count(d, QStringLiteral("SELECT SUM(Amount) FROM SaleOff WHERE SaleNo = 7")));
    }

    // The editor's save writes a draft's total from its lines, under the sale's lock; a sale in
    // any other state keeps its total and the save is refused, also when it left the draft state
    // while the editor was open.
    void storedTotalOnlyOfDraft_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("meanwhile"); // the state reached while the save waits
        for (const QString &engine : TestDatabase::availableEngines()) {
            for (const int state : {int(SaleDraft), int(SaleFinal), int(SaleVoid), int(SalePaid)})
                QTest::newRow(qPrintable(engine + QStringLiteral(": state ") + QString::number(state)))
                    << engine << state << false;
            QTest::newRow(qPrintable(engine + QStringLiteral(": voided meanwhile"))) << engine << int(SaleVoid) << true;
        }
    }
    void storedTotalOnlyOfDraft()
    {
        QFETCH(QString, engine);
        QFETCH(int, state);
        QFETCH(bool, meanwhile);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        // In the "meanwhile" row the sale starts as a draft and reaches the expected state through
        // the void below; the other rows start in the state they test.
        shoptest::addSale(d, 7, Fixtures::addFamily(d, 1), meanwhile ? int(SaleDraft) : state, {{11, 3, 1000}});
        // A total that disagrees with the lines, as a voided sale's 0 does.
        d.exec(QStringLiteral("UPDATE Sale SET SumFaktor = 5 WHERE SaleNo = 7"));
        // The stored 5 makes the outcomes easy to tell apart: 3000 means the total was written
        // from the lines, 5 that it was left alone and 0 that the void wrote it.
        QString refused;
        bool stored = false;
        // Outside the draft state storeTotal throws a Refusal, so stored stays false and the text
        // is kept for the check below.
        const auto save = [&](db::Database &own) {
            try {
                stored = SaleEditData::storeTotal(own, 7);
            } catch (const Refusal &r) {
                refused = r.text();
            }
        };
        // The void holds the sale while the save waits for it. The save must judge the state after
        // it gets the lock; going by the earlier draft it would write 3000 over the voided sale's
        // 0.
        if (meanwhile) {
            const QStringList errors = runWhileHeld(
                tdb.params(), [&](db::Database &own) { InvoiceStates::voidSale(own, 7, kStamp); }, save);
            QCOMPARE(errors, QStringList(2));
        } else {
            save(d);
        }
        const bool draft = state == SaleDraft;
        QCOMPARE(stored, draft);
        QCOMPARE(refused, draft ? QString() : PurchaseData::onlyDraftsText());
        QCOMPARE(count(d, QStringLiteral("SELECT SumFaktor FROM Sale WHERE SaleNo = 7")),
                 draft                            ? qint64(3000)
                 : state == SaleVoid && meanwhile ? qint64(0)
                                                  : qint64(5));
        // A sale that does not exist gives false and no Refusal, so a caller has to check the
        // result as well as catch the exception.
        QVERIFY(!SaleEditData::storeTotal(d, 99));
    }
};

// The tests need no window system, so a main without a GUI application is enough. The include
// after it is needed because a class with Q_OBJECT is defined in this .cpp and its generated code
// has to be compiled along with it.
QTEST_GUILESS_MAIN(TestShopStock)
#include "tst_shopstock.moc"
