// The Velnora program body: the application, then the main window, the splash (which runs the
// start-up steps), and the message loop that shows the main window.
#include "casefiles/CaseFileScreens.h"
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/app/main/VelnoraApplication.h"
#include "foundation/app/startup/CheckUpdateForm.h"
#include "foundation/app/startup/ProgramStart.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/startup/DataFolder.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/AppStyle.h"
#include "goods/GoodsScreens.h"
#include "messaging/MessagingScreens.h"
#include "money/MoneyScreens.h"

#include <QFont>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

using namespace foundation;

int main(int argc, char *argv[])
{
    VelnoraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velnora"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    AppStyle::install();
    // Qt's own dialogs (print, file, input) speak Persian too.
    QTranslator qtPersian;
    if (qtPersian.load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtPersian);
    installReportSupport(); // font mapping of screens and reports, report functions
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 9));

    // The data folder is known before any window reads "Setting.ini".
    programSettings().ProgramFolder = DataFolder::path();
    TLib::setErrorLogFolder(DataFolder::path());
    installFirstUserPasswordPrompt();
    registerFoundationScreens();
    messaging::registerMessagingScreens();
    casefiles::registerCaseFileScreens();
    money::registerMoneyScreens();
    goods::registerGoodsScreens();
    registerStartupScreens();

    TMainForm mainForm; // also creates the dimmer and the please-wait window
    mainForm.setWindowTitle(QStringLiteral("نرم افزار یکپارچه Velnora"));
    if (!runStartup(&mainForm, mainForm.UpdateLabel())) {
        SQLConn().close();
        return 1;
    }
    // Without a window manager showMaximized() alone leaves the designed size.
    if (const QScreen *screen = mainForm.screen())
        mainForm.setGeometry(screen->availableGeometry());
    mainForm.showMaximized();
    const int code = app.exec();
    // Connections close while Qt SQL is still there, not from static destructors.
    TPrjLib::parsianDisconnect();
    SQLConn().close();
    return code;
}
