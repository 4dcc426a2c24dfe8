// The goods catalogue, shop groups, picker and ration packages as data, on both engines: what is
// stored, what is refused, and the audit rows written with each change in its transaction.
#include "GoodsTestData.h"
#include "foundation/core/lib/TLibData.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/PackageData.h"
#include "goods/data/ShopGoodsData.h"
#include "platform/db/Transaction.h"
#include "testsupport/AtOnce.h"
#include "testsupport/TestDatabase.h"

#include <QTest>

using namespace foundation;

using namespace goodstest;
namespace Catalogue = goods::CatalogueData;
namespace Shop = goods::ShopGoodsData;
namespace Package = goods::PackageData;

namespace {

qint64 logRows(db::Database &d)
{
    return count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
}

QString lastWork(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT Work FROM Log ORDER BY LogId DESC")).toString();
}

QString lastComment(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT Cmnt FROM Log ORDER BY LogId DESC")).toString();
}

void engineTimesCases(const QStringList &cases)
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("name");
    for (const QString &engine : TestDatabase::availableEngines())
        for (const QString &c : cases)
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + c)) << engine << c;
}

} // namespace

class TestGoodsData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TLib::setErrorDisplayHook([](const QString &) {});
    }
    void init() { loginTestUser(); }

    void groupSaveEditDelete_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void groupSaveEditDelete()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        QCOMPARE(Catalogue::nextGroupCode(), 3);

        SaveOutcome s = Catalogue::insertGroup(7, QStringLiteral("لبنیات"), nullptr, QStringLiteral("aSave"));
        QVERIFY2(s.ok(), qPrintable(s.errorText));
        QCOMPARE(s.key, 7); // stored as typed, not as maximum plus one
        QCOMPARE(d.scalar(QStringLiteral("SELECT Active FROM KalaGroup WHERE KalaGroup_Code = 7")).toInt(), 1);
        QVERIFY(!d.scalar(QStringLiteral("SELECT CreateInfo FROM KalaGroup WHERE KalaGroup_Code = 7"))
                     .toString()
                     .isEmpty());
        QCOMPARE(lastWork(d), QStringLiteral("ثبت گروه کالا7"));
        QCOMPARE(lastComment(d), QStringLiteral("لبنیات"));

        // A code used already: refused with the Persian text, nothing written, no audit row.
        const qint64 logs = logRows(d);
        s = Catalogue::insertGroup(1, QStringLiteral("دیگر"), nullptr, QStringLiteral("aSave"));
        QCOMPARE(s.errorText, goods::duplicateCodeText());
        QCOMPARE(d.scalar(QStringLiteral("SELECT KalaGroupName FROM KalaGroup WHERE KalaGroup_Code = 1")).toString(),
                 QStringLiteral("خوراکی"));
        QCOMPARE(logRows(d), logs);

        s = Catalogue::updateGroup(7, QStringLiteral("لبنیات تازه"), QStringLiteral("لبنیات"), nullptr,
                                   QStringLiteral("aSave"));
        QVERIFY2(s.ok(), qPrintable(s.errorText));
        QCOMPARE(lastWork(d), QStringLiteral("ویرایش گروه کالا7"));
        QCOMPARE(lastComment(d), QStringLiteral("مقدار قبلی : لبنیات"));
        QVERIFY(
            !d.scalar(QStringLiteral("SELECT EditInfo FROM KalaGroup WHERE KalaGroup_Code = 7")).toString().isEmpty());

        s = Catalogue::deleteGroup(7, QStringLiteral("لبنیات تازه"), nullptr, QStringLiteral("aDelete"));
        QVERIFY2(s.ok(), qPrintable(s.errorText));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM KalaGroup WHERE KalaGroup_Code = 7")), 0);
        QCOMPARE(lastWork(d), QStringLiteral("حذف گروه کالا لبنیات تازه"));

        // A row deleted meanwhile is no change stored.
        s = Catalogue::updateGroup(7, QStringLiteral("x"), QString(), nullptr, QStringLiteral("aSave"));
        QVERIFY(!s.ok());
        QCOMPARE(lastWork(d), QStringLiteral("حذف گروه کالا لبنیات تازه"));
    }

    void goodSaveAndEdit_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void goodSaveAndEdit()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        QCOMPARE(Catalogue::nextGoodCode(), 22);
        const qint64 logs = logRows(d);

        Catalogue::Good g{30, QStringLiteral("چای O'Neil 50%"), 1, QString(), Q_INT64_C(12500000000)};
        SaveOutcome s = Catalogue::insertGood(g, nullptr);
        QVERIFY2(s.ok(), qPrintable(s.errorText));
        std::optional<Catalogue::Good> back = Catalogue::good(30);
        QVERIFY(back);
        QCOMPARE(back->name, g.name);
        QCOMPARE(back->price.value_or(-1), Q_INT64_C(12500000000));
        QVERIFY(d.scalar(QStringLiteral("SELECT Details FROM Kala WHERE Kala_Code = 30")).isNull());
        QVERIFY(d.scalar(QStringLiteral("SELECT Active FROM Kala WHERE Kala_Code = 30")).isNull());

        s = Catalogue::insertGood(Catalogue::Good{11, QStringLiteral("تکراری"), 1, {}, {}}, nullptr);
        QCOMPARE(s.errorText, goods::duplicateCodeText());
        QCOMPARE(Catalogue::good(11)->name, QStringLiteral("برنج"));

        s = Catalogue::updateGood(Catalogue::Good{30, QStringLiteral("چای"), 2, QStringLiteral("جعبه"), std::nullopt},
                                  nullptr);
        QVERIFY2(s.ok(), qPrintable(s.errorText));
        back = Catalogue::good(30);
        QCOMPARE(back->group.value_or(-1), 2);
        QCOMPARE(back->details, QStringLiteral("جعبه"));
        QVERIFY(!back->price);
        // Goods saves write no audit row.
        QCOMPARE(logRows(d), logs);

        s = Catalogue::setLedger(30, 1, 20, 300, nullptr);
        QVERIFY2(s.ok(), qPrintable(s.errorText));
        const QList<QVariantMap> rows = listRows(d, Catalogue::goodsOfGroup(2));
        QCOMPARE(column(rows, QStringLiteral("Kala_Code")), (QVariantList{21, 30}));
        QCOMPARE(rows.at(0).value(QStringLiteral("hesab")).toString(), QString());
        QCOMPARE(rows.at(1).value(QStringLiteral("hesab")).toString(), QStringLiteral("1-20-300"));
        QCOMPARE(rows.at(1).value(QStringLiteral("activetext")).toString(), QString());
    }

    void deleteRefusals_data()
    {
        engineTimesCases({QStringLiteral("group with goods"), QStringLiteral("group of a shop"),
                          QStringLiteral("unused group"), QStringLiteral("good in a package"),
                          QStringLiteral("good in a direct payment"), QStringLiteral("good in a remittance"),
                          QStringLiteral("good in an order"), QStringLiteral("unused good")});
    }
    void deleteRefusals()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName) VALUES (5, 'خالی')"));
        d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code) VALUES (99, 'بی مصرف', 2)"));
        const bool isGroup = name.contains(QLatin1String("group"));
        qint64 code = isGroup ? 1 : 11;
        if (name == QLatin1String("group of a shop")) {
            code = 5;
            d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (3, 5)"));
        } else if (name == QLatin1String("unused group")) {
            code = 5;
        } else if (name == QLatin1String("unused good")) {
            code = 99;
        } else if (name == QLatin1String("good in a package")) {
            d.exec(QStringLiteral("INSERT INTO KalaListGroup (KalaListGroupId, Text) VALUES (1, 'بسته')"));
            d.exec(QStringLiteral("INSERT INTO KalaList (KalaListId, KalaId, KalaListGroupId) VALUES (1, 11, 1)"));
        } else if (name == QLatin1String("good in a direct payment")) {
            d.exec(QStringLiteral("INSERT INTO DirectPayment (Kala_Code, KalaCount, Amount) VALUES (11, 2, 10)"));
        } else if (name == QLatin1String("good in a remittance")) {
            d.exec(QStringLiteral("INSERT INTO Havaleh (Kala_Code, KalaCount, Amount) VALUES (11, 1, 10)"));
        } else if (name == QLatin1String("good in an order")) {
            d.exec(QStringLiteral("INSERT INTO Orders (OrderId, OrderTitle, Kala_Code) VALUES (1, 'سبد', 11)"));
        }
        const bool allowed = name.startsWith(QLatin1String("unused"));
        const qint64 logs = logRows(d);
        const SaveOutcome s =
            isGroup ? Catalogue::deleteGroup(code, QStringLiteral("نام"), nullptr, QStringLiteral("aDelete"))
                    : Catalogue::deleteGood(code, QStringLiteral("نام"), nullptr, QStringLiteral("aDelete"));
        const QString table = isGroup ? QStringLiteral("KalaGroup") : QStringLiteral("Kala");
        const qint64 left = count(d,
                                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1%2 = ?")
                                      .arg(table, isGroup ? QStringLiteral("_Code") : QStringLiteral("_Code")),
                                  {code});
        if (allowed) {
            QVERIFY2(s.ok(), qPrintable(s.errorText));
            QCOMPARE(left, 0);
            QCOMPARE(logRows(d), logs + 1);
            QCOMPARE(lastWork(d), (isGroup ? QStringLiteral("حذف گروه کالا ") : QStringLiteral("حذف کالا ")) +
                                      QStringLiteral("نام"));
        } else {
            QCOMPARE(s.errorText, goods::cannotDeleteText());
            QCOMPARE(left, 1);
            QCOMPARE(logRows(d), logs); // a refused delete leaves no audit row
        }
    }

    void shopGroups_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void shopGroups()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        QVERIFY(Shop::addShopGroup(1, 1, nullptr).ok());
        QCOMPARE(Shop::addShopGroup(1, 1, nullptr).errorText, Shop::alreadyChosenText());
        // One group may be sold by several shops.
        QVERIFY(Shop::addShopGroup(3, 1, nullptr).ok());
        QVERIFY(Shop::addShopGroup(1, 2, nullptr).ok());
        QCOMPARE(column(listRows(d, Shop::shopGroups(1)), QStringLiteral("KalaGroupName")),
                 (QVariantList{QStringLiteral("خوراکی"), QStringLiteral("پوشاک")}));
        QCOMPARE(listRows(d, Shop::shopGroups(3)).size(), 1);
        QVERIFY(Shop::removeShopGroup(1, 1, nullptr).ok());
        QCOMPARE(column(listRows(d, Shop::shopGroups(1)), QStringLiteral("KalaGroup_Code")), (QVariantList{2}));
        QCOMPARE(listRows(d, Shop::shopGroups(3)).size(), 1);

        const QList<QVariantMap> goodsRows = listRows(d, Shop::shopGoods(1));
        QCOMPARE(column(goodsRows, QStringLiteral("Number")).first().toDouble(), -2.0);
        QCOMPARE(goodsRows.first().value(QStringLiteral("kalagroupname")).toString(), QStringLiteral("خوراکی"));
    }

    void shopGroupFromTwoWorkstationsAtOnce_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void shopGroupFromTwoWorkstationsAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        const QStringList errors = runAtOnce(tdb.params(), 2, [](db::Database &own, int) {
            db::Transaction tx(own);
            Shop::insertShopGroup(own, 2, 1);
            tx.commit();
        });
        QCOMPARE(errors.count(QString()), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM ShopKalaGroup WHERE ShopId = 2")), 1);
    }

    void picker_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantList>("codes");
        const QList<std::pair<QString, QVariantList>> cases = {
            {QStringLiteral("ن"), {11, 12, 32, 33, 31}},
            {QStringLiteral("x'Ne"), {31}},
            {QStringLiteral("50%"), {32}},
            {QStringLiteral("a_b"), {33}},
            {QStringLiteral("روغن"), {12}},
            {QStringLiteral("روغن زیتون"), {}},
            {QStringLiteral("%"), {32}},
        };
        for (const QString &engine : TestDatabase::availableEngines())
            for (const auto &[typed, codes] : cases)
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + typed)) << engine << typed << codes;
    }
    void picker()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(QVariantList, codes);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName) VALUES (3, 'نان')"));
        d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code) VALUES "
                              "(31, 'نان x''Neil', 3), (32, 'نان 50% سبوس', 3), (33, 'نان a_b', 3), (34, 'axb', 3)"));
        const QList<QVariantMap> rows =
            listRows(d, Catalogue::search(typed), QStringLiteral("KalaGroup_Code, SortKey"));
        QCOMPARE(column(rows, QStringLiteral("Kala_Code")), codes);
    }

    void pickerBeforeTyping_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void pickerBeforeTyping()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        QVERIFY(listRows(d, Catalogue::search(std::nullopt)).isEmpty());
        QCOMPARE(listRows(d, Catalogue::search(QString())).size(), 3);
    }

    void packages_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void packages()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        const qint64 logs = logRows(d);
        SaveOutcome p = Package::insertPackage(QStringLiteral("سبد ماهانه"), nullptr);
        QVERIFY2(p.ok(), qPrintable(p.errorText));
        QCOMPARE(p.key, 1);
        // One good twice, and a count left empty.
        QVERIFY(Package::saveLine({0, p.key, 1, 11, 3}, nullptr).ok());
        const SaveOutcome second = Package::saveLine({0, p.key, 1, 11, std::nullopt}, nullptr);
        QVERIFY2(second.ok(), qPrintable(second.errorText));
        QCOMPARE(second.key, 2);
        QVERIFY(d.scalar(QStringLiteral("SELECT Number FROM KalaList WHERE KalaListId = 2")).isNull());
        QVERIFY(!Package::line(2)->count);
        QVERIFY(Package::saveLine({2, p.key, 1, 12, 4}, nullptr).ok());
        QCOMPARE(Package::line(2)->good.value_or(-1), 12);
        QCOMPARE(Package::line(2)->group.value_or(-1), 1); // read from the good
        QCOMPARE(Package::line(2)->count.value_or(-1), 4);
        const QList<QVariantMap> lines = listRows(d, Package::lines(p.key));
        QCOMPARE(column(lines, QStringLiteral("Text")), (QVariantList{QStringLiteral("برنج"), QStringLiteral("روغن")}));
        QCOMPARE(column(lines, QStringLiteral("KalaGroupName")),
                 (QVariantList{QStringLiteral("خوراکی"), QStringLiteral("خوراکی")}));

        // The package goes with its lines; the next package, taking the same key, starts empty.
        QVERIFY(Package::deletePackage(p.key, nullptr).ok());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM KalaList")), 0);
        p = Package::insertPackage(QStringLiteral("سبد دیگر"), nullptr);
        QCOMPARE(p.key, 1);
        QVERIFY(listRows(d, Package::lines(p.key)).isEmpty());
        QVERIFY(Package::deleteLine(99, nullptr).ok());
        QCOMPARE(logRows(d), logs); // packages write no audit rows

        // The rations shop's groups.
        QVERIFY(Package::rationGroups().isEmpty());
        QVERIFY(Shop::addShopGroup(2, 2, nullptr).ok());
        QCOMPARE(Package::rationGroups().size(), 1);
        QCOMPARE(Package::rationGroups().first().text, QStringLiteral("پوشاک"));
    }
};

QTEST_MAIN(TestGoodsData)
#include "tst_goodsdata.moc"
