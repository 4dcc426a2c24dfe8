// An office's day through the main window on each engine, every library's screens registered as
// the program registers them, each step reached by its menu entry or the button a user presses: a
// household registered and made active, a standing order run at once that books its remittance, the remittance
// paid at the cash desk with its receipt printed, a text message to it sent to the fake provider,
// and the day's upload to the fake register. After each step the rows a user expects are checked.

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fakes
#include "messaging/tests/RegisterTestSupport.h"
#include "messaging/tests/SmsTestSupport.h"
#endif
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/CaseFileScreens.h"
#include "casefiles/orders/OrderEditForm.h"
#include "casefiles/orders/OrdersListForm.h"
#include "casefiles/tests/CaseFileTestData.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "casefiles/ui/FolderNewForm.h"
#include "casefiles/ui/FolderStateForms.h"
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/GoodsScreens.h"
#include "messaging/MessagingScreens.h"
#include "messaging/ui/EstelamForms.h"
#include "messaging/ui/SmsAutoForms.h"
#include "money/MoneyScreens.h"
#include "money/desk/PaymentDeskForm.h"
#include "money/remittance/HavalehPayForm.h"
#include "platform/report/Report.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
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
    combo->setCurrentIndex(combo->findData(key));
    QVERIFY2(combo->currentIndex() >= 0, name);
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
                w->findChild<QAction *>(QStringLiteral("aChangeFolderState"))->trigger();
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
        auto *orderList = window.findChild<casefiles::TOrdersListForm *>();
        QVERIFY(orderList);
        whenOpen<casefiles::TOrderEditForm>([](casefiles::TOrderEditForm *f) {
            type(f, "OrderTitleEdit", QStringLiteral("کمک معیشتی"));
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
            choose(f, "CreditOrHavalehCombo", 1);
            type(f, "AmountEdit", QStringLiteral("1500000"));
            f->aGotoStepThreeExecute();
            f->findChild<calendar::TSolarDatePicker *>(QStringLiteral("RunDatePicker"))->setText(Today);
            f->aGotoStepFourExecute();
            f->aSaveOrderExecute(); // "آيا از اجراي دستور اطمينان داريد": yes
            if (f->isVisible())
                f->reject();
        });
        orderList->findChild<QAction *>(QStringLiteral("aNew"))->trigger();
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

        // The day's upload: "استعلام مددجویان", "بروزرسانی اطلاعات" to the register.
        QAction *estelam = entry(window, "aEstelam");
        QVERIFY(estelam && estelam->isEnabled());
        estelam->trigger();
        auto *inquiry = window.findChild<messaging::TEstelamForm *>();
        QVERIFY(inquiry);
        QSignalSpy done(inquiry, &messaging::TEstelamForm::uploadFinished);
        inquiry->findChild<QAction *>(QStringLiteral("aUpdate"))->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 60000);
        // Read as another workstation reads them: on SQLite the program's own connection keeps the
        // snapshot of a list still open in the window until that list's reading ends.
        std::unique_ptr<db::Database> other = tdb.openAnother();
        QCOMPARE(count(*other, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = 25 AND SyncState = 0")), 1);
        QCOMPARE(count(*other, QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = 25 AND SyncState = 0")), 1);
        QCOMPARE(count(*other, QStringLiteral("SELECT COUNT(*) FROM HavalehPay WHERE SyncState = 0")), 1);
        QCOMPARE(registertest::setting(*other, QStringLiteral("KuvLastUpdate")), Today);
        QVERIFY(!reg.server->requestsTo(registertest::path(messaging::RegisterPaths::Folder)).isEmpty());
    }
};

QTEST_MAIN(TestOfficeDay)
#include "tst_office_day.moc"
