/*
 * Keeps the SMSSend queue in SQL from a message's first row to its sent mark. Recipient, line
 * permission and placeholder lookups feed the WaitingMessage a caller builds, and queue() or a
 * QueueBatch stores it under a branch key. A send then has to follow an order: make a Claim,
 * commit it with claim() or claimToSend(), ask the provider outside this code, and end with
 * markSent() or releaseClaims(). What attempts share is the row itself: Send, ClaimedBy and
 * ClaimedAt decide who may act on it, so each claim tests and sets them in one UPDATE.
 */
#include "messaging/data/SmsData.h"

#include "foundation/core/lib/TLibData.h"

#include "messaging/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <stdexcept>

namespace messaging {

namespace SmsData {

namespace {

// The line a message of `table` goes through: the one given (a bound value), when not 0, else
// the message's own, else the lowest.
QString throughLine(const QString &table)
{
    // Each use of this text brings one more bound value, so a statement that contains it twice
    // binds the line twice. NULLIF turns 0 into NULL so COALESCE moves on: with 0 given and 0 on
    // the message, the lowest SMSLine is taken, whether active or not.
    return QStringLiteral("COALESCE(NULLIF(CAST(? AS BIGINT), 0), NULLIF(%1.SMSLine, 0), "
                          "(SELECT MIN(SMSLine) FROM SMSLine))")
        .arg(table);
}

} // namespace

// Any SMSSecurity row on an active line is enough to request; AllowSend, the right to send, is not
// looked at here.
bool hasPermittedLine(db::Database &d, qint64 userId)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSecurity s JOIN SMSLine l ON l.SMSLine = s.SMSLine "
                                   "WHERE s.UserId = ? AND l.SMSActive = 1"),
                    {userId})
               .toLongLong() > 0;
}

Recipient recipient(db::Database &d, const QString &objectName, qint64 objectId)
{
    QString sql;
    // The LEFT JOINs keep a person or Bon whose Folder row is missing, giving its FolderId with an
    // empty mobile. The Bon table is looked for first, so a database without it gives an empty
    // Recipient instead of an SQL error.
    if (objectName == QLatin1String("Folder"))
        sql = QStringLiteral("SELECT FolderId, FolderMobile FROM Folder WHERE FolderId = ?");
    else if (objectName == QLatin1String("Person"))
        sql = QStringLiteral("SELECT p.FolderId, f.FolderMobile FROM Person p LEFT JOIN Folder f ON f.FolderId = "
                             "p.FolderId WHERE p.Person_Code = ?");
    else if (objectName == QLatin1String("Bon") && d.tableExists(QStringLiteral("Bon")))
        sql = QStringLiteral("SELECT b.FolderId, f.FolderMobile FROM Bon b LEFT JOIN Folder f ON f.FolderId = "
                             "b.FolderId WHERE b.BonId = ?");
    if (sql.isEmpty())
        return {};
    QSqlQuery q = d.execPrepared(sql, {objectId});
    Recipient r;
    // A person or Bon with a NULL FolderId reads the same as a missing row: folderId stays 0.
    if (q.next() && !q.value(0).isNull())
        r = {q.value(0).toLongLong(), q.value(1).toString().trimmed()};
    q.finish();
    return r;
}

QString folderMobile(db::Database &d, qint64 folderId)
{
    return d.scalar(QStringLiteral("SELECT FolderMobile FROM Folder WHERE FolderId = ?"), {folderId})
        .toString()
        .trimmed();
}

qint64 newSmsId(db::Database &d, qint64 branchCode)
{
    // Only the branch's own rows count. For branch 3 with greatest key 1203, 1203 / 100 is 12, so
    // the next key is 13 * 100 + 3 = 1303; a branch without rows starts at 103.
    const QVariant max = d.scalar(QStringLiteral("SELECT MAX(SMSId) FROM SMSSend WHERE BranchId = ?"), {branchCode});
    const qint64 serial = max.isNull() ? 0 : max.toLongLong() / 100;
    return (serial + 1) * 100 + branchCode % 100;
}

