#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/DatabaseFile.h"
#include "foundation/core/data/Passwords.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/startup/SettingsIni.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Migrations.h"
#include "platform/db/TextOrder.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>

namespace foundation {

const QString TConnectionForm::MsgClientCannotConnect =
    QStringLiteral("امكان اتصال به پایگاه داده بر روی سرور وجود ندارد");
const QString TConnectionForm::MsgExistsButSettingsWrong =
    QStringLiteral("دیتابیس برنامه وجود دارد ولی تنظیمات اتصال درست نیست");
const QString TConnectionForm::MsgAttachFailed =
    QStringLiteral("امكان اتچ دیتابیس وجود ندارد دسترسی به پایگاه داده ممكن نیست");
const QString TConnectionForm::MsgNoUser =
    QStringLiteral("پایگاه داده هیچ کاربری ندارد و تا کاربر اول ساخته نشود کسی نمی تواند وارد شود:");

std::function<QString()> TConnectionForm::FirstUserPasswordHook;
std::function<void(const QString &)> TConnectionForm::CreationStepHook;

namespace {

TConnectionForm *g_connectionForm = nullptr;

void closeAtApplicationEnd()
{
    if (g_connectionForm)
        g_connectionForm->SQLConn.close();
}

// Qt SQL and its driver plugins may be gone by the time static objects are destroyed, so the
// connection is closed from the application's destructor, the last moment they surely exist.
// Each application instance gets the routine once (Qt runs and forgets them when it ends).
void closeWithApplication()
{
    static QPointer<QCoreApplication> watched;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && watched != app) {
        watched = app;
        qAddPostRoutine(closeAtApplicationEnd);
    }
}

} // namespace

TConnectionForm &ConnectionForm()
{
    // Never destroyed: a destructor running after Qt SQL has gone would crash the exit. Without
    // an application, Qt closes its remaining connections itself at exit.
    if (!g_connectionForm)
        g_connectionForm = new TConnectionForm;
    closeWithApplication();
    return *g_connectionForm;
}

db::Database &SQLConn()
{
    return ConnectionForm().SQLConn;
}

DbSettings DbSettings::fromIni(const QString &iniPath, const QString &dataFolder, const QString &decodedPassword)
{
    DbSettings s;
    // An unknown engine is refused by name here, never taken for SQLite.
    SettingsIni::checkReadable(iniPath);
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DB"));
    const QString engineText = ini.value(QStringLiteral("Engine")).toString().trimmed();
    db::Engine engine = db::Engine::SQLite;
    if (!engineText.isEmpty())
        db::engineFromName(engineText, &engine);
    s.params.engine = engine;
    QString file = ini.value(QStringLiteral("DatabaseFile")).toString().trimmed();
    if (file.isEmpty())
        file = prjVars::DatabaseName + QStringLiteral(".db");
    // A relative path is the data folder's own database; an absolute one is kept as written.
    s.params.databaseFile = QDir(dataFolder).filePath(file);
    QString host = ini.value(QStringLiteral("Host")).toString().trimmed();
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    s.params.host = host;
    bool ok = false;
    const int port = ini.value(QStringLiteral("Port")).toString().toInt(&ok);
    s.params.port = ok && port > 0 ? port : 5432;
    QString user = ini.value(QStringLiteral("User")).toString().trimmed();
    s.params.user = user.isEmpty() ? QStringLiteral("postgres") : user;
    s.params.password = decodedPassword;
    QString name = ini.value(QStringLiteral("DatabaseName")).toString().trimmed();
    // PostgreSQL folds unquoted names to lower case; the database is always addressed so.
    s.params.databaseName = (name.isEmpty() ? prjVars::DatabaseName : name).toLower();
    ini.endGroup();
    return s;
}

namespace {

QString errorText(const std::exception &e)
{
    return QString::fromStdString(e.what());
}

void insertFirstUser(db::Database &d, const QString &hash)
{
    d.exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Password, GroupUserId, Name, Family) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {FirstUser::UserId, FirstUser::UserName, hash, FirstUser::GroupUserId, QStringLiteral("مدیر"),
            QStringLiteral("سیستم")});
}

