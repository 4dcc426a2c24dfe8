// An office's day through the main window on each engine, every library's screens registered as
// the program registers them, each step reached by its menu entry or the button a user presses: a
// household registered and made active, a standing order run at once that books its remittance, the
// remittance paid at the cash desk with its receipt printed, a direct payment at that desk, the
// household's money and a new loan seen from its window, a credit order paid out by the bank
// deposit with its bank files, goods bought and sold with a paper voucher as the sale's discount
// (the voucher refused when brought again), a dowry file pledged, transferred and completed, a
// text message sent to the fake provider, another composed to the household and approved in the
// outbox, and the day's upload to the fake register. After each step the rows a user expects are
// checked, and at the end the money invariants. The office starts with its catalogue, a voucher
// group, a contracted dowry shop and a dowry supporter in place.

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fakes
#include "messaging/tests/RegisterTestSupport.h"
#include "messaging/tests/SmsTestSupport.h"
#endif
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/CaseFileScreens.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/orders/OrderEditForm.h"
#include "casefiles/orders/OrdersListForm.h"
#include "casefiles/pickers/GetFolderIdForm.h"
#include "casefiles/tests/CaseFileTestData.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "casefiles/ui/FolderNewForm.h"
#include "casefiles/ui/FolderStateForms.h"
#include "casefiles/ui/SideListTab.h"
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/GoodsScreens.h"
#include "goods/data/DowryData.h"
#include "goods/data/DowryLedger.h"
#include "goods/dowry/DowryLedgerForms.h"
#include "goods/dowry/JahiziehFolderForm.h"
#include "goods/dowry/JahiziehNewForm.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/purchases/ShopInEditForm.h"
#include "goods/purchases/ShopInListForm.h"
#include "goods/sales/ShopOutDetailsForm.h"
#include "goods/sales/ShopOutEditForm.h"
#include "goods/sales/ShopOutListForm.h"
#include "goods/tests/DowryTestData.h"
#include "goods/tests/MoneyInvariants.h"
#include "goods/tests/ShopTestData.h"
#include "goods/tests/VoucherTestData.h"
#include "goods/vouchers/BonCreateForm.h"
#include "goods/vouchers/BonTahvilForms.h"
#include "messaging/MessagingScreens.h"
#include "messaging/ui/EstelamForms.h"
#include "messaging/ui/SMSMessageForm.h"
#include "messaging/ui/SMSSendForm.h"
#include "messaging/ui/SmsAutoForms.h"
#include "messaging/ui/SmsDialogs.h"
#include "money/MoneyScreens.h"
#include "money/casefile/CaseFileMoneyForms.h"
#include "money/deposit/VarizForm.h"
#include "money/desk/PaymentDeskForm.h"
#include "money/directpayment/DirectpaymentPriceForm.h"
#include "money/lists/MoneyListForms.h"
#include "money/loans/LoanForms.h"
#include "money/remittance/HavalehPayForm.h"
#include "platform/report/Report.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

namespace {

const qint64 User = -1;
const QString Today = QStringLiteral("1403/05/10");

qint64 count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

// Runs `drive` on the modal dialog of type Dialog once it is up.
template <class Dialog> void whenOpen(std::function<void(Dialog *)> drive)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, drive] {
        auto *dlg = dynamic_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        poll->stop();
        poll->deleteLater();
        drive(dlg);
        if (QTest::currentTestFailed() && dlg->isVisible())
            dlg->reject(); // a failed check leaves no dialog waiting
    });
    poll->start();
}

void type(QWidget *form, const char *name, const QString &text)
{
    auto *edit = form->findChild<QLineEdit *>(QLatin1String(name));
    QVERIFY2(edit, name);
    edit->setFocus();
    edit->clear();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, c, Qt::NoModifier);
}

void choose(QWidget *form, const char *name, const QVariant &key)
{
    auto *combo = form->findChild<QComboBox *>(QLatin1String(name));
    QVERIFY2(combo, name);
    const int index = combo->findData(key);
    QVERIFY2(index >= 0, name);
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index); // as a user's choice
}

