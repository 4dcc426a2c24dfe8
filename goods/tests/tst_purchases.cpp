// Purchase invoices on each engine: lines added, re-priced and removed with the total following
// in the same transaction, a purchase no longer a draft left alone, a dropped draft gone with its
// lines, accepting and voiding with their stock movements, and two workstations accepting one
// purchase moving the stock once. After each test every stock equals its recount.

#include "goods/data/GoodsWrite.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/PurchaseData.h"
#include "goods/data/ShopLib.h"
#include "goods/tests/ShopTestData.h"
#include "platform/db/Database.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using namespace goods;

namespace {

const QString kStamp = QStringLiteral("مدیر | admin");

// Goods 11 (stock 10) and 12 (stock 20) in group 1 of shop 1; 13 in group 2 of no shop.
void addGoods(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1), "
                          "(2, 'پوشاک', 1)"));
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
    shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1000, 10.0);
    shoptest::addGood(d, 12, 1, QStringLiteral("روغن"), 2000, 20.0);
    shoptest::addGood(d, 13, 2, QStringLiteral("پیراهن"), 5000, 0.0);
    shoptest::addPurchase(d, 900, BuyFinal, {{11, 10, 1}, {12, 20, 1}}); // the stock's origin
}

qint64 newDraft(db::Database &d)
{
    return PurchaseData::createDraft(d, PurchaseDraft{1, QStringLiteral("1403/05/01"), 1403, -1, kStamp});
}

qint64 total(db::Database &d, qint64 buyNo)
{
    return d.scalar(QStringLiteral("SELECT SumFaktor FROM Buy WHERE BuyNo = ?"), {buyNo}).toLongLong();
}

void verifyRecount(db::Database &d)
{
    const QStringList off = shoptest::offRecount(d);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral(", "))));
}

} // namespace

