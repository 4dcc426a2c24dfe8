// The dowry account's screens driven as a user drives them, on each engine: the pledge editor
// (cash and goods, the unit price shown again), the transfer editor (the shop fixing the group,
// "<-" filling the credit, over-credit refused), the typed-credit editor keeping off rows others
// wrote, the credit picker's three answers, the dowry shop's credit discount through the picker
// (shop 3 only, cancelled, above payable, removed) and the report of pledges with its print.

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/GoodsScreens.h"
#include "goods/data/DowryData.h"
#include "goods/data/DowryLedger.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/dowry/DowryLedgerForms.h"
#include "goods/dowry/JahiziehAccForm.h"
#include "goods/dowry/JahiziehFolderForm.h"
#include "goods/dowry/JahiziehHamyReportForm.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/sales/ShopOutDetailsForm.h"
#include "goods/tests/DowryTestData.h"
#include "goods/tests/ScreenTestKit.h"
#include "goods/tests/ShopTestData.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace goods;
using goodstest::grab;
namespace DL = goods::DowryLedger;

namespace {

// Each test builds its own Fixture, so every run starts from a fresh login, fixed date and seed
// data. The tests use literal keys for what is seeded here: shop 1, supporters 1 and 2, dowry file
// 1, group 7 and good 70.
struct Fixture
{
    explicit Fixture(const QString &engine) : tdb(engine)
    {
        // Login and today's date are both pinned to 1403/05/10, so nothing in a run depends on the
        // real calendar.
        loginTestUser(-1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
        // Both hooks capture this and append to messages, so refusals can be compared as text
        // instead of opening a dialog. The message hook returns true whatever buttons were
        // offered, which answers any question a form raises on the way.
        TLib::setErrorDisplayHook([this](const QString &text) { messages << text; });
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            messages << msg;
            return true;
        });
        db::Database &d = tdb.db();
        // The 2,500,000 given here is the unit price the editors later show for good 70: 2 pieces
        // make 5,000,000 and 3 make 7,500,000.
        dowrytest::addAppliances(d, 2500000);
        // A second group with its own good gives the group list another entry, so the transfer
        // test can tell a group fixed by the shop from the only one there is.
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (8, 'فرش', 1)"));
        shoptest::addGood(d, 80, 8, QStringLiteral("فرش"), 4000000);
        // The trailing 7 is the goods group the shop is tied to; the transfer editor is expected
        // to select it and lock the group combo.
        DowryData::saveShop(d, {std::nullopt, QStringLiteral("فروشگاه نور"), {}, {}, {}, 7}, nullptr);
        DowryData::saveHamy(d, {std::nullopt, QStringLiteral("حسن"), QStringLiteral("نیکو"), {}, {}, {}}, nullptr);
        DowryData::saveHamy(d, {std::nullopt, QStringLiteral("مینا"), QStringLiteral("راد"), {}, {}, {}}, nullptr);
        folder = Fixtures::addFamily(d, 1);
        dowrytest::addFile(d, 1, folder);
    }
    // The hooks hold a pointer to this fixture, so they are cleared before its members are
    // destroyed. Left in place, the next message would write into a dead object.
    ~Fixture()
    {
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
    }
    db::Database &db() { return tdb.db(); }
    // Reads one value as an integer. It serves for the newest id, through MAX, as well as for row
    // counts.
    qint64 count(const QString &sql) { return db().scalar(sql).toLongLong(); }

    TestDatabase tdb;
    QStringList messages;
    qint64 folder = 0;
};

// Clears the field and sends one key event per character, so the handlers that react to a user's
// editing run. QLineEdit::setText would not emit textEdited. An empty text just leaves the field
// cleared.
void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Chooses the row of `key` as a user does (the activated signal follows).
void choose(QComboBox *combo, qint64 key)
{
    // Selecting from code does not make Qt emit activated, which is kept for user action, so the
    // signal is emitted by hand below. A key that is not in the list leaves index -1 and fails the
    // check. QVERIFY returns from this helper only; the calling test goes on.
    FieldControls::selectKey(combo, QVariant(key));
    QVERIFY(combo->currentIndex() >= 0);
    Q_EMIT combo->activated(combo->currentIndex());
}

// Finds a field by object name, so renaming a widget in a form breaks these tests. A missing name
// stops the whole run through qFatal, hence callers use the pointer without a null check.
template <class Form> QLineEdit *line(Form &form, const char *name)
{
    auto *e = form.template findChild<QLineEdit *>(QString::fromLatin1(name));
    if (!e)
        qFatal("no field %s", name);
    return e;
}

