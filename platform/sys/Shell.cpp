/*
 * Opens files and web addresses through the desktop and starts separate programs. Plain opening
 * and program starts report success by return value, while a web address reports only failure,
 * through a callback, because the outcome may be known only after the helper process ends.
 */
#include "platform/sys/Shell.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Shell {

bool open(const QString &pathOrUrl)
{
    // An existing path wins over an address. Other text is read as a user would type it, so a bare
    // host name gets a scheme.
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl::fromUserInput(pathOrUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void openWebAddress(const QUrl &url, QObject *context, std::function<void(const QString &why)> failed)
{
    // The callback is called without a test for empty, so it must be callable, and it can run
    // before this function returns.
    if (!url.isValid()) {
        failed(QStringLiteral("invalid address"));
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt only starts xdg-open; whether a browser came up shows in xdg-open's exit code.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        // The context owns the process and receives both signals, so neither callback runs once it
        // is gone.
        auto *process = new QProcess(context);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        // The clock is copied after it was started, so the copy counts from the same moment. Exit
        // code 3 after 2 seconds is reported; the same code after 12 seconds is ignored.
        QObject::connect(process, &QProcess::finished, context,
                         [process, failed, clock](int code, QProcess::ExitStatus status) {
                             // A browser run in the foreground ends whenever the user closes it:
                             // only a quick failure is the opener's.
                             if ((status != QProcess::NormalExit || code != 0) && clock.elapsed() < 10000)
                                 failed(QStringLiteral("xdg-open ended with %1").arg(code));
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, context, [process, failed](QProcess::ProcessError e) {
            // A process that never started emits no finished signal, so it is handled here. A
            // crash does emit finished, and handling it in both places would report it twice.
            if (e != QProcess::FailedToStart)
                return;
            failed(process->errorString());
            process->deleteLater();
        });
        process->start(opener, {url.toString(QUrl::FullyEncoded)});
        return;
    }
#endif
    // Reached on other platforms, or when xdg-open is not installed.
    if (!QDesktopServices::openUrl(url))
        failed(QStringLiteral("no web browser"));
}

bool startProgram(const QString &program, const QStringList &arguments, QString *error)
{
    // The path is taken as given, with no search through PATH.
    const QFileInfo fi(program);
    if (!fi.exists() || !fi.isFile()) {
        if (error)
            *error = QStringLiteral("not found: %1").arg(program);
        return false;
    }
    if (!fi.isExecutable()) {
        if (error)
            *error = QStringLiteral("not executable: %1").arg(program);
        return false;
    }
    QProcess p;
    // Absolute, because the program runs in its own folder and a relative path could resolve
    // differently from there.
    p.setProgram(fi.absoluteFilePath());
    p.setArguments(arguments);
    p.setWorkingDirectory(fi.absolutePath());
    if (!p.startDetached()) {
        if (error)
            *error = p.errorString();
        return false;
    }
    return true;
}

} // namespace Shell
