#include "testsupport/TestDatabase.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTest>

namespace {

const QString kTestPassword = QStringLiteral("test-password");

QString uniqueDatabaseName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("velnora_test_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1) + 1)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

void createWithTestPassword(const db::ConnectionParams &params)
{
    auto saved = TConnectionForm::FirstUserPasswordHook;
    TConnectionForm::FirstUserPasswordHook = [] { return kTestPassword; };
    try {
        TConnectionForm::CreateDatabase(params);
    } catch (...) {
        TConnectionForm::FirstUserPasswordHook = saved;
        throw;
    }
    TConnectionForm::FirstUserPasswordHook = saved;
}

} // namespace

bool TestDatabase::postgresAvailable()
{
    return !qEnvironmentVariableIsEmpty("VELNORA_TEST_PG");
}

QStringList TestDatabase::availableEngines()
{
    QStringList out{QStringLiteral("SQLite")};
    if (postgresAvailable())
        out << QStringLiteral("PostgreSQL");
    return out;
}

db::ConnectionParams TestDatabase::postgresServer()
{
    db::ConnectionParams p;
    p.engine = db::Engine::PostgreSQL;
    p.user = QStringLiteral("postgres");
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

db::ConnectionParams TestDatabase::postgresAdmin()
{
    db::ConnectionParams p = postgresServer();
    p.databaseName = QStringLiteral("postgres");
    return p;
}

void TestDatabase::dropPostgres(const QString &name)
{
    db::requireIdentifier(name);
    db::Database admin;
    admin.open(postgresAdmin());
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
}

void TestDatabase::addEngineColumn()
{
    QTest::addColumn<QString>("engine");
}

void TestDatabase::addEngineRows(const QString &prefix)
{
    for (const QString &e : availableEngines())
        QTest::newRow(qPrintable(prefix.isEmpty() ? e : prefix + QLatin1Char(' ') + e)) << e;
}

TestDatabase::TestDatabase(const QString &engine, bool installAsProgram)
{
    try {
        if (engine.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
            if (!postgresAvailable())
                throw std::runtime_error("VELNORA_TEST_PG is not set");
            m_params = postgresServer();
            m_params.databaseName = uniqueDatabaseName();
        } else {
            m_dir = std::make_unique<QTemporaryDir>();
            m_params.engine = db::Engine::SQLite;
            m_params.databaseFile = m_dir->filePath(QStringLiteral("velnora-test.db"));
        }
        createWithTestPassword(m_params);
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

db::Database &TestDatabase::db()
{
    return *m_db;
}

std::unique_ptr<db::Database> TestDatabase::openAnother() const
{
    auto other = std::make_unique<db::Database>();
    other->open(m_params);
    return other;
}

QString TestDatabase::firstUserPassword()
{
    return kTestPassword;
}

void loginTestUser(qint64 userId, const QString &today)
{
    Session &s = session();
    ProgramSettings &p = programSettings();
    TodayDate &t = todayDate();
    s.CurrentUserId = userId;
    s.CurrentUserName = QStringLiteral("tester");
    s.CurrentUserFirstName = QStringLiteral("آزمون");
    s.CurrentUserFamily = QStringLiteral("کاربر");
    s.CurrentUserGroupId = QStringLiteral("1");
    s.CurrentUserDisplayName = s.CurrentUserFirstName + QStringLiteral("  ") + s.CurrentUserFamily;
    p.ThisComputerName = QStringLiteral("TESTPC");
    t.setToday(today, today);
}
