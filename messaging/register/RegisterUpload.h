#pragma once
// The upload of this charity's new and changed records to the central register: case files with
// their persons, research records, direct payments, remittance payments and credit-account
// payments, five passes in this order. A run works in a thread of its own over a connection of its
// own (kept on one more thread), so the user-interface thread never waits for a request or a mark:
// the token and every row go over one connection, up to kInFlight requests out at once (pipelined;
// the register answers them in order), and a row is marked only after its own answer took it, the
// marks committed in the order of the answers. Pending rows are
// read in pages by key, so memory stays flat and a cancelled or broken run is taken up by the
// next from the marks already committed.
//
// A run stops with one message on a failure that says nothing about the row (no connection,
// certificate, time-out, cut answer, 5xx, a token not taken): the rows answered before it are
// marked, it and the rows out after it stay pending. A program killed mid-run sends at most the
// kInFlight rows out again next time. KuvLastUpdate is written only when all five passes ran to
// their end.

#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/RegisterData.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>

class QThread;
namespace db {
class Database;
}

namespace messaging {

struct UploadSummary
{
    qint64 accepted = 0;
    qint64 refused = 0;
    QStringList refusedMessages; // the register's first distinct messages
    QStringList notSent;         // rows left out, each with its reason
    QString endedWith;           // why the run stopped before its end; empty when it did not
    bool cancelled = false;
    bool completed = false; // every pass ran to its end (KuvLastUpdate written)
    bool anythingSent = false;
    // The one message that ends a run, in Persian.
    QString text() const;
};

class RegisterUpload : public QObject
{
    Q_OBJECT
public:
    // `database` gives the connection's parameters for the run's own connection and the account.
    explicit RegisterUpload(db::Database &database, QObject *parent = nullptr);
    // Requests out at once on the run's connection.
    static constexpr int kInFlight = 8;

    // A run still going is stopped: its requests out are dropped and their rows stay pending.
    ~RegisterUpload() override;

    // Starts a run (finished is emitted later, or at once when nothing can be sent).
    void start();
    // Stops sending; the answers of the requests out are still read and marked.
    void cancel();
    bool isRunning() const { return m_running; }

    // A whole run, waiting for its end in a local event loop (tests, benchmarks, a child process).
    static UploadSummary runToEnd(db::Database &database, int pageSize = 200);

    int pageSize = 200;

    // Names of the passes as the progress shows them.
    static QString passName(RegisterData::Pass pass);

    class Run; // the work in the run's thread

Q_SIGNALS:
    // Pass (0-4), rows answered in it and the rows it had pending when it began: at a pass's start
    // and end, and at most every 50 ms between.
    void progress(int pass, qint64 done, qint64 pending);
    void finished(const messaging::UploadSummary &summary);

private:
    friend class Run;
    // Back on this thread: the summary told, the token kept for the program run.
    void ended(UploadSummary summary, const QString &token, const QString &failure);
    void stopThread();

    db::Database &m_db;
    bool m_running = false;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QThread *m_thread = nullptr;
};

} // namespace messaging

Q_DECLARE_METATYPE(messaging::UploadSummary)
