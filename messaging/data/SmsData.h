#pragma once
// The rows of the text-message queue: who may request, where a message goes, and the waiting
// SMSSend row itself. Reads the case files and persons through SQL only.

#include "messaging/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class BatchInsert;
class Database;
class Transaction;
} // namespace db

namespace messaging {

namespace SmsData {

// True when the user may request through at least one active line.
bool hasPermittedLine(db::Database &d, qint64 userId);

// Where a message about an object goes: "Folder" the id itself, "Person" the person's case file,
// "Bon" the voucher's case file, with that case file's mobile, trimmed. folderId 0 for any other
// kind or a missing row; mobile empty when there is none.
struct Recipient
{
    qint64 folderId = 0;
    QString mobile;
};
Recipient recipient(db::Database &d, const QString &objectName, qint64 objectId);

// The case file's mobile, trimmed; empty when there is none.
QString folderMobile(db::Database &d, qint64 folderId);

// The next key of the branch: the greatest key of the branch without its last two digits,
// plus one, followed by the two-digit branch code (101, 201, ... for branch 1). Call inside
// the insert's transaction, after taking the table's lock.
qint64 newSmsId(db::Database &d, qint64 branchCode);

struct WaitingMessage
{
    qint64 folderId = 0;
    QString message;
    QString mobile;
    QString partName;
    QString objectName;
    qint64 objectId = 0;
    qint64 line = 0;
    int sendYear = 0, sendMonth = 0, sendDay = 0, sendHour = 0, sendMinute = 0;
    QString requestUser; // the requester's "first family"
    QString allowUser;   // the approver's, when known at once (a message typed by hand)
    QString solarDate;   // "yyyy/mm/dd"
};

// Stores the message as a waiting row (a folder, part, object kind or object of none as NULL) ("بدون وضعیت", not sent)
// under a fresh branch key, in its own transaction or a savepoint of the caller's; returns the key. Throws DbError.
qint64 queue(db::Database &d, const WaitingMessage &m, qint64 branchCode);

// Many waiting rows inside the caller's transaction `tx`, whose lock on the table the batch
// takes: keys follow one another, rows are stored several per statement. Call finish() before
// the transaction commits; what is not finished is never stored.
class QueueBatch
{
public:
    QueueBatch(db::Database &d, db::Transaction &tx, qint64 branchCode);
    ~QueueBatch();
    QueueBatch(const QueueBatch &) = delete;
    QueueBatch &operator=(const QueueBatch &) = delete;
    qint64 add(const WaitingMessage &m); // the row's key
    void finish();                       // throws DbError

private:
    db::Database &m_db;
    qint64 m_branchCode;
    qint64 m_next = 0;
    std::unique_ptr<db::BatchInsert> m_rows;
};

// A placeholder: FieldName in a message is replaced by the first column of FieldSql's first row,
// every "@" in FieldSql standing for the id (bound, never pasted into the statement).
struct Field
{
    int id = 0;
    QString name;
    QString sql;
    QString objectName;
};
// The placeholders of every case file ("All", "Folder") and those of the part and object kind,
// in SMSFieldId order.
QList<Field> fields(db::Database &d, const QString &partName, const QString &objectName);
// The placeholder's value for `id`; nullopt when its query gives no row. NULL gives "".
std::optional<QString> fieldValue(db::Database &d, const Field &f, qint64 id);

// An SMSLine row as stored; its password joins those never shown.
struct LineRow
{
    qint64 line = 0;
    QString user, pass, dargah, samanehId;
    bool active = true;
    bool gsm = false;
};
std::optional<LineRow> line(db::Database &d, qint64 line);
// The user's AllowSend on the line; false without a row.
bool allowSend(db::Database &d, qint64 userId, qint64 line);

// What a send needs of a message.
struct SendRow
{
    qint64 id = 0;
    QString mobile, message;
    qint64 line = 0;
    bool sent = false;
    QVariant refId; // NULL until sent (and for messages sent in a group)
    int sendYear = 0, sendMonth = 0, sendDay = 0, sendHour = 0, sendMinute = 0;
};
std::optional<SendRow> sendRow(db::Database &d, qint64 smsId);

// The user's AllowSend on the line a message goes through (`line` when not 0, else the
// message's own, else the lowest); nullopt when there is no such message.
std::optional<bool> mayUseLine(db::Database &d, qint64 smsId, qint64 line, qint64 userId);

// A statement over many keys, run in slices well under either engine's limit of bound values:
// f(the slice's keys as binds, their marks "?,?,…" for an IN list).
void inSlices(const QList<qint64> &ids, const std::function<void(const QVariantList &, const QString &)> &f);

// Claims on waiting messages. A claim is committed before the provider is asked, so another
// workstation (or a second click) skips the message meanwhile; `claim.by` is unique to one
// attempt. `again`: the user asked to send once more, so a sent message or one whose claim is
// older than `staleBefore` (seconds since 1970) is taken too.
struct Claim
{
    QString by;
    qint64 at = 0; // seconds since 1970, UTC
};
Claim newClaim(const QString &who);
// The messages of `ids` now claimed by `claim`, in the order given. Must run outside a transaction.
QList<qint64> claim(db::Database &d, const QList<qint64> &ids, const Claim &claim, bool again = false,
                    qint64 staleBefore = 0);
// Claims one message for a send through `line` (when not 0, else the message's own, else the
// lowest), as claim() does, only when the user may send on that line, and reads what the send
// needs (on PostgreSQL in the same round trip). nullopt when nothing was claimed (taken, sent,
// or not permitted).
struct Claimed
{
    QString mobile, message;        // as they stood when claimed
    qint64 line = 0;                // the line it goes through
    std::optional<LineRow> account; // nullopt when the line does not exist
};
std::optional<Claimed> claimToSend(db::Database &d, qint64 id, qint64 line, qint64 userId, const Claim &claim,
                                   bool again = false, qint64 staleBefore = 0);
void releaseClaims(db::Database &d, const QList<qint64> &ids, const Claim &claim);
// How many of `ids` wait under a claim (a send whose answer never came, or one still running).
qint64 stillClaimed(db::Database &d, const QList<qint64> &ids);

// Marks the claimed messages sent through `line` by `user` (with `refId`, or NULL) and lifts the
// claims, in one statement (one transaction for many); messages whose claim is no longer `claim` are left alone.
struct Sent
{
    qint64 line = 0;
    QVariant refId;
    QString user;      // "first family" of the sender
    QString solarDate; // "yyyy/mm/dd"
};
void markSent(db::Database &d, const QList<qint64> &ids, const Claim &claim, const Sent &sent);

// Stores a state check's answer on the one message (cut to the column's 50 characters).
void setState(db::Database &d, qint64 smsId, const QString &state);

inline const QString kSentState = QStringLiteral("ارسال شده به مخابرات");
// State text of a message that waits for approval.
inline const QString kWaitingState = QStringLiteral("بدون وضعیت");

} // namespace SmsData

} // namespace messaging
