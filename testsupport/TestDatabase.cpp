/*
 * Gives each test its own database by copying a migrated template instead of running the
 * migrations again. On the first request for an engine the process looks for the template in the
 * suite folder, else makes one itself, and it remembers the result for later copies. SQLite
 * templates are copied as files, PostgreSQL ones by the server. SuiteTemplates::make fills the
 * suite folder and SuiteTemplates::drop clears it, including the server database that the folder
 * names.
 */
#include "testsupport/TestDatabase.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/Passwords.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "platform/testing/PostgresAdmin.h"
#include "testsupport/SuiteTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QThread>
#include <functional>

using namespace foundation;

namespace {

const QString kTestPassword = QStringLiteral("test-password");

// The password hook is static and so shared by the whole process. It is replaced only while
// createDatabase runs and put back on both the normal and the throwing path, so later callers find
// the hook they had set.
void createWithTestPassword(const db::ConnectionParams &params)
{
    auto saved = TConnectionForm::FirstUserPasswordHook;
    TConnectionForm::FirstUserPasswordHook = [] { return kTestPassword; };
    try {
        TConnectionForm::createDatabase(params);
    } catch (...) {
        TConnectionForm::FirstUserPasswordHook = saved;
        throw;
    }
    TConnectionForm::FirstUserPasswordHook = saved;
}

// The migrated databases of this process, made on first use and copied by every TestDatabase;
// or the suite run's, when the folder's fixture made them.
struct Templates
{
    QTemporaryDir dir;
    QString sqliteFile;
    QString postgresName;
    // True only when this process created the PostgreSQL template. It keeps dropPostgresTemplate
    // from dropping the suite run's template, which other test processes may still copy.
    bool ownsPostgres = false;
};

Templates &templates()
{
    static Templates t;
    return t;
}

const QString kSqliteTemplateFile = QStringLiteral("template.db");
// A small text file holding the name of a server database, unlike the SQLite template, which is
// the database itself.
const QString kPostgresTemplateFile = QStringLiteral("postgres-template");

// The folder of the suite run's templates, or empty when CTest named none.
QString suiteDir()
{
    return qEnvironmentVariable("VELNORA_TEST_TEMPLATES");
}

// The suite run's PostgreSQL template when it is on the server VELNORA_TEST_PG names now (a
// test may point that at a server of its own), else empty. The file holds its name and server.
QString suitePostgresName(const QString &dir)
{
    QFile f(QDir(dir).filePath(kPostgresTemplateFile));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The server strings are compared as plain text, so the same server written with its fields in
    // another order counts as a different one.
    if (lines.size() < 2 || lines.at(1) != qEnvironmentVariable("VELNORA_TEST_PG"))
        return {};
    return lines.at(0).trimmed();
}

void dropPostgresTemplate()
{
    const QString name = templates().postgresName;
    if (name.isEmpty() || !templates().ownsPostgres)
        return;
    // Cleared before the drop, so a second call returns at the check above. Errors are only
    // logged, because this runs while the process is ending.
    templates().postgresName.clear();
    try {
        TestEngines::dropPostgres(name);
    } catch (const std::exception &e) {
        qWarning("TestDatabase: cannot drop %s: %s", qPrintable(name), e.what());
    }
    // The post routine that closes the kept connection may already have run.
    if (QCoreApplication::instance())
        PostgresAdmin::close();
}

QString sqliteTemplate()
{
    Templates &t = templates();
    if (t.sqliteFile.isEmpty()) {
        const QString shared = suiteDir().isEmpty() ? QString() : QDir(suiteDir()).filePath(kSqliteTemplateFile);
        if (!shared.isEmpty() && QFile::exists(shared)) {
            t.sqliteFile = shared;
        } else {
            db::ConnectionParams p;
            p.databaseFile = t.dir.filePath(kSqliteTemplateFile);
            createWithTestPassword(p);
            // Stored only after the creation succeeded, so a failed one is not remembered as the
            // template.
            t.sqliteFile = p.databaseFile;
        }
    }
    return t.sqliteFile;
}

QString postgresTemplate()
{
    // This call constructs the static Templates before the exit handler below is registered. Exit
    // handlers and static destructors run in reverse order, so the handler still finds the object
    // alive.
    Templates &t = templates();
    if (t.postgresName.isEmpty()) {
        const QString shared = suiteDir().isEmpty() ? QString() : suitePostgresName(suiteDir());
        if (!shared.isEmpty()) {
            t.postgresName = shared;
            return t.postgresName;
        }
        db::ConnectionParams p = TestEngines::postgresServer();
        // The name is unique because several test processes may make templates on the same server.
        p.databaseName = TestEngines::uniqueName(QStringLiteral("velnora_template"));
        createWithTestPassword(p);
        t.postgresName = p.databaseName;
        t.ownsPostgres = true;
        // Dropped when the test's application ends (the server outlives the process).
        if (QCoreApplication::instance())
            qAddPostRoutine(dropPostgresTemplate);
        else
            std::atexit(dropPostgresTemplate);
    }
    return t.postgresName;
}

// QFile::copy does not overwrite, so the target must not exist yet.
void copySqlite(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy the template database to " + to.toStdString());
    // In WAL mode, committed changes can still be in the journal and not in the main file; a copy
    // without it could lack tables or rows.
    if (QFile::exists(from + QStringLiteral("-wal")) &&
        !QFile::copy(from + QStringLiteral("-wal"), to + QStringLiteral("-wal")))
        throw std::runtime_error("cannot copy the template's journal to " + to.toStdString());
}

// Database names cannot be bound as parameters and are joined into the SQL text, hence the
// identifier checks first. PostgreSQL refuses to copy a template that has other sessions, so the
// copy is retried.
void copyPostgres(const QString &from, const QString &to)
{
    db::requireIdentifier(from);
    db::requireIdentifier(to);
    // The template's last connection may take a moment to leave the server.
    for (int attempt = 1;; ++attempt) {
        try {
            PostgresAdmin::exec(QStringLiteral("CREATE DATABASE ") + to + QStringLiteral(" TEMPLATE ") + from);
            return;
        } catch (const db::DbError &) {
            // At most 50 attempts with 49 pauses of 20 ms, about one second of waiting. Every
            // DbError is retried, so an error with another cause also surfaces only after the last
            // attempt.
            if (attempt == 50)
                throw;
            QThread::msleep(20);
        }
    }
}

} // namespace

