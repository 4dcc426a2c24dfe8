/*
 * Chooses the editor's folder and derives both file paths from whatever folder is passed in, so a
 * caller can work in a temporary one.
 */
#include "scripteditor/data/ProgramFiles.h"
#include "scripteditor/data/FoundationNamespaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace rostavel {

namespace ProgramFiles {

QString folder()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty() || !QFileInfo(dir).isWritable())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An absolute path keeps later file access independent of the working directory.
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    QDir().mkpath(dir);
    return dir;
}

QString databaseFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("DB.sqlite"));
}

QString engineFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("sqlite3.dll"));
}

void writeEngineFile(const QString &folder)
{
    QFile file(engineFile(folder));
    // A file already there is left untouched, since WriteOnly would truncate it; opening a missing
    // one creates it empty.
    if (!file.exists())
        (void)file.open(QIODevice::WriteOnly);
}

void removeEngineFile(const QString &folder)
{
    QFile::remove(engineFile(folder));
}

} // namespace ProgramFiles

} // namespace rostavel