db::ConnectionParams maintenanceParams(const db::ConnectionParams &p)
{
    db::ConnectionParams m = p;
    m.databaseName = QStringLiteral("postgres");
    return m;
}

bool postgresDatabaseExists(const db::ConnectionParams &p)
{
    db::Database server;
    server.open(maintenanceParams(p));
    return server.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {p.databaseName})
               .toInt() > 0;
}

} // namespace

namespace {

void step(const QString &name)
{
    if (TConnectionForm::CreationStepHook)
        TConnectionForm::CreationStepHook(name);
}

// Schema, seed and first user into the database `params` names, each migration its own step.
void populate(const db::ConnectionParams &params, const QString &hash)
{
    db::Database d;
    d.open(params);
    db::Migrations::migrate(d, [](const db::Migration &m) { step(QString::number(m.version)); });
    insertFirstUser(d, hash);
    step(QStringLiteral("first user"));
    d.close();
}

void removeSqliteFiles(const QString &file)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

// A creation is made under this name and renamed into place only when it is complete, so a
// start killed half-way leaves nothing under the real name.
QString creatingSuffix()
{
    return QStringLiteral("_creating_%1").arg(QCoreApplication::applicationPid());
}

void createSqlite(const db::ConnectionParams &params, const QString &hash)
{
    const QFileInfo fi(params.databaseFile);
    if (fi.exists())
        throw std::runtime_error("the database file already exists");
    QDir folder = fi.absoluteDir();
    folder.mkpath(QStringLiteral("."));
    // Left by an earlier creation that was killed: never opened, removed now.
    const QString prefix = fi.fileName() + QStringLiteral("_creating_");
    for (const QString &old : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files))
        QFile::remove(folder.filePath(old));
    db::ConnectionParams temp = params;
    temp.databaseFile = fi.absoluteFilePath() + creatingSuffix();
    removeSqliteFiles(temp.databaseFile);
    try {
        populate(temp, hash);
        step(QStringLiteral("rename"));
        // Closing the last connection folded the write-ahead log into the file.
        if (QFileInfo::exists(temp.databaseFile + QStringLiteral("-wal")))
            throw std::runtime_error("the new database was not closed cleanly");
        if (!QFile::rename(temp.databaseFile, params.databaseFile))
            throw std::runtime_error("the new database could not be moved into place");
    } catch (...) {
        removeSqliteFiles(temp.databaseFile);
        throw;
    }
}

void dropQuietly(db::Database &server, const QString &name)
{
    try {
        server.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    } catch (const std::exception &) {
        // In use by another creation under way, or gone already.
    }
}

void createPostgres(const db::ConnectionParams &params, const QString &hash)
{
    db::requireIdentifier(params.databaseName);
    db::ConnectionParams temp = params;
    temp.databaseName = params.databaseName + creatingSuffix();
    db::requireIdentifier(temp.databaseName);
    {
        db::Database server;
        server.open(maintenanceParams(params));
        QSqlQuery left = server.exec(
            QStringLiteral("SELECT datname FROM pg_database WHERE left(datname, ?) = ?"),
            {int(params.databaseName.size()) + 10, QString(params.databaseName + QStringLiteral("_creating_"))});
        QStringList stale;
        while (left.next())
            stale << left.value(0).toString();
        for (const QString &name : stale)
            if (db::isIdentifier(name))
                dropQuietly(server, name);
        server.exec(QStringLiteral("CREATE DATABASE ") + temp.databaseName +
                    QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
    }
    try {
        populate(temp, hash);
        step(QStringLiteral("rename"));
        db::Database server;
        server.open(maintenanceParams(params));
        server.exec(QStringLiteral("ALTER DATABASE ") + temp.databaseName + QStringLiteral(" RENAME TO ") +
                    params.databaseName);
    } catch (...) {
        try {
            db::Database server;
            server.open(maintenanceParams(params));
            dropQuietly(server, temp.databaseName);
        } catch (...) {
        }
        throw;
    }
}

QString hashOfFirstPassword()
{
    const QString password =
        TConnectionForm::FirstUserPasswordHook ? TConnectionForm::FirstUserPasswordHook() : QString();
    if (password.isEmpty())
        return {};
    const QString hash = Passwords::hashPassword(password);
    if (hash.isEmpty())
        throw std::runtime_error("the password could not be hashed");
    return hash;
}

QString whereIs(const db::ConnectionParams &p)
{
    if (p.engine == db::Engine::SQLite)
        return QDir::toNativeSeparators(p.databaseFile);
    return QStringLiteral("%1:%2/%3").arg(p.host).arg(p.port).arg(p.databaseName);
}

} // namespace

