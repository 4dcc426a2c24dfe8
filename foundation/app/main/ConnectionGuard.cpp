#include "foundation/app/main/ConnectionGuard.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/text/FoundationNamespace.h"

#include <QThread>

namespace foundation {

namespace ConnectionGuard {

namespace {
bool g_running = false;
int g_pauseMs = 1500;
int g_attempts = 0;
} // namespace

bool isConnectionLost(const std::exception &error)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&error);
    if (!dbError)
        return false;
    // SQLSTATE class 08 is "connection exception"; 57P01..57P03 mean the server is going down.
    const QString code = dbError->nativeCode();
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        return true;
    return dbError->text().contains(QLatin1String("connection"), Qt::CaseInsensitive) || !SQLConn().handle().isOpen();
}

bool reconnect(QString *error)
{
    if (g_running) {
        if (error)
            *error = QStringLiteral("reconnect already running");
        return false;
    }
    g_running = true;
    ++g_attempts;
    bool ok = false;
    db::Database &conn = SQLConn();
    // Deliberately blocking: no event may reach a screen while the connection is down.
    QThread::msleep(static_cast<unsigned long>(g_pauseMs));
    try {
        // Under the same name: a failed attempt leaves the statements after it to try again.
        conn.reopen();
        ok = conn.isOpen();
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
    }
    g_running = false;
    return ok;
}

bool isReconnecting()
{
    return g_running;
}

int attemptCount()
{
    return g_attempts;
}

void setPauseMs(int ms)
{
    g_pauseMs = ms;
}

} // namespace ConnectionGuard

} // namespace foundation