// Every hash a test process makes (fixtures, the template's first user, the screens under test)
// is made at libsodium's cheapest cost: the slow hash is the program's, not the tests'.
[[maybe_unused]] const bool kCheapHashes = (Passwords::useCheapestCostForTests(), true);

// A std::exception does not leave the constructor: its text goes to error() and isValid() stays
// false, so tests must check that first. After a failure db() still returns an object, the
// unopened m_own.
TestDatabase::TestDatabase(const QString &engine, bool installAsProgram)
{
    try {
        if (isPostgres(engine)) {
            if (!postgresAvailable())
                throw std::runtime_error("VELNORA_TEST_PG is not set");
            m_params = postgresServer();
            m_params.databaseName = uniqueName(QStringLiteral("velnora_test"));
            copyPostgres(postgresTemplate(), m_params.databaseName);
        } else {
            m_dir = std::make_unique<QTemporaryDir>();
            m_params.engine = db::Engine::SQLite;
            m_params.databaseFile = m_dir->filePath(QStringLiteral("velnora-test.db"));
            copySqlite(sqliteTemplate(), m_params.databaseFile);
        }
        m_db = installAsProgram ? &ConnectionForm().SQLConn : &m_own;
        m_db->open(m_params);
        m_installed = installAsProgram;
        m_valid = true;
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
        qWarning("TestDatabase: %s", e.what());
        m_db = &m_own;
    }
}

// Connections close before the database goes, since PostgreSQL by default refuses to drop one in
// use. The SQLite folder is deleted afterwards, when m_dir is destroyed.
TestDatabase::~TestDatabase()
{
    if (m_db)
        m_db->close();
    m_own.close();
    if (m_valid && m_params.engine == db::Engine::PostgreSQL) {
        try {
            dropPostgres(m_params.databaseName);
        } catch (const std::exception &e) {
            qWarning("TestDatabase: cannot drop %s: %s", qPrintable(m_params.databaseName), e.what());
        }
    }
}

