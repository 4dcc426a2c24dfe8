// The purchase screens driven as a user would, on both engines: the editor's draft, lines typed
// in, re-priced, refused without a price and removed with the total kept, a new purchase dropped
// or kept by the return question, "+" with and without the warehouse switch; the list's accept
// questions after New, void, and the print with its two datasets. After each test every stock
// equals its recount.

#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/GoodsScreens.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/PurchaseData.h"
#include "goods/data/ShopLib.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/purchases/ShopInEditForm.h"
#include "goods/purchases/ShopInListForm.h"
#include "goods/tests/ShopTestData.h"
#include "platform/grid/DBGrid.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace goods;

namespace {

// Goods 11 and 12 in group 1 of shop 1 (10 and 20 bought); 13 in group 2 of no shop.
void addGoods(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1), "
                          "(2, 'پوشاک', 1)"));
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
    shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1000, 10.0);
    shoptest::addGood(d, 12, 1, QStringLiteral("روغن"), 2000, 20.0);
    shoptest::addGood(d, 13, 2, QStringLiteral("پیراهن"), 5000, 0.0);
    shoptest::addPurchase(d, 900, BuyFinal, {{11, 10, 1}, {12, 20, 1}});
}

void verifyRecount(db::Database &d)
{
    const QStringList off = shoptest::offRecount(d);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral(", "))));
}

// Types a line as the user does: the code and Enter, the count, the price, then "افزودن".
void typeLine(TShopInEditForm &form, qint64 code, int count, const QString &price)
{
    form.codeEdit()->clear();
    QTest::keyClicks(form.codeEdit(), QString::number(code));
    QTest::keyClick(form.codeEdit(), Qt::Key_Return);
    form.countEdit()->clear();
    QTest::keyClicks(form.countEdit(), QString::number(count));
    form.priceEdit()->clear();
    QTest::keyClicks(form.priceEdit(), price);
    form.findChild<QAction *>(QStringLiteral("aSaveRecord"))->trigger();
}

qint64 storedTotal(db::Database &d, qint64 buyNo)
{
    return d.scalar(QStringLiteral("SELECT SumFaktor FROM Buy WHERE BuyNo = ?"), {buyNo}).toLongLong();
}

} // namespace

class TestShopIn : public QObject
{
    Q_OBJECT
    QTemporaryDir m_folder;
    QStringList m_messages;
    QList<bool> m_answers; // answers to the questions, in turn; Yes when none is left

private Q_SLOTS:
    void initTestCase()
    {
        testkit::installHooks();
        programSettings().ProgramFolder = m_folder.path();
    }
    void init()
    {
        loginTestUser(-1); // the first user, who exists in the test databases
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
        accountingLink() = {};
        TShopInListForm::setPreview({});
        registerGoodsScreens();
    }

    // Lines typed in: a good added twice is one line at the price typed last, a line without a
    // price is refused with its reason, a removed line leaves the stored total at once, and
    // leaving the existing purchase keeps that total.
    void editorLines_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void editorLines()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addGoods(d);
        qint64 no = 0;
        {
            TShopInEditForm form(ShopInEditInput{0, 1, true, false});
            no = form.buyNo();
            QVERIFY(no > 900);
            QCOMPARE(form.goodsBox()->count(), 2); // the shop's goods only
            QCOMPARE(form.goodsBox()->itemText(0), QStringLiteral("11:خوراکی-برنج"));
            typeLine(form, 11, 4, QStringLiteral("900"));
            QCOMPARE(form.codeEdit()->text(), QStringLiteral("0")); // the entry is cleared
            typeLine(form, 12, 2, QStringLiteral("1500"));
            typeLine(form, 11, 6, QStringLiteral("950"));
            QCOMPARE(form.grid()->rowCount(), 2);
            QCOMPARE(storedTotal(d, no), qint64(10 * 950 + 3000));
            typeLine(form, 12, 1, QString());
            QVERIFY(form.status()->text().contains(QStringLiteral("مبلغ")));
            QCOMPARE(storedTotal(d, no), qint64(10 * 950 + 3000));
            form.aSaveExecute();
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        QCOMPARE(PurchaseData::read(d, no)->BuyStateId, int(BuyDraft));
        {
            TShopInEditForm form(ShopInEditInput{no, 1, false, false});
            QCOMPARE(form.grid()->rowCount(), 2);
            form.grid()->setCurrentRow(0); // good 11
            form.findChild<QAction *>(QStringLiteral("aDelete"))->trigger();
            QCOMPARE(form.grid()->rowCount(), 1);
            QCOMPARE(storedTotal(d, no), qint64(3000));
            form.aReturnExecute(); // no question for an existing purchase
            QCOMPARE(form.formResult()->ShopInEditBuyNo, no);
        }
        QCOMPARE(storedTotal(d, no), qint64(3000));
        QVERIFY(m_messages.isEmpty());
        verifyRecount(d);
    }

