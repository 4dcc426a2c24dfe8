/*
 * Takes over the process-wide state of the register client for the life of one FakeRegister. Its
 * constructor starts the server, scripts the default answers, points registerEndpoints() at it,
 * empties the shared token and installs the hooks; the destructor puts the globals back. A test
 * therefore creates it before anything that sends, then replaces single answers by path and reads
 * back the recorded requests. Because the globals are shared, two of these must not be alive
 * together.
 */
#pragma once
// The central register's fake for tests: a FakeHttpServer on loopback answering the token with
// "tok-1" and every upload with an acceptance until a test scripts otherwise; the internet check
// says connected, messages shown are collected instead of boxes, and the register account is set.

#include "foundation/core/lib/TLibSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "messaging/register/RegisterClient.h"
#include "platform/db/Database.h"
#include "platform/testing/FakeHttpServer.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <memory>

using namespace foundation;

namespace registertest {

using namespace messaging;

inline QByteArray path(const QString &p)
{
    return p.toUtf8();
}
inline const QString Password = QStringLiteral("Kq7-register-secret");
inline const QByteArray TokenOk = R"({"IsSuccess":true,"StatusCode":200,"Message":"","Data":"tok-1"})";
inline const QByteArray Accepted = R"({"IsSuccess":true,"StatusCode":200,"Message":"ثبت شد"})";

inline QJsonObject bodyOf(const FakeRequest &r)
{
    return QJsonDocument::fromJson(r.body).object();
}

// KuvUsername, KuvPassword and KuvKheiriehId.
inline void setAccount(db::Database &d, const QString &user = QStringLiteral("kheirieh-user"),
                       const QString &password = Password, const QString &kheirieh = QStringLiteral("77"))
{
    // The pairs hold name then value, while the statement binds value first. UPDATE changes only
    // rows that exist, so the database must already have these three settings.
    for (const auto &[name, value] :
         {std::pair{QStringLiteral("KuvUsername"), user}, std::pair{QStringLiteral("KuvPassword"), password},
          std::pair{QStringLiteral("KuvKheiriehId"), kheirieh}})
        d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = ?"), {value, name});
}

inline QString setting(db::Database &d, const QString &name)
{
    return d.scalar(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"), {name}).toString();
}

// With VELNORA_GRAB_DIR set, the screen as shown into that folder, for a look by eye.
inline void grabForLook(QWidget *form, const QString &file, const QSize &size = {})
{
    if (!qEnvironmentVariableIsSet("VELNORA_GRAB_DIR"))
        return;
    if (size.isValid())
        form->resize(size);
    form->grab().save(QDir(qEnvironmentVariable("VELNORA_GRAB_DIR")).filePath(file));
}

struct FakeRegister
{
    std::unique_ptr<FakeHttpServer> server;
    QStringList shown;

    // A request that gets no answer ends after timeoutMs, so tests of silence pass a smaller value
    // to stay quick.
    explicit FakeRegister(FakeHttpServer::Scheme scheme = FakeHttpServer::Scheme::Http, int timeoutMs = 2000)
        : server(std::make_unique<FakeHttpServer>(scheme))
    {
        server->answer(path(RegisterPaths::Token), FakeAnswer::json(TokenOk));
        for (const QString &p : {RegisterPaths::Folder, RegisterPaths::Research, RegisterPaths::Payment})
            server->answer(path(p), FakeAnswer::json(Accepted));
        RegisterEndpoints &e = registerEndpoints();
        // Resetting first drops whatever an earlier test left in fields not set below.
        e = {};
        e.fromSettings = false;
        e.baseUrl = server->baseUrl().toString();
        e.timeoutMs = timeoutMs;
        e.extraCaCertificates = {FakeHttpServer::testCa()};
        // A token left from an earlier test would be reused, and tokens() would then count no
        // request.
        InquiryToken().clear();
        TLib::setInternetConnectionHook([] { return true; });
        // The hook captures this, so it must be removed before the object goes; the destructor
        // body does so while shown still exists.
        TLib::setMessageHook([this](const QString &text, IMsgType, IMsgButton) {
            shown << text;
            return true;
        });
    }
    ~FakeRegister()
    {
        registerEndpoints() = {};
        InquiryToken().clear();
        TLib::setInternetConnectionHook({});
        TLib::setMessageHook({});
    }
    int tokens() const { return int(server->requestsTo(path(RegisterPaths::Token)).size()); }
    int uploads() const
    {
        // Counts requests received, whatever the answer was, so a refused or repeated upload
        // counts too.
        return int(server->requestsTo(path(RegisterPaths::Folder)).size() +
                   server->requestsTo(path(RegisterPaths::Research)).size() +
                   server->requestsTo(path(RegisterPaths::Payment)).size());
    }
};

} // namespace registertest
