#pragma once
// The rows of the text-message queue: who may request, where a message goes, and the waiting
// SMSSend row itself. Reads the case files and persons through SQL only.

#include <QString>

namespace db {
class Database;
}

namespace SmsData {

// True when the user may request through at least one active line.
bool hasPermittedLine(db::Database &d, qint64 userId);

// The case file a message about the object goes to: "Folder" the id itself, "Person" the
// person's case file, "Bon" the voucher's case file; 0 for any other kind or a missing row.
qint64 folderOfObject(db::Database &d, const QString &objectName, qint64 objectId);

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
    QString solarDate;   // "yyyy/mm/dd"
};

// Stores the message as a waiting row ("بدون وضعیت", not sent) under a fresh branch key,
// in its own transaction or a savepoint of the caller's; returns the key. Throws DbError.
qint64 queue(db::Database &d, const WaitingMessage &m, qint64 branchCode);

// State text of a message that waits for approval.
inline const QString kWaitingState = QStringLiteral("بدون وضعیت");

} // namespace SmsData
