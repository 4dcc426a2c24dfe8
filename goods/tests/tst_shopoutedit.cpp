// The sale editor driven by keyboard on both engines: a sale started from the list with a case
// file, composed line by line and saved into the sale view; the stock checks; one line per good at
// the current price; another shop's good; removal only from a draft; Return with its question on
// a new sale and after a removal; two workstations starting sales at once; the view-only mode.

#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/SaleEditData.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/sales/ShopOutDetailsForm.h"
#include "goods/sales/ShopOutEditForm.h"
#include "goods/sales/ShopOutListForm.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ScreenTestKit.h"
#include "goods/tests/ShopTestData.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <thread>

using namespace foundation;

using namespace goods;
using goodstest::count;
using goodstest::grab;

namespace {

const QString kToday = QStringLiteral("1403/05/10");
const QString kPerson = QStringLiteral("0012345679");

// Group 1 of shop 1: rice 11 (1,000, five bought) and oil 12 (2,000, three bought); group 2 of
// shop 2 only: lentils 21 (five bought). A household's case file and the general one, and a
// person without a case file. Returns the household's case file.
qint64 addShop(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1), "
                          "(2, 'حبوبات', 1)"));
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1), (2, 2)"));
    shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1000, 5.0);
    shoptest::addGood(d, 12, 1, QStringLiteral("روغن"), 2000, 3.0);
    shoptest::addGood(d, 21, 2, QStringLiteral("عدس"), 500, 5.0);
    shoptest::addPurchase(d, 1, 2, {{11, 5, 800}, {12, 3, 1500}, {21, 5, 400}});
    d.exec(QStringLiteral("INSERT INTO OtherPerson (NationalCode, Name, Family) VALUES (?, 'مریم', 'رضایی')"),
           {kPerson});
    organisation().GeneralFolderId = Fixtures::addFamily(d, 1);
    return Fixtures::addFamily(d, 1);
}

ShopOutEditInput newSale(qint64 folder, const QString &nationalCode = {})
{
    return ShopOutEditInput{.ShopOutEditFolderId = folder,
                            .ShopOutEditShopId = 1,
                            .ShopOutEditSaleNo = 0,
                            .ShopOutEditNationalCode = nationalCode,
                            .ShopOutEditJahiziehId = 0,
                            .ShopOutEditIsNew = true,
                            .ShopOutEditViewOnly = false};
}

ShopOutEditInput existing(qint64 folder, qint64 saleNo, bool viewOnly)
{
    return ShopOutEditInput{.ShopOutEditFolderId = folder,
                            .ShopOutEditShopId = 1,
                            .ShopOutEditSaleNo = saleNo,
                            .ShopOutEditNationalCode = {},
                            .ShopOutEditJahiziehId = 0,
                            .ShopOutEditIsNew = false,
                            .ShopOutEditViewOnly = viewOnly};
}

// Types the good's code and Enter, then the count and Enter, as a user at the entry panel does.
void enterLine(TShopOutEditForm &form, qint64 code, qint64 number)
{
    form.codeEdit()->setFocus();
    form.codeEdit()->clear();
    QTest::keyClicks(form.codeEdit(), QString::number(code));
    QTest::keyClick(form.codeEdit(), Qt::Key_Return);
    form.countEdit()->selectAll();
    QTest::keyClicks(form.countEdit(), QString::number(number));
    QTest::keyClick(form.countEdit(), Qt::Key_Return);
}

// Runs the command the key stands for, as the key does once the dialog has the focus.
void press(QWidget *form, const char *action, const QKeySequence &key)
{
    QAction *a = form->findChild<QAction *>(QString::fromLatin1(action));
    QVERIFY(a);
    QVERIFY2(a->shortcuts().contains(key), action);
    a->trigger();
}

struct Line
{
    qint64 number = 0;
    qint64 unitPrice = 0;
    qint64 sumPrice = 0;
    int rowNo = 0;
};
QList<Line> lines(db::Database &d, qint64 saleNo)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Number, UnitPrice, SumPrice, RowNo FROM SaleDetails WHERE SaleNo = ? "
                                        "ORDER BY Kala_Code"),
                         {saleNo});
    QList<Line> out;
    while (q.next())
        out.append(
            {qint64(q.value(0).toDouble()), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toInt()});
    return out;
}

