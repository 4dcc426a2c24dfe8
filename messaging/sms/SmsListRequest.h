#pragma once
// Queuing one message for every row of a list screen: the permission check, the composer, the
// rows queued in one transaction (all or none) and the counts shown once they are stored.

#include "messaging/data/FoundationNamespaces.h"
#include "messaging/forms/MessagingInputs.h"
#include "messaging/sms/Tprojehsms.h"

#include <QList>
#include <QString>
#include <functional>

namespace messaging {

namespace SmsListRequest {

struct Counts
{
    int queued = 0;
    int failed = 0;  // rows whose case file has no usable mobile
    int tooLong = 0; // rows whose filled message is longer than the queue takes
};

using TooLong = QList<Tprojehsms::Prepared::Filled>;
// Asked when some filled messages are too long: true queues the others (`fitting` of them),
// false queues none.
using SendRest = std::function<bool(const TooLong &tooLong, int fitting)>;

// Every object's message filled first, before the queue is locked; when some are too long,
// `sendRest` decides (without it, none is queued). Then the messages that fit, in one
// transaction; a database error rolls every row back and is thrown.
Counts queueAll(const SMSMessageResult &message, const QString &partName, const QString &objectName,
                const QList<qint64> &objectIds, const SendRest &sendRest = {});

// What the user is told of the too-long messages: the case file and length of each, and the
// question whether the `fitting` others go ("Ok" only when there are none).
QString tooLongText(const TooLong &tooLong, int fitting);

// The list screen's "ارسال پیامک": without a permitted line the warning and nothing else; the
// composer (cancel: nothing); `objectIds` read after the composer closed; the counts when at
// least one message was queued. A database error is recorded and shown; nothing is queued.
void request(const QString &partName, const QString &objectName, const std::function<QList<qint64>()> &objectIds);

inline const QString kNoPermission = QStringLiteral("امکان ارسال پیامک برای شما وجود ندارد");

} // namespace SmsListRequest

} // namespace messaging
