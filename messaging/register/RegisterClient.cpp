/*
 * Talks to the register over HTTP and turns its answers into tokens, upload verdicts, search rows
 * or a detail table. Each request is built in one place from the shared endpoints and the base
 * address. Searches and uploads carry a bearer token, which must be obtained first and is kept in
 * a string the client only points to; detail queries carry the account instead. Token and upload
 * requests are asynchronous and share one connection, while searches and detail queries block
 * until answered. Answers are checked before anything from them is kept, and failures come back as
 * text for the user.
 */
#include "messaging/register/RegisterClient.h"

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/startup/SettingsIni.h"
#include "messaging/data/FoundationNamespaces.h"
#include "platform/net/JsonTable.h"
#include "platform/net/JsonWriter.h"
#include "platform/net/RestClient.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>

namespace messaging {

namespace {

// A non-empty baseUrl wins over the settings; with fromSettings false even an empty one is final.
// Trailing slashes are cut because every register path begins with one.
QString baseAddress()
{
    const RegisterEndpoints &e = registerEndpoints();
    QString base = (!e.baseUrl.isEmpty() || !e.fromSettings) ? e.baseUrl : SettingsIni::registerUrl();
    base = base.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// Compares the text only and looks up no name: "localhost" or a literal loopback IP address
// passes, while another host name gives a null address and fails even if it would resolve to this
// computer.
bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

// A token goes into a header as it is: one that could break the header is not taken.
bool usableToken(const QString &token)
{
    if (token.isEmpty())
        return false;
    // Only the codes 0x21 to 0x7e pass, which keeps out spaces, CR, LF and everything beyond
    // ASCII.
    for (const QChar c : token) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    return true;
}

// Empty when Message is absent or is not a string; the callers then put a text of their own in its
// place.
QString registerMessage(const QJsonObject &o)
{
    return o.value(QStringLiteral("Message")).toString().trimmed();
}

} // namespace

RegisterEndpoints &registerEndpoints()
{
    static RegisterEndpoints e;
    return e;
}

QString &InquiryToken()
{
    static QString token;
    return token;
}

// The token string is not owned and must outlive the client. The RestClient is a child object, so
// it follows this object to another thread and is deleted with it.
RegisterClient::RegisterClient(QObject *parent, QString *token)
    : QObject(parent), m_rest(new RestClient(this)), m_token(token ? token : &InquiryToken())
{
}

RegisterClient::~RegisterClient() = default;

QString RegisterClient::addressProblem()
{
    const QString base = baseAddress();
    if (base.isEmpty())
        return SettingsIni::emptyKeyText(kRegisterNoAddress, QStringLiteral("RegisterUrl"));
    const QUrl url(base);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty())
        return kRegisterNoAddress;
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http") && isLoopback(url.host()))
        return {};
    return kRegisterInsecureAddress;
}

RestRequest RegisterClient::request(const QString &path, bool withToken, const QString &bearer)
{
    const RegisterEndpoints &e = registerEndpoints();
    RestRequest r;
    r.url = QUrl(baseAddress() + path);
    r.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                 {"Accept-Charset", "UTF-8, *;q=0.8"},
                 {"Accept-Encoding", "identity"}};
    // The conversion to Latin-1 loses nothing for a token stored by tokenFrom, since usableToken
    // admits ASCII only.
    if (withToken)
        r.headers.append({"Authorization", "Bearer " + bearer.toLatin1()});
    r.timeoutMs = e.timeoutMs;
    r.maxAnswerBytes = e.maxAnswerBytes;
    r.extraCaCertificates = e.extraCaCertificates;
    return r;
}

QString RegisterClient::failureText(const RestResponse &response)
{
    return TLib::hideSecrets(kNoConnection + QStringLiteral(" (") + response.error + QLatin1Char(')'));
}

