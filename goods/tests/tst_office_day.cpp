// An office's day through the main window on each engine, every library's screens registered as
// the program registers them, each step reached by its menu entry: a household registered, a text
// message to it sent to the fake provider, and the day's upload to the fake register. After each
// step the rows a user expects are checked.

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fakes
#include "messaging/tests/RegisterTestSupport.h"
#include "messaging/tests/SmsTestSupport.h"
#endif
#include "casefiles/CaseFileScreens.h"
#include "casefiles/tests/CaseFileTestData.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "casefiles/ui/FolderNewForm.h"
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "goods/GoodsScreens.h"
#include "messaging/MessagingScreens.h"
#include "messaging/ui/EstelamForms.h"
#include "messaging/ui/SmsAutoForms.h"
#include "money/MoneyScreens.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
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
        auto *dlg = qobject_cast<Dialog *>(QApplication::activeModalWidget());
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
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = 25 AND SyncState = 0")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = 25 AND SyncState = 0")), 1);
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), Today);
        QVERIFY(!reg.server->requestsTo(registertest::path(messaging::RegisterPaths::Folder)).isEmpty());
    }
};

QTEST_MAIN(TestOfficeDay)
#include "tst_office_day.moc"
