#include "messaging/register/RegisterUpload.h"

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/ProgramSettings.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/register/RegisterBodies.h"
#include "messaging/register/RegisterClient.h"
#include "messaging/register/RegisterGate.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

namespace messaging {

using RegisterData::Pass;
using RegisterData::PendingRow;

namespace {

const QString kNoKheirieh = QStringLiteral("شناسه خیریه در سامانه استعلام تنظیم نشده است؛ اطلاعاتی ارسال نشد");
const QString kMarkFailed = QStringLiteral("ثبت وضعیت ارسال در پایگاه داده ممکن نشد");
constexpr int kMessagesKept = 5;
constexpr int kNotSentShown = 20;
// About as often as SQLite copies its journal by itself (1000 pages; a mark writes two or three).
constexpr int kMarksPerCheckpoint = 400;

QString personText(const PendingRow &row)
{
    const QString name = row.value(RegisterData::Source::Name).toString() + QLatin1Char(' ') +
                         row.value(RegisterData::Source::Family).toString();
    return name.trimmed() + QStringLiteral(" (") + row.value(RegisterData::Source::NationalCode).toString() +
           QLatin1Char(')');
}

// The run's connection, on a thread of its own: a row's marks are written there while the next
// row's body is made and its connection opened on the run's thread, and that request waits for
// them. Jobs run one at a time in the order given.
class DatabaseThread
{
public:
    DatabaseThread() : m_thread([this] { work(); }) {}
    ~DatabaseThread()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    DatabaseThread(const DatabaseThread &) = delete;
    DatabaseThread &operator=(const DatabaseThread &) = delete;

    // Starts `job` on the connection; the future holds its result, or what it threw.
    template <class Job> auto submit(Job job) -> std::future<std::invoke_result_t<Job, db::Database &>>
    {
        using Result = std::invoke_result_t<Job, db::Database &>;
        auto task = std::make_shared<std::packaged_task<Result(db::Database &)>>(std::move(job));
        auto result = task->get_future();
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.emplace_back([task](db::Database &d) { (*task)(d); });
        }
        m_wake.notify_one();
        return result;
    }
    // `job` run to its end: its result, or what it threw thrown here.
    template <class Job> auto call(Job job) { return submit(std::move(job)).get(); }

private:
    void work()
    {
        // Made, used and closed in this thread only (Qt SQL connections belong to their thread).
        db::Database d;
        for (;;) {
            std::function<void(db::Database &)> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job(d);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void(db::Database &)>> m_jobs;
    bool m_stop = false;
    std::thread m_thread; // last: started once the rest is made
};

} // namespace

QString UploadSummary::text() const
{
    QStringList lines;
    if (!endedWith.isEmpty())
        lines << QStringLiteral("ارسال اطلاعات به سامانه استعلام متوقف شد:") << endedWith;
    else if (cancelled)
        lines << QStringLiteral("ارسال اطلاعات به سامانه استعلام به درخواست کاربر متوقف شد");
    else
        lines << QStringLiteral("بروزرسانی اطلاعات سامانه استعلام انجام شد");
    lines << QStringLiteral("پذیرفته شده : %1").arg(accepted);
    lines << QStringLiteral("پذیرفته نشده : %1").arg(refused);
    for (const QString &m : refusedMessages)
        lines << QStringLiteral("   ") + m;
    lines << QStringLiteral("ارسال نشده : %1").arg(notSent.size());
    for (qsizetype i = 0; i < notSent.size() && i < kNotSentShown; ++i)
        lines << QStringLiteral("   ") + notSent.at(i);
    if (notSent.size() > kNotSentShown)
        lines << QStringLiteral("   ...");
    if (!completed && endedWith.isEmpty() && !cancelled)
        lines << QStringLiteral("ارسال کامل نشد");
    return TLib::hideSecrets(lines.join(QLatin1Char('\n')));
}

QString RegisterUpload::passName(Pass pass)
{
    switch (pass) {
    case Pass::Persons:
        return QStringLiteral("پرونده ها و افراد");
    case Pass::Research:
        return QStringLiteral("تحقیق و بازدید");
    case Pass::DirectPayments:
        return QStringLiteral("پرداخت های مستقیم");
    case Pass::RemittancePayments:
        return QStringLiteral("پرداخت حواله ها");
    case Pass::CreditPayments:
        break;
    }
    return QStringLiteral("پرداخت از حساب اعتباری");
}

// ---- the run, in its own thread ----------------------------------------------------------------

// Everything here runs in the run's thread over its own connection: it reads no setting and
// shows nothing; what it learns goes back to RegisterUpload::ended.
class RegisterUpload::Run : public QObject
{
public:
    struct Setup
    {
        db::ConnectionParams params;
        RegisterData::Account account;
        QString today;
        QString token;
        int pageSize = 200;
        std::shared_ptr<std::atomic_bool> cancel;
        QPointer<RegisterUpload> owner;
    };
    explicit Run(Setup setup) : m_setup(std::move(setup)), m_token(m_setup.token) {}

