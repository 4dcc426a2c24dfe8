// Several workstations saving into one table at once: every save gets its own key and none
// fails. The load is set by VELNORA_CONTENTION_SAVES (per writer and round, default 1500) and
// VELNORA_CONTENTION_ROUNDS (default 2); the full load is 12000 and 8.
#include "platform/db/Keys.h"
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
};

QTEST_GUILESS_MAIN(TestKeyContention)
#include "tst_keycontention.moc"
