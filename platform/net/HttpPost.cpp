#include "platform/net/HttpPost.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace http {

QString failureText(RestFailure failure, const QString &shownUrl, int httpStatus)
{
    switch (failure) {
    case RestFailure::None:
        return {};
    case RestFailure::NoConnection:
        return QStringLiteral("no connection to %1").arg(shownUrl);
    case RestFailure::Certificate:
        return QStringLiteral("the certificate of %1 is not trusted").arg(shownUrl);
    case RestFailure::TimedOut:
        return QStringLiteral("time-out");
    case RestFailure::DroppedAfterSending:
        return QStringLiteral("%1 closed the connection before a whole answer").arg(shownUrl);
    case RestFailure::HttpStatus:
        return QStringLiteral("HTTP %1").arg(httpStatus);
    case RestFailure::TooLarge:
        return QStringLiteral("the answer of %1 is too large").arg(shownUrl);
    case RestFailure::Redirect:
        return QStringLiteral("%1 answered with a redirect (HTTP %2)").arg(shownUrl).arg(httpStatus);
    }
    return {};
}

namespace {

class PostExchange : public QObject
{
public:
    PostExchange(const PostRequest &outgoing, QObject *context, std::function<void(const RestResponse &)> done,
                 KeptConnections *kept)
        : m_outgoing(outgoing), m_context(context), m_done(std::move(done)),
          m_shown(RestClient::shownUrl(outgoing.url)), m_kept(kept)
    {
        m_https = outgoing.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { finish(RestFailure::TimedOut); });
    }

    void start()
    {
        m_timer.start(m_outgoing.timeoutMs);
        if (m_kept) {
            if (QSslSocket *socket = m_kept->take(m_outgoing.url)) {
                socket->setParent(this);
                watch(socket);
                connected();
                return;
            }
        }
        auto *socket = new QSslSocket(this);
        if (m_https) {
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            if (!m_outgoing.extraCaCertificates.isEmpty())
                conf.addCaCertificates(m_outgoing.extraCaCertificates);
            conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
            socket->setSslConfiguration(conf);
            connect(socket, &QSslSocket::encrypted, this, [this] { connected(); });
            connect(socket, &QSslSocket::sslErrors, this,
                    [this](const QList<QSslError> &) { finish(RestFailure::Certificate); });
        } else {
            connect(socket, &QSslSocket::connected, this, [this] { connected(); });
        }
        watch(socket);
        const int port = m_outgoing.url.port(m_https ? 443 : 80);
        if (m_https)
            socket->connectToHostEncrypted(m_outgoing.url.host(), quint16(port));
        else
            socket->connectToHost(m_outgoing.url.host(), quint16(port));
    }

