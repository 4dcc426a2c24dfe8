#pragma once
// An HTTP server on 127.0.0.1 for tests of network clients: plain or TLS (certificate signed by
// the test authority testCa()), answers scripted per path, every request recorded, the
// connections counted. A request asking for "Connection: close" has its connection closed after
// the answer; any other leaves it open for the client's next request, which may come before this
// one is answered (pipelining). A connection's answers go in the order of its requests, each due
// its delay after its own request arrived: the delay is the answer's latency, so requests in
// flight together are answered together. A silent answer holds back the answers after it on its
// connection; a dropped one closes the connection.
//
//   FakeHttpServer srv(FakeHttpServer::Scheme::Https);
//   srv.answer("/x.php", FakeAnswer::json(R"({"errCode":"0"})"));
//   srv.queue("/x.php", FakeAnswer::silence());   // the next request only
//   client.post(srv.url("/x.php"), ...);
//   srv.requests().size();

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QSslCertificate>
#include <QUrl>
#include <functional>

class QTcpServer;
class QTcpSocket;

struct FakeRequest
{
    QByteArray method;
    QByteArray path; // without the query
    QByteArray query;
    QList<QPair<QByteArray, QByteArray>> headers; // names as sent
    QByteArray body;
    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
};

struct FakeAnswer
{
    enum class Kind {
        Normal,  // status, headers, whole body
        Cut,     // the headers promise the whole body, half of it comes, then the connection closes
        Silence, // reads the request and never answers (the connection stays open)
        Drop,    // reads the request and closes the connection without a byte
    };
    Kind kind = Kind::Normal;
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // besides Content-Type, Content-Length, Connection
    QByteArray contentType = "application/json; charset=utf-8";
    int delayMs = 0; // from its request's arrival to the answer

    static FakeAnswer json(const QByteArray &body, int status = 200);
    static FakeAnswer malformed(); // a JSON object cut short, as a whole well-formed HTTP answer
    static FakeAnswer cut(const QByteArray &body);
    static FakeAnswer silence();
    static FakeAnswer drop();
    static FakeAnswer redirect(const QByteArray &location, int status = 302);
};

class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    enum class Scheme { Http, Https };
    // Listens on 127.0.0.1 at `port` (0: any free port). isListening() says whether it could.
    explicit FakeHttpServer(Scheme scheme = Scheme::Http, quint16 port = 0, QObject *parent = nullptr);
    ~FakeHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http(s)://127.0.0.1:port" with no slash at the end; url(path) adds the path.
    QUrl baseUrl() const;
    QUrl url(const QString &path) const;

    // The standing answer of a path ("" for every path without one of its own); unknown paths
    // get 404.
    void answer(const QByteArray &path, const FakeAnswer &a);
    // One-time answers of a path, used in order before its standing answer.
    void queue(const QByteArray &path, const FakeAnswer &a);
    // An answer computed from the request (after the queued ones).
    void handle(const QByteArray &path, std::function<FakeAnswer(const FakeRequest &)> handler);

    // Every complete request, in arrival order.
    const QList<FakeRequest> &requests() const { return m_requests; }
    QList<FakeRequest> requestsTo(const QByteArray &path) const;
    void clearRequests() { m_requests.clear(); }
    // Connections clients have opened so far.
    int connectionCount() const { return m_connections; }

    // Called with each complete request as it arrives (before its answer).
    std::function<void(const FakeRequest &)> onRequest;

    // The test certificate authority that signed the server's certificate (for 127.0.0.1 and
    // localhost): a client that trusts it talks to the https server.
    static QSslCertificate testCa();

private:
    void accept(QTcpSocket *socket);
    void readFrom(QTcpSocket *socket);
    bool readOne(QTcpSocket *socket); // one whole request read and answered
    void reply(QTcpSocket *socket, const FakeRequest &request);
    // Writes the connection's answers that are due, in order; waits for the next one's time.
    void flush(QTcpSocket *socket);
    // `keepOpen`: the client asked to keep the connection; a normal answer leaves it open.
    static void write(QTcpSocket *socket, const FakeAnswer &a, bool keepOpen);

    Scheme m_scheme;
    QTcpServer *m_server = nullptr;
    QHash<QByteArray, FakeAnswer> m_answers;
    QHash<QByteArray, QList<FakeAnswer>> m_queued;
    QHash<QByteArray, std::function<FakeAnswer(const FakeRequest &)>> m_handlers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    struct Due
    {
        FakeAnswer answer;
        bool keepOpen = true;
        qint64 at = 0; // on m_clock
    };
    QHash<QTcpSocket *, QList<Due>> m_due;
    QHash<QTcpSocket *, bool> m_flushWaiting;
    QSet<QTcpSocket *> m_closing; // answered for the last time
    QElapsedTimer m_clock;
    QList<FakeRequest> m_requests;
    int m_connections = 0;
};