qint64 total(db::Database &d, qint64 saleNo)
{
    return count(d, QStringLiteral("SELECT SumFaktor FROM Sale WHERE SaleNo = ?"), {saleNo});
}

qint64 linesSum(db::Database &d, qint64 saleNo)
{
    return count(d, QStringLiteral("SELECT COALESCE(SUM(SumPrice), 0) FROM SaleDetails WHERE SaleNo = ?"), {saleNo});
}

// The case-file dialog standing in: hands back what the test set.
class FakeGetFolderId : public QDialog, public FormResult<casefiles::GetFolderIdResult>
{
public:
    explicit FakeGetFolderId(QWidget *parent) : QDialog(parent)
    {
        QTimer::singleShot(0, this, [this] { answer ? accept() : reject(); });
    }
    std::optional<casefiles::GetFolderIdResult> formResult() const override { return answer; }
    static inline std::optional<casefiles::GetFolderIdResult> answer;
};

// The sale view standing in: notes what it was opened with and closes.
class FakeDetails : public QDialog
{
public:
    FakeDetails(const ShopOutDetailsInput &input, QWidget *parent) : QDialog(parent)
    {
        opened = input;
        ++times;
        QTimer::singleShot(0, this, &QDialog::reject);
    }
    static inline ShopOutDetailsInput opened;
    static inline int times = 0;
};

// The one-step sale standing in: notes what it was opened with and closes.
class FakeFast : public QDialog
{
public:
    FakeFast(const ShopOutFastInput &input, QWidget *parent) : QDialog(parent)
    {
        opened = input;
        ++times;
        QTimer::singleShot(0, this, &QDialog::reject);
    }
    static inline ShopOutFastInput opened;
    static inline int times = 0;
};

// Runs `drive` on the editor once it is the open modal dialog, then closes it if still open (also
// when a check inside failed), so the test never waits on a dialog.
void whenEditorOpen(std::function<void(TShopOutEditForm *)> drive)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, drive] {
        auto *editor = dynamic_cast<TShopOutEditForm *>(QApplication::activeModalWidget());
        if (!editor)
            return;
        timer->stop();
        timer->deleteLater();
        drive(editor);
        if (editor->isVisible())
            editor->done(QDialog::Rejected);
    });
    timer->start();
}

} // namespace

