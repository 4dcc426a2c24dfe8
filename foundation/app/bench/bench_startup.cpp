// Time from process start to the login screen on SQLite, less the fixed pauses of start-up
// (they are shortened to nothing here). Runs the program's start-up twice in child processes on
// one fresh data folder: the first start creates the database, the second is an ordinary start.
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/app/startup/CheckUpdateForm.h"
#include "foundation/app/startup/ProgramStart.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/startup/DataFolder.h"
#include "foundation/core/startup/StartupSequence.h"
#include "foundation/core/startup/StartupSteps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

using namespace foundation;

namespace {

// Milliseconds since this process started (from /proc, 10 ms steps).
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat")), uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = stat.readAll();
    // The second field of the stat line is the program name in parentheses, which may itself
    // contain spaces, so splitting starts two characters past the last ')'. Index 0 is then the
    // third field of the line, and index 19 is field 22, the start time in clock ticks since boot.
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    const double up = uptime.readAll().split(' ').value(0).toDouble();
    // Both values count from boot, the uptime in seconds and the start in ticks. With an uptime of
    // 500.25, a start of 50000 and 100 ticks per second the result is 250 ms.
    return (up - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

// Goes by the start of the object name and by visibility, so a login form that has been built but
// not yet shown does not stop the clock.
bool loginShown()
{
    const auto widgets = QApplication::allWidgets();
    for (const QWidget *w : widgets)
        if (w->objectName().startsWith(QLatin1String("LoginForm")) && w->isVisible())
            return true;
    return false;
}

// Does one measured start and prints one line of three fields, which main() reads by position.
// Standard output has to stay free of other text; the failure message therefore goes to stderr.
int child(int argc, char **argv, const QString &dataDir)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The override has to come before DataFolder::path() is read for ProgramFolder below, and
    // before runStartup.
    DataFolder::setOverride(dataDir);
    StartupSequence::setPauseScaleForTests(0);
    TConnectionForm::FirstUserPasswordHook = [] { return QStringLiteral("bench-password"); };
    programSettings().ProgramFolder = DataFolder::path();
    registerFoundationScreens();
    registerStartupScreens();
    TMainForm mainForm;
    if (!runStartup(&mainForm, mainForm.UpdateLabel())) {
        std::fprintf(stderr, "start-up failed\n");
        SQLConn().close();
        return 1;
    }
    mainForm.showMaximized();
    bool login = false;
    double processMs = -1;
    qint64 mainMs = -1;
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&] {
        login = loginShown();
        // A negative processMs means "not measured yet", so a further tick before the loop ends
        // cannot overwrite the first reading.
        if (login && processMs < 0) {
            processMs = msSinceProcessStart();
            mainMs = sinceMain.elapsed();
        }
        // The 20 s limit lies below the parent's 60 s wait, so a child that never sees the login
        // screen still ends by itself and prints "-1 -1 0".
        if (login || sinceMain.elapsed() > 20000) {
            programSettings().BackupOnClose = false; // ends without the close-time backup question
            app.quit();
        }
    });
    poll->start(1);
    app.exec();
    std::printf("%.0f %lld %d\n", processMs, mainMs, login ? 1 : 0);
    std::fflush(stdout);
    SQLConn().close();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before an application object exists, because Qt reads it then; the children inherit it.
    // A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const char *runs[] = {"first start (creates the database)", "ordinary start", "ordinary start"};
    std::printf("Start-up to the login screen on SQLite, fixed pauses (%d ms) left out; goal < 400 ms\n",
                StartupSteps::fixedPausesMs());
    for (const char *run : runs) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), dir.path()});
        // One failed or overlong run ends the whole measurement, since the later runs build on the
        // folder it leaves behind.
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::printf("%s: failed\n", run);
            return 1;
        }
        // A line "312 290 1" gives 312 ms from process start, 290 ms from main and a login screen
        // that was seen. value() returns an empty array for a field that is absent, so short
        // output prints blanks.
        const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
        std::printf("%-36s %6s ms from process start (%s ms from main)%s\n", run, out.value(0).constData(),
                    out.value(1).constData(), out.value(2) == "1" ? "" : "  [login screen not seen]");
    }
    return 0;
}