namespace {

// Drops what the suite run's folder holds: the PostgreSQL template it names, then the files.
void dropSuite(const QString &dir)
{
    // Read before the folder is deleted, as the file there is the record of the name. If the drop
    // throws, the folder stays and a later run can try again.
    const QString name = suitePostgresName(dir);
    if (!name.isEmpty())
        TestEngines::dropPostgres(name);
    else if (QFile::exists(QDir(dir).filePath(kPostgresTemplateFile)))
        qWarning("SuiteTemplates: the PostgreSQL template in %s is on another server and stays", qPrintable(dir));
    if (!QDir(dir).removeRecursively())
        throw std::runtime_error("cannot delete " + dir.toStdString());
}

// Runs one step as a whole program and returns its exit code: 0 on success, 1 when the folder is
// not set or the step throws. The word in what only completes the message.
int suiteStep(int argc, char **argv, const char *what, const std::function<void(const QString &)> &step)
{
    QCoreApplication app(argc, argv);
    const QString dir = suiteDir();
    if (dir.isEmpty()) {
        qWarning("SuiteTemplates: VELNORA_TEST_TEMPLATES is not set");
        return 1;
    }
    try {
        step(dir);
    } catch (const std::exception &e) {
        qWarning("SuiteTemplates: cannot %s the templates in %s: %s", what, qPrintable(dir), e.what());
        return 1;
    }
    return 0;
}

} // namespace

int SuiteTemplates::make(int argc, char **argv)
{
    return suiteStep(argc, argv, "make", [](const QString &dir) {
        dropSuite(dir); // an earlier run's, when its cleanup never ran
        if (!QDir().mkpath(dir))
            throw std::runtime_error("cannot create " + dir.toStdString());
        db::ConnectionParams sqlite;
        sqlite.databaseFile = QDir(dir).filePath(kSqliteTemplateFile);
        createWithTestPassword(sqlite);
        if (TestEngines::postgresAvailable()) {
            db::ConnectionParams pg = TestEngines::postgresServer();
            pg.databaseName = TestEngines::uniqueName(QStringLiteral("velnora_template"));
            // Named in the folder before it exists, so a creation that fails halfway is dropped.
            QFile f(QDir(dir).filePath(kPostgresTemplateFile));
            // Two lines, the name and then the server string, in the order suitePostgresName reads
            // them.
            const QString named = pg.databaseName + QLatin1Char('\n') + qEnvironmentVariable("VELNORA_TEST_PG");
            if (!f.open(QIODevice::WriteOnly) || f.write(named.toUtf8()) < 0 || !f.flush())
                throw std::runtime_error("cannot write " + f.fileName().toStdString());
            f.close();
            createWithTestPassword(pg);
        }
    });
}

int SuiteTemplates::drop(int argc, char **argv)
{
    return suiteStep(argc, argv, "drop", dropSuite);
}

db::Database &TestDatabase::db()
{
    return *m_db;
}

// Shares only the parameters with this object. Destroy the result before the TestDatabase, whose
// destructor removes the database.
std::unique_ptr<db::Database> TestDatabase::openAnother() const
{
    auto other = std::make_unique<db::Database>();
    other->open(m_params);
    return other;
}

// For PostgreSQL only the database name in to is used; its host and port are not read here.
void TestDatabase::copyTemplate(const db::ConnectionParams &to)
{
    if (to.engine == db::Engine::PostgreSQL)
        copyPostgres(postgresTemplate(), to.databaseName);
    else
        copySqlite(sqliteTemplate(), to.databaseFile);
}

QString TestDatabase::firstUserPassword()
{
    return kTestPassword;
}

// The cache has no lock, so call this from one thread at a time.
QString TestDatabase::passwordHash(const QString &plain)
{
    static QHash<QString, QString> hashes;
    auto it = hashes.find(plain);
    if (it == hashes.end())
        it = hashes.insert(plain, Passwords::hashPassword(plain));
    return *it;
}

// Fills in the session directly, without a password check or a database lookup. The values stay
// until something sets them again.
void loginTestUser(qint64 userId, const QString &today)
{
    Session &s = session();
    ProgramSettings &p = programSettings();
    TodayDate &t = todayDate();
    s.CurrentUserId = userId;
    s.CurrentUserName = QStringLiteral("tester");
    s.CurrentUserFirstName = QStringLiteral("آزمون");
    s.CurrentUserFamily = QStringLiteral("کاربر");
    s.CurrentUserGroupId = QStringLiteral("-1"); // the first group, which may use everything
    s.CurrentUserDisplayName = s.CurrentUserFirstName + QStringLiteral("  ") + s.CurrentUserFamily;
    p.ThisComputerName = QStringLiteral("TESTPC");
    t.setToday(today, today);
}
