// Times a typical save: a new key, the row, and its audit-log row, in one transaction.
// SQLite: one writer on a WAL file. PostgreSQL (when VELNORA_TEST_PG names a server): one
// writer, the same statements sent bare for comparison, then 4 concurrent writers, counting
// failed saves. Every figure carries the server's flush setting.
//   build-dir/bench/velnora_foundation_core_bench_save [saves]
#include "foundation/core/data/LogData.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"
#include "testsupport/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <cstdio>

namespace {

void typicalSave(db::Database &d, int n)
{
    db::Transaction tx(d);
    const qint64 key = db::insertWithNewKey(d, QStringLiteral("TagId"), QStringLiteral("Tag"), [&](qint64 k) {
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {k, QStringLiteral("tag %1").arg(n)});
    });
    LogData::write(d, {.Work = QStringLiteral("ثبت کلید واژه"),
                       .Cmnt = {},
                       .TableName = QStringLiteral("Tag"),
                       .TableIdName = QStringLiteral("TagId"),
                       .TableIdValue = key,
                       .FormName = QStringLiteral("TagListForm"),
                       .ActionName = QStringLiteral("aSave")});
    tx.commit();
}

// What makes a commit durable: SQLite's synchronous level, PostgreSQL's fsync.
QString flushSetting(db::Database &d)
{
    if (d.engine() == db::Engine::PostgreSQL)
        return QStringLiteral("fsync=") + d.scalar(QStringLiteral("SHOW fsync")).toString();
    static const char *levels[] = {"OFF", "NORMAL", "FULL", "EXTRA"};
    const int level = d.scalar(QStringLiteral("PRAGMA synchronous")).toInt();
    return QStringLiteral("synchronous=") + QString::fromLatin1(level >= 0 && level < 4 ? levels[level] : "?");
}

// The same statements as typicalSave, each prepared once, without the database layer.
void bareSaves(db::Database &d, int saves)
{
    QSqlDatabase c = d.handle();
    QSqlQuery tag(c), log(c), plain(c);
    tag.prepare(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"));
    log.prepare(QStringLiteral("INSERT INTO Log (LogId, Year, Mounth, Day, Time, PCName, UserId, Karbar, FormName, "
                               "ActionName, TableName, TableIdName, TableIdValue, Work, Cmnt) "
                               "VALUES (?, '1403', '05', '10', '10:00:00', 'PC', 1, 'u', 'TagListForm', 'aSave', "
                               "'Tag', 'TagId', ?, ?, NULL)"));
    const auto next = [&](const char *sql) {
        plain.exec(QString::fromLatin1(sql));
        return plain.next() ? plain.value(0).toLongLong() + 1 : 1;
    };
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < saves; ++i) {
        plain.exec(QStringLiteral("BEGIN"));
        plain.exec(QStringLiteral("SELECT pg_advisory_xact_lock(1)"));
        const qint64 key = next("SELECT MAX(TagId) FROM Tag");
        tag.bindValue(0, key);
        tag.bindValue(1, QStringLiteral("bare %1").arg(i));
        tag.exec();
        plain.exec(QStringLiteral("SELECT pg_advisory_xact_lock(2)"));
        log.bindValue(0, next("SELECT MAX(LogId) FROM Log"));
        log.bindValue(1, key);
        log.bindValue(2, QStringLiteral("ثبت کلید واژه"));
        log.exec();
        plain.exec(QStringLiteral("COMMIT"));
    }
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("%-10s bare     : %6d saves in %6.2f s = %8.0f saves/s  (%s)\n", "PostgreSQL", saves, s, saves / s,
                qPrintable(flushSetting(d)));
}

void single(const QString &engine, int saves)
{
    TestDatabase tdb(engine, false);
    if (!tdb.isValid()) {
        std::printf("%s: %s\n", qPrintable(engine), qPrintable(tdb.error()));
        return;
    }
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < saves; ++i)
        typicalSave(tdb.db(), i);
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("%-10s 1 writer : %6d saves in %6.2f s = %8.0f saves/s  (%s)\n", qPrintable(engine), saves, s,
                saves / s, qPrintable(flushSetting(tdb.db())));
    if (tdb.db().engine() == db::Engine::PostgreSQL)
        bareSaves(tdb.db(), saves);
}

void concurrent(int writers, int perWriter)
{
    TestDatabase tdb(QStringLiteral("PostgreSQL"), false);
    if (!tdb.isValid()) {
        std::printf("PostgreSQL: %s\n", qPrintable(tdb.error()));
        return;
    }
    std::atomic<int> failed{0};
    QList<QThread *> threads;
    QElapsedTimer t;
    t.start();
    for (int w = 0; w < writers; ++w) {
        threads << QThread::create([&, w] {
            try {
                auto d = tdb.openAnother();
                for (int i = 0; i < perWriter; ++i) {
                    try {
                        typicalSave(*d, w * perWriter + i);
                    } catch (const std::exception &e) {
                        ++failed;
                        std::fprintf(stderr, "save failed: %s\n", e.what());
                    }
                }
            } catch (const std::exception &e) {
                failed += perWriter;
                std::fprintf(stderr, "writer failed: %s\n", e.what());
            }
        });
        threads.last()->start();
    }
    for (QThread *th : threads) {
        th->wait();
        delete th;
    }
    const double s = t.nsecsElapsed() / 1e9;
    const int rows = tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt();
    const int logs = tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt();
    std::printf("PostgreSQL %d writers: %6d saves in %6.2f s = %8.0f saves/s, failed %d, rows %d, log rows %d  (%s)\n",
                writers, writers * perWriter, s, writers * perWriter / s, failed.load(), rows, logs,
                qPrintable(flushSetting(tdb.db())));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int saves = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    loginTestUser();
    single(QStringLiteral("SQLite"), saves);
    if (TestDatabase::postgresAvailable()) {
        single(QStringLiteral("PostgreSQL"), saves / 5);
        concurrent(4, saves / 10);
    } else {
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    }
    return 0;
}
