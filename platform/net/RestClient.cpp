#include "platform/net/RestClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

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
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);
    if (!request.basicUser.isEmpty() || !request.basicPassword.isEmpty()) {
        const QByteArray pair = request.basicUser.toUtf8() + ':' + request.basicPassword.toUtf8();
        req.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }
    req.setTransferTimeout(request.timeoutMs);

    QNetworkReply *reply = manager()->get(req);
    // A transfer time-out only counts idle time; this timer bounds the whole exchange.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    auto timedOut = std::make_shared<bool>(false);
    connect(deadline, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    deadline->start(request.timeoutMs);

    connect(reply, &QNetworkReply::finished, this, [reply, timedOut, done = std::move(done)] {
        RestResponse r;
        r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.timedOut = *timedOut || reply->error() == QNetworkReply::OperationCanceledError;
        if (reply->error() == QNetworkReply::NoError && r.httpStatus >= 200 && r.httpStatus < 300) {
            r.ok = true;
            r.body = reply->readAll();
        } else if (r.timedOut) {
            r.error = QStringLiteral("time-out");
        } else {
            r.body = reply->readAll();
            r.error = r.httpStatus ? QStringLiteral("HTTP %1").arg(r.httpStatus) : reply->errorString();
        }
        reply->deleteLater();
        done(r);
    });
}

RestResponse RestClient::getSync(const RestRequest &request)
{
    QEventLoop loop;
    RestResponse result;
    bool finished = false;
    get(request, [&](const RestResponse &r) {
        result = r;
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}
