#pragma once
// Queuing one message for every row of a list screen: the permission check, the composer, the
// rows queued in one transaction (all or none) and the counts shown once they are stored.

#include "messaging/data/FoundationNamespaces.h"
#include "messaging/forms/MessagingInputs.h"

#include <QList>
#include <QString>
#include <functional>

namespace messaging {

namespace SmsListRequest {

struct Counts
{
    int queued = 0;
    int failed = 0; // rows whose case file has no usable mobile
};

// One Tprojehsms::Requestsms per object, in one transaction; a database error rolls every row
// back and is thrown.
Counts queueAll(const SMSMessageResult &message, const QString &partName, const QString &objectName,
                const QList<qint64> &objectIds);

// The list screen's "ارسال پیامک": without a permitted line the warning and nothing else; the
// composer (cancel: nothing); `objectIds` read after the composer closed; the counts when at
// least one message was queued. A database error is recorded and shown; nothing is queued.
void request(const QString &partName, const QString &objectName, const std::function<QList<qint64>()> &objectIds);

inline const QString kNoPermission = QStringLiteral("امکان ارسال پیامک برای شما وجود ندارد");

} // namespace SmsListRequest

} // namespace messaging
