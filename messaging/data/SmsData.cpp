#include "messaging/data/SmsData.h"

#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <stdexcept>

namespace SmsData {

bool hasPermittedLine(db::Database &d, qint64 userId)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSecurity s JOIN SMSLine l ON l.SMSLine = s.SMSLine "
                                   "WHERE s.UserId = ? AND l.SMSActive = 1"),
                    {userId})
               .toLongLong() > 0;
}

qint64 folderOfObject(db::Database &d, const QString &objectName, qint64 objectId)
{
    QString sql;
    if (objectName == QLatin1String("Folder"))
        sql = QStringLiteral("SELECT FolderId FROM Folder WHERE FolderId = ?");
    else if (objectName == QLatin1String("Person"))
        sql = QStringLiteral("SELECT FolderId FROM Person WHERE Person_Code = ?");
    else if (objectName == QLatin1String("Bon") && d.tableExists(QStringLiteral("Bon")))
        sql = QStringLiteral("SELECT FolderId FROM Bon WHERE BonId = ?");
    if (sql.isEmpty())
        return 0;
    const QVariant folder = d.scalar(sql, {objectId});
    return folder.isNull() ? 0 : folder.toLongLong();
}

QString folderMobile(db::Database &d, qint64 folderId)
{
    return d.scalar(QStringLiteral("SELECT FolderMobile FROM Folder WHERE FolderId = ?"), {folderId})
        .toString()
        .trimmed();
}

qint64 newSmsId(db::Database &d, qint64 branchCode)
{
    const QVariant max = d.scalar(QStringLiteral("SELECT MAX(SMSId) FROM SMSSend WHERE BranchId = ?"), {branchCode});
    const qint64 serial = max.isNull() ? 0 : max.toLongLong() / 100;
    return (serial + 1) * 100 + branchCode % 100;
}

qint64 queue(db::Database &d, const WaitingMessage &m, qint64 branchCode)
{
    db::Transaction tx(d);
    tx.lock(db::tableLockKey(QStringLiteral("SMSSend")));
    const qint64 key = queueLocked(d, m, branchCode);
    tx.commit();
    return key;
}

qint64 queueLocked(db::Database &d, const WaitingMessage &m, qint64 branchCode)
{
    const qint64 key = newSmsId(d, branchCode);
    const QDateTime now = QDateTime::currentDateTime();
    d.exec(QStringLiteral("INSERT INTO SMSSend (SMSId, BranchId, FolderId, DateTime, Date, Time, SendYear, SendMonth, "
                          "SendDay, SendHour, SendMinutes, Message, Mobile, State, PartName, ObjectName, ObjectId, "
                          "SMSLine, RequestSendUser, Send) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
           {key, branchCode, m.folderId, now.toString(QStringLiteral("yyyy/M/d hh:mm:ss")), m.solarDate,
            now.toString(QStringLiteral("hh:mm:ss")), m.sendYear, m.sendMonth, m.sendDay, m.sendHour, m.sendMinute,
            m.message, m.mobile, kWaitingState, m.partName, m.objectName, m.objectId, m.line, m.requestUser});
    return key;
}

QList<Field> fields(db::Database &d, const QString &partName, const QString &objectName)
{
    QList<Field> out;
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
    const qsizetype marks = sql.count(QLatin1Char('@'));
    sql.replace(QLatin1Char('@'), QLatin1Char('?'));
    QVariantList binds;
    for (qsizetype i = 0; i < marks; ++i)
        binds << id;
    QSqlQuery q = d.execPrepared(sql, binds);
    if (!q.next())
        return std::nullopt;
    const QVariant v = q.value(0);
    return v.isNull() ? QString() : v.toString();
}

std::optional<LineRow> line(db::Database &d, qint64 lineNumber)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT SMSLine, SMSUser, SMSPass, SMSDargah, SMSSamanehId FROM SMSLine "
                                        "WHERE SMSLine = ?"),
                         {lineNumber});
    if (!q.next())
        return std::nullopt;
    return LineRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   q.value(4).toString()};
}