class TestPurchases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loginTestUser(); }

    void draftIsNumberedAndCommented_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void draftIsNumberedAndCommented()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        shoptest::addPurchase(d, 41, BuyFinal, {});
        const qint64 no = newDraft(d);
        QCOMPARE(no, qint64(42));
        const auto head = PurchaseData::read(d, no);
        QVERIFY(head);
        QCOMPARE(head->BuyStateId, int(BuyDraft));
        QCOMPARE(head->SumFaktor, qint64(0));
        QCOMPARE(head->Cmnt, QStringLiteral("فاکتور شماره 42 خرید فروشگاه "));
        QCOMPARE(head->BuyDate, QStringLiteral("1403/05/01"));
    }

    // A good added again is one line with the counts summed, all of it at the price typed last;
    // a removed line takes its money out of the total at once.
    void linesKeepTheTotal_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void linesKeepTheTotal()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 no = newDraft(d);
        PurchaseData::addLine(d, no, 11, 4, 900, QStringLiteral("خرید اول"));
        PurchaseData::addLine(d, no, 12, 2, 1500, QStringLiteral("خرید اول"));
        PurchaseData::addLine(d, no, 11, 6, 950, QStringLiteral("خرید اول"));
        const QList<QVariantList> lines = PurchaseData::lines(d, no);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], (QVariantList{1, 11, QStringLiteral("برنج"), 10.0, 950, 9500}));
        QCOMPARE(lines[1][0].toInt(), 2);
        QCOMPARE(total(d, no), qint64(9500 + 3000));
        QCOMPARE(PurchaseData::read(d, no)->Cmnt, QStringLiteral("خرید اول"));

        QVERIFY(PurchaseData::removeLine(d, no, 11));
        QCOMPARE(total(d, no), qint64(3000)); // stored without a save
        PurchaseData::saveHeader(d, no, QStringLiteral("خرید دوم"));
        QCOMPARE(total(d, no), qint64(3000));
        QCOMPARE(PurchaseData::read(d, no)->Cmnt, QStringLiteral("خرید دوم"));
        verifyRecount(d);
    }

    // Lines and header change only on a draft: a purchase accepted meanwhile keeps the lines its
    // stock moved by, and is not dropped.
    void onlyDraftsChange_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void onlyDraftsChange()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 no = newDraft(d);
        PurchaseData::addLine(d, no, 11, 4, 900, {});
        QVERIFY(InvoiceStates::acceptPurchase(d, no, kStamp).done);
        const auto refused = [&](const std::function<void()> &write) {
            try {
                write();
            } catch (const Refusal &r) {
                return r.text() == PurchaseData::onlyDraftsText();
            }
            return false;
        };
        QVERIFY(refused([&] { PurchaseData::addLine(d, no, 12, 1, 10, {}); }));
        QVERIFY(refused([&] { PurchaseData::removeLine(d, no, 11); }));
        QVERIFY(refused([&] { PurchaseData::saveHeader(d, no, QStringLiteral("x")); }));
        QVERIFY(!PurchaseData::dropDraft(d, no));
        QCOMPARE(PurchaseData::lines(d, no).size(), 1);
        QCOMPARE(total(d, no), qint64(3600));
        QCOMPARE(shoptest::stock(d, 11), 14.0);
        verifyRecount(d);
    }

    void dropDeletesDraftAndLines_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void dropDeletesDraftAndLines()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 no = newDraft(d);
        PurchaseData::addLine(d, no, 11, 4, 900, {});
        PurchaseData::addLine(d, no, 12, 1, 900, {});
        QVERIFY(PurchaseData::dropDraft(d, no));
        QVERIFY(!PurchaseData::read(d, no));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM BuyDetails WHERE BuyNo = ?"), {no}).toInt(), 0);
        QCOMPARE(newDraft(d), no); // the number is free again
        verifyRecount(d);
    }

    // Accept raises both stocks and sets both last prices; void of a draft moves nothing; void of
    // a final purchase takes its goods out again, below zero when they were sold meanwhile, and
    // keeps the last prices; every void zeroes the total and keeps the lines.
    void acceptAndVoid_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("sold");
        QTest::addColumn<double>("stockAfterVoid");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": void draft"))) << engine << false << 0.0 << 10.0;
            QTest::newRow(qPrintable(engine + QStringLiteral(": void final"))) << engine << true << 0.0 << 10.0;
            QTest::newRow(qPrintable(engine + QStringLiteral(": void final sold"))) << engine << true << 15.0 << -5.0;
        }
    }
    void acceptAndVoid()
    {
        QFETCH(QString, engine);
        QFETCH(bool, accepted);
        QFETCH(double, sold);
        QFETCH(double, stockAfterVoid);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 no = newDraft(d);
        PurchaseData::addLine(d, no, 11, 10, 700, {});
        PurchaseData::addLine(d, no, 12, 3, 1800, {});
        if (accepted) {
            QVERIFY(InvoiceStates::acceptPurchase(d, no, kStamp).done);
            QCOMPARE(shoptest::stock(d, 11), 20.0);
            QCOMPARE(shoptest::stock(d, 12), 23.0);
            QCOMPARE(d.scalar(QStringLiteral("SELECT LastSalePrice FROM Kala WHERE Kala_Code = 11")).toLongLong(),
                     qint64(700));
            QCOMPARE(d.scalar(QStringLiteral("SELECT LastSalePrice FROM Kala WHERE Kala_Code = 12")).toLongLong(),
                     qint64(1800));
        }
        if (sold > 0) {
            shoptest::addSale(d, 1, Fixtures::addFamily(d, 1), SaleDraft, {{11, sold, 1000}});
            QVERIFY(InvoiceStates::acceptSale(d, 1, kStamp).done);
        }
        QVERIFY(InvoiceStates::voidPurchase(d, no, accepted ? BuyFinal : BuyDraft, kStamp).done);
        QCOMPARE(shoptest::stock(d, 11), stockAfterVoid);
        QCOMPARE(shoptest::stock(d, 12), 20.0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT LastSalePrice FROM Kala WHERE Kala_Code = 11")).toLongLong(),
                 accepted ? qint64(700) : qint64(0));
        QCOMPARE(total(d, no), qint64(0));
        QCOMPARE(PurchaseData::lines(d, no).size(), 2);
        verifyRecount(d);
    }

    void twoWorkstationsAcceptOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void twoWorkstationsAcceptOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 no = newDraft(d);
        PurchaseData::addLine(d, no, 11, 5, 700, {});
        PurchaseData::addLine(d, no, 12, 2, 700, {});
        StateChange outs[2];
        const QStringList errors = runAtOnce(tdb.params(), 2, [&](db::Database &own, int i) {
            outs[i] = InvoiceStates::acceptPurchase(own, no, kStamp);
        });
        QCOMPARE(errors, QStringList(2));
        QCOMPARE(int(outs[0].done) + int(outs[1].done), 1);
        QCOMPARE((outs[0].done ? outs[1] : outs[0]).state, int(BuyFinal));
        QCOMPARE(shoptest::stock(d, 11), 15.0);
        QCOMPARE(shoptest::stock(d, 12), 22.0);
        verifyRecount(d);
    }

    void shopGoodsOfItsGroups_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void shopGoodsOfItsGroups()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const QList<QVariantList> goods = PurchaseData::shopGoods(d, 1);
        QCOMPARE(goods.size(), 2);
        QCOMPARE(goods[0], (QVariantList{11, QStringLiteral("برنج"), QStringLiteral("خوراکی")}));
    }
};

QTEST_MAIN(TestPurchases)
#include "tst_purchases.moc"
