/*
 * Sends a GET through Qt's access manager and hands a POST to the http functions and classes, both
 * from the same RestRequest. The address and the Basic header are built by shared helpers, so the
 * two paths encode and authenticate alike. The synchronous calls are the asynchronous ones wrapped
 * in a local event loop. The objects that hold connections are created when first needed, as
 * children of the client.
 */
#include "platform/net/RestClient.h"

#include "platform/net/HttpPost.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

// Two failures rule out that the server saw the request. A value added to RestFailure later falls
// into the default and counts as possibly arrived, which keeps a caller from resending too
// readily.
bool RestResponse::mayHaveArrived() const
{
    switch (failure) {
    case RestFailure::NoConnection:
    case RestFailure::Certificate:
        return false;
    default:
        return true;
    }
}

QString RestClient::shownUrl(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

namespace {

// User u and password p are joined to u:p and give "Basic dTpw".
QByteArray basicHeader(const RestRequest &request)
{
    const QByteArray pair = request.basicUser.toUtf8() + ':' + request.basicPassword.toUtf8();
    return "Basic " + pair.toBase64();
}

// A user or a password alone is enough; basicAlways matters when both are empty.
bool wantsBasic(const RestRequest &request)
{
    return request.basicAlways || !request.basicUser.isEmpty() || !request.basicPassword.isEmpty();
}

} // namespace

RestClient::RestClient(QObject *parent) : QObject(parent) {}

RestClient::~RestClient() = default;

QNetworkAccessManager *RestClient::manager()
{
    // Created on first use so that a client made on one thread can be moved before it sends.
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    return m_manager;
}

QUrl RestClient::composeUrl(const RestRequest &request)
{
    QUrl url = request.url;
    if (!request.query.isEmpty()) {
        // Encoded by hand: QUrlQuery leaves '+' and '&' inside values ambiguous.
        QByteArray q = url.query(QUrl::FullyEncoded).toLatin1();
        // A query already in the address stays in front: x=1 there and the pair v, "1 2&3" give
        // x=1&v=1%202%263. Percent-encoding leaves ASCII only, so the Latin-1 conversion below
        // loses nothing.
        for (const auto &item : request.query) {
            if (!q.isEmpty())
                q += '&';
            q += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
        }
        url.setQuery(QString::fromLatin1(q), QUrl::StrictMode);
    }
    return url;
}

void RestClient::get(const RestRequest &request, std::function<void(const RestResponse &)> done)
{
    QNetworkRequest req(composeUrl(request));
    // Redirects are followed, except from https down to http.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);
    if (wantsBasic(request))
        req.setRawHeader("Authorization", basicHeader(request));
    req.setTransferTimeout(request.timeoutMs);
    if (!request.extraCaCertificates.isEmpty()) {
        // A copy of the default configuration is extended, so the extra certificates count for
        // this request alone.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificates(request.extraCaCertificates);
        req.setSslConfiguration(conf);
    }
    // Taken now because the finished handler runs after get() has returned, when the caller's
    // request may be gone.
    const QString shown = shownUrl(req.url());

    QNetworkReply *reply = manager()->get(req);
    // A transfer time-out only counts idle time; this timer bounds the whole exchange.
    auto *deadline = new QTimer(reply);
    // The timer is a child of the reply and goes away with it. Its flag is shared because the
    // handlers outlive this call.
    deadline->setSingleShot(true);
    auto timedOut = std::make_shared<bool>(false);
    connect(deadline, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        // The flag is set first: abort() makes the reply emit finished(), whose handler reads it.
        reply->abort();
    });
    deadline->start(request.timeoutMs);

    auto tooLarge = std::make_shared<bool>(false);
    if (request.maxAnswerBytes > 0) {
        connect(reply, &QNetworkReply::downloadProgress, reply,
                [reply, tooLarge, cap = request.maxAnswerBytes](qint64 received, qint64 total) {
                    // The total is -1 while the length is unknown, so the bytes received are
                    // checked too. With a cap of 1000, an announced 100000 stops the transfer at
                    // the first progress signal.
                    if (received > cap || total > cap) {
                        *tooLarge = true;
                        reply->abort();
                    }
                });
    }

    connect(reply, &QNetworkReply::finished, this, [reply, timedOut, tooLarge, shown, done = std::move(done)] {
        RestResponse r;
        r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError e = reply->error();
        // Qt's own transfer time-out also ends as a cancelled operation. An abort for size gives
        // the same error, hence the exclusion.
        r.timedOut = !*tooLarge && (*timedOut || e == QNetworkReply::OperationCanceledError);
        if (e == QNetworkReply::NoError && r.httpStatus >= 200 && r.httpStatus < 300) {
            r.ok = true;
            r.body = reply->readAll();
        } else if (*tooLarge) {
            r.failure = RestFailure::TooLarge;
            r.error = http::failureText(r.failure, shown, r.httpStatus);
        } else if (r.timedOut) {
            r.failure = RestFailure::TimedOut;
            r.error = QStringLiteral("time-out");
        } else {
            // The body of an error answer is kept for the caller. The status is tested before the
            // error code because Qt reports an error for 4xx and 5xx as well; a 200 that broke off
            // midway falls through to DroppedAfterSending.
            r.body = reply->readAll();
            if (r.httpStatus >= 300)
                r.failure = RestFailure::HttpStatus;
            else if (e == QNetworkReply::SslHandshakeFailedError)
                r.failure = RestFailure::Certificate;
            else if (r.httpStatus > 0 || e == QNetworkReply::RemoteHostClosedError)
                r.failure = RestFailure::DroppedAfterSending;
            else
                r.failure = RestFailure::NoConnection;
            r.error = r.httpStatus >= 300 ? QStringLiteral("HTTP %1").arg(r.httpStatus)
                                          : http::failureText(r.failure, shown, r.httpStatus);
        }
        reply->deleteLater();
        done(r);
    });
}

