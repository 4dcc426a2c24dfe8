// A dowry file's account on each engine: a pledge or transfer and its one ledger row written
// together, the credit a transfer or the dowry shop may take never above the balance (also when
// two workstations take the last credit at once), typed credits kept apart from the rows others
// wrote, and a completed file refusing every write.

#include "goods/data/DowryData.h"
#include "goods/data/DowryLedger.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/tests/DowryTestData.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ShopTestData.h"
#include "platform/db/Database.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace foundation;

using namespace goods;
using goodstest::count;
namespace DL = goods::DowryLedger;

namespace {

// A file 1 with a supporter 1, a shop 1 delivering group 7 and a good 70 of that group.
void dowryFile(db::Database &d, int state = 1)
{
    dowrytest::addShop(d, 2500000);
    // Saved through the real editor function as the first supporter, which gives it the key 1 that
    // cashPledge() names.
    DowryData::saveHamy(d, {std::nullopt, QStringLiteral("حسن"), QStringLiteral("نیکو"), {}, {}, {}}, nullptr);
    // The file has number 1, no national code given and the state passed in; completedFile() uses
    // that to start from a completed file.
    dowrytest::addFile(d, 1, Fixtures::addFamily(d, 1), {}, state);
}

// A pledge without a key, so saving it adds a new one. It names file 1 and supporter 1, which
// dowryFile() must have created, and leaves the flag cash as it is by default; a goods pledge has
// to clear it.
DL::Pledge cashPledge(qint64 amount)
{
    DL::Pledge p;
    p.JahiziehId = 1;
    p.HamyId = 1;
    p.Date = QStringLiteral("1403/05/10");
    p.Amount = amount;
    return p;
}

// A new transfer of one piece of good 70 from shop 1. `total` is its price and `etebar` the credit
// it asks for. PayAmount is left alone, because saveTransfer() works it out from the two.
DL::Transfer transfer(qint64 total, qint64 etebar)
{
    DL::Transfer t;
    t.JahiziehId = 1;
    t.JahiziehShopId = 1;
    t.Kala_Code = 70;
    t.Number = 1;
    t.Amount = total;
    t.EtebarAmount = etebar;
    t.Date = QStringLiteral("1403/05/12");
    return t;
}

// A final dowry-shop sale `saleNo` of file 1 for `total`.
void dowrySale(db::Database &d, qint64 saleNo, qint64 total)
{
    // count() reads the case file of file 1 here, so that the sale is on the same one. dowryFile()
    // must have run before.
    shoptest::addSale(d, saleNo, count(d, QStringLiteral("SELECT FolderId FROM Jahizieh WHERE JahiziehId = 1")), 2,
                      {{70, 1, total}}, {}, QStringLiteral("1403/05/10"), 3);
    // Ties the sale to dowry file 1, whose account a credit discount on it draws from.
    d.exec(QStringLiteral("UPDATE Sale SET ID = 1 WHERE SaleNo = ?"), {saleNo});
}

// File 1 with 5,000,000 of credit, its final sale 9 of 3,000,000 discounted 2,000,000 from it.
SaleDiscounts::Added discountedSale(db::Database &d)
{
    // The file comes first, as the ledger row and the sale both refer to it. Afterwards the
    // balance is 3,000,000 and 1,000,000 of the sale is still payable; the tests using this helper
    // count on these two numbers.
    dowryFile(d);
    dowrytest::addLedger(d, 1, 1, 5000000, false);
    dowrySale(d, 9, 3000000);
    return SaleDiscounts::add(d, *discountKind(OffDowryCredit), 9, 2000000, {});
}

} // namespace

