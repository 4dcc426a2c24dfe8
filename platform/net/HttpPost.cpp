/*
 * Sends POST requests over Qt sockets and reads their answers without an HTTP library. A single
 * request runs in a PostExchange, which takes a kept connection or opens one, writes the request,
 * feeds incoming bytes to an AnswerReader, tells the outcome and deletes itself. PostLine instead
 * queues requests on one connection and matches answers to them by order. Both ways share the
 * helpers that build request bytes, open sockets and turn a failure into a RestResponse. Before a
 * socket is closed or handed on, its signals to the old owner are cut, because closing would
 * otherwise call back into the same code.
 */
#include "platform/net/HttpPost.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <utility>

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

// Called with the new bytes of each read; they are added to the buffer and the body is judged
// again from its start, while the headers are parsed once. With `atClose` an unfinished answer
// becomes Cut instead of Partial, so Partial is not returned after the connection's end.
AnswerReader::State AnswerReader::take(const QByteArray &bytes, bool atClose)
{
    m_buffer += bytes;
    // Bounds the buffer while no length is known, that is before the headers are in, or with a
    // chunked or close-ended body. With a cap of 1000 and no headers yet, 9192 bytes are still
    // accepted and 9193 are not. A cap of 0 means no limit.
    if (m_max > 0 && m_buffer.size() > m_max + m_headerSize + 8192 && m_length < 0)
        return State::TooLarge;
    if (m_headerSize == 0) {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return atClose ? State::Cut : State::Partial;
        // Counts the blank line too, so it is at least 4 once the headers are in; 0 therefore
        // stands for "not read yet", here and in headersRead().
        m_headerSize = end + 4;
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
        // "HTTP/1.1 200 OK" gives 200. A line without a readable number gives 0, which
        // failureOfStatus later counts as an HTTP failure.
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
        // A declared length past the cap ends the answer at once, before its body is waited for.
        if (m_max > 0 && m_length > m_max)
            return State::TooLarge;
    }
    const QByteArray raw = m_buffer.mid(m_headerSize);
    // Chunks are looked at before the length, since HTTP/1.1 lets the chunked framing win when
    // both headers are present.
    if (m_chunked) {
        QByteArray body;
        if (!dechunk(raw, &body, &m_bodyEnd))
            return atClose ? State::Cut : State::Partial;
        if (m_max > 0 && body.size() > m_max)
            return State::TooLarge;
        m_body = body;
        return State::Whole;
    }
    // A length of 0 is a whole answer as soon as the headers are in. Bytes past the length stay in
    // the buffer for rest().
    if (m_length >= 0) {
        if (raw.size() < m_length)
            return atClose ? State::Cut : State::Partial;
        m_body = raw.left(m_length);
        m_bodyEnd = m_length;
        return State::Whole;
    }
    // Without a length the answer ends with its connection.
    if (m_max > 0 && raw.size() > m_max)
        return State::TooLarge;
    // Here the body's end is the connection's end, so m_bodyEnd stays -1: whole() remains false
    // and such a connection is not kept.
    if (!atClose)
        return State::Partial;
    m_body = raw;
    return State::Whole;
}

QByteArray AnswerReader::rest() const
{
    // With 40 bytes of headers, a body of 5 and 60 bytes buffered, this gives the last 15.
    return m_bodyEnd < 0 ? QByteArray() : m_buffer.mid(m_headerSize + m_bodyEnd);
}

// False means that the chunks cannot be read to their end yet; `out` may then hold a part, which
// the caller throws away. For "5\r\nhello\r\n0\r\n\r\n" the first size line ends at 1, the data
// starts at 3 and the next size line at 10; the zero size ends at 11, so `end` becomes 15.
bool AnswerReader::dechunk(const QByteArray &raw, QByteArray *out, qsizetype *end)
{
    qsizetype pos = 0;
    for (;;) {
        const qsizetype eol = raw.indexOf("\r\n", pos);
        if (eol < 0)
            return false;
        bool ok = false;
        // Sizes are hexadecimal, so "1a" is 26, and anything after a semicolon is a chunk
        // extension, which is ignored.
        const qint64 size = raw.mid(pos, eol - pos).split(';').value(0).trimmed().toLongLong(&ok, 16);
        // A size below zero or past the bytes at hand cannot be read (yet): a wrong one would run
        // the position backwards or, added up, past the largest number.
        if (!ok || size < 0)
            return false;
        if (size == 0) {
            // No trailer fields are sent by the servers spoken to: the blank line follows.
            if (raw.size() < eol + 4)
                return false;
            *end = eol + 4;
            return true;
        }
        // The chunk needs its data and two line ends of 2 bytes. The subtraction stands on the
        // side of the bytes at hand so that a huge size cannot overflow a sum.
        if (size > raw.size() - eol - 4)
            return false;
        out->append(raw.mid(eol + 2, size));
        pos = eol + 2 + size + 2;
    }
}