namespace {

// These names pair by position with the list queuedValues() returns, so a column added, dropped or
// moved here needs the same change there. RefId and the claim columns are left to the table's
// defaults.
const QStringList kQueuedColumns =
    QStringLiteral("SMSId BranchId FolderId DateTime Date Time SendYear SendMonth SendDay SendHour SendMinutes Message "
                   "Mobile State PartName ObjectName ObjectId SMSLine RequestSendUser AllowSendUser Send")
        .split(QLatin1Char(' '));

// None (a message typed by hand has no case file, part or object) is stored as NULL.
QVariant orNull(qint64 v)
{
    // The NULL carries its type, so the bound value is still a number column's NULL and not an
    // untyped one.
    return v != 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant orNull(const QString &v)
{
    return v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v);
}

// `now` is passed in so that DateTime and Time show the same instant, while Date is the caller's
// solar date. The line is stored as given, even 0, which throughLine() later reads as "none
// chosen".
QVariantList queuedValues(qint64 key, qint64 branchCode, const WaitingMessage &m, const QDateTime &now)
{
    return {key,
            branchCode,
            orNull(m.folderId),
            now.toString(QStringLiteral("yyyy/M/d hh:mm:ss")),
            m.solarDate,
            now.toString(QStringLiteral("hh:mm:ss")),
            m.sendYear,
            m.sendMonth,
            m.sendDay,
            m.sendHour,
            m.sendMinute,
            m.message,
            m.mobile,
            kWaitingState,
            orNull(m.partName),
            orNull(m.objectName),
            orNull(m.objectId),
            m.line,
            m.requestUser,
            orNull(m.allowUser),
            0};
}

} // namespace

// A batch of one, so single and bulk messages share the same locking and key rules. finish() has
// to come before commit(), since add() may only have buffered the row; if either throws, no key is
// returned.
qint64 queue(db::Database &d, const WaitingMessage &m, qint64 branchCode)
{
    db::Transaction tx(d);
    QueueBatch batch(d, tx, branchCode);
    const qint64 key = batch.add(m);
    batch.finish();
    tx.commit();
    return key;
}

QueueBatch::QueueBatch(db::Database &d, db::Transaction &tx, qint64 branchCode)
    : m_db(d), m_branchCode(branchCode),
      m_rows(std::make_unique<db::BatchInsert>(d, QStringLiteral("SMSSend"), kQueuedColumns))
{
    // Taken before any key is read: two writers that both saw the same MAX(SMSId) would otherwise
    // give out the same key.
    tx.lock(db::tableLockKey(QStringLiteral("SMSSend")));
}

// Defined here because the header only forward-declares db::BatchInsert, and unique_ptr needs the
// complete type to delete it.
QueueBatch::~QueueBatch() = default;

// m_next is 0 until the first key is given. Later keys step by 100, which keeps the branch digits
// (101, 201, 301); reading MAX again could repeat a key, because earlier rows may still be waiting
// in m_rows.
qint64 QueueBatch::add(const WaitingMessage &m)
{
    // The lock is held, so the keys after the first one follow it without asking again.
    m_next = m_next == 0 ? newSmsId(m_db, m_branchCode) : m_next + 100;
    m_rows->add(queuedValues(m_next, m_branchCode, m, QDateTime::currentDateTime()));
    return m_next;
}

void QueueBatch::finish()
{
    m_rows->flush();
}

QList<Field> fields(db::Database &d, const QString &partName, const QString &objectName)
{
    QList<Field> out;
    // One query with OR, not two joined lists, so asking for part "All" and object "Folder" gives
    // each placeholder once.
    QSqlQuery q = d.exec(QStringLiteral("SELECT SMSFieldId, FieldName, FieldSql, ObjectName FROM SMSField "
                                        "WHERE (PartName = 'All' AND ObjectName = 'Folder') OR "
                                        "(PartName = ? AND ObjectName = ?) ORDER BY SMSFieldId"),
                         {partName, objectName});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

std::optional<QString> fieldValue(db::Database &d, const Field &f, qint64 id)
{
    QString sql = f.sql;
    // Counted before the replacement, as each mark needs its own bind: a text with two "@" becomes
    // two "?" and binds the id twice. The replacement looks at no SQL syntax, so FieldSql may use
    // "@" for the id only.
    const qsizetype marks = sql.count(QLatin1Char('@'));
    sql.replace(QLatin1Char('@'), QLatin1Char('?'));
    QVariantList binds;
    for (qsizetype i = 0; i < marks; ++i)
        binds << id;
    QSqlQuery q = d.execPrepared(sql, binds);
    // No row and a NULL value stay apart for the caller: nullopt here, an empty string below.
    if (!q.next())
        return std::nullopt;
    const QVariant v = q.value(0);
    q.finish(); // kept prepared: left on its row, it would hold SQLite's snapshot open
    return v.isNull() ? QString() : v.toString();
}

std::optional<LineRow> line(db::Database &d, qint64 lineNumber)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT SMSLine, SMSUser, SMSPass, SMSDargah, SMSSamanehId, SMSActive, gsm "
                                        "FROM SMSLine WHERE SMSLine = ?"),
                         {lineNumber});
    if (!q.next())
        return std::nullopt;
    LineRow l{q.value(0).toLongLong(), q.value(1).toString(),   q.value(2).toString(),  q.value(3).toString(),
              q.value(4).toString(),   q.value(5).toInt() == 1, q.value(6).toInt() == 1};
    // Registered before the row is handed out, so no caller holds the password earlier than that.
    TLib::rememberSecret(l.pass);
    return l;
}

