#include "messaging/sms/SmsListRequest.h"
#include "messaging/forms/MessagingScreenIds.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/sms/Tprojehsms.h"
#include "platform/db/Transaction.h"

#include <QWidget>

namespace messaging {

namespace SmsListRequest {

Counts queueAll(const SMSMessageResult &message, const QString &partName, const QString &objectName,
                const QList<qint64> &objectIds)
{
    Counts counts;
    db::Transaction tx(SQLConn());
    Tprojehsms::Batch batch(SQLConn(), tx);
    for (const qint64 id : objectIds) {
        const qint64 key =
            batch.request(message.SMSMessageText, partName, objectName, id, message.SMSLineId, message.SMSSendYear,
                          message.SMSSendMonth, message.SMSSendDay, message.SMSSendHour, message.SMSSendMinute);
        ++(key == -1 ? counts.failed : counts.queued);
    }
    batch.finish();
    tx.commit();
    return counts;
}

void request(const QString &partName, const QString &objectName, const std::function<QList<qint64>()> &objectIds)
{
    if (!Tprojehsms::checkLinesSecurity()) {
        TLib::Message(kNoPermission, IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    SMSMessageInput input;
    input.SMSPartName = partName;
    input.SMSObjectName = objectName;
    const std::optional<SMSMessageResult> message = TLib::ShowDialog(screens::SMSMessage, input);
    if (!message || message->SMSMessageText.isEmpty())
        return;
    Counts counts;
    try {
        counts = queueAll(*message, partName, objectName, objectIds());
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, nullptr, QString()));
        return;
    }
    if (counts.queued == 0)
        return;
    TLib::Message(QStringLiteral("تعداد پیامک های نیازمند تایید : ") + QString::number(counts.queued) + QChar(13) +
                      QStringLiteral("تعداد پیامک های دارای اشکال : ") + QString::number(counts.failed),
                  IMsgType::Information, IMsgButton::Ok);
    TLib::Message(QStringLiteral("برای ارسال پیامک های ساخته شده لازم است از منوی ارسال پیامک منوی پیامک های ارسالی "
                                 "اقدام نمایید"),
                  IMsgType::Information, IMsgButton::Ok);
}

} // namespace SmsListRequest

} // namespace messaging