namespace {

RestFailure failureOfStatus(int status)
{
    // 204 is a success, 302 a redirect, and 404 or an unreadable status of 0 an HTTP failure.
    if (status >= 200 && status < 300)
        return RestFailure::None;
    return status >= 300 && status < 400 ? RestFailure::Redirect : RestFailure::HttpStatus;
}

// The outcome told to the caller; `status` 0 when no answer's headers arrived.
RestResponse responseOf(RestFailure failure, int status, const QByteArray &body, const QString &shown)
{
    RestResponse r;
    r.failure = failure;
    r.ok = failure == RestFailure::None;
    r.timedOut = failure == RestFailure::TimedOut;
    r.httpStatus = status;
    // The body of an HTTP failure is passed on, since it may explain the error; for other failures
    // it is left empty.
    if (failure == RestFailure::None || failure == RestFailure::HttpStatus)
        r.body = body;
    r.error = failureText(failure, shown, status);
    return r;
}

// The request's bytes: `keepAlive` asks the server to keep the connection for the next.
QByteArray requestBytes(const PostRequest &outgoing, bool keepAlive)
{
    // The fully encoded forms are plain ASCII, so toLatin1 loses nothing. An empty path must
    // become "/", because the request line needs a target.
    QByteArray target = outgoing.url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (outgoing.url.hasQuery())
        target += '?' + outgoing.url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = outgoing.url.host(QUrl::FullyEncoded).toLatin1();
    // port() is -1 when the URL names none, so a default port is left out of Host and an explicit
    // 8443 is added.
    if (outgoing.url.port() > 0)
        host += ':' + QByteArray::number(outgoing.url.port());
    QByteArray request = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto &h : outgoing.headers)
        request += h.first + ": " + h.second + "\r\n";
    // Length and Connection are added here, after the caller's headers. The length counts the
    // body's bytes, which is how the server finds the request's end.
    request += "Content-Length: " + QByteArray::number(outgoing.body.size()) +
               (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    return request + outgoing.body;
}

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// A new connection to `outgoing`'s server, its certificate checked against the system's
// authorities and the request's own; `connected` runs once it can carry a request.
QSslSocket *openSocket(const PostRequest &outgoing, QObject *parent, const std::function<void()> &connected,
                       const std::function<void()> &untrusted)
{
    // Creates and wires the socket but does not connect it: the caller adds its own handlers first
    // and then calls connectSocket, so that no signal is missed.
    auto *socket = new QSslSocket(parent);
    const bool https = isHttps(outgoing.url);
    if (https) {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        if (!outgoing.extraCaCertificates.isEmpty())
            conf.addCaCertificates(outgoing.extraCaCertificates);
        conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket->setSslConfiguration(conf);
        // For TLS the signal to wait for is `encrypted`; `connected` comes earlier, before the
        // handshake has checked the certificate.
        QObject::connect(socket, &QSslSocket::encrypted, parent, connected);
        QObject::connect(socket, &QSslSocket::sslErrors, parent,
                         [untrusted](const QList<QSslError> &) { untrusted(); });
    } else {
        QObject::connect(socket, &QSslSocket::connected, parent, connected);
    }
    return socket;
}

void connectSocket(QSslSocket *socket, const QUrl &url)
{
    const bool https = isHttps(url);
    const int port = url.port(https ? 443 : 80);
    // The host name given here is also the one the certificate is checked against.
    if (https)
        socket->connectToHostEncrypted(url.host(), quint16(port));
    else
        socket->connectToHost(url.host(), quint16(port));
}

// One request from start to outcome. It has no parent and frees itself in deliver() or drop(), so
// a held exchange lives until it is released or dropped, even when it has already failed. The
// first outcome wins: m_finished turns later signals into no-ops.
class PostExchange : public QObject
{
public:
    PostExchange(const PostRequest &outgoing, QObject *context, std::function<void(const RestResponse &)> done,
                 KeptConnections *kept)
        : m_outgoing(outgoing), m_context(context), m_done(std::move(done)),
          m_shown(RestClient::shownUrl(outgoing.url)), m_kept(kept), m_reader(outgoing.maxAnswerBytes)
    {
        // One timer covers connecting, the handshake, the time spent held and the answer;
        // release() does not restart it.
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { finish(RestFailure::TimedOut); });
    }

