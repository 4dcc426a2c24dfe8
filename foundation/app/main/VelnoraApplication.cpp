#include "foundation/app/main/VelnoraApplication.h"

#include "foundation/app/main/ConnectionGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"

#include <stdexcept>

namespace {

bool g_boxOpen = false;
bool g_logOnly = false;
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

VelnoraApplication::VelnoraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    InstallErrorDisplay();
}

void VelnoraApplication::InstallErrorDisplay()
{
    TLib::setErrorDisplayHook(showErrorOnce);
}

bool VelnoraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        HandleException(e);
    } catch (...) {
        HandleException(std::runtime_error("unknown error"));
    }
    return false;
}

void VelnoraApplication::HandleException(const std::exception &error)
{
    TLib::setErrorDisplayHook(showErrorOnce);
    if (!ConnectionGuard::IsConnectionLost(error) || ConnectionGuard::IsReconnecting()) {
        TLib::ErrorRecorder(error);
        return;
    }
    // A lost connection: recorded, reopened once, then one message that says how it went.
    g_logOnly = true;
    TLib::ErrorRecorder(error);
    g_logOnly = false;
    QString why;
    QString text = QStringLiteral("خطا رخ داد :") + QString::fromUtf8(error.what());
    if (!ConnectionGuard::Reconnect(&why))
        text += QLatin1Char('\n') + why;
    showErrorOnce(text);
}

int VelnoraApplication::ShownErrorCount()
{
    return g_shown;
}
