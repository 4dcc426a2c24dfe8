/*
 * Runs a list's statements (page, count with totals, and a row's place), either directly through
 * runListFetch() or on a second connection in a worker thread through BackgroundFetcher. There,
 * start() queues a job, the worker fills a copy of its fetch, and deliver() hands the result to
 * the callback in the owner's thread. One job at a time is current, and starting another cancels
 * it. A job's mutex guards its state between the two threads, while separate locks protect the
 * native handles and the count of cancels under way.
 */
#include "platform/grid/ListFetch.h"

#include "platform/db/NativeHandle.h"
#include "platform/db/NulRefusal.h"
#include "platform/db/Rows.h"
#include "platform/db/TextOrder.h"
#include "platform/grid/GridTypes.h"

#include <QAtomicInteger>
#include <QMutex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <libpq-fe.h>
#include <sqlite3.h>

bool runListQuery(QSqlQuery &query, const QString &sql, const QVariantMap &binds, QSqlError *error)
{
    // Must precede prepare(); rows are then read once in order, which spares the driver from
    // caching them for going back.
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        *error = query.lastError();
        return false;
    }
    return rerunListQuery(query, binds, error);
}

bool rerunListQuery(QSqlQuery &query, const QVariantMap &binds, QSqlError *error)
{
    // A NUL in a search term gets the same refusal as in every other statement, not the driver's
    // own words (PostgreSQL's "unterminated quoted string").
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
        if (it->typeId() == QMetaType::QString && it->toString().contains(QChar(u'\0'))) {
            *error = QSqlError(QString(), db::nulRefusedText(), QSqlError::StatementError);
            return false;
        }
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec()) {
        *error = query.lastError();
        return false;
    }
    return true;
}

// Spares the count statement when the page already shows everything: 12 rows on a page of 50 mean
// a count of 12. A full page proves nothing, as more rows may follow.
bool countFromPage(ListFetch &fetch, const QList<QVariantList> &rows, int pageRows)
{
    if (rows.size() >= pageRows)
        return false;
    QVariantList totals;
    for (int column : std::as_const(fetch.totalColumns)) {
        // A value that add() does not accept leaves the total to the database. `fetch` is written
        // only after every column has passed, so a false return leaves it unchanged.
        ColumnTotal total;
        for (const QVariantList &row : rows)
            if (!total.add(row.value(column)))
                return false;
        totals.append(total.sum());
    }
    fetch.count = int(rows.size());
    fetch.totals = std::move(totals);
    return true;
}

bool runListFetch(const QSqlDatabase &db, ListFetch &fetch)
{
    if (!fetch.pageSql.isEmpty()) {
        QSqlQuery query(db);
        ++fetch.statements;
        if (!runListQuery(query, fetch.pageSql, fetch.pageBinds, &fetch.error))
            return false;
        fetch.record = query.record();
        fetch.rows = db::readRows(query, fetch.record.count());
    }
    if (!fetch.countSql.isEmpty() && !(!fetch.pageSql.isEmpty() && countFromPage(fetch, fetch.rows, fetch.pageRows))) {
        QSqlQuery query(db);
        ++fetch.statements;
        if (!runListQuery(query, fetch.countSql, fetch.countBinds, &fetch.error) || !query.next())
            return false;
        // The count statement's first column is the row count; the others are the totals in order.
        fetch.count = query.value(0).toInt();
        for (int c = 1; c < query.record().count(); ++c)
            fetch.totals.append(query.value(c));
    }
    if (fetch.placeSql.isEmpty())
        return true;
    QSqlQuery probe(db);
    ++fetch.statements;
    if (!runListQuery(probe, fetch.placeSql, fetch.placeBinds, &fetch.error))
        return false;
    if (!probe.next())
        return true; // no longer listed
    fetch.placeValue = probe.value(0);
    // A null place value takes the second side statement, without its bind. Otherwise the value
    // just read replaces the bind, but only where one was supplied, so no name is added that the
    // statement may not know.
    QVariantMap binds = fetch.sideBinds;
    const bool empty = fetch.placeValue.isNull();
    if (empty)
        binds.remove(QStringLiteral(":vg_sv"));
    else if (binds.contains(QStringLiteral(":vg_sv")))
        binds.insert(QStringLiteral(":vg_sv"), fetch.placeValue);
    QSqlQuery side(db);
    ++fetch.statements;
    if (!runListQuery(side, fetch.sideSql[empty ? 1 : 0], binds, &fetch.error) || !side.next())
        return false;
    fetch.side = side.value(0).toInt();
    return true;
}

