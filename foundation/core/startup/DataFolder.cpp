/*
 * Picks the data folder afresh at each call, the first match winning: override, environment
 * variable, writable program folder, user's data folder. settingsFile() builds on path(), so
 * merely asking for the file's name can create the folder.
 */
#include "foundation/core/startup/DataFolder.h"
#include "foundation/text/FoundationNamespace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace foundation {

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
    // Empty while there is no application object; the choice then falls through to the user's data
    // folder.
    const QString program = programFolder();
    if (!program.isEmpty() && QFileInfo(program).isWritable())
        return program;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
} // namespace

QString path()
{
    const QString folder = QDir::cleanPath(QDir(choose()).absolutePath());
    // Made for the owner alone: it holds the database, its password and the scans.
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Returned even when mkpath() failed, so a path from here does not prove that the folder
    // exists.
    return folder;
}

bool readableByOthers(const QString &path)
{
    // Either bit is enough to answer true.
    return QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther);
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

} // namespace foundation