class TestShopOutEdit : public QObject
{
    Q_OBJECT
    QStringList m_messages;
    bool m_answer = true;
    QTemporaryDir m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        programSettings().ProgramFolder = m_folder.path();
        TLib::setErrorDisplayHook([this](const QString &t) { m_messages << t; });
        FormRegistry::add(casefiles::screens::GetFolderId, [](const casefiles::GetFolderIdInput &, QWidget *parent) {
            return static_cast<QWidget *>(new FakeGetFolderId(parent));
        });
        FormRegistry::add(screens::ShopOutDetails, [](const ShopOutDetailsInput &input, QWidget *parent) {
            return static_cast<QWidget *>(new FakeDetails(input, parent));
        });
        FormRegistry::addForm<TShopOutEditForm>(screens::ShopOutEdit);
    }
    void init()
    {
        loginTestUser(-1, kToday);
        m_messages.clear();
        m_answer = true;
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return m_answer;
        });
    }
    void cleanup() { TLib::setMessageHook({}); }

    // From the list: the case file (or the person on the general case file) is asked, the lines
    // typed, Ctrl+S stores the total and the sale view opens on the new sale; the list shows it.
    void newSaleFromList_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("person");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": household"))) << engine << false;
            QTest::newRow(qPrintable(engine + QStringLiteral(": person without a case file"))) << engine << true;
        }
    }
    void newSaleFromList()
    {
        QFETCH(QString, engine);
        QFETCH(bool, person);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 household = addShop(d);
        const qint64 folder = person ? organisation().GeneralFolderId : household;
        FakeGetFolderId::answer = casefiles::GetFolderIdResult{folder, person ? kPerson : QString()};
        FakeDetails::times = 0;
        TShopOutListForm list(ShopOutListInput{1});
        QAction *aNew = list.findChild<QAction *>(QStringLiteral("aNew"));
        QVERIFY(aNew->isEnabled());
        QCOMPARE(aNew->shortcut(), QKeySequence(Qt::Key_Insert));
        bool driven = false;
        whenEditorOpen([&](TShopOutEditForm *editor) {
            QCOMPARE(editor->edit(&SaleEditRow::FolderId)->text(), person ? kPerson : QString::number(folder));
            if (person)
                QCOMPARE(editor->edit(&SaleEditRow::Name)->text(), QStringLiteral("مریم رضایی"));
            QCOMPARE(editor->date(&SaleEditRow::SaleDate)->text(), kToday);
            enterLine(*editor, 11, 2);
            enterLine(*editor, 12, 1);
            QCOMPARE(editor->grid()->rowCount(), 2);
            press(editor, "aSave", QKeySequence(Qt::CTRL | Qt::Key_S));
            driven = true;
        });
        aNew->trigger();
        QVERIFY(driven);
        QCOMPARE(FakeDetails::times, 1);
        const qint64 saleNo = FakeDetails::opened.ShopOutDetailsSaleNo;
        QVERIFY(saleNo > 0);
        QCOMPARE(FakeDetails::opened.ShopOutDetailsShopId, qint64(1));
        QSqlQuery q = d.exec(QStringLiteral("SELECT SaleStateId, SumFaktor, FolderId, NationalCode, UserId, SaleDate, "
                                            "Year, Cmnt, ShopId, ID FROM Sale WHERE SaleNo = ?"),
                             {saleNo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toLongLong(), qint64(4000));
        QCOMPARE(q.value(2).toLongLong(), folder);
        QCOMPARE(q.value(3).toString(), person ? kPerson : QString());
        QCOMPARE(q.value(4).toLongLong(), qint64(-1));
        QCOMPARE(q.value(5).toString(), kToday);
        QCOMPARE(q.value(6).toInt(), 1403);
        QCOMPARE(q.value(7).toString(), QStringLiteral("فاکتور شماره %1 فروش فروشگاه ").arg(saleNo));
        QCOMPARE(q.value(8).toInt(), 1);
        QCOMPARE(q.value(9).toInt(), 0);
        const QList<Line> stored = lines(d, saleNo);
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0].rowNo, 1);
        QCOMPARE(stored[1].rowNo, 2);
        QCOMPARE(list.grid()->rowCount(), 1);
        QCOMPARE(list.grid()->value(0, QStringLiteral("SaleNo")).toLongLong(), saleNo);
    }

    // The one-step sale starts from the same case-file question; the group one is not offered in
    // the dowry shop; in the dowry shop a sale waits for the dowry-file question, and every new
    // sale waits for its screen to be registered.
    void newSaleCommands_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void newSaleCommands()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        addShop(tdb.db());
        FakeGetFolderId::answer = casefiles::GetFolderIdResult{organisation().GeneralFolderId, kPerson};
        FormRegistry::add(screens::ShopOutFast, [](const ShopOutFastInput &input, QWidget *parent) {
            return static_cast<QWidget *>(new FakeFast(input, parent));
        });
        FormRegistry::add(screens::ShopOutFastGroup,
                          [](const ShopOutFastGroupInput &, QWidget *parent) { return new QWidget(parent); });
        FakeFast::times = 0;
        {
            TShopOutListForm list(ShopOutListInput{1});
            QAction *fast = list.findChild<QAction *>(QStringLiteral("aNewFast"));
            QVERIFY(fast->isEnabled());
            QVERIFY(list.findChild<QAction *>(QStringLiteral("aNewFastGroup"))->isEnabled());
            fast->trigger();
            QCOMPARE(FakeFast::times, 1);
            QCOMPARE(FakeFast::opened.ShopOutFastFolderId, organisation().GeneralFolderId);
            QCOMPARE(FakeFast::opened.ShopOutFastNationalCode, kPerson);
            QCOMPARE(FakeFast::opened.ShopOutFastShopId, qint64(1));
            QCOMPARE(FakeFast::opened.ShopOutFastSaleNo, qint64(0));
            QVERIFY(FakeFast::opened.ShopOutFastIsNew);
        }
        {
            TShopOutListForm dowry(ShopOutListInput{3});
            for (const char *name : {"aNew", "aNewFast", "aNewFastGroup"})
                QVERIFY2(!dowry.findChild<QAction *>(QString::fromLatin1(name))->isEnabled(), name);
            QPushButton *group = nullptr;
            for (QPushButton *b : dowry.findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("جدید - ثبت سریع گروهی"))
                    group = b;
            QVERIFY(group && group->isHidden());
        }
        FormRegistry::remove(screens::ShopOutFast);
        FormRegistry::remove(screens::ShopOutFastGroup);
        TShopOutListForm list(ShopOutListInput{1});
        QVERIFY(list.findChild<QAction *>(QStringLiteral("aNew"))->isEnabled());
        QVERIFY(!list.findChild<QAction *>(QStringLiteral("aNewFast"))->isEnabled());
        QVERIFY(!list.findChild<QAction *>(QStringLiteral("aNewFastGroup"))->isEnabled());
    }

    // The case-file dialog cancelled: no sale, no editor, the list reloaded.
    void newSaleCancelled_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void newSaleCancelled()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        addShop(tdb.db());
        FakeGetFolderId::answer.reset();
        FakeDetails::times = 0;
        TShopOutListForm list(ShopOutListInput{1});
        list.aNewExecute();
        QCOMPARE(FakeDetails::times, 0);
        QCOMPARE(count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM Sale")), qint64(0));
    }

    // One good twice: one line, re-priced at the price of the second addition.
    void sameGoodTwice_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void sameGoodTwice()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        TShopOutEditForm form(newSale(addShop(d)));
        enterLine(form, 11, 1);
        d.exec(QStringLiteral("UPDATE Kala SET Price = 1500 WHERE Kala_Code = 11"));
        enterLine(form, 11, 2);
        const QList<Line> stored = lines(d, form.saleNo());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].number, qint64(3));
        QCOMPARE(stored[0].unitPrice, qint64(1500));
        QCOMPARE(stored[0].sumPrice, qint64(4500));
        QCOMPARE(stored[0].rowNo, 1);
        // each line change keeps the total equal to the lines
        QCOMPARE(total(d, form.saleNo()), qint64(4500));
        QCOMPARE(form.grid()->rowCount(), 1);
        QCOMPARE(form.grid()->footerText(form.grid()->columnOf(QStringLiteral("SumPrice"))), QStringLiteral("4,500"));
        // the entry panel is cleared for the next good
        QCOMPARE(form.codeEdit()->text(), QString());
        QCOMPARE(form.countEdit()->text(), QStringLiteral("0"));
        QCOMPARE(form.goodsBox()->currentIndex(), -1);
    }

    // Rice has five in stock: what is added at once or in two steps up to five is taken.
    void stock_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("message");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto add = [&](const char *name, const QList<qint64> &counts, qint64 stored, const QString &message) {
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(name)))
                    << engine << counts << stored << message;
            };
            add("count equal to the stock", {5}, 5, {});
            add("one more than the stock", {6}, 0, QStringLiteral("!!!موجودي كافي وجود ندارد"));
            add("two additions up to the stock", {3, 2}, 5, {});
            add("a second addition over the stock", {3, 3}, 3, QStringLiteral("!!!موجودي كافي نيست"));
        }
    }
    void stock()
    {
        QFETCH(QString, engine);
        QFETCH(QList<qint64>, counts);
        QFETCH(qint64, stored);
        QFETCH(QString, message);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        TShopOutEditForm form(newSale(addShop(d)));
        form.codeEdit()->setFocus();
        QTest::keyClicks(form.codeEdit(), QStringLiteral("11"));
        QTest::keyClick(form.codeEdit(), Qt::Key_Return);
        QCOMPARE(form.stockEdit()->text(), QStringLiteral("5"));
        QCOMPARE(form.goodsBox()->currentText(), QStringLiteral("11:خوراکی-برنج"));
        for (qint64 c : counts)
            enterLine(form, 11, c);
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        const QList<Line> stored_ = lines(d, form.saleNo());
        QCOMPARE(stored_.isEmpty() ? 0 : stored_[0].number, stored);
        QCOMPARE(total(d, form.saleNo()), stored * 1000);
    }

    // A stock below zero is shown in red.
    void negativeStock_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void negativeStock()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = addShop(d);
        shoptest::addSale(d, 50, folder, 4, {{12, 4, 2000}});
        TShopLib::takeSaleOut(d, 50); // as its payment did: the stock kept is below zero
        TShopOutEditForm form(newSale(folder));
        enterLine(form, 12, 1);
        QCOMPARE(form.stockEdit()->text(), QStringLiteral("-1"));
        QVERIFY(form.stockEdit()->styleSheet().contains(QStringLiteral("color")));
        QCOMPARE(m_messages, QStringList{QStringLiteral("!!!موجودي كافي وجود ندارد")});
    }

    // A good of another shop's group is found by its code but cannot be chosen, so not added.
    void anotherShopsGood_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void anotherShopsGood()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        TShopOutEditForm form(newSale(addShop(d)));
        QCOMPARE(form.goodsBox()->count(), 2);
        QCOMPARE(form.goodsBox()->findData(QVariant(qint64(21))), -1);
        enterLine(form, 21, 1);
        QCOMPARE(form.goodsBox()->currentIndex(), -1);
        QCOMPARE(form.stockEdit()->text(), QStringLiteral("5"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails")), qint64(0));
        QVERIFY(m_messages.isEmpty());
        // a code that is no good changes nothing
        enterLine(form, 99, 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails")), qint64(0));
    }

    // Ctrl+Delete removes the chosen line of a draft; of a final, void or paid sale nothing.
    void removal_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("state");
        for (const QString &engine : TestDatabase::availableEngines())
            for (int state = 1; state <= 4; ++state)
                QTest::newRow(qPrintable(engine + QStringLiteral(": state ") + QString::number(state)))
                    << engine << state;
    }
    void removal()
    {
        QFETCH(QString, engine);
        QFETCH(int, state);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = addShop(d);
        shoptest::addSale(d, 7, folder, state, {{11, 2, 1000}, {12, 1, 2000}});
        TShopOutEditForm form(existing(folder, 7, false));
        QCOMPARE(form.grid()->rowCount(), 2);
        form.grid()->setCurrentRow(0);
        press(&form, "aDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails WHERE SaleNo = 7")),
                 qint64(state == 1 ? 1 : 2));
        QCOMPARE(form.grid()->rowCount(), state == 1 ? 1 : 2);
        QCOMPARE(total(d, 7), state == 1 ? qint64(2000) : qint64(4000));
        QVERIFY(m_messages.isEmpty());
        // Return on an existing sale just closes and hands the sale back.
        form.reject();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(form.formResult().value().ShopOutEditSaleNo, qint64(7));
    }

    // Return on a new sale asks; No keeps it open, Yes leaves no row and gives its number again.
    void returnDropsNewSale_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void returnDropsNewSale()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = addShop(d);
        qint64 saleNo = 0;
        {
            TShopOutEditForm form(newSale(folder));
            saleNo = form.saleNo();
            QVERIFY(saleNo > 0);
            enterLine(form, 11, 1);
            form.show();
            m_answer = false;
            press(&form, "aReturn", QKeySequence(Qt::SHIFT | Qt::Key_Escape));
            QVERIFY(form.isVisible());
            QCOMPARE(m_messages,
                     QStringList{QStringLiteral("در صورت بازگشت فاکتور حذف خواهد شد از حذف  فاکتور اطمینان دارید؟")});
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale")), qint64(1));
            m_answer = true;
            press(&form, "aReturn", QKeySequence(Qt::Key_Escape));
            QVERIFY(!form.isVisible());
            QVERIFY(!form.formResult());
        }
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale")), qint64(0));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails")), qint64(0));
        TShopOutEditForm next(newSale(folder));
        QCOMPARE(next.saleNo(), saleNo);
    }

    // Return after a removal on a draft: the total stays equal to the lines.
    void returnAfterRemoval_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void returnAfterRemoval()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = addShop(d);
        shoptest::addSale(d, 7, folder, 1, {{11, 2, 1000}, {12, 1, 2000}});
        {
            TShopOutEditForm form(existing(folder, 7, false));
            form.grid()->setCurrentRow(0); // rice, line 1
            form.aDeleteExecute();
            enterLine(form, 11, 1);
            form.reject();
        }
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE SaleNo = 7")), qint64(1));
        QCOMPARE(total(d, 7), linesSum(d, 7));
        QCOMPARE(total(d, 7), qint64(3000));
        // a line added after a removal is numbered after the highest, never twice the same
        QCOMPARE(count(d, QStringLiteral("SELECT RowNo FROM SaleDetails WHERE SaleNo = 7 AND Kala_Code = 11")),
                 qint64(3));
    }

    // A line offered to a sale another workstation made final meanwhile is refused.
    void notDraftAnyMore_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void notDraftAnyMore()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = addShop(d);
        shoptest::addSale(d, 7, folder, 1, {{11, 1, 1000}});
        TShopOutEditForm form(existing(folder, 7, false));
        d.exec(QStringLiteral("UPDATE Sale SET SaleStateId = 2 WHERE SaleNo = 7"));
        enterLine(form, 12, 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails WHERE SaleNo = 7")), qint64(1));
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("فقط فاکتور هایی که در وضعیت پیشنویس باشند قابل ویرایش هستند")});
    }

    // Two workstations starting sales at the same moment get numbers of their own.
    void twoWorkstations_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void twoWorkstations()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = addShop(d);
        QList<qint64> numbers[2];
        QString errors[2];
        const auto work = [&](int n) {
            try {
                std::unique_ptr<db::Database> own = tdb.openAnother();
                for (int i = 0; i < 10; ++i)
                    numbers[n] << SaleEditData::createDraft(
                        *own, NewSale{folder, 1, {}, 0, -1, kToday, 1403, QStringLiteral("کاربر %1").arg(n)});
                own->close();
            } catch (const std::exception &e) {
                errors[n] = QString::fromUtf8(e.what());
            }
        };
        std::thread a(work, 0);
        std::thread b(work, 1);
        a.join();
        b.join();
        QVERIFY2(errors[0].isEmpty(), qPrintable(errors[0]));
        QVERIFY2(errors[1].isEmpty(), qPrintable(errors[1]));
        const QList<qint64> all = numbers[0] + numbers[1];
        QCOMPARE(QSet<qint64>(all.cbegin(), all.cend()).size(), 20);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale")), qint64(20));
    }

    // View-only: the sale and its lines without the entry panel or any changing command; the
    // date is never editable.
    void viewOnly_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void viewOnly()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = addShop(d);
        shoptest::addSale(d, 7, folder, 2, {{11, 2, 1000}, {12, 1, 2000}});
        TShopOutEditForm form(existing(folder, 7, true));
        QCOMPARE(form.edit(&SaleEditRow::SaleNo)->text(), QStringLiteral("7"));
        QCOMPARE(form.edit(&SaleEditRow::FolderId)->text(), QString::number(folder));
        QVERIFY(!form.edit(&SaleEditRow::Name)->text().trimmed().isEmpty());
        QVERIFY(form.date(&SaleEditRow::SaleDate)->isReadOnly());
        QCOMPARE(form.grid()->rowCount(), 2);
        QCOMPARE(form.grid()->value(0, QStringLiteral("KalaName")).toString(), QStringLiteral("برنج"));
        QVERIFY(form.findChild<QGroupBox *>(QStringLiteral("pnlEntry"))->isHidden());
        for (const char *name : {"aSaveRecord", "aDelete", "aSave", "aNew"})
            QVERIFY2(!form.findChild<QAction *>(QString::fromLatin1(name))->isEnabled(), name);
        grab(&form, QStringLiteral("sale-editor-view.png"));
    }

    // The sale view's F1 and F2 open the editor, view-only and for editing.
    void fromSaleView_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void fromSaleView()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = addShop(d);
        shoptest::addSale(d, 7, folder, 1, {{11, 2, 1000}});
        TShopOutDetailsForm view(ShopOutDetailsInput{7, 1, 0});
        QAction *f1 = view.findChild<QAction *>(QStringLiteral("aDetails"));
        QAction *f2 = view.findChild<QAction *>(QStringLiteral("aEdit"));
        QVERIFY(f1->isEnabled());
        QVERIFY(f2->isEnabled());
        bool viewOnly = false;
        whenEditorOpen([&](TShopOutEditForm *editor) {
            viewOnly = editor->findChild<QGroupBox *>(QStringLiteral("pnlEntry"))->isHidden();
            editor->reject();
        });
        f1->trigger();
        QVERIFY(viewOnly);
        whenEditorOpen([&](TShopOutEditForm *editor) {
            viewOnly = editor->findChild<QGroupBox *>(QStringLiteral("pnlEntry"))->isHidden();
            enterLine(*editor, 12, 1);
            editor->aSaveExecute();
        });
        f2->trigger();
        QVERIFY(!viewOnly);
        // the view shows the new total
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("lblSumFaktor"))->text(), QStringLiteral("4,000"));
    }
};

QTEST_MAIN(TestShopOutEdit)
#include "tst_shopoutedit.moc"
