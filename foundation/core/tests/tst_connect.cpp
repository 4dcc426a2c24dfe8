// The connect step: server creates a missing database, client is refused, broken database.
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/DatabaseFile.h"
#include "platform/db/Migrations.h"
#include "testsupport/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

// Drives Connect against real databases and compares its outcome, its message and the state of the
// shared connection. Each test prepares a database or file, calls Connect as server (true) or
// client (false), and counts in m_asked how often the first user's password was requested. init()
// and cleanup() reset the hook and the connection around every test row, because both outlive a
// single test.
class TestConnect : public QObject
{
    Q_OBJECT
private:
    // One folder serves all tests and rows, so SQLite files stay behind between them; tests use
    // distinct names or remove the file first.
    QTemporaryDir m_dir;
    // Calls of the password hook since the last reset.
    int m_asked = 0;

    // Gives the settings for one engine and database name. Only "PostgreSQL" selects the server;
    // any other engine text yields a SQLite file called name.db in the temporary folder.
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
        // The process id keeps parallel runs on one PostgreSQL server apart: tag "create" in
        // process 4711 gives velnora_conn_create_4711.
        return QStringLiteral("velnora_conn_%1_%2").arg(QLatin1String(tag)).arg(QCoreApplication::applicationPid());
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        // The marker tells a file that cannot be opened from an empty one, which gives no bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A sound database of this program, made as the program makes one.
    QByteArray soundDatabase()
    {
        // Built on the first call and reused afterwards. Callers get a copy of the bytes to
        // damage, so sound.db itself stays intact.
        const QString path = m_dir.filePath(QStringLiteral("sound.db"));
        if (!QFile::exists(path))
            TConnectionForm::createDatabase(settingsFor(QStringLiteral("SQLite"), QStringLiteral("sound")).params);
        return readAll(path);
    }
    // Writes one kind of unusable file to path. The kinds go from no content at all to a valid
    // SQLite file with another program's table, so each reaches a different check. An unknown kind
    // writes nothing.
    void writeHostileDatabase(const QString &kind, const QString &path)
    {
        if (kind == QLatin1String("empty")) {
            writeBytes(path, QByteArray());
        } else if (kind == QLatin1String("text")) {
            writeBytes(path, QByteArray(4096, 'x'));
        } else if (kind == QLatin1String("header")) {
            // A SQLite file header is exactly 100 bytes long, so this file identifies itself
            // correctly but has no complete first page.
            writeBytes(path, soundDatabase().left(100));
        } else if (kind == QLatin1String("page")) {
            // The root page of Log gets a b-tree page type that does not exist.
            QByteArray bytes = soundDatabase();
            // The header stores the page size at offset 16, high byte first: 0x10 0x00 gives (16
            // << 8) | 0 = 4096.
            const int pageSize = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
            int root = 0;
            {
                // The root page of Log is looked up in sound.db, whose bytes are the ones being
                // changed, so the number fits the copy.
                db::Database d;
                db::ConnectionParams p;
                p.databaseFile = m_dir.filePath(QStringLiteral("sound.db"));
                d.open(p);
                root = d.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Log'")).toInt();
            }
            // Zero would mean that Log was not found. Page 1 is excluded because it starts with
            // the file header, so its first byte is not a page type.
            QVERIFY(root > 1);
            // Pages are numbered from 1: root 5 with 4096-byte pages starts at offset 4 * 4096 =
            // 16384. The first byte there is the b-tree page type; SQLite knows 2, 5, 10 and 13.
            bytes[(root - 1) * pageSize] = 0x07;
            writeBytes(path, bytes);
        } else if (kind == QLatin1String("foreign")) {
            db::Database d;
            db::ConnectionParams p;
            p.databaseFile = path;
            d.open(p);
            // A healthy SQLite file that lacks this program's tables; the expected reason names
            // SchemaVersion.
            d.exec(QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Body TEXT)"));
        }
    }

private Q_SLOTS:
    void init()
    {
        m_asked = 0;
        // The hook answers in place of a password dialog, so tests run unattended. Tests for a
        // cancelled question replace it with one that returns an empty string.
        TConnectionForm::FirstUserPasswordHook = [this] {
            ++m_asked;
            return QStringLiteral("secret");
        };
    }
    void cleanup()
    {
        // Connect leaves the program-wide connection open on success. Closing it here also covers
        // tests that stop early at a failed check.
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
        // A database left by an earlier, interrupted run with the same name would make Connect
        // report Connected instead of Created.
        if (engine == QLatin1String("PostgreSQL"))
            TestDatabase::dropPostgres(name);
        ConnectResult r = ConnectionForm().Connect(s, true);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::Created));
        QVERIFY(r.message.isEmpty());
        QCOMPARE(m_asked, 1);
        QVERIFY(SQLConn().isOpen());
        // Creation must also have stored the first user, whose row has UserId -1.
        QCOMPARE(SQLConn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserId = -1")).toInt(), 1);
        // The next start opens it without asking again.
        r = ConnectionForm().Connect(s, true);
        // The same settings now find a complete database, so the outcome changes from Created to
        // Connected and the question count stays at 1.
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
        // SQLite needs no such change, since its file was never created. For PostgreSQL the server
        // itself has to be out of reach.
        if (engine == QLatin1String("PostgreSQL"))
            s.params.port = 1; // nothing listens there
        const ConnectResult r = ConnectionForm().Connect(s, false);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::ClientRefused));
        QCOMPARE(r.message, QStringLiteral("امكان اتصال به پایگاه داده بر روی سرور وجود ندارد"));
        QVERIFY(!SQLConn().isOpen());
        // A client must not be asked for a first user, as it may not create a database.
        QCOMPARE(m_asked, 0);
        if (engine == QLatin1String("SQLite"))
            QVERIFY(!QFile::exists(s.params.databaseFile)); // a client never creates the file
    }

    // Existing files that are no sound database of this program: each is named with what is
    // wrong, nothing is asked, and not one byte of it changes.
    void existingFileCheckedBeforeOpening_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("serverMode");
        QTest::addColumn<QString>("reason");
        // Both modes run over the same five kinds, ten rows in all, and expect the same reason:
        // being the server gives no right to replace a file that exists.
        for (const bool server : {true, false}) {
            const char *mode = server ? " server" : " client";
            QTest::newRow(qPrintable(QStringLiteral("empty") + mode)) << "empty" << server << "خالی است (0 بایت)";
            QTest::newRow(qPrintable(QStringLiteral("text") + mode)) << "text" << server << "SQLite نیست";
            QTest::newRow(qPrintable(QStringLiteral("header only") + mode)) << "header" << server << "ناقص است";
            // The expected text includes the start of SQLite's own page report, which shows that
            // the page check found the damage and not an earlier test of the file.
            QTest::newRow(qPrintable(QStringLiteral("damaged page") + mode))
                << "page" << server << "صفحه های فایل آسیب دیده است (*** in database main";
            QTest::newRow(qPrintable(QStringLiteral("other program") + mode)) << "foreign" << server << "SchemaVersion";
        }
    }
    void existingFileCheckedBeforeOpening()
    {
        QFETCH(QString, kind);
        QFETCH(bool, serverMode);
        QFETCH(QString, reason);
        const DbSettings s = settingsFor(QStringLiteral("SQLite"), QStringLiteral("hostile_") + kind);
        const QString path = s.params.databaseFile;
        QFile::remove(path);
        writeHostileDatabase(kind, path);
        // Taken after the damage is written and before Connect, so the comparison below covers
        // only what Connect does to the file.
        const QByteArray before = readAll(path);
        // Cleared after the preparation, so that only questions asked by Connect count.
        m_asked = 0;
        const ConnectResult r = ConnectionForm().Connect(s, serverMode);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::DamagedFile));
        QVERIFY2(r.message.contains(QDir::toNativeSeparators(path)), qPrintable(r.message));
        QVERIFY2(r.message.contains(reason), qPrintable(r.message));
        QVERIFY(!SQLConn().isOpen());
        QCOMPARE(m_asked, 0);
        QCOMPARE(readAll(path), before);
        // A write-ahead log beside the file would show that it had been opened for work before it
        // was rejected.
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }

    // A file too large for the page check at start opens, and is checked after login.
    void largeFileCheckedAfterLogin()
    {
        const DbSettings s = settingsFor(QStringLiteral("SQLite"), QStringLiteral("large_damaged"));
        QFile::remove(s.params.databaseFile);
        writeHostileDatabase(QStringLiteral("page"), s.params.databaseFile);
        // With a limit of 1024 bytes the small damaged file counts as large. Under the normal
        // limit the same damage ends in DamagedFile, as the "damaged page" rows expect.
        DatabaseFile::setQuickCheckAtStartLimit(1024);
        const ConnectResult r = ConnectionForm().Connect(s, true);
        // Restored before the first check, because a failing QCOMPARE returns at once and would
        // leave the small limit to later tests.
        DatabaseFile::setQuickCheckAtStartLimit(64 * 1024 * 1024);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::Connected));
        QObject context;
        QStringList reported;
        // The check after login needs the small limit too, so that it treats the file as one the
        // start did not examine.
        DatabaseFile::setQuickCheckAtStartLimit(1024);
        DatabaseFile::checkAfterLogin(s.params.databaseFile, &context, [&](const QString &m) { reported << m; });
        DatabaseFile::setQuickCheckAtStartLimit(64 * 1024 * 1024);
        // The report may arrive later, so this waits in the event loop until it does or the time
        // runs out.
        QTRY_COMPARE(reported.size(), 1);
        QVERIFY(reported.first().contains(QDir::toNativeSeparators(s.params.databaseFile)));
        QVERIFY(reported.first().contains(QStringLiteral("quick_check")) ||
                reported.first().contains(QStringLiteral("آسیب")));
        // Once per file and run: the next login does not check again.
        DatabaseFile::checkAfterLogin(s.params.databaseFile, &context, [&](const QString &m) { reported << m; });
        // Gives a wrongly repeated check time to report; comparing at once could pass before a
        // second report arrives.
        QTest::qWait(200);
        QCOMPARE(reported.size(), 1);
    }

    // A database left without a user is never opened as ready: the first user is asked for.
    void databaseWithoutUserAsksForTheFirst_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("given");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Every available engine runs twice, once with a password given and once with the
            // question cancelled.
            QTest::newRow(qPrintable(e + QStringLiteral(" password given"))) << e << true;
            QTest::newRow(qPrintable(e + QStringLiteral(" cancelled"))) << e << false;
        }
    }
    void databaseWithoutUserAsksForTheFirst()
    {
        QFETCH(QString, engine);
        QFETCH(bool, given);
        const QString name = uniqueName(given ? "nouser_given" : "nouser_cancelled");
        const DbSettings s = settingsFor(engine, name);
        if (engine == QLatin1String("PostgreSQL"))
            TestDatabase::dropPostgres(name);
        else
            QFile::remove(s.params.databaseFile);
        // The database is made complete first and then loses its users, so the missing user is the
        // only thing that sets it apart from a normal one.
        TConnectionForm::createDatabase(s.params);
        {
            db::Database d;
            d.open(s.params);
            d.exec(QStringLiteral("DELETE FROM Users"));
        }
        // Replaces the hook from init(), which would answer "secret"; the new one still counts the
        // question but cancels it.
        if (!given)
            TConnectionForm::FirstUserPasswordHook = [this] {
                ++m_asked;
                return QString();
            };
        // Drops any questions asked while the database was being prepared.
        m_asked = 0;
        const ConnectResult r = ConnectionForm().Connect(s, true);
        QCOMPARE(m_asked, 1);
        if (given) {
            // Connected and not Created: the database was already there and only its first user
            // was added.
            QCOMPARE(int(r.outcome), int(ConnectOutcome::Connected));
            QCOMPARE(SQLConn().scalar(QStringLiteral("SELECT UserName FROM Users")).toString(), FirstUser::UserName);
        } else {
            // Without a user the connection has to be closed again, otherwise the program would
            // run on a database nobody can log in to.
            QCOMPARE(int(r.outcome), int(ConnectOutcome::NoUser));
            QVERIFY(r.message.startsWith(TConnectionForm::MsgNoUser));
            QVERIFY(!SQLConn().isOpen());
        }
        SQLConn().close();
        if (engine == QLatin1String("PostgreSQL"))
            TestDatabase::dropPostgres(name);
    }

    void postgresExistsButWillNotOpen()
    {
        // Needs a real server, so the test is skipped where none is configured.
        if (!TestDatabase::postgresAvailable())
            QSKIP("VELNORA_TEST_PG not set");
        const QString name = uniqueName("exists");
        TestDatabase::dropPostgres(name);
        const db::ConnectionParams admin = TestDatabase::postgresAdmin();
        {
            db::Database a;
            a.open(admin);
            // The name goes in unquoted, which PostgreSQL folds to lower case; uniqueName's fixed
            // part and the tag are lower case, so it matches the name Connect uses.
            a.exec(QStringLiteral("CREATE DATABASE ") + name);
            // A database that refuses connections stands for one that will not open.
            a.exec(QStringLiteral("ALTER DATABASE ") + name + QStringLiteral(" ALLOW_CONNECTIONS false"));
        }
        const ConnectResult r = ConnectionForm().Connect(settingsFor(QStringLiteral("PostgreSQL"), name), true);
        // Even in server mode an existing database that refuses the connection must be reported,
        // not created anew.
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
        // An empty answer stands for a cancelled question.
        TConnectionForm::FirstUserPasswordHook = [] { return QString(); };
        const DbSettings s = settingsFor(QStringLiteral("SQLite"), QStringLiteral("cancelled"));
        const ConnectResult r = ConnectionForm().Connect(s, true);
        QCOMPARE(int(r.outcome), int(ConnectOutcome::AttachFailed));
        QVERIFY(r.message.startsWith(QStringLiteral("امكان اتچ دیتابیس وجود ندارد دسترسی به پایگاه داده ممكن نیست") +
                                     QChar(13)));
        // The question must come before the file is created; otherwise cancelling would leave a
        // database without a user behind.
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
        // An empty file shows the defaults: SQLite, Velnora.db in the data folder, and the local
        // host with port 5432.
        QTest::newRow("defaults") << QString() << int(db::Engine::SQLite) << QStringLiteral("DATA/Velnora.db")
                                  << QStringLiteral("127.0.0.1") << 5432 << QStringLiteral("velnora");
        QTest::newRow("postgres") << QStringLiteral("[DB]\nEngine=PostgreSQL\nHost=10.0.0.5\nPort=6543\nUser=app\n")
                                  << int(db::Engine::PostgreSQL) << QStringLiteral("DATA/Velnora.db")
                                  << QStringLiteral("10.0.0.5") << 6543 << QStringLiteral("velnora");
        // Covers three rules at once: the engine name ignores letter case, an absolute path is
        // kept as written, and a port that is no number falls back to 5432.
        QTest::newRow("sqlite file") << QStringLiteral("[DB]\nEngine=sqlite\nDatabaseFile=/x/y.db\nPort=abc\n")
                                     << int(db::Engine::SQLite) << QStringLiteral("/x/y.db")
                                     << QStringLiteral("127.0.0.1") << 5432 << QStringLiteral("velnora");
        // A relative DatabaseFile is resolved against the data folder, not the working directory:
        // DB/y.db in the next row becomes DATA/DB/y.db.
        QTest::newRow("relative file") << QStringLiteral("[DB]\nDatabaseFile=Velnora.db\n") << int(db::Engine::SQLite)
                                       << QStringLiteral("DATA/Velnora.db") << QStringLiteral("127.0.0.1") << 5432
                                       << QStringLiteral("velnora");
        QTest::newRow("relative sub-folder")
            << QStringLiteral("[DB]\nDatabaseFile=DB/y.db\n") << int(db::Engine::SQLite)
            << QStringLiteral("DATA/DB/y.db") << QStringLiteral("127.0.0.1") << 5432 << QStringLiteral("velnora");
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
        // Closed before parsing, so that the buffered text is on disk when fromIni reads it.
        f.close();
        // The folder "DATA" need not exist, as only paths are compared. The password is handed in
        // separately and must come through unchanged.
        const DbSettings s = DbSettings::fromIni(path, QStringLiteral("DATA"), QStringLiteral("pw"));
        QCOMPARE(int(s.params.engine), engine);
        QCOMPARE(s.params.databaseFile, file);
        QCOMPARE(s.params.host, host);
        QCOMPARE(s.params.port, port);
        QCOMPARE(s.params.databaseName, database);
        QCOMPARE(s.params.password, QStringLiteral("pw"));
    }
};

// Runs with a QCoreApplication and no display; the waiting in largeFileCheckedAfterLogin needs its
// event handling.
QTEST_GUILESS_MAIN(TestConnect)
#include "tst_connect.moc"
