// The exception handler against a real PostgreSQL server that goes away and comes back: the lost
// connection is reported by one box however many screens fail while it is open, and the next
// statement or "بازیابی کانکشن" brings back a working connection to the same data.
// The test runs its own throwaway server, never the shared one.

#include "foundation/app/tests/ShellFixture.h"

#include "foundation/app/main/ConnectionGuard.h"
#include "foundation/app/main/VelnoraApplication.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <pwd.h>
#include <unistd.h>

using namespace foundation;

namespace {

// A PostgreSQL server of this test alone: its own data folder, socket folder and free port.
class PrivateServer
{
public:
    ~PrivateServer()
    {
        if (m_running)
            stop(QStringLiteral("immediate"));
    }

    static QString binFolder()
    {
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
            if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
                return bin;
        }
        return {};
    }

    bool create(QString *why)
    {
        m_bin = binFolder();
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vrc-XXXXXX"));
        if (!m_dir->isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        // The server refuses to run as root: the folder goes to the postgres account.
        m_asPostgres = ::geteuid() == 0;
        if (m_asPostgres) {
            const passwd *pw = ::getpwnam("postgres");
            if (!pw || ::chown(QFile::encodeName(m_dir->path()).constData(), pw->pw_uid, pw->pw_gid) != 0) {
                *why = QStringLiteral("cannot hand the folder to the postgres account");
                return false;
            }
        }
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) {
            *why = QStringLiteral("no free port");
            return false;
        }
        m_port = probe.serverPort();
        probe.close();
        return tool(QStringLiteral("initdb"),
                    {QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), QStringLiteral("postgres"),
                     QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                     QStringLiteral("--no-locale"), QStringLiteral("-N")},
                    why) &&
               start(why);
    }

    bool start(QString *why)
    {
        const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                               "-c max_connections=20")
                                    .arg(m_port)
                                    .arg(m_dir->path());
        m_running = tool(QStringLiteral("pg_ctl"),
                         {QStringLiteral("-D"), dataFolder(), QStringLiteral("-o"), options, QStringLiteral("-l"),
                          m_dir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-t"),
                          QStringLiteral("30"), QStringLiteral("start")},
                         why);
        return m_running;
    }

    bool stop(const QString &mode, QString *why = nullptr)
    {
        QString ignored;
        const bool ok = tool(QStringLiteral("pg_ctl"),
                             {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), mode, QStringLiteral("-w"),
                              QStringLiteral("stop")},
                             why ? why : &ignored);
        if (ok)
            m_running = false;
        return ok;
    }

    bool isRunning() const { return m_running; }
    QByteArray connectionText() const { return "host=127.0.0.1;port=" + QByteArray::number(m_port) + ";user=postgres"; }

private:
    QString dataFolder() const { return m_dir->filePath(QStringLiteral("data")); }

    bool tool(const QString &name, QStringList args, QString *why)
    {
        QString program = m_bin + QLatin1Char('/') + name;
        if (m_asPostgres) {
            args.prepend(program);
            args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + args;
            program = QStringLiteral("runuser");
        }
        QProcess p;
        p.setWorkingDirectory(m_dir->path()); // the postgres account may not enter ours
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok) {
            QFile log(m_dir->filePath(QStringLiteral("server.log")));
            log.open(QIODevice::ReadOnly);
            *why = name + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()) +
                   QString::fromLocal8Bit(log.readAll());
        }
        return ok;
    }

    QString m_bin;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_port = 0;
    bool m_asPostgres = false;
    bool m_running = false;
};

// Entries of "Error.log" (an entry may span lines: it ends with the day's date).
int logEntries(const QString &folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("Error.log")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count(QByteArray(todayDate().ShamsiToday.toUtf8() + "\n")));
}

} // namespace

