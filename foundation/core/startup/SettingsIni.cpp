/*
 * Creates, checks and completes the workstation's settings file and loads it into ProgramSettings
 * and four service addresses kept here. An existing file passes checkReadable() before a value in
 * it is changed or used, and a refused one raises a StartupError with its contents untouched.
 * createOrComplete() then fills in missing keys, and readIntoSession() takes the values over.
 * Until that last call the address getters return empty text, and the program mode also needs the
 * computer name to have been set beforehand.
 */
#include "foundation/core/startup/SettingsIni.h"

#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/startup/DataFolder.h"
#include "foundation/core/startup/StartupSequence.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <stdexcept>

namespace foundation {

namespace SettingsIni {

namespace {

// Function-local storage for an address, as are the three below: filled by readIntoSession() and
// handed out by the public getter.
QString &updateUrl()
{
    static QString url;
    return url;
}

QString &smsMelli()
{
    static QString url;
    return url;
}

QString &smsZarvenk()
{
    static QString url;
    return url;
}

QString &registerBase()
{
    static QString url;
    return url;
}

// One settings key with its default; blankIsSet decides whether an emptied value is filled in
// again or left empty.
struct Key
{
    const char *name; // "Section/Key"
    QString value;    // default written
    bool blankIsSet;  // an emptied value is the user's choice (no credential defaults)
};

// An absent key reads as empty text, so absent, empty and all-space values are treated alike.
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
    // One missing trigger resets the whole group, values already set included: with "DB/MDFName"
    // empty, "DB/DBName" and "DB/DBFolder" return to their defaults too.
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

// Works key by key, unlike completeGroup(): a value that is set stays, whatever the other keys
// lack. A key marked blankIsSet is written only when absent, the others also when blank.
void completeEach(QSettings &ini, const QList<Key> &keys)
{
    for (const Key &k : keys) {
        const bool absent = !ini.contains(QLatin1String(k.name));
        if (absent || (!k.blankIsSet && missingOrEmpty(ini, k.name)))
            write(ini, k);
    }
}

// An absolute database path written by an earlier version into its own data folder is kept
// relative from now on; a database elsewhere stays where it is.
void relativeDatabaseFile(QSettings &ini, const QString &dataFolder)
{
    const QString key = QStringLiteral("DB/DatabaseFile");
    const QString file = QDir::cleanPath(ini.value(key).toString().trimmed());
    // An empty value is not an absolute path, so it leaves here together with the paths that are
    // already relative.
    if (dataFolder.isEmpty() || !QDir::isAbsolutePath(file))
        return;
    // With data folder /data, /data/Velnora.db becomes "Velnora.db", while /srv/x.db gives
    // "../srv/x.db" and is left alone. On Windows a file on another drive comes back still
    // absolute, which the second test catches.
    const QString relative = QDir(dataFolder).relativeFilePath(file);
    if (!relative.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(relative))
        ini.setValue(key, relative);
}

void check(QSettings &ini, const QString &path)
{
    // QSettings holds its changes in memory; sync() writes them out now, so status() can report a
    // failure while the caller can still act on it.
    ini.sync();
    if (ini.status() == QSettings::AccessError)
        throw std::runtime_error("cannot write " + QDir::toNativeSeparators(path).toStdString());
    if (ini.status() == QSettings::FormatError)
        throw std::runtime_error("cannot read " + QDir::toNativeSeparators(path).toStdString());
}

// Does not return, so callers go on only with an accepted file. The message says that nothing was
// changed, so call it before the first write.
[[noreturn]] void refuse(const QString &path, const QString &why)
{
    throw StartupError(QStringLiteral("فایل تنظیمات خوانده نشد و چیزی در آن تغییر نکرد:\n") +
                       QDir::toNativeSeparators(path) + QLatin1Char('\n') + why);
}

// Why the bytes are no settings file this program can take; empty when they are. Values are
// never quoted back: one of them is the database password.
QString whyUnreadable(const QByteArray &bytes)
{
    // UTF-16 shows by its byte order mark or, without one, by its zero bytes: Latin text in it is
    // half zeros, well over a quarter. This comes before the plain NUL test so that the message
    // names the encoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.count('\0') > bytes.size() / 4)
        return QStringLiteral("متن UTF-16 است؛ این فایل باید UTF-8 باشد");
    if (bytes.contains('\0'))
        return QStringLiteral("نویسه NUL دارد");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // Speaks of the conversion just made, so it has to follow the line that builds the text.
    if (utf8.hasError())
        return QStringLiteral("متن UTF-8 نیست");
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool continued = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return of Windows line ends, which the control
        // character test below would otherwise refuse.
        const QString line = lines.at(i).trimmed();
        const QString where = QStringLiteral("سطر %1: ").arg(i + 1);
        for (const QChar c : line) {
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                return where + QStringLiteral("نویسه کنترلی دارد");
        }
        // A line ending in a backslash goes on in the next one, which then need not look like
        // "key=value". The flag is renewed before the skips below, so a continuation can itself be
        // continued.
        const bool wasContinued = continued;
        continued = line.endsWith(QLatin1Char('\\'));
        if (wasContinued || line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                return where + QStringLiteral("عنوان بخش بسته نشده است");
            continue;
        }
        // Position 0 is refused as well: "=value" has no key.
        if (line.indexOf(QLatin1Char('=')) <= 0)
            return where + QStringLiteral("نه عنوان بخش است و نه «کلید=مقدار»");
    }
    return {};
}

} // namespace

void checkReadable(const QString &path)
{
    QFile f(path);
    // isFile() is asked first so that a missing path or a folder is refused too.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        refuse(path, QStringLiteral("فایل باز نمی شود: ") + f.errorString());
    const QString why = whyUnreadable(f.readAll());
    if (!why.isEmpty())
        refuse(path, why);
    // The line test above covers only the outer form; QSettings parses the file as well and has
    // the last word on its structure.
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        refuse(path, QStringLiteral("ساختار فایل درست نیست"));
    // An absent or empty engine passes, since createOrComplete() fills it in with SQLite
    // afterwards; only a name that engineFromName() does not know is refused.
    const QString engine = ini.value(QStringLiteral("DB/Engine")).toString().trimmed();
    db::Engine known;
    if (!engine.isEmpty() && !db::engineFromName(engine, &known))
        refuse(path, unknownEngineText(engine));
}

QString unknownEngineText(const QString &engine)
{
    return QStringLiteral("مقدار Engine در بخش [DB] شناخته نیست: «%1» (SQLite یا PostgreSQL)").arg(engine);
}

void createOrComplete(const QString &path, const IniEnvironment &env, QStringList *warnings)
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
        // Relative to the data folder: a copy of the folder opens its own database, not this one.
        {"DB/DatabaseFile", dbName + QStringLiteral(".db"), false},
        {"DB/Host", QStringLiteral("127.0.0.1"), false},
        {"DB/Port", QStringLiteral("5432"), false},
        {"DB/User", QString(), true},
        {"Program/FilesPath", QStringLiteral("Files"), false},
        {"Program/PicPath", QStringLiteral("Files/Scan"), false},
        {"Program/NetworkPath", QStringLiteral("FALSE"), false},
        {"Program/DirectPath", QStringLiteral("FALSE"), false},
        {"Program/UpdateServiceUrl", QString(), true},
        {"Program/SmsMelliUrl", QString(), true},
        {"Program/SmsZarvenkUrl", QString(), true},
        {"Program/RegisterUrl", QString(), true},
        {"Parsian/DBName", QString(), true},
        {"Parsian/Server", QStringLiteral("."), false},
        {"Parsian/LoginType", QStringLiteral("Win"), false},
        {"Parsian/UserName", QStringLiteral("reradaziradi"), false},
        {"Parsian/Password", QString(), true},
    };

    // Nothing is written to a file that was not understood first.
    const bool existed = QFileInfo::exists(path);
    // The order matters: the check comes before any change, so a refused file keeps its contents
    // and permissions, and readableByOthers() is asked before the permissions are narrowed, or the
    // warning would come too late.
    if (existed) {
        checkReadable(path);
        if (DataFolder::readableByOthers(path) && warnings)
            *warnings << QStringLiteral("فایل تنظیمات را کاربران دیگر این کامپیوتر هم می توانستند بخوانند و رمز "
                                        "پایگاه داده در آن است؛ اکنون فقط صاحب آن می تواند:\n") +
                             QDir::toNativeSeparators(path);
        // Kept by the rewrite below (it replaces the file with one of the same permissions).
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    QSettings ini(path, QSettings::IniFormat);
    // A new file gets every default, blank logins included; an existing one is only completed.
    if (!existed) {
        for (const QList<Key> *group : {&dbFiles, &distance, &server, &singles})
            for (const Key &k : *group)
                write(ini, k);
    } else {
        completeGroup(ini, dbFiles, {"DB/DBName", "DB/MDFName", "DB/LDFName", "DB/DBFolder"});
        completeGroup(ini, distance, {"DB/DistanceName"});
        completeGroup(ini, server, {"Server/ServerIP", "Server/ServerName"});
        completeEach(ini, singles);
        // Runs after completeEach(), so "DB/DatabaseFile" has a value by now; a default just
        // written is already relative and stays as it is.
        relativeDatabaseFile(ini, env.dataFolder);
    }
    check(ini, path);
    // Needed for a new file, which did not pass through the branch above. It comes after check()
    // because the file is on disk only once the settings have been synced.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void readIntoSession(const QString &path)
{
    // A refused file throws here, before the first session value is changed.
    checkReadable(path);
    QSettings ini(path, QSettings::IniFormat);
    auto text = [&ini](const char *key) { return ini.value(QLatin1String(key)).toString(); };
    ProgramSettings &p = programSettings();
    p.IniMDFName = text("DB/MDFName");
    p.IniLDFName = text("DB/LDFName");
    p.IniDBFolder = text("DB/DBFolder");
    p.IniDistanceName = text("DB/DistanceName");
    p.IniDBUserName = text("DB/UserName");
    // The key holds the encoded form, so whatever writes it must encode the password to match
    // TLib::Decode().
    p.IniDBPassword = TLib::Decode(text("DB/Password"));
    p.IniServerIP = text("Server/ServerIP");
    p.IniServerName = text("Server/ServerName");
    p.IniFilesPath = text("Program/FilesPath");
    p.IniPicPath = text("Program/PicPath");
    p.IniNetworkPath = readBool(text("Program/NetworkPath"), false);
    p.IniDirectPath = readBool(text("Program/DirectPath"), false);
    // ThisComputerName does not come from the file and must be set before this call; while it is
    // empty the mode is "Client".
    p.ProgramMode = programModeFor(p.IniServerName, p.ThisComputerName);
    updateUrl() = text("Program/UpdateServiceUrl").trimmed();
    smsMelli() = text("Program/SmsMelliUrl").trimmed();
    smsZarvenk() = text("Program/SmsZarvenkUrl").trimmed();
    registerBase() = text("Program/RegisterUrl").trimmed();
}

QString programModeFor(const QString &serverName, const QString &computerName)
{
    // An empty computer name matches nothing, so two empty names do not make a server. Otherwise
    // "office-1 " in the file matches the computer OFFICE-1.
    const bool same = !computerName.isEmpty() && serverName.trimmed().compare(computerName, Qt::CaseInsensitive) == 0;
    return same ? QStringLiteral("Server") : QStringLiteral("Client");
}

bool readBool(const QString &text, bool fallback)
{
    // The words are tried first, in any letter case, then whole numbers: "0" is false and "-1"
    // true. Empty text or a word such as "yes" gives the fallback.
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
    // Renames only when the source is there and the target is not, so later starts do nothing and
    // an existing DB or Files folder is not replaced. When the second rename throws, the first one
    // stays done.
    const auto move = [&dir](const QString &from, const QString &to) {
        if (dir.exists(from) && !dir.exists(to) && !dir.rename(from, to))
            throw std::runtime_error("cannot rename " + from.toStdString() + " to " + to.toStdString());
    };
    move(QStringLiteral("EmptyDB"), QStringLiteral("DB"));
    move(QStringLiteral("DefaultFiles"), QStringLiteral("Files"));
}

// The text in what opens the sentence, and key is the bare name, such as "RegisterUrl", because
// the section is added here.
QString emptyKeyText(const QString &what, const QString &key)
{
    return what + QStringLiteral("؛ کلید ") + key +
           QStringLiteral(" در بخش [Program] فایل Setting.ini (در پوشه داده های برنامه) خالی است.");
}

// Empty before readIntoSession() has run and also when the key is blank; emptyKeyText() words the
// message for a blank key.
QString updateServiceUrl()
{
    return updateUrl();
}

QString smsMelliUrl()
{
    return smsMelli();
}

QString smsZarvenkUrl()
{
    return smsZarvenk();
}

// Like the getters above, gives the value of the last readIntoSession(); a later edit of the file
// shows only after it is read again.
QString registerUrl()
{
    return registerBase();
}

} // namespace SettingsIni

} // namespace foundation
