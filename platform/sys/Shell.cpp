#include "platform/sys/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace Shell {

bool open(const QString &pathOrUrl)
{
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl::fromUserInput(pathOrUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool startProgram(const QString &program, const QStringList &arguments, QString *error)
{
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
