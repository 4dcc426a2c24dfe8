#pragma once
// The upload of this charity's new and changed records to the central register: case files with
// their persons, research records, direct payments, remittance payments and credit-account
// payments, five passes in this order. Requests go one at a time and the user-interface thread
// never waits for one: each answer arrives as an event, its mark is committed at once, and the
// next row goes. Pending rows are read in pages by key, so memory stays flat and a cancelled or
// broken run is taken up by the next from the marks already committed.
//
// A run stops with one message on a failure that says nothing about the row (no connection,
// certificate, time-out, cut answer, 5xx, a token not taken); the rows not yet answered stay
// pending. KuvLastUpdate is written only when all five passes ran to their end.

#include "messaging/data/RegisterData.h"

#include <QHash>
#include <QObject>
#include <QStringList>

namespace db {
class Database;
}

namespace messaging {

class RegisterClient;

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
    explicit RegisterUpload(db::Database &database, QObject *parent = nullptr);
    ~RegisterUpload() override;

    // Starts a run (finished is emitted later, also when nothing could be sent).
    void start();
    // Stops after the request in flight; its answer is still marked.
    void cancel();
    bool isRunning() const { return m_running; }

    // A whole run, waiting for its end in a local event loop (tests, benchmarks, a child process).
    static UploadSummary runToEnd(db::Database &database, int pageSize = 200);

    int pageSize = 200;

    // Names of the passes as the progress shows them.
    static QString passName(RegisterData::Pass pass);

Q_SIGNALS:
    // Pass (0-4), rows answered in it and the rows it had pending when it began.
    void progress(int pass, qint64 done, qint64 pending);
    void finished(const messaging::UploadSummary &summary);

private:
    void beginPass(int index);
    void sendNext();
    void send(const RegisterData::PendingRow &row, bool retried);
    void answered(const RegisterData::PendingRow &row, bool accepted);
    void end(const QString &why);

    struct FolderState
    {
        int waiting = 0;
        bool allAccepted = true;
        bool anySent = false;
        QStringList sent;
    };

    db::Database &m_db;
    RegisterClient *m_client = nullptr;
    RegisterData::Account m_account;
    UploadSummary m_summary;
    bool m_running = false;
    bool m_cancel = false;
    int m_pass = 0;
    qint64 m_done = 0;
    qint64 m_pending = 0;
    RegisterData::PageCursor m_cursor;
    QList<RegisterData::PendingRow> m_page;
    qsizetype m_next = 0;
    QHash<qint64, FolderState> m_folders; // the case files of the page being sent
};

} // namespace messaging

Q_DECLARE_METATYPE(messaging::UploadSummary)
