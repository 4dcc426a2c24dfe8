// The providers' clients and the facade against a fake provider on loopback, plain and TLS:
// what each request carries, how recipients are normalised, and what each kind of answer gives.

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fake provider
#include "SmsTestSupport.h"

using namespace foundation;

using namespace messaging;
#endif
#include "foundation/core/startup/SettingsIni.h"
#include "messaging/sms/Tsms.h"

#include <QTest>

using smstest::bodyOf;
using smstest::FakeProvider;
using smstest::GetStatus;
using smstest::ManyToMany;
using smstest::ManyToManyV2;
using smstest::OneToMany;
using smstest::Password;

// Lets a FakeAnswer be stored in a test table, so answers() can take it as a column with QFETCH.
// The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// Builds a new facade on each call, for Melli unless told otherwise. The tests below lean on these
// arguments: "acct" is looked for in the raw body, "30001234" comes back as "+9830001234", and
// Password is searched for in the notices.
Tsms facade(TSamaneh samaneh = TSamaneh::SMSMelli)
{
    return Tsms::create(QStringLiteral("acct"), Password, QStringLiteral("30001234"), QStringLiteral("1000"), samaneh);
}

} // namespace

// The clients find their addresses in the global smsEndpoints(), so tests change those to steer
// them. A change has to come after FakeProvider is built and before the call being tested.
class TestSmsClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after every test function and every data row. Without it an address
    // cleared or a certificate list emptied by one test would carry over into the next.
    void cleanup() { smsEndpoints() = {}; }

    // The request of a one-to-many send, over http and https, for both providers.
    void oneToManyRequest_data()
    {
        QTest::addColumn<bool>("tls");
        // The enum travels as an int, which needs no metatype of its own, and is cast back to
        // TSamaneh in the test.
        QTest::addColumn<int>("samaneh");
        QTest::newRow("melli http") << false << int(TSamaneh::SMSMelli);
        QTest::newRow("zarvenk http") << false << int(TSamaneh::SMSZarvenk);
        QTest::newRow("melli https") << true << int(TSamaneh::SMSMelli);
        QTest::newRow("zarvenk https") << true << int(TSamaneh::SMSZarvenk);
    }
    void oneToManyRequest()
    {
        QFETCH(bool, tls);
        QFETCH(int, samaneh);
        FakeProvider p(tls ? FakeHttpServer::Scheme::Https : FakeHttpServer::Scheme::Http);
        // Quotes, a backslash, a line break and Persian letters: what a JSON writer must escape or
        // encode. The parsed "msg" is compared with this same string further down, so a slip in
        // either step shows.
        const QString text = QStringLiteral("سلام \"دوست\" \\ خط\nدوم");
        // Of the four recipients two go out. "09121234567" loses its 0 and "9351234567" has none
        // to lose; both get "+98". The one already written with "+98" and the short "123" are
        // dropped.
        const QStringList refs = facade(TSamaneh(samaneh))
                                     .SendtoList({QStringLiteral("09121234567"), QStringLiteral("9351234567"),
                                                  QStringLiteral("+989121234567"), QStringLiteral("123")},
                                                 text, 0, 0, 0, 0, 0);
        // Two references for four recipients: a dropped recipient leaves no entry here, so these
        // answers can't be matched to the input by index. SendListToList differs, see
        // manyToMany().
        QCOMPARE(refs, QStringList({QStringLiteral("9000000001"), QStringLiteral("9000000002")}));
        QCOMPARE(p.server->requests().size(), 1);
        const FakeRequest &r = p.server->requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, OneToMany);
        // Compared byte for byte, the trailing comma included.
        QCOMPARE(r.header("Accept"), QByteArray("application/json, text/plain; q=0.9, text/html;q=0.8,"));
        QCOMPARE(r.header("Accept-Charset"), QByteArray("UTF-8, *;q=0.8"));
        QCOMPARE(r.header("Accept-Encoding"), QByteArray("identity"));
        // The header encodes a lone ":", giving "Basic Og==", so it carries neither user nor
        // password. The account travels in the body, as "uname" and "pass".
        QCOMPARE(r.header("Authorization"), "Basic " + QByteArray(":").toBase64());
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        // Key order is checked on the raw bytes, because QJsonObject sorts its keys and parsing
        // would lose the order uname, pass, from, to, msg.
        QVERIFY(r.body.startsWith("{\"uname\":\"acct\",\"pass\":\""));
        QVERIFY(r.body.indexOf("\"from\"") < r.body.indexOf("\"to\""));
        QVERIFY(r.body.indexOf("\"to\"") < r.body.indexOf("\"msg\""));
        const QJsonObject o = bodyOf(r);
        QCOMPARE(o.value(QStringLiteral("from")).toString(), QStringLiteral("+9830001234"));
        QCOMPARE(o.value(QStringLiteral("to")).toArray(),
                 QJsonArray({QStringLiteral("+989121234567"), QStringLiteral("+989351234567")}));
        QCOMPARE(o.value(QStringLiteral("msg")).toString(), text);
        QVERIFY(p.shown.isEmpty());
    }

    // A recipient already written with "+98" (13 characters) is left out: alone, the "to" array is empty.
    void plusRecipientLeftOut()
    {
        FakeProvider p;
        // The request still goes out with nobody in it, and Send answers "error" for the single
        // recipient it was given.
        QCOMPARE(facade().Send(QStringLiteral("+989121234567"), QStringLiteral("x"), 0, 0, 0, 0, 0),
                 QStringLiteral("error"));
        QCOMPARE(bodyOf(p.server->requests().first()).value(QStringLiteral("to")).toArray(), QJsonArray());
    }

    // Three recipients, one of 9 characters: two messages go; the one left out answers "error".
    void manyToMany_data()
    {
        QTest::addColumn<int>("samaneh");
        QTest::addColumn<QByteArray>("path");
        // The two providers take the same call on different paths: Melli on the V2 one, Zarvenk on
        // the older name.
        QTest::newRow("melli") << int(TSamaneh::SMSMelli) << ManyToManyV2;
        QTest::newRow("zarvenk") << int(TSamaneh::SMSZarvenk) << ManyToMany;
    }
    void manyToMany()
    {
        QFETCH(int, samaneh);
        QFETCH(QByteArray, path);
        FakeProvider p;
        const QStringList answers =
            facade(TSamaneh(samaneh))
                .SendListToList(
                    {QStringLiteral("09121234567"), QStringLiteral("912123456"), QStringLiteral("9351234567")},
                    {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {}, {}, 0, 0, 0, 0, 0);
        // One answer per input, in input order: "912123456" has 9 characters, is not sent, and
        // keeps its place as "error". Callers can match answers to recipients by index.
        QCOMPARE(answers, QStringList({QStringLiteral("13"), QStringLiteral("error"), QStringLiteral("13")}));
        QCOMPARE(p.server->requestsTo(path).size(), 1);
        const QJsonArray content =
            bodyOf(p.server->requestsTo(path).first()).value(QStringLiteral("content")).toArray();
        QCOMPARE(content.size(), 2);
        // Index 1 of the request is the third input. Its text is "c", not "b", so a dropped
        // recipient takes its own text along and the later pairs do not shift.
        QCOMPARE(content.at(1).toObject().value(QStringLiteral("to")).toString(), QStringLiteral("+989351234567"));
        QCOMPARE(content.at(1).toObject().value(QStringLiteral("msg")).toString(), QStringLiteral("c"));
    }

    void stateAndCredit()
    {
        FakeProvider p;
        // The reference is passed as a number but must reach the provider as the string "77".
        QCOMPARE(facade().CheckState(77), QStringLiteral("وضعیت : delivered"));
        QCOMPARE(bodyOf(p.server->requestsTo(GetStatus).first()).value(QStringLiteral("uniqueID")).toString(),
                 QStringLiteral("77"));
        QCOMPARE(facade().CheckMojody(), QStringLiteral("5000"));
        // From here the state request is refused. CheckState then returns the provider's own text
        // without the "وضعیت" prefix, and unlike a refused send it shows no notice.
        p.server->answer(GetStatus, FakeAnswer::json(R"({"errCode":"12","result":"پیام یافت نشد"})"));
        QCOMPARE(facade().CheckState(77), QStringLiteral("پیام یافت نشد"));
        QVERIFY(p.shown.isEmpty());
    }

    // Each kind of answer to a send: what the facade answers, and whether it may have been sent.
    void answers_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shown");
        // Turns the kind into an int for the table, as with samaneh above.
        const auto k = [](SmsAnswer::Kind x) { return int(x); };
        QTest::newRow("refused by the provider") << FakeAnswer::json(R"({"errCode":"5","result":"اعتبار کافی نیست"})")
                                                 << k(SmsAnswer::Kind::ProviderError) << true;
        // errCode is accepted as a number as well as a string: 0 counts as success like "0", and 7
        // in the next row as a refusal.
        QTest::newRow("numeric errCode 0")
            << FakeAnswer::json(R"({"errCode":0,"result":["55"]})") << k(SmsAnswer::Kind::Ok) << false;
        QTest::newRow("numeric errCode 7")
            << FakeAnswer::json(R"({"errCode":7,"result":"no"})") << k(SmsAnswer::Kind::ProviderError) << true;
        QTest::newRow("malformed") << FakeAnswer::malformed() << k(SmsAnswer::Kind::Unknown) << true;
        QTest::newRow("not an object") << FakeAnswer::json(R"(["0"])") << k(SmsAnswer::Kind::Unknown) << true;
        QTest::newRow("no errCode") << FakeAnswer::json(R"({"result":"[]"})") << k(SmsAnswer::Kind::Unknown) << true;
        // The provider reports success but the references can't be read. The message may have
        // gone, so this is Unknown and not an error that invites a second send.
        QTest::newRow("result not parsed")
            << FakeAnswer::json(R"({"errCode":"0","result":"oops"})") << k(SmsAnswer::Kind::Unknown) << true;
        // A 500 may come after the provider has taken the message, so it stays Unknown; the 404
        // below counts as Refused, meaning nothing was sent.
        QTest::newRow("HTTP 500") << FakeAnswer::json("boom", 500) << k(SmsAnswer::Kind::Unknown) << true;
        QTest::newRow("HTTP 404") << FakeAnswer::json("gone", 404) << k(SmsAnswer::Kind::Refused) << true;
        QTest::newRow("time-out") << FakeAnswer::silence() << k(SmsAnswer::Kind::Unknown) << true;
        QTest::newRow("dropped") << FakeAnswer::drop() << k(SmsAnswer::Kind::Unknown) << true;
        QTest::newRow("cut") << FakeAnswer::cut(R"({"errCode":"0","result":["1"]})") << k(SmsAnswer::Kind::Unknown)
                             << true;
        // Leading spaces are legal in JSON, so this body is well formed but 2 x 1024 x 1024 + 2 =
        // 2,097,154 bytes long.
        QTest::newRow("oversized") << FakeAnswer::json(QByteArray(2 * 1024 * 1024, ' ') + "{}")
                                   << k(SmsAnswer::Kind::Unknown) << true;
        QTest::newRow("redirect") << FakeAnswer::redirect("http://127.0.0.1:1/x") << k(SmsAnswer::Kind::Refused)
                                  << true;
    }
    void answers()
    {
        QFETCH(FakeAnswer, answer);
        QFETCH(int, kind);
        QFETCH(bool, shown);
        FakeProvider p;
        p.server->queue(OneToMany, answer);
        // sendOne hands back the whole SmsAnswer, kind and text, where Send reduces a failure to
        // the string "error".
        const SmsAnswer a = facade().sendOne(QStringLiteral("09121234567"), QStringLiteral("x"));
        QCOMPARE(int(a.kind), kind);
        QCOMPARE(p.shown.size(), shown ? 1 : 0);
        // Whatever went wrong, the notice must not repeat the password. std::as_const keeps the
        // loop from detaching the Qt container.
        for (const QString &s : std::as_const(p.shown))
            QVERIFY(!s.contains(Password));
        // a failed exchange is told in the program's words first, the transport's below
        if (a.kind == SmsAnswer::Kind::Refused || a.kind == SmsAnswer::Kind::Unknown) {
            const QString first = a.kind == SmsAnswer::Kind::Refused ? kProviderNotReached : kProviderUnclear;
            // The + 1 counts the line break, so the second condition demands some transport text
            // after it and not just the program's own line.
            QVERIFY2(a.text.startsWith(first + QLatin1Char('\n')) && a.text.size() > first.size() + 1,
                     qPrintable(a.text));
        }
        // Runs the event loop for 50 ms so that a late retry could still arrive and be counted. A
        // retry after an unclear answer could send the recipient the same message twice.
        QTest::qWait(50);
        QCOMPARE(p.server->requestsTo(OneToMany).size(), 1); // never sent again
    }

    // A certificate the client does not trust: nothing is sent.
    void untrustedCertificate()
    {
        FakeProvider p(FakeHttpServer::Scheme::Https);
        // Emptied after the provider is built, so the client has nothing to check the loopback
        // certificate against and the exchange ends before a request is made.
        smsEndpoints().extraCaCertificates.clear();
        const SmsAnswer a = facade().sendOne(QStringLiteral("09121234567"), QStringLiteral("x"));
        QCOMPARE(a.kind, SmsAnswer::Kind::Refused);
        QCOMPARE(p.server->requests().size(), 0);
    }

    void unreachable()
    {
        FakeProvider p;
        // The address is read while the server lives; after the reset nothing listens there.
        // FakeProvider itself stays, because it still collects the notices.
        const QString url = p.server->baseUrl().toString();
        p.server.reset();
        smsEndpoints().melliUrl = url;
        // A failed credit query is told by "-1" alone, with no notice, while the failed send below
        // shows one.
        QCOMPARE(facade().CheckMojody(), QStringLiteral("-1"));
        QVERIFY(p.shown.isEmpty());
        QCOMPARE(facade().Send(QStringLiteral("09121234567"), QStringLiteral("x"), 0, 0, 0, 0, 0),
                 QStringLiteral("error"));
        QCOMPARE(p.shown.size(), 1);
    }

    // ArdinData has no client; an empty address makes no request and says so.
    void noRequest()
    {
        FakeProvider p;
        // For ArdinData both calls fail quietly: "error" from Send, an empty string from
        // CheckState, and no notice.
        QCOMPARE(facade(TSamaneh::ArdinData).Send(QStringLiteral("09121234567"), QStringLiteral("x"), 0, 0, 0, 0, 0),
                 QStringLiteral("error"));
        QCOMPARE(facade(TSamaneh::ArdinData).CheckState(1), QString());
        QVERIFY(p.shown.isEmpty());
        // With no address, each provider's call shows one notice, CheckState included, so the two
        // calls leave two texts in the order made.
        smsEndpoints().melliUrl.clear();
        QCOMPARE(facade().Send(QStringLiteral("09121234567"), QStringLiteral("x"), 0, 0, 0, 0, 0),
                 QStringLiteral("error"));
        smsEndpoints().zarvenkUrl.clear();
        QCOMPARE(facade(TSamaneh::SMSZarvenk).CheckState(1), QString());
        // Each names the key to fill and the file.
        QCOMPARE(
            p.shown,
            (QStringList{SettingsIni::emptyKeyText(SmsProviderClient::kNoAddress, QStringLiteral("SmsMelliUrl")),
                         SettingsIni::emptyKeyText(SmsProviderClient::kNoAddress, QStringLiteral("SmsZarvenkUrl"))}));
        QVERIFY(p.shown.first().contains(QLatin1String("Setting.ini")));
        QCOMPARE(p.server->requests().size(), 0);
    }

    void createRefusesNonNumbers()
    {
        // Each case spoils one argument: here the third holds a letter, below the fourth is empty
        // while the third is a valid "300". Either must throw before a facade exists.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 Tsms::create(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("30x"),
                                              QStringLiteral("1000"), TSamaneh::SMSMelli));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 Tsms::create(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("300"),
                                              QString(), TSamaneh::SMSMelli));
    }

    // Inside a notice scope a repeated text is shown once.
    void noticeOnce()
    {
        FakeProvider p;
        for (int i = 0; i < 3; ++i)
            p.server->queue(OneToMany, FakeAnswer::json(R"({"errCode":"5","result":"اعتبار کافی نیست"})"));
        {
            // Three equal refusals inside the scope give one notice, where each would otherwise
            // show its own, as the first row of answers() does. The inner braces end the scope
            // before the count is taken.
            SmsNoticeScope once;
            for (int i = 0; i < 3; ++i)
                facade().sendOne(QStringLiteral("09121234567"), QStringLiteral("x"));
        }
        QCOMPARE(p.shown.size(), 1);
    }
};

QTEST_MAIN(TestSmsClient)
#include "tst_smsclient.moc"