// A missing row or a NULL AllowSend converts to 0 and so refuses.
bool allowSend(db::Database &d, qint64 userId, qint64 lineNumber)
{
    return d.scalar(QStringLiteral("SELECT AllowSend FROM SMSSecurity WHERE UserId = ? AND SMSLine = ?"),
                    {userId, lineNumber})
               .toInt() == 1;
}

std::optional<SendRow> sendRow(db::Database &d, qint64 smsId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Mobile, Message, SMSLine, Send, RefId, SendYear, SendMonth, SendDay, "
                                        "SendHour, SendMinutes FROM SMSSend WHERE SMSId = ?"),
                         {smsId});
    if (!q.next())
        return std::nullopt;
    SendRow r;
    r.id = smsId;
    r.mobile = q.value(0).toString().trimmed();
    r.message = q.value(1).toString();
    r.line = q.value(2).toLongLong();
    r.sent = q.value(3).toInt() == 1;
    r.refId = q.value(4);
    r.sendYear = q.value(5).toInt();
    r.sendMonth = q.value(6).toInt();
    r.sendDay = q.value(7).toInt();
    r.sendHour = q.value(8).toInt();
    r.sendMinute = q.value(9).toInt();
    return r;
}

// The user and line conditions belong in the ON clause: without a permission row the message still
// comes back, with a NULL AllowSend that reads as false. In the WHERE clause they would make "not
// permitted" look like "no such message". The binds follow the marks in the text: user, line,
// message.
std::optional<bool> mayUseLine(db::Database &d, qint64 smsId, qint64 line, qint64 userId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT s.AllowSend FROM SMSSend m LEFT JOIN SMSSecurity s ON s.UserId = ? "
                                        "AND s.SMSLine = ") +
                             throughLine(QStringLiteral("m")) + QStringLiteral(" WHERE m.SMSId = ?"),
                         {userId, line, smsId});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt() == 1;
}

namespace {

// Callers add their own binds to a slice; markSent() adds eight, which makes 408 at most. It also
// compares against this size to see whether it will run more than one statement.
constexpr qsizetype kSlice = 400;

// For 3 this gives "?,?,?"; the reserve of two characters per mark covers the commas.
QString marks(qsizetype n)
{
    QString out;
    out.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        out += i ? QStringLiteral(",?") : QStringLiteral("?");
    return out;
}

} // namespace

// 900 ids run f three times, with 400, 400 and 100. An empty list never calls f, so no statement
// with an empty IN () is built.
void inSlices(const QList<qint64> &ids, const std::function<void(const QVariantList &, const QString &)> &f)
{
    for (qsizetype from = 0; from < ids.size(); from += kSlice) {
        const QList<qint64> slice = ids.mid(from, kSlice);
        QVariantList binds;
        for (const qint64 id : slice)
            binds << id;
        f(binds, marks(slice.size()));
    }
}

Claim newClaim(const QString &who)
{
    // The token is at most 8 hex digits, so with 90 characters of `who` and the " #" the text
    // stays within 100. It tells two attempts of the same user apart, which releaseClaims() and
    // markSent() rely on when they match ClaimedBy.
    const QString token = QString::number(QRandomGenerator::global()->generate64() % 0xFFFFFFFFu, 16);
    return {who.left(90) + QStringLiteral(" #") + token, QDateTime::currentSecsSinceEpoch()};
}

