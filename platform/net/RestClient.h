#pragma once
// A small REST client on Qt Network. One request description, sent either synchronously
// (a local event loop with a time-out, for callers that need the answer at once) or
// asynchronously (a callback on the caller's thread, so the window keeps working).
//
// A POST goes over its own connection, or one its client keeps open (setKeepConnections), written
// once: no redirect is followed and nothing is sent again when the connection drops (Qt's access
// manager would resend it), so a server that acted on it never gets it twice. Its failure says
// whether the request may have arrived.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace http {
class KeptConnections;
class PostLine;
} // namespace http

// Why an exchange gave no usable answer.
enum class RestFailure {
    None,
    NoConnection,        // nothing reached the server (refused, no route, name unknown, closed before sending)
    Certificate,         // the server's certificate is not trusted (nothing was sent)
    TimedOut,            // no complete answer in time; the request may have arrived
    DroppedAfterSending, // the connection closed after the request went out, before a whole answer
    HttpStatus,          // an answer with a status other than 2xx (and 3xx for a POST)
    TooLarge,            // the answer outgrew maxAnswerBytes
    Redirect,            // a POST answered with a redirect, which it does not follow
};

struct RestRequest
{
    QUrl url;                                     // base address plus path
    QList<QPair<QString, QString>> query;         // query-string parameters, encoded on send
    QList<QPair<QByteArray, QByteArray>> headers; // extra request headers
    QString basicUser;                            // HTTP Basic authentication when not empty
    QString basicPassword;
    bool basicAlways = false;                   // send the Basic header even with an empty user and password
    int timeoutMs = 10000;                      // the whole exchange, connect to last byte
    qint64 maxAnswerBytes = 0;                  // 0: no cap
    QList<QSslCertificate> extraCaCertificates; // trusted besides the system's (tests)
};

struct RestResponse
{
    bool ok = false; // a complete answer with a 2xx status arrived in time
    bool timedOut = false;
    RestFailure failure = RestFailure::None;
    int httpStatus = 0; // 0 when no HTTP answer arrived
    QByteArray body;
    QString error; // why ok is false; never holds the request's credentials nor its query
    // True when the server may have received the request: a time-out, a drop after sending, or
    // any answer at all.
    bool mayHaveArrived() const;
};

// A POST from RestClient::postHeld: its connection opens at once, its request is written only on
// release(); drop() ends it unsent, without its callback. A failure meanwhile is told on release.
// Each does something once, on the client's thread; nothing once the exchange is gone.
class HeldPost
{
public:
    HeldPost() = default;
    explicit HeldPost(QObject *exchange) : m_exchange(exchange) {}
    void release();
    void drop();
    explicit operator bool() const { return !m_exchange.isNull(); }

private:
    QPointer<QObject> m_exchange;
};

class RestClient : public QObject
{
    Q_OBJECT
public:
    explicit RestClient(QObject *parent = nullptr);
    ~RestClient() override;

    // Sends a GET and calls done on this object's thread when it ends (answer, error or time-out).
    // The callback is not called when the client is destroyed first.
    void get(const RestRequest &request, std::function<void(const RestResponse &)> done);

    // Sends a GET and waits for its end in a local event loop.
    RestResponse getSync(const RestRequest &request);

    // Sends a POST of `body` (Content-Type `contentType`) and calls done on this object's thread.
    void post(const RestRequest &request, const QByteArray &body, const QByteArray &contentType,
              std::function<void(const RestResponse &)> done);
    RestResponse postSync(const RestRequest &request, const QByteArray &body, const QByteArray &contentType);
    // post() held back: the caller finishes what must come before the request while its
    // connection is made, then releases it.
    HeldPost postHeld(const RestRequest &request, const QByteArray &body, const QByteArray &contentType,
                      std::function<void(const RestResponse &)> done);

    // Keep: each POST's connection stays open after a whole answer the server does not close, and
    // the next POST of this client to the same server goes over it, one after another (HTTP/1.1
    // persistent connections). Off: each POST has a connection of its own.
    void setKeepConnections(bool keep);

    // A POST over the client's one pipelined connection: written at once, before the answers of
    // the POSTs sent over it earlier have come (HTTP/1.1 pipelining); the answers come in the
    // order the requests went, and each callback runs in that order. A failure of the connection
    // fails every POST still out (see http::PostLine).
    void postInLine(const RestRequest &request, const QByteArray &body, const QByteArray &contentType,
                    std::function<void(const RestResponse &)> done);
    // The pipelined connection closed; its POSTs still out are told nothing.
    void dropLine();

    // The full address of a request, with its encoded query string.
    static QUrl composeUrl(const RestRequest &request);
    // An address as error texts show it: no user, password or query.
    static QString shownUrl(const QUrl &url);

private:
    QNetworkAccessManager *manager();
    QNetworkAccessManager *m_manager = nullptr;
    http::KeptConnections *m_kept = nullptr;
    http::PostLine *m_line = nullptr;
};
