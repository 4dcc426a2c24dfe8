/*
 * Builds the outbox query and runs the statements that remove or queue messages. list() does not
 * touch the database: it returns SQL, named binds and the key column as a ListQuery, and since the
 * SQL has no ORDER BY, the order has to come from its SortKey column. The other functions run at
 * once on the Database they are given. Send = 0 marks a waiting message and ClaimedBy one that a
 * send has taken; deletion respects both.
 */
#include "messaging/data/SmsOutboxData.h"

#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/SmsData.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace messaging {

namespace SmsOutboxData {

// The time is stripped of colons and subtracted from 999999 so that later times sort first within
// a date: 14:30:05 on 1403/01/05 becomes 143005, giving "1403/01/05-856994". Clock times leave
// 764040 to 999999, always six digits, so comparing them as text agrees with comparing them as
// numbers. A null time counts as midnight.
ListQuery list(bool sent, const Filter &f, qint64 staleBefore)
{
    // Written as the outbox index has it, letter for letter, so the index serves the order.
    const QString sortKey = QStringLiteral(
        "COALESCE(s.Date, '') || '-' || CAST(999999 - CAST(COALESCE(REPLACE(s.Time, ':', ''), '0') AS INTEGER) AS "
        "VARCHAR(6))");
    // The LEFT JOIN keeps messages without a folder; their FolderName is a single space. SendWhen
    // is not zero-padded: 9, 5, 1403, 1, 7 ends as "9:5-1403/1/7".
    QString sql =
        QStringLiteral(
            "SELECT s.SMSId, s.BranchId, s.FolderId, s.DateTime, s.Date, s.Time, s.SendYear, s.SendMonth, s.SendDay, "
            "s.SendHour, s.SendMinutes, s.Message, s.Mobile, s.RefId, s.State, s.PartName, s.ObjectName, s.ObjectId, "
            "s.SMSLine, s.RequestSendUser, s.AllowSendUser, s.Send, "
            "COALESCE(fo.Name, '') || ' ' || COALESCE(fo.Family, '') AS FolderName, "
            "CASE WHEN s.PartName = 'All' THEN :all ELSE '' END AS PartText, "
            "CASE WHEN s.SendYear = 0 AND s.SendMonth = 0 AND s.SendDay = 0 THEN :now ELSE "
            ":future || CAST(s.SendHour AS VARCHAR(4)) || ':' || CAST(s.SendMinutes AS VARCHAR(4)) || '-' || "
            "CAST(s.SendYear AS VARCHAR(6)) || '/' || CAST(s.SendMonth AS VARCHAR(4)) || '/' || "
            "CAST(s.SendDay AS VARCHAR(4)) END AS SendWhen, "
            "CASE WHEN s.ClaimedBy IS NOT NULL AND s.ClaimedAt < :stale THEN 1 ELSE 0 END AS Unconfirmed, ")
        // Date ascending, then time descending, in one column the list can sort on.
        + sortKey +
        QStringLiteral(" AS SortKey "
                       "FROM SMSSend s LEFT JOIN Folder fo ON fo.FolderId = s.FolderId WHERE s.Send = :send");
    QVariantMap p{{QStringLiteral(":all"), QStringLiteral("سراسری")},
                  {QStringLiteral(":now"), QStringLiteral("ارسال فوری")},
                  {QStringLiteral(":future"), QStringLiteral("آینده: ")},
                  {QStringLiteral(":stale"), staleBefore},
                  {QStringLiteral(":send"), sent ? 1 : 0}};
    // The condition text is spliced into the SQL, so it must be a fixed literal; only the value is
    // bound. The leading AND relies on the base query already having a WHERE.
    const auto where = [&](const auto &value, const char *condition, const char *name) {
        // Only nullopt skips a condition; an empty string that is set still filters.
        if (!value)
            return;
        sql += QStringLiteral(" AND ") + QLatin1String(condition);
        p.insert(QLatin1String(name), *value);
    };
    where(f.date, "s.Date = :date", ":date");
    if (f.date) {
        // A day's messages are one run of the sort key ("<date>-…", and '.' follows '-'): bounding
        // the key as well lets the one index both find the day and give its order, instead of
        // walking every sent message in order to reach today's at the end.
        sql += QStringLiteral(" AND ") + sortKey + QStringLiteral(" >= :dayFrom AND ") + sortKey +
               QStringLiteral(" < :dayTo");
        // For 1403/01/05 the bounds are "1403/01/05-" inclusive and "1403/01/05." exclusive.
        p.insert(QStringLiteral(":dayFrom"), QString(*f.date + QLatin1Char('-')));
        p.insert(QStringLiteral(":dayTo"), QString(*f.date + QLatin1Char('.')));
    }
    where(f.fromTime, "s.Time >= :fromTime", ":fromTime");
    where(f.toTime, "s.Time <= :toTime", ":toTime");
    where(f.part, "s.PartName = :part", ":part");
    where(f.object, "s.ObjectName = :object", ":object");
    where(f.requestUser, "s.RequestSendUser = :requestUser", ":requestUser");
    where(f.allowUser, "s.AllowSendUser = :allowUser", ":allowUser");
    where(f.line, "s.SMSLine = :line", ":line");
    where(f.state, "s.State = :state", ":state");
    return {sql, p, QStringLiteral("SMSId")};
}

SaveOutcome removeWaiting(db::Database &d, const QList<qint64> &ids, const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("پیامک"), [&](db::Database &db) {
        qint64 removed = 0;
        SmsData::inSlices(ids, [&](const QVariantList &binds, const QString &marks) {
            // The state is tested in the DELETE itself, so a message sent or claimed since the
            // list was read stays, and the count may be lower than the number of ids.
            removed += db.exec(QStringLiteral("DELETE FROM SMSSend WHERE SMSId IN (") + marks +
                                   QStringLiteral(") AND Send = 0 AND ClaimedBy IS NULL"),
                               binds)
                           .numRowsAffected();
        });
        return removed;
    });
}

qint64 queueTyped(db::Database &d, const QString &mobile, const QString &message, qint64 line, const QString &user,
                  const QString &solarDate, qint64 branchCode)
{
    SmsData::WaitingMessage m;
    m.mobile = mobile;
    m.message = message;
    m.line = line;
    m.requestUser = user;
    m.allowUser = user;
    m.solarDate = solarDate;
    return SmsData::queue(d, m, branchCode);
}

// No key comes with the names, so namesakes appear twice. The database must know a collation named
// persian.
QStringList userNames(db::Database &d)
{
    QStringList out;
    QSqlQuery q = d.exec(QStringLiteral("SELECT COALESCE(Name, '') || ' ' || COALESCE(Family, '') FROM Users "
                                        "ORDER BY Name COLLATE persian, Family COLLATE persian"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace SmsOutboxData

} // namespace messaging