namespace {

// The claim of the messages `which` selects, those that may be claimed: binds the claim's two,
// those of `which`, then the stale time when `again`.
QString claimUpdate(const QString &which, bool again)
{
    // The brackets around the OR are needed: AND binds tighter, so without them every stale claim
    // in the table would be taken, not just those `which` selects. With `again` Send is not
    // tested, which lets a sent message through.
    return QStringLiteral("UPDATE SMSSend SET ClaimedBy = ?, ClaimedAt = ? WHERE ") + which +
           (again ? QStringLiteral(" AND (ClaimedBy IS NULL OR ClaimedAt < ?)")
                  : QStringLiteral(" AND Send = 0 AND ClaimedBy IS NULL"));
}

// The order must follow the marks in claimUpdate(). The stale time is added only with `again`, as
// the other form has no mark for it; a staleBefore of 0 makes no claim stale.
QVariantList claimBinds(const Claim &c, const QVariantList &which, bool again, qint64 staleBefore)
{
    QVariantList b{c.by, c.at};
    b << which;
    if (again)
        b << staleBefore;
    return b;
}

// Within an open transaction other connections would not see the claim yet, and a rollback could
// undo it after the message had gone out. It is a logic_error because the caller's order of calls
// is wrong, not the data.
void requireNoTransaction(db::Database &d)
{
    if (d.transactionDepth() > 0)
        throw std::logic_error("a claim must be committed before the provider is asked");
}

} // namespace

QList<qint64> claim(db::Database &d, const QList<qint64> &ids, const Claim &c, bool again, qint64 staleBefore)
{
    requireNoTransaction(d);
    QSet<qint64> claimed;
    inSlices(ids, [&](const QVariantList &binds, const QString &in) {
        // RETURNING names just the rows this UPDATE changed, so messages held by someone else drop
        // out without a second query. Each slice is committed by itself.
        QSqlQuery q = d.execPrepared(claimUpdate(QStringLiteral("SMSId IN (") + in + QStringLiteral(")"), again) +
                                         QStringLiteral(" RETURNING SMSId"),
                                     claimBinds(c, binds, again, staleBefore));
        while (q.next())
            claimed << q.value(0).toLongLong();
        // SQLite commits the statement only once it is reset.
        q.finish();
    });
    // In the order asked for.
    QList<qint64> ordered;
    // RETURNING promises no order, hence the set and this pass: for 301, 101, 201 with 101 already
    // taken, the result is 301, 201. An id given twice comes out twice.
    for (const qint64 id : ids)
        if (claimed.contains(id))
            ordered << id;
    return ordered;
}

std::optional<Claimed> claimToSend(db::Database &d, qint64 id, qint64 line, qint64 userId, const Claim &c, bool again,
                                   qint64 staleBefore)
{
    requireNoTransaction(d);
    // The binds follow the text of `update`: claim name and time, id, the stale time if `again`,
    // then user and line for the EXISTS. Checking the permission inside the UPDATE means a refused
    // user never leaves a claim behind.
    QVariantList b = claimBinds(c, {id}, again, staleBefore);
    b << userId << line;
    const QString update =
        claimUpdate(QStringLiteral("SMSId = ?"), again) +
        QStringLiteral(" AND EXISTS (SELECT 1 FROM SMSSecurity s WHERE s.UserId = ? AND s.AllowSend = 1 AND "
                       "s.SMSLine = ") +
        throughLine(QStringLiteral("SMSSend")) + QStringLiteral(")");
    // What the send needs of the message `m` and of its line.
    const QString read = QStringLiteral("SELECT m.Mobile, m.Message, %1, l.SMSLine, l.SMSUser, l.SMSPass, l.SMSDargah, "
                                        "l.SMSSamanehId FROM %2 m LEFT JOIN SMSLine l ON l.SMSLine = %1")
                             .arg(throughLine(QStringLiteral("m")));
    QSqlQuery q;
    // The outer SELECT reads from the RETURNING rows, because SMSSend itself would still show its
    // state from before the statement. If nothing was claimed, that set is empty and the result is
    // nullopt. The line is bound twice more, as `read` contains throughLine() twice.
    if (d.engine() == db::Engine::PostgreSQL) {
        // The claim and the read in one round trip.
        q = d.execPrepared(QStringLiteral("WITH claimed AS (") + update +
                               QStringLiteral(" RETURNING Mobile, Message, SMSLine) ") +
                               read.arg(QStringLiteral("claimed")),
                           b << line << line);
    } else {
        // Two plain statements cost SQLite less than one with RETURNING.
        QSqlQuery claimed = d.exec(update, b);
        // The id selects one message, so a count other than 1 means it was taken, sent, not
        // permitted or not there.
        const bool mine = claimed.numRowsAffected() == 1;
        claimed.finish();
        if (!mine)
            return std::nullopt;
        q = d.execPrepared(read.arg(QStringLiteral("SMSSend")) + QStringLiteral(" WHERE m.SMSId = ?"),
                           {line, line, id});
    }
    std::optional<Claimed> out;
    if (q.next()) {
        out = Claimed{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toLongLong(), {}};
        // SMSLine is NULL here only when the join found no such line. The claim stands even then,
        // so the caller still has to release it. `active` and `gsm` are not read and keep their
        // defaults.
        if (!q.value(3).isNull())
            out->account = LineRow{q.value(3).toLongLong(), q.value(4).toString(), q.value(5).toString(),
                                   q.value(6).toString(), q.value(7).toString()};
    }
    q.finish();
    return out;
}

