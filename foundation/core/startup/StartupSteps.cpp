/*
 * Supplies the work of the start-up steps and lists it in running order. The settings step
 * completes the settings file and fills the session; the connect step then reads both, so it
 * cannot run earlier. Notices gather in one static list, which the settings step clears and fills
 * and takeWarnings() empties.
 */
#include "foundation/core/startup/StartupSteps.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/services/AutoDeactivation.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/startup/DataFolder.h"
#include "foundation/core/startup/SettingsIni.h"
#include "foundation/text/FoundationNamespace.h"

#include <QDir>
#include <utility>

namespace foundation {

namespace StartupSteps {

namespace {
QStringList &pendingWarnings()
{
    static QStringList list;
    return list;
}
} // namespace

void settingsStep()
{
    // A repeated settings step starts with no notices left from the run before.
    pendingWarnings().clear();
    TLib::VariablesInitialization();
    const QString folder = DataFolder::path();
    TLib::setErrorLogFolder(folder);
    SettingsIni::prepareFirstStartFolders(folder);
    IniEnvironment env;
    env.dataFolder = folder;
    env.computerName = programSettings().ThisComputerName;
    env.ipAddress = TLib::GetIp();
    SettingsIni::createOrComplete(DataFolder::settingsFile(), env, &pendingWarnings());
    // Read only after completion, so the session also gets defaults just written; connectStep
    // relies on the password and ProgramMode.
    SettingsIni::readIntoSession(DataFolder::settingsFile());
    if (DataFolder::readableByOthers(folder))
        pendingWarnings() << QStringLiteral("پوشه داده های برنامه را کاربران دیگر این کامپیوتر هم می توانند "
                                            "بخوانند؛ دسترسی آن را به صاحبش محدود کنید:\n") +
                                 QDir::toNativeSeparators(folder);
}

QStringList takeWarnings()
{
    return std::exchange(pendingWarnings(), {});
}

void connectStep()
{
    const DbSettings settings =
        DbSettings::fromIni(DataFolder::settingsFile(), DataFolder::path(), programSettings().IniDBPassword);
    const ConnectResult result =
        ConnectionForm().Connect(settings, programSettings().ProgramMode == QLatin1String("Server"));
    // StartupError carries the connection's message to the user without the general prefix, and
    // the throw skips the accounting link.
    if (!result.ok())
        throw StartupError(result.message);
    TPrjLib::ParsianConnect();
}

void loadSettingsStep()
{
    TLib::LoadSetting();
    // The scheduled deactivations run once today's date is known (and again at every login).
    ServiceContext ctx = ServiceContext::current();
    AutoDeactivation::run(ctx);
}

QList<StartupStep> standard(const std::function<void()> &backgroundCheck)
{
    // An empty backgroundCheck is allowed: the sequence skips missing work but still reports 100
    // percent.
    return {
        {QStringLiteral("بررسي تنظیمات"), 11, 300, &settingsStep, true},
        {QStringLiteral("اتصال به پايگاه داده"), 33, 600, &connectStep, true},
        {QStringLiteral("بارگذاری تنظیمات"), 95, 300, &loadSettingsStep, true},
        {QStringLiteral("آماده سازي نهايي"), 100, 600, backgroundCheck, false},
    };
}

int fixedPausesMs()
{
    // With the pauses above: 300 + 600 + 300 + 600 = 1800 ms.
    int total = 0;
    for (const StartupStep &s : standard({}))
        total += s.pauseMs;
    return total;
}

} // namespace StartupSteps

} // namespace foundation
