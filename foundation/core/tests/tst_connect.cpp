// The connect step: server creates a missing database, client is refused, broken database.
#include "foundation/core/data/ConnectionForm.h"
#include "platform/db/Migrations.h"
#include "testsupport/TestDatabase.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestConnect : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_asked = 0;

    DbSettings settingsFor(const QString &engine, const QString &name)
    {
        if (engine == QLatin1String("PostgreSQL")) {
            DbSettings s;
            s.params = TestDatabase::postgresServer();
            s.params.databaseName = name;
            return s;
        }
        DbSettings s;
        s.params.engine = db::Engine::SQLite;
        s.params.databaseFile = m_dir.filePath(name + QStringLiteral(".db"));
        return s;
    }
    static QString uniqueName(const char *tag)
    {
        return QStringLiteral("velnora_conn_%1_%2").arg(QLatin1String(tag)).arg(QCoreApplication::applicationPid());
    }

private Q_SLOTS:
    void init()
    {
        m_asked = 0;
        TConnectionForm::FirstUserPasswordHook = [this] {
            ++m_asked;
            return QStringLiteral("secret");
        };
    }
    void cleanup()
    {
        ConnectionForm().SQLConn.close();
        TConnectionForm::FirstUserPasswordHook = {};
    }

    void serverCreatesMissingDatabase_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void serverCreatesMissingDatabase()
    {
        QFETCH(QString, engine);
        const QString name = uniqueName("create");
        const DbSettings s = settingsFor(engine, name);
        if (engine == QLatin1String("PostgreSQL"))
            TestDatabase::dropPostgres(name);
        ConnectResult r = ConnectionForm().Connect(s, true);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::Created));
        QVERIFY(r.message.isEmpty());
        QCOMPARE(m_asked, 1);
        QVERIFY(SQLConn().isOpen());
        QCOMPARE(SQLConn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserId = -1")).toInt(), 1);
        // The next start opens it without asking again.
        r = ConnectionForm().Connect(s, true);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::Connected));
        QCOMPARE(m_asked, 1);
        SQLConn().close();
        if (engine == QLatin1String("PostgreSQL"))
            TestDatabase::dropPostgres(name);
    }

    void clientRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void clientRefused()
    {
        QFETCH(QString, engine);
        DbSettings s = settingsFor(engine, uniqueName("missing"));
        if (engine == QLatin1String("PostgreSQL"))
            s.params.port = 1; // nothing listens there
        const ConnectResult r = ConnectionForm().Connect(s, false);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::ClientRefused));
        QCOMPARE(r.message, QStringLiteral("امكان اتصال به پایگاه داده بر روی سرور وجود ندارد"));
        QVERIFY(!SQLConn().isOpen());
        QCOMPARE(m_asked, 0);
        if (engine == QLatin1String("SQLite"))
            QVERIFY(!QFile::exists(s.params.databaseFile)); // a client never creates the file
    }

    void serverDatabaseExistsButWillNotOpen()
    {
        // SQLite: a file that is not a database.
        const DbSettings s = settingsFor(QStringLiteral("SQLite"), QStringLiteral("broken"));
        QFile f(s.params.databaseFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        const ConnectResult r = ConnectionForm().Connect(s, true);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::ExistsButWontOpen));
        QCOMPARE(r.message, QStringLiteral("دیتابیس برنامه وجود دارد ولی تنظیمات اتصال درست نیست"));
        QCOMPARE(m_asked, 0);
        QCOMPARE(f.size(), 4096); // untouched
    }

    void postgresExistsButWillNotOpen()
    {
        if (!TestDatabase::postgresAvailable())
            QSKIP("VELNORA_TEST_PG not set");
        const QString name = uniqueName("exists");
        TestDatabase::dropPostgres(name);
        const db::ConnectionParams admin = TestDatabase::postgresAdmin();
        {
            db::Database a;
            a.open(admin);
            a.exec(QStringLiteral("CREATE DATABASE ") + name);
            // A database that refuses connections stands for one that will not open.
            a.exec(QStringLiteral("ALTER DATABASE ") + name + QStringLiteral(" ALLOW_CONNECTIONS false"));
        }
        const ConnectResult r = ConnectionForm().Connect(settingsFor(QStringLiteral("PostgreSQL"), name), true);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::ExistsButWontOpen));
        QCOMPARE(r.message, QStringLiteral("دیتابیس برنامه وجود دارد ولی تنظیمات اتصال درست نیست"));
        {
            db::Database a;
            a.open(admin);
            a.exec(QStringLiteral("ALTER DATABASE ") + name + QStringLiteral(" ALLOW_CONNECTIONS true"));
        }
        TestDatabase::dropPostgres(name);
    }

    void cancelledPasswordCreatesNothing()
    {
        TConnectionForm::FirstUserPasswordHook = [] { return QString(); };
        const DbSettings s = settingsFor(QStringLiteral("SQLite"), QStringLiteral("cancelled"));
        const ConnectResult r = ConnectionForm().Connect(s, true);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::AttachFailed));
        QVERIFY(r.message.startsWith(QStringLiteral("امكان اتچ دیتابیس وجود ندارد دسترسی به پایگاه داده ممكن نیست") +
                                     QChar(13)));
        QVERIFY(!QFile::exists(s.params.databaseFile));
    }

    void settingsFromIni_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::newRow("defaults") << QString() << int(db::Engine::SQLite) << QStringLiteral("DATA/Velnora.db")
                                  << QStringLiteral("127.0.0.1") << 5432 << QStringLiteral("velnora");
        QTest::newRow("postgres") << QStringLiteral("[DB]\nEngine=PostgreSQL\nHost=10.0.0.5\nPort=6543\nUser=app\n")
                                  << int(db::Engine::PostgreSQL) << QStringLiteral("DATA/Velnora.db")
                                  << QStringLiteral("10.0.0.5") << 6543 << QStringLiteral("velnora");
        QTest::newRow("sqlite file") << QStringLiteral("[DB]\nEngine=sqlite\nDatabaseFile=/x/y.db\nPort=abc\n")
                                     << int(db::Engine::SQLite) << QStringLiteral("/x/y.db")
                                     << QStringLiteral("127.0.0.1") << 5432 << QStringLiteral("velnora");
    }
    void settingsFromIni()
    {
        QFETCH(QString, ini);
        QFETCH(int, engine);
        QFETCH(QString, file);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        const QString path = m_dir.filePath(QStringLiteral("Setting.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini.toUtf8());
        f.close();
        const DbSettings s = DbSettings::fromIni(path, QStringLiteral("DATA"), QStringLiteral("pw"));
        QCOMPARE(int(s.params.engine), engine);
        QCOMPARE(s.params.databaseFile, file);
        QCOMPARE(s.params.host, host);
        QCOMPARE(s.params.port, port);
        QCOMPARE(s.params.databaseName, database);
        QCOMPARE(s.params.password, QStringLiteral("pw"));
    }
};

QTEST_GUILESS_MAIN(TestConnect)
#include "tst_connect.moc"