// Stores the token only once every check has passed; on a failure the old value stays, and on
// success `error` is left untouched.
bool RegisterClient::tokenFrom(const RestResponse &response, QString *error)
{
    if (!response.ok) {
        *error = failureText(response);
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(response.body);
    if (!doc.isObject()) {
        *error = kUnreadableAnswer;
        return false;
    }
    const QJsonObject o = doc.object();
    const QString token = o.value(QStringLiteral("Data")).toString();
    const QJsonValue success = o.value(QStringLiteral("IsSuccess"));
    // An absent IsSuccess is no refusal here as long as Data holds a usable token; judgeUpload is
    // stricter and wants an explicit true.
    if ((success.isBool() && !success.toBool()) || !usableToken(token)) {
        const QString said = registerMessage(o);
        *error = TLib::hideSecrets(said.isEmpty() ? kTokenRefused : said);
        return false;
    }
    *m_token = token;
    return true;
}

void RegisterClient::ensureToken(const RegisterData::Account &account, std::function<void(const QString &)> done)
{
    // With a token already held, `done` runs before this method returns; otherwise it runs later,
    // from the answer. Callers must cope with both.
    if (!m_token->isEmpty()) {
        done({});
        return;
    }
    JsonWriter body;
    body.add(QStringLiteral("userName"), account.userName).add(QStringLiteral("password"), account.password);
    // On the uploads' connection: a run's token and rows go over one connection.
    m_rest->postInLine(request(RegisterPaths::Token, false), body.toJson(), "application/json",
                       [this, done = std::move(done)](const RestResponse &r) {
                           QString error;
                           tokenFrom(r, &error);
                           done(error);
                       });
}

QString RegisterClient::ensureTokenSync(const RegisterData::Account &account)
{
    QEventLoop loop;
    QString result;
    bool finished = false;
    ensureToken(account, [&](const QString &error) {
        result = error;
        finished = true;
        loop.quit();
    });
    // When `done` has already run, its quit() came before the loop started and would have no
    // effect, so entering the loop then would wait without end. User input is held back meanwhile,
    // so no click is handled in the middle of the wait.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

void RegisterClient::upload(const QString &path, const QByteArray &body,
                            std::function<void(const RegisterReply &)> done)
{
    // The prepared request is reused while path and token stay the same. After a token renewal the
    // comparison fails and the Authorization header is rebuilt; a change of endpoints alone is not
    // noticed here.
    if (m_uploadPath != path || m_uploadToken != *m_token || m_upload.url.isEmpty()) {
        m_upload = request(path, true, *m_token);
        m_uploadPath = path;
        m_uploadToken = *m_token;
    }
    m_rest->postInLine(m_upload, body, "application/json",
                       [done = std::move(done)](const RestResponse &r) { done(judgeUpload(r)); });
}

void RegisterClient::dropUploads()
{
    m_rest->dropLine();
}

// The kind steers the upload run: after Refused it goes on with the next rows, Unauthorized leads
// to one token renewal and a second try of the row, and Failed ends the run.
RegisterReply RegisterClient::judgeUpload(const RestResponse &response)
{
    if (!response.ok) {
        // 401 must be picked out before the general 4xx case, or an expired token would be counted
        // as a refusal of the row. A 404 without a Message gives Refused with "HTTP 404", while a
        // 500 gives Failed.
        if (response.failure == RestFailure::HttpStatus && response.httpStatus == 401)
            return {RegisterReply::Kind::Unauthorized, kTokenRefused};
        // Another 4xx answer is the register's word on this row; anything else says nothing of it.
        if (response.failure == RestFailure::HttpStatus && response.httpStatus >= 400 && response.httpStatus < 500) {
            const QJsonDocument doc = QJsonDocument::fromJson(response.body);
            const QString said = doc.isObject() ? registerMessage(doc.object()) : QString();
            return {RegisterReply::Kind::Refused,
                    TLib::hideSecrets(said.isEmpty() ? QStringLiteral("HTTP %1").arg(response.httpStatus) : said)};
        }
        return {RegisterReply::Kind::Failed, failureText(response)};
    }
    const QByteArray text = response.body.trimmed();
    // A bare true is not a JSON object, so it has to be recognised before the parsing below, which
    // would call it unreadable.
    if (text == "true")
        return {RegisterReply::Kind::Accepted, {}};
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    if (!doc.isObject())
        return {RegisterReply::Kind::Refused, kUnreadableAnswer};
    const QJsonObject o = doc.object();
    const QJsonValue success = o.value(QStringLiteral("IsSuccess"));
    // Only a JSON boolean counts; the string "true" or a missing member ends as a refusal.
    if (success.isBool() && success.toBool())
        return {RegisterReply::Kind::Accepted, {}};
    const QString said = registerMessage(o);
    return {RegisterReply::Kind::Refused, TLib::hideSecrets(said.isEmpty() ? kUnreadableAnswer : said)};
}

bool RegisterClient::search(const RegisterData::Account &account, const QString &nationalCode, QList<QJsonObject> *rows,
                            QString *error)
{
    rows->clear();
    // At most two rounds: a 401 in the first empties the token, which makes ensureTokenSync fetch
    // a new one, and a 401 in the second is reported as a refused account.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const QString e = ensureTokenSync(account); !e.isEmpty()) {
            *error = e;
            return false;
        }
        RestRequest r = request(RegisterPaths::Search, true, *m_token);
        r.query = {{QStringLiteral("nationalCode"), nationalCode}};
        const RestResponse resp = m_rest->getSync(r);
        if (!resp.ok && resp.httpStatus == 401 && attempt == 0) {
            m_token->clear();
            continue;
        }
        if (!resp.ok) {
            *error = resp.httpStatus == 401 ? kTokenRefused : failureText(resp);
            return false;
        }
        const QJsonDocument doc = QJsonDocument::fromJson(resp.body);
        if (!doc.isObject()) {
            *error = kUnreadableAnswer;
            return false;
        }
        const QJsonValue data = doc.object().value(QStringLiteral("Data"));
        // A missing or null Data means that nothing was found and gives success with no rows; a
        // value of another type, such as a string, is an unreadable answer.
        if (!data.isArray() && !data.isNull() && !data.isUndefined()) {
            *error = kUnreadableAnswer;
            return false;
        }
        // Rows are added only after all checks, so a failure leaves the list empty. Elements that
        // are not objects are passed over.
        for (const QJsonValue &v : data.toArray()) {
            if (v.isObject())
                rows->append(v.toObject());
        }
        return true;
    }
    return false;
}