    void start()
    {
        m_timer.start(m_outgoing.timeoutMs);
        if (m_kept) {
            if (QSslSocket *socket = m_kept->take(m_outgoing.url)) {
                // The kept socket changes owner here. It is already connected and will signal
                // nothing more about that, so connected() is called directly, after watch() has
                // set m_socket.
                socket->setParent(this);
                watch(socket);
                connected();
                return;
            }
        }
        QSslSocket *socket = openSocket(
            m_outgoing, this, [this] { connected(); }, [this] { finish(RestFailure::Certificate); });
        watch(socket);
        connectSocket(socket, m_outgoing.url);
    }

    // Must come before start(): on a kept connection start() reaches connected() at once and would
    // send the request.
    void hold() { m_held = true; }
    void release()
    {
        // A second release, or one of an exchange that was not held, does nothing. If the
        // connection is not ready yet, connected() sends the request later, since m_held is now
        // false.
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
        // Once released the request may have been written, so it can no longer be dropped this
        // way.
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
            // A close by the server may show up as this error and again as `disconnected`. Both
            // lead to closed(), and the second finds the exchange finished.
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
        // Set before the write, so that a failure signalled from within it already counts as one
        // after sending.
        m_requestQueued = true;
        m_socket->write(requestBytes(m_outgoing, m_kept != nullptr));
    }

    void readAnswer() { judge(m_reader.take(m_socket->readAll())); }

    void judge(AnswerReader::State state)
    {
        switch (state) {
        case AnswerReader::State::Partial:
            return;
        case AnswerReader::State::TooLarge:
            return finish(RestFailure::TooLarge);
        case AnswerReader::State::Cut:
            return finish(RestFailure::DroppedAfterSending);
        case AnswerReader::State::Whole:
            return finish(failureOfStatus(m_reader.status()));
        }
    }