    void hold() { m_held = true; }
    void release()
    {
        if (!m_held)
            return;
        m_held = false;
        if (m_finished) {
            // It ended while held: its outcome is told now.
            deliver();
            return;
        }
        if (m_connected)
            sendRequest();
    }
    void drop()
    {
        if (!m_held)
            return;
        m_held = false;
        m_done = nullptr;
        if (!m_finished) {
            m_finished = true;
            m_timer.stop();
            if (m_socket) {
                m_socket->disconnect(this);
                m_socket->abort();
            }
        }
        deleteLater();
    }

private:
    void watch(QSslSocket *socket)
    {
        m_socket = socket;
        connect(m_socket, &QSslSocket::readyRead, this, [this] { readAnswer(); });
        connect(m_socket, &QSslSocket::disconnected, this, [this] { closed(); });
        connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError) {
                closed();
                return;
            }
            if (e == QAbstractSocket::SslHandshakeFailedError || e == QAbstractSocket::SslInvalidUserDataError)
                finish(RestFailure::Certificate);
            else
                finish(m_requestQueued ? RestFailure::DroppedAfterSending : RestFailure::NoConnection);
        });
    }

    void connected()
    {
        m_connected = true;
        if (!m_held)
            sendRequest();
    }

    void sendRequest()
    {
        QByteArray target = m_outgoing.url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (m_outgoing.url.hasQuery())
            target += '?' + m_outgoing.url.query(QUrl::FullyEncoded).toLatin1();
        QByteArray host = m_outgoing.url.host(QUrl::FullyEncoded).toLatin1();
        if (m_outgoing.url.port() > 0)
            host += ':' + QByteArray::number(m_outgoing.url.port());
        m_request = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
        for (const auto &h : m_outgoing.headers)
            m_request += h.first + ": " + h.second + "\r\n";
        m_request += "Content-Length: " + QByteArray::number(m_outgoing.body.size()) +
                     (m_kept ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
        m_request += m_outgoing.body;
        m_requestQueued = true;
        m_socket->write(m_request);
    }

    void readAnswer()
    {
        m_buffer += m_socket->readAll();
        if (m_outgoing.maxAnswerBytes > 0 && m_buffer.size() > m_outgoing.maxAnswerBytes + m_headerSize + 8192) {
            finish(RestFailure::TooLarge);
            return;
        }
        if (m_headerSize == 0) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            m_headerSize = end + 4;
            const QList<QByteArray> lines = m_buffer.left(end).split('\n');
            const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
            m_status = status.value(1).toInt();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-length")
                    m_length = value.toLongLong();
                else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
                    m_chunked = true;
                else if (name == "connection" && value.toLower().contains("close"))
                    m_serverCloses = true;
            }
            if (m_outgoing.maxAnswerBytes > 0 && m_length > m_outgoing.maxAnswerBytes) {
                finish(RestFailure::TooLarge);
                return;
            }
        }
        complete(false);
    }

    // Finishes when the body is whole; `atClose`: the connection has ended.
    void complete(bool atClose)
    {
        const QByteArray raw = m_buffer.mid(m_headerSize);
        if (m_outgoing.maxAnswerBytes > 0 && raw.size() > m_outgoing.maxAnswerBytes && !m_chunked) {
            finish(RestFailure::TooLarge);
            return;
        }
        QByteArray body;
        if (m_chunked) {
            if (!dechunk(raw, &body, &m_bodyEnd))
                return atClose ? finish(RestFailure::DroppedAfterSending) : void();
            if (m_outgoing.maxAnswerBytes > 0 && body.size() > m_outgoing.maxAnswerBytes)
                return finish(RestFailure::TooLarge);
        } else if (m_length >= 0) {
            if (raw.size() < m_length)
                return atClose ? finish(RestFailure::DroppedAfterSending) : void();
            body = raw.left(m_length);
            m_bodyEnd = m_length;
        } else {
            if (!atClose)
                return;
            body = raw;
        }
        m_body = body;
        if (m_status >= 200 && m_status < 300)
            finish(RestFailure::None);
        else if (m_status >= 300 && m_status < 400)
            finish(RestFailure::Redirect);
        else
            finish(RestFailure::HttpStatus);
    }

    // `end`: where the chunked body ends in `raw` (its trailer's blank line included).
    static bool dechunk(const QByteArray &raw, QByteArray *out, qsizetype *end)
    {
        qsizetype pos = 0;
        for (;;) {
            const qsizetype eol = raw.indexOf("\r\n", pos);
            if (eol < 0)
                return false;
            bool ok = false;
            const qint64 size = raw.mid(pos, eol - pos).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok)
                return false;
            if (size == 0) {
                // No trailer fields are sent by the servers spoken to: the blank line follows.
                if (raw.size() < eol + 4)
                    return false;
                *end = eol + 4;
                return true;
            }
            if (raw.size() < eol + 2 + size + 2)
                return false;
            out->append(raw.mid(eol + 2, size));
            pos = eol + 2 + size + 2;
        }
    }

    void closed()
    {
        if (m_finished)
            return;
        if (m_headerSize > 0) {
            complete(true);
            return;
        }
        finish(m_requestQueued ? RestFailure::DroppedAfterSending : RestFailure::NoConnection);
    }

    void finish(RestFailure failure)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        RestResponse r;
        r.failure = failure;
        r.ok = failure == RestFailure::None;
        r.timedOut = failure == RestFailure::TimedOut;
        r.httpStatus = m_headerSize > 0 ? m_status : 0;
        if (failure == RestFailure::None || failure == RestFailure::HttpStatus)
            r.body = m_body;
        r.error = failureText(failure, m_shown, r.httpStatus);
        if (m_socket) {
            m_socket->disconnect(this);
            if (canKeep(failure)) {
                m_kept->keep(m_outgoing.url, m_socket);
                m_socket = nullptr;
            } else {
                m_socket->abort();
            }
        }
        m_response = r;
        // A held exchange tells nothing before its release.
        if (!m_held)
            deliver();
    }

    // A whole answer, read to its last byte and no further, on a connection the server leaves open.
    bool canKeep(RestFailure failure) const
    {
        const bool answered =
            failure == RestFailure::None || failure == RestFailure::HttpStatus || failure == RestFailure::Redirect;
        return m_kept && answered && !m_serverCloses && m_bodyEnd >= 0 && m_buffer.size() == m_headerSize + m_bodyEnd &&
               m_socket->bytesAvailable() == 0 && m_socket->state() == QAbstractSocket::ConnectedState;
    }

    void deliver()
    {
        // The callback may spin an event loop; this object goes once it returns.
        QPointer<QObject> context = m_context;
        auto done = std::move(m_done);
        deleteLater();
        if (context && done)
            done(m_response);
    }

    PostRequest m_outgoing;
    QPointer<QObject> m_context;
    std::function<void(const RestResponse &)> m_done;
    QString m_shown;
    bool m_https = false;
    KeptConnections *m_kept = nullptr;
    QSslSocket *m_socket = nullptr;
    QTimer m_timer;
    QByteArray m_request;
    // Once any of it is handed to the connection, the server may act on it: from then on a
    // failure is "dropped after sending", never "no connection".
    bool m_requestQueued = false;
    QByteArray m_buffer;
    qsizetype m_headerSize = 0;
    int m_status = 0;
    qint64 m_length = -1;
    bool m_chunked = false;
    bool m_serverCloses = false;
    qsizetype m_bodyEnd = -1; // where a framed body ends, after the headers; -1 until known
    QByteArray m_body;
    bool m_finished = false;
    bool m_held = false;
    bool m_connected = false;
    RestResponse m_response;
};

} // namespace

