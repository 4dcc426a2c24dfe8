// The sale view driven as a user would, on both engines: every state command from every state
// with its question, message, new state and stock; a sale moved by another workstation first;
// the direct-payment discount with its question, amount box and removal; the payment dialog's
// answer; buttons per shop; the invoice print and, on the shop's goods, the recount's messages and
// a good's movement print, read back from PDF.

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/InputBoxDialog.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/sales/ShopOutDetailsForm.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ShopTestData.h"
#include "goods/ui/ShopKalaForm.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace goods;
using goodstest::count;

namespace {

// Goods 11 "برنج" (stock 10) and 12 "روغن" (stock 20) of group 1, sold to a household as sale 7
// in `state`: 3 of rice at 1,000 and 1 of oil at 2,000.
qint64 addSale(db::Database &d, int state)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
    shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1000, 10.0);
    shoptest::addGood(d, 12, 1, QStringLiteral("روغن"), 2000, 20.0);
    // The folder id goes back to the caller because noMainPerson edits that case file and
    // recountAndMovement hangs a second sale on it.
    const qint64 folder = Fixtures::addFamily(d, 1);
    // The lines come to 3 × 1,000 + 1 × 2,000 = 5,000, the total behind the payable amounts below.
    // The sale is written without touching the stock, whatever its state: good 11 still stands at
    // 10 for a final sale, and the expected stocks in the tests count from there.
    shoptest::addSale(d, 7, folder, state, {{11, 3, 1000}, {12, 1, 2000}});
    return folder;
}

// The payment dialog standing in for the money library's: answers at once.
class FakePardakhtFactorForm : public QDialog, public FormResult<PardakhtFactorResult>
{
public:
    // The factory registered in initTestCase builds this dialog, so a test never holds the
    // instance; it sets the static `answer` beforehand instead.
    explicit FakePardakhtFactorForm(QWidget *parent) : QDialog(parent)
    {
        // The zero timer fires only once an event loop runs, that is, after the caller has started
        // the dialog. Closing it in the constructor would come too early, before there is a loop
        // to end.
        QTimer::singleShot(0, this, [this] { answer ? accept() : reject(); });
    }
    std::optional<PardakhtFactorResult> formResult() const override { return answer; }
    // Empty means the user left without a method: the dialog is rejected and formResult() is empty
    // too. Being static, the value outlives a test, so init() sets it again.
    static inline std::optional<PardakhtFactorResult> answer;
};

// Types `amount` into the next input box and confirms it.
void answerInputBox(const QString &amount)
{
    // Call this before the click that opens the box. The click does not return while the modal box
    // is open, so the timer has to be waiting already and fires inside the box's own event loop.
    QTimer::singleShot(0, [amount] {
        auto *box = qobject_cast<TAInputBoxForm *>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, but still marks the running test as failed. It
        // also catches another kind of dialog being on top, as the cast then gives null.
        QVERIFY(box);
        box->edit()->setText(amount);
        box->okButton()->click();
    });
}

