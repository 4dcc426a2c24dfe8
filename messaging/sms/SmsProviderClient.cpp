/*
 * Talks to an SMS provider's web service: each operation builds a JSON body that starts with the
 * account, posts it through call and gets an SmsAnswer back. call sorts transport and provider
 * failures into kinds; on Ok, most operations parse the result text a second time to pull out
 * their own data. Refused and Unknown must stay apart, because after Unknown the provider may
 * already have acted on the request. Addresses are settled when a client is made, from
 * smsEndpoints or the settings.
 */
#include "messaging/sms/SmsProviderClient.h"

#include "foundation/core/startup/SettingsIni.h"
#include "messaging/data/FoundationNamespaces.h"
#include "platform/net/JsonWriter.h"
#include "platform/net/RestClient.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <cmath>

namespace messaging {

namespace {

const QString Restful = QStringLiteral("/class/sms/restful/");

// A member read as text whether the provider wrote it as a string or a number.
QString jsonText(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Below 2^53 a double holds every whole number exactly, so an id such as 12345678901 is
        // printed digit for digit, with no exponent or decimal point.
        if (std::trunc(d) == d && std::fabs(d) < 9007199254740992.0)
            return QString::number(qint64(d));
        // Seventeen significant digits are enough to read the same double back; the price is that
        // 0.1 comes out as 0.10000000000000001.
        return QString::number(d, 'g', 17);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    // Null and a missing member both end here, so they read as empty text.
    return {};
}

// "result" of a successful answer, parsed again: an object or array, written as text or not.
bool parseResult(const QString &result, QJsonDocument *doc)
{
    // jsonText has already turned a nested object or array into compact JSON, so both forms arrive
    // here as text. A bare value such as 5 is rejected below.
    QJsonParseError pe;
    *doc = QJsonDocument::fromJson(result.toUtf8(), &pe);
    return pe.error == QJsonParseError::NoError && (doc->isObject() || doc->isArray());
}

// The user reads a sentence of the program's first; the transport's own words (in English) follow
// on the next line for whoever looks into it.
SmsAnswer failed(SmsAnswer::Kind kind, const QString &why)
{
    const QString &said = kind == SmsAnswer::Kind::Refused ? kProviderNotReached : kProviderUnclear;
    return {kind, said + QLatin1Char('\n') + why, {}};
}

// For an answer that came but cannot be read: the request did reach the service, so calling it
// Refused could lead to a message being sent twice.
SmsAnswer unknown(const QString &why)
{
    return failed(SmsAnswer::Kind::Unknown, why);
}

void pause(int ms)
{
    if (ms <= 0)
        return;
    // A local event loop keeps timers and other events running during the wait, while user input
    // is held back until it ends. Code triggered by those events can therefore run before pause
    // returns.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

JsonWriter account(const QString &userName, const QString &password)
{
    JsonWriter w;
    w.add(QStringLiteral("uname"), userName).add(QStringLiteral("pass"), password);
    return w;
}

QString configured(const QString &own, const QString &fromIni)
{
    const SmsEndpoints &e = smsEndpoints();
    // An address set in smsEndpoints wins. An empty one falls back to the settings only while
    // fromSettings is true; otherwise it stays empty and call answers NotConfigured.
    return (!own.isEmpty() || !e.fromSettings) ? own : fromIni;
}

} // namespace

// One shared, changeable object, created on first use. Addresses and the pause are copied into a
// client when it is made, so later changes reach only new clients; the time-out, size limit and
// certificates are read again at each call.
SmsEndpoints &smsEndpoints()
{
    static SmsEndpoints e;
    return e;
}

SmsProviderClient::SmsProviderClient(QString baseUrl, QString manyToManyPath, int pauseAfterOneToManyMs,
                                     QString settingKey)
    : m_baseUrl(std::move(baseUrl)), m_manyToManyPath(std::move(manyToManyPath)), m_pauseMs(pauseAfterOneToManyMs),
      m_settingKey(std::move(settingKey))
{
}

QString SmsProviderClient::noAddressText() const
{
    return m_settingKey.isEmpty() ? kNoAddress : SettingsIni::emptyKeyText(kNoAddress, m_settingKey);
}

SmsProviderClient SmsProviderClient::forProvider(TSamaneh samaneh)
{
    switch (samaneh) {
    case TSamaneh::SMSMelli:
        return TpayamakBartar::client();
    case TSamaneh::SMSZarvenk:
        return TsmsZarvenk::client();
    case TSamaneh::ArdinData:
        break;
    }
    // With an empty address, every operation of this client ends in NotConfigured before anything
    // is sent.
    return SmsProviderClient({}, {}, 0);
}

namespace TpayamakBartar {
SmsProviderClient client()
{
    return SmsProviderClient(configured(smsEndpoints().melliUrl, SettingsIni::smsMelliUrl()),
                             QStringLiteral("sendSms_ManyToMany_v2.php"), 0, QStringLiteral("SmsMelliUrl"));
}
} // namespace TpayamakBartar

namespace TsmsZarvenk {
// Unlike the other provider, this one can have a pause; only sendSms_OneToMany hands it on to
// call.
SmsProviderClient client()
{
    return SmsProviderClient(configured(smsEndpoints().zarvenkUrl, SettingsIni::smsZarvenkUrl()),
                             QStringLiteral("sendSms_ManyToMany.php"), smsEndpoints().zarvenkPauseMs,
                             QStringLiteral("SmsZarvenkUrl"));
}
} // namespace TsmsZarvenk

// Length alone decides: 11 characters lose the first one and 10 are taken whole, so 09120000000
// and 9120000000 both become +989120000000. Any other length, including a number already written
// with +98, gives an empty string, which callers must treat as unusable.
QString SmsProviderClient::normalise(const QString &recipient)
{
    if (recipient.size() == 11)
        return QStringLiteral("+98") + recipient.mid(1);
    if (recipient.size() == 10)
        return QStringLiteral("+98") + recipient;
    return {};
}

SmsAnswer SmsProviderClient::call(const QString &path, const JsonWriter &body, int pauseMs) const
{
    if (!hasClient())
        return {SmsAnswer::Kind::NotConfigured, {}, {}};
    if (m_baseUrl.trimmed().isEmpty())
        return {SmsAnswer::Kind::NotConfigured, noAddressText(), {}};
    const SmsEndpoints &e = smsEndpoints();
    QString base = m_baseUrl.trimmed();
    // Restful begins with a slash, so trailing ones are removed here; an address ending in two
    // slashes gives the same URL as one ending in none.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    RestRequest r;
    r.url = QUrl(base + Restful + path);
    // "identity" asks for an uncompressed body, since the bytes are parsed as JSON directly.
    r.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                 {"Accept-Charset", "UTF-8, *;q=0.8"},
                 {"Accept-Encoding", "identity"}};
    r.basicAlways = true; // empty user and password: the account travels in the body
    r.timeoutMs = e.timeoutMs;
    r.maxAnswerBytes = e.maxAnswerBytes;
    r.extraCaCertificates = e.extraCaCertificates;
    RestClient client;
    const RestResponse resp = client.postSync(r, body.toJson(), "application/json");
    // The wait comes before the outcome is looked at, so a failed request is followed by the same
    // pause as a successful one.
    pause(pauseMs);
    if (!resp.ok) {
        // Refused is kept for cases where the request was surely not carried out: it never
        // arrived, was redirected, or got a status below 500. A 404 is thus Refused, while a 503
        // to a request that may have arrived is Unknown.
        const bool refused = !resp.mayHaveArrived() || resp.failure == RestFailure::Redirect ||
                             (resp.failure == RestFailure::HttpStatus && resp.httpStatus < 500);
        return failed(refused ? SmsAnswer::Kind::Refused : SmsAnswer::Kind::Unknown, resp.error);
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(resp.body, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return unknown(QStringLiteral("the answer of the SMS service is not a JSON object"));
    const QJsonObject o = doc.object();
    if (!o.contains(QStringLiteral("errCode")))
        return unknown(QStringLiteral("the answer of the SMS service has no errCode"));
    const QString errCode = jsonText(o.value(QStringLiteral("errCode")));
    const QString result = jsonText(o.value(QStringLiteral("result")));
    // Going through jsonText lets both 0 and "0" count as success. With any other code, the
    // provider's own result text becomes the message.
    if (errCode != QLatin1String("0"))
        return {SmsAnswer::Kind::ProviderError, result, {}};
    return {SmsAnswer::Kind::Ok, result, {}};
}

SmsAnswer SmsProviderClient::getData(const QString &userName, const QString &password) const
{
    SmsAnswer a = call(QStringLiteral("getData.php"), account(userName, password));
    if (!a.ok())
        return a;
    QJsonDocument doc;
    if (!parseResult(a.text, &doc) || !doc.isObject())
        return unknown(QStringLiteral("the credit in the answer does not parse"));
    // text arrives holding the whole result and leaves holding only the credit.
    a.text = jsonText(doc.object().value(QStringLiteral("credit")));
    return a;
}

SmsAnswer SmsProviderClient::getMessages(const QString &userName, const QString &password) const
{
    SmsAnswer a = call(QStringLiteral("getMessages.php"), account(userName, password));
    if (!a.ok())
        return a;
    QJsonDocument doc;
    if (!parseResult(a.text, &doc) || !doc.isArray())
        return unknown(QStringLiteral("the message list in the answer does not parse"));
    // Entries keep the provider's order; one that is itself an object is kept as compact JSON. An
    // empty array is still Ok, with no values.
    for (const QJsonValue &v : doc.array())
        a.values << jsonText(v);
    return a;
}

SmsAnswer SmsProviderClient::getStatus(const QString &userName, const QString &password, const QString &uniqueID) const
{
    SmsAnswer a =
        call(QStringLiteral("getStatus.php"), account(userName, password).add(QStringLiteral("uniqueID"), uniqueID));
    if (!a.ok())
        return a;
    QJsonDocument doc;
    if (!parseResult(a.text, &doc) || !doc.isObject())
        return unknown(QStringLiteral("the status in the answer does not parse"));
    a.text = QStringLiteral("وضعیت : ") + jsonText(doc.object().value(QStringLiteral("status")));
    return a;
}

SmsAnswer SmsProviderClient::sendSms_OneToMany(const QString &userName, const QString &password, const QString &number,
                                               const QString &matn, const QStringList &girandeh) const
{
    QStringList to;
    for (const QString &g : girandeh) {
        const QString n = normalise(g);
        // Unusable numbers are dropped, so positions can shift against girandeh: of three numbers
        // with a bad second one, two are sent and the third becomes the second.
        if (!n.isEmpty())
            to << n;
    }
    JsonWriter body = account(userName, password);
    body.add(QStringLiteral("from"), QStringLiteral("+98") + number)
        .add(QStringLiteral("to"), to)
        .add(QStringLiteral("msg"), matn);
    SmsAnswer a = call(QStringLiteral("sendSms_OneToMany.php"), body, m_pauseMs);
    if (!a.ok())
        return a;
    QJsonDocument doc;
    // errCode was already 0 here, so the messages may well have gone out; unreadable references
    // therefore give Unknown, not a refusal.
    if (!parseResult(a.text, &doc) || !doc.isArray())
        return unknown(QStringLiteral("the message references in the answer do not parse"));
    for (const QJsonValue &v : doc.array())
        a.values << jsonText(v);
    return a;
}

SmsAnswer SmsProviderClient::sendSms_ManyToMany(const QString &userName, const QString &password, const QString &number,
                                                const QStringList &matn, const QStringList &girandeh) const
{
    QList<JsonWriter> content;
    QStringList answers;
    for (qsizetype i = 0; i < girandeh.size(); ++i) {
        const QString n = normalise(girandeh.at(i));
        // values is built here and not from the provider's answer, one entry per recipient in the
        // order of girandeh. Three recipients with a bad second one give "13", "error", "13",
        // while content holds two items.
        answers << (n.isEmpty() ? QStringLiteral("error") : QStringLiteral("13"));
        if (n.isEmpty())
            continue;
        JsonWriter item;
        // value(i) gives an empty text when matn is shorter than girandeh, where at(i) would be
        // out of range.
        item.add(QStringLiteral("to"), n).add(QStringLiteral("msg"), matn.value(i));
        content << item;
    }
    JsonWriter body = account(userName, password);
    body.add(QStringLiteral("from"), QStringLiteral("+98") + number).add(QStringLiteral("content"), content);
    SmsAnswer a = call(m_manyToManyPath, body);
    // The prepared entries are handed over only on Ok; after a failure values stays empty, so no
    // recipient looks accepted.
    if (a.ok())
        a.values = answers;
    return a;
}

} // namespace messaging
