/*
 * Serves scripted HTTP answers over plain or TLS sockets from within the test's own event loop.
 * Bytes from a connection collect in its buffer until a whole request is there; the request is
 * then recorded, shown to onRequest and matched with an answer. The answer joins the connection's
 * queue with the time it is due, and flush() sends from the front of that queue only, which keeps
 * answers in request order. Buffers, queues and flags are kept per socket and dropped when it
 * disconnects.
 */
#include "platform/testing/FakeHttpServer.h"

#include <QFile>
#include <QPointer>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace {

QByteArray resource(const char *name)
{
    QFile f(QLatin1String(":/testing/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

QByteArray FakeRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

FakeAnswer FakeAnswer::json(const QByteArray &body, int status)
{
    FakeAnswer a;
    a.status = status;
    a.body = body;
    return a;
}

FakeAnswer FakeAnswer::malformed()
{
    // The HTTP side stays correct, with a Content-Length that matches these bytes; only the JSON
    // ends before its value.
    return json(R"({"errCode":"0","result":)");
}

FakeAnswer FakeAnswer::cut(const QByteArray &body)
{
    FakeAnswer a = json(body);
    a.kind = Kind::Cut;
    return a;
}

FakeAnswer FakeAnswer::silence()
{
    FakeAnswer a;
    a.kind = Kind::Silence;
    return a;
}

FakeAnswer FakeAnswer::drop()
{
    FakeAnswer a;
    a.kind = Kind::Drop;
    return a;
}

FakeAnswer FakeAnswer::redirect(const QByteArray &location, int status)
{
    FakeAnswer a;
    a.status = status;
    a.headers = {{"Location", location}};
    return a;
}

FakeHttpServer::FakeHttpServer(Scheme scheme, quint16 port, QObject *parent) : QObject(parent), m_scheme(scheme)
{
    if (scheme == Scheme::Https) {
        auto *ssl = new QSslServer(this);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(resource("server.pem")));
        conf.setPrivateKey(QSslKey(resource("server-key.pem"), QSsl::Ec));
        // Clients are not asked for a certificate of their own.
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(conf);
        m_server = ssl;
    } else {
        m_server = new QTcpServer(this);
    }
    // A TLS connection is pending only once its handshake is done.
    const auto drain = [this] {
        // Takes everything that is pending, since one signal may stand for several connections; a
        // second signal for the same connection just finds none left.
        while (QTcpSocket *s = m_server->nextPendingConnection())
            accept(s);
    };
    connect(m_server, &QTcpServer::newConnection, this, drain);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, drain);
    m_server->listen(QHostAddress::LocalHost, port);
    // Due times are counted on this clock, so it has to run before the first request is read.
    m_clock.start();
}

FakeHttpServer::~FakeHttpServer() = default;

bool FakeHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 FakeHttpServer::port() const
{
    return m_server->serverPort();
}

QUrl FakeHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(m_scheme == Scheme::Https ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port()));
}

QUrl FakeHttpServer::url(const QString &path) const
{
    return QUrl(baseUrl().toString() + path);
}

void FakeHttpServer::answer(const QByteArray &path, const FakeAnswer &a)
{
    // A second standing answer for the same path replaces the first, whereas queue() adds to what
    // is there.
    m_answers.insert(path, a);
}

void FakeHttpServer::queue(const QByteArray &path, const FakeAnswer &a)
{
    m_queued[path].append(a);
}

void FakeHttpServer::handle(const QByteArray &path, std::function<FakeAnswer(const FakeRequest &)> handler)
{
    m_handlers.insert(path, std::move(handler));
}

QList<FakeRequest> FakeHttpServer::requestsTo(const QByteArray &path) const
{
    QList<FakeRequest> out;
    for (const FakeRequest &r : m_requests)
        if (r.path == path)
            out << r;
    return out;
}

QSslCertificate FakeHttpServer::testCa()
{
    return QSslCertificate(resource("test-ca.pem"));
}

void FakeHttpServer::accept(QTcpSocket *socket)
{
    ++m_connections;
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    // The maps are keyed by the socket's address, which a later connection may get again, so
    // nothing of the old one may stay behind. deleteLater() is used because the signal can come
    // from within a call on this very socket.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        m_due.remove(socket);
        m_flushWaiting.remove(socket);
        m_closing.remove(socket);
        socket->deleteLater();
    });
    // Bytes that came before readyRead was connected would not be announced again, so they are
    // read now.
    if (socket->bytesAvailable() > 0)
        readFrom(socket);
}

void FakeHttpServer::readFrom(QTcpSocket *socket)
{
    m_buffers[socket] += socket->readAll();
    // A kept connection may bring the next request before this one is answered.
    QPointer<QTcpSocket> guard(socket);
    // Takes request after request out of the buffer until only an incomplete one or nothing is
    // left.
    while (guard && readOne(socket)) {
    }
}

