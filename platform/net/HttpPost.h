#pragma once
// One HTTP/1.1 POST over a connection of its own (plain or TLS), written once and never resent,
// following no redirect. RestClient::post is its public face.

#include "platform/net/RestClient.h"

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

// Starts the exchange; `done` runs once on `context`'s thread, unless `context` is destroyed first.
// `held`: the connection opens, the request waits for releaseHeld (see RestClient::postHeld).
QObject *startPost(const PostRequest &outgoing, QObject *context, std::function<void(const RestResponse &)> done,
                   bool held = false);
// The held exchange `exchange` (from startPost) written now, or ended unsent without its callback.
void releaseHeld(QObject *exchange);
void dropHeld(QObject *exchange);

// The text of a failure, naming the address as shown (without its query).
QString failureText(RestFailure failure, const QString &shownUrl, int httpStatus);

} // namespace http
