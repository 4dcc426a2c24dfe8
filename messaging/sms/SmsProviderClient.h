#pragma once
// The SMS providers' small JSON protocol: one POST per operation to the provider's address, the
// account in the body, an answer {"errCode": ..., "result": ...}. The two providers differ only
// in their address, the many-to-many path and a pause after a one-to-many send, so one client
// serves both (TpayamakBartar, TsmsZarvenk). It keeps nothing between calls, never retries and
// shows nothing: every answer says what happened, and the facade Tsms decides what to show.

#include "foundation/core/session/SmsLine.h"
#include "messaging/data/FoundationNamespaces.h"

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

class JsonWriter;

namespace messaging {

struct SmsAnswer
{
    enum class Kind {
        Ok,            // errCode "0": `text` / `values` hold what the provider answered
        ProviderError, // another errCode: `text` is the provider's own text; nothing was done
        Refused,       // no answer that could mean it was done: no connection, untrusted
                       // certificate, a redirect or 4xx status; `text` says why
        Unknown,       // it may have been done: time-out, 5xx, a drop after sending, an answer
                       // cut short, not JSON, or without errCode; `text` says why
        NotConfigured, // no request made: the provider has no client or no address is set
    };
    Kind kind = Kind::NotConfigured;
    QString text;
    QStringList values;
    bool ok() const { return kind == Kind::Ok; }
    // True when the provider may have acted on the request.
    bool mayHaveActed() const { return kind == Kind::Ok || kind == Kind::Unknown; }
};

// The first line of a Refused and of an Unknown answer's `text`; the transport's own words follow.
inline const QString kProviderNotReached = QStringLiteral("سامانه پیامک در دسترس نبود.");
inline const QString kProviderUnclear = QStringLiteral("پاسخ روشنی از سامانه پیامک نرسید.");

// Where the providers are and how long a request may take. Defaults from "Setting.ini";
// tests put their fake server here.
struct SmsEndpoints
{
    QString melliUrl;         // TpayamakBartar's base address; empty: "Setting.ini" [Program] SmsMelliUrl
    QString zarvenkUrl;       // TsmsZarvenk's; empty: SmsZarvenkUrl
    bool fromSettings = true; // false: only the two addresses above count
    int timeoutMs = 15000;
    int zarvenkPauseMs = 500; // after a one-to-many send, before its answer is read
    qint64 maxAnswerBytes = 1024 * 1024;
    QList<QSslCertificate> extraCaCertificates;
};
SmsEndpoints &smsEndpoints();

class SmsProviderClient
{
public:
    // `settingKey`: the "Setting.ini" key the address comes from, named when it is empty.
    SmsProviderClient(QString baseUrl, QString manyToManyPath, int pauseAfterOneToManyMs, QString settingKey = {});
    // The client of a provider; one with an empty address for ArdinData (no client).
    static SmsProviderClient forProvider(TSamaneh samaneh);
    bool hasClient() const { return !m_manyToManyPath.isEmpty(); }

    // The account's credit (text).
    SmsAnswer getData(const QString &userName, const QString &password) const;
    // The messages the provider lists for the account.
    SmsAnswer getMessages(const QString &userName, const QString &password) const;
    // Ok: "وضعیت : " + the message's status.
    SmsAnswer getStatus(const QString &userName, const QString &password, const QString &uniqueID) const;
    // Ok: one reference per recipient sent to. Recipients of 11 characters lose their first one
    // and, like those of 10, get "+98"; any other length is left out of the request.
    SmsAnswer sendSms_OneToMany(const QString &userName, const QString &password, const QString &number,
                                const QString &matn, const QStringList &girandeh) const;
    // Ok: one answer per recipient given: "13" for each sent, "error" for each left out.
    SmsAnswer sendSms_ManyToMany(const QString &userName, const QString &password, const QString &number,
                                 const QStringList &matn, const QStringList &girandeh) const;

    // "+98" + the ten digits of a recipient of 10 or 11 characters; empty for other lengths.
    static QString normalise(const QString &recipient);

    // What an empty address answers: kNoAddress, the key and the file (SettingsIni::emptyKeyText).
    inline static const QString kNoAddress = QStringLiteral("نشانی سامانه پیامک تنظیم نشده است");
    QString noAddressText() const;

private:
    // One exchange; Ok answers carry the "result" text in `text`.
    SmsAnswer call(const QString &path, const JsonWriter &body, int pauseMs = 0) const;

    QString m_baseUrl;
    QString m_manyToManyPath;
    int m_pauseMs = 0;
    QString m_settingKey;
};

// The providers' clients by the names their protocol knows them by.
namespace TpayamakBartar {
SmsProviderClient client();
}
namespace TsmsZarvenk {
SmsProviderClient client();
}

} // namespace messaging