// Tries to take one request off the front of the buffer. Until the blank line and the full body
// are there it changes nothing, so the same bytes are parsed afresh when more arrive.
bool FakeHttpServer::readOne(QTcpSocket *socket)
{
    QByteArray &buf = m_buffers[socket];
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    FakeRequest r;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    const QByteArray target = first.value(1);
    // For "/x.php?a=1" the path is "/x.php" and the query "a=1"; answers are looked up by the path
    // alone.
    const qsizetype q = target.indexOf('?');
    r.path = q < 0 ? target : target.left(q);
    r.query = q < 0 ? QByteArray() : target.mid(q + 1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        if (r.headers.last().first.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = r.headers.last().second.toLongLong();
    }
    // With the blank line found at 40 and a Content-Length of 5, the request is whole at 40 + 4 +
    // 5 = 49 bytes. Without that header the length is 0 and the request ends at the blank line.
    if (buf.size() < end + 4 + length)
        return false; // the body is still coming
    r.body = buf.mid(end + 4, length);
    // Has to come before reply(): a dropped connection can disconnect at once, which erases this
    // buffer from the map, so buf is not used afterwards. Bytes beyond the request stay for the
    // next round.
    buf.remove(0, end + 4 + length);
    // Recorded first, so that a callback looking at requests() finds this one there.
    m_requests.append(r);
    if (onRequest)
        onRequest(r);
    reply(socket, r);
    return true;
}

void FakeHttpServer::reply(QTcpSocket *socket, const FakeRequest &request)
{
    // The connection has had its last answer; further requests on it are still recorded but get
    // none.
    if (m_closing.contains(socket))
        return;
    FakeAnswer a;
    // Looks in order at the queued answers, the path's handler, its standing answer and the
    // standing answer for "", and gives 404 if none fits. value() avoids leaving an empty list
    // behind for each path asked.
    if (!m_queued.value(request.path).isEmpty())
        a = m_queued[request.path].takeFirst();
    else if (m_handlers.contains(request.path))
        a = m_handlers.value(request.path)(request);
    else if (m_answers.contains(request.path))
        a = m_answers.value(request.path);
    else if (m_answers.contains(QByteArray()))
        a = m_answers.value(QByteArray());
    else
        a = FakeAnswer::json("not found", 404);
    // A missing Connection header compares as different from "close", so the connection is kept by
    // default.
    const bool keepOpen = request.header("Connection").compare("close", Qt::CaseInsensitive) != 0;
    // If one request arrives at 100 with a delay of 300 and the next at 110 with none, they are
    // due at 400 and 110. The second waits behind the first, and both go out at about 400. A
    // negative delay counts as 0.
    m_due[socket].append({a, keepOpen, m_clock.elapsed() + std::max(0, a.delayMs)});
    flush(socket);
}

void FakeHttpServer::flush(QTcpSocket *socket)
{
    QList<Due> &due = m_due[socket];
    while (!due.isEmpty()) {
        const Due &next = due.first();
        if (next.answer.kind == FakeAnswer::Kind::Silence)
            return; // never answered, nor anything after it
        const qint64 wait = next.at - m_clock.elapsed();
        if (wait > 0) {
            // One timer per connection is enough, as it calls flush() again for whatever is at the
            // front by then.
            if (m_flushWaiting.value(socket))
                return;
            m_flushWaiting[socket] = true;
            // The socket may be gone before the timer fires; the guard is then null and the timer
            // does nothing.
            QPointer<QTcpSocket> guard(socket);
            QTimer::singleShot(int(wait), this, [this, guard] {
                if (!guard)
                    return;
                m_flushWaiting[guard] = false;
                flush(guard);
            });
            return;
        }
        // Copied out of the list, because takeFirst() ends the life of the element that next
        // refers to.
        const Due now = due.takeFirst();
        if (now.answer.kind != FakeAnswer::Kind::Normal || !now.keepOpen) {
            // The connection is closing: nothing after this answer is answered on it.
            m_closing.insert(socket);
            // This destroys the list that due refers to, so the function must return without
            // touching it again. It also precedes write(), which can disconnect the socket at once
            // and run the cleanup from accept().
            m_due.remove(socket);
            write(socket, now.answer, now.keepOpen);
            return;
        }
        write(socket, now.answer, now.keepOpen);
    }
}

void FakeHttpServer::write(QTcpSocket *socket, const FakeAnswer &a, bool keepOpen)
{
    if (a.kind == FakeAnswer::Kind::Silence)
        return;
    if (a.kind == FakeAnswer::Kind::Drop) {
        // The answers before it on the connection still reach the client.
        if (socket->bytesToWrite() > 0)
            socket->disconnectFromHost();
        else
            socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    head += "Content-Type: " + a.contentType + "\r\n";
    // Gives the whole size for a cut answer too: of a 10-byte body 10 are promised and 5 sent, so
    // the client can tell that the rest is missing.
    head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    const bool closes = !keepOpen || a.kind == FakeAnswer::Kind::Cut;
    head += closes ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    for (const auto &h : a.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "\r\n";
    if (a.kind == FakeAnswer::Kind::Cut) {
        socket->write(head + a.body.left(a.body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    socket->write(head + a.body);
    // The socket closes only after the bytes just written have gone out.
    if (closes)
        socket->disconnectFromHost();
}
