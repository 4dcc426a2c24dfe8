/*
 * Checks the REST client, the chunked-answer reader, the JSON writer and the JSON table, the
 * network parts against a fake server on the loopback address. Most network tests follow one path:
 * script an answer for a path, send through a RestClient, then compare both the response and what
 * the server recorded. The recorded requests and the connection count show what the client's own
 * result cannot, such as a resend or a connection opened needlessly. Fixed waits are used where
 * something must not happen, and the QTRY macros where something must happen soon.
 */
#include "platform/net/HttpPost.h"
#include "platform/net/JsonTable.h"
#include "platform/net/JsonWriter.h"
#include "platform/net/RestClient.h"
#include "platform/testing/FakeHttpServer.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Lets FakeAnswer travel as a column of test data, as postFailures needs.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// A loopback address where a server stood a moment ago and none listens now.
QUrl urlWithoutServer()
{
    // The port is read while the server lives, and the inner scope destroys the server before the
    // address is returned. A connection to it is then refused at once instead of waiting for a
    // time-out.
    quint16 port = 0;
    {
        FakeHttpServer gone;
        port = gone.port();
    }
    return QUrl(QStringLiteral("http://127.0.0.1:%1/p").arg(port));
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the rows for the slot of the same name, which then runs once per row and reads them
// with QFETCH.
class TestRest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void syncGetSendsQueryAndAuth()
    {
        FakeHttpServer srv;
        srv.answer("/api/x", FakeAnswer::json(R"([{"a":"1"}])"));
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/api/x"));
        // The second value holds a space and an ampersand, the characters that would break the
        // query if they went out raw.
        r.query = {{QStringLiteral("software"), QStringLiteral("velnora")},
                   {QStringLiteral("v"), QStringLiteral("1 2&3")}};
        r.basicUser = QStringLiteral("u");
        r.basicPassword = QStringLiteral("p");
        r.headers = {{"Accept-Encoding", "identity"}};
        const RestResponse resp = c.getSync(r);
        QVERIFY(resp.ok);
        QCOMPARE(resp.httpStatus, 200);
        QCOMPARE(resp.body, QByteArray(R"([{"a":"1"}])"));
        QCOMPARE(srv.requests().size(), 1);
        const FakeRequest &got = srv.requests().first();
        QCOMPARE(got.method, QByteArray("GET"));
        QCOMPARE(got.path, QByteArray("/api/x"));
        // Space became %20 and the ampersand %26; a bare & would have started a third parameter.
        // The pairs keep the order of the list.
        QCOMPARE(got.query, QByteArray("software=velnora&v=1%202%263"));
        QCOMPARE(got.header("Authorization"), "Basic " + QByteArray("u:p").toBase64());
    }

    void errorStatusIsNotOk()
    {
        FakeHttpServer srv;
        srv.answer("/", FakeAnswer::json("boom", 500));
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/"));
        const RestResponse resp = c.getSync(r);
        QVERIFY(!resp.ok);
        // A status of 500 is a finished exchange, so it must not be mixed up with a time-out.
        QVERIFY(!resp.timedOut);
        QCOMPARE(resp.httpStatus, 500);
        QCOMPARE(resp.failure, RestFailure::HttpStatus);
    }

    // A chunked answer is whole only once its last chunk came; a chunk size below zero or past
    // the largest number never reads outside the bytes or loops: the answer stays unread and is
    // cut when the connection ends.
    void chunkedAnswer_data()
    {
        QTest::addColumn<QByteArray>("chunks");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QByteArray>("body");
        // Size 3 takes abc, size 2 takes de with its extension x=y ignored, and size 0 ends the
        // body: abcde.
        QTest::newRow("two chunks") << QByteArray("3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n") << true
                                    << QByteArray("abcde");
        QTest::newRow("last chunk missing") << QByteArray("3\r\nabc\r\n") << false << QByteArray();
        // Hexadecimal ff announces 255 bytes, far more than follow.
        QTest::newRow("size past the bytes") << QByteArray("ff\r\nabc\r\n0\r\n\r\n") << false << QByteArray();
        QTest::newRow("size below zero") << QByteArray("-4\r\nabcd\r\n0\r\n\r\n") << false << QByteArray();
        // This is 2^63 - 1, the largest signed 64-bit number: adding even the line break's two
        // bytes to it would overflow, so a bounds check written as a sum would fail here.
        QTest::newRow("size past the largest number")
            << QByteArray("7fffffffffffffff\r\nabc\r\n0\r\n\r\n") << false << QByteArray();
    }
    void chunkedAnswer()
    {
        QFETCH(QByteArray, chunks);
        QFETCH(bool, whole);
        QFETCH(QByteArray, body);
        http::AnswerReader reader(1 << 20);
        const QByteArray headers("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
        // The whole answer is given in one piece, headers and chunks together.
        const http::AnswerReader::State state = reader.take(headers + chunks);
        QCOMPARE(state, whole ? http::AnswerReader::State::Whole : http::AnswerReader::State::Partial);
        // A partial answer shows no body: in the row without a last chunk abc has come, yet the
        // expected body is empty.
        QCOMPARE(reader.body(), body);
        // No new bytes, only the news that the connection ended, which turns Partial into Cut.
        if (!whole)
            QCOMPARE(reader.take({}, true), http::AnswerReader::State::Cut);
    }

    void silentServerTimesOut()
    {
        FakeHttpServer srv;
        srv.answer("/", FakeAnswer::silence());
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/"));
        r.timeoutMs = 300;
        QElapsedTimer t;
        t.start();
        const RestResponse resp = c.getSync(r);
        QVERIFY(!resp.ok);
        QVERIFY(resp.timedOut);
        QCOMPARE(resp.failure, RestFailure::TimedOut);
        // Ten times the time-out leaves room for a slow machine, yet stays well below the default
        // of 10000 ms, so a client that ignored timeoutMs would be noticed.
        QVERIFY(t.elapsed() < 3000);
    }

    void asyncCallbackRuns()
    {
        FakeHttpServer srv;
        srv.answer("/", FakeAnswer::json("[]"));
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/"));
        bool called = false;
        // The flag takes resp.ok, so a callback that reports a failure leaves the test failing
        // just like one that never runs.
        c.get(r, [&](const RestResponse &resp) { called = resp.ok; });
        // Runs the event loop while it polls; without that the reply could not be processed.
        QTRY_VERIFY(called);
    }

    // A POST sends its body, headers and an empty Basic pair when asked to, over http and https.
    void postSendsBodyAndHeaders_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("http") << false;
        QTest::newRow("https") << true;
    }
    void postSendsBodyAndHeaders()
    {
        QFETCH(bool, tls);
        FakeHttpServer srv(tls ? FakeHttpServer::Scheme::Https : FakeHttpServer::Scheme::Http);
        QVERIFY(srv.isListening());
        srv.answer("/p.php", FakeAnswer::json(R"({"errCode":"0"})"));
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/p.php"));
        // User and password stay empty, so this flag alone causes the Authorization header checked
        // at the end.
        r.basicAlways = true;
        r.headers = {{"Accept-Encoding", "identity"}};
        // Set in both rows; it matters only for https, where the server's certificate would
        // otherwise be refused.
        r.extraCaCertificates = {FakeHttpServer::testCa()};
        // The Persian digit is one character but two bytes in UTF-8, so this body has 9 characters
        // and 10 bytes. A length counted in characters would cut off the closing brace.
        const QByteArray body = JsonWriter().add(QStringLiteral("b"), QStringLiteral("۱")).toJson();
        const RestResponse resp = c.postSync(r, body, "application/json");
        QVERIFY2(resp.ok, qPrintable(resp.error));
        QCOMPARE(resp.body, QByteArray(R"({"errCode":"0"})"));
        QCOMPARE(srv.requests().size(), 1);
        const FakeRequest &got = srv.requests().first();
        QCOMPARE(got.method, QByteArray("POST"));
        QCOMPARE(got.body, body);
        QCOMPARE(got.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(got.header("Accept-Encoding"), QByteArray("identity"));
        // The empty pair is a lone colon, sent as "Basic Og==".
        QCOMPARE(got.header("Authorization"), "Basic " + QByteArray(":").toBase64());
    }

    // Each way a POST can fail, with whether the request may have reached the server; every
    // request is sent exactly once (no resend after a drop, no redirect followed).
    void postFailures_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("trustCa");
        QTest::addColumn<qint64>("cap");
        // Failures are carried as numbers, converted by the small lambda below.
        QTest::addColumn<int>("failure");
        // Serves twice: as the expected mayHaveArrived() and, as 1 or 0, as the number of requests
        // the server must have recorded.
        QTest::addColumn<bool>("arrived");
        const auto f = [](RestFailure x) { return int(x); };
        QTest::newRow("500") << FakeAnswer::json("boom", 500) << false << true << qint64(0)
                             << f(RestFailure::HttpStatus) << true;
        QTest::newRow("silence") << FakeAnswer::silence() << false << true << qint64(0) << f(RestFailure::TimedOut)
                                 << true;
        QTest::newRow("drop") << FakeAnswer::drop() << false << true << qint64(0) << f(RestFailure::DroppedAfterSending)
                              << true;
        // A broken-off answer is reported like no answer at all, since the caller cannot rely on
        // half of it.
        QTest::newRow("cut") << FakeAnswer::cut(QByteArray(200, 'x')) << false << true << qint64(0)
                             << f(RestFailure::DroppedAfterSending) << true;
        // A redirect gets a failure of its own, apart from HttpStatus, and its target is not
        // visited.
        QTest::newRow("redirect") << FakeAnswer::redirect("http://127.0.0.1:1/elsewhere") << false << true << qint64(0)
                                  << f(RestFailure::Redirect) << true;
        // 100000 bytes against a cap of 1000. The request did arrive, although its answer is given
        // up.
        QTest::newRow("oversized") << FakeAnswer::json(QByteArray(100000, 'x')) << false << true << qint64(1000)
                                   << f(RestFailure::TooLarge) << true;
        // The one row without the test certificate. The handshake fails before the request is
        // written, so the server must have recorded nothing.
        QTest::newRow("untrusted certificate")
            << FakeAnswer::json("{}") << true << false << qint64(0) << f(RestFailure::Certificate) << false;
        QTest::newRow("tls drop") << FakeAnswer::drop() << true << true << qint64(0)
                                  << f(RestFailure::DroppedAfterSending) << true;
    }
    void postFailures()
    {
        QFETCH(FakeAnswer, answer);
        QFETCH(bool, tls);
        QFETCH(bool, trustCa);
        QFETCH(qint64, cap);
        QFETCH(int, failure);
        QFETCH(bool, arrived);
        FakeHttpServer srv(tls ? FakeHttpServer::Scheme::Https : FakeHttpServer::Scheme::Http);
        srv.answer("/p", answer);
        RestClient c;
        RestRequest r;
        // The query carries a marker word, so that the check on the error text below can show that
        // the query is left out of it.
        r.url = srv.url(QStringLiteral("/p?secret=1"));
        // Short for the sake of the silence row, which has to wait for all of it.
        r.timeoutMs = 500;
        r.maxAnswerBytes = cap;
        if (trustCa)
            r.extraCaCertificates = {FakeHttpServer::testCa()};
        const RestResponse resp = c.postSync(r, "{}", "application/json");
        QVERIFY(!resp.ok);
        QCOMPARE(int(resp.failure), failure);
        QCOMPARE(resp.mayHaveArrived(), arrived);
        QVERIFY(!resp.error.contains(QStringLiteral("secret")));
        QTest::qWait(300); // room for a resend, were there one
        QCOMPARE(srv.requests().size(), arrived ? 1 : 0);
    }

    void postWithoutServer()
    {
        RestClient c;
        RestRequest r;
        // Nothing listens there, so the request is never written and the caller may send it again
        // without risk of a duplicate.
        r.url = urlWithoutServer();
        const RestResponse resp = c.postSync(r, "{}", "application/json");
        QCOMPARE(resp.failure, RestFailure::NoConnection);
        QVERIFY(!resp.mayHaveArrived());
    }

    // A held POST reaches the server only once released, over plain and TLS connections; a
    // dropped one never, and its callback never runs.
    void heldPost_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("release");
        QTest::newRow("released") << false << true;
        QTest::newRow("dropped") << false << false;
        QTest::newRow("tls released") << true << true;
        QTest::newRow("tls dropped") << true << false;
    }
    void heldPost()
    {
        QFETCH(bool, tls);
        QFETCH(bool, release);
        FakeHttpServer srv(tls ? FakeHttpServer::Scheme::Https : FakeHttpServer::Scheme::Http);
        srv.answer("/p", FakeAnswer::json(R"({"ok":true})"));
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/p"));
        r.extraCaCertificates = {FakeHttpServer::testCa()};
        // Callbacks are counted, not just noted, so that a second call would show as well.
        int calls = 0;
        RestResponse got;
        HeldPost held = c.postHeld(r, "{\"n\":1}", "application/json", [&](const RestResponse &resp) {
            ++calls;
            got = resp;
        });
        // The handle is true while its exchange exists, which is the case as soon as postHeld()
        // returns.
        QVERIFY(held);
        QTest::qWait(300); // the connection is made meanwhile
        // By now there has been time to connect, and still no request may have been recorded:
        // holding back applies to the request, not to the connection.
        QCOMPARE(srv.requests().size(), 0);
        QCOMPARE(calls, 0);
        if (release)
            held.release();
        else
            held.drop();
        // The same wait for both rows: a released POST needs it to finish, a dropped one to show
        // that nothing comes after all.
        QTest::qWait(300);
        QCOMPARE(calls, release ? 1 : 0);
        QCOMPARE(srv.requests().size(), release ? 1 : 0);
        if (release) {
            QVERIFY(got.ok);
            QCOMPARE(srv.requests().first().body, QByteArray("{\"n\":1}"));
        }
        // The handle empties by itself when the exchange is destroyed, after a release as after a
        // drop. That may happen a little later, hence the retry.
        QTRY_VERIFY(!held);
    }

    // A client keeping connections sends its POSTs to one server over one connection, a held one
    // included; an answer that closes its connection, or a client that keeps none, costs a new
    // connection per POST. Every request arrives once, whole.
    void keptConnection_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("serverCloses");
        QTest::addColumn<int>("connections");
        for (const bool tls : {false, true}) {
            const char *scheme = tls ? "https" : "http";
            // The test sends four POSTs: a kept connection carries them all, so 1 is expected. In
            // the other two rows each needs its own, so 4.
            QTest::addRow("%s kept", scheme) << tls << true << false << 1;
            QTest::addRow("%s kept, the server closes", scheme) << tls << true << true << 4;
            QTest::addRow("%s not kept", scheme) << tls << false << false << 4;
        }
    }
    void keptConnection()
    {
        QFETCH(bool, tls);
        QFETCH(bool, keep);
        QFETCH(bool, serverCloses);
        QFETCH(int, connections);
        FakeHttpServer srv(tls ? FakeHttpServer::Scheme::Https : FakeHttpServer::Scheme::Http);
        FakeAnswer answer = FakeAnswer::json(R"({"ok":true})");
        // The header announces that the server ends the connection after its answer, so a client
        // that keeps connections must not send the next POST over it.
        if (serverCloses)
            answer.headers = {{"Connection", "close"}};
        srv.answer("/p", answer);
        FakeAnswer missingAnswer = FakeAnswer::json("no", 404);
        // The 404 gets the same headers, so that in the closing rows this answer ends its
        // connection too.
        missingAnswer.headers = answer.headers;
        srv.answer("/missing", missingAnswer);
        RestClient c;
        c.setKeepConnections(keep);
        RestRequest r;
        r.url = srv.url(QStringLiteral("/p"));
        r.extraCaCertificates = {FakeHttpServer::testCa()};
        QVERIFY(c.postSync(r, "{\"n\":1}", "application/json").ok);
        RestRequest missing = r;
        missing.url = srv.url(QStringLiteral("/missing"));
        // An error status is still a whole answer, so the connection must remain usable after it.
        QCOMPARE(c.postSync(missing, "{\"n\":2}", "application/json").httpStatus, 404);
        int calls = 0;
        HeldPost held = c.postHeld(r, "{\"n\":3}", "application/json", [&](const RestResponse &resp) {
            QVERIFY(resp.ok);
            ++calls;
        });
        QTest::qWait(100);
        // Only the first two POSTs have been recorded; the third is still held.
        QCOMPARE(srv.requests().size(), 2);
        held.release();
        QTRY_COMPARE(calls, 1);
        // Sent after the held POST has been answered, so it shows that a connection used by a held
        // POST is kept as well.
        QVERIFY(c.postSync(r, "{\"n\":4}", "application/json").ok);
        QCOMPARE(srv.requests().size(), 4);
        // The bodies are numbered 1 to 4 in sending order, so a request that was lost, repeated or
        // mixed with another on the shared connection would show here.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(srv.requests().at(i).body, "{\"n\":" + QByteArray::number(i + 1) + '}');
        QCOMPARE(srv.connectionCount(), connections);
        // The client tells the server its intention in the request: keep-alive when it keeps
        // connections, close when it does not.
        QCOMPARE(srv.requests().first().header("Connection"), keep ? QByteArray("keep-alive") : QByteArray("close"));
    }

    // POSTs in line go out at once over one connection, plain or TLS, each answered after the
    // server's latency counted from its own arrival: five answers take about one latency, not
    // five, and come to their callbacks in the order sent, whole, with their own statuses.
    // A failure of the connection fails the one it struck as it failed and the ones out after
    // it as dropped after sending; an answer's own status fails only its request.
    void postsInLine_data()
    {
        QTest::addColumn<bool>("tls");
        // One number for two kinds of fault: 500 is used as a status, any other value except 0 is
        // cast back to a FakeAnswer::Kind by the handler.
        QTest::addColumn<int>("third");           // 0: a normal answer; else the third's kind
        QTest::addColumn<QList<int>>("failures"); // per request, a RestFailure
        const int none = int(RestFailure::None);
        const int dropped = int(RestFailure::DroppedAfterSending);
        for (const bool tls : {false, true}) {
            const char *scheme = tls ? "https" : "http";
            QTest::addRow("%s all answered", scheme) << tls << 0 << QList<int>{none, none, none, none, none};
            // The 500 is a whole answer, so the two requests behind it are still answered
            // normally.
            QTest::addRow("%s the third a 500", scheme)
                << tls << 500 << QList<int>{none, none, int(RestFailure::HttpStatus), none, none};
            // Requests 4 and 5 were already written when the connection broke, so they may have
            // arrived and count as dropped after sending.
            QTest::addRow("%s the third dropped", scheme)
                << tls << int(FakeAnswer::Kind::Drop) << QList<int>{none, none, dropped, dropped, dropped};
            QTest::addRow("%s the third cut", scheme)
                << tls << int(FakeAnswer::Kind::Cut) << QList<int>{none, none, dropped, dropped, dropped};
            // Answers come in the order of the requests, so nothing behind the silent one can be
            // read. The third reports the time-out itself, the two after it the loss of the
            // connection.
            QTest::addRow("%s the third silent", scheme)
                << tls << int(FakeAnswer::Kind::Silence)
                << QList<int>{none, none, int(RestFailure::TimedOut), dropped, dropped};
        }
    }
    void postsInLine()
    {
        QFETCH(bool, tls);
        QFETCH(int, third);
        QFETCH(QList<int>, failures);
        constexpr int kLatency = 300;
        FakeHttpServer srv(tls ? FakeHttpServer::Scheme::Https : FakeHttpServer::Scheme::Http);
        // Counts requests over the whole test, the sixth one at the end included. Since it only
        // grows, the fault strikes the third request and never returns.
        int seen = 0;
        srv.handle("/p", [&](const FakeRequest &r) {
            // The answer repeats the request's body, which lets the test see that each answer
            // reached the callback of its own request.
            FakeAnswer a = FakeAnswer::json("{\"got\":" + r.body + '}');
            if (++seen == 3 && third == 500)
                a = FakeAnswer::json("{}", 500);
            else if (seen == 3 && third != 0)
                a.kind = FakeAnswer::Kind(third);
            a.delayMs = kLatency;
            return a;
        });
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/p"));
        r.extraCaCertificates = {FakeHttpServer::testCa()};
        // 900 ms: well above the 300 ms an answer takes, and short enough for the silent rows.
        r.timeoutMs = 3 * kLatency;
        QList<RestResponse> got;
        QElapsedTimer clock;
        clock.start();
        // Five POSTs go out in a row without waiting. The bodies are their indices 0 to 4.
        for (int i = 0; i < 5; ++i)
            c.postInLine(r, QByteArray::number(i), "application/json", [&](const RestResponse &resp) { got << resp; });
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 5, 10000);
        // Answered together the five take about 300 ms, one after another 5 x 300 = 1500 ms. The
        // limit of 900 ms lies between the two. Rows with a fault are not timed.
        if (third == 0)
            QVERIFY2(clock.elapsed() < 3 * kLatency, qPrintable(QString::number(clock.elapsed())));
        // Callbacks run in sending order, so the response at index i belongs to request i.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(int(got.at(i).failure), failures.at(i));
            if (got.at(i).failure == RestFailure::None)
                QCOMPARE(got.at(i).body, "{\"got\":" + QByteArray::number(i) + '}');
        }
        // Holds in the failing rows too: after the break the requests still out are failed, not
        // sent again over a new connection.
        QCOMPARE(srv.connectionCount(), 1);
        QCOMPARE(srv.requests().first().header("Connection"), QByteArray("keep-alive"));

        // The line goes on over its connection, or a new one after a failure.
        got.clear();
        // A sixth POST after the other five have been told their results.
        c.postInLine(r, "5", "application/json", [&](const RestResponse &resp) { got << resp; });
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 1, 10000);
        QVERIFY(got.first().ok);
        // With no fault or a mere 500 the first connection is still in use. A drop, a cut or a
        // time-out ended it, so a second one was needed.
        QCOMPARE(srv.connectionCount(), third == 0 || third == 500 ? 1 : 2);
    }

    // A callback that drops the line has the POSTs still out told nothing, whether the line was
    // failing them or reading answers.
    void lineDroppedInCallback_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("failing") << true;
        QTest::newRow("answering") << false;
    }
    void lineDroppedInCallback()
    {
        QFETCH(bool, failing);
        FakeHttpServer srv;
        // The silent server makes the line fail its POSTs after the time-out; the other one makes
        // it read answers. In both cases the first callback drops the line while two POSTs are
        // waiting.
        srv.answer("/p", failing ? FakeAnswer::silence() : FakeAnswer::json("{}"));
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/p"));
        r.timeoutMs = 300;
        int told = 0;
        for (int i = 0; i < 3; ++i)
            c.postInLine(r, "{}", "application/json", [&](const RestResponse &) {
                ++told;
                // Called from within the line's own callback, so the line has to notice, on
                // return, that the remaining POSTs are no longer to be told.
                c.dropLine();
            });
        // Longer than the 300 ms time-out, so any callback still to come would have been counted.
        QTest::qWait(1000);
        QCOMPARE(told, 1);
    }

    // A held POST that fails before its release tells it only on release.
    void heldPostFailureWaitsForRelease()
    {
        RestClient c;
        RestRequest r;
        // No server listens there, so the connection fails while the POST is still held.
        r.url = urlWithoutServer();
        int calls = 0;
        RestResponse got;
        HeldPost held = c.postHeld(r, "{}", "application/json", [&](const RestResponse &resp) {
            ++calls;
            got = resp;
        });
        QTest::qWait(200);
        // The failure must stay untold: the caller may still be busy with what has to come before
        // the request.
        QCOMPARE(calls, 0);
        held.release();
        QTRY_COMPARE(calls, 1);
        // The release reports the failure as it happened. Nothing was written, so it is
        // NoConnection and not a drop after sending.
        QCOMPARE(got.failure, RestFailure::NoConnection);
    }

    // Members stay in the order written; texts with quotes, backslashes and line breaks stay intact.
    void jsonWriter()
    {
        const QString odd = QStringLiteral("a\"b\\c\nd\te\u0001 سلام");
        JsonWriter inner;
        inner.add(QStringLiteral("to"), QStringLiteral("+98912")).add(QStringLiteral("msg"), odd);
        const QByteArray json = JsonWriter()
                                    .add(QStringLiteral("z"), QStringLiteral("1"))
                                    .add(QStringLiteral("a"), QStringList{QStringLiteral("x"), odd})
                                    .add(QStringLiteral("content"), QList<JsonWriter>{inner})
                                    .toJson();
        // The member z was added before a and must stay in front; a QJsonObject would have put a
        // first.
        QVERIFY(json.startsWith(R"({"z":"1","a":["x",)"));
        QJsonParseError pe;
        // Qt's parser reads the text back, so the escapes are checked against an independent
        // reader, both in an array of texts and in a nested object.
        const QJsonObject o = QJsonDocument::fromJson(json, &pe).object();
        QCOMPARE(pe.error, QJsonParseError::NoError);
        QCOMPARE(o.value(QStringLiteral("a")).toArray().at(1).toString(), odd);
        QCOMPARE(o.value(QStringLiteral("content")).toArray().at(0).toObject().value(QStringLiteral("msg")).toString(),
                 odd);
        // Without members the braces alone remain, which is still a valid object.
        QCOMPARE(JsonWriter().toJson(), QByteArray("{}"));
        // Byte for byte: ASCII and Persian runs on either side of escapes.
        QCOMPARE(JsonWriter::quote(QStringLiteral("سلام\nab\"c d\u0001۱۲")),
                 QByteArray("\"") + QStringLiteral("سلام").toUtf8() + QByteArray("\\nab\\\"c d\\u0001") +
                     QStringLiteral("۱۲").toUtf8() + QByteArray("\""));
    }

    void jsonTable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // The two objects share b, so the union a, b, c makes 3 columns for 2 rows.
        QTest::newRow("array") << QByteArray(R"([{"a":1,"b":"x"},{"b":"y","c":true}])") << true << 2 << 3;
        // An empty array is a valid answer without rows: the table opens, unlike in the failing
        // rows below, which also have 0 rows.
        QTest::newRow("empty array") << QByteArray("[]") << true << 0 << 0;
        QTest::newRow("one object") << QByteArray(R"({"a":1})") << true << 1 << 1;
        QTest::newRow("malformed") << QByteArray("[{\"a\":") << false << 0 << 0;
        // Valid JSON, so it passes the parser and is refused only when the first element turns out
        // not to be an object.
        QTest::newRow("array of numbers") << QByteArray("[1,2]") << false << 0 << 0;
        QTest::newRow("html") << QByteArray("<html></html>") << false << 0 << 0;
    }
    void jsonTable()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(int, rows);
        QFETCH(int, columns);
        JsonTable t;
        QCOMPARE(t.load(json), ok);
        QCOMPARE(t.isOpen(), ok);
        // For a failed load the expected counts are 0, so this also checks that nothing half-read
        // stays behind.
        QCOMPARE(t.rowCount(), rows);
        QCOMPARE(t.columns().size(), columns);
    }

    void jsonTableValues()
    {
        JsonTable t;
        QVERIFY(t.load(R"([{"a":1,"b":"x"},{"b":null,"c":true}])"));
        // In order of first appearance: a and b come from the first object, c is added by the
        // second.
        QCOMPARE(t.columns(), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(t.value(0, QStringLiteral("b")).toString(), QStringLiteral("x"));
        // A null in the JSON and, in the next check, a member that the row lacks both come back as
        // an invalid QVariant.
        QVERIFY(!t.value(1, QStringLiteral("b")).isValid());
        QVERIFY(!t.value(1, QStringLiteral("a")).isValid());
        QCOMPARE(t.value(1, QStringLiteral("c")).toBool(), true);
        // The table has rows 0 and 1; a row past the end gives an invalid value instead of reading
        // outside the list.
        QVERIFY(!t.value(5, QStringLiteral("a")).isValid());
    }
};

// Supplies a main() with a QCoreApplication, which the network classes and event loops need, and
// no window system. The moc output is included below because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestRest)
#include "tst_rest.moc"