// The combo counterpart of line(), with the same rule: it ends the run rather than return null.
template <class Form> QComboBox *box(Form &form, const char *name)
{
    auto *c = form.template findChild<QComboBox *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no combo %s", name);
    return c;
}

// Triggers the form's own save action. Nothing is returned, since a refused save is an expected
// outcome too: callers look at result() and the database. Triggering a disabled action does
// nothing.
void save(QWidget &form)
{
    QAction *a = form.findChild<QAction *>(QStringLiteral("aSave"));
    QVERIFY(a);
    a->trigger();
}

// The credit picker standing in for the real one in the sale view: answers at once.
class FakePicker : public QDialog, public FormResult<JahiziehAccResult>
{
public:
    // The sale view creates the picker through the registry, so a test never holds the instance.
    // That is why the answer to give and the id asked for are static.
    explicit FakePicker(const JahiziehAccInput &input, QWidget *parent) : QDialog(parent)
    {
        asked = input.JahiziehAccJahiziehId;
        // The zero timer fires when the event loop next runs, after the constructor has returned
        // and the caller could open the dialog. An empty answer rejects, as a user cancelling
        // would; a set one accepts.
        QTimer::singleShot(0, this, [this] { answer ? accept() : reject(); });
    }
    std::optional<JahiziehAccResult> formResult() const override { return answer; }
    static inline std::optional<JahiziehAccResult> answer;
    static inline qint64 asked = 0;
};

} // namespace

// Each test has a _data twin that adds a row per available engine, and QFETCH hands the engine to
// the Fixture. The temporary folder is shared by all tests and removed with this object.
class TestDowryLedgerScreens : public QObject
{
    Q_OBJECT
    QTemporaryDir m_folder;

private Q_SLOTS:
    void initTestCase() { programSettings().ProgramFolder = m_folder.path(); }
    // Qt Test runs this after every data row, failed ones included, so static state set by one row
    // does not reach the next.
    void cleanup()
    {
        // The preview set in report() captures a local variable by reference, so it must not
        // outlive that test.
        TJahiziehHamyReportForm::setPreview({});
        FakePicker::answer.reset();
    }