namespace {

bool wasInterrupted(const QSqlError &e)
{
    // SQLITE_INTERRUPT; PostgreSQL query_canceled.
    return e.nativeErrorCode() == QLatin1String("9") || e.nativeErrorCode() == QLatin1String("57014");
}

} // namespace

// Shared by the owner, the worker and the queued calls, so a cancelled job lives until the last of
// them lets go of it.
struct BackgroundFetcher::Job
{
    ListFetch fetch;
    Done done;
    std::atomic<bool> cancelled{false};
    QMutex mutex;
    QWaitCondition ended;
    bool running = false;
    bool finished = false;
    bool delivered = false; // owner's thread only
};

// open(), close(), run() and waitForCancels() run in the worker's thread, interrupt() in the
// owner's.
struct BackgroundFetcher::Worker
{
    QThread thread;
    QObject context; // lives in `thread`
    QString source;
    QString name;
    // Set in the worker's thread once its connection is open; used from the owner's to cancel.
    std::atomic<sqlite3 *> sqlite{nullptr};
    std::atomic<PGcancel *> postgres{nullptr};
    QMutex interruptLock; // the running job's statement is the only one interrupted
    // A PostgreSQL cancel opens a connection of its own and waits for the server to take it,
    // which may last many milliseconds: it is sent from a thread of its own, never the owner's.
    // The next fetch waits until the cancels sent before it have reached the server.
    QThread cancelThread;
    QObject cancelContext; // lives in cancelThread
    QMutex cancelsLock;
    QWaitCondition cancelsSent;
    int cancelsPending = 0;

    void open()
    {
        // A set name means opening was already tried. It happens here, not in the constructor,
        // because a Qt SQL connection may be used only in the thread that created it.
        if (!name.isEmpty())
            return;
        static QAtomicInteger<int> counter;
        name = source + QStringLiteral("_bg%1").arg(counter.fetchAndAddRelaxed(1) + 1);
        QSqlDatabase db = QSqlDatabase::cloneDatabase(source, name);
        if (!db.open())
            return;
        try {
            db::installTextOrder(db); // its statements order text as the list's own connection does
        } catch (const std::exception &) {
            // They fail then with the engine's own message.
        }
        if (sqlite3 *handle = db::sqliteConnection(db))
            sqlite = handle;
        else if (PGconn *handle = db::postgresConnection(db))
            postgres = PQgetCancel(handle);
    }

    void close()
    {
        if (name.isEmpty())
            return;
        // Waits for a cancel that is using a handle right now; clearing both under the lock keeps
        // later ones from touching a closed connection or a freed PGcancel.
        QMutexLocker lock(&interruptLock);
        sqlite = nullptr;
        if (PGcancel *c = postgres.exchange(nullptr))
            PQfreeCancel(c);
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        name.clear();
    }

    void interrupt()
    {
        // This first look merely picks the engine. The handle is loaded again under the lock,
        // since close() may have cleared it in between.
        if (sqlite.load()) {
            QMutexLocker lock(&interruptLock);
            if (sqlite3 *s = sqlite.load())
                sqlite3_interrupt(s);
            return;
        }
        if (!postgres.load())
            return;
        {
            // Counted before the call is queued, so waitForCancels() also sees a cancel that has
            // not begun.
            QMutexLocker pending(&cancelsLock);
            ++cancelsPending;
        }
        if (!cancelThread.isRunning()) {
            cancelContext.moveToThread(&cancelThread);
            cancelThread.start();
        }
        QMetaObject::invokeMethod(&cancelContext, [this] {
            {
                QMutexLocker lock(&interruptLock);
                if (PGcancel *c = postgres.load()) {
                    char message[256];
                    PQcancel(c, message, sizeof message);
                }
            }
            QMutexLocker pending(&cancelsLock);
            --cancelsPending;
            cancelsSent.wakeAll();
        });
    }

