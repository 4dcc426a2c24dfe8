// Sending waiting messages: permission, lines, numbers, and the claims that keep a message from
// being marked sent unaccepted or sent twice unasked; on both engines against a fake provider.

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fake provider
#include "SmsTestSupport.h"

using namespace foundation;

using namespace messaging;
#endif
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Session.h"
#include "messaging/data/SmsData.h"
#include "messaging/sms/Tprojehsms.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using smstest::addLine;
using smstest::bodyOf;
using smstest::FakeProvider;
using smstest::GetData;
using smstest::GetStatus;
using smstest::ManyToManyV2;
using smstest::OneToMany;
using smstest::Password;

// Lets a FakeAnswer travel in a test column: failures_data() stores one per row and QFETCH takes
// it out again by type. Without it that column does not compile.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// The same id is logged in by init() and given to addLine(), so whether this user may send is
// settled by the allow argument of addLine() and not by who is logged in.
const qint64 User = -1;
// Tests that need a second line, or one that is not there, count up from this number (Line + 1,
// Line + 5), so this one stays the lowest.
const qint64 Line = 30001234;

// A waiting message to a case file whose mobile is `mobile`.
qint64 waiting(db::Database &d, const QString &mobile = QStringLiteral("09121234567"))
{
    // The number is put on the case file and is not handed to Requestsms(), so the message has to
    // find it through the folder id.
    Fixtures::Household h;
    h.extra = {{QStringLiteral("FolderMobile"), mobile}};
    const qint64 folder = Fixtures::addHousehold(d, h);
    return Tprojehsms::Requestsms(QStringLiteral("متن"), QStringLiteral("Folder"), QStringLiteral("Folder"), folder, 0,
                                  0, 0, 0, 0, 0);
}

// What the database holds for one message at the moment of reading. It does not follow later
// changes, so the tests call row() again after each step.
struct Row
{
    // Starts at -1 so that a message that was not found matches neither 0 (waiting) nor 1 (sent)
    // in a comparison.
    int send = -1;
    // Kept as a QVariant, like claimedBy, because the tests must tell NULL from 0 or an empty
    // text; a plain number would lose that difference.
    QVariant refId;
    QString state;
    QVariant claimedBy;
    QString allowUser;
    qint64 line = 0;
};

// Reads through the connection it is given, straight from SMSSend, so a check rests on what was
// stored and not on what a send method answered.
Row row(db::Database &d, qint64 id)
{
    // The columns are read by position and fill Row in the order of its fields. A column added or
    // moved here needs the same change in the struct and in the assignment below.
    QSqlQuery q = d.exec(QStringLiteral("SELECT Send, RefId, State, ClaimedBy, AllowSendUser, SMSLine FROM SMSSend "
                                        "WHERE SMSId = ?"),
                         {id});
    Row r;
    if (q.next())
        r = {q.value(0).toInt(),     q.value(1), q.value(2).toString(), q.value(3), q.value(4).toString(),
             q.value(5).toLongLong()};
    return r;
}

} // namespace