namespace {

// Runs `start` and waits in a local event loop for the callback it is given.
RestResponse waitFor(const std::function<void(std::function<void(const RestResponse &)>)> &start)
{
    QEventLoop loop;
    RestResponse result;
    bool finished = false;
    start([&](const RestResponse &r) {
        result = r;
        finished = true;
        loop.quit();
    });
    // The callback may already have run inside start(). Quitting a loop that is not running has no
    // effect, so entering it then would wait for a second quit that never comes. While it waits,
    // timers and sockets still work but clicks and keys are held back.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

} // namespace

RestResponse RestClient::getSync(const RestRequest &request)
{
    return waitFor([&](auto done) { get(request, std::move(done)); });
}

namespace {

http::PostRequest postRequest(const RestRequest &request, const QByteArray &body, const QByteArray &contentType)
{
    http::PostRequest outgoing;
    outgoing.url = RestClient::composeUrl(request);
    outgoing.headers = request.headers;
    if (wantsBasic(request))
        outgoing.headers.append({"Authorization", basicHeader(request)});
    outgoing.headers.append({"Content-Type", contentType});
    outgoing.body = body;
    outgoing.timeoutMs = request.timeoutMs;
    outgoing.maxAnswerBytes = request.maxAnswerBytes;
    outgoing.extraCaCertificates = request.extraCaCertificates;
    return outgoing;
}

} // namespace

void RestClient::post(const RestRequest &request, const QByteArray &body, const QByteArray &contentType,
                      std::function<void(const RestResponse &)> done)
{
    // The false means not held, where postHeld() passes true. Without kept connections m_kept is
    // null.
    http::startPost(postRequest(request, body, contentType), this, std::move(done), false, m_kept);
}

void RestClient::postInLine(const RestRequest &request, const QByteArray &body, const QByteArray &contentType,
                            std::function<void(const RestResponse &)> done)
{
    if (!m_line)
        m_line = new http::PostLine(this);
    m_line->post(postRequest(request, body, contentType), std::move(done));
}

void RestClient::dropLine()
{
    if (m_line)
        m_line->drop();
}

void RestClient::setKeepConnections(bool keep)
{
    if (keep && !m_kept)
        m_kept = new http::KeptConnections(this);
    if (!keep) {
        // Nulled as well, so that later POSTs do not get a dangling pointer and a later keep
        // creates a new object.
        delete m_kept;
        m_kept = nullptr;
    }
}

HeldPost RestClient::postHeld(const RestRequest &request, const QByteArray &body, const QByteArray &contentType,
                              std::function<void(const RestResponse &)> done)
{
    // The handle only watches the exchange through a QPointer, so it turns false by itself once
    // the exchange is destroyed.
    return HeldPost(http::startPost(postRequest(request, body, contentType), this, std::move(done), true, m_kept));
}

void HeldPost::release()
{
    http::releaseHeld(m_exchange);
}

void HeldPost::drop()
{
    http::dropHeld(m_exchange);
}

RestResponse RestClient::postSync(const RestRequest &request, const QByteArray &body, const QByteArray &contentType)
{
    return waitFor([&](auto done) { post(request, body, contentType, std::move(done)); });
}