void releaseClaims(db::Database &d, const QList<qint64> &ids, const Claim &c)
{
    // Matching ClaimedBy as well as the id leaves a message alone when another attempt has since
    // taken over its claim.
    inSlices(ids, [&](const QVariantList &binds, const QString &in) {
        QVariantList b{c.by};
        b << binds;
        d.exec(
            QStringLiteral("UPDATE SMSSend SET ClaimedBy = NULL, ClaimedAt = NULL WHERE ClaimedBy = ? AND SMSId IN (") +
                in + QStringLiteral(")"),
            b);
    });
}

qint64 stillClaimed(db::Database &d, const QList<qint64> &ids)
{
    qint64 n = 0;
    inSlices(ids, [&](const QVariantList &binds, const QString &in) {
        // With Send = 0, a sent message claimed again for a repeat is not counted.
        n += d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE Send = 0 AND ClaimedBy IS NOT NULL AND "
                                     "SMSId IN (") +
                          in + QStringLiteral(")"),
                      binds)
                 .toLongLong();
    });
    return n;
}

void markSent(db::Database &d, const QList<qint64> &ids, const Claim &c, const Sent &sent)
{
    // Read once, so messages of all slices carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    // One statement is its own transaction; several slices share one.
    std::optional<db::Transaction> tx;
    // From 401 ids on there are several statements; the shared transaction marks all of them or
    // none.
    if (ids.size() > kSlice)
        tx.emplace(d);
    inSlices(ids, [&](const QVariantList &binds, const QString &in) {
        QVariantList b{now.toString(QStringLiteral("yyyy/M/d hh:mm:ss")),
                       sent.solarDate,
                       now.toString(QStringLiteral("hh:mm:ss")),
                       sent.refId,
                       sent.line,
                       kSentState,
                       sent.user,
                       c.by};
        b << binds;
        // Send is set and the claim lifted in the same UPDATE, so the row is at no moment both
        // unsent and unclaimed, when another workstation could claim and send it again.
        // AllowSendUser becomes the sender, replacing an approver stored at queueing.
        d.exec(QStringLiteral("UPDATE SMSSend SET DateTime = ?, Date = ?, Time = ?, RefId = ?, SMSLine = ?, State = ?, "
                              "AllowSendUser = ?, Send = 1, ClaimedBy = NULL, ClaimedAt = NULL "
                              "WHERE ClaimedBy = ? AND SMSId IN (") +
                   in + QStringLiteral(")"),
               b);
    });
    if (tx)
        tx->commit();
}

void setState(db::Database &d, qint64 smsId, const QString &state)
{
    // Only the State text changes; Send and the claim stay as they are, so a state check cannot
    // make a message claimable.
    d.exec(QStringLiteral("UPDATE SMSSend SET State = ? WHERE SMSId = ?"), {state.left(50), smsId});
}

} // namespace SmsData

} // namespace messaging
