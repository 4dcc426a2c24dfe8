#pragma once
// The background check at the end of start-up: the internet state, then (when online and an
// update service is configured) the update query, sent without blocking the window and bounded
// by a time-out. Only a version newer than the running one is offered. Any failure (no answer,
// an error status, a time-out, an answer that is not the expected JSON) ends the check silently
// and leaves the update values as they were.

#include "foundation/text/FoundationNamespace.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class RestClient;

namespace foundation {

struct ProgramSettings;

struct UpdateServiceConfig
{
    QUrl baseUrl;     // the service's base address; the query goes to <base>/api/myupdate
    QString software; // "velnora"
    QString version;  // the running version "a.b.c.d"
    QString user;     // Basic authentication
    QString password;
    int timeoutMs = 15000;
};

class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    explicit UpdateCheck(QObject *parent = nullptr);

    // From the session and "Setting.ini" ([Program] UpdateServiceUrl, OrganisationShortName).
    static UpdateServiceConfig configFromSession();
    // The Basic-authentication user name of the update service.
    static const QString ServiceUser;

    void setConfig(const UpdateServiceConfig &config) { m_config = config; }
    // Replaces the internet check (tests).
    void setInternetCheck(std::function<bool()> check) { m_internet = std::move(check); }

    // InternetConnected := the internet check; when connected, sends the query. finished() is
    // emitted in every case, newVersionAvailable() before it when UpdateVersion is set.
    void start();

    // How the last check ended. The update dialog calls the program up to date only after an
    // answer; start() records it (tests may put it).
    enum class Outcome { NotRun, NotConfigured, Offline, NoAnswer, Answered };
    static Outcome lastOutcome();
    static void setLastOutcome(Outcome outcome);

    // Reads the service's answer into the session: the first active row whose version is newer
    // than currentVersion fills UpdateVersion, UpdateFileSize, UpdateReleaseDate, UpdateNote;
    // no such row empties them. False (values untouched) for an answer that cannot be read.
    static bool applyAnswer(const QByteArray &json, const QString &currentVersion, ProgramSettings &s);
    // -1, 0, 1 comparing dotted versions number by number; missing parts count as 0.
    // A part that is not a number makes the versions incomparable (returns 0).
    static int compareVersions(const QString &a, const QString &b);

Q_SIGNALS:
    void newVersionAvailable();
    void finished();

private:
    UpdateServiceConfig m_config;
    std::function<bool()> m_internet;
    RestClient *m_client = nullptr;
};

} // namespace foundation
