#pragma once
// The SMS providers' fake for messaging tests: a FakeHttpServer on loopback that both clients
// are pointed at, answering every operation as a provider that accepts everything, until a test
// scripts otherwise; messages shown are collected instead of boxes.

#include "foundation/ui/lib/TLibUi.h"
#include "messaging/sms/SmsProviderClient.h"
#include "platform/db/Database.h"
#include "platform/testing/FakeHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <memory>

using namespace foundation;

using namespace messaging;

namespace smstest {

inline const QByteArray OneToMany = "/class/sms/restful/sendSms_OneToMany.php";
inline const QByteArray ManyToManyV2 = "/class/sms/restful/sendSms_ManyToMany_v2.php";
inline const QByteArray ManyToMany = "/class/sms/restful/sendSms_ManyToMany.php";
inline const QByteArray GetData = "/class/sms/restful/getData.php";
inline const QByteArray GetStatus = "/class/sms/restful/getStatus.php";
inline const QString Password = QStringLiteral("Zx9-secret-pass");

inline QJsonObject bodyOf(const FakeRequest &r)
{
    return QJsonDocument::fromJson(r.body).object();
}

// A provider that accepts: one reference per recipient of a one-to-many send (counting from
// `firstRef`), credit 5000, status "delivered".
struct FakeProvider
{
    std::unique_ptr<FakeHttpServer> server;
    QStringList shown;
    qint64 nextRef = 9000000001;

    explicit FakeProvider(FakeHttpServer::Scheme scheme = FakeHttpServer::Scheme::Http)
        : server(std::make_unique<FakeHttpServer>(scheme))
    {
        server->handle(OneToMany, [this](const FakeRequest &r) {
            QJsonArray refs;
            for (const QJsonValue &v : bodyOf(r).value(QStringLiteral("to")).toArray()) {
                Q_UNUSED(v);
                refs.append(QString::number(nextRef++));
            }
            const QJsonObject o{
                {QStringLiteral("errCode"), QStringLiteral("0")},
                {QStringLiteral("result"), QString::fromUtf8(QJsonDocument(refs).toJson(QJsonDocument::Compact))}};
            return FakeAnswer::json(QJsonDocument(o).toJson(QJsonDocument::Compact));
        });
        const QByteArray ok = R"({"errCode":"0","result":"[]"})";
        server->answer(ManyToManyV2, FakeAnswer::json(ok));
        server->answer(ManyToMany, FakeAnswer::json(ok));
        server->answer(GetData, FakeAnswer::json(R"({"errCode":0,"result":{"credit":5000}})"));
        server->answer(GetStatus, FakeAnswer::json(R"({"errCode":"0","result":"{\"status\":\"delivered\"}"})"));
        SmsEndpoints &e = smsEndpoints();
        e = {};
        e.fromSettings = false;
        e.melliUrl = server->baseUrl().toString();
        e.zarvenkUrl = server->baseUrl().toString();
        e.timeoutMs = 800;
        e.zarvenkPauseMs = 0;
        e.extraCaCertificates = {FakeHttpServer::testCa()};
        TLib::setMessageHook([this](const QString &text, IMsgType, IMsgButton) {
            shown << text;
            return true;
        });
    }
    ~FakeProvider()
    {
        smsEndpoints() = {};
        TLib::setMessageHook({});
    }
    int sends() const
    {
        return int(server->requestsTo(OneToMany).size() + server->requestsTo(ManyToManyV2).size() +
                   server->requestsTo(ManyToMany).size());
    }
};

// A line of `samaneh` with the test account, and the user's right on it.
inline void addLine(db::Database &d, qint64 line, qint64 userId, int allowSend,
                    const QString &samaneh = QStringLiteral("SMSMelli"), int active = 1)
{
    d.exec(QStringLiteral("INSERT INTO SMSLine (SMSLine, SMSUser, SMSPass, SMSDargah, SMSActive, gsm, SMSSamanehId) "
                          "VALUES (?, 'acct', ?, '1000', ?, 0, ?)"),
           {line, Password, active, samaneh});
    if (userId != 0)
        d.exec(QStringLiteral("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (?, ?, ?)"),
               {userId, line, allowSend});
}

// The database refuses every `what` ("UPDATE", "DELETE") on `table`, as a failing one would.
inline void refuse(db::Database &d, const QString &what, const QString &table)
{
    if (d.engine() == db::Engine::SQLite) {
        d.execScript(QStringLiteral("CREATE TRIGGER Refused BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(what, table));
        return;
    }
    d.execScript(QStringLiteral("CREATE FUNCTION refused() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END "
                                "$$ LANGUAGE plpgsql"));
    d.execScript(QStringLiteral("CREATE TRIGGER Refused BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION refused()")
                     .arg(what, table));
}

} // namespace smstest
