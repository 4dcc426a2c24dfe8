/*
 * Asks the update service for a newer version and puts what it offers into programSettings(). The
 * configuration has to be set before start(), which ends at once without a service address or a
 * connection; otherwise the reply arrives later in a callback that goes through applyAnswer() and
 * compareVersions(). Each way out records the outcome first and emits finished() last, so a
 * listener can read lastOutcome() from its slot. The outcome belongs to the process, not to one
 * check object.
 */
#include "foundation/app/startup/UpdateCheck.h"

#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/startup/SettingsIni.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/net/JsonTable.h"
#include "platform/net/RestClient.h"

namespace foundation {

const QString UpdateCheck::ServiceUser = QStringLiteral("velnora-client");

namespace {
UpdateCheck::Outcome g_lastOutcome = UpdateCheck::Outcome::NotRun;
} // namespace

UpdateCheck::Outcome UpdateCheck::lastOutcome()
{
    return g_lastOutcome;
}

void UpdateCheck::setLastOutcome(Outcome outcome)
{
    g_lastOutcome = outcome;
}

UpdateCheck::UpdateCheck(QObject *parent) : QObject(parent), m_internet(&TLib::CheckInternetConnection) {}

UpdateServiceConfig UpdateCheck::configFromSession()
{
    UpdateServiceConfig c;
    const QString base = SettingsIni::updateServiceUrl();
    // Without an address baseUrl stays empty, which start() takes as not configured.
    // fromUserInput() also accepts a bare host name and adds the scheme.
    if (!base.isEmpty())
        c.baseUrl = QUrl::fromUserInput(base);
    c.software = prjVars::DatabaseName.toLower();
    c.version = TLib::getVersion();
    c.user = ServiceUser;
    c.password = organisation().OrganisationShortName;
    return c;
}

void UpdateCheck::start()
{
    // Written before the configuration is looked at, so the session learns the internet state even
    // when no update service is set. An empty check function counts as offline.
    programSettings().InternetConnected = m_internet ? m_internet() : false;
    const bool configured = m_config.baseUrl.isValid() && !m_config.baseUrl.isEmpty();
    if (!configured || !programSettings().InternetConnected) {
        setLastOutcome(configured ? Outcome::Offline : Outcome::NotConfigured);
        Q_EMIT finished();
        return;
    }
    RestRequest r;
    QUrl url = m_config.baseUrl;
    QString path = url.path();
    // Keeps the joined path free of a double slash: "/base/" and "/base" both give
    // "/base/api/myupdate".
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/myupdate"));
    r.url = url;
    r.query = {{QStringLiteral("software"), m_config.software}, {QStringLiteral("version"), m_config.version}};
    r.basicUser = m_config.user;
    r.basicPassword = m_config.password;
    r.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                 {"Accept-Charset", "UTF-8, *;q=0.8"},
                 {"Accept-Encoding", "identity"}};
    r.timeoutMs = m_config.timeoutMs;
    if (!m_client)
        m_client = new RestClient(this);
    // Copied into the callback, so a setConfig() during the request does not change what the
    // answer is compared with.
    const QString current = m_config.version;
    m_client->get(r, [this, current](const RestResponse &resp) {
        const bool answered = resp.ok && applyAnswer(resp.body, current, programSettings());
        setLastOutcome(answered ? Outcome::Answered : Outcome::NoAnswer);
        // After a readable answer UpdateVersion was either filled or cleared by applyAnswer(), so
        // a text here comes from this answer and not from an earlier check.
        if (answered && !programSettings().UpdateVersion.isEmpty())
            Q_EMIT newVersionAvailable();
        Q_EMIT finished();
    });
}

namespace {

// The service's Boolean texts: true/false in any case, or a whole number (0 = false).
bool readActive(const QVariant &v, bool *ok)
{
    *ok = true;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // "2" gives true and "0" false; "yes" or an empty text sets ok to false, and applyAnswer()
    // then refuses the answer.
    const qlonglong n = t.toLongLong(ok);
    return *ok && n != 0;
}

} // namespace

bool UpdateCheck::applyAnswer(const QByteArray &json, const QString &currentVersion, ProgramSettings &s)
{
    JsonTable table;
    if (!table.load(json))
        return false;
    const QStringList needed = {QStringLiteral("update_active"), QStringLiteral("update_vesion"),
                                QStringLiteral("file_size"), QStringLiteral("update_date"),
                                QStringLiteral("update_note")};
    // An answer without rows needs no columns: it means there is no update and goes on to the
    // clearing below.
    if (table.rowCount() > 0) {
        for (const QString &column : needed)
            if (!table.hasColumn(column))
                return false;
    }
    for (int row = 0; row < table.rowCount(); ++row) {
        bool ok = false;
        const bool active = readActive(table.value(row, QStringLiteral("update_active")), &ok);
        if (!ok)
            return false;
        const QString version = table.value(row, QStringLiteral("update_vesion")).toString().trimmed();
        // The first match wins, not the highest: with 1.2 running, active rows 1.1, 1.4, 1.5 offer
        // 1.4. A version that cannot be compared gives 0 and is passed over.
        if (!active || compareVersions(version, currentVersion) <= 0)
            continue;
        s.UpdateVersion = version;
        s.UpdateFileSize = table.value(row, QStringLiteral("file_size")).toLongLong();
        s.UpdateReleaseDate = table.value(row, QStringLiteral("update_date")).toString();
        s.UpdateNote = table.value(row, QStringLiteral("update_note")).toString();
        return true;
    }
    // Clears an earlier offer, so that it does not outlive an answer that no longer makes it.
    s.UpdateVersion.clear();
    s.UpdateFileSize = 0;
    s.UpdateReleaseDate.clear();
    s.UpdateNote.clear();
    return true;
}

int UpdateCheck::compareVersions(const QString &a, const QString &b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    const qsizetype n = qMax(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        bool okA = true, okB = true;
        const qlonglong va = i < pa.size() ? pa.at(i).trimmed().toLongLong(&okA) : 0;
        const qlonglong vb = i < pb.size() ? pb.at(i).trimmed().toLongLong(&okB) : 0;
        // Reached only while the parts before were equal: "2.x" against "1.0" is already decided
        // by 2 > 1, while "1.x" against "1.0" gives 0.
        if (!okA || !okB)
            return 0;
        if (va != vb)
            return va < vb ? -1 : 1;
    }
    return 0;
}

} // namespace foundation
