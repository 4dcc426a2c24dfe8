#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/Passwords.h"
#include "foundation/core/session/Product.h"
#include "platform/db/Migrations.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>

const QString TConnectionForm::MsgClientCannotConnect =
    QStringLiteral("امكان اتصال به پایگاه داده بر روی سرور وجود ندارد");
const QString TConnectionForm::MsgExistsButSettingsWrong =
    QStringLiteral("دیتابیس برنامه وجود دارد ولی تنظیمات اتصال درست نیست");
const QString TConnectionForm::MsgAttachFailed =
    QStringLiteral("امكان اتچ دیتابیس وجود ندارد دسترسی به پایگاه داده ممكن نیست");

std::function<QString()> TConnectionForm::FirstUserPasswordHook;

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
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DB"));
    db::Engine engine = db::Engine::SQLite;
    db::engineFromName(ini.value(QStringLiteral("Engine"), QStringLiteral("SQLite")).toString(), &engine);
    s.params.engine = engine;
    QString file = ini.value(QStringLiteral("DatabaseFile")).toString().trimmed();
    if (file.isEmpty())
        file = QDir(dataFolder).filePath(prjVars::DatabaseName + QStringLiteral(".db"));
    s.params.databaseFile = file;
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

void TConnectionForm::CreateDatabase(const db::ConnectionParams &params)
{
    // Ask before anything is made: cancelling leaves nothing behind.
    const QString password = FirstUserPasswordHook ? FirstUserPasswordHook() : QString();
    if (password.isEmpty())
        throw std::runtime_error("no password was given for the first user");
    const QString hash = Passwords::HashPassword(password);
    if (hash.isEmpty())
        throw std::runtime_error("the password could not be hashed");

    // Schema, seed and first user; a failure leaves no half-made database behind.
    const auto populate = [&] {
        db::Database d;
        d.open(params);
        db::Migrations::migrate(d);
        insertFirstUser(d, hash);
    };
    if (params.engine == db::Engine::SQLite) {
        const QFileInfo fi(params.databaseFile);
        if (fi.exists())
            throw std::runtime_error("the database file already exists");
        QDir().mkpath(fi.absolutePath());
        try {
            populate();
        } catch (...) {
            QFile::remove(params.databaseFile);
            QFile::remove(params.databaseFile + QStringLiteral("-wal"));
            QFile::remove(params.databaseFile + QStringLiteral("-shm"));
            throw;
        }
        return;
    }

    db::requireIdentifier(params.databaseName);
    {
        db::Database server;
        server.open(maintenanceParams(params));
        server.exec(QStringLiteral("CREATE DATABASE ") + params.databaseName +
                    QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
    }
    try {
        populate();
    } catch (...) {
        try {
            db::Database server;
            server.open(maintenanceParams(params));
            server.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + params.databaseName);
        } catch (...) {
        }
        throw;
    }
}

ConnectResult TConnectionForm::Connect(const DbSettings &settings, bool serverMode)
{
    const db::ConnectionParams &p = settings.params;
    SQLConn.close();

    auto refused = [&](ConnectOutcome outcome, const QString &message) {
        SQLConn.close();
        return ConnectResult{outcome, message};
    };

    // A missing SQLite file must not be created by merely opening it.
    const bool sqliteMissing = p.engine == db::Engine::SQLite && !QFileInfo::exists(p.databaseFile);
    if (!sqliteMissing) {
        try {
            SQLConn.open(p);
            db::Migrations::migrate(SQLConn);
            return {ConnectOutcome::Connected, {}};
        } catch (const std::exception &) {
            SQLConn.close();
            if (!serverMode)
                return refused(ConnectOutcome::ClientRefused, MsgClientCannotConnect);
        }
        if (p.engine == db::Engine::SQLite)
            return refused(ConnectOutcome::ExistsButWontOpen, MsgExistsButSettingsWrong);
    } else if (!serverMode) {
        return refused(ConnectOutcome::ClientRefused, MsgClientCannotConnect);
    }

    // Server workstation: create the database when it is missing (the "attach").
    try {
        if (p.engine == db::Engine::PostgreSQL && postgresDatabaseExists(p))
            return refused(ConnectOutcome::ExistsButWontOpen, MsgExistsButSettingsWrong);
        CreateDatabase(p);
        SQLConn.open(p);
        db::Migrations::migrate(SQLConn);
        return {ConnectOutcome::Created, {}};
    } catch (const std::exception &e) {
        return refused(ConnectOutcome::AttachFailed, MsgAttachFailed + QChar(13) + errorText(e));
    }
}
