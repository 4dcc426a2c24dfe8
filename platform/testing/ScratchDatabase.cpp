/*
 * Gives each test a database of its own, on SQLite or on a PostgreSQL server named by the
 * VELNORA_TEST_PG variable. A SQLite scratch database is a file in a temporary folder; a
 * PostgreSQL one is created under a unique name and dropped by the destructor. Create and drop
 * statements go through PostgresAdmin, which keeps one connection per thread to the server's
 * maintenance database. Test data functions use the engine helpers to run a test once for each
 * engine at hand.
 */
#include "platform/testing/ScratchDatabase.h"
#include "platform/testing/PostgresAdmin.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QTest>
#include <mutex>

bool TestEngines::postgresAvailable()
{
    // A variable that is set but empty counts as no server.
    return !qEnvironmentVariableIsEmpty("VELNORA_TEST_PG");
}

bool TestEngines::isPostgres(const QString &engine)
{
    return engine.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

QStringList TestEngines::availableEngines()
{
    QStringList out{QStringLiteral("SQLite")};
    if (postgresAvailable())
        out << QStringLiteral("PostgreSQL");
    return out;
}

db::ConnectionParams TestEngines::postgresServer()
{
    db::ConnectionParams p;
    p.engine = db::Engine::PostgreSQL;
    p.user = QStringLiteral("postgres");
    // Reads pairs such as "host=localhost;port=5433" in any order, with keys in either case. Only
    // the first "=" splits a pair, so a value may contain more of them, but not a ";". Unknown
    // keys are passed over.
    const QStringList parts = qEnvironmentVariable("VELNORA_TEST_PG").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = part.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("host"))
            p.host = value;
        else if (key == QLatin1String("port"))
            p.port = value.toInt();
        else if (key == QLatin1String("user"))
            p.user = value;
        else if (key == QLatin1String("password"))
            p.password = value;
    }
    return p;
}

db::ConnectionParams TestEngines::postgresAdmin()
{
    db::ConnectionParams p = postgresServer();
    p.databaseName = QStringLiteral("postgres");
    return p;
}

QSqlDatabase TestEngines::addPostgresConnection(const QString &connection, const QString &database)
{
    const db::ConnectionParams server = postgresServer();
    // The connection is registered under the given name and returned unopened; opening it is up to
    // the caller.
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    d.setHostName(server.host);
    d.setPort(server.port);
    d.setUserName(server.user);
    d.setPassword(server.password);
    d.setDatabaseName(database);
    return d;
}

namespace {

thread_local std::unique_ptr<db::Database> tAdmin;

} // namespace

db::Database &PostgresAdmin::connection()
{
    if (!tAdmin) {
        auto admin = std::make_unique<db::Database>();
        // Opened before it is stored: if open() throws, tAdmin stays null and the next call tries
        // again.
        admin->open(TestEngines::postgresAdmin());
        tAdmin = std::move(admin);
        // Closed while the application still stands (the driver is a plugin); a worker thread's
        // goes with its thread.
        static std::once_flag closeRegistered;
        // Registered once for the whole process; at shutdown it closes the connection of the
        // thread that destroys the application.
        std::call_once(closeRegistered, [] { qAddPostRoutine(PostgresAdmin::close); });
    }
    return *tAdmin;
}

void PostgresAdmin::exec(const QString &sql)
{
    if (!QCoreApplication::instance()) {
        // Nothing would close a kept connection in time.
        db::Database admin;
        admin.open(TestEngines::postgresAdmin());
        admin.exec(sql);
        return;
    }
    try {
        connection().exec(sql);
    } catch (const db::DbError &e) {
        // The server's refusals carry a SQLSTATE; a connection it ended has none, or class 08/57.
        const QString code = e.nativeCode();
        // A duplicate database (42P04) is a real refusal and is thrown on, while a shutdown by the
        // administrator (57P01) leads to the second try below. If that fails too, its error
        // reaches the caller.
        if (!code.isEmpty() && !code.startsWith(QLatin1String("08")) && !code.startsWith(QLatin1String("57")))
            throw;
        connection().exec(sql);
    }
}

void PostgresAdmin::close()
{
    tAdmin.reset();
}

void TestEngines::dropPostgres(const QString &name)
{
    // A database name cannot be a bound value and is joined into the statement as text, so it is
    // checked first.
    db::requireIdentifier(name);
    // FORCE ends sessions still connected to the database, which would otherwise block the drop; a
    // name that does not exist is no error.
    PostgresAdmin::exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
}

QString TestEngines::uniqueName(const QString &prefix)
{
    static QAtomicInteger<int> counter;
    // Gives names like velnora_scratch_4711_1_52344: the process id keeps parallel test programs
    // apart, the counter the names within one, and the random part helps when a process id comes
    // round again.
    return QStringLiteral("%1_%2_%3_%4")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1) + 1)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

void TestEngines::addEngineColumn()
{
    QTest::addColumn<QString>("engine");
}

void TestEngines::addEngineRows(const QString &prefix)
{
    // The prefix goes into the row's name only; the "engine" column gets the plain engine name.
    // addEngineColumn() has to come first.
    for (const QString &e : availableEngines())
        QTest::newRow(qPrintable(prefix.isEmpty() ? e : prefix + QLatin1Char(' ') + e)) << e;
}

// Does not let standard exceptions out: the message is kept in m_error, and m_valid turns true
// only after the database has been opened.
ScratchDatabase::ScratchDatabase(const QString &engine)
{
    try {
        if (isPostgres(engine)) {
            if (!postgresAvailable())
                throw std::runtime_error("VELNORA_TEST_PG is not set");
            m_params = postgresServer();
            m_params.databaseName = uniqueName(QStringLiteral("velnora_scratch"));
            PostgresAdmin::exec(QStringLiteral("CREATE DATABASE ") + m_params.databaseName);
        } else {
            m_dir = std::make_unique<QTemporaryDir>();
            m_params.databaseFile = m_dir->filePath(QStringLiteral("scratch.db"));
        }
        m_db.open(m_params);
        m_valid = true;
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
        qWarning("ScratchDatabase: %s", e.what());
    }
}

ScratchDatabase::~ScratchDatabase()
{
    // Closed first, so that this object's own connection is gone before the database is dropped.
    m_db.close();
    if (m_valid && m_params.engine == db::Engine::PostgreSQL) {
        // An exception must not leave a destructor, so a failed drop only gives a warning.
        try {
            dropPostgres(m_params.databaseName);
        } catch (const std::exception &e) {
            qWarning("ScratchDatabase: cannot drop %s: %s", qPrintable(m_params.databaseName), e.what());
        }
    }
}

std::unique_ptr<db::Database> ScratchDatabase::openAnother() const
{
    // A second, independent connection to the same database, owned by the caller; unlike in the
    // constructor, a failure to open is thrown.
    auto other = std::make_unique<db::Database>();
    other->open(m_params);
    return other;
}
