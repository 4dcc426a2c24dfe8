// The program killed while the provider holds the answer to a send: the messages sent before
// are marked sent, the one in flight stays claimed and is never marked sent (unconfirmed once
// the claim is old), the ones after it wait; a later approval sends those and skips the
// unconfirmed one, so nothing is requested twice.

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fake provider
#include "SmsTestSupport.h"

using namespace foundation;

using namespace messaging;
#endif
#include "foundation/core/data/ConnectionForm.h"
#include "messaging/sms/Tprojehsms.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using smstest::addLine;
using smstest::FakeProvider;
using smstest::OneToMany;

namespace {

const char ChildDb[] = "VELNORA_SMS_KILL_DB";
const qint64 Line = 30001234;

// The child: sends the three waiting messages one by one through the fake the parent serves.
int runChild()
{
    db::ConnectionParams p;
    if (qEnvironmentVariable("VELNORA_SMS_KILL_ENGINE") == QLatin1String("PostgreSQL")) {
        p = TestDatabase::postgresServer();
        p.databaseName = qEnvironmentVariable(ChildDb);
    } else {
        p.databaseFile = qEnvironmentVariable(ChildDb);
    }
    ConnectionForm().SQLConn.open(p);
    loginTestUser(-1);
    SmsEndpoints &e = smsEndpoints();
    e.fromSettings = false;
    e.melliUrl = qEnvironmentVariable("VELNORA_SMS_KILL_URL");
    e.timeoutMs = 60000;
    TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
    QList<qint64> ids;
    QSqlQuery q = SQLConn().exec(QStringLiteral("SELECT SMSId FROM SMSSend ORDER BY SMSId"));
    while (q.next())
        ids << q.value(0).toLongLong();
    q.finish();
    Tprojehsms::sendEach(ids, Line);
    return 0;
}

} // namespace

class TestSmsKilled : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedWhileTheAnswerIsHeld_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void killedWhileTheAnswerIsHeld()
    {
        QFETCH(QString, engine);
        loginTestUser(-1);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addLine(d, Line, -1, 1);
        QList<qint64> ids;
        for (int i = 0; i < 3; ++i) {
            Fixtures::Household h;
            h.extra = {{QStringLiteral("FolderMobile"), QStringLiteral("0912123456%1").arg(i)}};
            ids << Tprojehsms::Requestsms(QStringLiteral("متن"), QStringLiteral("Folder"), QStringLiteral("Folder"),
                                          Fixtures::addHousehold(d, h), 0, 0, 0, 0, 0, 0);
        }
        FakeProvider p;
        p.server->queue(OneToMany, FakeAnswer::json(R"({"errCode":"0","result":["501"]})"));
        p.server->queue(OneToMany, FakeAnswer::silence());

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ChildDb),
                   engine == u"PostgreSQL" ? tdb.params().databaseName : tdb.params().databaseFile);
        env.insert(QStringLiteral("VELNORA_SMS_KILL_ENGINE"), engine);
        env.insert(QStringLiteral("VELNORA_SMS_KILL_URL"), p.server->baseUrl().toString());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The second send reaches the provider, which holds its answer: the program dies then.
        p.server->onRequest = [&](const FakeRequest &) {
            if (p.server->requests().size() == 2)
                child.kill();
        };
        QEventLoop loop;
        connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        child.start(QCoreApplication::applicationFilePath(), {});
        loop.exec();
        QCOMPARE(child.state(), QProcess::NotRunning);
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(p.sends(), 2);

        const auto state = [&](qint64 id) {
            QSqlQuery q = d.exec(QStringLiteral("SELECT Send, RefId, ClaimedBy FROM SMSSend WHERE SMSId = ?"), {id});
            q.next();
            return QStringLiteral("%1/%2/%3")
                .arg(q.value(0).toInt())
                .arg(q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString())
                .arg(q.value(2).isNull() ? QStringLiteral("free") : QStringLiteral("claimed"));
        };
        QCOMPARE(state(ids.at(0)), QStringLiteral("1/501/free"));
        QCOMPARE(state(ids.at(1)), QStringLiteral("0/-/claimed"));
        QCOMPARE(state(ids.at(2)), QStringLiteral("0/-/free"));

        // Later, past the claim's deadline: the approval sends the waiting one and skips the
        // unconfirmed one.
        d.exec(QStringLiteral("UPDATE SMSSend SET ClaimedAt = ClaimedAt - ?"), {Tprojehsms::kClaimSeconds + 5});
        const QList<SmsSendResult> again = Tprojehsms::sendEach(ids, Line);
        QCOMPARE(again.at(0).outcome, SmsOutcome::Skipped);
        QCOMPARE(again.at(1).outcome, SmsOutcome::Skipped);
        QCOMPARE(again.at(2).outcome, SmsOutcome::Sent);
        QCOMPARE(p.sends(), 3);
        QCOMPARE(state(ids.at(1)), QStringLiteral("0/-/claimed"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(ChildDb))
        return runChild();
    TestSmsKilled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smskilled.moc"