    void closed()
    {
        if (m_finished)
            return;
        // The last take() with `atClose` settles an answer whose headers are in: a body without a
        // length becomes whole, a framed one still missing bytes is cut.
        if (m_reader.headersRead()) {
            judge(m_reader.take({}, true));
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
        // The response is built while the reader still holds the answer; without headers its
        // status is 0.
        const RestResponse r =
            responseOf(failure, m_reader.headersRead() ? m_reader.status() : 0, m_reader.body(), m_shown);
        if (m_socket) {
            m_socket->disconnect(this);
            if (canKeep(failure)) {
                // keep() becomes the socket's parent. Otherwise it would still be this exchange's
                // child and be destroyed with it.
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
        // A redirect or an HTTP failure also counts here: what matters is that the answer was read
        // whole, not that it was a success.
        const bool answered =
            failure == RestFailure::None || failure == RestFailure::HttpStatus || failure == RestFailure::Redirect;
        return m_kept && answered && !m_reader.serverCloses() && m_reader.whole() && m_reader.rest().isEmpty() &&
               m_socket->bytesAvailable() == 0 && m_socket->state() == QAbstractSocket::ConnectedState;
    }

    void deliver()
    {
        // The callback may spin an event loop; this object goes once it returns.
        QPointer<QObject> context = m_context;
        // Moving the callback out leaves m_done empty, so it cannot run twice. With the context
        // gone nothing is told, but the exchange is still freed.
        auto done = std::move(m_done);
        deleteLater();
        if (context && done)
            done(m_response);
    }

    PostRequest m_outgoing;
    QPointer<QObject> m_context;
    std::function<void(const RestResponse &)> m_done;
    QString m_shown;
    // Not owned; it is used again in finish(), so it must outlive the exchange.
    KeptConnections *m_kept = nullptr;
    QSslSocket *m_socket = nullptr;
    QTimer m_timer;
    // Once any of it is handed to the connection, the server may act on it: from then on a
    // failure is "dropped after sending", never "no connection".
    bool m_requestQueued = false;
    AnswerReader m_reader;
    bool m_finished = false;
    bool m_held = false;
    bool m_connected = false;
    RestResponse m_response;
};

} // namespace

QString serverOf(const QUrl &url)
{
    // The port is filled in, so https to host Api without a port and https to host api with port
    // 443 share one key.
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port(isHttps(url) ? 443 : 80));
}

QSslSocket *KeptConnections::take(const QUrl &url)
{
    // Taking removes the entry, so no two exchanges share a socket. Its parent is still this
    // object until the caller sets its own.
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
    // There is one idle connection per server, and the newer one stays. The older one's signals
    // are cut before the abort, so its handler does not run.
    if (QSslSocket *before = m_idle.take(server)) {
        before->disconnect(this);
        before->abort();
        before->deleteLater();
    }
    socket->setParent(this);
    m_idle.insert(server, socket);
    // Closed or spoken to while kept: it goes.
    const auto drop = [this, server, socket] {
        // One lost connection can raise several of these signals. The first call removes the
        // entry; a later one finds another socket or null and leaves it alone.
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

PostLine::PostLine(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { failAll(RestFailure::TimedOut); });
}

PostLine::~PostLine()
{
    drop();
}

void PostLine::post(const PostRequest &outgoing, std::function<void(const RestResponse &)> done)
{
    Out out;
    out.outgoing = outgoing;
    out.done = std::move(done);
    out.shown = RestClient::shownUrl(outgoing.url);
    out.server = serverOf(outgoing.url);
    // The time-out counts from here, including the wait behind earlier requests.
    out.given.start();
    m_out.push_back(std::move(out));
    // With others ahead, the timer and reader still belong to the front request and must not be
    // reset.
    if (m_out.size() == 1)
        watchFront();
    writeWaiting();
}

void PostLine::drop()
{
    m_out.clear();
    m_timer.stop();
    closeSocket();
}

void PostLine::closeSocket()
{
    // Counted even when there is no socket, so that a callback calling drop() after the connection
    // has gone is still noticed by the loops that compare generations.
    ++m_generation;
    m_connected = false;
    m_reader = AnswerReader();
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->abort();
    // Deleted later, not now, because this may run inside one of the socket's own signals.
    m_socket->deleteLater();
    m_socket = nullptr;
}

void PostLine::open()
{
    // Needs a request in the queue; the front one supplies the address and the extra authorities
    // for the connection.
    const Out &first = m_out.front();
    m_server = first.server;
    m_socket = openSocket(
        first.outgoing, this,
        [this] {
            m_connected = true;
            writeWaiting();
        },
        [this] { failAll(RestFailure::Certificate); });
    connect(m_socket, &QSslSocket::readyRead, this, [this] { readAnswers(); });
    connect(m_socket, &QSslSocket::disconnected, this, [this] { closed(); });
    connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError)
            closed();
        else if (e == QAbstractSocket::SslHandshakeFailedError || e == QAbstractSocket::SslInvalidUserDataError)
            failAll(RestFailure::Certificate);
        else
            failAll(m_out.empty() || !m_out.front().written ? RestFailure::NoConnection
                                                            : RestFailure::DroppedAfterSending);
    });
    connectSocket(m_socket, first.outgoing.url);
}

void PostLine::writeWaiting()
{
    // Written requests come first in the queue, so the first unwritten one has nothing but
    // unwritten ones behind it.
    auto next = std::find_if(m_out.begin(), m_out.end(), [](const Out &o) { return !o.written; });
    if (next == m_out.end())
        return;
    if (m_socket && next->server != m_server) {
        // Another server: once everything out on this connection is answered.
        if (next != m_out.begin())
            return;
        closeSocket();
    }
    if (!m_socket) {
        open();
        return;
    }
    // Still connecting: the handler set in open() calls this again once the socket is ready.
    if (!m_connected)
        return;
    // Stops at the first request to another server to keep the order. With A written and A, B, A
    // waiting, the second A goes out and the last one stays behind B.
    for (; next != m_out.end() && next->server == m_server; ++next) {
        next->written = true;
        m_socket->write(requestBytes(next->outgoing, true));
    }
}

void PostLine::watchFront()
{
    m_reader = AnswerReader(m_out.empty() ? 0 : m_out.front().outgoing.maxAnswerBytes);
    if (m_out.empty()) {
        m_timer.stop();
        return;
    }
    const Out &front = m_out.front();
    // Gives the front request what is left of its own time: 10000 ms, given 3000 ms ago, leaves
    // 7000. One already past its time gets 0 and times out at the next turn of the event loop, not
    // inside this call.
    m_timer.start(int(std::max<qint64>(0, front.outgoing.timeoutMs - front.given.elapsed())));
}