    // Leaving a new purchase asks first: Yes deletes it with its lines, No keeps the editor open.
    void returnDropsNew_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("yes");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": yes"))) << engine << true;
            QTest::newRow(qPrintable(engine + QStringLiteral(": no"))) << engine << false;
        }
    }
    void returnDropsNew()
    {
        QFETCH(QString, engine);
        QFETCH(bool, yes);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        TShopInEditForm form(ShopInEditInput{0, 1, true, false});
        form.show();
        typeLine(form, 11, 4, QStringLiteral("900"));
        const qint64 no = form.buyNo();
        m_answers = {yes};
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("در صورت بازگشت فاکتور حذف خواهد شد از حذف  فاکتور اطمینان دارید؟")});
        QCOMPARE(form.isVisible(), !yes);
        QCOMPARE(PurchaseData::read(d, no).has_value(), !yes);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM BuyDetails WHERE BuyNo = ?"), {no}).toInt(),
                 yes ? 0 : 1);
        QCOMPARE(form.formResult().has_value(), !yes);
        verifyRecount(d);
    }

    // "+": with the warehouse switch on only its message; otherwise the goods editor, then every
    // good offered, also those outside the shop's groups.
    void newGood_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("warehouse");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": own catalogue"))) << engine << false;
            QTest::newRow(qPrintable(engine + QStringLiteral(": warehouse"))) << engine << true;
        }
    }
    void newGood()
    {
        QFETCH(QString, engine);
        QFETCH(bool, warehouse);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        int opened = 0;
        FormRegistry::add(screens::KalaEdit, [&](const KalaEditInput &in, QWidget *parent) -> QWidget * {
            ++opened;
            if (in.KalaEditKalaCode == 0)
                shoptest::addGood(d, 14, 2, QStringLiteral("کفش"), 7000);
            auto *dialog = new QDialog(parent);
            QTimer::singleShot(0, dialog, &QDialog::accept);
            return dialog;
        });
        accountingLink().ParsianAnbarActive = warehouse;
        TShopInEditForm form(ShopInEditInput{0, 1, true, false});
        form.findChild<QAction *>(QStringLiteral("aNewKala"))->trigger();
        if (warehouse) {
            QCOMPARE(opened, 0);
            QCOMPARE(m_messages,
                     QStringList{QStringLiteral("در حالت ارتباط با حسابداری این گزینه قابل استفاده نیست.")});
            QCOMPARE(form.goodsBox()->count(), 2);
        } else {
            QCOMPARE(opened, 1);
            QCOMPARE(form.goodsBox()->count(), 4);
            QVERIFY(form.goodsBox()->findData(13) >= 0);
            QVERIFY(form.goodsBox()->findData(14) >= 0);
        }
        form.aSaveExecute();
    }

    // "؟" selects the good the picker hands back (nothing when it hands back none); a purchase
    // shown for viewing has no entry panel and changes nothing.
    void pickerAndViewOnly_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void pickerAndViewOnly()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        std::optional<KalaSearchResult> picked;
        FormRegistry::add(screens::KalaSearch, [&](const KalaSearchInput &, QWidget *parent) -> QWidget * {
            struct Picker : QDialog, FormResult<KalaSearchResult>
            {
                std::optional<KalaSearchResult> r;
                std::optional<KalaSearchResult> formResult() const override { return r; }
            };
            auto *dialog = new Picker;
            dialog->setParent(parent, Qt::Dialog);
            dialog->r = picked;
            QTimer::singleShot(0, dialog, &QDialog::accept);
            return dialog;
        });
        {
            TShopInEditForm form(ShopInEditInput{0, 1, true, false});
            form.findChild<QAction *>(QStringLiteral("aSearchKala"))->trigger();
            QCOMPARE(form.goodsBox()->currentIndex(), -1);
            picked = KalaSearchResult{12};
            form.findChild<QAction *>(QStringLiteral("aSearchKala"))->trigger();
            QCOMPARE(form.goodsBox()->currentData().toLongLong(), qint64(12));
            QCOMPARE(form.codeEdit()->text(), QStringLiteral("12"));
            m_answers = {true};
            form.aReturnExecute(); // the new draft dropped
        }
        TShopInEditForm view(ShopInEditInput{900, 1, false, true});
        QCOMPARE(view.grid()->rowCount(), 2);
        QVERIFY(view.entryPanel()->isHidden());
        QVERIFY(!view.findChild<QAction *>(QStringLiteral("aSave"))->isEnabled());
        QVERIFY(!view.findChild<QAction *>(QStringLiteral("aDelete"))->isEnabled());
        view.aSaveRecordExecute();
        view.aDeleteExecute();
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM BuyDetails WHERE BuyNo = 900")).toInt(), 2);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Buy")).toInt(), 1);
        verifyRecount(d);
    }

    // New from the list: the editor's purchase is found, offered for accepting, and Yes asks the
    // accept question again; answering Yes twice makes it final and moves the stock.
    void newThenAccept_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("state");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": yes, yes")))
                << engine << QList<bool>{true, true} << 3 << int(BuyFinal);
            QTest::newRow(qPrintable(engine + QStringLiteral(": yes, no")))
                << engine << QList<bool>{true, false} << 2 << int(BuyDraft);
            QTest::newRow(qPrintable(engine + QStringLiteral(": no")))
                << engine << QList<bool>{false} << 1 << int(BuyDraft);
        }
    }
    void newThenAccept()
    {
        QFETCH(QString, engine);
        QFETCH(QList<bool>, answers);
        QFETCH(int, questions);
        QFETCH(int, state);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        qint64 no = 0;
        FormRegistry::add(screens::ShopInEdit, [&](const ShopInEditInput &in, QWidget *parent) -> QWidget * {
            auto *form = new TShopInEditForm(in, parent);
            no = form->buyNo();
            PurchaseData::addLine(d, no, 11, 5, 800, {});
            QTimer::singleShot(0, form, [form] { form->aSaveExecute(); });
            return form;
        });
        TShopInListForm list(ShopInListInput{1});
        m_answers = answers;
        list.aNewExecute();
        QCOMPARE(list.grid()->currentValue(QStringLiteral("BuyNo")).toLongLong(), no);
        QCOMPARE(m_messages.size(), questions);
        QVERIFY(m_messages[0].startsWith(QStringLiteral("فاکتور ثبت شده قطعی نشده")));
        if (questions > 1)
            QCOMPARE(m_messages[1], QStringLiteral("از انجام این کار اطمینان دارید عملیات غیر قابل بازگشت است"));
        if (questions > 2)
            QCOMPARE(m_messages[2], QStringLiteral("فاکتور با موفقیت قطعی شد"));
        QCOMPARE(PurchaseData::read(d, no)->BuyStateId, state);
        QCOMPARE(shoptest::stock(d, 11), state == BuyFinal ? 15.0 : 10.0);
        QCOMPARE(list.grid()->currentValue(QStringLiteral("BuyStateId")).toInt(), state);
        verifyRecount(d);
    }

    // Void from the list: a final purchase's goods leave the stock; a void one is told so; edit
    // refuses all but drafts.
    void voidAndEditFromList_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void voidAndEditFromList()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        TShopInListForm list(ShopInListInput{1});
        QVERIFY(list.locate(900));
        list.aEditExecute();
        QCOMPARE(m_messages.takeFirst(), PurchaseData::onlyDraftsText());
        list.aDeleteExecute();
        QCOMPARE(m_messages.takeFirst(), QStringLiteral("از انجام این کار اطمینان دارید عملیات غیر قابل بازگشت است"));
        QCOMPARE(m_messages.takeFirst(), QStringLiteral("فاکتور با موفقیت باطل شد"));
        QCOMPARE(shoptest::stock(d, 11), 0.0);
        QCOMPARE(list.grid()->currentValue(QStringLiteral("BuyStateName")).toString(), QStringLiteral("باطل شده"));
        QCOMPARE(list.grid()->currentValue(QStringLiteral("SumFaktor")).toLongLong(), qint64(0));
        list.aDeleteExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("فاکتور قبلا باطل شده است")});
        m_messages.clear();
        list.aAcceptExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("فاکتور قبلا قطعی شده است")});
        verifyRecount(d);
    }

    // The print: the chosen purchase as "frxDBDataset1", its lines with their names as
    // "frxDBDataset2", from the design file written from the built-in one.
    void print_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void print()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGoods(d);
        int shown = 0;
        TShopInListForm::setPreview([&](rpt::Report &, QWidget *) { ++shown; });
        TShopInListForm list(ShopInListInput{1});
        QVERIFY(list.locate(900));
        list.aPrintExecute();
        QCOMPARE(shown, 1);
        QVERIFY(QFile::exists(m_folder.filePath(QStringLiteral("Files/Reports/Shop/FaktorBuy.fr3"))));
        const QString pdf = m_folder.filePath(QStringLiteral("buy.pdf"));
        QVERIFY(list.lastReport()->exportPdf(pdf));
        const QString printed = testkit::pdfText(pdf);
        for (const QString &expected : {QStringLiteral("برنج"), QStringLiteral("روغن"), QStringLiteral("900"),
                                        QStringLiteral("فاکتور ورودی به فروشگاه"), QStringLiteral("قطعی")})
            QVERIFY2(testkit::containsText(printed, expected),
                     qPrintable(expected + QStringLiteral(" not in\n") + printed));
    }
};

QTEST_MAIN(TestShopIn)
#include "tst_shopin.moc"