    // A cancel still on its way would stop the next statement instead of the one it was meant for.
    void waitForCancels()
    {
        QMutexLocker pending(&cancelsLock);
        while (cancelsPending > 0)
            cancelsSent.wait(&cancelsLock);
    }

    void run(const std::shared_ptr<Job> &job)
    {
        open();
        // A cancel may still land on a statement it was not meant for: run it again then.
        for (int attempt = 0; attempt < 2; ++attempt) {
            waitForCancels();
            {
                QMutexLocker lock(&job->mutex);
                // Checked and followed by `running` under one lock: cancel() either sets its flag
                // first and the job never runs, or sees it running and interrupts it.
                if (job->cancelled) {
                    job->fetch.error = QSqlError(QString(), QStringLiteral("cancelled"), QSqlError::UnknownError);
                    break;
                }
                job->running = true;
            }
            // Works on a copy with the mutex released, so cancel() need not wait for the
            // statement, and a second attempt starts from a fetch without half-filled rows or
            // totals.
            ListFetch f = job->fetch;
            runListFetch(QSqlDatabase::database(name, false), f);
            QMutexLocker lock(&job->mutex);
            job->running = false;
            // Interrupted although nobody cancelled this job: the interrupt was meant for an
            // earlier one. The second attempt's outcome is kept whatever it is.
            const bool retry = f.error.isValid() && wasInterrupted(f.error) && !job->cancelled;
            if (!retry || attempt == 1) {
                job->fetch = std::move(f);
                break;
            }
        }
        QMutexLocker lock(&job->mutex);
        job->finished = true;
        job->ended.wakeAll();
    }
};

BackgroundFetcher::BackgroundFetcher(const QString &connectionName, QObject *parent)
    : QObject(parent), m_worker(std::make_unique<Worker>())
{
    m_worker->source = connectionName;
    m_worker->context.moveToThread(&m_worker->thread);
    m_worker->thread.start();
}

BackgroundFetcher::~BackgroundFetcher()
{
    cancel();
    Worker *w = m_worker.get();
    // Queued behind any job still in the worker, so it blocks until that job has ended, then
    // closes the connection in its own thread before the event loop stops.
    QMetaObject::invokeMethod(
        &w->context, [w] { w->close(); }, Qt::BlockingQueuedConnection);
    w->thread.quit();
    w->thread.wait();
    w->cancelThread.quit(); // after the cancels sent meanwhile: the worker waited for them
    w->cancelThread.wait();
}

// `done` is called in the owner's thread, from its event loop or inside wait(), and not at all
// once the job is cancelled or replaced.
void BackgroundFetcher::start(ListFetch fetch, Done done)
{
    cancel();
    auto job = std::make_shared<Job>();
    job->fetch = std::move(fetch);
    job->done = std::move(done);
    m_current = job;
    Worker *w = m_worker.get();
    QMetaObject::invokeMethod(&w->context, [this, w, job] {
        w->run(job);
        // With `this` as context, a result still queued when the fetcher is destroyed is dropped.
        QMetaObject::invokeMethod(
            this, [this, job] { deliver(job); }, Qt::QueuedConnection);
    });
}

// Returns false only when the time runs out; the job then goes on and is delivered later. With no
// current job there is nothing to wait for.
bool BackgroundFetcher::wait(int ms)
{
    const std::shared_ptr<Job> job = m_current;
    if (!job)
        return true;
    {
        QMutexLocker lock(&job->mutex);
        if (!job->finished && !job->ended.wait(&job->mutex, ms))
            return false;
    }
    deliver(job);
    return true;
}

// Does not wait for the statement to stop; the job merely ceases to be current, and its result is
// discarded.
void BackgroundFetcher::cancel()
{
    const std::shared_ptr<Job> job = std::move(m_current);
    m_current.reset();
    if (!job)
        return;
    QMutexLocker lock(&job->mutex);
    job->cancelled = true;
    if (job->running)
        m_worker->interrupt();
}

void BackgroundFetcher::deliver(const std::shared_ptr<Job> &job)
{
    // After a successful wait() the worker's queued call still arrives here, and must not run the
    // callback twice.
    if (job != m_current || job->delivered || job->cancelled)
        return;
    job->delivered = true;
    // Cleared before the callback, which may itself call start(): the new job then stays current.
    m_current.reset();
    job->done(job->fetch);
}
