// Connection, error classification, transaction guard and collision-safe keys, on each engine.
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/testing/ScratchDatabase.h"

#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <atomic>
#include <limits>

// Runs the database layer against real databases: how driver errors are sorted into kinds, how
// transaction guards nest, undo and defer their statements, how rows are stored in batches, how
// new keys are found, and what survives a lost session. Each test function builds a
// ScratchDatabase of its own, so no rows pass from one test or data row to the next. Tests with an
// engine column run once per available engine, while a few use the default scratch database or
// PostgreSQL alone. Where tables are needed, createScratch() makes them first, and its one Parent
// row and one Child row enter the counts that later checks expect.
class TestDatabaseLayer : public QObject
{
    Q_OBJECT
private:
    // The tables of these tests: keys, a parent with one referencing child, tags and blobs.
    static void createScratch(db::Database &d)
    {
        // Code is unique beside the primary key, so an insert can fail as a duplicate although its
        // Id is new. keyRetryDoesNotHideOtherDuplicates() depends on this second constraint.
        d.exec(QStringLiteral("CREATE TABLE KeyTest (Id BIGINT NOT NULL PRIMARY KEY, Who VARCHAR(20), "
                              "Code VARCHAR(20) UNIQUE)"));
        d.exec(QStringLiteral("CREATE TABLE Parent (ParentId BIGINT NOT NULL PRIMARY KEY, Name VARCHAR(20))"));
        // Made after Parent, because the foreign key names that table. ParentId here is what lets
        // the tests provoke a foreign key violation from both sides, by a child without a parent
        // and by deleting a parent in use.
        d.exec(QStringLiteral("CREATE TABLE Child (ChildId BIGINT NOT NULL PRIMARY KEY, "
                              "ParentId BIGINT NOT NULL REFERENCES Parent (ParentId))"));
        d.exec(QStringLiteral("CREATE TABLE Tag (TagId BIGINT NOT NULL PRIMARY KEY, TagName VARCHAR(20) NOT NULL)"));
        // The type of the binary column differs between the engines, so the dialect supplies it
        // and the statement is put together from pieces.
        d.exec(QStringLiteral("CREATE TABLE Blobs (Name VARCHAR(20) NOT NULL PRIMARY KEY, Value ") +
               d.dialect().blobType() + QLatin1Char(')'));
        d.exec(QStringLiteral("INSERT INTO Parent (ParentId, Name) VALUES (1, 'p')"));
        // Refers to the parent stored just before. Together the two rows give the error tests a
        // key to duplicate and a referenced row to delete.
        d.exec(QStringLiteral("INSERT INTO Child (ChildId, ParentId) VALUES (1, 1)"));
    }

private Q_SLOTS:
    // Crosses every available engine with five failing statements. The engine name is part of the
    // row's name, so a failure tells which driver's code was sorted wrongly.
    void errorsClassifiedFromDriverCodes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("kind");
        for (const QString &e : ScratchDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " duplicate key"))
                << e << QStringLiteral("INSERT INTO Parent (ParentId, Name) VALUES (1, 'x')")
                << int(db::ErrorKind::UniqueViolation);
            QTest::newRow(qPrintable(e + " missing parent"))
                << e << QStringLiteral("INSERT INTO Child (ChildId, ParentId) VALUES (2, 999)")
                << int(db::ErrorKind::ForeignKeyViolation);
            // The same kind is expected as for a missing parent: the caller learns that a
            // reference is broken, not from which side.
            QTest::newRow(qPrintable(e + " delete referenced row"))
                << e << QStringLiteral("DELETE FROM Parent WHERE ParentId = 1")
                << int(db::ErrorKind::ForeignKeyViolation);
            // A syntax error and a missing table are no constraint violations, so both must fall
            // to Other and not be taken for a duplicate or a broken reference.
            QTest::newRow(qPrintable(e + " syntax")) << e << QStringLiteral("SELEC 1") << int(db::ErrorKind::Other);
            QTest::newRow(qPrintable(e + " no such table"))
                << e << QStringLiteral("SELECT * FROM NoSuchTable") << int(db::ErrorKind::Other);
        }
    }
    void errorsClassifiedFromDriverCodes()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        QFETCH(int, kind);
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        createScratch(tdb.db());
        // The statement has to throw. Reaching QFAIL means that the engine accepted it, for
        // example because foreign keys are not enforced on the connection.
        try {
            tdb.db().exec(sql);
            QFAIL("statement should fail");
        } catch (const db::DbError &e) {
            QCOMPARE(int(e.kind()), kind);
            QVERIFY(!e.text().isEmpty());
        }
    }

    // Qt Test calls the _data function first and then runs the test once per row. The column has
    // to be declared before the rows that fill it.
    void transactionRollsBackUnlessCommitted_data()
    {
        ScratchDatabase::addEngineColumn();
        ScratchDatabase::addEngineRows();
    }
    void transactionRollsBackUnlessCommitted()
    {
        QFETCH(QString, engine);
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        createScratch(d);
        auto count = [&] { return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(); };
        {
            db::Transaction tx(d);
            d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {1, QStringLiteral("a")});
        }
        // The block was left without commit(), so the guard's destructor rolled back. The depth
        // must be back at 0 as well, or the next guard would take itself for a nested one and set
        // a savepoint instead of beginning a transaction.
        QCOMPARE(count(), 0);
        QCOMPARE(d.transactionDepth(), 0);
        {
            db::Transaction tx(d);
            d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {1, QStringLiteral("a")});
            {
                // A failed inner step is undone alone; the outer work survives.
                db::Transaction inner(d);
                d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {2, QStringLiteral("b")});
                // Fails because TagName is NOT NULL and gets no value. On PostgreSQL a failed
                // statement blocks the whole transaction until a rollback, so the insert of row 3
                // below works only because the inner guard has gone back to its savepoint by then.
                QVERIFY_THROWS_EXCEPTION(db::DbError, d.exec(QStringLiteral("INSERT INTO Tag (TagId) VALUES (1)")));
            }
            d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {3, QStringLiteral("c")});
            tx.commit();
        }
        // Rows 1 and 3 remain and row 2 went with the savepoint. The sum 1 + 3 = 4 shows which two
        // rows they are, which the count alone would not.
        QCOMPARE(count(), 2);
        QCOMPARE(d.scalar(QStringLiteral("SELECT SUM(TagId) FROM Tag")).toInt(), 4);
    }

    // Work outside the database follows the transaction: done after the outermost commit, undone
    // with a rollback of the whole or of the savepoint it was registered under.
    void afterCommitFollowsTheTransaction()
    {
        ScratchDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        QStringList seen;
        // The name is captured by value because the callbacks run long after this call has
        // returned and its argument is gone. seen outlives the guards and is captured by
        // reference, so it records the order in which the callbacks ran.
        auto hook = [&](const QString &name) {
            d.afterCommit([&seen, name] { seen << name + QStringLiteral(" done"); },
                          [&seen, name] { seen << name + QStringLiteral(" undone"); });
        };
        // With no transaction open there is nothing to wait for, so the work is done at once.
        hook(QStringLiteral("alone"));
        QCOMPARE(seen, QStringList{QStringLiteral("alone done")});
        seen.clear();
        {
            db::Transaction tx(d);
            hook(QStringLiteral("outer"));
            {
                db::Transaction kept(d);
                hook(QStringLiteral("kept"));
                // Committing a savepoint does not run its hooks. It lowers their level from 2 to
                // 1, handing them to the outer transaction, so the rollback of the next guard,
                // again at level 2, does not undo "kept".
                kept.commit();
            }
            {
                db::Transaction undone(d);
                hook(QStringLiteral("inner"));
            }
            QCOMPARE(seen, QStringList{QStringLiteral("inner undone")});
            tx.commit();
        }
        // The outermost commit runs the remaining hooks in the order they were registered,
        // whatever level they came from. "inner" is not done as well, because its rollback took it
        // off the list.
        QCOMPARE(seen, (QStringList{QStringLiteral("inner undone"), QStringLiteral("outer done"),
                                    QStringLiteral("kept done")}));
        seen.clear();
        {
            db::Transaction tx(d);
            hook(QStringLiteral("lost"));
        }
        QCOMPARE(seen, QStringList{QStringLiteral("lost undone")});
    }

    void savepointsAndKeptStatements_data()
    {
        ScratchDatabase::addEngineColumn();
        ScratchDatabase::addEngineRows();
    }
    void savepointsAndKeptStatements()
    {
        QFETCH(QString, engine);
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        createScratch(d);
        const QString insert = QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)");
        auto ids = [&] {
            QList<int> out;
            QSqlQuery q = d.exec(QStringLiteral("SELECT TagId FROM Tag ORDER BY TagId"));
            while (q.next())
                out << q.value(0).toInt();
            return out;
        };
        {
            db::Transaction tx(d);
            // On PostgreSQL the lock statement joins the deferred ones behind the one that begins
            // the transaction. On SQLite the dialect gives an empty statement and nothing is
            // queued.
            tx.lock(42);
            {
                db::Transaction kept(d); // the same savepoint name as the next one
                d.exec(insert, {1, QStringLiteral("a")});
                // Only queues RELEASE SAVEPOINT vsp_2. The next guard queues a SAVEPOINT of the
                // same name behind it, so the two must reach the server in that order, or the
                // release would end the wrong savepoint.
                kept.commit();
            }
            {
                db::Transaction undone(d);
                d.exec(insert, {2, QStringLiteral("b")});
                // Row 1 is already there from the kept savepoint. The guard's rollback then has to
                // remove row 2 and leave row 1, although both savepoints were called vsp_2.
                QVERIFY_THROWS_EXCEPTION(db::DbError, d.exec(insert, {1, QStringLiteral("again")}));
            }
            {
                // Its SAVEPOINT is still the last deferred statement when the guard closes, so
                // rollback() takes it off the queue and sends nothing. Rolling back to it on the
                // server would fail, as the server never heard of it.
                db::Transaction empty(d); // undone before anything ran in it
            }
            d.exec(insert, {3, QStringLiteral("c")}); // the statement that failed runs again
            tx.commit();
        }
        QCOMPARE(ids(), (QList<int>{1, 3}));
        {
            db::Transaction nothing(d);
            nothing.lock(42);
            // The statement that begins the transaction is still first in the queue, so commit()
            // clears the queue, lock included, and sends no COMMIT.
            nothing.commit();
        }
        {
            // The same for a rollback: the destructor finds the begin unsent and drops it without
            // a ROLLBACK.
            db::Transaction nothing(d);
        }
        QCOMPARE(d.transactionDepth(), 0);
        // One kept statement, run again and again, each time with its own values and row count.
        const QString rename = QStringLiteral("UPDATE Tag SET TagName = ? WHERE TagId >= ?");
        // Tags 1 and 3 are left, so "from 1" changes two rows and "from 3" only one. A row count
        // or bound value left over from the first run would show in the second.
        QCOMPARE(d.exec(rename, {QStringLiteral("x"), 1}).numRowsAffected(), 2);
        QCOMPARE(d.exec(rename, {QStringLiteral("y"), 3}).numRowsAffected(), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT TagName FROM Tag WHERE TagId = ?"), {1}).toString(),
                 QStringLiteral("x"));
        QCOMPARE(d.scalar(QStringLiteral("SELECT TagName FROM Tag WHERE TagId = ?"), {3}).toString(),
                 QStringLiteral("y"));
    }

    // Rows stored many per statement: across several batches, NULLs kept, the rows a batch
    // refers to stored first, a failing batch raised, nothing stored before a flush.
    void batchInsert_data()
    {
        QTest::addColumn<QString>("engine");
        for (const QString &e : ScratchDatabase::availableEngines())
            QTest::newRow(qPrintable(e)) << e;
    }
    void batchInsert()
    {
        QFETCH(QString, engine);
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        createScratch(d);
        db::Transaction tx(d);
        db::BatchInsert parents(d, QStringLiteral("Parent"), {QStringLiteral("ParentId"), QStringLiteral("Name")});
        // Given the parents' batch, so that flushing the children stores the waiting parents
        // first. Without it the foreign key would refuse children whose parents are still in
        // memory.
        db::BatchInsert children(d, QStringLiteral("Child"), {QStringLiteral("ChildId"), QStringLiteral("ParentId")},
                                 &parents);
        const int n = 1001;
        for (int i = 2; i < n + 2; ++i) {
            // Odd numbers get a typed NULL and even ones a text with a quote in it, such as p'10,
            // which must come back unchanged.
            parents.add(
                {i, i % 2 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("p'%1").arg(i))});
            children.add({i, i});
        }
        children.flush();
        // The loop adds keys 2 to 1002, which is 1001 children, and createScratch() had stored
        // one, so 1002 are expected. The NULL names belong to the odd keys 3 to 1001, which are
        // 500, the same as 1001 / 2 in whole numbers.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Child")).toInt(), n + 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Parent WHERE Name IS NULL")).toInt(), n / 2);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Name FROM Parent WHERE ParentId = 10")).toString(),
                 QStringLiteral("p'10"));
        tx.commit();
        // No parents' batch this time, and no parent 999999 exists. add() only collects the row,
        // so the count stays 0 and the error comes from flush().
        db::BatchInsert refused(d, QStringLiteral("Child"), {QStringLiteral("ChildId"), QStringLiteral("ParentId")});
        refused.add({5000, 999999});
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Child WHERE ChildId = 5000")).toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, refused.flush());
        // "Child x" is not a plain identifier. The constructor refuses it with invalid_argument,
        // before any row is added.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 db::BatchInsert(d, QStringLiteral("Child x"), {QStringLiteral("ChildId")}));
    }

    void identifiersRefused()
    {
        QVERIFY(db::isIdentifier(QStringLiteral("Person_Code")));
        QVERIFY(!db::isIdentifier(QStringLiteral("Log; DROP TABLE Users")));
        QVERIFY(!db::isIdentifier(QStringLiteral("1abc")));
        QVERIFY(!db::isIdentifier(QString()));
        ScratchDatabase tdb;
        // The refusal is an invalid_argument and not a DbError, so it does not come from the
        // database failing to find the table.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 db::maxPlusOne(tdb.db(), QStringLiteral("LogId"), QStringLiteral("Log x")));
    }

    void maxPlusOne_data()
    {
        ScratchDatabase::addEngineColumn();
        ScratchDatabase::addEngineRows();
    }
    void maxPlusOne()
    {
        QFETCH(QString, engine);
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        createScratch(d);
        // An empty table gives 1, so numbering starts there and not at 0 or NULL.
        QCOMPARE(db::maxPlusOne(d, QStringLiteral("TagId"), QStringLiteral("Tag")), 1);
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (7, 'x')"));
        QCOMPARE(db::maxPlusOne(d, QStringLiteral("TagId"), QStringLiteral("Tag")), 8);
        // The maximum is taken only over the rows that meet the condition. No tag is called
        // "none", so the answer is 1 although the table holds 7.
        QCOMPARE(db::maxPlusOne(d, QStringLiteral("TagId"), QStringLiteral("Tag"), QStringLiteral("TagName = ?"),
                                {QStringLiteral("none")}),
                 1);
    }

    void keyRetryDoesNotHideOtherDuplicates()
    {
        ScratchDatabase tdb;
        db::Database &d = tdb.db();
        createScratch(d);
        d.exec(QStringLiteral("INSERT INTO KeyTest (Id, Code) VALUES (1, 'A')"));
        int calls = 0;
        // The new key itself is free, but Code 'A' is taken. Trying again with another key could
        // not help, so the error must reach the caller after a single call of the insert.
        QVERIFY_THROWS_EXCEPTION(
            db::DbError, db::insertWithNewKey(d, QStringLiteral("Id"), QStringLiteral("KeyTest"), [&](qint64 key) {
                ++calls;
                d.exec(QStringLiteral("INSERT INTO KeyTest (Id, Code) VALUES (?, 'A')"), {key});
            }));
        QCOMPARE(calls, 1);
    }

    // Two workstations save at the same moment: both saves succeed with distinct keys.
    void twoWritersBothSucceed_data()
    {
        ScratchDatabase::addEngineColumn();
        ScratchDatabase::addEngineRows();
    }
    void twoWritersBothSucceed()
    {
        QFETCH(QString, engine);
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        createScratch(tdb.db());
        const int perWriter = 25;
        std::atomic<int> failures{0};
        std::atomic<int> retried{0};
        auto writer = [&](const QString &who) {
            try {
                // Each thread opens its own connection, because a Qt SQL connection may be used
                // only in the thread that made it.
                auto d = tdb.openAnother();
                for (int i = 0; i < perWriter; ++i) {
                    // Counted anew for each key, so a second call of the insert for the same save
                    // marks a collision.
                    int attempts = 0;
                    db::insertWithNewKey(*d, QStringLiteral("Id"), QStringLiteral("KeyTest"), [&](qint64 key) {
                        if (++attempts > 1)
                            ++retried;
                        // Widen the window between reading the maximum and inserting.
                        QThread::msleep(2);
                        d->exec(QStringLiteral("INSERT INTO KeyTest (Id, Who) VALUES (?, ?)"), {key, who});
                    });
                }
            } catch (const std::exception &e) {
                // Caught here because an exception leaving the thread's function would end the
                // whole program. The counter carries the failure to the main thread.
                qWarning("writer %s: %s", qPrintable(who), e.what());
                ++failures;
            }
        };
        QThread *a = QThread::create(writer, QStringLiteral("A"));
        QThread *b = QThread::create(writer, QStringLiteral("B"));
        a->start();
        b->start();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        delete a;
        delete b;
        QCOMPARE(failures.load(), 0);
        // 2 x 25 = 50 distinct keys means that no save was lost or overwritten. With 25 of them
        // under A, the other 25 are B's.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(DISTINCT Id) FROM KeyTest")).toInt(), 2 * perWriter);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM KeyTest WHERE Who = 'A'")).toInt(), perWriter);
        // The table's lock orders the writers: nobody needed the collision guard.
        QCOMPARE(retried.load(), 0);
    }

    void keyPastTheMaximumRefused_data()
    {
        ScratchDatabase::addEngineColumn();
        ScratchDatabase::addEngineRows();
    }
    void keyPastTheMaximumRefused()
    {
        QFETCH(QString, engine);
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        createScratch(d);
        const qint64 top = std::numeric_limits<qint64>::max();
        d.exec(QStringLiteral("INSERT INTO KeyTest (Id) VALUES (?)"), {top - 1});
        // The largest 64-bit number is itself a valid key. Only the one after it cannot be
        // represented.
        QCOMPARE(db::maxPlusOne(d, QStringLiteral("Id"), QStringLiteral("KeyTest")), top);
        d.exec(QStringLiteral("INSERT INTO KeyTest (Id) VALUES (?)"), {top});
        try {
            db::insertWithNewKey(d, QStringLiteral("Id"), QStringLiteral("KeyTest"), [&](qint64 key) {
                d.exec(QStringLiteral("INSERT INTO KeyTest (Id) VALUES (?)"), {key});
            });
            QFAIL("a key past the 64-bit maximum was handed out");
        } catch (const db::DbError &e) {
            // The message must name the maximum, so that the user can see which key blocks the
            // numbering.
            QVERIFY2(e.text().contains(QString::number(top)), qPrintable(e.text()));
        }
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM KeyTest")).toInt(), 2);
        // A key that overflowed would have wrapped to a negative number and become the smallest,
        // so the minimum shows that none was stored.
        QCOMPARE(d.scalar(QStringLiteral("SELECT MIN(Id) FROM KeyTest")).toLongLong(), top - 1);
    }

    // The server ended the session (as a restart does): outside a transaction, or before one has
    // sent anything, the next statement opens the connection again and works; inside one the
    // transaction fails whole and the connection works again once its guard is gone.
    void sessionEndedByServer_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<int>("stored");
        QTest::newRow("idle") << "idle" << 2;
        // The guard has only deferred its BEGIN when the session ends, so nothing is lost with it
        // and both rows can be stored over a new connection.
        QTest::newRow("transaction begun, nothing sent") << "begun" << 2;
        // The first row was sent and died with the session. Carrying on over a new connection
        // would store the second row without the first, so neither may remain.
        QTest::newRow("after the first row") << "first row" << 0;
    }
    void sessionEndedByServer()
    {
        if (!ScratchDatabase::postgresAvailable())
            QSKIP("needs VELNORA_TEST_PG");
        QFETCH(QString, when);
        QFETCH(int, stored);
        ScratchDatabase tdb(QStringLiteral("PostgreSQL"));
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        createScratch(d);
        const QString insert = QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)");
        d.exec(insert, {1, QStringLiteral("kept")}); // a kept statement, which the session takes along
        const qint64 pid = d.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        // A second session is needed to end the first one and then to watch it disappear.
        auto other = tdb.openAnother();
        auto endSession = [&] {
            other->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
            // pg_terminate_backend only signals the process and returns before it has ended, so
            // the list of sessions is polled until the pid is gone.
            QTRY_VERIFY(
                other->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() ==
                0);
            // The session leaves the list a moment before its process closes the socket.
            QTest::qWait(500);
        };
        if (when == QLatin1String("idle"))
            endSession();
        bool failed = false;
        try {
            // Declared inside the try, so that on an error the guard has rolled back and gone
            // before the handler runs. The depth checked below is therefore the one it left
            // behind.
            db::Transaction tx(d);
            if (when == QLatin1String("begun"))
                endSession();
            d.exec(insert, {2, QStringLiteral("a")});
            if (when == QLatin1String("first row"))
                endSession();
            d.exec(insert, {3, QStringLiteral("b")});
            tx.commit();
        } catch (const db::DbError &) {
            failed = true;
        }
        QCOMPARE(failed, stored == 0);
        QCOMPARE(d.transactionDepth(), 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Tag WHERE TagId > 1")).toInt(), stored);
        // A different server process proves that the connection was really opened again.
        QVERIFY(d.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() != pid);
        d.exec(insert, {4, QStringLiteral("after")});
        // Besides the rows of the transaction there are row 1 from before and row 4 from after, so
        // 2 + 2 = 4 or 0 + 2 = 2.
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(), stored + 2);
    }

    // A NUL cannot be stored by PostgreSQL and is cut by SQLite in places: refused alike.
    void nulInTextRefused_data()
    {
        ScratchDatabase::addEngineColumn();
        ScratchDatabase::addEngineRows();
    }
    void nulInTextRefused()
    {
        QFETCH(QString, engine);
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        createScratch(d);
        const QString withNul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
        const QString insert = QStringLiteral("INSERT INTO KeyTest (Id, Who) VALUES (?, ?)");
        // The NUL comes once in the text column and once in the place of the numeric key, so the
        // check has to look at every bound value and not only at the last.
        for (const QVariantList &binds : {QVariantList{1, withNul}, QVariantList{withNul, QStringLiteral("x")}}) {
            try {
                d.exec(insert, binds);
                QFAIL("a text with NUL was accepted");
            } catch (const db::DbError &e) {
                QCOMPARE(int(e.kind()), int(db::ErrorKind::Other));
                QVERIFY2(e.text().contains(QStringLiteral("NUL")), qPrintable(e.text()));
            }
        }
        // A lookup by such a value is refused the same way, not turned into a syntax error.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 d.scalar(QStringLiteral("SELECT COUNT(*) FROM KeyTest WHERE Who = ?"), {withNul}));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM KeyTest")).toInt(), 0);
        // Binary values may hold any byte.
        const QByteArray bytes("a\0b", 3);
        // The array was made with its length, 3, because a plain C string would end at the NUL.
        // Comparing what comes back shows that the byte after the NUL was kept too.
        d.exec(QStringLiteral("INSERT INTO Blobs (Name, Value) VALUES (?, ?)"), {QStringLiteral("NulBlob"), bytes});
        QCOMPARE(d.scalar(QStringLiteral("SELECT Value FROM Blobs WHERE Name = ?"), {QStringLiteral("NulBlob")})
                     .toByteArray(),
                 bytes);
    }
};

// Makes an application object without a GUI, which is enough for Qt to load its SQL drivers and to
// wait in an event loop.
QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