    // Registered, the editors switch the dowry view's commands on and the menu finds the report.
    void registered_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void registered()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        registerGoodsScreens();
        for (const QString &name :
             {screens::JahiziehHamyEdit.name(), screens::JahiziehHavalehEdit.name(), screens::JahiziehAccEdit.name(),
              screens::JahiziehAcc.name(), screens::JahiziehHamyReport.name()})
            QVERIFY2(FormRegistry::contains(name), qPrintable(name));
        // The view is built after the registration above, so its commands are examined with the
        // editors already in the registry.
        TJahiziehFolderForm view(1, nullptr);
        for (const char *action : {"aNewHamy", "aEditHamy", "aNewAcc", "aEditAcc", "aNewHavaleh", "aEditHavaleh"})
            QVERIFY2(view.findChild<QAction *>(QString::fromLatin1(action))->isEnabled(), action);
    }

    // A cash pledge, then a goods pledge of 3 × 2,500,000: the amount follows the count, and
    // reopened the unit price is shown again.
    void pledgeEditor_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void pledgeEditor()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        {
            // The input is the dowry file and the pledge, where 0 means a new pledge. The inner
            // block destroys the form before the database is examined.
            TJahiziehHamyEditForm form(JahiziehHamyEditInput{1, 0});
            QCOMPARE(form.windowTitle(), QStringLiteral("ثبت و ویرایش حامی جهیزیه"));
            QCOMPARE(form.brideLabel()->text(), QStringLiteral("زهرا احمدی"));
            // A new pledge starts as cash: the amount is typed and the goods combo is locked.
            // Choosing goods below swaps the two.
            QCOMPARE(box(form, "cmbPrice")->currentText(), QStringLiteral("نقدی"));
            QVERIFY(!box(form, "cmbKala")->isEnabled());
            QVERIFY(line(form, "edtAmount")->isEnabled());
            choose(box(form, "cmbHamy"), 1);
            typeInto(line(form, "edtAmount"), QStringLiteral("10000000"));
            save(form);
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        // The balance comes from the account, so this shows that saving a pledge also wrote its
        // ledger row.
        QCOMPARE(DL::balance(fx.db(), 1), 10000000);
        // No WHERE is needed, as this is still the only account row. For a cash pledge the text
        // ends in two dashes with nothing after them.
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT Cmnt FROM JahiziehAcc")).toString(),
                 QStringLiteral("حسن نیکو-نقدی--"));

        qint64 goodsPledge = 0;
        {
            TJahiziehHamyEditForm form(JahiziehHamyEditInput{1, 0});
            choose(box(form, "cmbHamy"), 2);
            // Index 1 is the non-cash kind, as the reopened form confirms by its text. The form
            // must react to the index change itself, since activated is not emitted here.
            box(form, "cmbPrice")->setCurrentIndex(1);
            QVERIFY(box(form, "cmbKala")->isEnabled());
            QVERIFY(!line(form, "edtAmount")->isEnabled());
            choose(box(form, "cmbKalaGroup"), 7);
            choose(box(form, "cmbKala"), 70);
            QCOMPARE(line(form, "edtUnitPrice")->text(), QStringLiteral("2,500,000"));
            QCOMPARE(line(form, "edtNumber")->text(), QStringLiteral("1"));
            // Typing the count has to recompute the locked amount: 3 × 2,500,000 = 7,500,000.
            typeInto(line(form, "edtNumber"), QStringLiteral("3"));
            QCOMPARE(line(form, "edtAmount")->text(), QStringLiteral("7,500,000"));
            save(form);
            QCOMPARE(form.result(), int(QDialog::Accepted));
            goodsPledge = fx.count(QStringLiteral("SELECT MAX(JahiziehHamyId) FROM JahiziehHamy"));
        }
        // Both pledges count towards the account: 10,000,000 + 7,500,000 = 17,500,000.
        QCOMPARE(DL::balance(fx.db(), 1), 17500000);
        TJahiziehHamyEditForm again(JahiziehHamyEditInput{1, goodsPledge});
        QCOMPARE(box(again, "cmbPrice")->currentText(), QStringLiteral("غیر نقدی"));
        QCOMPARE(box(again, "cmbKalaGroup")->currentText(), QStringLiteral("لوازم"));
        QCOMPARE(line(again, "edtUnitPrice")->text(), QStringLiteral("2,500,000"));
        QCOMPARE(line(again, "edtAmount")->text(), QStringLiteral("7,500,000"));
        // A goods pledge with a count of 0 is not saved.
        typeInto(line(again, "edtNumber"), QStringLiteral("0"));
        save(again);
        QVERIFY(again.result() != int(QDialog::Accepted));
        // The refused save must leave the stored row untouched, so the count is still 3 although
        // the form shows 0.
        QCOMPARE(DL::readPledge(fx.db(), goodsPledge)->Number, std::optional<qint64>(3));
        grab(&again, QStringLiteral("h50a-pledge-editor.png"));
    }

    // The shop fixes the goods group; "<-" takes the available credit and splits the price; a
    // credit above the account is warned of and not saved.
    void transferEditor_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void transferEditor()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        // Opens the account with a credit of 5,000,000. In these tests false goes with credits,
        // and true with amounts that are taken out and given as negative.
        dowrytest::addLedger(fx.db(), 1, 1, 5000000, false);
        {
            TJahiziehHavalehEditForm form(JahiziehHavalehEditInput{1, 0});
            QCOMPARE(form.windowTitle(), QStringLiteral("ثبت و ویرایش حواله های خارجی"));
            QCOMPARE(line(form, "edtEtebar")->text(), QStringLiteral("5,000,000"));
            choose(box(form, "cmbJahiziehShop"), 1);
            QCOMPARE(box(form, "cmbKalaGroup")->currentText(), QStringLiteral("لوازم"));
            QVERIFY(!box(form, "cmbKalaGroup")->isEnabled());
            choose(box(form, "cmbKala"), 70);
            typeInto(line(form, "edtNumber"), QStringLiteral("2"));
            QCOMPARE(line(form, "edtAmount")->text(), QStringLiteral("5,000,000"));
            // The computed 5,000,000 is typed over with 8,000,000 so that the price exceeds the
            // credit. "<-" then has to split it: 5,000,000 from the credit and 3,000,000 left to
            // pay.
            typeInto(line(form, "edtAmount"), QStringLiteral("8000000"));
            form.allButton()->click();
            QCOMPARE(line(form, "edtEtebarAmount")->text(), QStringLiteral("5,000,000"));
            QCOMPARE(line(form, "edtPayAmount")->text(), QStringLiteral("3,000,000"));
            grab(&form, QStringLiteral("h50a-transfer-editor.png"));
            save(form);
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        const qint64 id = fx.count(QStringLiteral("SELECT MAX(JahiziehHavalehId) FROM JahiziehHavaleh"));
        QCOMPARE(DL::readTransfer(fx.db(), id)->PayAmount, 3000000);
        // The transfer used up the whole credit: 5,000,000 - 5,000,000 = 0.
        QCOMPARE(DL::balance(fx.db(), 1), 0);
        // BedOrBes = 1 picks the row the transfer wrote and leaves out the seeded credit.
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT Cmnt FROM JahiziehAcc WHERE BedOrBes = 1")).toString(),
                 QStringLiteral("فروشگاه نور-یخچال-2"));

        // Reopened, its own credit counts as available; one rial more is refused.
        TJahiziehHavalehEditForm again(JahiziehHavalehEditInput{1, id});
        // The account itself stands at 0 now, so the 5,000,000 shown is 0 plus the 5,000,000 this
        // transfer already holds. Without adding that back, an unchanged transfer could not be
        // saved again.
        QCOMPARE(line(again, "edtEtebar")->text(), QStringLiteral("5,000,000"));
        // Emptied first, so the comparison with a one-entry list proves that the refusal gave
        // exactly one message.
        fx.messages.clear();
        typeInto(line(again, "edtEtebarAmount"), QStringLiteral("5000001"));
        save(again);
        QVERIFY(again.result() != int(QDialog::Accepted));
        QCOMPARE(fx.messages, QStringList{DL::overCreditText()});
        QCOMPARE(DL::readTransfer(fx.db(), id)->EtebarAmount, 5000000);
    }

    // The picker: the balance is taken, one rial more and an empty account are refused.
    void picker_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void picker()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        {
            // File 1 has no account rows yet, so even an amount of 1 is refused, with a different
            // text from the one for exceeding a balance.
            TJahiziehAccForm empty(JahiziehAccInput{1});
            typeInto(empty.amountEdit(), QStringLiteral("1"));
            empty.aSaveExecute();
            // takeLast also removes the message, so the later check cannot be met by this one.
            QCOMPARE(fx.messages.takeLast(), DL::noCreditText());
            QVERIFY(!empty.formResult());
        }
        dowrytest::addLedger(fx.db(), 1, 1, 3000000, false);
        // A withdrawal marked as written by transfer 4 brings the balance to 3,000,000 - 1,000,000
        // = 2,000,000. The grid lists both rows.
        dowrytest::addLedger(fx.db(), 2, 1, -1000000, true, QStringLiteral("JahiziehHavaleh"), 4);
        TJahiziehAccForm form(JahiziehAccInput{1});
        QCOMPARE(form.windowTitle(), QStringLiteral("حساب جهیزیه "));
        QCOMPARE(form.grid()->rowCount(), 2);
        // The limit is tested from both sides: 2,000,001 is refused and leaves no result, while
        // 2,000,000, the exact balance, is accepted on the same form.
        typeInto(form.amountEdit(), QStringLiteral("2000001"));
        form.aSaveExecute();
        QCOMPARE(fx.messages.takeLast(), DL::aboveBalanceText());
        QVERIFY(!form.formResult());
        grab(&form, QStringLiteral("h50a-credit-picker.png"));
        typeInto(form.amountEdit(), QStringLiteral("2000000"));
        form.aSaveExecute();
        QCOMPARE(form.formResult()->JahiziehAccEtebar, 2000000);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // A typed credit is saved; a row a pledge wrote opens with its save off.
    void creditEditor_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void creditEditor()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        {
            TJahiziehAccEditForm form(JahiziehAccEditInput{1, 0});
            QCOMPARE(form.windowTitle(), QStringLiteral("ثبت و ویرایش اعتبار جهیزیه"));
            typeInto(line(form, "edtAmount"), QStringLiteral("4000000"));
            save(form);
            QVERIFY(form.result() != int(QDialog::Accepted)); // the account is required
            // The form stays usable after the refusal: the typed amount is kept, and choosing the
            // account is enough for the second save.
            choose(box(form, "cmbHesab"), 1);
            save(form);
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        QCOMPARE(DL::balance(fx.db(), 1), 4000000);
        // The row names a pledge as its source, which is what makes the editor lock it. The fixed
        // id 9 lets the test open it directly.
        dowrytest::addLedger(fx.db(), 9, 1, 1000000, false, QStringLiteral("JahiziehHamy"), 1);
        TJahiziehAccEditForm pledgeRow(JahiziehAccEditInput{1, 9});
        QVERIFY(!pledgeRow.saveAction()->isEnabled());
        QCOMPARE(pledgeRow.status()->text(), DL::notHandTypedText());
    }

    // The dowry shop's credit discount: through the picker, shop 3 only; a cancelled picker and
    // an amount above the payable rest write nothing; removed, both rows go.
    void saleCredit_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void saleCredit()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        // Puts FakePicker behind the picker's screen id, so the sale view opens it without knowing
        // the difference.
        FormRegistry::add(screens::JahiziehAcc, [](const JahiziehAccInput &in, QWidget *parent) -> QWidget * {
            return new FakePicker(in, parent);
        });
        dowrytest::addLedger(fx.db(), 1, 1, 5000000, false);
        // Sale 9 belongs to shop 3 and holds one piece of good 70 at 3,000,000, which is the whole
        // payable amount before any discount.
        shoptest::addSale(fx.db(), 9, fx.folder, 2, {{70, 1, 3000000}}, {}, QStringLiteral("1403/05/10"), 3);
        // Sets the sale's ID to 1, the number the picker is later expected to be asked for.
        fx.db().exec(QStringLiteral("UPDATE Sale SET ID = 1 WHERE SaleNo = 9"));

        // The answer is set before shop 1 is tried, so the missing discount there cannot be put
        // down to a cancelled picker.
        FakePicker::answer = JahiziehAccResult{2000000};
        {
            TShopOutDetailsForm shop1(ShopOutDetailsInput{9, 1, 1});
            shop1.findChild<QAction *>(QStringLiteral("aJahiziehEtebar"))->trigger();
            QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SaleOff")), 0);
        }
        TShopOutDetailsForm form(ShopOutDetailsInput{9, 3, 1});
        QAction *insert = form.findChild<QAction *>(QStringLiteral("aJahiziehEtebar"));
        QCOMPARE(insert->shortcut(), QKeySequence(Qt::Key_Insert));
        // With the answer cleared the picker rejects, and the command must write nothing.
        FakePicker::answer.reset();
        insert->trigger();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SaleOff")), 0);

        FakePicker::answer = JahiziehAccResult{2000000};
        insert->trigger();
        QCOMPARE(FakePicker::asked, 1);
        QCOMPARE(fx.messages.last(), QStringLiteral("تخفیف از طریق ثبت اعتبار جهیزیه با موفقیت انجام شد"));
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SaleOff WHERE OffTypeId = 5 AND Amount = 2000000")), 1);
        // One discount moves both sums: the account falls from 5,000,000 to 3,000,000 and the
        // payable rest from 3,000,000 to 1,000,000.
        QCOMPARE(DL::balance(fx.db(), 1), 3000000);
        QCOMPARE(form.payable(), 1000000);

        // The amount is one above the payable rest of 1,000,000 but well within the 3,000,000
        // balance, so only the check against the payable rest can refuse it.
        FakePicker::answer = JahiziehAccResult{1000001};
        insert->trigger();
        QCOMPARE(fx.messages.last(), SaleDiscounts::aboveRemainingText());
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SaleOff")), 1);
        QCOMPARE(DL::balance(fx.db(), 1), 3000000);

        // The delete command works on the grid's current row, so the discount is selected first.
        form.findChild<ListGrid *>(QStringLiteral("grdSaleOff"))->setCurrentRow(0);
        form.aDeletePayExecute();
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM SaleOff")), 0);
        // The row left is the seeded credit. The discount's own account row went with it, which
        // brings the balance back to 5,000,000.
        QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc")), 1);
        QCOMPARE(DL::balance(fx.db(), 1), 5000000);
    }

    // The report under each filter alone, and its print with the total.
    void report_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("hamy");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<qint64>>("pledges");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // Starts a row named "engine:filter" and fills the engine column. It returns the row
            // by reference so that the remaining columns can be chained on.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(engine + QLatin1Char(':') + QLatin1String(name))) << engine;
            };
            // An empty text or a supporter of 0 means that filter is not used. The last column
            // lists the pledge ids expected, in grid order.
            row("no filter") << QString() << qint64(0) << QString() << QString() << QList<qint64>{1, 2, 3};
            row("file") << QStringLiteral("2") << qint64(0) << QString() << QString() << QList<qint64>{3};
            row("supporter") << QString() << qint64(2) << QString() << QString() << QList<qint64>{2};
            // Both date limits are inclusive: pledge 2, dated 1403/05/11, appears under this
            // filter and under the "to date" one.
            row("from date") << QString() << qint64(0) << QStringLiteral("1403/05/11") << QString()
                             << QList<qint64>{2, 3};
            row("to date") << QString() << qint64(0) << QString() << QStringLiteral("1403/05/11")
                           << QList<qint64>{1, 2};
        }
    }
    void report()
    {
        QFETCH(QString, engine);
        QFETCH(QString, file);
        QFETCH(qint64, hamy);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<qint64>, pledges);
        Fixture fx(engine);
        // A second dowry file gives the file filter something to leave out: pledge 3 belongs to
        // it, while pledges 1 and 2 belong to file 1.
        dowrytest::addFile(fx.db(), 2, fx.folder, {}, 1, QStringLiteral("کریمی"), QStringLiteral("سارا"));
        dowrytest::addPledge(fx.db(), 1, 1, 1, 1000000);
        dowrytest::addPledge(fx.db(), 2, 1, 2, 2000000);
        dowrytest::addPledge(fx.db(), 3, 2, 1, 4000000);
        // Spreads the pledges over different days. Pledge 1 keeps the date it was added with,
        // which has to lie before 1403/05/11 for the "from date" row to hold.
        fx.db().exec(QStringLiteral("UPDATE JahiziehHamy SET Date = '1403/05/11' WHERE JahiziehHamyId = 2"));
        fx.db().exec(QStringLiteral("UPDATE JahiziehHamy SET Date = '1403/05/12' WHERE JahiziehHamyId = 3"));

        TJahiziehHamyReportForm form;
        // The grid stays empty until the show command runs, so opening the form lists nothing.
        QCOMPARE(form.grid()->rowCount(), 0);
        typeInto(form.fileEdit(), file);
        if (hamy)
            FieldControls::selectKey(form.hamyCombo(), QVariant(hamy));
        form.fromDate()->setText(from);
        form.toDate()->setText(to);
        form.aShowExecute();
        QList<qint64> shown;
        qint64 sum = 0;
        for (int r = 0; r < form.grid()->rowCount(); ++r) {
            // currentValue reads the current row only, so each row is made current before its id
            // and amount are taken.
            form.grid()->setCurrentRow(r);
            shown << form.grid()->currentValue(QStringLiteral("JahiziehHamyId")).toLongLong();
            sum += form.grid()->currentValue(QStringLiteral("Amount")).toLongLong();
        }
        QCOMPARE(shown, pledges);

        bool previewed = false;
        // Replaces the preview window with a flag, so printing does not wait for a user. The flag
        // is a local captured by reference; cleanup() drops the hook.
        TJahiziehHamyReportForm::setPreview([&](rpt::Report &, QWidget *) { previewed = true; });
        form.aPrintExecute();
        QVERIFY(previewed);
        QVERIFY(form.lastReport()->design().pages.front().setup.landscape);
        const QString pdf = m_folder.filePath(QStringLiteral("pledges.pdf"));
        QVERIFY(form.lastReport()->exportPdf(pdf));
        const QString printed = testkit::pdfText(pdf);
        // The total is added up from the rows on screen and searched for with thousands
        // separators, which ties the print to the same filter. Without a filter it is 1,000,000 +
        // 2,000,000 + 4,000,000, printed as 7,000,000.
        for (const QString &expected : {QStringLiteral("گزارش از حامیان جهیزیه"), QStringLiteral("جمع کل :"),
                                        QLocale(QLocale::English).toString(sum)})
            QVERIFY2(testkit::containsText(printed, expected),
                     qPrintable(expected + QStringLiteral(" not in\n") + printed));
        // Pictures are written only on request through the environment variable, and only for the
        // unfiltered row, the one that expects all three pledges.
        if (qEnvironmentVariableIsSet("VELNORA_GRAB_DIR") && pledges.size() == 3) {
            form.resize(1300, 500);
            grab(&form, QStringLiteral("h50a-pledge-report.png"));
            form.lastReport()->renderPage(0, 96).save(QDir(qEnvironmentVariable("VELNORA_GRAB_DIR"))
                                                          .filePath(QStringLiteral("h50a-pledge-report-print.png")));
        }
    }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestDowryLedgerScreens)
#include "tst_dowryledgerscreens.moc"
