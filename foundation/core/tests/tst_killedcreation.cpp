// A start killed while it creates the database: after a step of the creation the process is
// killed outright, and what it leaves must never open as a database. The next start then
// creates the database whole. Every step is tried on a short list of schema steps put in place
// of the program's own (tests/killed-migrations); the program's list at a few steps.
#include "foundation/core/data/ConnectionForm.h"
#include "platform/db/Migrations.h"
#include "testsupport/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>

using namespace foundation;

// Puts the short list of schema steps in place of the program's own (on), or back (off).
// Outside any namespace: the resource macros declare their functions where they are used.
static void useShortMigrationList(bool on)
{
    static bool inPlace = false;
    if (on == inPlace)
        return;
    inPlace = on;
    static const QString mapRoot = QStringLiteral("/migrations/killed");
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/killed-migrations.rcc");
    if (on) {
        Q_CLEANUP_RESOURCE(foundation_migrations);
        if (!QResource::registerResource(file, mapRoot))
            qFatal("cannot read %s", qPrintable(file));
    } else {
        QResource::unregisterResource(file, mapRoot);
        Q_INIT_RESOURCE(foundation_migrations);
    }
}

namespace {

const char KillAt[] = "VELNORA_KILL_AT_STEP";
const char ShortList[] = "VELNORA_KILL_SHORT_LIST";

// The child: creates the database the environment names and kills itself after `step`.
int runChild()
{
    const QString at = qEnvironmentVariable(KillAt);
    if (qEnvironmentVariable(ShortList) == QLatin1String("1"))
        useShortMigrationList(true);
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

    static void addRows(const std::function<QStringList(const QStringList &)> &chosen)
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("step");
        for (const QString &e : TestDatabase::availableEngines()) {
            db::Engine engine = db::Engine::SQLite;
            db::engineFromName(e, &engine);
            for (const QString &s : chosen(steps(engine)))
                QTest::newRow(qPrintable(e + QStringLiteral(" after ") + s)) << e << s;
        }
    }

private Q_SLOTS:
    void cleanup() { useShortMigrationList(false); }

    // Every step of the short list: its first, middle and last schema step, the first user and
    // the rename into place.
    void killedAtEachStepLeavesNothingThatOpens_data()
    {
        useShortMigrationList(true);
        addRows([](const QStringList &all) { return all; });
        useShortMigrationList(false);
    }
    void killedAtEachStepLeavesNothingThatOpens()
    {
        useShortMigrationList(true);
        QCOMPARE(steps(db::Engine::SQLite), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                         QStringLiteral("first user"), QStringLiteral("rename")}));
        killThenStart(true);
    }

    // The program's own list applies whole after a kill at its first, a middle and its last
    // schema step, and at the rename.
    void programListSurvivesKills_data()
    {
        addRows([](const QStringList &all) {
            const int schemaSteps = all.size() - 2;
            return QStringList({all.first(), all.at(schemaSteps / 2), all.at(schemaSteps - 1), all.last()});
        });
    }
    void programListSurvivesKills() { killThenStart(false); }

private:
    void killThenStart(bool shortList)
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
        env.insert(QLatin1String(ShortList), shortList ? QStringLiteral("1") : QStringLiteral("0"));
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