QString KeptConnections::serverOf(const QUrl &url)
{
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port(https ? 443 : 80));
}

QSslSocket *KeptConnections::take(const QUrl &url)
{
    QSslSocket *socket = m_idle.take(serverOf(url));
    if (!socket)
        return nullptr;
    socket->disconnect(this);
    // One the server closed meanwhile, or that holds bytes nobody asked for, is of no use.
    if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesAvailable() > 0) {
        socket->abort();
        socket->deleteLater();
        return nullptr;
    }
    return socket;
}

void KeptConnections::keep(const QUrl &url, QSslSocket *socket)
{
    const QString server = serverOf(url);
    if (QSslSocket *before = m_idle.take(server)) {
        before->disconnect(this);
        before->abort();
        before->deleteLater();
    }
    socket->setParent(this);
    m_idle.insert(server, socket);
    // Closed or spoken to while kept: it goes.
    const auto drop = [this, server, socket] {
        if (m_idle.value(server) != socket)
            return;
        m_idle.remove(server);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    };
    connect(socket, &QSslSocket::disconnected, this, drop);
    connect(socket, &QSslSocket::errorOccurred, this, drop);
    connect(socket, &QSslSocket::readyRead, this, drop);
}

QObject *startPost(const PostRequest &outgoing, QObject *context, std::function<void(const RestResponse &)> done,
                   bool held, KeptConnections *kept)
{
    auto *exchange = new PostExchange(outgoing, context, std::move(done), kept);
    if (held)
        exchange->hold();
    exchange->start();
    return exchange;
}

void releaseHeld(QObject *exchange)
{
    if (exchange)
        static_cast<PostExchange *>(exchange)->release();
}

void dropHeld(QObject *exchange)
{
    if (exchange)
        static_cast<PostExchange *>(exchange)->drop();
}

} // namespace http