class TestReconnect : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (PrivateServer::binFolder().isEmpty())
            QSKIP("PostgreSQL server programs are not installed");
        QString why;
        QVERIFY2(m_server.create(&why), qPrintable(why));
        TLib::setErrorLogFolder(m_logFolder.path());
    }

    void cleanup()
    {
        ConnectionGuard::setPauseMs(1500);
        QString why;
        const bool started = m_server.isRunning() || m_server.start(&why);
        m_fixture.reset(); // drops its database, so after the server is back
        QVERIFY2(started, qPrintable(why));
    }

    // The server goes down under a logged-in user; several screens fail while the one box is
    // open; the server comes back and the chosen way of reconnecting restores the connection.
    void serverGoesAwayAndComesBack_data()
    {
        QTest::addColumn<QString>("stopMode");
        QTest::addColumn<bool>("viaButton");
        QTest::newRow("crash, next statement reconnects") << "immediate" << false;
        QTest::newRow("crash, button reconnects") << "immediate" << true;
        QTest::newRow("shutdown, next statement reconnects") << "fast" << false;
        QTest::newRow("shutdown, button reconnects") << "fast" << true;
    }
    void serverGoesAwayAndComesBack()
    {
        QFETCH(QString, stopMode);
        QFETCH(bool, viaButton);
        ShellFixture *f = loggedInOnPrivateServer();
        QVERIFY(f);
        ConnectionGuard::setPauseMs(50);

        // A message box stands in: like the real one it keeps events flowing while it is open.
        int statements = 0;
        int shown = 0;
        int open = 0;
        int deepest = 0;
        QStringList texts;
        QTimer liveRefresh; // a screen refreshing on a timer, as the live log does
        TLib::setMessageHook([&](const QString &msg, IMsgType, IMsgButton) {
            ++shown;
            texts << msg;
            deepest = std::max(deepest, ++open);
            QTest::qWait(300);
            liveRefresh.stop();
            --open;
            return true;
        });
        // The stand-in refers to this function's variables: the fixture's own recorder is back
        // before they go.
        const auto restoreHook = qScopeGuard([f] {
            TLib::setMessageHook([f](const QString &msg, IMsgType, IMsgButton) {
                f->messages.append(msg);
                return true;
            });
        });
        auto work = [&statements] {
            ++statements;
            SQLConn().exec(QStringLiteral("SELECT COUNT(*) FROM Users"));
        };
        connect(&liveRefresh, &QTimer::timeout, work);

        QVERIFY(m_server.stop(stopMode));
        const int logBefore = logEntries(m_logFolder.path());
        const int attemptsBefore = ConnectionGuard::attemptCount();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 3; ++i)
            QTimer::singleShot(0, &liveRefresh, work);
        liveRefresh.start(40);
        QTRY_VERIFY_WITH_TIMEOUT(statements >= 3 && open == 0 && !liveRefresh.isActive(), 10000);
        QCoreApplication::processEvents();
        QVERIFY2(shown == 1, qPrintable(texts.join(QStringLiteral(" | "))));
        QCOMPARE(deepest, 1);
        QCOMPARE(ConnectionGuard::attemptCount() - attemptsBefore, 1);
        QVERIFY2(statements > 3, "the box blocked the event loop");
        QVERIFY(texts.first().startsWith(QStringLiteral("خطا رخ داد :")));
        QVERIFY(!ConnectionGuard::isReconnecting());
        QVERIFY2(clock.elapsed() < 5000, "the handler held the program too long");
        // Every failure is in the log even though only one was shown.
        QCOMPARE(logEntries(m_logFolder.path()) - logBefore, statements);

        QString why;
        QVERIFY2(m_server.start(&why), qPrintable(why));
        if (viaButton) {
            auto *button = f->window->findChild<QToolButton *>(QStringLiteral("RzToolButton1"));
            QVERIFY(button && button->isEnabled());
            button->click();
            QCOMPARE(shown, 1); // a reconnect that works says nothing
        } else {
            // The handler's attempt failed while the server was away; the next statement opens
            // the connection by itself, with nothing more to report.
            const int ran = statements;
            QTimer::singleShot(0, &liveRefresh, work);
            QTRY_COMPARE(statements, ran + 1);
            QCoreApplication::processEvents();
            QCOMPARE(shown, 1);
        }
        QVERIFY(SQLConn().isOpen());
        QCOMPARE(SQLConn().scalar(QStringLiteral("SELECT UserName FROM Users WHERE UserId = 10")).toString(),
                 QStringLiteral("maryam"));
        QCOMPARE(session().CurrentUserId, 10);
    }

    // The server restarted between two statements: the next statement opens the connection
    // again and works, with nothing to report.
    void serverRestartedBetweenStatements()
    {
        ShellFixture *f = loggedInOnPrivateServer();
        QVERIFY(f);
        ConnectionGuard::setPauseMs(50);
        QString why;
        QVERIFY2(m_server.stop(QStringLiteral("fast"), &why), qPrintable(why));
        QVERIFY2(m_server.start(&why), qPrintable(why));
        const int before = f->messages.size();
        const int attemptsBefore = ConnectionGuard::attemptCount();
        QCOMPARE(SQLConn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserId = 10")).toInt(), 1);
        QCOMPARE(f->messages.size(), before);
        QCOMPARE(ConnectionGuard::attemptCount(), attemptsBefore);
    }

    // A save while the server is away fails with its status text and stores nothing, also after
    // "بازیابی کانکشن" failed meanwhile; once the server is back the next save is stored whole.
    void saveWhileServerAwayThenBack()
    {
        ShellFixture *f = loggedInOnPrivateServer();
        QVERIFY(f);
        ConnectionGuard::setPauseMs(50);
        auto save = [](const QString &name) {
            return saveNewRow(
                QStringLiteral("TagId"), QStringLiteral("Tag"), nullptr, QStringLiteral("کلید واژه"),
                [&name](db::Database &d, qint64 key) {
                    d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {key, name});
                },
                [](qint64 key) {
                    return LogData::LogEntry{.Work = QStringLiteral("tag"),
                                             .TableName = QStringLiteral("Tag"),
                                             .TableIdName = QStringLiteral("TagId"),
                                             .TableIdValue = key};
                });
        };
        QVERIFY(m_server.stop(QStringLiteral("fast")));
        const int before = f->messages.size();
        QCOMPARE(save(QStringLiteral("away")).errorText, QStringLiteral("ذخیره اطلاعات امکان پذیر نیست."));
        QCOMPARE(f->messages.size(), before + 1);
        auto *button = f->window->findChild<QToolButton *>(QStringLiteral("RzToolButton1"));
        QVERIFY(button);
        button->click();
        QCOMPARE(f->messages.size(), before + 2);
        QVERIFY(!save(QStringLiteral("away")).ok());

        QString why;
        QVERIFY2(m_server.start(&why), qPrintable(why));
        const SaveOutcome back = save(QStringLiteral("back"));
        QVERIFY2(back.ok(), qPrintable(back.errorText));
        db::Database &d = SQLConn();
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Tag WHERE TagName = 'away'")).toInt(), 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT TagName FROM Tag WHERE TagId = ?"), {back.key}).toString(),
                 QStringLiteral("back"));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Tag' AND TableIdValue = ?"),
                          {back.key})
                     .toInt(),
                 1);
    }

    // "بازیابی کانکشن" while the server is still away: one box says why, and the button works
    // once the server is back.
    void buttonWhileServerAway()
    {
        ShellFixture *f = loggedInOnPrivateServer();
        QVERIFY(f);
        ConnectionGuard::setPauseMs(50);
        QVERIFY(m_server.stop(QStringLiteral("immediate")));
        auto *button = f->window->findChild<QToolButton *>(QStringLiteral("RzToolButton1"));
        QVERIFY(button);
        const int before = f->messages.size();
        QElapsedTimer clock;
        clock.start();
        button->click();
        QVERIFY2(clock.elapsed() < 3000, "the attempt against a stopped server took too long");
        QCOMPARE(f->messages.size(), before + 1);
        QVERIFY(f->messages.last().startsWith(QStringLiteral("خطا رخ داد :")));
        QVERIFY(!SQLConn().isOpen());

        QString why;
        QVERIFY2(m_server.start(&why), qPrintable(why));
        button->click();
        QCOMPARE(f->messages.size(), before + 1);
        QCOMPARE(SQLConn().scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserId = 10")).toInt(), 1);
    }

private:
    // The program's database made on the private server through the normal create path, the
    // main window shown and a user logged in.
    ShellFixture *loggedInOnPrivateServer()
    {
        const QByteArray shared = qgetenv("VELNORA_TEST_PG");
        const bool hadShared = qEnvironmentVariableIsSet("VELNORA_TEST_PG");
        qputenv("VELNORA_TEST_PG", m_server.connectionText());
        auto f = std::make_unique<ShellFixture>(QStringLiteral("PostgreSQL"));
        if (hadShared)
            qputenv("VELNORA_TEST_PG", shared);
        else
            qunsetenv("VELNORA_TEST_PG");
        if (!f->tdb.isValid()) {
            qWarning("cannot create the database: %s", qPrintable(f->tdb.error()));
            return nullptr;
        }
        f->addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), -1);
        if (!f->login(QStringLiteral("maryam"), QStringLiteral("pw")))
            return nullptr;
        QCoreApplication::processEvents();
        m_fixture = std::move(f);
        return m_fixture.get();
    }

    PrivateServer m_server;
    std::unique_ptr<ShellFixture> m_fixture;
    QTemporaryDir m_logFolder;
};

int main(int argc, char **argv)
{
    VelnoraApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    TestReconnect test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_reconnect.moc"