// Each slot runs once per row of its _data() partner, and each run opens its own TestDatabase, so
// messages, lines and claims do not carry over. The engine is the first column throughout, because
// the rows stream it first.
class TestSmsSend : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row, so a run does not depend on who was logged in by
    // the one before.
    void init() { loginTestUser(User); }

    // Accepted: sent, unclaimed, with the provider's 64-bit reference; a reference that is no
    // number leaves RefId NULL, still sent; the message goes through the lowest line.
    void accepted_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void accepted()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        // The higher line, 30001239, goes in first. Choosing by order of insertion would therefore
        // take the wrong one, and the check on r.line below would fail.
        addLine(d, Line + 5, User, 1);
        addLine(d, Line, User, 1, QStringLiteral("SMSZarvenk"));
        const qint64 id = waiting(d);
        QCOMPARE(Tprojehsms::DirectSend(id, 0), id);
        Row r = row(d, id);
        QCOMPARE(r.send, 1);
        // 9000000001 is above 4294967295, the largest unsigned 32-bit value, so a reference cut to
        // 32 bits anywhere on the way would not compare equal.
        QCOMPARE(r.refId.toLongLong(), 9000000001LL);
        QCOMPARE(r.state, QStringLiteral("ارسال شده به مخابرات"));
        QVERIFY(r.claimedBy.isNull());
        QCOMPARE(r.allowUser, QStringLiteral("آزمون کاربر"));
        QCOMPARE(r.line, Line);
        QCOMPARE(p.server->requestsTo(OneToMany).size(), 1);
        // Already sent: a second approval sends nothing.
        QCOMPARE(Tprojehsms::send(id, 0).outcome, SmsOutcome::Skipped);
        // Still the one request from the first approval: the skip was decided before the provider
        // was reached.
        QCOMPARE(p.sends(), 1);

        // A queued answer serves the next request to that address. "ref-x" cannot be read as a
        // number, yet error code 0 still means accepted, so the message must count as sent.
        p.server->queue(OneToMany, FakeAnswer::json(R"({"errCode":"0","result":["ref-x"]})"));
        const qint64 second = waiting(d);
        QCOMPARE(Tprojehsms::DirectSend(second, Line), second);
        r = row(d, second);
        QCOMPARE(r.send, 1);
        QVERIFY(r.refId.isNull());
    }

    // Nothing is asked of the provider: no permission (0), a line that is not there or not
    // usable, a bad number.
    void nothingSent_data()
    {
        // The engine column has to come first, as each row below begins with the engine name and
        // QTest matches values to columns by position.
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("allowSend");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<qint64>("code");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s no permission", qPrintable(e)) << e << 0 << Line << "09121234567"
                                                             << "pw" << int(SmsOutcome::NoPermission) << qint64(0);
            // Only Line is added to the database, so 777 does not exist. It gets the same outcome
            // and the same code 0 as a line the user may not send on.
            QTest::addRow("%s unknown line", qPrintable(e)) << e << 1 << qint64(777) << "09121234567"
                                                            << "pw" << int(SmsOutcome::NoPermission) << qint64(0);
            // An unusable line and a bad number give code -1, where missing permission gives 0, so
            // a caller of DirectSend() can tell these two groups apart by the number alone.
            QTest::addRow("%s line without password", qPrintable(e))
                << e << 1 << Line << "09121234567"
                << "" << int(SmsOutcome::LineNotReady) << qint64(-1);
            // Ten digits beginning with 9 are completed with a 0, as group() and sendsmsBirth()
            // show. These are eleven digits already, so adding a 0 would make twelve, and the
            // number is refused.
            QTest::addRow("%s eleven digits without 0", qPrintable(e))
                << e << 1 << Line << "91212345678"
                << "pw" << int(SmsOutcome::BadNumber) << qint64(-1);
        }
    }
    void nothingSent()
    {
        QFETCH(QString, engine);
        QFETCH(int, allowSend);
        QFETCH(qint64, line);
        QFETCH(QString, mobile);
        QFETCH(QString, pass);
        QFETCH(int, outcome);
        QFETCH(qint64, code);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        addLine(d, Line, User, allowSend);
        // The pass column acts only as a switch: empty wipes the stored password, while "pw"
        // leaves whatever addLine() wrote.
        if (pass.isEmpty())
            d.exec(QStringLiteral("UPDATE SMSLine SET SMSPass = '' WHERE SMSLine = ?"), {Line});
        const qint64 id = waiting(d);
        // The number is written into the waiting row itself, past Requestsms(), so it is the check
        // made at sending time that has to catch it.
        d.exec(QStringLiteral("UPDATE SMSSend SET Mobile = ? WHERE SMSId = ?"), {mobile, id});
        const SmsSendResult r = Tprojehsms::send(id, line);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.code, code);
        // The same message is tried a second time. It gives the same code because the first
        // attempt left it waiting and unclaimed.
        QCOMPARE(Tprojehsms::DirectSend(id, line), code);
        // Counts requests to every address of the fake provider, not only those that send, so a
        // status or balance question would fail here too.
        QCOMPARE(p.server->requests().size(), 0);
        QCOMPARE(row(d, id).send, 0);
        QVERIFY(row(d, id).claimedBy.isNull());
    }

    // A line is loaded whole or not at all: an unknown line or provider, or a missing password,
    // loads nothing, whatever was loaded before.
    void getSetting_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void getSetting()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addLine(d, Line, User, 1);
        addLine(d, Line + 1, User, 1);
        d.exec(QStringLiteral("UPDATE SMSLine SET SMSPass = '' WHERE SMSLine = ?"), {Line + 1});
        // A complete line is loaded first, so that settings left over from it would show up in the
        // two failing loads below.
        const std::optional<SmsLineSettings> s = Tprojehsms::GetSetting(Line);
        QVERIFY(s);
        QCOMPARE(s->SMSLineNumber, QString::number(Line));
        QCOMPARE(s->SMSLineSamaneh, TSamaneh::SMSMelli);
        QVERIFY(!Tprojehsms::GetSetting(424242));
        QVERIFY(!Tprojehsms::GetSetting(Line + 1));
        // With no settings to work with the answer is an empty text. QString() also compares equal
        // to an empty string that is not null.
        QCOMPARE(Tprojehsms::checkmojody(424242), QString());
    }

    // Refused by the provider: the message waits, unclaimed, and a later approval sends it.
    // Unknown (time-out, malformed, dropped, 5xx): claimed, not sent; a second approval skips
    // it, even past the claim's deadline; only a send the user asks again takes it.
    void failures_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<int>("outcome");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s provider refuses", qPrintable(e))
                << e << FakeAnswer::json(R"({"errCode":"3","result":"شماره فرستنده نامعتبر"})")
                << int(SmsOutcome::Refused);
            // The two HTTP codes fall on different sides: 403 is a clear no, so the message may go
            // back to waiting, while after a 502 nobody can say whether the message was accepted.
            QTest::addRow("%s HTTP 403", qPrintable(e)) << e << FakeAnswer::json("no", 403) << int(SmsOutcome::Refused);
            QTest::addRow("%s time-out", qPrintable(e)) << e << FakeAnswer::silence() << int(SmsOutcome::Unconfirmed);
            QTest::addRow("%s malformed", qPrintable(e))
                << e << FakeAnswer::malformed() << int(SmsOutcome::Unconfirmed);
            QTest::addRow("%s dropped", qPrintable(e)) << e << FakeAnswer::drop() << int(SmsOutcome::Unconfirmed);
            QTest::addRow("%s HTTP 502", qPrintable(e))
                << e << FakeAnswer::json("bad", 502) << int(SmsOutcome::Unconfirmed);
        }
    }
    void failures()
    {
        QFETCH(QString, engine);
        QFETCH(FakeAnswer, answer);
        QFETCH(int, outcome);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        addLine(d, Line, User, 1);
        const qint64 id = waiting(d);
        // Only the first request gets this answer. Later ones get the fake provider's ordinary
        // answer, which is why the repeated sends further down succeed.
        p.server->queue(OneToMany, answer);
        const SmsSendResult r = Tprojehsms::send(id, 0);
        QCOMPARE(int(r.outcome), outcome);
        // The code is -1 for a refusal and for an unknown result alike. Only the outcome tells the
        // caller whether the message may simply be approved again.
        QCOMPARE(r.code, -1);
        QCOMPARE(row(d, id).send, 0);
        QVERIFY(row(d, id).refId.isNull());
        // One failure gives the user one message, whichever kind it was.
        QCOMPARE(p.shown.size(), 1);
        // A refusal is certain, so the claim is given up at once and a plain approval, without the
        // "again" flag, is enough. That makes two requests in all.
        if (outcome == int(SmsOutcome::Refused)) {
            QVERIFY(row(d, id).claimedBy.isNull());
            QCOMPARE(Tprojehsms::DirectSend(id, 0), id);
            QCOMPARE(p.sends(), 2);
            return;
        }
        // The claim stays because the provider may have accepted the message. Releasing it here
        // would let the next approval send it a second time.
        QVERIFY(!row(d, id).claimedBy.isNull());
        QCOMPARE(Tprojehsms::send(id, 0).outcome, SmsOutcome::Skipped);
        // Past the deadline it is unconfirmed: still skipped, until the user asks again.
        d.exec(QStringLiteral("UPDATE SMSSend SET ClaimedAt = ClaimedAt - ? WHERE SMSId = ?"),
               {Tprojehsms::kClaimSeconds + 5, id});
        // The update above moves the claim's time back by kClaimSeconds + 5, which puts it past
        // its deadline without the test having to wait.
        QCOMPARE(Tprojehsms::send(id, 0).outcome, SmsOutcome::Skipped);
        QCOMPARE(p.sends(), 1);
        // The third argument is the user's explicit wish to send again. It is what takes over a
        // claim whose result is unknown, at the risk of a second delivery.
        QCOMPARE(Tprojehsms::send(id, 0, true).outcome, SmsOutcome::Sent);
        QCOMPARE(p.sends(), 2);
        QCOMPARE(row(d, id).send, 1);
    }

    // A second approval while the first waits for the provider (a double click, another
    // workstation on its own connection) finds the message claimed: one request.
    void approvedTwiceAtOnce_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void approvedTwiceAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // A second connection to the same database stands for the other workstation. It sees the
        // claim only if the first send has committed it before asking the provider.
        std::unique_ptr<db::Database> other = tdb.openAnother();
        FakeProvider p;
        addLine(d, Line, User, 1);
        const qint64 id = waiting(d);
        FakeAnswer slow = FakeAnswer::json(R"({"errCode":"0","result":["42"]})");
        // Keeps the first send open for 200 ms, so that the two rival attempts below run while its
        // claim is held and its result is not yet written.
        slow.delayMs = 200;
        p.server->queue(OneToMany, slow);
        // This and otherClaimed start with values the checks do not expect, so the test fails if
        // the callback did not run.
        SmsOutcome meanwhile = SmsOutcome::NoMessage;
        QList<qint64> otherClaimed{-1};
        // Runs when the request reaches the provider, that is, inside the first send. It tries the
        // same message through the ordinary path and through a bare claim on the other connection.
        p.server->onRequest = [&](const FakeRequest &) {
            meanwhile = Tprojehsms::send(id, 0).outcome;
            // claim() answers with the ids it managed to take, so an empty list means that the
            // message was held by someone else.
            otherClaimed = SmsData::claim(*other, {id}, SmsData::newClaim(QStringLiteral("other")));
        };
        QCOMPARE(Tprojehsms::send(id, 0).outcome, SmsOutcome::Sent);
        QCOMPARE(meanwhile, SmsOutcome::Skipped);
        QVERIFY(otherClaimed.isEmpty());
        QCOMPARE(p.sends(), 1);
        // 42 comes from the slow answer, so the first send could still write its result after both
        // rivals had tried.
        QCOMPARE(row(d, id).refId.toLongLong(), 42);
    }

    // A group: a bad number and a message claimed elsewhere answer "error" and stay waiting;
    // the others are sent without a reference of their own.
    void group_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void group()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        addLine(d, Line, User, 1);
        const QList<qint64> ids{waiting(d), waiting(d), waiting(d), waiting(d)};
        // The fourth message is taken under another claim beforehand. The check makes sure the
        // claim really succeeded, or the "error" expected for it below would prove nothing.
        QVERIFY(!SmsData::claim(d, {ids.at(3)}, SmsData::newClaim(QStringLiteral("other"))).isEmpty());
        // Ids, numbers and texts belong together by position. The number passed here decides, not
        // the one in the row: the third message has a good number stored and still fails for
        // "0912123", while ten-digit "9121234567" is completed and goes.
        const QStringList answers = Tprojehsms::SendGroupSMS(
            ids,
            {QStringLiteral("09121234567"), QStringLiteral("9121234567"), QStringLiteral("0912123"),
             QStringLiteral("09351234567")},
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, Line, 0, 0, 0, 0, 0);
        // One answer per id, in the order given. Both sent messages carry the same "13", as the
        // provider answers for the request as a whole.
        QCOMPARE(answers, QStringList({QStringLiteral("13"), QStringLiteral("13"), QStringLiteral("error"),
                                       QStringLiteral("error")}));
        const QJsonArray content =
            bodyOf(p.server->requestsTo(ManyToManyV2).first()).value(QStringLiteral("content")).toArray();
        // Two of the four were put into the request: the bad number and the claimed message were
        // left out, and did not hold back the others.
        QCOMPARE(content.size(), 2);
        QCOMPARE(row(d, ids.at(0)).send, 1);
        // The shared 13 is not stored, because it could not tell this message's state from that of
        // the other one.
        QVERIFY(row(d, ids.at(0)).refId.isNull());
        QVERIFY(row(d, ids.at(0)).claimedBy.isNull());
        QCOMPARE(row(d, ids.at(1)).send, 1);
        QCOMPARE(row(d, ids.at(2)).send, 0);
        QVERIFY(row(d, ids.at(2)).claimedBy.isNull());
        QCOMPARE(row(d, ids.at(3)).send, 0);
        // A group-sent message has no reference to ask about.
        QCOMPARE(Tprojehsms::checksms(ids.at(0)), QStringLiteral("error"));
        // The missing reference is noticed before the provider is contacted, so the "error" costs
        // no request.
        QCOMPARE(p.server->requestsTo(GetStatus).size(), 0);

        // Refused whole: every message waits again, unclaimed.
        p.server->answer(ManyToManyV2, FakeAnswer::json(R"({"errCode":"9","result":"خطا"})"));
        // The third message can be used again because its bad number left it waiting and
        // unclaimed. A refusal of the whole request gives an empty list, not a list of "error"
        // entries.
        QCOMPARE(Tprojehsms::SendGroupSMS({ids.at(2)}, {QStringLiteral("09121234567")}, {QStringLiteral("c")}, Line, 0,
                                          0, 0, 0, 0),
                 QStringList());
        QVERIFY(row(d, ids.at(2)).claimedBy.isNull());
    }

    // A state check writes its own message only, even when another has the same reference.
    void checkState_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void checkState()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        addLine(d, Line, User, 1);
        const qint64 a = waiting(d);
        const qint64 b = waiting(d);
        // There is no WHERE, so both messages become sent with reference 13 on the same line. An
        // update that looked for RefId instead of SMSId would change both.
        d.exec(QStringLiteral("UPDATE SMSSend SET Send = 1, RefId = 13, SMSLine = ?"), {Line});
        QCOMPARE(Tprojehsms::checksms(a), QStringLiteral("وضعیت : delivered"));
        QCOMPARE(row(d, a).state, QStringLiteral("وضعیت : delivered"));
        // The second message keeps the state it had from its request, although the provider's
        // answer would fit its reference just as well.
        QCOMPARE(row(d, b).state, QStringLiteral("بدون وضعیت"));
        // The reference is stored as a number but goes to the provider as text.
        QCOMPARE(bodyOf(p.server->requestsTo(GetStatus).first()).value(QStringLiteral("uniqueID")).toString(),
                 QStringLiteral("13"));
        QCOMPARE(Tprojehsms::checksms(987654), QStringLiteral("error"));
    }

    // Sending one by one stops at the first failure of the connection; a provider's refusal is
    // shown once and the others still go.
    void sendEach_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void sendEach()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        addLine(d, Line, User, 1);
        const QList<qint64> ids{waiting(d), waiting(d), waiting(d), waiting(d)};
        const FakeAnswer refused = FakeAnswer::json(R"({"errCode":"5","result":"اعتبار کافی نیست"})");
        // Two refusals are queued for four messages: the first two are refused and the last two
        // get the ordinary answer.
        p.server->queue(OneToMany, refused);
        p.server->queue(OneToMany, refused);
        QList<SmsSendResult> r = Tprojehsms::sendEach(ids, Line);
        QCOMPARE(r.size(), 4);
        QCOMPARE(r.at(2).outcome, SmsOutcome::Sent);
        // The same refusal came twice but was shown once, so a long run on a line with no credit
        // does not bury the user in equal messages.
        QCOMPARE(p.shown.size(), 1);

        const QList<qint64> more{waiting(d), waiting(d), waiting(d)};
        // Emptied so that the count below covers the second run only.
        p.shown.clear();
        p.server->queue(OneToMany, FakeAnswer::silence());
        r = Tprojehsms::sendEach(more, Line);
        // The list holds results only for messages that were tried. Of three, one met the time-out
        // and the other two were left alone, so a caller must not expect one result per id.
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().outcome, SmsOutcome::Unconfirmed);
        QCOMPARE(p.shown.size(), 1);
    }

    // No failure puts a line's password into a message, "Error.log" or the audit log, even when
    // the provider echoes it.
    void passwordNeverShown_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void passwordNeverShown()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        QTemporaryDir logDir;
        // Sends "Error.log" to a folder of this run, so the file read below holds nothing written
        // by other tests.
        TLib::setErrorLogFolder(logDir.path());
        TLib::setErrorDisplayHook([](const QString &) {});
        FakeProvider p;
        addLine(d, Line, User, 1);
        // Carries the real password of the line together with "wrong pass", which serves as a
        // mark: finding the mark without the password shows that the text was kept and only the
        // secret taken out.
        const QByteArray echo = "{\"errCode\":\"2\",\"result\":\"wrong pass " + Password.toUtf8() + "\"}";
        // Two answers repeat the password, as a refusal and as a server error. The other three
        // fail on the connection, where the text of the failure could come from the request
        // itself.
        for (const FakeAnswer &a : {FakeAnswer::json(echo), FakeAnswer::json(echo, 500), FakeAnswer::silence(),
                                    FakeAnswer::drop(), FakeAnswer::malformed()}) {
            p.server->queue(OneToMany, a);
            // A new message each time: one with an unknown result stays claimed, so sending it
            // again would be skipped and the queued answer would remain for a later round.
            Tprojehsms::send(waiting(d), 0);
            p.server->queue(GetData, a);
            Tprojehsms::checkmojody(Line);
        }
        // Writes the secret directly into both logs, so the check does not depend on the sending
        // code having removed it earlier.
        TLib::ErrorRecorder(std::runtime_error(QByteArray("sending failed: " + echo).toStdString()));
        TLib::SetLog(QStringLiteral("ارسال پیامک"), QString::fromUtf8(echo), QStringLiteral("SMSSend"));
        // Both settings outlive this function, so they are put back before the first check. A
        // failed QVERIFY returns at once and would leave later tests with the temporary folder.
        TLib::setErrorLogFolder({});
        TLib::setErrorDisplayHook({});
        // Without this, the loop below would pass on an empty list and prove nothing.
        QVERIFY(!p.shown.isEmpty());
        for (const QString &s : std::as_const(p.shown))
            QVERIFY2(!s.contains(Password), qPrintable(s));
        QFile log(logDir.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        QVERIFY(logged.contains("sending failed"));
        QVERIFY(!logged.contains(Password.toUtf8()));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Cmnt LIKE ?"),
                          {QString(QLatin1Char('%') + Password + QLatin1Char('%'))})
                     .toInt(),
                 0);
        // The counterpart of the zero above: the entry did reach the audit log, so the password is
        // missing because it was removed and not because nothing was written.
        QVERIFY(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Cmnt LIKE '%wrong pass%'")).toInt() > 0);
    }

    // A template's automatic message: asked first unless AutoSend; sent at once on an ordinary
    // line; on a gsm line left waiting, approved when the user may send there; an inactive or
    // unknown template, or a No, requests nothing.
    void sendsmsAuto_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("autoSend");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("gsm");
        QTest::addColumn<int>("allowSend");
        QTest::addColumn<bool>("requested");
        QTest::addColumn<int>("sent");     // of them sent
        QTest::addColumn<bool>("stamped"); // AllowSendUser written on a waiting one
        QTest::addColumn<int>("asked");
        // The rows share a working setup and change one or two things at a time. The gsm pair
        // differs only in allowSend, which decides whether the waiting message carries an
        // approver's name.
        for (const QString &e : TestDatabase::availableEngines()) {
            const QByteArray n = e.toLatin1();
            QTest::addRow("%s auto", n.data())
                << e << "FolderTest" << true << true << true << 0 << 1 << true << 1 << false << 0;
            QTest::addRow("%s asked yes", n.data())
                << e << "FolderTest" << true << false << true << 0 << 1 << true << 1 << false << 1;
            QTest::addRow("%s asked no", n.data())
                << e << "FolderTest" << true << false << false << 0 << 1 << false << 0 << false << 1;
            QTest::addRow("%s inactive", n.data())
                << e << "FolderTest" << false << true << true << 0 << 1 << false << 0 << false << 0;
            QTest::addRow("%s unknown", n.data())
                << e << "NoSuch" << true << true << true << 0 << 1 << false << 0 << false << 0;
            QTest::addRow("%s gsm approver", n.data())
                << e << "FolderTest" << true << true << true << 1 << 1 << true << 0 << true << 0;
            QTest::addRow("%s gsm requester", n.data())
                << e << "FolderTest" << true << true << true << 1 << 0 << true << 0 << false << 0;
        }
    }
    void sendsmsAuto()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(bool, active);
        QFETCH(bool, autoSend);
        QFETCH(bool, yes);
        QFETCH(int, gsm);
        QFETCH(int, allowSend);
        QFETCH(bool, requested);
        QFETCH(int, sent);
        QFETCH(bool, stamped);
        QFETCH(int, asked);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        addLine(d, Line, User, allowSend);
        d.exec(QStringLiteral("UPDATE SMSLine SET gsm = ? WHERE SMSLine = ?"), {gsm, Line});
        d.exec(QStringLiteral("INSERT INTO SMSAuto (SMSAutoId, Name, Cmnt, SMSLine, PartName, ObjectName, Message, "
                              "Active) VALUES (90, 'FolderTest', 'آزمون', ?, 'Folder', 'Folder', ?, ?)"),
               {Line, QStringLiteral("سلام «نام سرپرست»"), active ? 1 : 0});
        Fixtures::Household h;
        h.extra = {{QStringLiteral("FolderMobile"), QStringLiteral("09121234567")},
                   {QStringLiteral("Name"), QStringLiteral("رضا")}};
        const qint64 folder = Fixtures::addHousehold(d, h);
        QStringList questions;
        // Answers every message box with the row's yes value, but counts only yes/no questions, so
        // other messages do not disturb the number asked.
        TLib::setMessageHook([&](const QString &text, IMsgType, IMsgButton b) {
            if (b == IMsgButton::YesNo)
                questions << text;
            return yes;
        });
        const qint64 id = Tprojehsms::sendsmsAuto(name, folder, autoSend);
        QCOMPARE(questions.size(), asked);
        if (asked)
            QCOMPARE(questions.first(), QStringLiteral("آیا پیامک اتوماتیک ارسال شود؟"));
        // -1 is the answer when nothing was requested. The row count below confirms that no
        // message was left behind in that case.
        QCOMPARE(id != -1, requested);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend")).toInt(), requested ? 1 : 0);
        if (!requested) {
            QCOMPARE(p.sends(), 0);
            return;
        }
        const Row r = row(d, id);
        QCOMPARE(r.send, sent);
        QCOMPARE(r.line, Line);
        // On a gsm line this is 0 although the row exists: the message is stored, and the provider
        // is not asked.
        QCOMPARE(p.sends(), sent);
        // The template's «نام سرپرست» is replaced by the Name given to the case file, رضا, and the
        // finished text is what gets stored.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Message FROM SMSSend WHERE SMSId = ?"), {id}).toString(),
                 QStringLiteral("سلام رضا"));
        // Looks at the approver only on messages still waiting. For the requester without
        // permission the column must be empty, so that the message does not look approved.
        if (!sent)
            QCOMPARE(r.allowUser, stamped ? QStringLiteral("آزمون کاربر") : QString());
    }

    // The birthday text goes to the person's case file through the birthday line only when the
    // option is on, the line active and a day is given.
    void sendsmsBirth_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("on");
        QTest::addColumn<int>("lineActive");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("sent");
        for (const QString &e : TestDatabase::availableEngines()) {
            const QByteArray n = e.toLatin1();
            QTest::addRow("%s sent", n.data()) << e << "True" << 1 << 5 << true;
            QTest::addRow("%s option off", n.data()) << e << "False" << 1 << 5 << false;
            QTest::addRow("%s no option", n.data()) << e << "" << 1 << 5 << false;
            QTest::addRow("%s line inactive", n.data()) << e << "True" << 0 << 5 << false;
            QTest::addRow("%s no day", n.data()) << e << "True" << 1 << 0 << false;
        }
    }
    void sendsmsBirth()
    {
        QFETCH(QString, engine);
        QFETCH(QString, on);
        QFETCH(int, lineActive);
        QFETCH(int, day);
        QFETCH(bool, sent);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        addLine(d, Line, User, 1, QStringLiteral("SMSMelli"), lineActive);
        // An empty value writes no row at all, which tests a missing option apart from one stored
        // as "False".
        if (!on.isEmpty())
            d.exec(QStringLiteral("INSERT INTO SMSSetting (SettingName, SettingValue) VALUES ('BirthdayActive', ?)"),
                   {on});
        d.exec(QStringLiteral("INSERT INTO SMSSetting (SettingName, SettingValue) VALUES ('BirthdaySMSLine', ?)"),
               {QString::number(Line)});
        d.exec(QStringLiteral("INSERT INTO SMSSetting (SettingName, SettingValue) VALUES ('BirthdayText', ?)"),
               {QStringLiteral("«نام سرپرست» عزیز، تولدت مبارک")});
        Fixtures::Household h;
        h.extra = {{QStringLiteral("FolderMobile"), QStringLiteral("9121234567")},
                   {QStringLiteral("Name"), QStringLiteral("علی")}};
        // The number and the name are given only to the household. The person has neither here, so
        // both must be found through the case file the person belongs to.
        const qint64 person = Fixtures::addPerson(d, Fixtures::addHousehold(d, h));
        const qint64 answer = Tprojehsms::sendsmsBirth(person, 1404, 2, day, 9, 0);
        QCOMPARE(p.sends(), sent ? 1 : 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend")).toInt(), sent ? 1 : 0);
        if (!sent) {
            QCOMPARE(answer, -1);
            return;
        }
        // Needs no WHERE, as the count above has already shown that there is exactly one message.
        QSqlQuery q = d.exec(QStringLiteral("SELECT SMSId, Send, Mobile, Message, PartName, ObjectName, ObjectId, "
                                            "SMSLine, SendDay FROM SMSSend"));
        QVERIFY(q.next());
        QCOMPARE(answer, q.value(0).toLongLong());
        QCOMPARE(q.value(1).toInt(), 1);
        // Stored with its leading 0, although the case file holds 9121234567.
        QCOMPARE(q.value(2).toString(), QStringLiteral("09121234567"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("علی عزیز، تولدت مبارک"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("All"));
        // The message is filed under the person, with the person's id, even though its number came
        // from the case file.
        QCOMPARE(q.value(5).toString(), QStringLiteral("Person"));
        QCOMPARE(q.value(6).toLongLong(), person);
        QCOMPARE(q.value(7).toLongLong(), Line);
        QCOMPARE(q.value(8).toInt(), day);
    }

    // The web-service check loads the line and asks no provider.
    void checkwebservice_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("user");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<bool>("ok");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s loads", qPrintable(e)) << e << "acct" << Line << true;
            QTest::addRow("%s no user", qPrintable(e)) << e << "" << Line << false;
            QTest::addRow("%s no line", qPrintable(e)) << e << "acct" << Line + 1 << false;
        }
    }
    void checkwebservice()
    {
        QFETCH(QString, engine);
        QFETCH(QString, user);
        QFETCH(qint64, line);
        QFETCH(bool, ok);
        TestDatabase tdb(engine);
        FakeProvider p;
        addLine(tdb.db(), Line, User, 1);
        // Changes the only line there is. Line + 1 is not in the table, so that row fails for the
        // missing line and not for its user.
        tdb.db().exec(QStringLiteral("UPDATE SMSLine SET SMSUser = ?"), {user});
        QCOMPARE(Tprojehsms::checkwebservice(line), ok);
        // Holds for the rows that fail as well as for the one that loads: the answer comes from
        // the stored settings alone.
        QCOMPARE(p.server->requests().size(), 0);
    }
};

// Provides main() with an application object. The moc include after it is needed because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSmsSend)
#include "tst_smssend.moc"