bool RegisterClient::detail(const QString &path, const RegisterData::Account &account, qint64 folderId,
                            qint64 kheiriehId, JsonTable *table, QString *error)
{
    // The register takes the account in the query of these two; the address shown in a failure
    // never carries it.
    RestRequest r = request(path, false);
    r.query = {{QStringLiteral("userName"), account.userName},
               {QStringLiteral("password"), account.password},
               {QStringLiteral("folderId"), QString::number(folderId)},
               {QStringLiteral("kheiriehId"), QString::number(kheiriehId)}};
    // No token is involved, so a 401 is reported like any other failure and not tried again.
    const RestResponse resp = m_rest->getSync(r);
    if (!resp.ok) {
        *error = failureText(resp);
        return false;
    }
    // Rows as an array, or in the Data member of an answer object as the search gives them.
    QByteArray body = resp.body;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    // The array inside Data is written out again as JSON text because the table loads from bytes.
    // Any other answer goes to the table unchanged, and the table decides whether it can be read.
    if (doc.isObject() && doc.object().value(QStringLiteral("Data")).isArray())
        body = QJsonDocument(doc.object().value(QStringLiteral("Data")).toArray()).toJson(QJsonDocument::Compact);
    if (!table->load(body)) {
        *error = kUnreadableAnswer;
        return false;
    }
    return true;
}

} // namespace messaging
