// The one-step sale screens driven as a user would, on both engines: the dialog closing at once
// unless it is given a new case file's sale, the count held to the stock, a package sold by its
// numbers, the draft dropped or kept by the return question; the group screen's goods fixed,
// persons registered (unknown numbers and a cancelled person picker add none), written once each
// with a refusal stopping at the case file without a main person, and No to the final question
// changing nothing. After each test every stock equals its recount.

#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/GoodsScreens.h"
#include "goods/data/FastSaleData.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/ShopLib.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/onestep/FastGoodsPanel.h"
#include "goods/onestep/ShopOutFastForm.h"
#include "goods/onestep/ShopOutFastGroupForm.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ScreenTestKit.h"
#include "goods/tests/ShopTestData.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/MemoryTableModel.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace goods;
using goodstest::count;
using goodstest::grab;

namespace {

const QString kPerson = QStringLiteral("0012345679");

// Rice 11 (price 1000) and oil 12 (price 2000) in group 1 of shop 1, 5 and 100 bought; package
// 1 holds 2 rice and 1 oil.
void addGoods(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
    shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1000, 5.0);
    shoptest::addGood(d, 12, 1, QStringLiteral("روغن"), 2000, 100.0);
    shoptest::addPurchase(d, 1, BuyFinal, {{11, 5, 900}, {12, 100, 1800}});
    d.exec(QStringLiteral("INSERT INTO KalaListGroup (KalaListGroupId, Text) VALUES (1, 'بسته ارزاق')"));
    d.exec(QStringLiteral("INSERT INTO KalaList (KalaListId, KalaListGroupId, KalaId, Number) VALUES "
                          "(1, 1, 11, 2), (2, 1, 12, 1)"));
    d.exec(QStringLiteral("INSERT INTO OtherPerson (NationalCode, Name, Family) VALUES (?, 'مریم', 'رضایی')"),
           {kPerson});
}

void verifyRecount(db::Database &d)
{
    const QStringList off = shoptest::offRecount(d);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral(", "))));
}

void chooseGood(FastGoodsPanel *panel, qint64 code)
{
    panel->groupBox()->setCurrentIndex(panel->groupBox()->findData(1));
    panel->groupChanged();
    panel->goodsBox()->setCurrentIndex(panel->goodsBox()->findData(code));
    panel->goodsChosen();
}

void choosePackage(FastGoodsPanel *panel)
{
    panel->packageBox()->setChecked(true);
    panel->goodsBox()->setCurrentIndex(panel->goodsBox()->findData(1));
    panel->goodsChosen();
}

void typeCount(FastGoodsPanel *panel, const QString &text)
{
    panel->countEdit()->clear();
    QTest::keyClicks(panel->countEdit(), text);
}

} // namespace