// Each test sets up its own database, so file 1, shop 1 and supporter 1 mean the same in all of
// them. Refusals arrive in two ways: the ledger's own functions return a SaveOutcome with an error
// text, while SaleDiscounts throws a Refusal, which a test has to catch.
class TestDowryLedger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so that the login is in place for each of them.
    void initTestCase() { loginTestUser(); }

    // A cash pledge writes one credit row; edited, the same row is rewritten. A goods pledge
    // stores count × unit price and reads back its count; without a count it is refused.
    void pledges_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void pledges()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowryFile(d);

        DL::Pledge p = cashPledge(10000000);
        p.Kala_Code = 70; // a cash pledge keeps no goods
        p.Number = 2;
        // The text passed along is the description kept in the ledger row's Cmnt column, checked
        // below.
        const SaveOutcome first = DL::savePledge(d, p, QStringLiteral("حسن نیکو-نقدی--"), nullptr);
        QVERIFY2(first.ok(), qPrintable(first.errorText));
        QSqlQuery row = d.exec(QStringLiteral("SELECT JahiziehAccId, Title, Amount, BedOrBes, TableName, TableID, Cmnt "
                                              "FROM JahiziehAcc"));
        QVERIFY(row.next());
        // Kept to prove later that an edit rewrites this very row and does not replace it by
        // another.
        const qint64 accId = row.value(0).toLongLong();
        QCOMPARE(row.value(1).toString(), QStringLiteral("اعتبار حامی جهیزیه"));
        QCOMPARE(row.value(2).toLongLong(), 10000000);
        // BedOrBes is 0 for a credit and 1 for a debit, and debits carry a negative amount
        // besides, so the balance is a plain sum.
        QCOMPARE(row.value(3).toInt(), 0);
        // The table name and the key together lead from the ledger row back to the pledge; the
        // deletes and the later edits depend on this pair.
        QCOMPARE(row.value(4).toString(), QStringLiteral("JahiziehHamy"));
        QCOMPARE(row.value(5).toLongLong(), first.key);
        QCOMPARE(row.value(6).toString(), QStringLiteral("حسن نیکو-نقدی--"));
        // Closes the result before the next save, so that no half-read SELECT stays open on the
        // connection while it writes.
        row.finish();
        // Good 70 and the count 2 were set on the pledge but must not be stored, since it is a
        // cash pledge.
        QVERIFY(!DL::readPledge(d, first.key)->Kala_Code);
        QVERIFY(!DL::readPledge(d, first.key)->Number);

        DL::Pledge edited = *DL::readPledge(d, first.key);
        edited.Amount = 12000000;
        QVERIFY(DL::savePledge(d, edited, {}, nullptr).ok());
        // Had the edit added a row, there would be two and the balance would be 22,000,000 instead
        // of 12,000,000.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM JahiziehAcc WHERE JahiziehAccId = ?"), {accId}), 12000000);
        QCOMPARE(DL::balance(d, 1), 12000000);

        DL::Pledge goodsPledge = cashPledge(7500000);
        goodsPledge.cash = false;
        goodsPledge.Kala_Code = 70;
        goodsPledge.Number = 3;
        const SaveOutcome second = DL::savePledge(d, goodsPledge, {}, nullptr);
        QVERIFY2(second.ok(), qPrintable(second.errorText));
        const DL::Pledge back = *DL::readPledge(d, second.key);
        QCOMPARE(back.Amount, 7500000);
        // Only the total is compared with what was typed; the unit price follows from it:
        // 7,500,000 / 3 = 2,500,000.
        QCOMPARE(back.Amount / *back.Number, 2500000);
        QVERIFY(!back.cash);
        // The cash pledge of 12,000,000 and the goods pledge of 7,500,000 add up.
        QCOMPARE(DL::balance(d, 1), 19500000);

        // With a count of 0 no unit price could be worked out from the total. The pledge is
        // refused, and the two saved before stay the only ones.
        goodsPledge.Number = 0;
        QCOMPARE(DL::savePledge(d, goodsPledge, {}, nullptr).errorText, DL::goodsCountText());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehHamy")), 2);

        // A ledger row deleted by hand is appended again at the next save.
        d.exec(QStringLiteral("DELETE FROM JahiziehAcc WHERE JahiziehAccId = ?"), {accId});
        // The pledge is saved with nothing changed. Without its ledger row the balance would be
        // the 7,500,000 of the goods pledge; afterwards it is 19,500,000 again.
        QVERIFY(DL::savePledge(d, edited, {}, nullptr).ok());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc WHERE TableID = ?"), {first.key}), 1);
        QCOMPARE(DL::balance(d, 1), 19500000);
    }

    // What a transfer stores for its price and the credit used, given the account's credit.
    void transfers_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<qint64>("credit"); // -1: the file has no ledger row
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<qint64>("etebar");
        QTest::addColumn<qint64>("paid");
        // Adds the seven cases for one engine. The inner helper starts a row with the engine
        // already filled in, so each line goes on with credit, total, used, stored, etebar and
        // paid. The engine is also part of the row name, which keeps the names apart.
        const auto rows = [](const QString &engine) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(engine + QLatin1Char(':') + QLatin1String(name))) << engine;
            };
            // What the credit does not cover is paid: 8,000,000 - 5,000,000 = 3,000,000.
            row("part from credit") << qint64(10000000) << qint64(8000000) << qint64(5000000) << true << qint64(5000000)
                                    << qint64(3000000);
            // Asking for more than the price is not refused but cut to it: 9,000,000 becomes
            // 8,000,000, which the balance of 10,000,000 covers, and nothing is left to pay.
            row("above the price lowered")
                << qint64(10000000) << qint64(8000000) << qint64(9000000) << true << qint64(8000000) << qint64(0);
            row("no credit used") << qint64(10000000) << qint64(8000000) << qint64(0) << true << qint64(0)
                                  << qint64(8000000);
            row("the whole balance") << qint64(5000000) << qint64(8000000) << qint64(5000000) << true << qint64(5000000)
                                     << qint64(3000000);
            // The limit is exact: 5,000,000 may be taken, as the row before shows, and 5,000,001
            // may not.
            row("one rial above the balance")
                << qint64(5000000) << qint64(8000000) << qint64(5000001) << false << qint64(0) << qint64(0);
            // A file without a ledger row has no credit, so even one rial is refused, while the
            // next row shows that a transfer paid in full needs none.
            row("no ledger row") << qint64(-1) << qint64(8000000) << qint64(1) << false << qint64(0) << qint64(0);
            row("no ledger row, no credit used")
                << qint64(-1) << qint64(8000000) << qint64(0) << true << qint64(0) << qint64(8000000);
        };
        for (const QString &engine : TestDatabase::availableEngines())
            rows(engine);
    }
    void transfers()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, credit);
        QFETCH(qint64, total);
        QFETCH(qint64, used);
        QFETCH(bool, stored);
        QFETCH(qint64, etebar);
        QFETCH(qint64, paid);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowryFile(d);
        // With -1 no row is written at all, which is a different case from a credit of 0.
        if (credit >= 0)
            dowrytest::addLedger(d, 1, 1, credit, false);

        const SaveOutcome out = DL::saveTransfer(d, transfer(total, used), QStringLiteral("نور-یخچال-1"), nullptr);
        // A refused transfer must leave nothing behind: no transfer, and in the ledger only the
        // credit row this test added itself, if there was one.
        if (!stored) {
            QCOMPARE(out.errorText, DL::overCreditText());
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehHavaleh")), 0);
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc")), credit >= 0 ? 1 : 0);
            return;
        }
        QVERIFY2(out.ok(), qPrintable(out.errorText));
        const DL::Transfer back = *DL::readTransfer(d, out.key);
        QCOMPARE(back.Amount, total);
        QCOMPARE(back.EtebarAmount, etebar);
        // PayAmount was not set by the test, so this value comes from the save.
        QCOMPARE(back.PayAmount, paid);
        QSqlQuery row = d.exec(QStringLiteral("SELECT Title, Amount, BedOrBes, TableName, TableID FROM JahiziehAcc "
                                              "WHERE TableName = 'JahiziehHavaleh'"));
        // The ledger row is expected even when no credit was used; its amount is then 0.
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("تحویل حواله خارجی"));
        // Credit taken is stored negative and marked as a debit, so a transfer using 5,000,000
        // writes -5,000,000.
        QCOMPARE(row.value(1).toLongLong(), -etebar);
        QCOMPARE(row.value(2).toInt(), 1);
        QCOMPARE(row.value(4).toLongLong(), out.key);
        // A second row for the same transfer would count its debit twice.
        QVERIFY(!row.next());
        QVERIFY(DL::balance(d, 1) >= 0);
    }

    // An edited transfer counts its own debit back: it may keep or lower what it took, and take
    // no more than the balance allows.
    void editedTransfer_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void editedTransfer()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowryFile(d);
        dowrytest::addLedger(d, 1, 1, 5000000, false);
        // Takes the whole credit, so that each later save depends on the transfer's own debit
        // being counted back.
        const SaveOutcome first = DL::saveTransfer(d, transfer(8000000, 5000000), {}, nullptr);
        QVERIFY2(first.ok(), qPrintable(first.errorText));
        QCOMPARE(DL::balance(d, 1), 0);
        // The balance is 0, but for this transfer its own 5,000,000 is added back. Without that,
        // saving it again unchanged would be refused as above the credit.
        QCOMPARE(*DL::availableFor(d, 1, first.key), 5000000);

        DL::Transfer again = *DL::readTransfer(d, first.key);
        // Only the price changes: with 5,000,000 still taken from credit, the part to pay becomes
        // 9,000,000 - 5,000,000 = 4,000,000.
        again.Amount = 9000000;
        QVERIFY(DL::saveTransfer(d, again, {}, nullptr).ok());
        QCOMPARE(DL::readTransfer(d, first.key)->PayAmount, 4000000);
        // Taking 1,000,000 less than before puts that much back on the account.
        again.EtebarAmount = 4000000;
        QVERIFY(DL::saveTransfer(d, again, {}, nullptr).ok());
        QCOMPARE(DL::balance(d, 1), 1000000);
        // Available are the balance of 1,000,000 and the transfer's own 4,000,000, together
        // 5,000,000, so this is one rial too many.
        again.EtebarAmount = 5000001;
        QCOMPARE(DL::saveTransfer(d, again, {}, nullptr).errorText, DL::overCreditText());
        QCOMPARE(DL::readTransfer(d, first.key)->EtebarAmount, 4000000);
        // The typed credit and the transfer's one debit. Three successful saves of the same
        // transfer have rewritten that debit and not added to it.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc")), 2);
    }

    // The picker's check: the whole balance may be taken, one rial more not; no row, no credit.
    void picker_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void picker()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowryFile(d);
        // A file without a ledger row gets an answer of its own, apart from the one for an amount
        // that is too high.
        QCOMPARE(DL::check(d, 1, 1), DL::Pick::NoCredit);
        dowrytest::addLedger(d, 1, 1, 3000000, false);
        // Leaves 3,000,000 - 1,000,000 = 2,000,000. No transfer 4 exists here: the check works
        // from the ledger rows.
        dowrytest::addLedger(d, 2, 1, -1000000, true, QStringLiteral("JahiziehHavaleh"), 4);
        QCOMPARE(DL::check(d, 1, 2000000), DL::Pick::Taken);
        QCOMPARE(DL::check(d, 1, 2000001), DL::Pick::AboveBalance);
    }

    // Typed credits: new and rewritten here; a row a pledge, transfer or sale wrote is refused.
    void typedCredits_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void typedCredits()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowryFile(d);
        // The third argument is the ledger row to rewrite; 0 adds a new one.
        const SaveOutcome typed = DL::saveCredit(d, 1, 0, 4000000, nullptr);
        QVERIFY2(typed.ok(), qPrintable(typed.errorText));
        QSqlQuery row = d.exec(QStringLiteral("SELECT Title, Amount, BedOrBes, TableName FROM JahiziehAcc"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("اعتبار تحویل جهیزیه"));
        QCOMPARE(row.value(1).toLongLong(), 4000000);
        QCOMPARE(row.value(2).toInt(), 0);
        // A row typed by hand names no table. That is what sets it apart from the rows of pledges,
        // transfers and sales, which may not be changed here.
        QVERIFY(row.value(3).toString().isEmpty());
        row.finish();
        QVERIFY(DL::saveCredit(d, 1, typed.key, 6000000, nullptr).ok());
        QCOMPARE(DL::readCredit(d, 1, typed.key)->Amount, 6000000);

        const SaveOutcome pledge = DL::savePledge(d, cashPledge(1000000), {}, nullptr);
        // Finds the ledger row the pledge wrote, to try changing it as if it had been typed by
        // hand.
        const qint64 pledgeRow =
            count(d, QStringLiteral("SELECT JahiziehAccId FROM JahiziehAcc WHERE TableID = ?"), {pledge.key});
        QCOMPARE(DL::saveCredit(d, 1, pledgeRow, 9000000, nullptr).errorText, DL::notHandTypedText());
        // The typed 6,000,000 and the pledge's 1,000,000; the refused 9,000,000 has replaced
        // neither.
        QCOMPARE(DL::balance(d, 1), 7000000);
        // A row number that does not exist is refused and not turned into a new credit, unlike the
        // shop and supporter lists, where an unknown key adds a row.
        QVERIFY(!DL::saveCredit(d, 1, 999, 9000000, nullptr).ok());
    }

    // A completed file refuses every editor's save and the shop's credit, writing nothing.
    void completedFile_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void completedFile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // The file is completed from the start. The ledger row and the sale are therefore added by
        // the test helpers, since the functions under test would refuse them.
        dowryFile(d, int(DowryData::kCompletedState));
        dowrytest::addLedger(d, 1, 1, 5000000, false);
        dowrySale(d, 9, 3000000);
        QCOMPARE(DL::savePledge(d, cashPledge(1000), {}, nullptr).errorText, DowryData::closedText());
        // No credit is asked for here, so it is the file's state and not the balance that refuses
        // the transfer.
        QCOMPARE(DL::saveTransfer(d, transfer(1000, 0), {}, nullptr).errorText, DowryData::closedText());
        QCOMPARE(DL::saveCredit(d, 1, 0, 1000, nullptr).errorText, DowryData::closedText());
        // Row 0 above is a new credit, row 1 the existing one: adding and rewriting are both
        // refused.
        QCOMPARE(DL::saveCredit(d, 1, 1, 1000, nullptr).errorText, DowryData::closedText());
        QVERIFY_THROWS_EXCEPTION(Refusal, SaleDiscounts::add(d, *discountKind(OffDowryCredit), 9, 1000, {}));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM JahiziehAcc")), 5000000);
        // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehHamy")) +
                     count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehHavaleh")) +
                     count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")),
                 0);
    }

    // The shop's credit discount: the debit row and the discount together, never above the
    // balance or the sale's payable amount; removed, both go.
    void saleCredit_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void saleCredit()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const SaleDiscounts::Added added = discountedSale(d);
        QVERIFY(added.change.done);
        // The join goes through the reference the discount keeps to its ledger row, so a result
        // appears only if the two were really linked.
        QSqlQuery off = d.exec(QStringLiteral("SELECT o.Amount, o.OffTypeId, a.Amount, a.BedOrBes, a.Title, a.Cmnt, "
                                              "a.TableName, a.TableID FROM SaleOff o "
                                              "JOIN JahiziehAcc a ON a.JahiziehAccId = o.RefrenceId"));
        QVERIFY(off.next());
        QCOMPARE(off.value(0).toLongLong(), 2000000);
        QCOMPARE(off.value(1).toInt(), 5);
        QCOMPARE(off.value(2).toLongLong(), -2000000);
        QCOMPARE(off.value(3).toInt(), 1);
        QCOMPARE(off.value(4).toString(), QStringLiteral("ثبت تخفیف از اعتبار "));
        // The debit names the sale twice: as text in the comment, and as table name and key in the
        // two columns after it.
        QCOMPARE(off.value(5).toString(), QStringLiteral("9"));
        QCOMPARE(off.value(6).toString(), QStringLiteral("Sale"));
        QCOMPARE(off.value(7).toLongLong(), 9);
        off.finish();
        // 5,000,000 less the 2,000,000 given as discount.
        QCOMPARE(DL::balance(d, 1), 3000000);

        // Above the payable rest (1,000,000) and above the balance: refused, nothing written.
        QVERIFY_THROWS_EXCEPTION(Refusal, SaleDiscounts::add(d, *discountKind(OffDowryCredit), 9, 1000001, {}));
        // A sale large enough that its payable amount does not stand in the way: of the two limits
        // only the balance of 3,000,000 can refuse 3,000,001.
        dowrySale(d, 10, 9000000);
        // Caught by hand because the text matters here: it must be the refusal for the balance,
        // not the one for the sale's payable amount.
        try {
            SaleDiscounts::add(d, *discountKind(OffDowryCredit), 10, 3000001, {});
            QFAIL("taken above the balance");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), DL::aboveBalanceText());
        }
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), 1);

        // Removing the discount takes its debit along. The one ledger row left is the original
        // credit, and the balance is back at 5,000,000.
        QVERIFY(SaleDiscounts::remove(d, added.SaleOffId));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc")), 1);
        QCOMPARE(DL::balance(d, 1), 5000000);
    }

    // Two workstations take the last credit at once, one by a transfer and one by the shop:
    // one wins, the balance never goes below zero.
    void lastCreditAtOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void lastCreditAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowryFile(d);
        dowrytest::addLedger(d, 1, 1, 5000000, false);
        // The sale is larger than the credit, so the discount of 5,000,000 is limited by the
        // balance alone and competes with the transfer for the same money.
        dowrySale(d, 9, 6000000);
        // Repeated because the order in which the two arrive is left to chance; each round must
        // end the same way.
        for (int round = 0; round < 3; ++round) {
            bool won[2] = {false, false};
            const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &own, int i) {
                if (i == 0) {
                    won[0] = DL::saveTransfer(own, transfer(5000000, 5000000), {}, nullptr).ok();
                } else {
                    // Losing is an expected result for the shop, so the refusal is caught here;
                    // what then remains in errors are real failures.
                    try {
                        won[1] = SaleDiscounts::add(own, *discountKind(OffDowryCredit), 9, 5000000, {}).change.done;
                    } catch (const Refusal &) {
                    }
                }
            });
            QVERIFY2(errors.join(QString()).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
            QCOMPARE(int(won[0]) + int(won[1]), 1);
            // The winner has taken the whole 5,000,000, and the loser has taken nothing on top of
            // it.
            QCOMPARE(DL::balance(d, 1), 0);
            // Give the credit back for the next round.
            d.exec(QStringLiteral("DELETE FROM SaleOff"));
            // Only debits are deleted, so the credit row stays and the next round starts from
            // 5,000,000 again.
            d.exec(QStringLiteral("DELETE FROM JahiziehAcc WHERE BedOrBes = 1"));
            d.exec(QStringLiteral("DELETE FROM JahiziehHavaleh"));
        }
    }

    // A pledge edited in the amount, moved to another file, or touching a completed file: its
    // credit row follows it (one row, on the file it names), and no file is left with less
    // credit than it spent.
    void pledgeEdits_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<qint64>("spent");    // taken from file 1 by a transfer before the edit
        QTest::addColumn<qint64>("amount");   // the pledge's new amount (was 10,000,000)
        QTest::addColumn<qint64>("toFile");   // the file the edit names
        QTest::addColumn<int>("completed");   // the file completed before the edit (0: none)
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<qint64>("balance1");
        QTest::addColumn<qint64>("balance2");
        // The expected text serves as the expected result as well: empty means that the edit is
        // stored.
        const QString below = DL::belowSpentText();
        const QString closed = DowryData::closedText();
        for (const QString &engine : TestDatabase::availableEngines()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(engine + QLatin1Char(':') + QLatin1String(name))) << engine;
            };
            // 12,000,000 pledged less 4,000,000 spent leaves 8,000,000.
            row("amount raised") << qint64(4000000) << qint64(12000000) << qint64(1) << 0 << QString()
                                 << qint64(8000000) << qint64(0);
            row("amount lowered to what was spent")
                << qint64(4000000) << qint64(4000000) << qint64(1) << 0 << QString() << qint64(0) << qint64(0);
            // 3,999,999 against 4,000,000 spent would leave -1, so the edit is refused and file 1
            // stays at 10,000,000 - 4,000,000.
            row("amount lowered below what was spent")
                << qint64(4000000) << qint64(3999999) << qint64(1) << 0 << below << qint64(6000000) << qint64(0);
            row("moved to another file") << qint64(0) << qint64(10000000) << qint64(2) << 0 << QString() << qint64(0)
                                         << qint64(10000000);
            // The move and the new amount are one edit: file 1 loses the whole 10,000,000 and file
            // 2 gains 7,000,000.
            row("moved with a new amount")
                << qint64(0) << qint64(7000000) << qint64(2) << 0 << QString() << qint64(0) << qint64(7000000);
            // File 1 would be left at -4,000,000 without the pledge, so it may not leave.
            row("moved from a file that spent it")
                << qint64(4000000) << qint64(10000000) << qint64(2) << 0 << below << qint64(6000000) << qint64(0);
            // In this row and the next the pledge is unspent, so the completed file is the only
            // reason to refuse. It counts on both sides of a move.
            row("moved to a completed file")
                << qint64(0) << qint64(10000000) << qint64(2) << 2 << closed << qint64(10000000) << qint64(0);
            row("moved from a completed file")
                << qint64(0) << qint64(10000000) << qint64(2) << 1 << closed << qint64(10000000) << qint64(0);
        }
    }
    void pledgeEdits()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, spent);
        QFETCH(qint64, amount);
        QFETCH(qint64, toFile);
        QFETCH(int, completed);
        QFETCH(QString, refusal);
        QFETCH(qint64, balance1);
        QFETCH(qint64, balance2);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowryFile(d);
        dowrytest::addFile(d, 2, Fixtures::addFamily(d, 1));
        const SaveOutcome pledge = DL::savePledge(d, cashPledge(10000000), {}, nullptr);
        QVERIFY2(pledge.ok(), qPrintable(pledge.errorText));
        if (spent > 0)
            QVERIFY(DL::saveTransfer(d, transfer(spent, spent), {}, nullptr).ok());
        // Done after the pledge and the transfer have been saved, because a completed file would
        // refuse them.
        if (completed > 0)
            d.exec(QStringLiteral("UPDATE Jahizieh SET JahiziehStateId = ? WHERE JahiziehId = ?"),
                   {int(DowryData::kCompletedState), completed});

        DL::Pledge edited = *DL::readPledge(d, pledge.key);
        edited.JahiziehId = toFile;
        edited.Amount = amount;
        const SaveOutcome out = DL::savePledge(d, edited, {}, nullptr);
        // A successful save has an empty error text, which equals the empty refusal of the rows
        // that are stored.
        QCOMPARE(out.errorText, refusal);
        QCOMPARE(DL::balance(d, 1), balance1);
        QCOMPARE(DL::balance(d, 2), balance2);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc WHERE TableName = 'JahiziehHamy'")), 1);
        // After a refusal the pledge has to be on file 1 still. The pledge and its ledger row are
        // both compared with this number, so one cannot move without the other.
        const qint64 pledgeFile = refusal.isEmpty() ? toFile : 1;
        QCOMPARE(DL::readPledge(d, pledge.key)->JahiziehId, pledgeFile);
        QCOMPARE(count(d,
                       QStringLiteral("SELECT JahiziehId FROM JahiziehAcc WHERE TableName = 'JahiziehHamy' "
                                      "AND TableID = ?"),
                       {pledge.key}),
                 pledgeFile);
    }

    // A credit taken back (a pledge or a typed credit lowered or removed) may not leave the file
    // less than it has spent; down to exactly what was spent it may.
    void creditTakenBack_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("typed"); // the credit: typed by hand, else a pledge
        QTest::addColumn<qint64>("spent");
        QTest::addColumn<qint64>("amount"); // the new amount; -1: removed
        QTest::addColumn<bool>("stored");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // Runs the same four cases for both kinds of credit, since they are changed and
            // removed by different functions but keep the same rule.
            for (const bool typed : {false, true}) {
                const auto row = [&](const char *name) -> QTestData & {
                    return QTest::newRow(qPrintable(engine +
                                                    (typed ? QStringLiteral(":typed ") : QStringLiteral(":pledge ")) +
                                                    QLatin1String(name)))
                           << engine << typed;
                };
                row("lowered to what was spent") << qint64(4000000) << qint64(4000000) << true;
                row("lowered one rial below") << qint64(4000000) << qint64(3999999) << false;
                row("removed after spending") << qint64(4000000) << qint64(-1) << false;
                row("removed with nothing spent") << qint64(0) << qint64(-1) << true;
            }
        }
    }
    void creditTakenBack()
    {
        QFETCH(QString, engine);
        QFETCH(bool, typed);
        QFETCH(qint64, spent);
        QFETCH(qint64, amount);
        QFETCH(bool, stored);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowryFile(d);
        // Either way the file starts with one credit of 5,000,000.
        const SaveOutcome credit =
            typed ? DL::saveCredit(d, 1, 0, 5000000, nullptr) : DL::savePledge(d, cashPledge(5000000), {}, nullptr);
        QVERIFY2(credit.ok(), qPrintable(credit.errorText));
        if (spent > 0)
            QVERIFY(DL::saveTransfer(d, transfer(spent, spent), {}, nullptr).ok());
        // The transfer's row is a debit, so the condition leaves exactly the credit row, whichever
        // way it was written.
        const qint64 accId = count(d, QStringLiteral("SELECT JahiziehAccId FROM JahiziehAcc WHERE BedOrBes = 0"));

        SaveOutcome out;
        if (amount < 0) {
            // A typed credit is removed by its ledger row, a pledge by its own key, which takes
            // the ledger row with it.
            out = typed ? DowryData::removeLedgerRow(d, 1, accId, nullptr)
                        : DowryData::removePledge(d, 1, credit.key, nullptr);
        } else if (typed) {
            out = DL::saveCredit(d, 1, accId, amount, nullptr);
        } else {
            DL::Pledge lowered = *DL::readPledge(d, credit.key);
            lowered.Amount = amount;
            out = DL::savePledge(d, lowered, {}, nullptr);
        }
        QCOMPARE(out.ok(), stored);
        // What is left of the credit: the new amount if stored, 0 if removed, else the old
        // 5,000,000. Lowered to 4,000,000 with as much spent the balance is 0; refused one rial
        // below, it stays at 1,000,000.
        const qint64 kept = stored ? std::max<qint64>(amount, 0) : 5000000;
        QCOMPARE(DL::balance(d, 1), kept - spent);
        if (!stored)
            QCOMPARE(out.errorText, DL::belowSpentText());
        QVERIFY(DL::balance(d, 1) >= 0);
    }

    // Two workstations at once, one holding its transaction while the other comes in: a pledge
    // moved off a file while that file's credit is spent, and a credit lowered while it is
    // spent. Whichever comes first, one is refused and no file goes below zero or counts a
    // pledge twice.
    void takenBackWhileSpent_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("takeBack"); // "move", "lower", "remove"
        QTest::addColumn<bool>("spendFirst");
        for (const QString &engine : TestDatabase::availableEngines())
            for (const char *way : {"move", "lower", "remove"})
                for (const bool first : {false, true})
                    QTest::newRow(
                        qPrintable(engine + QLatin1Char(':') + QLatin1String(way) +
                                   (first ? QStringLiteral(", spent first") : QStringLiteral(", spent after"))))
                        << engine << QString::fromLatin1(way) << first;
    }
    void takenBackWhileSpent()
    {
        QFETCH(QString, engine);
        QFETCH(QString, takeBack);
        QFETCH(bool, spendFirst);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        dowryFile(d);
        dowrytest::addFile(d, 2, Fixtures::addFamily(d, 1));
        const SaveOutcome pledge = DL::savePledge(d, cashPledge(5000000), {}, nullptr);
        QVERIFY2(pledge.ok(), qPrintable(pledge.errorText));

        bool spent = false;
        bool takenBack = false;
        // Takes the whole pledge, so any of the three ways of taking it back conflicts with it.
        const auto spend = [&](db::Database &own) {
            spent = DL::saveTransfer(own, transfer(5000000, 5000000), {}, nullptr).ok();
        };
        // Reads the pledge on its own connection, then moves it to file 2, lowers it to 1,000,000
        // or removes it. Each way leaves file 1 with less than the 5,000,000 that spend() wants.
        const auto giveBack = [&](db::Database &own) {
            DL::Pledge p = *DL::readPledge(own, pledge.key);
            if (takeBack == QLatin1String("move"))
                p.JahiziehId = 2;
            else
                p.Amount = 1000000;
            takenBack = takeBack == QLatin1String("remove") ? DowryData::removePledge(own, 1, pledge.key, nullptr).ok()
                                                            : DL::savePledge(own, p, {}, nullptr).ok();
        };
        // The first function is the one that holds its transaction, the second comes in meanwhile;
        // swapping them covers both orders.
        const QStringList errors =
            spendFirst ? runWhileHeld(tdb.params(), spend, giveBack) : runWhileHeld(tdb.params(), giveBack, spend);
        QVERIFY2(errors.join(QString()).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // Both succeeding would leave file 1 below zero, and both failing would mean that the one
        // who came first lost as well.
        QCOMPARE(int(spent) + int(takenBack), 1);
        QVERIFY(DL::balance(d, 1) >= 0);
        // A pledge moved to file 2 whose credit also stayed on file 1 would add up to 10,000,000.
        // COALESCE is there because a removed pledge leaves no rows, and their sum would be null.
        QVERIFY(count(d, QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM JahiziehAcc "
                                        "WHERE TableName = 'JahiziehHamy'")) <= 5000000);
    }

    // A dowry-credit discount of a completed file stays: its debit is part of the aid the
    // completion booked. Removed at the moment the file is completed, either the removal comes
    // first and the completion books without it, or the removal is refused.
    void saleDebitOfCompletedFile_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("atOnce");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": completed before"))) << engine << false;
            QTest::newRow(qPrintable(engine + QStringLiteral(": completed meanwhile"))) << engine << true;
        }
    }
    void saleDebitOfCompletedFile()
    {
        QFETCH(QString, engine);
        QFETCH(bool, atOnce);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const SaleDiscounts::Added added = discountedSale(d);
        QVERIFY(added.change.done);
        bool completed = false;
        const auto complete = [&](db::Database &own) { completed = DowryData::complete(own, 1, 0, nullptr).ok(); };
        // Stays empty if the removal goes through, so the comparison with the refusal text below
        // would fail then.
        QString refused;
        const auto remove = [&](db::Database &own) {
            try {
                SaleDiscounts::remove(own, added.SaleOffId);
            } catch (const Refusal &r) {
                refused = r.text();
            }
        };
        if (atOnce) {
            // The completion comes first and is still holding its transaction when the removal
            // arrives, so the expected result is the same as in the plain sequence below.
            const QStringList errors = runWhileHeld(tdb.params(), complete, remove);
            QVERIFY2(errors.join(QString()).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        } else {
            complete(d);
            remove(d);
        }
        QVERIFY(completed);
        QCOMPARE(refused, QStringLiteral("چهیزیه در وضعیت تکمیل شده است و قابل ویرایش نیست"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), 1);
        // The discount's debit is still on the account: 5,000,000 - 2,000,000.
        QCOMPARE(DL::balance(d, 1), 3000000);
        // The aid booked is what the file's debits still say.
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM DirectPayment WHERE KhadamatTypeId = 131")),
                 -count(d, QStringLiteral("SELECT SUM(Amount) FROM JahiziehAcc WHERE BedOrBes = 1")));
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The moc file follows because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestDowryLedger)
#include "tst_dowryledger.moc"
