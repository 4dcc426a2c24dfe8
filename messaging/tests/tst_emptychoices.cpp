// A new office has no text-message line at all: the line picker says which main-menu entry adds
// one rather than that the user lacks the right; with a line but no provider address yet, its
// credit says so (the empty key of "Setting.ini" when pointed at) rather than that the provider
// did not answer; on both engines.
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/lib/TLibUi.h"
#include "messaging/sms/SmsProviderClient.h"
#include "messaging/ui/SmsDialogs.h"
#include "platform/db/Database.h"
#include "testsupport/TestDatabase.h"

#include <QLabel>
#include <QTest>

using namespace foundation;
using namespace messaging;

class TestMessagingEmptyChoices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        loginTestUser();
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setInternetConnectionHook({});
        smsEndpoints() = {};
        m_messages.clear();
    }

    void pickerWithoutAnyLine_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void pickerWithoutAnyLine()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TSMSLineSelectForm picker;
        QCOMPARE(m_messages, QStringList{emptyListText(FreshList::SmsLines)});
        QVERIFY2(m_messages.first().contains(QStringLiteral("«تنظیمات خطوط»")), qPrintable(m_messages.first()));
        QVERIFY(!picker.formResult());
    }

    void pickerWithoutProviderAddress_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void pickerWithoutProviderAddress()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        loginTestUser(-1); // the first user, whom a new office has
        smsEndpoints() = {};
        smsEndpoints().fromSettings = false; // no address, as "Setting.ini" starts
        TLib::setInternetConnectionHook([] { return true; });
        tdb.db().exec(QStringLiteral("INSERT INTO SMSLine (SMSLine, SMSUser, SMSPass, SMSDargah, SMSActive, gsm, "
                                     "SMSSamanehId) VALUES (30001, 'office', 'secret', '1000', 1, 0, 'SMSMelli')"));
        tdb.db().exec(QStringLiteral("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (?, 30001, 1)"),
                      {session().CurrentUserId});
        TSMSLineSelectForm picker;
        QCOMPARE(picker.CreditLabel()->text(), kCreditNoAddress);
        const QString why = picker.CreditLabel()->toolTip();
        QVERIFY2(why.contains(QStringLiteral("SmsMelliUrl")) && why.contains(QStringLiteral("Setting.ini")),
                 qPrintable(why));
        QVERIFY(m_messages.isEmpty());
    }

private:
    QStringList m_messages;
};

QTEST_MAIN(TestMessagingEmptyChoices)
#include "tst_emptychoices.moc"
