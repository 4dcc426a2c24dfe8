// Times a typical save: a new key, the row, and its audit-log row, in one transaction.
// SQLite: one writer on a WAL file. PostgreSQL (when VELNORA_TEST_PG names a server): one
// writer, in rounds taking turns with the same statements sent as the database layer sent them
// before it kept statements and in the fewest round trips; then 4 concurrent writers, counting
// failed saves. Every figure carries the flush setting and the machine's load average.
//   build-dir/bench/velnora_foundation_core_bench_save [saves] [rounds]
#include "foundation/core/data/LogData.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"
#include "testsupport/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>

using namespace foundation;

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

// The machine's load while a figure was taken (1, 5 and 15 minutes).
QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 2);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The statements of typicalSave sent without the database layer: `prepared` keeps each bound
// statement prepared across saves (the least a program can send: 8 round trips); otherwise each
// goes the way the layer sent it before it kept statements: BEGIN and every savepoint alone,
// each bound statement prepared, executed and freed (16 round trips).
void directSaves(db::Database &d, int first, int saves, bool prepared)
{
    QSqlDatabase c = d.handle();
    const QString tagSql = QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)");
    const QString logSql =
        QStringLiteral("INSERT INTO Log (LogId, Year, Mounth, Day, Time, PCName, UserId, Karbar, FormName, "
                       "ActionName, TableName, TableIdName, TableIdValue, Work, Cmnt) "
                       "VALUES (?, '1403', '05', '10', '10:00:00', 'PC', 1, 'u', 'TagListForm', 'aSave', "
                       "'Tag', 'TagId', ?, ?, NULL)");
    QSqlQuery tag(c), log(c), plain(c);
    tag.prepare(tagSql);
    log.prepare(logSql);
    const auto send = [&](const QString &sql) { plain.exec(sql); };
    const auto next = [&](const char *sql) {
        plain.exec(QString::fromLatin1(sql));
        return plain.next() ? plain.value(0).toLongLong() + 1 : 1;
    };
    const auto insert = [&](QSqlQuery &kept, const QString &sql, const QVariantList &values) {
        if (prepared) {
            for (int i = 0; i < values.size(); ++i)
                kept.bindValue(i, values.at(i));
            kept.exec();
            return;
        }
        QSqlQuery once(c);
        once.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            once.bindValue(i, values.at(i));
        once.exec();
    };
    for (int i = first; i < first + saves; ++i) {
        send(QStringLiteral("BEGIN"));
        if (!prepared)
            send(QStringLiteral("SAVEPOINT vsp_2"));
        send(QStringLiteral("SELECT pg_advisory_xact_lock(1)"));
        const qint64 key = next("SELECT MAX(TagId) FROM Tag");
        insert(tag, tagSql, {key, QStringLiteral("direct %1").arg(i)});
        if (!prepared) {
            send(QStringLiteral("RELEASE SAVEPOINT vsp_2"));
            send(QStringLiteral("SAVEPOINT vsp_2"));
        }
        send(QStringLiteral("SELECT pg_advisory_xact_lock(2)"));
        insert(log, logSql, {next("SELECT MAX(LogId) FROM Log"), key, QStringLiteral("ثبت کلید واژه")});
        if (!prepared)
            send(QStringLiteral("RELEASE SAVEPOINT vsp_2"));
        send(QStringLiteral("COMMIT"));
    }
}

template <typename F> double savesPerSecond(int saves, F &&work)
{
    QElapsedTimer t;
    t.start();
    work();
    return saves / (t.nsecsElapsed() / 1e9);
}

// One writer. On PostgreSQL the program's saves take turns, round by round, with the same
// statements sent directly as before and in the fewest round trips; each figure is the median
// of the rounds.
void single(const QString &engine, int saves, int rounds)
{
    TestDatabase tdb(engine, false);
    if (!tdb.isValid()) {
        std::printf("%s: %s\n", qPrintable(engine), qPrintable(tdb.error()));
        return;
    }
    const bool pg = tdb.db().engine() == db::Engine::PostgreSQL;
    QList<double> program, before, fewest;
    int n = 0;
    for (int r = 0; r < rounds; ++r) {
        program << savesPerSecond(saves, [&] {
            for (int i = 0; i < saves; ++i)
                typicalSave(tdb.db(), n++);
        });
        if (!pg)
            continue;
        before << savesPerSecond(saves, [&] { directSaves(tdb.db(), n, saves, false); });
        n += saves;
        fewest << savesPerSecond(saves, [&] { directSaves(tdb.db(), n, saves, true); });
        n += saves;
    }
    const QString flush = flushSetting(tdb.db());
    const auto line = [&](const char *what, const QList<double> &figures) {
        std::printf("%-10s %-34s %8.0f saves/s  (median of %d rounds of %d; %s; load %s)\n", qPrintable(engine), what,
                    median(figures), rounds, saves, qPrintable(flush), qPrintable(loadAverage()));
    };
    line("1 writer, the program", program);
    if (!pg)
        return;
    line("as sent before (16 round trips)", before);
    line("fewest round trips (8, prepared)", fewest);
    // Rounds next to each other met the same disk and load, so their own ratios drift least.
    QList<double> ratios;
    for (int r = 0; r < rounds; ++r)
        ratios << program.at(r) / before.at(r);
    std::printf("%-10s the program against before: %.2fx (medians), %.2fx (median of the rounds' own ratios)\n",
                qPrintable(engine), median(program) / median(before), median(ratios));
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
    std::printf("PostgreSQL %d writers: %6d saves in %6.2f s = %8.0f saves/s, failed %d, rows %d, log rows %d  "
                "(%s; load %s)\n",
                writers, writers * perWriter, s, writers * perWriter / s, failed.load(), rows, logs,
                qPrintable(flushSetting(tdb.db())), qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int saves = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    loginTestUser();
    single(QStringLiteral("SQLite"), saves / rounds, rounds);
    if (TestDatabase::postgresAvailable()) {
        single(QStringLiteral("PostgreSQL"), std::max(1, saves / 5 / rounds), rounds);
        concurrent(4, saves / 10);
    } else {
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    }
    return 0;
}
