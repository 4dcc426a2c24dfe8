#pragma once
// One HTTP/1.1 POST (plain or TLS), written once and never resent, following no redirect, over a
// connection of its own or one kept open by KeptConnections, or several in a PostLine.
// RestClient::post and postInLine are its public face.

#include "platform/net/RestClient.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <deque>

class QSslSocket;

namespace http {

struct PostRequest
{
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers; // Authorization and Content-Type included
    QByteArray body;
    int timeoutMs = 10000;
    qint64 maxAnswerBytes = 0;
    QList<QSslCertificate> extraCaCertificates;
};

// A server as connections are kept for it: scheme, host and port.
QString serverOf(const QUrl &url);

// One answer read from a connection's bytes as they come: status line, headers and the body as
// framed by its length, its chunks or the connection's end.
class AnswerReader
{
public:
    enum class State {
        Partial,  // more bytes are needed
        Whole,    // status(), body(), and rest() the bytes after it
        TooLarge, // past the cap
        Cut,      // the connection ended before the answer was whole
    };
    explicit AnswerReader(qint64 maxAnswerBytes = 0) : m_max(maxAnswerBytes) {}
    // `atClose`: the connection has ended after `bytes`.
    State take(const QByteArray &bytes, bool atClose = false);
    bool headersRead() const { return m_headerSize > 0; }
    int status() const { return m_status; }
    bool serverCloses() const { return m_serverCloses; }
    bool whole() const { return m_bodyEnd >= 0; }
    const QByteArray &body() const { return m_body; }
    // What came after a whole answer: the next answer's first bytes on a pipelined connection.
    QByteArray rest() const;

private:
    // `end`: where the chunked body ends in `raw` (its trailer's blank line included).
    static bool dechunk(const QByteArray &raw, QByteArray *out, qsizetype *end);
    qint64 m_max = 0;
    QByteArray m_buffer;
    qsizetype m_headerSize = 0;
    int m_status = 0;
    qint64 m_length = -1;
    bool m_chunked = false;
    bool m_serverCloses = false;
    qsizetype m_bodyEnd = -1; // where a framed body ends, after the headers; -1 until known
    QByteArray m_body;
};

// Connections kept open between exchanges with one server (scheme, host and port), one at a time
// each: an exchange that ended with a whole answer, on a connection the server leaves open, hands
// it back, and the next exchange with that server takes it instead of opening one. Lives on the
// thread of its exchanges.
class KeptConnections : public QObject
{
public:
    explicit KeptConnections(QObject *parent = nullptr) : QObject(parent) {}
    // The open connection kept for `url`'s server, now the caller's; null when there is none.
    QSslSocket *take(const QUrl &url);
    // Keeps `socket` (open, nothing unread) for `url`'s server; one kept before is closed.
    void keep(const QUrl &url, QSslSocket *socket);

private:
    QHash<QString, QSslSocket *> m_idle;
};

// POSTs to one server over one connection, each written as soon as it is given, without waiting
// for the answers of those before it (HTTP/1.1 pipelining). The server answers in the order of the
// requests; each callback runs in that order, on the line's thread. Each request's time-out counts
// from when it was given. An answer saying "Connection: close" ends the connection after it: the
// requests written after it fail as dropped after sending, the ones not yet written go over a new
// connection. A failure of the connection (closed, cut, time-out, certificate) fails every request
// still out: the first as it failed, the others as dropped after sending (nothing was written: no
// connection). A request to another server waits until nothing is out, then goes over a new
// connection.
class PostLine : public QObject
{
public:
    explicit PostLine(QObject *parent = nullptr);
    ~PostLine() override;
    void post(const PostRequest &outgoing, std::function<void(const RestResponse &)> done);
    // The connection closed at once; the requests still out are told nothing.
    void drop();

private:
    struct Out
    {
        PostRequest outgoing;
        std::function<void(const RestResponse &)> done;
        QString shown;
        QString server;
        QElapsedTimer given;
        bool written = false;
    };
    void open();
    void writeWaiting();
    void readAnswers();
    void closed();
    // Every request out told its failure, `first` for the one at the front; the connection goes.
    void failAll(RestFailure first);
    // `done`'s answer was the connection's last: told, then the requests written after it fail.
    void lastOnConnection(Out done, const RestResponse &r);
    void closeSocket();
    void watchFront();
    std::deque<Out> m_out;
    QSslSocket *m_socket = nullptr;
    QString m_server;
    bool m_connected = false;
    quint64 m_generation = 0; // counts the connections closed, so a callback that closed one is seen
    AnswerReader m_reader;    // the answer of the request at the front
    QTimer m_timer;           // the front request's time-out
};

// Starts the exchange; `done` runs once on `context`'s thread, unless `context` is destroyed first.
// `held`: the connection opens, the request waits for releaseHeld (see RestClient::postHeld).
// `kept`: the connection is taken from there when one is kept, and handed back at the end;
// without it the exchange has a connection of its own and asks the server to close it.
QObject *startPost(const PostRequest &outgoing, QObject *context, std::function<void(const RestResponse &)> done,
                   bool held = false, KeptConnections *kept = nullptr);
// The held exchange `exchange` (from startPost) written now, or ended unsent without its callback.
void releaseHeld(QObject *exchange);
void dropHeld(QObject *exchange);

// The text of a failure, naming the address as shown (without its query).
QString failureText(RestFailure failure, const QString &shownUrl, int httpStatus);

} // namespace http
