#include "foundation/core/startup/SettingsIni.h"

#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

namespace SettingsIni {

namespace {

QString &updateUrl()
{
    static QString url;
    return url;
}

struct Key
{
    const char *name; // "Section/Key"
    QString value;    // default written
    bool blankIsSet;  // an emptied value is the user's choice (no credential defaults)
};

bool missingOrEmpty(const QSettings &ini, const char *name)
{
    return ini.value(QLatin1String(name)).toString().trimmed().isEmpty();
}

void write(QSettings &ini, const Key &k)
{
    ini.setValue(QLatin1String(k.name), k.value);
}

// Writes every key of a group when the trigger keys say so; keys marked blankIsSet are
// written only when they are absent, so completing a group never erases a login.
void completeGroup(QSettings &ini, const QList<Key> &group, const QList<const char *> &triggers)
{
    bool rewrite = false;
    for (const char *t : triggers)
        rewrite = rewrite || missingOrEmpty(ini, t);
    if (!rewrite)
        return;
    for (const Key &k : group) {
        if (k.blankIsSet && ini.contains(QLatin1String(k.name)))
            continue;
        write(ini, k);
    }
}

void completeEach(QSettings &ini, const QList<Key> &keys)
{
    for (const Key &k : keys) {
        const bool absent = !ini.contains(QLatin1String(k.name));
        if (absent || (!k.blankIsSet && missingOrEmpty(ini, k.name)))
            write(ini, k);
    }
}

void check(QSettings &ini, const QString &path)
{
    ini.sync();
    if (ini.status() == QSettings::AccessError)
        throw std::runtime_error("cannot write " + QDir::toNativeSeparators(path).toStdString());
    if (ini.status() == QSettings::FormatError)
        throw std::runtime_error("cannot read " + QDir::toNativeSeparators(path).toStdString());
}

} // namespace

void createOrComplete(const QString &path, const IniEnvironment &env)
{
    const QString dbName = prjVars::DatabaseName;
    const QList<Key> dbFiles = {
        {"DB/DBName", dbName, false},
        {"DB/MDFName", dbName + QStringLiteral(".MDF"), false},
        {"DB/LDFName", dbName + QStringLiteral("_Log.LDF"), false},
        {"DB/DBFolder", env.dataFolder + QStringLiteral("/DB"), false},
    };
    const QList<Key> distance = {
        {"DB/DistanceName", env.computerName + QStringLiteral("\\DORVALIN"), false},
        {"DB/UserName", QString(), true},
        {"DB/Password", QString(), true},
    };
    const QList<Key> server = {
        {"Server/ServerIP", env.ipAddress, false},
        {"Server/ServerName", env.computerName, false},
    };
    const QList<Key> singles = {
        {"DB/Engine", QStringLiteral("SQLite"), false},
        {"DB/DatabaseFile", env.dataFolder + QLatin1Char('/') + dbName + QStringLiteral(".db"), false},
        {"DB/Host", QStringLiteral("127.0.0.1"), false},
        {"DB/Port", QStringLiteral("5432"), false},
        {"DB/User", QString(), true},
        {"Program/FilesPath", QStringLiteral("Files"), false},
        {"Program/PicPath", QStringLiteral("Files/Scan"), false},
        {"Program/NetworkPath", QStringLiteral("FALSE"), false},
        {"Program/DirectPath", QStringLiteral("FALSE"), false},
        {"Program/UpdateServiceUrl", QString(), true},
        {"Parsian/DBName", QString(), true},
        {"Parsian/Server", QStringLiteral("."), false},
        {"Parsian/LoginType", QStringLiteral("Win"), false},
        {"Parsian/UserName", QStringLiteral("reradaziradi"), false},
        {"Parsian/Password", QString(), true},
    };

    const bool existed = QFileInfo::exists(path);
    if (existed && !QFileInfo(path).isReadable())
        throw std::runtime_error("cannot read " + QDir::toNativeSeparators(path).toStdString());
    QSettings ini(path, QSettings::IniFormat);
    if (!existed) {
        for (const QList<Key> *group : {&dbFiles, &distance, &server, &singles})
            for (const Key &k : *group)
                write(ini, k);
    } else {
        completeGroup(ini, dbFiles, {"DB/DBName", "DB/MDFName", "DB/LDFName", "DB/DBFolder"});
        completeGroup(ini, distance, {"DB/DistanceName"});
        completeGroup(ini, server, {"Server/ServerIP", "Server/ServerName"});
        completeEach(ini, singles);
    }
    check(ini, path);
}

void readIntoSession(const QString &path)
{
    if (!QFileInfo(path).isReadable())
        throw std::runtime_error("cannot read " + QDir::toNativeSeparators(path).toStdString());
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error("cannot read " + QDir::toNativeSeparators(path).toStdString());
    auto text = [&ini](const char *key) { return ini.value(QLatin1String(key)).toString(); };
    ProgramSettings &p = programSettings();
    p.IniMDFName = text("DB/MDFName");
    p.IniLDFName = text("DB/LDFName");
    p.IniDBFolder = text("DB/DBFolder");
    p.IniDistanceName = text("DB/DistanceName");
    p.IniDBUserName = text("DB/UserName");
    p.IniDBPassword = TLib::Decode(text("DB/Password"));
    p.IniServerIP = text("Server/ServerIP");
    p.IniServerName = text("Server/ServerName");
    p.IniFilesPath = text("Program/FilesPath");
    p.IniPicPath = text("Program/PicPath");
    p.IniNetworkPath = readBool(text("Program/NetworkPath"), false);
    p.IniDirectPath = readBool(text("Program/DirectPath"), false);
    p.ProgramMode = programModeFor(p.IniServerName, p.ThisComputerName);
    updateUrl() = text("Program/UpdateServiceUrl").trimmed();
}

QString programModeFor(const QString &serverName, const QString &computerName)
{
    const bool same = !computerName.isEmpty() && serverName.trimmed().compare(computerName, Qt::CaseInsensitive) == 0;
    return same ? QStringLiteral("Server") : QStringLiteral("Client");
}

bool readBool(const QString &text, bool fallback)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? n != 0 : fallback;
}

void prepareFirstStartFolders(const QString &dataFolder)
{
    QDir dir(dataFolder);
    const auto move = [&dir](const QString &from, const QString &to) {
        if (dir.exists(from) && !dir.exists(to) && !dir.rename(from, to))
            throw std::runtime_error("cannot rename " + from.toStdString() + " to " + to.toStdString());
    };
    move(QStringLiteral("EmptyDB"), QStringLiteral("DB"));
    move(QStringLiteral("DefaultFiles"), QStringLiteral("Files"));
}

QString updateServiceUrl()
{
    return updateUrl();
}

} // namespace SettingsIni
