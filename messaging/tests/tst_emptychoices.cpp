// A new office has no text-message line at all: the line picker says which main-menu entry adds
// one rather than that the user lacks the right; on both engines.
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"
#include "messaging/ui/SmsDialogs.h"
#include "testsupport/TestDatabase.h"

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

private:
    QStringList m_messages;
};

QTEST_MAIN(TestMessagingEmptyChoices)
#include "tst_emptychoices.moc"
