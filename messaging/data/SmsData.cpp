#include "messaging/data/SmsData.h"

#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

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
    const qint64 key = newSmsId(d, branchCode);
    const QDateTime now = QDateTime::currentDateTime();
    d.exec(QStringLiteral("INSERT INTO SMSSend (SMSId, BranchId, FolderId, DateTime, Date, Time, SendYear, SendMonth, "
                          "SendDay, SendHour, SendMinutes, Message, Mobile, State, PartName, ObjectName, ObjectId, "
                          "SMSLine, RequestSendUser, Send) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
           {key, branchCode, m.folderId, now.toString(QStringLiteral("yyyy/M/d hh:mm:ss")), m.solarDate,
            now.toString(QStringLiteral("hh:mm:ss")), m.sendYear, m.sendMonth, m.sendDay, m.sendHour, m.sendMinute,
            m.message, m.mobile, kWaitingState, m.partName, m.objectName, m.objectId, m.line, m.requestUser});
    tx.commit();
    return key;
}

} // namespace SmsData