void PostLine::readAnswers()
{
    QPointer<PostLine> self(this);
    const quint64 generation = m_generation;
    QByteArray bytes = m_socket->readAll();
    while (!m_out.empty() && m_out.front().written) {
        // One read may hold several answers. The reader gets everything, and what follows a whole
        // answer comes back through rest() for the next round. With nothing left and a request
        // still out, the empty take() returns Partial and the loop ends.
        const AnswerReader::State state = m_reader.take(std::exchange(bytes, {}));
        if (state == AnswerReader::State::Partial)
            return;
        if (state != AnswerReader::State::Whole) {
            failAll(state == AnswerReader::State::TooLarge ? RestFailure::TooLarge : RestFailure::DroppedAfterSending);
            return;
        }
        Out done = std::move(m_out.front());
        m_out.pop_front();
        const RestResponse r =
            responseOf(failureOfStatus(m_reader.status()), m_reader.status(), m_reader.body(), done.shown);
        // Must be read before watchFront(), which replaces the reader. The queue and timer are
        // then already set for the next request when the callback runs and perhaps posts again.
        bytes = m_reader.rest();
        const bool closes = m_reader.serverCloses();
        watchFront();
        if (closes) {
            lastOnConnection(std::move(done), r);
            return;
        }
        done.done(r);
        // The callback may have deleted the line, so `self` is tested before the member is read. A
        // changed generation means that the remaining bytes belong to a closed connection.
        if (!self || generation != m_generation)
            return;
    }
    // Bytes nobody asked for: the connection can no longer be read in step with its requests.
    if (!bytes.isEmpty())
        failAll(RestFailure::DroppedAfterSending);
}

void PostLine::closed()
{
    if (m_out.empty() || !m_out.front().written) {
        // Closed while idle (or before anything was written): the next request opens another.
        const bool waiting = !m_out.empty();
        // No request is failed here. The timer is left running, so a waiting request that meets
        // one closed connection after another still ends by its time-out.
        closeSocket();
        if (waiting)
            writeWaiting();
        return;
    }
    if (m_reader.headersRead() && m_reader.take({}, true) == AnswerReader::State::Whole) {
        // An answer framed by the connection's end.
        Out done = std::move(m_out.front());
        m_out.pop_front();
        const RestResponse r =
            responseOf(failureOfStatus(m_reader.status()), m_reader.status(), m_reader.body(), done.shown);
        lastOnConnection(std::move(done), r);
        return;
    }
    failAll(RestFailure::DroppedAfterSending);
}

void PostLine::lastOnConnection(Out done, const RestResponse &r)
{
    // The server reads nothing more on this connection: what was written after is lost, what was
    // not goes over a new one.
    closeSocket();
    // Set aside before a callback runs, since callbacks may post and so add to m_out. With A and B
    // written and C waiting, an answer to A that closes gives A its answer, B a drop after
    // sending, and C a new connection.
    std::deque<Out> lost;
    while (!m_out.empty() && m_out.front().written) {
        lost.push_back(std::move(m_out.front()));
        m_out.pop_front();
    }
    watchFront();
    QPointer<PostLine> self(this);
    // Read after closeSocket() above, so that this close is not taken for one made by a callback.
    const quint64 generation = m_generation;
    done.done(r);
    for (Out &o : lost) {
        // A callback that dropped the line has the rest told nothing.
        if (!self || generation != m_generation)
            return;
        o.done(responseOf(RestFailure::DroppedAfterSending, 0, {}, o.shown));
    }
    if (self)
        writeWaiting();
}

void PostLine::failAll(RestFailure first)
{
    // The queue is emptied before anyone is told, so a callback can post again and start afresh
    // without its new request being failed here.
    std::deque<Out> out = std::exchange(m_out, {});
    m_timer.stop();
    closeSocket();
    QPointer<PostLine> self(this);
    const quint64 generation = m_generation;
    bool front = true;
    for (Out &o : out) {
        if (!self || generation != m_generation)
            return;
        // A time-out with A and B written and C waiting gives A the time-out, B a drop after
        // sending and C no connection.
        const RestFailure failure = front       ? first
                                    : o.written ? RestFailure::DroppedAfterSending
                                                : RestFailure::NoConnection;
        front = false;
        o.done(responseOf(failure, 0, {}, o.shown));
    }
}

QObject *startPost(const PostRequest &outgoing, QObject *context, std::function<void(const RestResponse &)> done,
                   bool held, KeptConnections *kept)
{
    // The exchange deletes itself after telling its outcome, so the returned pointer is valid no
    // longer than that; a held one stays until releaseHeld or dropHeld.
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
    // An exchange that was already released is left to run and will still call back.
    if (exchange)
        static_cast<PostExchange *>(exchange)->drop();
}

} // namespace http