qint64 firstLine(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT MIN(SMSLine) FROM SMSLine")).toLongLong();
}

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

namespace {

// Statements over many keys go in slices, well under either engine's limit of bound values.
constexpr qsizetype kSlice = 400;

QString marks(qsizetype n)
{
    QString out;
    out.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        out += i ? QStringLiteral(",?") : QStringLiteral("?");
    return out;
}

template <typename F> void inSlices(const QList<qint64> &ids, F &&f)
{
    for (qsizetype from = 0; from < ids.size(); from += kSlice) {
        const QList<qint64> slice = ids.mid(from, kSlice);
        QVariantList binds;
        for (const qint64 id : slice)
            binds << id;
        f(binds, marks(slice.size()));
    }
}

} // namespace

Claim newClaim(const QString &who)
{
    const QString token = QString::number(QRandomGenerator::global()->generate64() % 0xFFFFFFFFu, 16);
    return {who.left(90) + QStringLiteral(" #") + token, QDateTime::currentSecsSinceEpoch()};
}

QList<qint64> claim(db::Database &d, const QList<qint64> &ids, const Claim &c, bool again, qint64 staleBefore)
{
    if (d.transactionDepth() > 0)
        throw std::logic_error("a claim must be committed before the provider is asked");
    QSet<qint64> claimed;
    inSlices(ids, [&](const QVariantList &binds, const QString &in) {
        const QString free = again ? QStringLiteral("(ClaimedBy IS NULL OR ClaimedAt < ?)")
                                   : QStringLiteral("Send = 0 AND ClaimedBy IS NULL");
        QVariantList b{c.by, c.at};
        b << binds;
        if (again)
            b << staleBefore;
        d.exec(QStringLiteral("UPDATE SMSSend SET ClaimedBy = ?, ClaimedAt = ? WHERE SMSId IN (") + in +
                   QStringLiteral(") AND ") + free,
               b);
        QVariantList mine{c.by};
        mine << binds;
        QSqlQuery q = d.exec(QStringLiteral("SELECT SMSId FROM SMSSend WHERE ClaimedBy = ? AND SMSId IN (") + in +
                                 QStringLiteral(")"),
                             mine);
        while (q.next())
            claimed << q.value(0).toLongLong();
    });
    // In the order asked for.
    QList<qint64> ordered;
    for (const qint64 id : ids)
        if (claimed.contains(id))
            ordered << id;
    return ordered;
}

void releaseClaims(db::Database &d, const QList<qint64> &ids, const Claim &c)
{
    inSlices(ids, [&](const QVariantList &binds, const QString &in) {
        QVariantList b{c.by};
        b << binds;
        d.exec(
            QStringLiteral("UPDATE SMSSend SET ClaimedBy = NULL, ClaimedAt = NULL WHERE ClaimedBy = ? AND SMSId IN (") +
                in + QStringLiteral(")"),
            b);
    });
}

void markSent(db::Database &d, const QList<qint64> &ids, const Claim &c, const Sent &sent)
{
    const QDateTime now = QDateTime::currentDateTime();
    db::Transaction tx(d);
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
        d.exec(QStringLiteral("UPDATE SMSSend SET DateTime = ?, Date = ?, Time = ?, RefId = ?, SMSLine = ?, State = ?, "
                              "AllowSendUser = ?, Send = 1, ClaimedBy = NULL, ClaimedAt = NULL "
                              "WHERE ClaimedBy = ? AND SMSId IN (") +
                   in + QStringLiteral(")"),
               b);
    });
    tx.commit();
}

void setState(db::Database &d, qint64 smsId, const QString &state)
{
    d.exec(QStringLiteral("UPDATE SMSSend SET State = ? WHERE SMSId = ?"), {state.left(50), smsId});
}

} // namespace SmsData
