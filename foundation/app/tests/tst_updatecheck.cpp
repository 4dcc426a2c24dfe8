/*
 * Runs UpdateCheck against an HTTP server on loopback and checks what each kind of answer leaves
 * in the program settings. A data row supplies the raw answer. The test points the check at the
 * server, starts it, waits for its finished signal, and then compares settings, outcome, signals
 * and the request received. The settings and the last outcome are shared state outside the checked
 * object, so tests that compare settings first fill them with marker values. Two more tests cover
 * the cases that end before a request is sent, and a table covers the version comparison.
 */
#include "foundation/app/startup/UpdateCheck.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace foundation;

// The update service of the test: an HTTP server on loopback that gives one fixed answer, or
// none at all (time-out), and remembers the request it got.
class FakeUpdateService : public QObject
{
public:
    // Read when the request is complete, so a test sets it before starting the check.
    QByteArray answer; // raw HTTP answer; empty = never answer
    QByteArray request;
    FakeUpdateService()
    {
        // Port 0 lets the system pick a free port, which base() reads back.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = m_server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // A request can arrive in several pieces, so they are collected, and the reply
                // waits for the blank line that ends the headers.
                request += s->readAll();
                if (request.contains("\r\n\r\n") && !answer.isEmpty()) {
                    s->write(answer);
                    // Qt closes the socket only after the pending bytes are written, so the answer
                    // is not cut off.
                    s->disconnectFromHost();
                }
            });
        });
    }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }
    // Content-Length is computed from the body, so "[]" gives 2; a body cut off in mid-JSON is
    // therefore still a complete HTTP answer and fails in the parser, not in the transfer.
    static QByteArray http(int status, const QByteArray &body)
    {
        return "HTTP/1.1 " + QByteArray::number(status) +
               " X\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    QTcpServer m_server;
};

namespace {
// The active value goes in without quotes, so the caller chooses its JSON type: true is a boolean,
// 1 a number and "\"true\"" a string.
QByteArray row(const char *active, const char *version, int size = 1000)
{
    return QByteArray("{\"update_active\":") + active + ",\"update_vesion\":\"" + version +
           "\",\"file_size\":" + QByteArray::number(size) + ",\"update_date\":\"1403/06/01\",\"update_note\":\"" +
           version + " note\"}";
}
} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT
private:
    // Marker values that differ from the cleared state ("" and 0), so a test can tell settings
    // left alone from settings that were emptied.
    static void presetValues()
    {
        ProgramSettings &p = programSettings();
        p.UpdateVersion = QStringLiteral("old");
        p.UpdateFileSize = 7;
        p.UpdateReleaseDate = QStringLiteral("old date");
        p.UpdateNote = QStringLiteral("old note");
    }