class TestShopOutFast : public QObject
{
    Q_OBJECT
    QStringList m_messages;
    QList<bool> m_answers;

private Q_SLOTS:
    void initTestCase() {}
    void init()
    {
        loginTestUser(-1); // the first user, who exists in the test databases
        organisation().GeneralFolderId = 0;
        m_messages.clear();
        m_answers.clear();
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return m_answers.isEmpty() ? true : m_answers.takeFirst();
        });
        registerGoodsScreens();
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setHost(nullptr, nullptr);
        FormRegistry::remove(casefiles::screens::OtherPersonSelect.name());
        registerGoodsScreens();
    }

    // The dialog closes at once without a case file, with a sale already given, or not new; it
    // writes nothing then.
    void closesAtOnce_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<qint64>("saleNo");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("opens");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto add = [&](const char *name, bool folder, qint64 saleNo, bool isNew, bool opens) {
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(name)))
                    << engine << folder << saleNo << isNew << opens;
            };
            add("new sale of a case file", true, 0, true, true);
            add("no case file", false, 0, true, false);
            add("a sale given", true, 7, true, false);
            add("not new", true, 0, false, false);
        }
    }
    void closesAtOnce()
    {
        QFETCH(QString, engine);
        QFETCH(bool, folder);
        QFETCH(qint64, saleNo);
        QFETCH(bool, isNew);
        QFETCH(bool, opens);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 f = folder ? Fixtures::addFamily(d, 1) : 0;
        TShopOutFastForm form(ShopOutFastInput{f, 1, saleNo, {}, 0, isNew});
        form.show();
        QTest::qWait(20);
        QCOMPARE(form.isVisible(), opens);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale")), qint64(opens ? 1 : 0));
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        if (opens) {
            QCOMPARE(count(d, QStringLiteral("SELECT SaleStateId FROM Sale")), qint64(SaleDraft));
            QVERIFY(!form.nameLabel()->text().trimmed().isEmpty());
        }
    }

    // A count equal to the stock is taken, one above it is reset to "0" with its warning; the
    // payment is held to the total and the charity's share follows. Saving settles the sale.
    void countHeldToStock_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void countHeldToStock()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        TShopOutFastForm form(ShopOutFastInput{folder, 1, 0, {}, 0, true});
        FastGoodsPanel *p = form.panel();
        chooseGood(p, 11);
        QCOMPARE(p->stockLabel()->text(), QStringLiteral("5"));
        QCOMPARE(p->unitPriceEdit()->text(), QStringLiteral("1,000"));
        typeCount(p, QStringLiteral("6"));
        QCOMPARE(m_messages, QStringList{QStringLiteral("تعداد وارد شده بیشتر از موجودی است")});
        QCOMPARE(p->countEdit()->text(), QStringLiteral("0"));
        typeCount(p, QStringLiteral("5"));
        QCOMPARE(p->totalEdit()->text(), QStringLiteral("5,000"));
        QCOMPARE(p->shareEdit()->text(), QStringLiteral("5,000"));
        p->payEdit()->clear();
        QTest::keyClicks(p->payEdit(), QStringLiteral("9000"));
        QCOMPARE(m_messages.last(), QStringLiteral("مبلغ وارد شده بیشتراز مجموع فاکتور است"));
        QCOMPARE(p->payEdit()->text(), QStringLiteral("5,000"));
        QCOMPARE(p->shareEdit()->text(), QStringLiteral("0"));
        p->payEdit()->clear();
        QTest::keyClicks(p->payEdit(), QStringLiteral("2000"));
        QCOMPARE(p->shareEdit()->text(), QStringLiteral("3,000"));
        form.aSaveExecute();
        const qint64 no = form.saleNo();
        QCOMPARE(shoptest::saleState(d, no), int(SalePaid));
        QCOMPARE(count(d, QStringLiteral("SELECT PayFaktor FROM Sale WHERE SaleNo = ?"), {no}), qint64(2000));
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM SaleOff WHERE SaleNo = ?"), {no}), qint64(3000));
        QCOMPARE(shoptest::stock(d, 11), 0.0);
        verifyRecount(d);
    }

    // In package mode the group list is emptied and off, the price is the package's, there is no
    // stock check, and the save writes each good by its number in the package.
    void packageSale_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void packageSale()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        TShopOutFastForm form(ShopOutFastInput{folder, 1, 0, {}, 0, true});
        FastGoodsPanel *p = form.panel();
        chooseGood(p, 12);
        choosePackage(p);
        QVERIFY(!p->groupBox()->isEnabled());
        QCOMPARE(p->groupBox()->currentIndex(), -1);
        QCOMPARE(p->unitPriceEdit()->text(), QStringLiteral("4,000"));
        typeCount(p, QStringLiteral("3"));
        QVERIFY(m_messages.isEmpty()); // 6 rice with 5 in stock: no stock check for packages
        QCOMPARE(p->totalEdit()->text(), QStringLiteral("12,000"));
        grab(&form, QStringLiteral("onestep-package.png"));
        form.aSaveExecute();
        const qint64 no = form.saleNo();
        QCOMPARE(count(d, QStringLiteral("SELECT Number FROM SaleDetails WHERE SaleNo = ? AND Kala_Code = 11"), {no}),
                 qint64(6));
        QCOMPARE(count(d, QStringLiteral("SELECT Number FROM SaleDetails WHERE SaleNo = ? AND Kala_Code = 12"), {no}),
                 qint64(3));
        QCOMPARE(count(d, QStringLiteral("SELECT SumFaktor FROM Sale WHERE SaleNo = ?"), {no}), qint64(12000));
        QCOMPARE(shoptest::stock(d, 11), -1.0);
        QCOMPARE(shoptest::stock(d, 12), 97.0);
        verifyRecount(d);
    }

    // "بازگشت": Yes deletes the draft and its lines (the number is given again), No keeps it.
    void dropDraft_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("yes");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": yes"))) << engine << true;
            QTest::newRow(qPrintable(engine + QStringLiteral(": no"))) << engine << false;
        }
    }
    void dropDraft()
    {
        QFETCH(QString, engine);
        QFETCH(bool, yes);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        TShopOutFastForm form(ShopOutFastInput{folder, 1, 0, {}, 0, true});
        form.show();
        const qint64 no = form.saleNo();
        m_answers = {yes};
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(form.isVisible(), !yes);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE SaleNo = ?"), {no}), qint64(yes ? 0 : 1));
        if (yes) {
            TShopOutFastForm again(ShopOutFastInput{folder, 1, 0, {}, 0, true});
            QCOMPARE(again.saleNo(), no);
        }
        verifyRecount(d);
    }

    // Registering: an empty number only resets the name, an unknown one adds nothing, the general
    // case file asks for the person (cancelled: nothing; chosen: the person's name and code), the
    // same household twice is two rows. "حذف" takes the selected row off without a question.
    void groupRegister_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void groupRegister()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        const qint64 general = Fixtures::addFamily(d, 1);
        organisation().GeneralFolderId = general;
        std::optional<casefiles::OtherPersonSelectResult> pick;
        FormRegistry::add(casefiles::screens::OtherPersonSelect,
                          [&](const casefiles::OtherPersonSelectInput &, QWidget *parent) -> QWidget * {
                              struct Picker : QDialog, FormResult<casefiles::OtherPersonSelectResult>
                              {
                                  std::optional<casefiles::OtherPersonSelectResult> r;
                                  std::optional<casefiles::OtherPersonSelectResult> formResult() const override
                                  {
                                      return r;
                                  }
                              };
                              auto *dialog = new Picker;
                              dialog->setParent(parent, Qt::Dialog);
                              dialog->r = pick;
                              QTimer::singleShot(0, dialog, &QDialog::accept);
                              return dialog;
                          });
        TShopOutFastGroupForm form(ShopOutFastGroupInput{1});
        QVERIFY(!form.personsPanel()->isEnabled());
        QVERIFY(!form.finalAction()->isEnabled());
        form.aStepOneExecute();
        QCOMPARE(m_messages, QStringList{FastSaleData::incompleteText()});
        chooseGood(form.panel(), 12);
        typeCount(form.panel(), QStringLiteral("2"));
        form.aStepOneExecute();
        QVERIFY(form.personsPanel()->isEnabled());
        QVERIFY(form.finalAction()->isEnabled());
        const auto registerNumber = [&](const QString &number) {
            form.numberEdit()->clear();
            QTest::keyClicks(form.numberEdit(), number);
            QTest::keyClick(form.numberEdit(), Qt::Key_Return);
        };
        registerNumber(QString());
        registerNumber(QStringLiteral("999999"));
        pick.reset();
        registerNumber(QString::number(general));
        QCOMPARE(form.persons()->rowCount(), 0);
        registerNumber(QString::number(folder));
        registerNumber(QString::number(folder));
        pick = casefiles::OtherPersonSelectResult{kPerson, QStringLiteral("مریم رضایی")};
        registerNumber(QString::number(general));
        QCOMPARE(form.persons()->rowCount(), 3);
        QCOMPARE(form.persons()->value(2, QStringLiteral("NationalCode")).toString(), kPerson);
        QCOMPARE(form.persons()->value(2, QStringLiteral("Family")).toString(), QStringLiteral("رضایی"));
        QCOMPARE(form.nameLabel()->text(), QStringLiteral("مریم رضایی"));
        QCOMPARE(form.persons()->value(0, QStringLiteral("SumPrice")).toLongLong(), qint64(4000));
        form.grid()->setCurrentRow(1);
        form.aDeleteExecute();
        QCOMPARE(form.persons()->rowCount(), 2);
        m_messages.clear();
        m_answers = {true};
        FormRegistry::add(screens::ShopOutList,
                          [](const ShopOutListInput &, QWidget *parent) -> QWidget * { return new QWidget(parent); });
        form.aSavePrintExecute();
        QCOMPARE(form.persons()->rowCount(), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE SaleStateId = 4")), qint64(2));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE NationalCode = ?"), {kPerson}), qint64(1));
        QCOMPARE(shoptest::stock(d, 12), 96.0);
        verifyRecount(d);
    }

    // The final command: No changes nothing; Yes writes the persons in order until a case file
    // without a main person, which is named; those written leave the list, a retry after the
    // case file is mended writes the rest once each. Ten persons with a stock of 5 all get theirs.
    void groupFinal_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void groupFinal()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        QList<qint64> folders;
        for (int i = 0; i < 10; ++i)
            folders.append(i == 3 ? Fixtures::addHousehold(d) : Fixtures::addFamily(d, 1));
        int listed = 0;
        FormRegistry::add(screens::ShopOutList, [&](const ShopOutListInput &in, QWidget *parent) -> QWidget * {
            listed = int(in.ShopOutListShopId);
            return new QWidget(parent);
        });
        QTabWidget tabs;
        QWidget page;
        TLib::setHost(&tabs, &page);
        TShopOutFastGroupForm form(ShopOutFastGroupInput{1});
        chooseGood(form.panel(), 11);
        typeCount(form.panel(), QStringLiteral("1"));
        form.aStepOneExecute();
        for (qint64 f : folders) {
            QTest::keyClicks(form.numberEdit(), QString::number(f));
            QTest::keyClick(form.numberEdit(), Qt::Key_Return);
        }
        QCOMPARE(form.persons()->rowCount(), 10);
        grab(&form, QStringLiteral("onestep-group.png"), QSize(1366, 768));
        m_answers = {false};
        form.aSavePrintExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("آیا از ثبت فاکتورها اطمینان دارید؟")});
        QCOMPARE(form.persons()->rowCount(), 10);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale")), qint64(0));

        m_messages.clear();
        form.aSavePrintExecute();
        QCOMPARE(m_messages.size(), 2);
        QVERIFY(m_messages[1].startsWith(DirectPaymentDiscount::noMainPersonText()));
        QVERIFY(m_messages[1].contains(QString::number(folders[3])));
        QCOMPARE(form.persons()->rowCount(), 7);
        QCOMPARE(form.persons()->value(0, QStringLiteral("FolderId")).toLongLong(), folders[3]);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale")), qint64(3));
        QCOMPARE(listed, 0);

        const qint64 person = Fixtures::addPerson(d, folders[3]);
        d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? WHERE FolderId = ?"), {person, folders[3]});
        form.aSavePrintExecute();
        QCOMPARE(form.persons()->rowCount(), 0);
        QCOMPARE(listed, 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE SaleStateId = 4")), qint64(10));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(DISTINCT FolderId) FROM Sale")), qint64(10));
        QCOMPARE(shoptest::stock(d, 11), -5.0);
        verifyRecount(d);
    }
};

QTEST_MAIN(TestShopOutFast)
#include "tst_shopoutfast.moc"
