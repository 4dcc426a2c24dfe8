#include "foundation/core/startup/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataFolder {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString choose()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    const QString env = qEnvironmentVariable("VELNORA_DATA_DIR");
    if (!env.isEmpty())
        return env;
    const QString program = programFolder();
    if (!program.isEmpty() && QFileInfo(program).isWritable())
        return program;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
} // namespace

QString path()
{
    const QString folder = QDir::cleanPath(QDir(choose()).absolutePath());
    QDir().mkpath(folder);
    return folder;
}

void setOverride(const QString &folder)
{
    overrideFolder() = folder;
}

QString settingsFile()
{
    return path() + QStringLiteral("/Setting.ini");
}

QString programFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

} // namespace DataFolder