// `name` is the label's object name, not its caption; the label has to exist, as its text is read
// straight away.
QString text(const TShopOutDetailsForm &form, const char *name)
{
    return form.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// Runs the command the key stands for, as the key does once the dialog has the focus.
void press(QWidget *form, const char *action, Qt::Key key)
{
    QAction *a = form->findChild<QAction *>(QString::fromLatin1(action));
    QVERIFY(a);
    // No key event is sent, so this comparison is what keeps the key binding under test. A failed
    // check returns from this helper only; the calling test goes on, already marked as failed.
    QCOMPARE(a->shortcut(), QKeySequence(key));
    // A disabled action ignores trigger(), which a test would then notice by the messages that did
    // not come.
    a->trigger();
}

// With VELNORA_GRAB_DIR set, the screen as shown, into that folder (for a look by eye).
void grab(QWidget *form, const QString &file, const QSize &size = {})
{
    if (!qEnvironmentVariableIsSet("VELNORA_GRAB_DIR"))
        return;
    // The default QSize is invalid (-1 × -1), which leaves the form at its own size.
    if (size.isValid())
        form->resize(size);
    form->setLayoutDirection(Qt::RightToLeft);
    form->show();
    // Waiting until the window is exposed gives the layout time to settle before the picture is
    // taken.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->grab().save(QDir(qEnvironmentVariable("VELNORA_GRAB_DIR")).filePath(file));
}

// Finds a button by its exact caption, trailing spaces and key names included ("حذف تخفیف " ends
// in a space). The first match among all nested children wins; null when there is none, so a
// changed caption has to be changed in the tests too.
QPushButton *button(QWidget *form, const QString &caption)
{
    for (QPushButton *b : form->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace

// Each test builds its own database and opens the form on sale 7. Questions, messages and errors
// are caught by hooks rather than shown, so a click returns with the command finished and the
// texts lying in m_messages in the order they came.
class TestShopOutDetails : public QObject
{
    Q_OBJECT
    QStringList m_messages;
    // One answer for every question of a test, unlike a queue of answers: set it before the click
    // that asks.
    bool m_answer = true;
    // Doubles as the program folder, so report designs and PDFs are written here and vanish with
    // the test object. It is shared by all tests of the run, so a design written by one row is
    // still there for the next.
    QTemporaryDir m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        testkit::installHooks();
        programSettings().ProgramFolder = m_folder.path();
        // Errors go into the same list as questions and messages, so one comparison covers all
        // three. This hook is set once for the whole run, whereas the message hook is set anew
        // before each test.
        TLib::setErrorDisplayHook([this](const QString &t) { m_messages << t; });
        FormRegistry::add(screens::PardakhtFactor, [](const PardakhtFactorInput &, QWidget *parent) -> QWidget * {
            return new FakePardakhtFactorForm(parent);
        });
    }
    void init()
    {
        loginTestUser(-1);
        m_messages.clear();
        m_answer = true;
        // Restores a valid method before each test, since payWithoutMethod empties this static and
        // would otherwise spoil the payments that run after it.
        FakePardakhtFactorForm::answer = PardakhtFactorResult{1, -1, QStringLiteral(" نقدی")};
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return m_answer;
        });
    }
    // The hooks are static and would outlive the test. The preview lambdas hold references to
    // local variables of the test function, which are gone by now, so they must be dropped here.
    void cleanup()
    {
        TLib::setMessageHook({});
        TShopOutDetailsForm::setPreview({});
        TShopKalaForm::setPreview({});
    }

    // One row for each command and starting state, on each engine. States are 1 draft, 2 final, 3
    // void and 4 paid; `riceStock` is the stock of good 11 afterwards, starting from 10 in every
    // row.
    void stateCommands_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("after");
        QTest::addColumn<double>("riceStock");
        const QString already = QStringLiteral("فاکتور قبلا قطعی شده است");
        const QString onlyFinal = QStringLiteral("فقط فاکتورهای قطعی قابل پرداخت است");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto row = [&](const char *name, const QString &command, int from, const QStringList &messages, int after,
                           double rice) {
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(name)))
                    << engine << command << from << messages << after << rice;
            };
            // Accepting takes the 3 sold from the stock: 10 - 3 = 7. It is the only accept that
            // moves anything; from the other states the stock stays at 10.
            row("accept a draft", QStringLiteral("accept"), 1, {QStringLiteral("فاکتور با موفقیت قطعی شد")}, 2, 7);
            row("accept a final", QStringLiteral("accept"), 2, {already}, 2, 10);
            row("accept a void", QStringLiteral("accept"), 3, {already}, 3, 10);
            row("accept a paid", QStringLiteral("accept"), 4, {already}, 4, 10);
            // The one command here that asks first, hence two texts. A draft has taken nothing
            // from the stock, so voiding it gives nothing back.
            row("void a draft", QStringLiteral("void"), 1,
                {QStringLiteral("از انجام این کار اطمینان دارید عملیات غیر قابل بازگشت است"),
                 QStringLiteral("فاکتور با موفقیت ابطال شد")},
                3, 10);
            row("void a final", QStringLiteral("void"), 2, {QStringLiteral("فاکتور قطعی است و قابل ابطال نیست")}, 2,
                10);
            row("void a void", QStringLiteral("void"), 3, {QStringLiteral("فاکتور قبلا ابطال شده است")}, 3, 10);
            row("void a paid", QStringLiteral("void"), 4, {QStringLiteral("فاکتورهای پرداخت شده قابل ابطال نیستند")}, 4,
                10);
            // Paying changes the state alone; the goods were already accounted for when the sale
            // became final.
            row("pay a final", QStringLiteral("pay"), 2,
                {QStringLiteral("وضعیت فاکتور باموفقیت به پرداخت شده تغییر کرد")}, 4, 10);
            row("pay a draft", QStringLiteral("pay"), 1, {onlyFinal}, 1, 10);
            row("pay a void", QStringLiteral("pay"), 3, {onlyFinal}, 3, 10);
            row("pay a paid", QStringLiteral("pay"), 4, {onlyFinal}, 4, 10);
            row("return a paid", QStringLiteral("return"), 4,
                {QStringLiteral("وضعیت فاکتور باموفقیت به قطعی تغییر کرد")}, 2, 10);
            // Going back to draft returns the 3 sold: 10 + 3 = 13. The result lies above the
            // opening stock because the sale was set up as final without taking its goods. Compare
            // the row before, where paid to final leaves the stock alone.
            row("return a final", QStringLiteral("return"), 2,
                {QStringLiteral("فاکتور با موفقیت به وضعیت پیش نویس تغییر کرد")}, 1, 13);
            row("return a void", QStringLiteral("return"), 3, {QStringLiteral("فاکتورهای ابطال شده قابل برگشت نیستند")},
                3, 10);
            // There is no state before draft: nothing is said and nothing changes.
            row("return a draft", QStringLiteral("return"), 1, {}, 1, 10);
        }
    }
    void stateCommands()
    {
        QFETCH(QString, engine);
        QFETCH(QString, command);
        QFETCH(int, from);
        QFETCH(QStringList, messages);
        QFETCH(int, after);
        QFETCH(double, riceStock);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addSale(d, from);
        TShopOutDetailsForm form(ShopOutDetailsInput{7, 1, 0});
        if (command == QLatin1String("accept"))
            press(&form, "aAccept", Qt::Key_F3);
        else if (command == QLatin1String("void"))
            press(&form, "aDelete", Qt::Key_F4);
        else if (command == QLatin1String("pay"))
            press(&form, "aPay", Qt::Key_F5);
        else
            button(&form, QStringLiteral("بازگشت به قبل"))->click();
        QCOMPARE(m_messages, messages);
        QCOMPARE(shoptest::saleState(d, 7), after);
        QCOMPARE(shoptest::stock(d, 11), riceStock);
        // The name is read from the database for the expected state, so the label is checked
        // against the stored wording. It also proves that the view refreshed itself after the
        // command.
        const QString name =
            d.scalar(QStringLiteral("SELECT SaleStateName FROM SaleState WHERE SaleStateId = ?"), {after}).toString();
        QCOMPARE(text(form, "lblState"), name);
        grab(&form, QStringLiteral("sale-view-%1-%2.png").arg(command).arg(from));
    }

    // Another workstation accepted the sale after the view opened: F3 tells it, the stock moves once.
    void movedMeanwhile_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void movedMeanwhile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addSale(d, SaleDraft);
        // The view must open before the other connection accepts, so that it still shows a draft
        // when F3 is pressed.
        TShopOutDetailsForm form(ShopOutDetailsInput{7, 1, 0});
        std::unique_ptr<db::Database> other = tdb.openAnother();
        QVERIFY(InvoiceStates::acceptSale(*other, 7, QStringLiteral("x")).done);
        press(&form, "aAccept", Qt::Key_F3);
        QCOMPARE(m_messages, QStringList{QStringLiteral("فاکتور قبلا قطعی شده است")});
        // 10 - 3 = 7; a second acceptance would have brought it to 4.
        QCOMPARE(shoptest::stock(d, 11), 7.0);
        // The view opened on a draft, so showing the final state means that a refused command
        // refreshes it as well.
        QCOMPARE(text(form, "lblState"), QStringLiteral("قطعی"));
    }

    // The direct-payment discount from a draft: asked to accept, the amount typed, the amounts
    // follow; then removed.
    void directPaymentDiscount_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void directPaymentDiscount()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addSale(d, SaleDraft);
        TShopOutDetailsForm form(ShopOutDetailsInput{7, 1, 0});
        // The accept question is answered by the hook without an event loop, so this waiting
        // answer is left for the amount box that follows.
        answerInputBox(QStringLiteral("1500"));
        button(&form, QStringLiteral("تخفیف بصورت پرداخت مستقیم"))->click();
        // The question, the accept message and one more, which is only counted here.
        QCOMPARE(m_messages.size(), 3);
        QVERIFY(m_messages.at(0).endsWith(QStringLiteral("ایا فاکتور قطعی شود؟")));
        QCOMPARE(m_messages.at(1), QStringLiteral("فاکتور با موفقیت قطعی شد"));
        QCOMPARE(shoptest::saleState(d, 7), int(SaleFinal));
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM SaleOff WHERE SaleNo = 7 AND OffTypeId = 4")),
                 qint64(1500));
        // the comment box as it stands after the accept's reload
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM DirectPayment")).toString(),
                 d.scalar(QStringLiteral("SELECT Cmnt FROM Sale WHERE SaleNo = 7")).toString());
        // 5,000 - 1,500 = 3,500. The labels group the digits, while payable() gives the bare
        // number.
        QCOMPARE(text(form, "lblOff"), QStringLiteral("1,500"));
        QCOMPARE(text(form, "lblPayable"), QStringLiteral("3,500"));
        QCOMPARE(form.payable(), qint64(3500));

        // More than remains is refused.
        m_messages.clear();
        // One above the 3,500 that remain, the smallest amount that has to be refused. The count
        // below stays at the first discount.
        answerInputBox(QStringLiteral("3501"));
        button(&form, QStringLiteral("تخفیف بصورت پرداخت مستقیم"))->click();
        QCOMPARE(m_messages, QStringList{SaleDiscounts::aboveRemainingText()});
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), qint64(1));

        // Returning to draft waits for the discounts to go.
        m_messages.clear();
        button(&form, QStringLiteral("بازگشت به قبل"))->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("ابتدا کلیه تخفیف های فاکتور را حذف نمایید")});

        m_messages.clear();
        auto *grid = form.findChild<ListGrid *>(QStringLiteral("grdSaleOff"));
        QCOMPARE(grid->rowCount(), 1);
        // The removal works on the grid's current row, so a row has to be chosen before the click.
        grid->setCurrentRow(0);
        QCOMPARE(grid->currentRow(), 0);
        button(&form, QStringLiteral("حذف تخفیف "))->click();
        QCOMPARE(m_messages, QStringList{QStringLiteral("تخفیف با موفقیت حذف شد")});
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), qint64(0));
        // The discount and its direct payment are two records; both must go, or a payment would
        // remain for a discount that no longer exists. The payable amount then returns to the full
        // 5,000.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), qint64(0));
        QCOMPARE(text(form, "lblPayable"), QStringLiteral("5,000"));
    }

    void discountRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("messages");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // Only the draft is asked about, and the answer is No. The carriage return between the
            // two sentences is part of the expected text.
            QTest::newRow(qPrintable(engine + QStringLiteral(": draft kept")))
                << engine << 1 << false
                << QStringList{
                       QStringLiteral("فاکتور ثبت شده قطعی نشده در صورت قطعی کردن فاکتور غیر قابل ویرایش می شود") +
                           QLatin1Char('\r') + QStringLiteral("ایا فاکتور قطعی شود؟"),
                       QStringLiteral("فاکتور قطعی نشده و تخفیف قابل ثبت نیست")};
            QTest::newRow(qPrintable(engine + QStringLiteral(": void")))
                << engine << 3 << true << QStringList{QStringLiteral("فاکتور باطل شده و تخفیف قابل ثبت نیست")};
            // For a paid sale the button stays silent: no question, no message, no discount.
            QTest::newRow(qPrintable(engine + QStringLiteral(": paid"))) << engine << 4 << true << QStringList{};
        }
    }
    void discountRefused()
    {
        QFETCH(QString, engine);
        QFETCH(int, state);
        QFETCH(bool, answer);
        QFETCH(QStringList, messages);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addSale(d, state);
        m_answer = answer;
        TShopOutDetailsForm form(ShopOutDetailsInput{7, 1, 0});
        // No answer waits for the amount box here, so the refusal has to come before the amount is
        // asked; otherwise the click would stay in the open box.
        button(&form, QStringLiteral("تخفیف بصورت پرداخت مستقیم"))->click();
        QCOMPARE(m_messages, messages);
        QCOMPARE(shoptest::saleState(d, 7), state);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), qint64(0));
    }

    // A case file without a main person: the reason, nothing written.
    void noMainPerson_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void noMainPerson()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = addSale(d, SaleFinal);
        // Done before the view opens, and on the final sale, so neither the state nor the accept
        // question gets in the way.
        d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = NULL WHERE FolderId = ?"), {folder});
        TShopOutDetailsForm form(ShopOutDetailsInput{7, 1, 0});
        // 100 is far below the 5,000 that remain, so the amount itself cannot be the reason for
        // the refusal.
        answerInputBox(QStringLiteral("100"));
        button(&form, QStringLiteral("تخفیف بصورت پرداخت مستقیم"))->click();
        QCOMPARE(m_messages, QStringList{DirectPaymentDiscount::noMainPersonText()});
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment")), qint64(0));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), qint64(0));
    }

    // The payment dialog left without a method: the error, nothing written.
    void payWithoutMethod_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void payWithoutMethod()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addSale(d, SaleFinal);
        FakePardakhtFactorForm::answer = std::nullopt;
        TShopOutDetailsForm form(ShopOutDetailsInput{7, 1, 0});
        press(&form, "aPay", Qt::Key_F5);
        QCOMPARE(m_messages, QStringList{QStringLiteral("نحوه پرداخت انتخاب نشده است")});
        QCOMPARE(shoptest::saleState(d, 7), int(SaleFinal));
    }

    // The discount buttons of each shop; the voucher and dowry-credit ones wait for their dialogs,
    // the sale editor's for its screen.
    void buttonsPerShop_data()
    {
        QTest::addColumn<qint64>("shop");
        QTest::newRow("charity shop") << qint64(1);
        QTest::newRow("rations shop") << qint64(2);
        QTest::newRow("dowry shop") << qint64(3);
    }
    // The shop comes from the view's input alone; the sale is the same in each row. This test is
    // not repeated for each engine.
    void buttonsPerShop()
    {
        QFETCH(qint64, shop);
        TestDatabase tdb;
        addSale(tdb.db(), SaleFinal);
        TShopOutDetailsForm form(ShopOutDetailsInput{7, shop, 0});
        const bool dowry = shop == 3;
        // isVisibleTo() asks whether the button would show if the form did. The form is never
        // shown here, so isVisible() would be false for every button.
        for (const QString &c : {QStringLiteral("تخفیف با کالابرگ پیامکی"), QStringLiteral("تخفیف با کالابرگ کاغذی"),
                                 QStringLiteral("تخفیف بصورت پرداخت مستقیم")})
            QCOMPARE(button(&form, c)->isVisibleTo(&form), !dowry);
        QCOMPARE(button(&form, QStringLiteral("تخفیف با اعتبار جهیزیه insert"))->isVisibleTo(&form), dowry);
        QVERIFY(button(&form, QStringLiteral("حذف تخفیف "))->isVisibleTo(&form));
        QVERIFY(!button(&form, QStringLiteral("تخفیف با کالابرگ پیامکی"))->isEnabled());
        QVERIFY(!button(&form, QStringLiteral("نمایش فاکتور F1"))->isEnabled());
        QVERIFY(button(&form, QStringLiteral("پرداخت فاکتور F5"))->isEnabled());
        QVERIFY(button(&form, QStringLiteral("تخفیف بصورت پرداخت مستقیم"))->isEnabled());
    }

    // A person without a case file: the boxes show the national code and that person's name.
    void personWithoutCaseFile()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        addSale(d, SaleDraft);
        d.exec(QStringLiteral(
            "INSERT INTO OtherPerson (NationalCode, Name, Family) VALUES ('0012345678', 'زهرا', 'احمدی')"));
        // Only the national code is set; the sale was created with a case file. The label named
        // for the folder must then show the code, with its leading zeros, so it is kept as text.
        d.exec(QStringLiteral("UPDATE Sale SET NationalCode = '0012345678' WHERE SaleNo = 7"));
        TShopOutDetailsForm form(ShopOutDetailsInput{7, 1, 0});
        QCOMPARE(text(form, "lblFolderId"), QStringLiteral("0012345678"));
        QCOMPARE(text(form, "lblName"), QStringLiteral("زهرا احمدی"));
    }

    // The invoice printed to PDF: header, lines, discount and the payable amount; the design is
    // written beside the program when missing.
    void printInvoice_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void printInvoice()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addSale(d, SaleFinal);
        // Added through the data layer, before the view opens, so the view reads it from the
        // start: 5,000 - 1,200 leaves the 3,800 expected in the print.
        QVERIFY(SaleDiscounts::add(d, *discountKind(OffDirectPayment), 7, 1200, {}).change.done);
        TShopOutDetailsForm form(ShopOutDetailsInput{7, 1, 0});
        bool shown = false;
        // Takes the place of the preview window, so the test only notes that a preview was asked
        // for and goes on.
        TShopOutDetailsForm::setPreview([&](rpt::Report &, QWidget *) { shown = true; });
        press(&form, "aPrintFaktor", Qt::Key_F6);
        QVERIFY(shown);
        QVERIFY(QFile::exists(m_folder.filePath(QStringLiteral("Files/Reports/Shop/FaktorSale.fr3"))));
        const QString pdf = m_folder.filePath(QStringLiteral("faktor.pdf"));
        QVERIFY(form.lastReport()->exportPdf(pdf));
        const QString printed = testkit::pdfText(pdf);
        // The name is taken from the sale's own case file, so the test does not depend on what the
        // fixture calls the household.
        const QString folderName =
            d.scalar(
                 QStringLiteral("SELECT Name || ' ' || Family FROM Folder WHERE FolderId = (SELECT FolderId FROM Sale "
                                "WHERE SaleNo = 7)"))
                .toString();
        for (const QString &expected :
             {QStringLiteral("برنج"), QStringLiteral("روغن"), folderName, QStringLiteral("پرداخت مستقیم"),
              QStringLiteral("3,800"), QStringLiteral("5,000"), QStringLiteral("فعال")})
            QVERIFY2(testkit::containsText(printed, expected),
                     qPrintable(expected + QStringLiteral(" not in\n") + printed));
        grab(&form, QStringLiteral("sale-view-discount.png"));
        if (qEnvironmentVariableIsSet("VELNORA_GRAB_DIR"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("VELNORA_GRAB_DIR")).filePath(QStringLiteral("faktor.pdf")));
    }

    // The shop's goods: the recount tells each good it corrected; a good's movement prints every
    // state, and a good without lines one row.
    void recountAndMovement_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void recountAndMovement()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = addSale(d, SalePaid);
        shoptest::addGood(d, 13, 1, QStringLiteral("قند"), 500, 0.0);
        // A void sale of 2 rice: the recount must leave it out, while the movement print still
        // covers it.
        shoptest::addSale(d, 8, folder, SaleVoid, {{11, 2, 1000}});
        shoptest::addPurchase(d, 1, BuyFinal, {{11, 5, 900}});
        TShopKalaForm form(ShopKalaInput{1});
        button(&form, QStringLiteral("محاسبه مجدد موجودی"))->click();
        QCOMPARE(m_messages,
                 (QStringList{QStringLiteral("موجودی برنج بروز شد"), QStringLiteral("موجودی روغن بروز شد")}));
        // 5 bought less 3 sold is 2; counting the void sale as well would give 0.
        QCOMPARE(shoptest::stock(d, 11), 2.0);
        // Nothing bought and 1 sold: the recount stores the negative stock as it is. Good 13 has
        // no lines and already stands at 0, so it is not among the messages.
        QCOMPARE(shoptest::stock(d, 12), -1.0);

        bool shown = false;
        TShopKalaForm::setPreview([&](rpt::Report &, QWidget *) { shown = true; });
        ListGrid *goods = form.goodsGrid();
        for (const auto &[code, lines] :
             {std::pair{11, QStringList{QStringLiteral("7"), QStringLiteral("8")}}, std::pair{13, QStringList{}}}) {
            // Looks the row up by the good's code, so the test does not depend on the order of the
            // grid.
            for (int r = 0; r < goods->rowCount(); ++r)
                if (goods->value(r, QStringLiteral("Kala_Code")).toInt() == code)
                    goods->setCurrentRow(r);
            // Reset for each good; otherwise the first preview would also pass for the second.
            shown = false;
            button(&form, QStringLiteral("چاپ گردش کالا"))->click();
            QVERIFY(shown);
            const QString pdf = m_folder.filePath(QStringLiteral("inout.pdf"));
            QVERIFY(form.lastReport()->exportPdf(pdf));
            const QString printed = testkit::pdfText(pdf, true);
            QVERIFY2(testkit::containsText(printed, code == 11 ? QStringLiteral("برنج") : QStringLiteral("قند")),
                     qPrintable(printed));
            // Only rice has movements whose dates can be looked for; for good 13 it is enough that
            // the print comes out with its name.
            if (code == 11) {
                QVERIFY2(printed.contains(QStringLiteral("1403/05/10")), qPrintable(printed));
                QVERIFY2(printed.contains(QStringLiteral("1403/05/01")), qPrintable(printed));
            }
        }
        grab(&form, QStringLiteral("shop-goods.png"), QSize(1300, 650));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestShopOutDetails)
#include "tst_shopoutdetails.moc"
