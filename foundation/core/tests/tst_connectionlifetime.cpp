// The program's connection at the end of the process: it must close while Qt SQL is still
// there, and ending without an application or after the application has gone must not crash.
// Each case runs in a child process (this executable with a mode argument), since what is
// checked happens after main() returns.
#include "foundation/core/data/ConnectionForm.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace foundation;

namespace {

db::ConnectionParams sqliteFile(const char *path)
{
    db::ConnectionParams p;
    p.engine = db::Engine::SQLite;
    p.databaseFile = QString::fromLocal8Bit(path);
    return p;
}

int openAndSelect(const char *path)
{
    SQLConn().open(sqliteFile(path));
    SQLConn().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T (A INTEGER)"));
    return SQLConn().isOpen() ? 0 : 2;
}

// Child modes; the exit code tells the parent what happened (a crash shows as a crash exit).
int runChild(const char *mode, const char *path, int argc, char **argv)
{
    if (std::strcmp(mode, "no-app") == 0)
        return openAndSelect(path); // the connection is still open when main() returns

    if (std::strcmp(mode, "app-ends") == 0 || std::strcmp(mode, "app-ends-closed") == 0) {
        {
            QCoreApplication app(argc, argv);
            if (const int rc = openAndSelect(path))
                return rc;
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            app.exec();
            if (std::strcmp(mode, "app-ends-closed") == 0)
                SQLConn().close(); // the program's own close before the application goes
        }
        // The application has gone: the connection must be closed and removed by now.
        if (SQLConn().isOpen() || !QSqlDatabase::connectionNames().isEmpty())
            return 3;
        return 0;
    }

    if (std::strcmp(mode, "two-apps") == 0) {
        // A second application in the same process gets the same care.
        for (int round = 0; round < 2; ++round) {
            {
                QCoreApplication app(argc, argv);
                if (const int rc = openAndSelect(path))
                    return rc;
            }
            if (SQLConn().isOpen() || !QSqlDatabase::connectionNames().isEmpty())
                return 4 + round;
        }
        return 0;
    }
    return 9;
}

} // namespace

class TestConnectionLifetime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void endOfProcess_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("without an application") << QStringLiteral("no-app");
        QTest::newRow("after the application has gone") << QStringLiteral("app-ends");
        QTest::newRow("closed by the program first") << QStringLiteral("app-ends-closed");
        QTest::newRow("a second application") << QStringLiteral("two-apps");
    }
    void endOfProcess()
    {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), mode, dir.filePath(QStringLiteral("t.db"))});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("t.db"))));
    }
};

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], argv[3], argc, argv);
    QCoreApplication app(argc, argv);
    TestConnectionLifetime test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connectionlifetime.moc"