void TConnectionForm::createDatabase(const db::ConnectionParams &params)
{
    // Ask before anything is made: cancelling leaves nothing behind.
    const QString hash = hashOfFirstPassword();
    if (hash.isEmpty())
        throw std::runtime_error("no password was given for the first user");
    if (params.engine == db::Engine::SQLite)
        createSqlite(params, hash);
    else
        createPostgres(params, hash);
}

bool TConnectionForm::ensureFirstUser()
{
    if (SQLConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toLongLong() > 0)
        return true;
    // Left without a user (by an older program killed while creating it): nobody could log in.
    const QString hash = hashOfFirstPassword();
    if (hash.isEmpty())
        return false;
    db::Transaction tx(SQLConn);
    if (SQLConn.scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toLongLong() == 0)
        insertFirstUser(SQLConn, hash);
    tx.commit();
    return true;
}

ConnectResult TConnectionForm::Connect(const DbSettings &settings, bool serverMode)
{
    const db::ConnectionParams &p = settings.params;
    SQLConn.close();

    auto refused = [&](ConnectOutcome outcome, const QString &message) {
        SQLConn.close();
        return ConnectResult{outcome, message};
    };
    auto ready = [&](ConnectOutcome outcome) {
        if (!ensureFirstUser())
            return refused(ConnectOutcome::NoUser, MsgNoUser + QLatin1Char('\n') + whereIs(p));
        return ConnectResult{outcome, {}};
    };

    const bool sqlite = p.engine == db::Engine::SQLite;
    // A missing SQLite file must not be created by merely opening it; an existing one is
    // looked at before anything may write to it.
    const bool sqliteMissing = sqlite && !QFileInfo::exists(p.databaseFile);
    if (sqlite && !sqliteMissing) {
        const bool pagesNow = QFileInfo(p.databaseFile).size() <= DatabaseFile::quickCheckAtStartLimit();
        const QString wrong = DatabaseFile::problem(p.databaseFile, pagesNow);
        if (!wrong.isEmpty())
            return refused(ConnectOutcome::DamagedFile, DatabaseFile::message(p.databaseFile, wrong));
    }
    if (!sqliteMissing) {
        try {
            SQLConn.open(p);
            db::Migrations::migrate(SQLConn);
            return ready(ConnectOutcome::Connected);
        } catch (const std::exception &e) {
            SQLConn.close();
            // A server that cannot order Persian text is refused, saying what it lacks.
            if (const auto *d = dynamic_cast<const db::DbError *>(&e);
                d && d->nativeCode() == QLatin1String(db::kNoTextOrderCode))
                return refused(ConnectOutcome::ClientRefused, d->text());
            // The file passed its checks: say what the engine said about it.
            if (sqlite)
                return refused(ConnectOutcome::DamagedFile, DatabaseFile::message(p.databaseFile, errorText(e)));
            if (!serverMode)
                return refused(ConnectOutcome::ClientRefused, MsgClientCannotConnect);
        }
    } else if (!serverMode) {
        return refused(ConnectOutcome::ClientRefused, MsgClientCannotConnect);
    }

    // Server workstation: create the database when it is missing (the "attach").
    try {
        if (p.engine == db::Engine::PostgreSQL && postgresDatabaseExists(p))
            return refused(ConnectOutcome::ExistsButWontOpen, MsgExistsButSettingsWrong);
        createDatabase(p);
        SQLConn.open(p);
        db::Migrations::migrate(SQLConn);
        return ready(ConnectOutcome::Created);
    } catch (const std::exception &e) {
        return refused(ConnectOutcome::AttachFailed, MsgAttachFailed + QChar(13) + errorText(e));
    }
}

} // namespace foundation