// The screen the window's tab shows under `name` (some screens are no QObject of their own type).
template <class Screen> Screen *shown(TMainForm &window, const QString &name)
{
    return dynamic_cast<Screen *>(window.findChild<QWidget *>(name));
}

// Presses the screen's button of `action`; false when the screen has none or it is off.
bool press(QObject *form, const char *action)
{
    QAction *a = form->findChild<QAction *>(QLatin1String(action));
    if (!a || !a->isEnabled()) {
        qWarning("no button %s to press", action);
        return false;
    }
    a->trigger();
    return true;
}

QAction *entry(TMainForm &window, const char *name)
{
    QAction *a = window.findChild<QAction *>(QLatin1String(name));
    if (!a)
        qWarning("no menu entry %s", name);
    return a;
}

} // namespace

class TestOfficeDay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installReportSupport();
        registerFoundationScreens();
        messaging::registerMessagingScreens();
        casefiles::registerCaseFileScreens();
        money::registerMoneyScreens();
        goods::registerGoodsScreens();
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setInternetConnectionHook({});
    }

    void day_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void day()
    {
        try {
            run();
        } catch (const db::DbError &e) {
            QFAIL(qPrintable(e.text()));
        }
    }

private:
    void run()
    {
        QFETCH(QString, engine);
        QTemporaryDir folder; // the program's folder: its designs, its prints and its data
        programSettings().ProgramFolder = folder.path();
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        loginTestUser(User, Today);
        todayDate().setToday(Today, Today);
        seedReferenceLists(d);
        // The office's lists the day's work takes: a goods group sold in the charity shop with one
        // good, a voucher group, the dowry's appliances with a contracted shop, and a dowry supporter.
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
        d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
        shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1200000, 0.0);
        vouchertest::addGroup(d, 1, 300000);
        dowrytest::addShop(d, 25000000);
        goods::DowryData::saveHamy(d, {std::nullopt, QStringLiteral("حسن"), QStringLiteral("نیکو"), {}, {}, {}},
                                   nullptr);
        smstest::FakeProvider sms;
        registertest::FakeRegister reg;
        registertest::setAccount(d);
        smstest::addLine(d, 30001, User, 1);
        QStringList told;
        TLib::setMessageHook([&told](const QString &text, IMsgType, IMsgButton) {
            told << text;
            return true;
        });
        TLib::setInternetConnectionHook([] { return true; });

        TMainForm window;
        window.resize(1366, 740);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.applyMenuPermissions(session().CurrentUserGroupId); // as the login does
        programSettings().KafoYeFlag = false;                      // typed letters are stored as typed

        // A household registered: "تشكيل پرونده", its fields typed, saved; its window opens.
        QAction *newFolder = entry(window, "aFolderEdit");
        QVERIFY(newFolder && newFolder->isEnabled());
        qint64 windowOpenedOn = 0;
        whenOpen<casefiles::TFolderNewForm>([&](casefiles::TFolderNewForm *f) {
            type(f, "edtFolderId", QStringLiteral("25"));
            type(f, "edtName", QStringLiteral("مریم"));
            type(f, "edtFamily", QStringLiteral("احمدی"));
            type(f, "edtFatherName", QStringLiteral("حسن"));
            type(f, "edtNatCode", QStringLiteral("4521879632"));
            type(f, "edtFolderMobile", QStringLiteral("09121234567"));
            type(f, "edtBankNumber", QStringLiteral("0105123456001"));
            type(f, "edtBankSheba", QStringLiteral("170000000105123456001000"));
            choose(f, "cmbSex", 0);
            choose(f, "cmbFolderType", 2);
            whenOpen<casefiles::TClientFolderForm>([&](casefiles::TClientFolderForm *w) {
                windowOpenedOn = w->CurrentFolderId;
                // A new case file starts inactive: "تغییر وضعیت", "فعال/غیرفعال کردن پرونده".
                whenOpen<casefiles::TChangeFolderStateForm>([](casefiles::TChangeFolderStateForm *state) {
                    state->stateBox()->setCurrentIndex(state->stateBox()->findText(QStringLiteral("فعال")));
                    state->aSaveExecute();
                    if (state->isVisible())
                        state->reject();
                });
                QVERIFY(press(w, "aChangeFolderState"));
                w->reject();
            });
            f->saveAction()->trigger();
            if (f->isVisible()) {
                qWarning("not saved: %s", qPrintable(f->status()->text() + told.join(u'|')));
                f->reject();
            }
        });
        newFolder->trigger();
        QVERIFY2(told.isEmpty(), qPrintable(told.join(u'|')));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = 25 AND Family = ?"),
                       {QStringLiteral("احمدی")}),
                 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = 25")), 1);
        QCOMPARE(windowOpenedOn, 25);
        QCOMPARE(count(d, QStringLiteral("SELECT Active FROM Folder WHERE FolderId = 25")), 1);

        // A standing order run at once: "دستورات", "دستور جديد", its four steps, saved and run; it
        // books the household's cash remittance.
        QAction *orders = entry(window, "AFunction");
        QVERIFY(orders && orders->isEnabled());
        orders->trigger();
        // "دستور جديد" for the household's head: a cash order as a remittance (1) or to its credit (2).
        const auto newOrder = [&window](const QString &title, int creditOrHavaleh, const QString &amount) {
            auto *orderList = window.findChild<casefiles::TOrdersListForm *>();
            QVERIFY(orderList);
            whenOpen<casefiles::TOrderEditForm>([=](casefiles::TOrderEditForm *f) {
                type(f, "OrderTitleEdit", title);
                type(f, "FolderIdEdit", QStringLiteral("25"));
                f->aPersonEditChangeExecute();
                // The household's one person, chosen as a user would.
                auto *person = f->findChild<QComboBox *>(QStringLiteral("PersonCombo"));
                QCOMPARE(person->count(), 1);
                person->setCurrentIndex(0);
                f->aGotoStepTwoExecute();
                choose(f, "PaymentTypeCombo", 1);
                choose(f, "KhadamatGroupCombo", 1);
                choose(f, "KhadamatTypeCombo", 1011);
                choose(f, "HesabCombo", 1);
                choose(f, "CreditOrHavalehCombo", creditOrHavaleh);
                type(f, "AmountEdit", amount);
                f->aGotoStepThreeExecute();
                f->findChild<calendar::TSolarDatePicker *>(QStringLiteral("RunDatePicker"))->setText(Today);
                f->aGotoStepFourExecute();
                f->aSaveOrderExecute(); // "آيا از اجراي دستور اطمينان داريد": yes
                if (f->isVisible())
                    f->reject();
            });
            QVERIFY(press(orderList, "aNew"));
        };
        newOrder(QStringLiteral("کمک معیشتی"), 1, QStringLiteral("1500000"));
        const qint64 head = count(d, QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = 25"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Orders")), 1);
        QCOMPARE(count(d,
                       QStringLiteral("SELECT COUNT(*) FROM Havaleh WHERE Person_Code = ? AND Amount = 1500000 AND "
                                      "RemainAmount = 1500000"),
                       {head}),
                 1);
        const qint64 remittance =
            count(d, QStringLiteral("SELECT HavalehId FROM Havaleh WHERE Person_Code = ?"), {head});

        // The remittance paid at the cash desk: "پرداخت حواله نقدي", the case file entered, "صدور
        // حواله", paid in full; its receipt printed.
        int receipts = 0;
        money::THavalehPayForm::setReceiptHook([&receipts, &folder](rpt::Report &r) {
            ++receipts;
            QVERIFY(r.exportPdf(folder.filePath(QStringLiteral("receipt.pdf"))));
        });
        QAction *cashDesk = entry(window, "AMosavabehPrice");
        QVERIFY(cashDesk && cashDesk->isEnabled());
        cashDesk->trigger();
        auto *desk =
            dynamic_cast<money::TPaymentDeskForm *>(window.findChild<QWidget *>(QStringLiteral("MosavabehPriceForm")));
        QVERIFY(desk);
        desk->edtFolderId()->setFocus();
        QTest::keyClicks(desk->edtFolderId(), QStringLiteral("25"));
        QTest::keyClick(desk->edtFolderId(), Qt::Key_Return);
        QCOMPARE(desk->remittanceGrid()->rowCount(), 1);
        desk->remittanceGrid()->setCurrentRow(0);
        whenOpen<money::THavalehPayForm>([](money::THavalehPayForm *f) {
            QCOMPARE(f->edAmount()->text(), QStringLiteral("1,500,000"));
            f->aPayExecute();
            if (f->isVisible())
                f->reject();
        });
        desk->findAction(QStringLiteral("aHavalehPay"))->trigger();
        money::THavalehPayForm::setReceiptHook({});
        QCOMPARE(receipts, 1);
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("receipt.pdf"))).size() > 0);
        QCOMPARE(count(d, QStringLiteral("SELECT RemainAmount FROM Havaleh WHERE HavalehId = ?"), {remittance}), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(Amount) FROM HavalehPay WHERE HavalehId = ?"), {remittance}),
                 1500000);
        QCOMPARE(desk->paymentGrid()->rowCount(), 1);

        // A direct payment at the same desk: "پرداخت مستقیم نقدی" for the household, its receipt
        // printed; the desk lists it.
        int directReceipts = 0;
        money::TDirectpaymentPriceForm::setReceiptHook([&directReceipts](rpt::Report &) { ++directReceipts; });
        whenOpen<money::TDirectpaymentPriceForm>([](money::TDirectpaymentPriceForm *f) {
            choose(f, "cmbKhadamatGroup", 1);
            choose(f, "cmbKhadamatType", 1011);
            choose(f, "cmbHesab", 1);
            type(f, "edtPrice", QStringLiteral("700000"));
            f->saveAction()->trigger();
            if (f->isVisible()) {
                qWarning("not saved: %s", qPrintable(f->status()->text()));
                f->reject();
            }
        });
        QVERIFY(press(desk, "aDirectPaymentPrice"));
        money::TDirectpaymentPriceForm::setReceiptHook({});
        QCOMPARE(directReceipts, 1);
        QCOMPARE(count(d,
                       QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE FolderId = 25 AND Person_Code = ? AND "
                                      "Amount = 700000 AND KhadamatTypeId = 1011 AND Year = 1403"),
                       {head}),
                 1);
        QCOMPARE(desk->directGrid()->rowCount(), 1);

        // The household's window, "پرونده خانواده": its money seen from there ("حسابهای مالی"),
        // then a loan from the loans tab ("جدید") with its monthly instalments.
        QAction *caseFile = entry(window, "aClientFolder");
        QVERIFY(caseFile && caseFile->isEnabled());
        QStringList history;
        qint64 loansShown = -1;
        whenOpen<casefiles::TClientFolderForm>([&](casefiles::TClientFolderForm *w) {
            w->numberBox()->setFocus();
            QTest::keyClicks(w->numberBox(), QStringLiteral("25"));
            QTest::keyClick(w->numberBox(), Qt::Key_Return);
            whenOpen<money::TClientFinancailHistoryListForm>([&history](money::TClientFinancailHistoryListForm *h) {
                for (ListGrid *g : {h->remittances(), h->credits(), h->directPayments()})
                    for (int r = 0; r < g->rowCount(); ++r)
                        history << g->value(r, QStringLiteral("Amount")).toString() + u'/' +
                                       g->value(r, QStringLiteral("RemainAmount")).toString();
                h->reject();
            });
            QVERIFY(press(w, "aFinancialHistory"));
            whenOpen<money::TSickVamForm>([](money::TSickVamForm *v) {
                type(v, "edtVamDahande", QStringLiteral("صندوق قرض الحسنه"));
                v->loanEdit()->setFocus();
                QTest::keyClicks(v->loanEdit(), QStringLiteral("10000000"));
                v->instalmentEdit()->setFocus();
                QTest::keyClicks(v->instalmentEdit(), QStringLiteral("3000000"));
                v->startDate()->setText(QStringLiteral("1403/06/01"));
                v->endDate()->setText(QStringLiteral("1403/09/01"));
                v->saveAction()->trigger();
                if (v->isVisible()) {
                    qWarning("not saved: %s", qPrintable(v->status()->text()));
                    v->reject();
                }
            });
            QVERIFY(press(w, "aVamNew"));
            auto *loans = dynamic_cast<casefiles::SideListTab *>(w->tab(casefiles::TClientFolderForm::Tab::Loans));
            loansShown = loans ? loans->grid()->rowCount() : -1;
            w->reject();
        });
        caseFile->trigger();
        // the remittance paid in full, and the direct payment
        QCOMPARE(history, (QStringList{QStringLiteral("1500000/0"), QStringLiteral("700000/")}));
        QCOMPARE(loansShown, 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Vam WHERE FolderId = 25 AND VamAmount = 10000000")), 1);
        // four instalments, the last one what remains of the loan
        const QString instalments = QStringLiteral("FROM Ghest g JOIN Vam v ON v.VamId = g.VamId WHERE v.FolderId = 25 "
                                                   "AND g.Paid = 0");
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) ") + instalments), 4);
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(g.Amount) ") + instalments), 10000000);

        // A bank deposit: a standing order to the household's credit ("دستورات", "دستور جديد"),
        // then "واريز به حساب" run for today and the Bank Melli files written ("ساخت فایل بانك ملی").
        orders->trigger();
        newOrder(QStringLiteral("کمک اعتباری"), 2, QStringLiteral("2000000"));
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(Amount) FROM Variz WHERE Person_Code = ?"), {head}), 2000000);
        QAction *deposit = entry(window, "AVariz");
        QVERIFY(deposit && deposit->isEnabled());
        deposit->trigger();
        auto *variz = window.findChild<money::TVarizForm *>();
        QVERIFY(variz);
        QCOMPARE(variz->newDate()->text(), Today);
        told.clear();
        QVERIFY(press(variz, "aVariz")); // "آيا از واريز به حساب ...": yes
        QCOMPARE(variz->grid()->rowCount(), 1);
        QCOMPARE(
            count(d, QStringLiteral("SELECT Amount FROM tmpVariz WHERE Person_Code = ? AND Date = ?"), {head, Today}),
            2000000);
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(Amount) FROM Variz WHERE Person_Code = ?"), {head}), 0);
        told.clear();
        QVERIFY(press(variz, "aMelli"));
        QCOMPARE(told, QStringList{money::TVarizForm::writtenText(folder.path(), Today)});
        QVERIFY(told.first().contains(QDir::toNativeSeparators(folder.path())));
        QVERIFY(told.first().contains(money::BankFiles::transferName(Today)));
        told.clear();
        QFile transfer(QDir(folder.path()).filePath(money::BankFiles::transferName(Today)));
        QVERIFY(transfer.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = transfer.readAll().split('\n');
        QCOMPARE(lines.size(), 2); // one line, ended
        QVERIFY2(lines.first().startsWith("2000000,IR170000000105123456001000,,"), lines.first().constData());

        // Goods bought: "فروشگاه", "فاکتورهای ورودی", "جديد", 20 bags of rice typed and saved, and the
        // purchase made final when asked: the stock goes up.
        QAction *purchases = entry(window, "aShopInList");
        QVERIFY(purchases && purchases->isEnabled());
        purchases->trigger();
        auto *inList = shown<goods::TShopInListForm>(window, goods::screens::ShopInList.name());
        QVERIFY(inList);
        whenOpen<goods::TShopInEditForm>([](goods::TShopInEditForm *f) {
            f->codeEdit()->setFocus();
            QTest::keyClicks(f->codeEdit(), QStringLiteral("11"));
            QTest::keyClick(f->codeEdit(), Qt::Key_Return);
            f->countEdit()->clear();
            QTest::keyClicks(f->countEdit(), QStringLiteral("20"));
            f->priceEdit()->clear();
            QTest::keyClicks(f->priceEdit(), QStringLiteral("1000000"));
            QVERIFY(press(f, "aSaveRecord"));
            QVERIFY(press(f, "aSave"));
            if (f->isVisible()) {
                qWarning("not saved: %s", qPrintable(f->status()->text()));
                f->reject();
            }
        });
        QVERIFY(press(inList, "aNew")); // "قطعی شود؟": yes
        QCOMPARE(told.value(told.size() - 1), QStringLiteral("فاکتور با موفقیت قطعی شد"));
        told.clear();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Buy WHERE BuyStateId = 2 AND SumFaktor = 20000000")), 1);
        QCOMPARE(shoptest::stock(d, 11), 20.0);

        // A paper voucher issued: "کالابرگ", "ایجاد کالا برگ", one of the group.
        QAction *issue = entry(window, "aBonCreate");
        QVERIFY(issue && issue->isEnabled());
        issue->trigger();
        auto *create = window.findChild<goods::TBonCreateForm *>();
        QVERIFY(create);
        type(create, "edtCount", QStringLiteral("1"));
        choose(create, "cmbBonGroup", 1);
        choose(create, "cmbHesab", 1);
        QVERIFY(press(create, "aCreate"));
        QCOMPARE(create->grid()->rowCount(), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE Spend = 0 AND FolderId IS NULL")), 1);
        const QString barcode = QString::number(count(d, QStringLiteral("SELECT Barcode FROM Bon")));

        // Goods sold: "فاکتورهای خروجی", "جديد - Insert", the case file, 3 bags; on the invoice's view
        // made final, the voucher handed in as its discount, and paid in cash.
        QAction *sales = entry(window, "aShopOutList");
        QVERIFY(sales && sales->isEnabled());
        sales->trigger();
        auto *outList = shown<goods::TShopOutListForm>(window, goods::screens::ShopOutList.name());
        QVERIFY(outList);
        whenOpen<casefiles::TGetFolderIdForm>([](casefiles::TGetFolderIdForm *f) {
            f->numberEdit()->setFocus();
            QTest::keyClicks(f->numberEdit(), QStringLiteral("25"));
            QTest::keyClick(f->numberEdit(), Qt::Key_Return);
            f->aOkExecute();
            if (f->isVisible())
                f->reject();
        });
        whenOpen<goods::TShopOutEditForm>([](goods::TShopOutEditForm *f) {
            f->codeEdit()->setFocus();
            QTest::keyClicks(f->codeEdit(), QStringLiteral("11"));
            QTest::keyClick(f->codeEdit(), Qt::Key_Return);
            f->countEdit()->selectAll();
            QTest::keyClicks(f->countEdit(), QStringLiteral("3"));
            QTest::keyClick(f->countEdit(), Qt::Key_Return);
            QVERIFY(press(f, "aSave"));
            if (f->isVisible())
                f->reject();
        });
        whenOpen<goods::TShopOutDetailsForm>([&barcode](goods::TShopOutDetailsForm *v) {
            QVERIFY(press(v, "aAccept"));
            whenOpen<goods::TBonTahvilEditForm>([&barcode](goods::TBonTahvilEditForm *b) {
                QTest::keyClicks(b->barcodeEdit(), barcode);
                QTest::keyClicks(b->folderEdit(), QStringLiteral("25"));
                b->aTahvilExecute();
                if (b->isVisible())
                    b->reject();
            });
            QVERIFY(press(v, "aPsyPaperBon"));
            whenOpen<money::TPardakhtFactorForm>([](money::TPardakhtFactorForm *p) {
                p->cbPardakhtType()->setCurrentIndex(p->cbPardakhtType()->findData(1));
                p->aSaveExecute();
                if (p->isVisible())
                    p->reject();
            });
            QVERIFY(press(v, "aPay"));
            v->reject();
        });
        QVERIFY(press(outList, "aNew"));
        told.clear();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale WHERE FolderId = 25 AND ShopId = 1 AND "
                                         "SaleStateId = 4 AND SumFaktor = 3600000 AND PayFaktor = 3300000")),
                 1);
        QCOMPARE(shoptest::stock(d, 11), 17.0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE Spend = 1 AND FolderId = 25")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE KhadamatTypeId = 130 AND "
                                         "FolderId = 25 AND Amount = 300000")),
                 1);

        // The same voucher brought again: "تحویل کالا برگ کاغذی", "تحویل جدید", its barcode and the
        // case file; refused, and nothing booked twice.
        QAction *handOut = entry(window, "aBonTahvil");
        QVERIFY(handOut && handOut->isEnabled());
        handOut->trigger();
        auto *undelivered = window.findChild<goods::TBonTahvilForm *>();
        QVERIFY(undelivered);
        QCOMPARE(undelivered->grid()->rowCount(), 0);
        bool refused = false;
        whenOpen<goods::TBonTahvilEditForm>([&](goods::TBonTahvilEditForm *b) {
            QTest::keyClicks(b->barcodeEdit(), barcode);
            QTest::keyClicks(b->folderEdit(), QStringLiteral("25"));
            b->aTahvilExecute();
            refused = b->isVisible();
            if (b->isVisible())
                b->reject();
        });
        QVERIFY(press(undelivered, "aNew"));
        QVERIFY(refused);
        QCOMPARE(told.size(), 1);
        told.clear();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE KhadamatTypeId = 130")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff WHERE OffTypeId = 1")), 1);

        // A dowry file: "جهیزیه جدید" for the household's daughter; in "پرونده جهیزیه" a supporter's
        // pledge, a transfer of a fridge to the contracted shop taking the credit, and the file
        // completed.
        QAction *newDowry = entry(window, "aJahiziehNew");
        QVERIFY(newDowry && newDowry->isEnabled());
        whenOpen<goods::TJahiziehNewForm>([](goods::TJahiziehNewForm *f) {
            f->showRecord(dowrytest::typedFile(25, QStringLiteral("0012345678")));
            f->saveAction()->trigger();
            if (f->isVisible()) {
                qWarning("not saved: %s", qPrintable(f->status()->text()));
                f->reject();
            }
        });
        newDowry->trigger();
        const qint64 dowry = count(d, QStringLiteral("SELECT JahiziehId FROM Jahizieh WHERE FolderId = 25"));
        QVERIFY(dowry > 0);
        QAction *dowryFile = entry(window, "aJahiziehFolder");
        QVERIFY(dowryFile && dowryFile->isEnabled());
        whenOpen<goods::TJahiziehFolderForm>([dowry](goods::TJahiziehFolderForm *f) {
            if (f->fileId() != dowry) {
                f->numberEdit()->clear();
                QTest::keyClicks(f->numberEdit(), QString::number(dowry));
                QTest::keyClick(f->numberEdit(), Qt::Key_Return);
            }
            QCOMPARE(f->fileId(), dowry);
            whenOpen<goods::TJahiziehHamyEditForm>([](goods::TJahiziehHamyEditForm *p) {
                choose(p, "cmbHamy", 1);
                type(p, "edtAmount", QStringLiteral("30000000"));
                p->saveAction()->trigger();
                if (p->isVisible())
                    p->reject();
            });
            QVERIFY(press(f, "aNewHamy"));
            whenOpen<goods::TJahiziehHavalehEditForm>([](goods::TJahiziehHavalehEditForm *t) {
                choose(t, "cmbJahiziehShop", 1);
                choose(t, "cmbKala", 70);
                type(t, "edtNumber", QStringLiteral("1"));
                t->allButton()->click();
                t->saveAction()->trigger();
                if (t->isVisible()) {
                    qWarning("not saved: %s", qPrintable(t->status()->text()));
                    t->reject();
                }
            });
            QVERIFY(press(f, "aNewHavaleh"));
            QCOMPARE(f->pledgeGrid()->rowCount(), 1);
            QCOMPARE(f->transferGrid()->rowCount(), 1);
            f->stateCombo()->setCurrentIndex(f->stateCombo()->findData(goods::DowryData::kCompletedState));
            f->aSaveStateExecute(); // "انجام این کار غیر قابل بازگشت است": yes
            f->reject();
        });
        dowryFile->trigger();
        QCOMPARE(told.value(told.size() - 1), QStringLiteral("وضعیت پرونده با موفقیت تغییر کرد"));
        told.clear();
        QCOMPARE(count(d, QStringLiteral("SELECT JahiziehStateId FROM Jahizieh WHERE JahiziehId = ?"), {dowry}),
                 goods::DowryData::kCompletedState);
        QCOMPARE(goods::DowryLedger::balance(d, dowry), 5000000);
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(Amount) FROM DirectPayment WHERE KhadamatTypeId = 131 AND "
                                         "FolderId = 25")),
                 25000000);

        // A text message to the household: "ارسال تکی پیامک", typed and sent to the provider.
        QAction *single = entry(window, "aSMSTest");
        QVERIFY(single && single->isEnabled());
        whenOpen<messaging::TsmsTestForm>([](messaging::TsmsTestForm *f) {
            QTest::keyClicks(f->MobileEdit(), QStringLiteral("09121234567"));
            f->MessageMemo()->setPlainText(QStringLiteral("مریم احمدی گرامی، پرونده شما تشکیل شد"));
            f->aSendExecute();
            f->reject();
        });
        single->trigger();
        QCOMPARE(sms.server->requestsTo(smstest::OneToMany).size(), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE Send = 1 AND Mobile = '09121234567'")), 1);

        // A message composed to the household from "گزارش از پرونده" ("نمايش", "ارسال پیامک") waits
        // in "پیامکهای ارسالی" until it is approved there ("تایید و ارسال تکی") and sent.
        QAction *folderReport = entry(window, "aFolderReport");
        QVERIFY(folderReport && folderReport->isEnabled());
        folderReport->trigger();
        auto *report = window.findChild<QWidget *>(casefiles::screens::FolderReport.name());
        QVERIFY(report);
        QVERIFY(press(report, "AFilter"));
        auto *reportGrid = report->findChild<ListGrid *>();
        QVERIFY(reportGrid);
        QCOMPARE(reportGrid->rowCount(), 1);
        whenOpen<messaging::TSMSMessageForm>([](messaging::TSMSMessageForm *f) {
            f->MessageEdit()->setPlainText(QStringLiteral("خانواده احمدی، کالای شما آماده تحویل است"));
            f->aAcceptExecute();
            if (f->isVisible())
                f->reject();
        });
        QVERIFY(press(report, "aSendSms"));
        told.clear();
        const QString waiting = QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE Send = %1 AND FolderId = 25 AND "
                                               "Mobile = '09121234567' AND Message LIKE '%آماده تحویل%'");
        QCOMPARE(count(d, waiting.arg(0)), 1);
        QAction *outboxEntry = entry(window, "aSMSSend");
        QVERIFY(outboxEntry && outboxEntry->isEnabled());
        outboxEntry->trigger();
        auto *outbox = window.findChild<messaging::TSMSSendForm *>();
        QVERIFY(outbox);
        QCOMPARE(outbox->WaitingGrid()->rowCount(), 1);
        outbox->WaitingGrid()->view()->selectRow(0);
        whenOpen<messaging::TSMSLineSelectForm>([](messaging::TSMSLineSelectForm *f) {
            f->LineCombo()->setCurrentIndex(f->LineCombo()->findData(30001));
            f->aSelectExecute();
            if (f->isVisible())
                f->reject();
        });
        QVERIFY(press(outbox, "aAcceptSingle"));
        QVERIFY2(told.value(told.size() - 1).startsWith(QStringLiteral("تعداد پیامک های ارسال شده : 1\n")),
                 qPrintable(told.join(u'|')));
        told.clear();
        QCOMPARE(sms.server->requestsTo(smstest::OneToMany).size(), 2);
        QCOMPARE(count(d, waiting.arg(1)), 1);
        QCOMPARE(outbox->WaitingGrid()->rowCount(), 0);

        // The day's upload: "استعلام مددجویان", "بروزرسانی اطلاعات" to the register.
        QAction *estelam = entry(window, "aEstelam");
        QVERIFY(estelam && estelam->isEnabled());
        estelam->trigger();
        auto *inquiry = window.findChild<messaging::TEstelamForm *>();
        QVERIFY(inquiry);
        QSignalSpy done(inquiry, &messaging::TEstelamForm::uploadFinished);
        QVERIFY(press(inquiry, "aUpdate"));
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 60000);
        // The program's own connection sees the marks the upload wrote from its own.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = 25 AND SyncState = 0")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = 25 AND SyncState = 0")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM HavalehPay WHERE SyncState = 0")), 1);
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), Today);
        QVERIFY(!reg.server->requestsTo(registertest::path(messaging::RegisterPaths::Folder)).isEmpty());

        // The day's money: every figure equals the rows it stands for.
        const QStringList wrong = moneyinvariants::broken(d);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

QTEST_MAIN(TestOfficeDay)
#include "tst_office_day.moc"