private Q_SLOTS:
    // Runs before each test row; the short name is the password half of the Authorization header
    // that query() expects.
    void init() { organisation().OrganisationShortName = QStringLiteral("nemooneh"); }

    void query_data()
    {
        QTest::addColumn<QByteArray>("answer"); // empty = no answer at all
        QTest::addColumn<QString>("version");   // expected UpdateVersion; "old" = untouched
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("notice");
        QTest::newRow("new version") << FakeUpdateService::http(200, "[" + row("true", "1.2.0.0", 52000) + "]")
                                     << "1.2.0.0" << qint64(52000) << true;
        QTest::newRow("first inactive, second active")
            << FakeUpdateService::http(200, "[" + row("false", "2.0.0.0") + "," + row("1", "1.0.1.0", 9) + "]")
            << "1.0.1.0" << qint64(9) << true;
        // A readable answer with nothing newer clears the old values: version "" and size 0,
        // although the row itself says 1000.
        QTest::newRow("same version") << FakeUpdateService::http(200, "[" + row("true", "1.0.0.0") + "]") << ""
                                      << qint64(0) << false;
        QTest::newRow("older version") << FakeUpdateService::http(200, "[" + row("\"true\"", "0.9.9.9") + "]") << ""
                                       << qint64(0) << false;
        // An empty list still counts as an answer, so the settings are cleared; the failures below
        // leave them at "old" and 7.
        QTest::newRow("empty array") << FakeUpdateService::http(200, "[]") << "" << qint64(0) << false;
        QTest::newRow("server error") << FakeUpdateService::http(500, "oops") << "old" << qint64(7) << false;
        QTest::newRow("time-out") << QByteArray() << "old" << qint64(7) << false;
        QTest::newRow("malformed json") << FakeUpdateService::http(200, "[{\"update_active\":tru") << "old" << qint64(7)
                                        << false;
        QTest::newRow("html page") << FakeUpdateService::http(200, "<html>login</html>") << "old" << qint64(7) << false;
        QTest::newRow("rows without the fields")
            << FakeUpdateService::http(200, "[{\"version\":\"9.0\"}]") << "old" << qint64(7) << false;
        // The version would be newer, but "maybe" is not accepted as a truth value, so the row
        // does not count as an answer.
        QTest::newRow("active is no boolean")
            << FakeUpdateService::http(200, "[" + row("\"maybe\"", "9.0.0.0") + "]") << "old" << qint64(7) << false;
    }
    void query()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, version);
        QFETCH(qint64, size);
        QFETCH(bool, notice);
        FakeUpdateService service;
        service.answer = answer;
        presetValues();

        UpdateCheck check;
        // Starts from the session's configuration and replaces only address, version and timeout,
        // so the credentials checked below are the ones the program builds.
        UpdateServiceConfig c = UpdateCheck::configFromSession();
        c.baseUrl = service.base();
        c.version = QStringLiteral("1.0.0.0");
        // Short enough for the time-out row to finish well within the 5000 ms wait below.
        c.timeoutMs = 400;
        check.setConfig(c);
        check.setInternetCheck([] { return true; });
        // The spies must be attached before start(), or an early signal would be missed.
        QSignalSpy done(&check, &UpdateCheck::finished);
        QSignalSpy newVersion(&check, &UpdateCheck::newVersionAvailable);
        check.start();
        QCOMPARE(done.count(), 0); // the window goes on while the query runs
        QVERIFY(done.wait(5000));
        QCOMPARE(newVersion.count(), notice ? 1 : 0);
        // Only an answer that could be read lets the update dialog call the program up to date.
        QCOMPARE(UpdateCheck::lastOutcome(),
                 version == QLatin1String("old") ? UpdateCheck::Outcome::NoAnswer : UpdateCheck::Outcome::Answered);
        QVERIFY(programSettings().InternetConnected);
        QCOMPARE(programSettings().UpdateVersion, version);
        QCOMPARE(programSettings().UpdateFileSize, size);
        if (notice)
            QCOMPARE(programSettings().UpdateNote, version + QStringLiteral(" note"));

        QVERIFY(service.request.startsWith("GET /api/myupdate?software=velnora&version=1.0.0.0 HTTP/1.1\r\n"));
        const QByteArray auth =
            "Authorization: Basic " + QByteArray(UpdateCheck::ServiceUser.toUtf8() + ":nemooneh").toBase64();
        QVERIFY(service.request.contains(auth));
        QVERIFY(service.request.contains("Accept-Encoding: identity"));
    }

    void offlineSendsNothing()
    {
        FakeUpdateService service;
        // A newer version is on offer, so a request sent by mistake would have something to
        // change.
        service.answer = FakeUpdateService::http(200, "[" + row("true", "9.0.0.0") + "]");
        presetValues();
        UpdateCheck check;
        UpdateServiceConfig c;
        c.baseUrl = service.base();
        check.setConfig(c);
        check.setInternetCheck([] { return false; });
        QSignalSpy done(&check, &UpdateCheck::finished);
        check.start();
        // Offline, finished comes from within start() itself, so no wait is needed.
        QCOMPARE(done.count(), 1);
        QVERIFY(!programSettings().InternetConnected);
        // Keeps the event loop running for a moment, so that a wrongly sent request could reach
        // the server before the check for an empty one.
        QTest::qWait(50);
        QVERIFY(service.request.isEmpty());
        QCOMPARE(programSettings().UpdateVersion, QStringLiteral("old"));
        QCOMPARE(UpdateCheck::lastOutcome(), UpdateCheck::Outcome::Offline);
    }

    void withoutAddressNothingIsAsked()
    {
        UpdateCheck check;
        check.setConfig(UpdateServiceConfig{});
        // Reports a connection, so the outcome can only come from the empty configuration.
        check.setInternetCheck([] { return true; });
        QSignalSpy done(&check, &UpdateCheck::finished);
        check.start();
        QCOMPARE(done.count(), 1);
        QCOMPARE(UpdateCheck::lastOutcome(), UpdateCheck::Outcome::NotConfigured);
    }

    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("equal") << "1.0.0.0"
                               << "1.0.0.0" << 0;
        // As numbers 10 is above 9; as text "1.10" would sort before "1.9".
        QTest::newRow("numeric not text") << "1.10.0.0"
                                          << "1.9.0.0" << 1;
        QTest::newRow("shorter") << "1.2"
                                 << "1.2.0.1" << -1;
        QTest::newRow("missing parts are 0") << "2"
                                             << "2.0.0.0" << 0;
        // A version that cannot be read compares as equal, so it is never taken for a newer one.
        QTest::newRow("unreadable") << "v2"
                                    << "1.0" << 0;
        QTest::newRow("empty") << ""
                               << "1.0" << 0;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(UpdateCheck::compareVersions(a, b), result);
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
