// A start killed while it creates the database: after each step of the creation the process
// is killed outright, and what it leaves must never open as a database. The next start then
// creates the database whole.
#include "foundation/core/data/ConnectionForm.h"
#include "platform/db/Migrations.h"
#include "testsupport/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace foundation;

namespace {

const char KillAt[] = "VELNORA_KILL_AT_STEP";

// The child: creates the database the environment names and kills itself after `step`.
int runChild()
{
    const QString at = qEnvironmentVariable(KillAt);
    TConnectionForm::FirstUserPasswordHook = [] { return QStringLiteral("secret"); };
    TConnectionForm::CreationStepHook = [at](const QString &step) {
        if (step == at)
            std::raise(SIGKILL);
    };
    db::ConnectionParams p;
    if (qEnvironmentVariable("VELNORA_KILL_ENGINE") == QLatin1String("PostgreSQL")) {
        p = TestDatabase::postgresServer();
        p.databaseName = qEnvironmentVariable("VELNORA_KILL_TARGET");
    } else {
        p.databaseFile = qEnvironmentVariable("VELNORA_KILL_TARGET");
    }
    try {
        TConnectionForm::createDatabase(p);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}

} // namespace

class TestKilledCreation : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    static QStringList steps(db::Engine engine)
    {
        QStringList out;
        for (const db::Migration &m : db::Migrations::available(engine))
            out << QString::number(m.version);
        return out << QStringLiteral("first user") << QStringLiteral("rename");
    }

    static bool postgresExists(const QString &name)
    {
        db::Database admin;
        admin.open(TestDatabase::postgresAdmin());
        return admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name}).toInt() > 0;
    }

private Q_SLOTS:
    void killedAtEachStepLeavesNothingThatOpens_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("step");
        for (const QString &e : TestDatabase::availableEngines()) {
            db::Engine engine = db::Engine::SQLite;
            db::engineFromName(e, &engine);
            for (const QString &s : steps(engine))
                QTest::newRow(qPrintable(e + QStringLiteral(" after ") + s)) << e << s;
        }
    }
    void killedAtEachStepLeavesNothingThatOpens()
    {
        QFETCH(QString, engine);
        QFETCH(QString, step);
        const bool pg = engine == QLatin1String("PostgreSQL");
        const QString name =
            QStringLiteral("velnora_kill_%1").arg(QCoreApplication::applicationPid()) + (pg ? QString() : ".db");
        const QString target = pg ? name : m_dir.filePath(name);
        if (pg)
            TestDatabase::dropPostgres(name);
        else
            QFile::remove(target);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(KillAt), step);
        env.insert(QStringLiteral("VELNORA_KILL_ENGINE"), engine);
        env.insert(QStringLiteral("VELNORA_KILL_TARGET"), target);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // Nothing under the real name, so no start takes it for a database.
        if (pg)
            QVERIFY(!postgresExists(name));
        else
            QVERIFY(!QFile::exists(target));

        // The next start creates the database whole, and the killed attempt's leftovers go.
        DbSettings s;
        if (pg) {
            s.params = TestDatabase::postgresServer();
            s.params.databaseName = name;
        } else {
            s.params.databaseFile = target;
        }
        TConnectionForm::FirstUserPasswordHook = [] { return QStringLiteral("secret"); };
        const ConnectResult r = ConnectionForm().Connect(s, true);
        TConnectionForm::FirstUserPasswordHook = {};
        QCOMPARE(int(r.outcome), int(ConnectOutcome::Created));
        QCOMPARE(SQLConn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 1);
        QCOMPARE(db::Migrations::applied(SQLConn()).size(), steps(s.params.engine).size() - 2);
        SQLConn().close();
        if (pg) {
            db::Database admin;
            admin.open(TestDatabase::postgresAdmin());
            QCOMPARE(admin
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE left(datname, ?) = ?"),
                                 {int(name.size()) + 10, QString(name + QStringLiteral("_creating_"))})
                         .toInt(),
                     0);
            admin.close();
            TestDatabase::dropPostgres(name);
        } else {
            QCOMPARE(QDir(m_dir.path()).entryList({name + QStringLiteral("_creating_*")}, QDir::Files), QStringList());
            QFile::remove(target);
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(KillAt))
        return runChild();
    TestKilledCreation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killedcreation.moc"
