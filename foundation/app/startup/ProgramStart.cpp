#include "foundation/app/startup/ProgramStart.h"

#include "calendar/core/SolarUtl.h"
#include "calendar/widgets/CalendarToday.h"
#include "calendar/widgets/InvalidDateMessage.h"
#include "foundation/app/startup/CheckUpdateForm.h"
#include "foundation/app/startup/FirstPasswordForm.h"
#include "foundation/app/startup/SplashForm.h"
#include "foundation/app/startup/UpdateCheck.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/core/startup/StartupSteps.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace foundation {

const QString MsgFirstPasswordCancelled =
    QStringLiteral("رمز عبور کاربر admin تعیین نشد؛ پایگاه داده برنامه ساخته نشد و برنامه بسته می شود.");

namespace {
QPointer<UpdateCheck> g_check;
bool g_firstPasswordCancelled = false; // the user gave up the first user's password
} // namespace

UpdateCheck *backgroundCheck()
{
    return g_check.data();
}

void installDateControlHooks()
{
    // Read at each use, so the controls follow the day the settings step took from the database.
    CalendarToday::setSource([] {
        const QString today = todayDate().ShamsiToday;
        if (!today.isEmpty()) {
            try {
                const QDate day = SolarUtl::SolarStrToDateTime(today).date();
                if (day.isValid())
                    return day;
            } catch (const std::exception &) {
            }
        }
        return QDate::currentDate();
    });
    InvalidDateMessage::setHandler([](const QString &m) { TLib::Message(m, IMsgType::Warning, IMsgButton::Ok); });
}

bool runStartup(QWidget *mainWindow, QLabel *updateLabel)
{
    TPrjLib::setMessageHook([](const QString &m) { TLib::Message(m, IMsgType::Error, IMsgButton::Ok); });
    installDateControlHooks();

    const QPointer<QLabel> label = updateLabel;
    const auto startCheck = [mainWindow, label] {
        auto *check = new UpdateCheck(mainWindow);
        g_check = check;
        check->setConfig(UpdateCheck::configFromSession());
        QObject::connect(check, &UpdateCheck::newVersionAvailable, check, [label] { showUpdateNotice(label); });
        QObject::connect(check, &UpdateCheck::finished, check, &QObject::deleteLater);
        check->start();
    };

    ProgramSettings &p = programSettings();
    const bool useDimmer = p.UseDimmer;
    p.UseDimmer = false;
    g_firstPasswordCancelled = false;
    auto *splash = new TSplashForm(StartupSteps::standard(startCheck));
    QObject::connect(splash, &TSplashForm::stepWarning, splash,
                     [](const QString &m) { TLib::Message(m, IMsgType::Error, IMsgButton::Ok); });
    const bool ok = splash->exec() == QDialog::Accepted;
    // A start the user called off is said as such, not as the database failure it causes.
    const QString failure = g_firstPasswordCancelled ? MsgFirstPasswordCancelled : splash->failureMessage();
    delete splash;
    p.UseDimmer = useDimmer;
    if (ok) {
        for (const QString &w : StartupSteps::takeWarnings())
            TLib::Message(w, IMsgType::Warning, IMsgButton::Ok);
        return true;
    }

    // The splash is gone first, so the message is not hidden behind a window kept on top.
    TLib::Message(failure, IMsgType::Error, IMsgButton::Ok);
    p.BackupOnClose = false;
    if (mainWindow)
        mainWindow->close();
    return false;
}

void installFirstUserPasswordPrompt()
{
    TConnectionForm::FirstUserPasswordHook = [] {
        // Below the splash, which stays in sight; the dialog itself refuses empty or differing
        // entries.
        QWidget *splash = QApplication::activeModalWidget();
        TFirstPasswordForm form(splash);
        form.placeBelow(splash, TSplashForm::TitleHeight);
        if (form.exec() == QDialog::Accepted)
            return form.password();
        g_firstPasswordCancelled = true;
        return QString();
    };
}

} // namespace foundation