    void begin()
    {
        try {
            m_db = std::make_unique<DatabaseThread>();
            m_db->call([params = m_setup.params](db::Database &d) {
                d.open(params);
                RegisterData::checkpointSeldom(d);
            });
            m_side = std::make_unique<DatabaseThread>();
            m_side->call([params = m_setup.params](db::Database &d) { d.open(params); });
        } catch (const std::exception &e) {
            fail(QString::fromUtf8(e.what()));
            return;
        }
        m_client = new RegisterClient(this, &m_token);
        m_client->ensureToken(m_setup.account, [this](const QString &error) {
            if (!error.isEmpty())
                end(error);
            else
                beginPass(0);
        });
    }

private:
    struct FolderState
    {
        int waiting = 0;
        bool allAccepted = true;
        QString sent;
    };

    void beginPass(int index);
    // Keeps the window full: the next rows sent while fewer than kInFlight are out; at a page's
    // end, once its answers are in, the next page; at a pass's end the next pass.
    void pump();
    void send(const PendingRow &row, bool retried);
    void answered(const PendingRow &row, bool accepted);
    // The marks committed so far counted; `all`: waits for every one. False when one failed
    // (the run has ended).
    bool collectMarks(bool all);
    void renewToken();
    void checkpointNow()
    {
        if (m_setup.params.engine != db::Engine::SQLite || ++m_marksSinceCheckpoint < kMarksPerCheckpoint)
            return;
        if (m_checkpoint.valid()) {
            if (m_checkpoint.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
            // One that failed is made up by the run's own connection, later.
            try {
                m_checkpoint.get();
            } catch (const std::exception &) {
            }
        }
        m_marksSinceCheckpoint = 0;
        m_checkpoint = m_side->submit([](db::Database &d) { RegisterData::checkpoint(d); });
    }
    // The progress goes to the window at most every 50 ms (and at a pass's start and end): the
    // user-interface thread has no more to do than that.
    void progress()
    {
        if (m_done != 0 && m_done != m_pending && m_sinceProgress.isValid() && m_sinceProgress.elapsed() < 50)
            return;
        m_sinceProgress.start();
        QMetaObject::invokeMethod(
            m_setup.owner.data(),
            [owner = m_setup.owner, pass = m_pass, done = m_done, pending = m_pending] {
                if (owner)
                    Q_EMIT owner->progress(pass, done, pending);
            },
            Qt::QueuedConnection);
    }
    // A database failure: the run ends, the failure goes to the error log on the way back.
    void fail(const QString &failure)
    {
        m_failure = failure;
        end(kMarkFailed);
    }
    void end(const QString &why)
    {
        if (m_ended)
            return;
        m_ended = true;
        // The answers already in are marked before the run ends; a mark that fails says so.
        QString reason = why;
        for (Mark &mark : m_marks) {
            try {
                mark.written.get();
                if (mark.accepted)
                    ++m_summary.accepted;
            } catch (const std::exception &e) {
                if (m_failure.isEmpty()) {
                    m_failure = QString::fromUtf8(e.what());
                    reason = kMarkFailed;
                }
            }
        }
        m_marks.clear();
        *m_marksStopped = true;
        m_summary.endedWith = reason;
        m_page.clear();
        m_folders.clear();
        // Nothing more is sent or answered (deleted later: this may run in one of its callbacks).
        if (m_client) {
            m_client->dropUploads();
            m_client->deleteLater();
        }
        m_client = nullptr;
        m_side.reset();
        m_db.reset();
        QMetaObject::invokeMethod(
            m_setup.owner.data(),
            [owner = m_setup.owner, summary = m_summary, token = m_token, failure = m_failure] {
                if (owner)
                    owner->ended(summary, token, failure);
            },
            Qt::QueuedConnection);
    }

    Setup m_setup;
    QString m_token;
    std::unique_ptr<DatabaseThread> m_db;
    // A second connection, so a mark never waits behind a page being read: it reads the pages
    // ahead and, on SQLite, copies the journal into the database as the marks go (once every
    // kMarksPerCheckpoint marks), so a mark seldom waits for that copy and its sync either.
    std::unique_ptr<DatabaseThread> m_side;
    std::future<void> m_checkpoint;
    int m_marksSinceCheckpoint = 0;
    RegisterClient *m_client = nullptr;
    UploadSummary m_summary;
    QString m_failure;
    int m_pass = 0;
    qint64 m_done = 0;
    qint64 m_pending = 0;
    QElapsedTimer m_sinceProgress;
    // A page of the pass and where the reading stands after it.
    using Page = std::pair<QList<PendingRow>, RegisterData::PageCursor>;
    std::future<Page> readPage(Pass pass, RegisterData::PageCursor cursor)
    {
        return m_side->submit([pass, cursor, size = m_setup.pageSize](db::Database &d) mutable {
            QList<PendingRow> rows = RegisterData::nextPage(d, pass, cursor, size);
            return Page{std::move(rows), cursor};
        });
    }

    RegisterData::PageCursor m_cursor;
    QList<PendingRow> m_page;
    std::future<Page> m_following; // the page after the one being sent, read meanwhile
    qsizetype m_next = 0;
    QHash<qint64, FolderState> m_folders; // the case files of the page being sent
    int m_out = 0;                        // requests sent and not yet answered
    QList<PendingRow> m_again;            // rows answered 401, sent again with a new token
    bool m_renewing = false;
    bool m_ended = false;
    struct Mark
    {
        std::future<void> written;
        bool accepted = false;
    };
    std::deque<Mark> m_marks; // written in order on m_db, counted as they commit
    // Set once the run ends or a mark fails: the marks still queued write nothing.
    std::shared_ptr<std::atomic_bool> m_marksStopped = std::make_shared<std::atomic_bool>(false);
};

void RegisterUpload::Run::beginPass(int index)
{
    if (!collectMarks(true))
        return;
    if (index >= RegisterData::kPassCount) {
        try {
            m_db->call([today = m_setup.today](db::Database &d) { RegisterData::setLastUpdate(d, today); });
        } catch (const std::exception &e) {
            fail(QString::fromUtf8(e.what()));
            return;
        }
        m_summary.completed = true;
        end({});
        return;
    }
    m_pass = index;
    m_cursor = {};
    m_page.clear();
    m_following = {};
    m_next = 0;
    m_done = 0;
    m_folders.clear();
    try {
        m_pending = m_db->call(
            [pass = RegisterData::passAt(index)](db::Database &d) { return RegisterData::pendingCount(d, pass); });
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
        return;
    }
    progress();
    pump();
}

void RegisterUpload::Run::pump()
{
    const Pass pass = RegisterData::passAt(m_pass);
    while (!m_ended) {
        if (*m_setup.cancel) {
            // The answers out are still read and marked.
            if (m_out == 0 && collectMarks(true)) {
                m_summary.cancelled = true;
                end({});
            }
            return;
        }
        if (!m_again.isEmpty() || m_renewing) {
            if (m_out == 0 && !m_renewing)
                renewToken();
            return;
        }
        if (m_out >= kInFlight)
            return;
        if (m_next >= m_page.size()) {
            // A page's case files are judged by their persons' answers: the next page waits for them.
            if (m_out > 0)
                return;
            if (!collectMarks(true))
                return;
            try {
                if (!m_following.valid())
                    m_following = readPage(pass, m_cursor);
                std::tie(m_page, m_cursor) = m_following.get();
            } catch (const std::exception &e) {
                fail(QString::fromUtf8(e.what()));
                return;
            }
            m_next = 0;
            m_folders.clear();
            if (m_page.isEmpty()) {
                beginPass(m_pass + 1);
                return;
            }
            // The page after this one is read while this one is sent: a later page holds other
            // rows (keys beyond this page's), so this page's marks do not change it.
            m_following = readPage(pass, m_cursor);
            for (const PendingRow &r : std::as_const(m_page)) {
                if (pass == Pass::Persons && r.folderId > 0 && RegisterBodies::notSentReason(pass, r).isEmpty()) {
                    FolderState &f = m_folders[r.folderId];
                    ++f.waiting;
                    f.sent = r.folderSent;
                }
            }
        }
        const PendingRow &row = m_page.at(m_next++);
        const QString reason = RegisterBodies::notSentReason(pass, row);
        if (reason.isEmpty()) {
            send(row, false);
            continue;
        }
        m_summary.notSent << personText(row) + QStringLiteral(" : ") + reason;
        ++m_done;
        progress();
    }
}

void RegisterUpload::Run::send(const PendingRow &row, bool retried)
{
    const Pass pass = RegisterData::passAt(m_pass);
    m_summary.anythingSent = true;
    ++m_out;
    m_client->upload(RegisterBodies::path(pass), RegisterBodies::body(pass, row, m_setup.account.kheiriehId),
                     [this, row, retried](const RegisterReply &reply) {
                         if (m_ended)
                             return;
                         --m_out;
                         switch (reply.kind) {
                         case RegisterReply::Kind::Accepted:
                             answered(row, true);
                             break;
                         case RegisterReply::Kind::Refused:
                             ++m_summary.refused;
                             if (!reply.message.isEmpty() && !m_summary.refusedMessages.contains(reply.message) &&
                                 m_summary.refusedMessages.size() < kMessagesKept)
                                 m_summary.refusedMessages << reply.message;
                             answered(row, false);
                             break;
                         case RegisterReply::Kind::Unauthorized:
                             // The token has run out: once the answers out are in, one new token, and
                             // each such row once more.
                             if (retried) {
                                 end(kTokenRefused);
                                 return;
                             }
                             m_again << row;
                             break;
                         case RegisterReply::Kind::Failed:
                             // The rows after it stay pending, their answers unread.
                             end(reply.message);
                             return;
                         }
                         pump();
                     });
}

void RegisterUpload::Run::renewToken()
{
    m_renewing = true;
    m_token.clear();
    m_client->ensureToken(m_setup.account, [this](const QString &error) {
        m_renewing = false;
        if (m_ended)
            return;
        if (!error.isEmpty()) {
            end(error);
            return;
        }
        const QList<PendingRow> again = std::exchange(m_again, {});
        for (const PendingRow &row : again)
            send(row, true);
        pump();
    });
}

void RegisterUpload::Run::answered(const PendingRow &row, bool accepted)
{
    const Pass pass = RegisterData::passAt(m_pass);
    // A case file is sent with each of its persons; it is done only when every one was taken,
    // or a refused person would never get the case file's change.
    QString folderSent;
    bool folderDone = false;
    if (pass == Pass::Persons && m_folders.contains(row.folderId)) {
        FolderState &f = m_folders[row.folderId];
        --f.waiting;
        f.allAccepted = f.allAccepted && accepted;
        if (f.waiting == 0) {
            folderDone = f.allAccepted;
            folderSent = f.sent;
            m_folders.remove(row.folderId);
        }
    }
    // Marked only after its own answer; written in the order of the answers while the next
    // requests are out.
    if (accepted || folderDone) {
        m_marks.push_back(
            {m_db->submit([pass, accepted, folderDone, key = row.key, sent = row.sent, folderId = row.folderId,
                           folderSent, stopped = m_marksStopped](db::Database &d) {
                 if (*stopped)
                     throw std::runtime_error("the run has ended");
                 try {
                     // A case file's last person and the case file itself are marked
                     // together or not at all.
                     std::optional<db::Transaction> both;
                     if (accepted && folderDone)
                         both.emplace(d);
                     if (accepted)
                         RegisterData::markSent(d, pass, key, sent);
                     if (folderDone)
                         RegisterData::markFolderSent(d, folderId, folderSent);
                     if (both)
                         both->commit();
                 } catch (...) {
                     // No later answer is marked once one was not.
                     *stopped = true;
                     throw;
                 }
             }),
             accepted});
        checkpointNow();
    }
    ++m_done;
    progress();
    collectMarks(false);
}

bool RegisterUpload::Run::collectMarks(bool all)
{
    while (!m_marks.empty()) {
        Mark &mark = m_marks.front();
        if (!all && mark.written.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return true;
        try {
            mark.written.get();
        } catch (const std::exception &e) {
            m_marks.pop_front();
            fail(QString::fromUtf8(e.what()));
            return false;
        }
        if (mark.accepted)
            ++m_summary.accepted;
        m_marks.pop_front();
    }
    return !m_ended;
}

// ---- the run's owner, on the user-interface thread -----------------------------------------

RegisterUpload::RegisterUpload(db::Database &database, QObject *parent)
    : QObject(parent), m_db(database), m_cancel(std::make_shared<std::atomic_bool>(false))
{
}

RegisterUpload::~RegisterUpload()
{
    stopThread();
}

void RegisterUpload::stopThread()
{
    if (!m_thread)
        return;
    // Quitting drops the request in flight with the run (deleted as its thread ends); its row
    // stays pending.
    m_cancel->store(true);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void RegisterUpload::start()
{
    if (m_running)
        return;
    m_running = true;
    m_cancel = std::make_shared<std::atomic_bool>(false);
    UploadSummary early;
    programSettings().InternetConnected = TLib::CheckInternetConnection();
    Run::Setup setup;
    if (!programSettings().InternetConnected)
        early.endedWith = kNoInternet;
    else if (const QString problem = RegisterClient::addressProblem(); !problem.isEmpty())
        early.endedWith = problem;
    if (early.endedWith.isEmpty()) {
        try {
            setup.account = RegisterData::account(m_db);
        } catch (const std::exception &e) {
            // Told in the run's summary, so written to the error log as well.
            failedSave(e, this, QString());
            early.endedWith = QString::fromUtf8(e.what());
        }
    }
    if (early.endedWith.isEmpty() && setup.account.kheiriehId.isEmpty())
        early.endedWith = kNoKheirieh;
    if (!early.endedWith.isEmpty()) {
        ended(early, {}, {});
        return;
    }
    setup.params = m_db.params();
    setup.today = registerToday();
    setup.token = InquiryToken();
    setup.pageSize = pageSize;
    setup.cancel = m_cancel;
    setup.owner = this;
    m_thread = new QThread;
    auto *run = new Run(std::move(setup));
    run->moveToThread(m_thread);
    connect(m_thread, &QThread::started, run, [run] { run->begin(); });
    connect(m_thread, &QThread::finished, run, &QObject::deleteLater);
    m_thread->start();
}

void RegisterUpload::cancel()
{
    m_cancel->store(true);
}

void RegisterUpload::ended(UploadSummary summary, const QString &token, const QString &failure)
{
    stopThread();
    m_running = false;
    if (!token.isEmpty())
        InquiryToken() = token;
    if (!failure.isEmpty())
        failedSave(std::runtime_error(failure.toStdString()), this, kMarkFailed);
    summary.endedWith = TLib::hideSecrets(summary.endedWith);
    for (QString &m : summary.refusedMessages)
        m = TLib::hideSecrets(m);
    Q_EMIT finished(summary);
}

UploadSummary RegisterUpload::runToEnd(db::Database &database, int pageSize)
{
    RegisterUpload upload(database);
    upload.pageSize = pageSize;
    UploadSummary result;
    bool done = false;
    QEventLoop loop;
    connect(&upload, &RegisterUpload::finished, &loop, [&](const UploadSummary &s) {
        result = s;
        done = true;
        loop.quit();
    });
    upload.start();
    if (!done)
        loop.exec();
    return result;
}

} // namespace messaging
