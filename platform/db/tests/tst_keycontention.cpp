// Several workstations saving into one table at once: every save gets its own key and none
// fails; on PostgreSQL none waits for another's commit, while a writer of a range of keys does. The load is set by
// VELNORA_CONTENTION_SAVES (per writer and round, default 1500) and VELNORA_CONTENTION_ROUNDS (default 2); the full
// load is 12000 and 8.
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"
#include "platform/testing/ScratchDatabase.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <atomic>

class TestKeyContention : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fourWritersLoseNothing_data()
    {
        ScratchDatabase::addEngineColumn();
        ScratchDatabase::addEngineRows();
    }
    void fourWritersLoseNothing()
    {
        QFETCH(QString, engine);
        const int writers = 4;
        const int saves = qEnvironmentVariableIntValue("VELNORA_CONTENTION_SAVES") > 0
                              ? qEnvironmentVariableIntValue("VELNORA_CONTENTION_SAVES")
                              : 1500;
        const int rounds = qEnvironmentVariableIntValue("VELNORA_CONTENTION_ROUNDS") > 0
                               ? qEnvironmentVariableIntValue("VELNORA_CONTENTION_ROUNDS")
                               : 2;
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("CREATE TABLE Contended (Id BIGINT NOT NULL PRIMARY KEY, Writer INTEGER NOT NULL, "
                              "Round INTEGER NOT NULL)"));
        QElapsedTimer clock;
        clock.start();
        for (int round = 1; round <= rounds; ++round) {
            std::atomic<int> failed{0};
            std::atomic<int> collisions{0};
            auto writer = [&](int who) {
                try {
                    auto conn = tdb.openAnother();
                    for (int i = 0; i < saves; ++i) {
                        try {
                            int attempts = 0;
                            db::insertWithNewKey(*conn, QStringLiteral("Id"), QStringLiteral("Contended"),
                                                 [&](qint64 key) {
                                                     if (++attempts > 1)
                                                         ++collisions;
                                                     conn->exec(QStringLiteral("INSERT INTO Contended (Id, Writer, "
                                                                               "Round) VALUES (?, ?, ?)"),
                                                                {key, who, round});
                                                 });
                        } catch (const std::exception &e) {
                            if (failed.fetch_add(1) < 5)
                                qWarning("writer %d: %s", who, e.what());
                        }
                    }
                } catch (const std::exception &e) {
                    qWarning("writer %d cannot connect: %s", who, e.what());
                    failed += saves;
                }
            };
            QList<QThread *> threads;
            for (int w = 1; w <= writers; ++w)
                threads << QThread::create(writer, w);
            for (QThread *t : threads)
                t->start();
            for (QThread *t : threads) {
                QVERIFY(t->wait(600000));
                delete t;
            }
            QCOMPARE(failed.load(), 0);
            QCOMPARE(collisions.load(), 0);
            for (int w = 1; w <= writers; ++w)
                QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Contended WHERE Writer = ? AND Round = ?"),
                                  {w, round})
                             .toInt(),
                         saves);
        }
        const qint64 total = qint64(writers) * saves * rounds;
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(DISTINCT Id) FROM Contended")).toLongLong(), total);
        QCOMPARE(d.scalar(QStringLiteral("SELECT MAX(Id) FROM Contended")).toLongLong(), total);
        qInfo("%s: %d writers x %d saves x %d rounds, 0 failed, 0 lost, %lld ms", qPrintable(engine), writers, saves,
              rounds, clock.elapsed());
    }

    // A writer whose new row is still uncommitted keeps the next writer neither waiting nor
    // colliding: that one takes the number after it. A writer of a range of keys (holding the
    // table whole) waits for both and starts after them; keys counted within a part of the table
    // still take turns, so a part has no gaps.
    void writersInFlight_data()
    {
        ScratchDatabase::addEngineColumn();
        ScratchDatabase::addEngineRows();
    }
    void writersInFlight()
    {
        QFETCH(QString, engine);
        if (!ScratchDatabase::isPostgres(engine))
            QSKIP("SQLite's write transactions take turns by design (BEGIN IMMEDIATE)");
        ScratchDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("CREATE TABLE Contended (Id BIGINT NOT NULL PRIMARY KEY, Writer INTEGER NOT NULL, "
                              "Part INTEGER NOT NULL DEFAULT 0)"));
        const auto add = [](db::Database &c, int who) {
            return db::insertWithNewKey(c, QStringLiteral("Id"), QStringLiteral("Contended"), [&](qint64 key) {
                c.exec(QStringLiteral("INSERT INTO Contended (Id, Writer) VALUES (?, ?)"), {key, who});
            });
        };
        auto first = tdb.openAnother();
        auto second = tdb.openAnother();
        // A wait fails at once instead of hanging the test.
        second->exec(QStringLiteral("SET lock_timeout = '3s'"));

        auto open = std::make_unique<db::Transaction>(*first);
        QCOMPARE(add(*first, 1), qint64(1));
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(add(*second, 2), qint64(2));
        QVERIFY2(waited.elapsed() < 2000, "the second writer waited for the first's commit");

        std::atomic<bool> reserved{false};
        qint64 rangeFrom = 0;
        QThread *range = QThread::create([&] {
            auto c = tdb.openAnother();
            db::Transaction t(*c);
            t.lock(db::tableLockKey(QStringLiteral("Contended")));
            rangeFrom = db::maxPlusOne(*c, QStringLiteral("Id"), QStringLiteral("Contended"));
            reserved = true;
            for (qint64 k = rangeFrom; k < rangeFrom + 3; ++k)
                c->exec(QStringLiteral("INSERT INTO Contended (Id, Writer) VALUES (?, 3)"), {k});
            t.commit();
        });
        range->start();
        QTest::qWait(300);
        QVERIFY(!reserved.load()); // the first writer's row is still open
        open->commit();
        QVERIFY(range->wait(10000));
        delete range;
        QCOMPARE(rangeFrom, qint64(3));
        QCOMPARE(add(*second, 2), qint64(6));

        // Within a part the numbers take turns: the second part's writer waits for the first's.
        open = std::make_unique<db::Transaction>(*first);
        const auto addInPart = [](db::Database &c) {
            return db::insertWithNewKey(
                c, QStringLiteral("Id"), QStringLiteral("Contended"),
                [&](qint64 key) {
                    c.exec(QStringLiteral("INSERT INTO Contended (Id, Writer, Part) VALUES (?, 4, 1)"), {key + 100});
                },
                QStringLiteral("Part = ?"), {1});
        };
        addInPart(*first);
        bool refused = false;
        try {
            second->exec(QStringLiteral("SET lock_timeout = '300ms'"));
            addInPart(*second);
        } catch (const db::DbError &) {
            refused = true; // it waited for the first's commit, until its time-out
        }
        QVERIFY(refused);
        open->commit();
    }
};

QTEST_GUILESS_MAIN(TestKeyContention)
#include "tst_keycontention.moc"
