#pragma once
// One HTTP/1.1 POST (plain or TLS), written once and never resent, following no redirect, over a
// connection of its own or one kept open by KeptConnections. RestClient::post is its public face.

#include "platform/net/RestClient.h"

#include <QHash>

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
    static QString serverOf(const QUrl &url);
    QHash<QString, QSslSocket *> m_idle;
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
