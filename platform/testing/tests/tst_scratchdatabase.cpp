// Scratch databases on the PostgreSQL test server come and go through one kept connection to
// its maintenance database, which survives the server ending that connection.
#include "platform/testing/PostgresAdmin.h"
#include "platform/testing/ScratchDatabase.h"

#include <QTest>

namespace {

// The server process id stands for the session: two equal results mean the admin connection was
// kept, a different one that a new session was opened.
qint64 adminBackend()
{
    return PostgresAdmin::connection().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
}

// Database names are unique in pg_database, so the count is 0 or 1.
bool databaseExists(db::Database &d, const QString &name)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name}).toInt() == 1;
}

} // namespace

class TestScratchDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function, so a skip here skips that test.
    void init()
    {
        if (!TestEngines::postgresAvailable())
            QSKIP("VELNORA_TEST_PG is not set");
    }

    void databasesShareOneAdminConnection()
    {
        QString first;
        {
            ScratchDatabase a(QStringLiteral("PostgreSQL"));
            QVERIFY2(a.isValid(), qPrintable(a.error()));
            first = a.params().databaseName;
        }
        // Taken after one database has come and gone; the three further rounds must leave it the
        // same.
        const qint64 backend = adminBackend();
        QVERIFY(!databaseExists(PostgresAdmin::connection(), first));
        for (int i = 0; i < 3; ++i) {
            ScratchDatabase b(QStringLiteral("PostgreSQL"));
            QVERIFY2(b.isValid(), qPrintable(b.error()));
            QVERIFY(databaseExists(PostgresAdmin::connection(), b.params().databaseName));
        }
        QCOMPARE(adminBackend(), backend);
    }

    void adminConnectionEndedByTheServerIsOpenedAgain()
    {
        const qint64 backend = adminBackend();
        QString name;
        {
            ScratchDatabase a(QStringLiteral("PostgreSQL"));
            QVERIFY2(a.isValid(), qPrintable(a.error()));
            name = a.params().databaseName;
            // The scratch database has a session of its own, so it can end the admin session and
            // still read the answer.
            QVERIFY(a.db().scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {backend}).toBool());
            // The ended connection is found out by the drop when `a` goes.
        }
        QVERIFY(!databaseExists(PostgresAdmin::connection(), name));
        // The name is gone although the session that would have dropped it had ended, and the new
        // id shows that a reconnect took place.
        QVERIFY(adminBackend() != backend);

        ScratchDatabase b(QStringLiteral("PostgreSQL"));
        QVERIFY2(b.isValid(), qPrintable(b.error()));
    }

    void closedConnectionOpensOnNextUse()
    {
        const qint64 backend = adminBackend();
        // Closing leaves nothing to reuse, so creating the next database has to open a session by
        // itself.
        PostgresAdmin::close();
        ScratchDatabase a(QStringLiteral("PostgreSQL"));
        QVERIFY2(a.isValid(), qPrintable(a.error()));
        QVERIFY(adminBackend() != backend);
    }
};

// Runs the tests under a QCoreApplication, without a display.
QTEST_GUILESS_MAIN(TestScratchDatabase)
#include "tst_scratchdatabase.moc"
