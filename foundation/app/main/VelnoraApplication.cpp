#include "foundation/app/main/VelnoraApplication.h"

#include "foundation/app/main/ConnectionGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QTimer>
#include <stdexcept>

namespace foundation {

namespace {

bool g_boxOpen = false;
bool g_logOnly = false;
bool g_settling = false; // a lost connection was just reported
int g_shown = 0;

// Error boxes of the recorder: one at a time; what arrives meanwhile is only written to the log.
void showErrorOnce(const QString &text)
{
    if (g_boxOpen || g_logOnly)
        return;
    g_boxOpen = true;
    ++g_shown;
    TLib::Message(text, IMsgType::Error, IMsgButton::Ok);
    g_boxOpen = false;
}

} // namespace

VelnoraApplication::VelnoraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    installErrorDisplay();
}

void VelnoraApplication::installErrorDisplay()
{
    TLib::setErrorDisplayHook(showErrorOnce);
}

bool VelnoraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        handleException(e);
    } catch (...) {
        handleException(std::runtime_error("unknown error"));
    }
    return false;
}

void VelnoraApplication::handleException(const std::exception &error)
{
    if (!ConnectionGuard::isConnectionLost(error)) {
        TLib::ErrorRecorder(error);
        return;
    }
    // A lost connection: recorded, reopened once, then one message that says how it went.
    g_logOnly = true;
    TLib::ErrorRecorder(error);
    g_logOnly = false;
    // The same outage seen again while its box is open, or by work that was already queued when
    // the box closed: each further attempt would freeze the program for the pause, and each
    // failure would bring another box.
    if (g_boxOpen || g_settling || ConnectionGuard::isReconnecting())
        return;
    QString why;
    QString text = QStringLiteral("خطا رخ داد :") + QString::fromUtf8(error.what());
    if (!ConnectionGuard::reconnect(&why))
        text += QLatin1Char('\n') + why;
    g_settling = true;
    showErrorOnce(text);
    // Posted behind everything already queued: the next error after those is a new outage.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { g_settling = false; });
    else
        g_settling = false;
}

int VelnoraApplication::shownErrorCount()
{
    return g_shown;
}

} // namespace foundation
