#include "platform/net/JsonTable.h"
#include "platform/net/RestClient.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// A one-answer HTTP server on loopback: replies to each request with a fixed answer, or not at all.
class TinyHttp : public QObject
{
public:
    QByteArray answer; // full raw HTTP answer; empty = never answer
    QByteArray lastRequest;
    TinyHttp()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = m_server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                lastRequest += s->readAll();
                if (lastRequest.contains("\r\n\r\n") && !answer.isEmpty()) {
                    s->write(answer);
                    s->disconnectFromHost();
                }
            });
        });
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    static QByteArray http(int status, const QByteArray &body)
    {
        return "HTTP/1.1 " + QByteArray::number(status) +
               " X\r\nContent-Type: application/json\r\n"
               "Content-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    QTcpServer m_server;
};

class TestRest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void syncGetSendsQueryAndAuth()
    {
        TinyHttp srv;
        srv.answer = TinyHttp::http(200, R"([{"a":"1"}])");
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/api/x"));
        r.query = {{QStringLiteral("software"), QStringLiteral("velnora")},
                   {QStringLiteral("v"), QStringLiteral("1 2&3")}};
        r.basicUser = QStringLiteral("u");
        r.basicPassword = QStringLiteral("p");
        r.headers = {{"Accept-Encoding", "identity"}};
        const RestResponse resp = c.getSync(r);
        QVERIFY(resp.ok);
        QCOMPARE(resp.httpStatus, 200);
        QCOMPARE(resp.body, QByteArray(R"([{"a":"1"}])"));
        QVERIFY(srv.lastRequest.startsWith("GET /api/x?software=velnora&v=1%202%263 HTTP/1.1"));
        const QByteArray auth = "Authorization: Basic " + QByteArray("u:p").toBase64();
        QVERIFY(srv.lastRequest.contains(auth));
    }

    void errorStatusIsNotOk()
    {
        TinyHttp srv;
        srv.answer = TinyHttp::http(500, "boom");
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/"));
        const RestResponse resp = c.getSync(r);
        QVERIFY(!resp.ok);
        QVERIFY(!resp.timedOut);
        QCOMPARE(resp.httpStatus, 500);
    }

    void silentServerTimesOut()
    {
        TinyHttp srv; // never answers
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/"));
        r.timeoutMs = 300;
        QElapsedTimer t;
        t.start();
        const RestResponse resp = c.getSync(r);
        QVERIFY(!resp.ok);
        QVERIFY(resp.timedOut);
        QVERIFY(t.elapsed() < 3000);
    }

    void asyncCallbackRuns()
    {
        TinyHttp srv;
        srv.answer = TinyHttp::http(200, "[]");
        RestClient c;
        RestRequest r;
        r.url = srv.url(QStringLiteral("/"));
        bool called = false;
        c.get(r, [&](const RestResponse &resp) { called = resp.ok; });
        QTRY_VERIFY(called);
    }

    void jsonTable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("array") << QByteArray(R"([{"a":1,"b":"x"},{"b":"y","c":true}])") << true << 2 << 3;
        QTest::newRow("empty array") << QByteArray("[]") << true << 0 << 0;
        QTest::newRow("one object") << QByteArray(R"({"a":1})") << true << 1 << 1;
        QTest::newRow("malformed") << QByteArray("[{\"a\":") << false << 0 << 0;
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
        QCOMPARE(t.rowCount(), rows);
        QCOMPARE(t.columns().size(), columns);
    }

    void jsonTableValues()
    {
        JsonTable t;
        QVERIFY(t.load(R"([{"a":1,"b":"x"},{"b":null,"c":true}])"));
        QCOMPARE(t.columns(), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(t.value(0, QStringLiteral("b")).toString(), QStringLiteral("x"));
        QVERIFY(!t.value(1, QStringLiteral("b")).isValid());
        QVERIFY(!t.value(1, QStringLiteral("a")).isValid());
        QCOMPARE(t.value(1, QStringLiteral("c")).toBool(), true);
        QVERIFY(!t.value(5, QStringLiteral("a")).isValid());
    }
};

QTEST_GUILESS_MAIN(TestRest)
#include "tst_rest.moc"
